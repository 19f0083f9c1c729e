/*
 * Reads swipes into public fields and moves objects from them. SwipeDirManager and SwipeManager
 * update only when Dir or SwipeDetection is called, while MoveBySwipeDirManager and
 * RotateBySwipeDirManager poll the SwipeDirManager instance, so Dir should run every frame for
 * them to follow the finger. TargetController stands apart: it takes its sideways drag from
 * InputManager and moves only while the hub is Playing.
 */
#include "_Vantrel/Scripts/Runner/SwipeControls.h"

#include "_Vantrel/Scripts/Runner/InputManager.h"
#include "_Vantrel/Scripts/Runner/RunnerHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace _Vantrel {

void SwipeDirManager::Awake() {
    // The first reader to wake keeps the slot; a later one still works but is not reached through
    // Instance.
    if (!s_Instance)
        s_Instance = engine::Ref<SwipeDirManager>(*this);
}

void SwipeDirManager::Dir() {
    using engine::Input;
    using engine::TouchPhase;
    // Without a touch the last values stay as they are; it is the Ended phase that clears them.
    if (Input::touchCount() < 1)
        return;
    const engine::Touch touch = Input::GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began:
            startPos = touch.position;
            break;
        case TouchPhase::Moved: {
            const engine::Vector2 moved = touch.position - startPos;
            // Dividing by the screen size makes the drag independent of resolution: 270 pixels on
            // a screen 1080 wide give 0.25.
            directionVec = {moved.x / static_cast<float>(engine::Screen::width()),
                            moved.y / static_cast<float>(engine::Screen::height())};
            engine::Log::Info(fmt::format("{}", directionVec.x));
            if (directionVec.x > 0)
                direction = Direction::Right;
            else if (directionVec.x < 0)
                direction = Direction::Left;
            // The vertical test comes second and overwrites the horizontal one, so Left or Right
            // remains only when y is exactly 0: a drag of (0.3, 0.01) ends as Up.
            if (directionVec.y > 0)
                direction = Direction::Up;
            else if (directionVec.y < 0)
                direction = Direction::Down;
            break;
        }
        case TouchPhase::Ended:
            direction = Direction::None;
            directionVec = {};
            break;
        default:
            break;
    }
}

void SwipeManager::Awake() {
    if (!s_Instance)
        s_Instance = engine::Ref<SwipeManager>(*this);
}

void SwipeManager::SwipeDetection() {
    using engine::Input;
    if (Input::GetPrimaryPointerDown()) {
        fingerStart = fingerEnd = Input::primaryPointerPosition();
    } else if (Input::GetPrimaryPointer()) {
        fingerEnd = Input::primaryPointerPosition();
        currentSwipe = fingerEnd - fingerStart;
        // The length is in pixels from the press point. Dragging back within it returns the
        // direction to None, even after a swipe was recognised.
        if (currentSwipe.magnitude() < minSwipeLength) {
            direction = Swipes::None;
            return;
        }
        // The angle is in half turns, from -1 to 1, with 0 to the right and 0.5 up. Each of the
        // eight sectors spans 0.25 around its direction: a swipe of (300, 200) gives about 0.19,
        // top right. Left needs two tests because the value jumps from 1 to -1 there.
        const float a = std::atan2(currentSwipe.y, currentSwipe.x) / std::numbers::pi_v<float>;
        struct Sector {
            bool holds;
            Swipes swipe;
            const char* line;
        };
        const Sector sectors[] = {
            {0.375f < a && a < 0.625f, Swipes::Up, "Up"},
            {-0.625f < a && a < -0.375f, Swipes::Down, "Down"},
            {a < -0.875f || a > 0.875f, Swipes::Left, "Left"},
            {-0.125f < a && a < 0.125f, Swipes::Right, "Right"},
            {0.125f < a && a < 0.375f, Swipes::TopRight, "top right"},
            {0.625f < a && a < 0.875f, Swipes::TopLeft, "top left"},
            {-0.375f < a && a < -0.125f, Swipes::BottomRight, "bottom right"},
            {-0.875f < a && a < -0.625f, Swipes::BottomLeft, "bottom left"},
        };
        // A value right on a border belongs to no sector and leaves the direction as it was.
        for (const Sector& sector : sectors) {
            if (sector.holds) {
                direction = sector.swipe;
                engine::Log::Info(sector.line);
                break;
            }
        }
    }
    // Checked outside the chain above, so a release ends at None even when the press came in the
    // same frame.
    if (Input::GetPrimaryPointerUp())
        direction = Swipes::None;
}

void MoveBySwipeDirManager::Update() {
    const PlayerController* craft = PlayerController::Instance();
    const SwipeDirManager* reader = SwipeDirManager::Instance();
    if (!craft || !reader)
        return;
    const float s = craft->speed;
    const float dt = engine::Time::deltaTime();
    engine::Transform& self = transform();
    engine::Vector3 position = self.position() + self.forward() * (dt * s);
    direction = reader->direction;
    // Each axis moves the way the swipe went.
    switch (direction) {
        case Direction::Left:
        case Direction::Right:
            // The slide grows with the drag's length: 0.25 of the screen at speed 10 moves 2.5
            // units a second.
            position.x += reader->directionVec.x * s * dt;
            break;
        case Direction::Up:
        case Direction::Down:
            position.y += reader->directionVec.y * s * dt;
            break;
        default:
            break;
    }
    self.set_position(position);
}

void RotateBySwipeDirManager::Awake() {
    if (!s_Instance)
        s_Instance = engine::Ref<RotateBySwipeDirManager>(*this);
}

void RotateBySwipeDirManager::Rotate() {
    const SwipeDirManager* reader = SwipeDirManager::Instance();
    if (!reader)
        return;
    const engine::Vector2 d = reader->directionVec;
    // A drag of half the screen's width to the right asks for a roll of -30 degrees; pitch is half
    // as strong, so a full-height drag gives -30. After a release the vector is zero and the
    // target is level again.
    const engine::Quaternion target = engine::Quaternion::Euler({d.y * -60 * 0.5f, 0, d.x * -60});
    // Each call closes a share of the remaining angle, about 8 percent at 60 frames a second, so
    // the tilt eases in only over repeated calls.
    transform().set_rotation(
        engine::Quaternion::Slerp(transform().rotation(), target, engine::Time::deltaTime() * 5));
}

void TargetController::Start() {
    timeLast = 0;
    countItemSpeedUpTo = 0;
}

void TargetController::Update() {
    if (!RunnerPlaying(*this, m_NoHubLogged))
        return;
    const float now = engine::Time::time();
    // One item is used up whenever more than a second has passed since timeLast. If timeLast is
    // long past, three items give about two seconds of fast flight, since the first is taken off
    // in the very first frame.
    if (countItemSpeedUpTo >= 1) {
        speed = 10;
        if (now - timeLast > 1) {
            --countItemSpeedUpTo;
            timeLast = now;
        }
    } else {
        speed = speedDefault;
    }
    const float dt = engine::Time::deltaTime();
    const InputManager* input = InputManager::Instance();
    // Without an input reader the object simply flies straight ahead.
    const float touchX = input ? input->touchX : 0;
    engine::Transform& self = transform();
    engine::Vector3 position = self.position() + self.forward() * (dt * static_cast<float>(speed));
    position.x += touchX * dt * static_cast<float>(speed);
    self.set_position(position);
}

}  // namespace _Vantrel
