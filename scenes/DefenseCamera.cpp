#include "DefenseCamera.h"

#include "Scripts/Core/Camera/CameraRig.h"
#include "Scripts/Core/Input/InputController.h"

#include "engine/core/Engine.h"
#include "engine/rendering/Camera.h"

namespace scenes {

Core::Camera::CameraRig& BuildDefenseCamera() {
    // The map reaches a little past the ground, so the furthest view still has room to pan.
    const engine::Rect map{-15, -30, 62, 60};
    engine::GameObject& zoomed = engine::GameObject::Create("ZoomedCameraAngle");
    zoomed.transform().set_rotation(engine::Quaternion::Euler({70, 0, 0}));
    engine::GameObject& centre = engine::GameObject::Create("MapCentre");
    centre.transform().set_position({map.x + map.width / 2, 0, map.y + map.height / 2});

    engine::GameObject& camera = engine::GameObject::Create("MainCamera");
    camera.set_tag("MainCamera");
    // Looking down at 60 degrees onto the middle of the map.
    camera.transform().set_position({16, 20, -11.5f});
    camera.transform().set_rotation(engine::Quaternion::Euler({60, 0, 0}));
    camera.AddComponent<engine::Camera>();
    auto& rig = camera.AddComponent<Core::Camera::CameraRig>();
    rig.lookDampFactor = 0.2f;
    rig.movementDampFactor = 0.3f;
    rig.nearestZoom = 10;
    rig.furthestZoom = 25;
    rig.maxZoom = 35;
    rig.floorY = 0;
    rig.zoomedCamAngle = zoomed;
    rig.mapSize = map;
    auto& initial = camera.AddComponent<Core::Camera::CameraInitialState>();
    initial.startZoomMode = Core::Camera::CameraInitialState::StartZoomMode::FurthestZoom;
    initial.initialLookAt = centre;

    auto& gestures =
        engine::GameObject::Create("InputController").AddComponent<Core::Input::InputController>();
    gestures.dragThresholdMouse = 2;
    gestures.mouseWheelSensitivity = 2;
    // The middle button centres the view.
    gestures.trackMouseButtons = 3;

    return rig;
}

}  // namespace scenes
