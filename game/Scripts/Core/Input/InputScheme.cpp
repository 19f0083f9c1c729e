/*
 * Turns gestures and polled input into pans and zooms of the camera rig, and decides which device
 * is in charge. Gestures reach a scheme through InputController subscriptions made in OnEnable and
 * dropped in OnDisable, while its Update does the work that goes on without an event: edge and key
 * pans, the touch glide, the zoom's decay. Both schemes can receive pointers of either device, so
 * the handlers filter them with dynamic_cast. InputSchemeSwitcher turns every scheme off, starts
 * the default, and later swaps as soon as a scheme that is off asks for control.
 */
#include "Scripts/Core/Input/InputScheme.h"

#include "Scripts/Core/Input/InputController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace Core::Input {
namespace {

using engine::Vector3;

// With a band of 40, a point 10 pixels from the edge is 30 deep and gives 1 + ln(0.75), about
// 0.71; halfway in gives about 0.31. Points beyond the edge are clamped to 1.
float EdgeAmount(float depth, float band) {
    // 0 until the point is 1/e of the band deep, 1 at the screen's edge.
    return std::clamp(1 + std::log(depth / band), 0.0f, 1.0f);
}

}  // namespace

void InputScheme::Activate(InputScheme* /*previousScheme*/) {
    if (!enabled())
        set_enabled(true);
}

void InputScheme::Deactivate(InputScheme* /*nextScheme*/) {
    if (enabled())
        set_enabled(false);
}

// Linear in the zoom ratio: with a modifier of 0.2, ratio 0 gives 0.2, ratio 0.5 gives 0.6 and
// ratio 1 gives full speed.
float CameraInputScheme::GetPanSpeedForZoomLevel() const {
    if (!cameraRig)
        return 1;
    return nearZoomPanSpeedModifier +
           (1 - nearZoomPanSpeedModifier) * cameraRig->CalculateZoomRatio();
}

void CameraInputScheme::PanWithScreenCoordinates(engine::Vector2 screenPosition,
                                                 float screenEdgeThreshold, float panSpeed) {
    // The threshold later divides the depth, so zero, negative and NaN values are all turned away
    // here.
    if (!cameraRig || !(screenEdgeThreshold > 0))
        return;
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    const float band = screenEdgeThreshold;
    const float step = engine::Time::deltaTime() * panSpeed * GetPanSpeedForZoomLevel();
    const auto pan = [&](Vector3 direction, float depth) {
        // Edge panning gives way to a followed object and leaves the tracking on, unlike the key
        // and drag pans, which end it.
        if (!cameraRig->trackingObject())
            cameraRig->PanCamera(direction * (step * EdgeAmount(depth, band)));
    };
    const engine::Vector2 p = screenPosition;
    // The four edges are tested independently, so a point in a corner pans along both axes.
    if (p.x < band)
        pan({-1, 0, 0}, band - p.x);
    if (p.x > width - band)
        pan({1, 0, 0}, p.x - (width - band));
    if (p.y < band)
        pan({0, 0, -1}, band - p.y);
    if (p.y > height - band)
        pan({0, 0, 1}, p.y - (height - band));
}

// Reads cameraRig without a test, so callers must have checked it first.
Vector3 CameraInputScheme::FloorPointOrOrigin(engine::Vector2 screenPoint) const {
    return cameraRig->FloorPointUnder(screenPoint).value_or(Vector3::zero());
}

void CameraInputScheme::PanAndStopTracking(Vector3 panDelta) {
    cameraRig->PanCamera(panDelta);
    cameraRig->StopTracking();
}

// Keyboard and mouse.

bool KeyboardMouseInput::shouldActivate() const {
    // Any finger on the screen rules this scheme out, whatever the keys or the mouse do in the
    // same frame.
    if (engine::Input::touchCount() > 0)
        return false;
    if (engine::Input::anyKey())
        return true;
    const InputController* controller = InputController::instance();
    return controller &&
           (controller->mouseButtonPressedThisFrame() || controller->mouseMovedOnThisFrame());
}

