#pragma once
// Where a frame's time goes, for benchmarks: the physics steps (contact delivery included) and
// the navigation step, summed while switched on. Switched off, it costs the frame a flag test.

namespace engine {

struct StepProfile {
    static inline bool enabled = false;
    static inline double physicsSeconds = 0;
    static inline double navigationSeconds = 0;

    static void Reset() {
        physicsSeconds = 0;
        navigationSeconds = 0;
    }
};

}  // namespace engine
