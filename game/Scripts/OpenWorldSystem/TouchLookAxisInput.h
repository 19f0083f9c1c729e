#pragma once
// Feeds the virtual cameras' look axes from the mouse axes, divided by the stored sensitivities.

#include "engine/core/Component.h"

#include <string_view>

class TouchLookAxisInput : public engine::Component {
public:
    static constexpr float kDefaultSensitivity = 10;

    float TouchSensitivity_x = kDefaultSensitivity;
    float TouchSensitivity_y = kDefaultSensitivity;

    /// The look hook: "Mouse X" and "Mouse Y" over their sensitivities, 0 for any other axis.
    float HandleAxisInputDelegate(std::string_view axisName) const;

    void Start() override;
};
