#pragma once
// The tower-defense level's view: the camera rig over the map and the gesture recogniser. The
// schemes that steer the rig sit with the in-level interface (DefenseInterface.cpp).

namespace Core::Camera {
class CameraRig;
}

namespace scenes {

Core::Camera::CameraRig& BuildDefenseCamera();

}  // namespace scenes
