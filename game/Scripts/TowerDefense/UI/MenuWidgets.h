#pragma once
// Small components that decorate the menu scenes: a named animation played on request, a
// constant rotation per frame and a particle effect replayed at a wall-clock interval.

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/rendering/Effects.h"
#include "engine/ui/Media.h"

#include <string>

namespace TowerDefense::UI {

class PlayAnimation : public engine::Component {
public:
    /// Takes the animation of its own object.
    void Start() override;
    void Play(const std::string& animationName);

private:
    engine::Ref<engine::Animation> m_Animation;
};

class Rotator : public engine::Component {
public:
    /// Degrees added to the local angles about x, y and z each frame, whatever the frame time.
    engine::Vector3 rotationSpeed{};

    /// Takes the angles the object starts with.
    void Start() override;
    void Update() override;

private:
    // The angles themselves grow: read back from the rotation, they would stick where two
    // sets of angles name one rotation (at 90 degrees about x).
    engine::Vector3 m_Angles{};
};

class IntervalParticleSystemPlayer : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particleSystemToPlay;
    /// Seconds of wall-clock time between plays.
    float interval = 0;

    /// The first play is due one interval from now.
    void Start() override;
    void Update() override;

    engine::DateTime nextPlayTime() const { return m_NextPlayTime; }

private:
    engine::DateTime m_NextPlayTime;
};

}  // namespace TowerDefense::UI
