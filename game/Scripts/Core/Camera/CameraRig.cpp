/*
 * Steers a camera by keeping target values apart from the smoothed ones on screen. Panning,
 * zooming and tracking change only the target look point, distance and camera position, and Update
 * then moves the transform towards them. Pans end in PanCamera, which clamps the look point to
 * m_LookBounds and derives the camera position from it. Those bounds depend on the view's
 * footprint on the floor, so they are measured again each frame and on each accepted zoom. Awake
 * must run first, since it sets the plane, the two end rotations and the starting distance.
 */
#include "Scripts/Core/Camera/CameraRig.h"

#include "Scripts/Core/Input/PointerInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace Core::Camera {
namespace {

void LookAt(engine::Transform& transform, engine::Vector3 target) {
    const engine::Vector3 direction = target - transform.position();
    // A target at the camera's own position gives no direction, so the rotation is left as it was.
    if (direction.sqrMagnitude() > 0)
        transform.set_forward(direction);
}

float LogBase(float value, float base) {
    return std::log(value) / std::log(base);
}

}  // namespace

void CameraRig::Awake() {
    m_CachedCamera = GetComponent<engine::Camera>();
    if (!m_CachedCamera)
        engine::Log::Error("[CameraRig] needs a Camera on its object '" + gameObject().name() +
                           "'");
    // The plane is built once from floorY, whereas PanTo reads floorY on each call, so a later
    // change to the field moves one and not the other.
    m_FloorPlane = engine::Plane(engine::Vector3::up(), engine::Vector3{0, floorY, 0});
    const engine::Transform& self = transform();
    // The starting look point is where the forward axis meets the floor. The smoothed point gets
    // the same value, so the view does not drift at the start. If the ray misses, both keep their
    // initial value.
    if (const auto hit = m_FloorPlane.Raycast(engine::Ray(self.position(), self.forward()))) {
        m_LookPosition = engine::Ray(self.position(), self.forward()).GetPoint(*hit);
        m_CurrentLookPosition = m_LookPosition;
    }
    m_CameraPosition = self.position();
    // Both rotations turn world up into the direction opposite a forward axis, that is, from the
    // look point back to the camera. GetToCamVector relies on this when it applies the blended
    // rotation to up.
    m_MinZoomRotation = engine::Quaternion::FromToRotation(engine::Vector3::up(), -self.forward());
    if (zoomedCamAngle) {
        m_MaxZoomRotation = engine::Quaternion::FromToRotation(
            engine::Vector3::up(), -zoomedCamAngle->transform().forward());
    } else {
        engine::Log::Warning("[CameraRig] no zoomed camera angle: the camera keeps its own");
        m_MaxZoomRotation = m_MinZoomRotation;
    }
    m_ZoomDist = m_RawZoomDist = engine::Vector3::Distance(m_CurrentLookPosition, m_CameraPosition);
}

void CameraRig::Start() {
    RecalculateBoundingRect();
}

void CameraRig::Update() {
    RecalculateBoundingRect();
    if (m_TrackingObject) {
        // The pan comes before the activity check, so an object that was just deactivated still
        // sets the target once more before tracking stops.
        PanTo(m_TrackingObject->transform().position());
        if (!m_TrackingObject->activeInHierarchy())
            StopTracking();
    }
    m_CurrentLookPosition = engine::Vector3::SmoothDamp(m_CurrentLookPosition, m_LookPosition,
                                                        m_CurrentLookVelocity, lookDampFactor);
    engine::Transform& self = transform();
    self.set_position(engine::Vector3::SmoothDamp(self.position(), m_CameraPosition,
                                                  m_CurrentCamVelocity, movementDampFactor));
    // The rotation is set after the move because it depends on the new position.
    LookAt(self, m_CurrentLookPosition);
}

void CameraRig::PanTo(engine::Vector3 position) {
    // PanCamera adds its argument to the target look point, so subtracting that point here makes
    // the sum the requested position, with its height replaced by floorY.
    PanCamera(engine::Vector3{position.x, floorY, position.z} - m_LookPosition);
}

