/*
 * Turns a camera by the mouse axes, places it at an offset from what it follows and aims it. The
 * axes are read through CameraInput, where an installed hook replaces Input entirely.
 */
#include "engine/packages/VirtualCamera.h"

#include "platform/PlatformState.h"

#include "engine/platform/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

CameraInput::AxisHook& Hook() {
    return detail::CurrentPlatform().cameraAxisHook;
}

}  // namespace

void VirtualCamera::LateUpdate() {
    // A gain of 0 stops following and aiming too, not just turning.
    if (lookGain == 0)
        return;
    // The remainder keeps pan within -180 to 180: 190 becomes -170.
    pan = std::remainder(pan + CameraInput::GetInputAxis("Mouse X") * lookGain, 360.0f);
    tilt = std::clamp(tilt - CameraInput::GetInputAxis("Mouse Y") * lookGain, minTilt, maxTilt);
    const Quaternion turn = Quaternion::Euler({tilt, pan, 0});
    if (Follow)
        transform().set_position(Follow->transform().position() + turn * followOffset);
    // Measured after the move above, so the aim fits the new position.
    const Vector3 toTarget =
        LookAt ? LookAt->transform().position() - transform().position() : Vector3::zero();
    transform().set_rotation(toTarget == Vector3::zero() ? turn
                                                         : Quaternion::LookRotation(toTarget));
}

void CameraInput::SetInputAxisHook(AxisHook hook) {
    Hook() = std::move(hook);
}

float CameraInput::GetInputAxis(std::string_view axisName) {
    if (const AxisHook& hook = Hook())
        return hook(axisName);
    return Input::GetAxis(axisName);
}

}  // namespace engine
