/*
 * Drives three independent menu decorations from the engine's Start and Update calls. Each Start
 * captures what the later calls rely on: the animation component, the starting angles or the first
 * due time. The rotation advances per frame, while the particle replay compares clock times.
 */
#include "Scripts/TowerDefense/UI/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cmath>

namespace TowerDefense::UI {
namespace {

engine::DateTime OneIntervalFromNow(float seconds) {
    return engine::DateTime::Now() + engine::TimeSpan::FromSeconds(seconds);
}

}  // namespace

void PlayAnimation::Start() {
    m_Animation = GetComponent<engine::Animation>();
}

void PlayAnimation::Play(const std::string& animationName) {
    if (!m_Animation) {
        engine::Log::Error(
            fmt::format("[UI] {} has no animation to play '{}'", DebugName(), animationName));
        return;
    }
    m_Animation->Play(animationName);
}

void Rotator::Start() {
    m_Angles = transform().localRotation().eulerAngles();
}

void Rotator::Update() {
    // Kept within a turn, so a long run loses no precision.
    const auto grow = [](float angle, float speed) { return std::fmod(angle + speed, 360.0f); };
    // The remainder keeps its sign, so both directions work: 350 plus 20 becomes 10, and -350 plus
    // -20 becomes -10.
    m_Angles = {grow(m_Angles.x, rotationSpeed.x), grow(m_Angles.y, rotationSpeed.y),
                grow(m_Angles.z, rotationSpeed.z)};
    transform().set_localRotation(engine::Quaternion::Euler(m_Angles));
}

void IntervalParticleSystemPlayer::Start() {
    m_NextPlayTime = OneIntervalFromNow(interval);
}

void IntervalParticleSystemPlayer::Update() {
    if (!particleSystemToPlay || engine::DateTime::Now() < m_NextPlayTime)
        return;
    particleSystemToPlay->Play();
    // Counted from now rather than from the missed due time, so a long stall gives one play and
    // not a burst.
    m_NextPlayTime = OneIntervalFromNow(interval);
}

}  // namespace TowerDefense::UI
