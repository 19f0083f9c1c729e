#pragma once
// Input schemes: components that listen to the gesture recogniser while they are switched on.
// The scheme switcher keeps exactly one of them on; switching one on or off runs its enable or
// disable step, which subscribes or drops its listeners.

#include "Scripts/Core/Camera/CameraRig.h"
#include "Scripts/Core/Input/PointerInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <optional>
#include <vector>

namespace Core::Input {

class InputScheme : public engine::Component {
public:
    /// Whether the player's input this frame calls for this scheme.
    virtual bool shouldActivate() const = 0;
    /// Whether the switcher starts with it.
    virtual bool isDefault() const = 0;

    virtual void Activate(InputScheme* previousScheme);
    virtual void Deactivate(InputScheme* nextScheme);
};

/// A scheme that steers the level's camera rig.
class CameraInputScheme : public InputScheme {
public:
    engine::Ref<Camera::CameraRig> cameraRig;
    /// The share of the pan speed left at the nearest zoom.
    float nearZoomPanSpeedModifier = 0.2f;

    /// Slower when zoomed in: 1 without a rig.
    float GetPanSpeedForZoomLevel() const;
    /// Pans towards each screen edge the point lies within `screenEdgeThreshold` pixels of,
    /// faster the nearer the edge, while the rig follows no object.
    void PanWithScreenCoordinates(engine::Vector2 screenPosition, float screenEdgeThreshold,
                                  float panSpeed);

protected:
    /// The floor point under a screen point; the origin when the ray misses the floor.
    engine::Vector3 FloorPointOrOrigin(engine::Vector2 screenPoint) const;
    /// Pans the rig, then stops it following an object.
    void PanAndStopTracking(engine::Vector3 panDelta);

    std::vector<engine::Subscription> m_Subscriptions;
};

/// The mouse and keyboard: edge pan, arrow and W, A, S, D pan, the wheel zooming towards the
/// cursor, the right button dragging the view and the middle button centring it.
class KeyboardMouseInput : public CameraInputScheme {
public:
    float screenPanThreshold = 40;
    float mouseEdgePanSpeed = 30;
    float mouseRmbPanSpeed = 15;

    bool shouldActivate() const override;
    bool isDefault() const override { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    virtual void OnDrag(PointerActionInfo& pointer);
    virtual void OnWheel(WheelInfo wheel);
    virtual void OnPress(PointerActionInfo& pointer);
};

/// Touches: a finger drags the view (fingers share the pan), a released drag flicks it on with
/// a decaying glide, and two fingers pinch the zoom.
class TouchInput : public CameraInputScheme {
public:
    float panSpeed = 5;
    /// What is left of the flick after each frame.
    float flickDecayFactor = 0.2f;

    bool shouldActivate() const override;
    bool isDefault() const override { return true; }
    /// The glide still to come, in world units per second.
    engine::Vector3 flickDirection() const { return m_FlickDirection; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    virtual void OnPress(PointerActionInfo& pointer);
    virtual void OnRelease(PointerActionInfo& pointer);
    virtual void OnDrag(PointerActionInfo& pointer);
    virtual void OnPinch(PinchInfo pinch);

protected:
    engine::Vector3 m_FlickDirection;
};

/// Keeps one scheme of its own object on: the default at first, then whichever scheme the
/// player's last input calls for. Make it after the schemes.
class InputSchemeSwitcher : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    InputScheme* currentScheme() const { return m_CurrentScheme.get(); }

protected:
    std::vector<engine::Ref<InputScheme>> m_InputSchemes;
    engine::Ref<InputScheme> m_DefaultScheme;
    engine::Ref<InputScheme> m_CurrentScheme;
};

}  // namespace Core::Input
