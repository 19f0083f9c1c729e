/*
 * Polls the engine's mouse and touches once a frame and raises gesture events on records that live
 * from frame to frame. A press notes where and when it began, and later movement adds up in
 * totalMovement. Past the drag threshold the record goes to ContinueDrag, before it to TestHold,
 * and both devices share these two steps. On release, tapped comes before released. Button records
 * are made once in Awake and reused for each press, while a touch record lasts only as long as its
 * finger is tracked.
 */
#include "Scripts/Core/Input/InputController.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace Core::Input {
namespace {

/// Each coordinate within `bound` either way; one that is not a number reads as 0.
engine::Vector2 Bounded(engine::Vector2 point, float bound) {
    // The test for NaN has to come first, since std::clamp hands a NaN straight back. With a bound
    // of 1e6, 3e6 becomes 1e6.
    const auto one = [bound](float v) {
        return std::isnan(v) ? 0.0f : std::clamp(v, -bound, bound);
    };
    return {one(point.x), one(point.y)};
}

engine::Vector2 Reachable(engine::Vector2 point) {
    return Bounded(point, InputController::k_FarthestPointer);
}

engine::Vector2 MousePosition() {
    const engine::Vector3 p = engine::Input::mousePosition();
    return Reachable(engine::Vector2{p.x, p.y});
}

bool OverUI(int pointerId) {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverGameObject(pointerId);
}

float Now() {
    return engine::Time::realtimeSinceStartup();
}

}  // namespace

void InputController::Awake() {
    Singleton::Awake();
    if (engine::Input::mousePresent()) {
        const engine::Vector2 at = MousePosition();
        m_BasicMouseInfo = std::make_unique<MouseCursorInfo>();
        // Both positions start at the real cursor, so the first frame's delta is not a jump from
        // the origin.
        m_BasicMouseInfo->currentPosition = m_BasicMouseInfo->previousPosition = at;
        for (int i = 0; i < trackMouseButtons; ++i) {
            auto button = std::make_unique<MouseButtonInfo>();
            button->mouseButtonId = i;
            button->currentPosition = button->previousPosition = button->startPosition = at;
            m_MouseInfo.push_back(std::move(button));
        }
    }
    // The old setting is read before it is switched off, for OnDestroy to put back. Left on, one
    // finger would reach both UpdateMouse and UpdateTouches.
    m_SimulatedMouseBefore = engine::Input::simulateMouseWithTouches();
    engine::Input::set_simulateMouseWithTouches(false);
}

void InputController::OnDestroy() {
    // Others (the runner's steering) read the first finger as the mouse again.
    engine::Input::set_simulateMouseWithTouches(m_SimulatedMouseBefore);
    Singleton::OnDestroy();
}

void InputController::Update() {
    if (m_BasicMouseInfo)
        UpdateMouse();
    UpdateTouches();
}

void InputController::TestHold(PointerActionInfo& pointer) {
    // Setting isHold makes startedHold fire once per press, and a pointer that is already dragging
    // never starts a hold.
    if (!pointer.isHold && !pointer.isDrag && Now() - pointer.startTime >= holdTime) {
        pointer.isHold = true;
        startedHold.Raise(pointer);
    }
}

// `wasDrag` is the drag state before this move; the caller has to read it first because isDrag is
// set here. A hold that begins to move ends as a hold and is remembered in wasHold.
void InputController::ContinueDrag(PointerActionInfo& pointer, bool wasDrag) {
    pointer.isDrag = true;
    if (pointer.isHold) {
        pointer.wasHold = true;
        pointer.isHold = false;
    }
    if (!wasDrag)
        startedDrag.Raise(pointer);
    dragged.Raise(pointer);
    // A running blend in pixels per frame: from zero, two moves of 10 give 8, then 9.6. A move at
    // or below the threshold clears it, so a pointer that stops before release leaves no flick.
    // Listeners of dragged have already run and saw the value from before this move.
    if (pointer.delta.magnitude() > flickThreshold) {
        pointer.flickVelocity = pointer.flickVelocity * (1 - k_FlickAccumulationFactor) +
                                pointer.delta * k_FlickAccumulationFactor;
    } else {
        pointer.flickVelocity = {};
    }
}

