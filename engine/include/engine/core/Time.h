#pragma once
// Frame time as game code reads it, from the current engine.

namespace engine {

struct Time {
    /// Game time of this frame (the fixed step inside fixed steps): real time x time scale.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void set_timeScale(float scale);
    /// Game time since the start.
    static float time();
    /// Real time since the start, whatever the time scale.
    static float realtimeSinceStartup();
    static int frameCount();
    static float fixedDeltaTime();
};

}  // namespace engine
