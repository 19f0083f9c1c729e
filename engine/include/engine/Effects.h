#pragma once
// Effects without pictures: particle systems that keep track of what they were asked. The
// scene's cameras live in Camera.h.

#include "engine/Camera.h"
#include "engine/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    float duration = 1;
    bool loop = false;

    void Play();
    void Stop() { m_Playing = false; }
    void Clear() { ++clearCount; }
    /// Playing since the last Play, until Stop or, unless looping, until `duration` has passed.
    bool isPlaying() const;
    bool emissionEnabled() const { return m_Emission; }
    void set_emissionEnabled(bool enabled) { m_Emission = enabled; }

    // What it was asked, for tests and the trace.
    int playCount = 0;
    int clearCount = 0;

private:
    bool m_Playing = false;
    bool m_Emission = true;
    double m_StartedAt = 0;
};

}  // namespace engine
