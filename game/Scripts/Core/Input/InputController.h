#pragma once
// The gesture recogniser: turns the mouse cursor, the tracked mouse buttons, the wheel and the
// fingers into press, release, tap, drag, hold, wheel and pinch events once a frame. Taps and
// holds are timed in real time. While it lives the first finger no longer acts as the mouse.

#include "Scripts/Core/Input/PointerInfo.h"
#include "Scripts/Core/Utilities/Singleton.h"

#include "engine/core/Event.h"

#include <memory>
#include <vector>

namespace Core::Input {

class InputController : public Utilities::Singleton<InputController> {
public:
    static constexpr float k_FlickAccumulationFactor = 0.8f;
    /// Pointer positions are clamped this many pixels either way (a point not a number reads
    /// as 0), so every distance, movement and flick stays a finite number.
    static constexpr float k_FarthestPointer = 1e6f;

    float dragThresholdTouch = 5;
    float dragThresholdMouse = 0;
    float tapTime = 0.2f;
    float holdTime = 0.8f;
    float mouseWheelSensitivity = 1;
    /// How many mouse buttons are followed, from the left one: 2 leaves the middle one out.
    int trackMouseButtons = 2;
    /// Pixels per frame a move must pass to count towards a flick.
    float flickThreshold = 2;

    bool mouseButtonPressedThisFrame() const { return m_MouseButtonPressedThisFrame; }
    bool mouseMovedOnThisFrame() const { return m_MouseMovedOnThisFrame; }
    bool touchPressedThisFrame() const { return m_TouchPressedThisFrame; }
    /// The cursor; nullptr when no mouse is present.
    MouseCursorInfo* basicMouseInfo() const { return m_BasicMouseInfo.get(); }
    int activeTouchCount() const { return static_cast<int>(m_Touches.size()); }

    engine::Event<PointerActionInfo&> pressed;
    engine::Event<PointerActionInfo&> released;
    engine::Event<PointerActionInfo&> tapped;
    engine::Event<PointerActionInfo&> startedDrag;
    engine::Event<PointerActionInfo&> dragged;
    engine::Event<PointerActionInfo&> startedHold;
    engine::Event<WheelInfo> spunWheel;
    engine::Event<PinchInfo> pinched;
    engine::Event<PointerInfo&> mouseMoved;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateMouse();
    void UpdateTouches();
    /// Starts a hold once the pointer has stayed put for `holdTime`.
    void TestHold(PointerActionInfo& pointer);
    /// Past the drag threshold: the drag events and the flick velocity of this move.
    void ContinueDrag(PointerActionInfo& pointer, bool wasDrag);

    std::vector<std::unique_ptr<TouchInfo>> m_Touches;
    std::vector<std::unique_ptr<MouseButtonInfo>> m_MouseInfo;
    std::unique_ptr<MouseCursorInfo> m_BasicMouseInfo;
    bool m_MouseButtonPressedThisFrame = false;
    bool m_MouseMovedOnThisFrame = false;
    bool m_TouchPressedThisFrame = false;
    /// Whether fingers drove the mouse before this controller came, restored when it goes.
    bool m_SimulatedMouseBefore = true;
};

}  // namespace Core::Input
