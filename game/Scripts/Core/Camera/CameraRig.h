#pragma once
// The tower-defense level's camera: a look point on a horizontal floor, kept where the view's
// floor footprint stays inside the map, and a camera at a zoom-dependent distance and angle
// from it, both smoothed every frame. The input schemes steer it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/rendering/Camera.h"

namespace Core::Input {
struct PointerInfo;
}

namespace Core::Camera {

class CameraRig : public engine::Component {
public:
    /// Smoothing times, in seconds, of the look point and of the camera's position.
    float lookDampFactor = 0;
    float movementDampFactor = 0;
    float nearestZoom = 15;
    float furthestZoom = 40;
    /// How far a springy zoom may be pulled past `furthestZoom` (it then springs back).
    float maxZoom = 60;
    float zoomLogFactor = 10;
    float zoomRecoverSpeed = 20;
    float floorY = 0;
    /// The object whose forward axis the camera looks along at the nearest zoom.
    engine::Ref<engine::GameObject> zoomedCamAngle;
    /// The map's rectangle on the floor; its y axis is world z.
    engine::Rect mapSize{-10, -10, 20, 20};
    bool springyZoom = true;

    const engine::Plane& floorPlane() const { return m_FloorPlane; }
    /// Where the camera is meant to look, and where it looks now (smoothed).
    engine::Vector3 lookPosition() const { return m_LookPosition; }
    engine::Vector3 currentLookPosition() const { return m_CurrentLookPosition; }
    /// Where the camera is meant to be.
    engine::Vector3 cameraPosition() const { return m_CameraPosition; }
    /// Where the look point may go, in world x and z.
    engine::Rect lookBounds() const { return m_LookBounds; }
    /// The distance used, and the distance asked for (past the limits while springy).
    float zoomDist() const { return m_ZoomDist; }
    float rawZoomDist() const { return m_RawZoomDist; }
    engine::GameObject* trackingObject() const { return m_TrackingObject.get(); }
    engine::Camera* cachedCamera() const { return m_CachedCamera.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    void PanTo(engine::Vector3 position);
    void PanCamera(engine::Vector3 panDelta);
    void SetZoom(float newZoom);
    void ZoomCameraRelative(float zoomDelta) { SetZoom(m_RawZoomDist + zoomDelta); }
    /// Springs a zoom past its limits back towards them, over the frame's game time.
    void ZoomDecay();
    void TrackObject(engine::GameObject* object);
    void StopTracking() { m_TrackingObject.reset(); }
    engine::Ray GetRayForPointer(const Input::PointerInfo& pointer) const;
    engine::Vector3 GetScreenPos(engine::Vector3 worldPosition) const;
    /// 0 at the nearest zoom, 1 at the furthest.
    float CalculateZoomRatio() const;
    /// The unit vector from the look point to the camera at the current zoom.
    engine::Vector3 GetToCamVector() const;
    void RecalculateBoundingRect();

    /// Where the ray through a screen point meets the floor, if it does in front of the camera.
    std::optional<engine::Vector3> FloorPointUnder(engine::Vector2 screenPoint) const;

private:
    engine::Vector3 m_CurrentLookVelocity;
    engine::Quaternion m_MinZoomRotation;
    engine::Quaternion m_MaxZoomRotation;
    engine::Vector3 m_CurrentCamVelocity;
    engine::Plane m_FloorPlane;
    engine::Vector3 m_LookPosition;
    engine::Vector3 m_CurrentLookPosition;
    engine::Vector3 m_CameraPosition;
    engine::Rect m_LookBounds;
    float m_ZoomDist = 0;
    float m_RawZoomDist = 0;
    engine::Ref<engine::GameObject> m_TrackingObject;
    engine::Ref<engine::Camera> m_CachedCamera;
};

/// Sets the rig's first zoom and look point, once before the first frame.
class CameraInitialState : public engine::Component {
public:
    enum class StartZoomMode { NoChange = 0, FurthestZoom = 1, NearestZoom = 2 };

    StartZoomMode startZoomMode = StartZoomMode::NoChange;
    engine::Ref<engine::GameObject> initialLookAt;

    void Start() override;
};

}  // namespace Core::Camera