void KeyboardMouseInput::OnEnable() {
    InputController* controller = InputController::instance();
    // Without a controller the scheme stays on but hears no gestures; the edge and key pans in
    // Update still work.
    if (!controller) {
        engine::Log::Error("[UI] Keyboard and Mouse UI requires InputController");
        return;
    }
    m_Subscriptions.push_back(
        controller->spunWheel.Subscribe([this](WheelInfo wheel) { OnWheel(wheel); }));
    m_Subscriptions.push_back(
        controller->dragged.Subscribe([this](PointerActionInfo& pointer) { OnDrag(pointer); }));
    m_Subscriptions.push_back(
        controller->pressed.Subscribe([this](PointerActionInfo& pointer) { OnPress(pointer); }));
}

void KeyboardMouseInput::OnDisable() {
    // OnEnable appends to this list, so clearing it keeps a scheme that is switched on again from
    // handling each event twice.
    m_Subscriptions.clear();
}

void KeyboardMouseInput::Update() {
    if (!cameraRig)
        return;
    const Vector3 mouse = engine::Input::mousePosition();
    // A cursor outside the window must not pan: at x = -200 it would count as past the left edge
    // and pan at full speed.
    if (mouse.x >= 0 && mouse.x < static_cast<float>(engine::Screen::width()) && mouse.y >= 0 &&
        mouse.y < static_cast<float>(engine::Screen::height()))
        PanWithScreenCoordinates({mouse.x, mouse.y}, screenPanThreshold, mouseEdgePanSpeed);

    using engine::KeyCode;
    struct KeyPan {
        KeyCode arrow;
        KeyCode letter;
        Vector3 direction;
    };
    static constexpr KeyPan kKeyPans[] = {{KeyCode::LeftArrow, KeyCode::A, {-1, 0, 0}},
                                          {KeyCode::RightArrow, KeyCode::D, {1, 0, 0}},
                                          {KeyCode::DownArrow, KeyCode::S, {0, 0, -1}},
                                          {KeyCode::UpArrow, KeyCode::W, {0, 0, 1}}};
    const float step = engine::Time::deltaTime() * mouseEdgePanSpeed * GetPanSpeedForZoomLevel();
    for (const KeyPan& keys : kKeyPans) {
        // An arrow and its letter held together still make one step, while keys of two directions
        // each add their own.
        if (engine::Input::GetKey(keys.arrow) || engine::Input::GetKey(keys.letter))
            PanAndStopTracking(keys.direction * step);
    }
    cameraRig->ZoomDecay();
}

void KeyboardMouseInput::OnDrag(PointerActionInfo& pointer) {
    const auto* button = dynamic_cast<MouseButtonInfo*>(&pointer);
    if (!cameraRig || !button || button->mouseButtonId != engine::Input::kRightButton ||
        !(screenPanThreshold > 0))
        return;
    // The view keeps moving while the button is held away from where the drag began.
    const engine::Vector2 offset = button->currentPosition - button->startPosition;
    // The speed grows with the distance from the start, not with this frame's movement. At the
    // default settings an offset of 80 pixels is twice the threshold of 40, which gives 15 * 2 =
    // 30 units per second before the zoom factor. The threshold is a divisor, hence the guard
    // above.
    const float scale = engine::Time::deltaTime() * mouseRmbPanSpeed * GetPanSpeedForZoomLevel() /
                        screenPanThreshold;
    PanAndStopTracking(Vector3{offset.x, 0, offset.y} * scale);
}

