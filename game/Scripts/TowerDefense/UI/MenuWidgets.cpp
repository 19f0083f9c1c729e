#include "Scripts/TowerDefense/UI/MenuWidgets.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <fmt/format.h>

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

void Rotator::Update() {
    engine::Transform& t = transform();
    t.set_localRotation(engine::Quaternion::Euler(t.localRotation().eulerAngles() + rotationSpeed));
}

void IntervalParticleSystemPlayer::Start() {
    m_NextPlayTime = OneIntervalFromNow(interval);
}

void IntervalParticleSystemPlayer::Update() {
    if (!particleSystemToPlay || engine::DateTime::Now() < m_NextPlayTime)
        return;
    particleSystemToPlay->Play();
    m_NextPlayTime = OneIntervalFromNow(interval);
}

}  // namespace TowerDefense::UI
