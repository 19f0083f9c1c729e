/*
 * Keeps the camera at a fixed offset from the runner's craft. CRWaitForPlayer waits until the hub
 * has a craft and records both craft and offset; from then on LateUpdate follows while the run is
 * playing. A character change starts the wait again. A shake runs as its own routine and writes
 * the same transform.
 */
#include "_Vantrel/Scripts/Runner/CameraController.h"

#include "_Vantrel/Scripts/Runner/CharacterScroller.h"
#include "_Vantrel/Scripts/Runner/PlayerController.h"
#include "_Vantrel/Scripts/Runner/RoadManager.h"
#include "_Vantrel/Scripts/Runner/RunnerHub.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace _Vantrel {

void CameraController::Awake() {
    if (!s_Instance)
        s_Instance = engine::Ref<CameraController>(*this);
}

void CameraController::OnEnable() {
    m_ChangeCharacter =
        CharacterScroller::ChangeCharacter.Subscribe([this](int index) { ChangeCharacter(index); });
}

// Resets what the stopped routines would have cleared themselves: with m_Shaking left set, every
// later ShakeCamera call would return at once.
void CameraController::OnDisable() {
    m_ChangeCharacter = {};
    // Its routines end with it.
    m_Shaking = false;
    m_Wait = {};
}

void CameraController::Start() {
    m_Wait = StartRoutine(CRWaitForPlayer());
}

engine::Transform* CameraController::playerTransform() const {
    engine::GameObject* player = m_Player.get();
    return player ? &player->transform() : nullptr;
}

void CameraController::ChangeCharacter(int) {
    if (m_Wait)
        StopRoutine(m_Wait);
    m_Wait = StartRoutine(CRWaitForPlayer());
}

engine::Routine CameraController::CRWaitForPlayer() {
    co_await engine::EndOfFrame{};
    while (true) {
        GameManager* hub = RunnerHub(*this, m_NoHubLogged);
        if (hub && hub->playerController)
            break;
        // The hub creates its craft in an end-of-frame routine, which may come after this one, so
        // the check repeats each frame.
        co_await engine::NextFrame{};
    }
    PlayerController& craft = *GameManager::Instance()->playerController;
    m_Player = engine::Ref<engine::GameObject>(craft.gameObject());
    // The offset is whatever the scene holds at this moment: a camera at (0, 3, -8) and a craft at
    // (0, 1, 0) give (0, 2, -8).
    originalDistance = transform().position() - craft.transform().position();
    // The routine is about to finish, so ChangeCharacter must not find a handle to stop.
    m_Wait = {};
}

void CameraController::LateUpdate() {
    engine::Transform* player = playerTransform();
    if (!player || !RunnerPlaying(*this, m_NoHubLogged))
        return;
    engine::Vector3 target = player->position() + originalDistance;
    engine::Transform& self = transform();
    const RoadManager* road = RoadManager::Instance();
    if (engine::GameObject::Find("RoadManager") && road) {
        engine::Vector3 position = self.position();
        // Depth is matched exactly, which leaves only x and y for the smoothing below.
        position.z = target.z;
        self.set_position(position);
        // A tunnel 6 wide gives 6 / 2 - 0.5 = 2.5, so x stays within -2.5 to 2.5. The floor of 0
        // keeps the lower bound from passing the upper one, which std::clamp requires.
        const float halfWidth = std::max(0.0f, road->tunnelWidth / 2 - 0.5f);
        const float quarterHeight = std::max(0.0f, road->tunnelHeight / 4);
        target.x = std::clamp(target.x, -halfWidth, halfWidth);
        target.y = std::clamp(target.y, -quarterHeight, quarterHeight);
    }
    self.set_position(engine::Vector3::SmoothDamp(self.position(), target, velocity, smoothTime));
}

// Jumps straight to the offset, without smoothing or the tunnel's bounds.
void CameraController::FixPosition() {
    if (engine::Transform* player = playerTransform())
        transform().set_position(player->position() + originalDistance);
}

void CameraController::ShakeCamera() {
    // One shake at a time, so the camera always returns to where the first began.
    if (m_Shaking)
        return;
    StartRoutine(CRShake());
}

engine::Routine CameraController::CRShake() {
    m_Shaking = true;
    originalPos = transform().position();
    currentShakeDuration = shakeDuration;
    while (currentShakeDuration > 0) {
        // Offsets start from originalPos, not from the last shaken position, so the camera does
        // not drift.
        transform().set_position(originalPos + engine::Random::insideUnitSphere() * shakeAmount);
        // decreaseFactor stretches the shake: 0.1 with a factor of 0.3 lasts about 0.33 seconds.
        currentShakeDuration -= engine::Time::deltaTime() * decreaseFactor;
        co_await engine::NextFrame{};
    }
    transform().set_position(originalPos);
    m_Shaking = false;
}

}  // namespace _Vantrel