void KeyboardMouseInput::OnWheel(WheelInfo wheel) {
    if (!cameraRig)
        return;
    const float before = cameraRig->zoomDist();
    // A positive wheel amount shortens the distance, which zooms in.
    cameraRig->SetZoom(cameraRig->rawZoomDist() - wheel.zoomAmount);
    const float after = cameraRig->zoomDist();
    if (!(before > 0))
        return;
    // Moved so that the floor point under the cursor stays under it.
    const Vector3 mouse = engine::Input::mousePosition();
    const Vector3 under = FloorPointOrOrigin({mouse.x, mouse.y});
    // Zooming from 20 to 15 gives 1 - 0.75, so the view moves a quarter of the way from the look
    // position to the point under the cursor. If the distance did not change, the factor is 0 and
    // nothing pans.
    cameraRig->PanCamera((under - cameraRig->lookPosition()) * (1 - after / before));
}

void KeyboardMouseInput::OnPress(PointerActionInfo& pointer) {
    const auto* button = dynamic_cast<MouseButtonInfo*>(&pointer);
    if (!cameraRig || !button || button->mouseButtonId != engine::Input::kMiddleButton)
        return;
    const Vector3 mouse = engine::Input::mousePosition();
    // When the ray misses the floor there is no pan, but tracking stops all the same.
    if (const auto under = cameraRig->FloorPointUnder({mouse.x, mouse.y}))
        cameraRig->PanTo(*under);
    cameraRig->StopTracking();
}

// Touch.

bool TouchInput::shouldActivate() const {
    return engine::Input::touchCount() > 0;
}

void TouchInput::OnEnable() {
    InputController* controller = InputController::instance();
    if (!controller) {
        engine::Log::Error("[UI] Touch UI requires InputController");
        return;
    }
    m_Subscriptions.push_back(
        controller->pressed.Subscribe([this](PointerActionInfo& pointer) { OnPress(pointer); }));
    m_Subscriptions.push_back(
        controller->released.Subscribe([this](PointerActionInfo& pointer) { OnRelease(pointer); }));
    m_Subscriptions.push_back(
        controller->dragged.Subscribe([this](PointerActionInfo& pointer) { OnDrag(pointer); }));
    m_Subscriptions.push_back(
        controller->pinched.Subscribe([this](PinchInfo pinch) { OnPinch(pinch); }));
}

void TouchInput::OnDisable() {
    m_Subscriptions.clear();
}

void TouchInput::Update() {
    if (!cameraRig)
        return;
    // The glide shrinks by a factor at each update: at the default 0.2 a speed of 10 goes to 2,
    // then 0.4, until its square falls to Epsilon and panning ends.
    if (m_FlickDirection.sqrMagnitude() > engine::Mathf::Epsilon) {
        cameraRig->PanCamera(m_FlickDirection * engine::Time::deltaTime());
        m_FlickDirection = m_FlickDirection * flickDecayFactor;
    }
    const InputController* controller = InputController::instance();
    // The zoom's decay waits until no finger is tracked, so it does not work against a pinch in
    // progress.
    if (!controller || controller->activeTouchCount() == 0)
        cameraRig->ZoomDecay();
}

void TouchInput::OnPress(PointerActionInfo& pointer) {
    if (!cameraRig || !dynamic_cast<TouchInfo*>(&pointer))
        return;
    // A new finger catches the view: it ends any glide left by an earlier flick.
    m_FlickDirection = Vector3::zero();
    cameraRig->StopTracking();
}

void TouchInput::OnRelease(PointerActionInfo& pointer) {
    if (!cameraRig || !dynamic_cast<TouchInfo*>(&pointer))
        return;
    const float frameTime = engine::Time::deltaTime();
    // A release in a frame without time (a paused game) starts no glide.
    if (pointer.flickVelocity.sqrMagnitude() <= engine::Mathf::Epsilon || !(frameTime > 0))
        return;
    // flickVelocity is in pixels per frame, so subtracting it gives the screen point one frame
    // back. The floor distance between the two points over the frame time is the glide's speed:
    // 0.5 units in 0.02 s makes 25 units per second.
    const Vector3 from = FloorPointOrOrigin(pointer.currentPosition - pointer.flickVelocity);
    const Vector3 to = FloorPointOrOrigin(pointer.currentPosition);
    // Floor points far out along a flat view can make no number: then there is no glide.
    const Vector3 flick = (from - to) / frameTime;
    m_FlickDirection = flick.isFinite() ? flick : Vector3::zero();
}