void CameraRig::PanCamera(engine::Vector3 panDelta) {
    const engine::Vector3 moved = m_LookPosition + panDelta;
    // The rectangle's y axis is world z, hence yMin and yMax for z. The clamp needs each minimum
    // to be no greater than its maximum, which RecalculateBoundingRect ensures by never storing a
    // negative size.
    const engine::Vector3 look = {std::clamp(moved.x, m_LookBounds.xMin(), m_LookBounds.xMax()),
                                  moved.y,
                                  std::clamp(moved.z, m_LookBounds.yMin(), m_LookBounds.yMax())};
    const engine::Vector3 camera = look + GetToCamVector() * m_ZoomDist;
    // A pan from pointers far beyond any screen could make no number: the rig stays put.
    if (!moved.isFinite() || !camera.isFinite())
        return;
    m_LookPosition = look;
    m_CameraPosition = camera;
}

void CameraRig::SetZoom(float newZoom) {
    if (!std::isfinite(newZoom))
        return;
    // A springy zoom records the request in m_RawZoomDist and lets the used distance pass a limit
    // only logarithmically. With furthestZoom 40, maxZoom 60 and zoomLogFactor 10, a request of 49
    // gives 40 + log10(10) = 41, and one of 60 or more gives about 41.3. The added 1 makes the
    // logarithm 0 at the limit, so there is no jump there.
    if (springyZoom) {
        m_RawZoomDist = newZoom;
        if (newZoom > furthestZoom) {
            m_ZoomDist = furthestZoom +
                         LogBase(std::min(newZoom, maxZoom) - furthestZoom + 1, zoomLogFactor);
        } else if (newZoom < nearestZoom) {
            m_ZoomDist = nearestZoom - LogBase(nearestZoom - newZoom + 1, zoomLogFactor);
        } else {
            m_ZoomDist = newZoom;
        }
    } else {
        // The inner max keeps the clamp's range valid when furthestZoom is below nearestZoom; the
        // result is then nearestZoom.
        m_RawZoomDist = m_ZoomDist =
            std::clamp(newZoom, nearestZoom, std::max(nearestZoom, furthestZoom));
    }
    RecalculateBoundingRect();
    // A zero pan clamps the look point to the new bounds and moves the target camera position to
    // the new distance.
    PanCamera(engine::Vector3::zero());
}

void CameraRig::ZoomDecay() {
    if (!springyZoom)
        return;
    const float dt = engine::Time::deltaTime();
    // The step is a share of the overshoot: raw 50, limit 40, speed 20 and a 0.02 s frame give 50
    // - 4 = 46. A 0.1 s frame would reach 30, so the max stops it at 40. The decay works on the
    // raw distance, since SetZoom compresses it again.
    if (m_RawZoomDist > furthestZoom) {
        SetZoom(std::max(furthestZoom,
                         m_RawZoomDist - (m_RawZoomDist - furthestZoom) * zoomRecoverSpeed * dt));
    } else if (m_RawZoomDist < nearestZoom) {
        SetZoom(std::min(nearestZoom,
                         m_RawZoomDist + (nearestZoom - m_RawZoomDist) * zoomRecoverSpeed * dt));
    }
}

void CameraRig::TrackObject(engine::GameObject* object) {
    m_TrackingObject = object;
    // Panning here moves the target at once, before the next Update.
    if (object)
        PanTo(object->transform().position());
}

engine::Ray CameraRig::GetRayForPointer(const Input::PointerInfo& pointer) const {
    if (!m_CachedCamera)
        return {};
    return m_CachedCamera->ScreenPointToRay(
        {pointer.currentPosition.x, pointer.currentPosition.y, 0});
}

engine::Vector3 CameraRig::GetScreenPos(engine::Vector3 worldPosition) const {
    return m_CachedCamera ? m_CachedCamera->WorldToScreenPoint(worldPosition)
                          : engine::Vector3::zero();
}

