#include "TouchLookAxisInput.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/packages/VirtualCamera.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace {

/// The stored sensitivity, or the default for one that would not divide (0, below 0, no
/// number).
float Sensitivity(const char* key) {
    const float stored =
        engine::PlayerPrefs::GetFloat(key, TouchLookAxisInput::kDefaultSensitivity);
    if (std::isfinite(stored) && stored > 0)
        return stored;
    engine::Log::Warning(fmt::format("Look sensitivity {} = {} cannot divide: {} is used.", key,
                                     stored, TouchLookAxisInput::kDefaultSensitivity));
    return TouchLookAxisInput::kDefaultSensitivity;
}

}  // namespace

void TouchLookAxisInput::Start() {
    // The hook outlives this component: once it is gone the look axes read 0.
    const engine::Ref<TouchLookAxisInput> self(this);
    engine::CameraInput::SetInputAxisHook([self](std::string_view axisName) {
        return self ? self->HandleAxisInputDelegate(axisName) : 0.0f;
    });
    TouchSensitivity_x = Sensitivity("SensitivityX");
    TouchSensitivity_y = Sensitivity("SensitivityY");
}

float TouchLookAxisInput::HandleAxisInputDelegate(std::string_view axisName) const {
    if (axisName == "Mouse X")
        return engine::Input::GetAxis("Mouse X") / TouchSensitivity_x;
    if (axisName == "Mouse Y")
        return engine::Input::GetAxis("Mouse Y") / TouchSensitivity_y;
    return 0;
}