void TouchInput::OnDrag(PointerActionInfo& pointer) {
    if (!cameraRig || !dynamic_cast<TouchInfo*>(&pointer))
        return;
    cameraRig->StopTracking();
    // Previous minus current moves the camera against the finger, so the floor appears to travel
    // with it.
    Vector3 pan =
        FloorPointOrOrigin(pointer.previousPosition) - FloorPointOrOrigin(pointer.currentPosition);
    // Fingers dragging together share the pan.
    if (const int fingers = engine::Input::touchCount(); fingers >= 1)
        pan = pan / static_cast<float>(fingers);
    cameraRig->PanCamera(pan);
}

void TouchInput::OnPinch(PinchInfo pinch) {
    if (!cameraRig || !pinch.touch1 || !pinch.touch2)
        return;
    const float now =
        engine::Vector2::Distance(pinch.touch1->currentPosition, pinch.touch2->currentPosition);
    const float before =
        engine::Vector2::Distance(pinch.touch1->previousPosition, pinch.touch2->previousPosition);
    // Fingers on the same point would make the ratio below divide by zero.
    if (!(now > 0))
        return;
    const float oldZoom = cameraRig->zoomDist();
    // Spreading the fingers from 100 to 200 pixels gives a factor of 0.5 and halves the distance;
    // closing them lengthens it.
    cameraRig->SetZoom(cameraRig->rawZoomDist() * (before / now));
    const float newZoom = cameraRig->zoomDist();
    cameraRig->StopTracking();
    if (!(oldZoom > 0))
        return;
    // The same correction as in OnWheel, with the midpoint between the fingers in the cursor's
    // place.
    const engine::Vector2 middle =
        (pinch.touch1->currentPosition + pinch.touch2->currentPosition) * 0.5f;
    cameraRig->PanCamera((FloorPointOrOrigin(middle) - cameraRig->lookPosition()) *
                         (1 - newZoom / oldZoom));
}

// Switching.

void InputSchemeSwitcher::Awake() {
    for (InputScheme* scheme : gameObject().GetComponents<InputScheme>())
        m_InputSchemes.emplace_back(scheme);
    // All schemes go off before the default comes on, so none that was enabled in the scene stays
    // on beside it.
    for (const auto& scheme : m_InputSchemes)
        scheme->Deactivate(nullptr);
    for (const auto& scheme : m_InputSchemes) {
        // If several schemes call themselves default, the last one found wins.
        if (scheme->isDefault())
            m_DefaultScheme = scheme;
    }
    // With no default every scheme stays off until Update finds one that the player's input calls
    // for.
    if (!m_DefaultScheme) {
        engine::Log::Error("[InputSchemeSwitcher] Default scheme not set.");
        return;
    }
    m_DefaultScheme->Activate(nullptr);
    m_CurrentScheme = m_DefaultScheme;
}

void InputSchemeSwitcher::Update() {
    for (const auto& scheme : m_InputSchemes) {
        // Only schemes that are off are asked, so the current one stays on through idle frames
        // until another wants control.
        if (!scheme || scheme->enabled() || !scheme->shouldActivate())
            continue;
        InputScheme* previous = m_CurrentScheme.get();
        // The old scheme drops its listeners before the new one subscribes, so a gesture is not
        // handled by both.
        if (previous)
            previous->Deactivate(scheme.get());
        scheme->Activate(previous);
        m_CurrentScheme = scheme;
        // Switched on in the middle of the frame's steps, the scheme would first read input in
        // the next frame and miss the very press that called for it: it takes this frame's step
        // now (off until here, it has had none).
        scheme->Update();
        // At most one switch a frame: when several schemes ask, the first in the list gets it.
        return;
    }
}

}  // namespace Core::Input