float CameraRig::CalculateZoomRatio() const {
    // Equal limits would divide by zero below.
    if (nearestZoom == furthestZoom)
        return 0;
    // A springy overshoot is clamped away, so it changes the distance but not the angle.
    return std::clamp((m_ZoomDist - nearestZoom) / (furthestZoom - nearestZoom), 0.0f, 1.0f);
}

engine::Vector3 CameraRig::GetToCamVector() const {
    // Ratio 0 gives t = 0 and the zoomed angle, ratio 1 gives t = 1 and the camera's starting
    // angle, and ratio 0.5 already gives t = 0.75.
    const float nearness = 1 - CalculateZoomRatio();
    // The angle turns fastest near the nearest zoom.
    const float t = 1 - nearness * nearness;
    return engine::Quaternion::Slerp(m_MaxZoomRotation, m_MinZoomRotation, t) *
           engine::Vector3::up();
}

std::optional<engine::Vector3> CameraRig::FloorPointUnder(engine::Vector2 screenPoint) const {
    if (!m_CachedCamera)
        return std::nullopt;
    const engine::Ray ray = m_CachedCamera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    if (const auto hit = m_FloorPlane.Raycast(ray))
        return ray.GetPoint(*hit);
    return std::nullopt;
}

void CameraRig::RecalculateBoundingRect() {
    if (!m_CachedCamera)
        return;
    engine::Transform& self = transform();
    // Screen rays start from the camera's real transform, so it is moved to the target pose for
    // the measurement and put back at the end.
    const engine::Vector3 kept = self.position();
    // The footprint is measured from where the camera is meant to be, looking where it is
    // meant to look.
    self.set_position(m_CameraPosition);
    LookAt(self, m_LookPosition);
    const auto floor = [this](float x, float y) {
        // A screen point whose ray misses the floor counts as the world origin.
        return FloorPointUnder({x, y}).value_or(engine::Vector3::zero());
    };
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    const engine::Vector3 bottomLeft = floor(0, 0);
    const engine::Vector3 topLeft = floor(0, height);
    const engine::Vector3 centre = floor(width / 2, height / 2);
    const float halfWidth = centre.x - bottomLeft.x;
    const float nearDepth = centre.z - bottomLeft.z;
    const float farDepth = topLeft.z - centre.z;
    // The map shrinks by the footprint on each side. For a map from -10 to 10 on both axes,
    // halfWidth 4, nearDepth 3 and farDepth 5 let x run from -6 to 6 and z from -7 to 5. A
    // footprint larger than the map gives size 0, which pins the look point on that axis.
    const engine::Rect bounds = {mapSize.x + halfWidth, mapSize.y + nearDepth,
                                 std::max(0.0f, mapSize.width - 2 * halfWidth),
                                 std::max(0.0f, mapSize.height - (farDepth + nearDepth))};
    // A footprint that makes no number (a floor seen almost edge on) keeps the bounds it had.
    if (std::isfinite(bounds.x) && std::isfinite(bounds.y) && std::isfinite(bounds.width) &&
        std::isfinite(bounds.height))
        m_LookBounds = bounds;
    self.set_position(kept);
    LookAt(self, m_CurrentLookPosition);
}

void CameraInitialState::Start() {
    auto* rig = GetComponent<CameraRig>();
    if (!rig) {
        engine::Log::Error("[CameraInitialState] no CameraRig on '" + gameObject().name() + "'");
        return;
    }
    switch (startZoomMode) {
        case StartZoomMode::NearestZoom:
            rig->SetZoom(rig->nearestZoom);
            break;
        case StartZoomMode::FurthestZoom:
            rig->SetZoom(rig->furthestZoom);
            break;
        case StartZoomMode::NoChange:
            break;
    }
    // The look point is set after the zoom, so it is clamped to the bounds SetZoom has just
    // measured.
    if (initialLookAt)
        rig->PanTo(initialLookAt->transform().position());
}

}  // namespace Core::Camera