void InputController::UpdateMouse() {
    MouseCursorInfo& cursor = *m_BasicMouseInfo;
    cursor.previousPosition = cursor.currentPosition;
    cursor.currentPosition = MousePosition();
    cursor.delta = cursor.currentPosition - cursor.previousPosition;
    m_MouseButtonPressedThisFrame = false;
    m_MouseMovedOnThisFrame = cursor.delta.sqrMagnitude() >= engine::Mathf::Epsilon;
    if (cursor.delta.sqrMagnitude() > engine::Mathf::Epsilon)
        mouseMoved.Raise(cursor);

    for (const auto& record : m_MouseInfo) {
        MouseButtonInfo& button = *record;
        const int id = button.mouseButtonId;
        button.delta = cursor.delta;
        button.previousPosition = cursor.previousPosition;
        button.currentPosition = cursor.currentPosition;
        const bool held = engine::Input::GetMouseButton(id);
        if (held && !button.isDown) {
            m_MouseButtonPressedThisFrame = true;
            button.isDown = true;
            button.startPosition = cursor.currentPosition;
            button.startTime = Now();
            // Mouse buttons ask under negative ids, button 0 as -1 and button 1 as -2, while
            // touches ask under their fingerId.
            button.startedOverUI = OverUI(-1 - id);
            // The record is reused from press to press, so whatever the last gesture left behind
            // is cleared before pressed is raised.
            button.totalMovement = 0;
            button.isDrag = button.isHold = button.wasHold = false;
            button.flickVelocity = {};
            pressed.Raise(button);
        } else if (held) {
            button.totalMovement += button.delta.magnitude();
            // totalMovement never shrinks during a press, so once past the threshold ContinueDrag
            // runs in every held frame, even one without movement. The right-button pan in
            // KeyboardMouseInput relies on these repeated dragged events.
            if (button.totalMovement > dragThresholdMouse)
                ContinueDrag(button, button.isDrag);
            else
                TestHold(button);
        } else if (button.isDown) {
            button.isDown = false;
            if (!button.isDrag && Now() - button.startTime < tapTime)
                tapped.Raise(button);
            released.Raise(button);
        }
    }

    const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    if (std::fabs(wheel) > engine::Mathf::Epsilon && spunWheel.HasListeners())
        spunWheel.Raise(WheelInfo{wheel * mouseWheelSensitivity});
}

void InputController::UpdateTouches() {
    m_TouchPressedThisFrame = false;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        auto found = std::find_if(m_Touches.begin(), m_Touches.end(),
                                  [&](const auto& t) { return t->touchId == touch.fingerId; });
        // An unknown finger gets a record in whatever phase it is first seen, but pressed is
        // raised only for Began. A finger already down when the controller starts is therefore
        // tracked without a press.
        if (found == m_Touches.end()) {
            auto record = std::make_unique<TouchInfo>();
            record->touchId = touch.fingerId;
            record->startPosition = record->currentPosition = record->previousPosition =
                Reachable(touch.position);
            record->startTime = Now();
            record->startedOverUI = OverUI(touch.fingerId);
            m_Touches.push_back(std::move(record));
            found = std::prev(m_Touches.end());
        }
        TouchInfo& record = **found;
        const auto move = [&] {
            record.previousPosition = record.currentPosition;
            record.currentPosition = Reachable(touch.position);
            // The platform's own delta, within what two reachable points can be apart.
            record.delta = Bounded(touch.deltaPosition, 2 * k_FarthestPointer);
            record.totalMovement += record.delta.magnitude();
        };
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                m_TouchPressedThisFrame = true;
                pressed.Raise(record);
                break;
            case engine::TouchPhase::Moved: {
                const bool wasDrag = record.isDrag;
                move();
                // The threshold itself counts here: with 5, moves of 3 and 2 pixels start a drag,
                // whereas the mouse has to exceed its threshold.
                record.isDrag = record.totalMovement >= dragThresholdTouch;
                if (record.isDrag)
                    ContinueDrag(record, wasDrag);
                else
                    TestHold(record);
                break;
            }
            case engine::TouchPhase::Stationary:
                move();
                TestHold(record);
                // A finger that rests before lifting leaves no flick velocity for its release.
                record.flickVelocity = {};
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled: {
                // The last move updates the positions and totalMovement but not isDrag, so the tap
                // test uses the drag state of earlier frames.
                move();
                if (!record.isDrag && Now() - record.startTime < tapTime)
                    tapped.Raise(record);
                released.Raise(record);
                // Erasing destroys the record, so it comes after the events and `record` must not
                // be used below it. The loop counts the engine's touches, so the shrinking list
                // does not disturb it.
                std::erase_if(m_Touches,
                              [&](const auto& t) { return t->touchId == touch.fingerId; });
                break;
            }
        }
    }
    // Checked after the loop, so both records carry this frame's positions. The two fingers
    // tracked longest make the pinch, and one of them dragging is enough.
    if (m_Touches.size() > 1 && (m_Touches[0]->isDrag || m_Touches[1]->isDrag))
        pinched.Raise(PinchInfo{m_Touches[0].get(), m_Touches[1].get()});
}

}  // namespace Core::Input
