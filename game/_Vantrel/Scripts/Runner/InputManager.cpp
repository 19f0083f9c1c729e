/*
 * Measures how far the held pointer moved since the last frame and scales it into touchX and
 * touchY, which RotatePlayer turns into a tilt of its object. A press sets the point to measure
 * from, and a release or a still pointer brings both values back to 0.
 */
#include "_Vantrel/Scripts/Runner/InputManager.h"

#include "_Vantrel/Scripts/Runner/RunnerHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

#include <algorithm>

namespace _Vantrel {
namespace {

/// A sensitivity of 0 or below would not divide: the default stands in.
float Usable(float sensitivity) {
    return sensitivity > 0 ? sensitivity : InputManager::kDefaultSensitivity;
}

}  // namespace

void InputManager::Awake() {
    if (!s_Instance)
        s_Instance = engine::Ref<InputManager>(*this);
    direction = Direction::None;
}

void InputManager::Update() {
    using engine::Input;
    const engine::Vector2 pointer = Input::primaryPointerPosition();
    if (Input::GetPrimaryPointerDown()) {
        // Starting from the press point keeps the gap since the previous drag from counting as
        // movement.
        prePos = pointer;
        isPressed = true;
    } else if (Input::GetPrimaryPointerUp()) {
        isPressed = false;
        touchX = touchY = 0;
    } else if (isPressed) {
        const engine::Vector2 d = pointer - prePos;
        if (d == engine::Vector2{}) {
            touchX = touchY = 0;
        } else {
            // At a sensitivity of 20, a move of 5 pixels gives 0.25 and one of 30 is cut to 1.
            touchX = std::clamp(d.x / Usable(sensitivityX), -1.0f, 1.0f);
            touchY = std::clamp(d.y / Usable(sensitivityY), -1.0f, 1.0f);
            prePos = pointer;
        }
    }
}

void RotatePlayer::Update() {
    const InputManager* input = InputManager::Instance();
    // Without a drag reader (a craft on show in the carousel) nothing steers it.
    if (!input || !RunnerPlaying(*this, m_NoHubLogged))
        return;
    const engine::Quaternion target =
        engine::Quaternion::Euler({input->touchY * -60 / 1.5f, 0, input->touchX * -60});
    // Capped at 1, so a frame longer than 0.1 s lands on the target.
    const float t = std::min(1.0f, engine::Time::deltaTime() * 10);
    transform().set_rotation(engine::Quaternion::Slerp(transform().rotation(), target, t));
}

}  // namespace _Vantrel
