/*
 * Keeps a slider in line with a variable: OnEnable copies the current value, then subscribes to
 * later changes.
 */
#include "engine/packages/animal/Variables.h"

namespace engine::animal {

void FloatVarSlider::OnEnable() {
    if (!variable || !slider)
        return;
    slider->set_value(variable->Value());
    m_Changed = variable->OnValueChanged.Subscribe([this](const float& value) {
        if (slider)
            slider->set_value(value);
    });
}

}  // namespace engine::animal
