/*
 * Lets one installed hook answer the camera's axis reads; while the hook is empty, they go to
 * Input::GetAxis.
 */
#include "engine/VirtualCamera.h"

#include "engine/Input.h"

namespace engine {
namespace {

CameraInput::AxisHook& Hook() {
    static CameraInput::AxisHook hook;
    return hook;
}

}  // namespace

void CameraInput::SetInputAxisHook(AxisHook hook) {
    Hook() = std::move(hook);
}

float CameraInput::GetInputAxis(std::string_view axisName) {
    if (const AxisHook& hook = Hook())
        return hook(axisName);
    return Input::GetAxis(axisName);
}

}  // namespace engine
