/*
 * Turns clicks, selection and value changes on UI controls into events. The value setters store
 * first and notify second, and an unchanged value notifies nobody.
 */
#include "engine/ui/Controls.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current())
        events->SetSelectedGameObject(&gameObject());
}

void Button::OnPointerClick() {
    if (interactable())
        onClick.Invoke();
    else
        clickRefused.Raise();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left)
        OnPointerClick();
}

void Slider::set_value(float value) {
    // std::clamp needs minValue to be no greater than maxValue.
    const float clamped = std::clamp(value, minValue, maxValue);
    if (clamped == m_Value)
        return;
    // Stored before the event, so a listener reads the new value, and one that sets the same value
    // again returns early instead of recursing.
    m_Value = clamped;
    onValueChanged.Invoke(m_Value);
}

void Toggle::set_isOn(bool on) {
    if (on == m_IsOn)
        return;
    m_IsOn = on;
    onValueChanged.Invoke(on);
}

bool Dropdown::Choose(int index) {
    const int last = static_cast<int>(options.size()) - 1;
    // With three options, index 7 becomes 2. With none, last is -1 and is raised to 0, which keeps
    // the clamp range valid.
    const int chosen = std::clamp(index, 0, std::max(last, 0));
    // Refreshed even when the index stays the same, so the caption follows a changed option list.
    if (captionText)
        captionText->set_text(options.empty() ? "" : options[static_cast<std::size_t>(chosen)]);
    if (chosen == m_Value)
        return false;
    m_Value = chosen;
    return true;
}

void Dropdown::set_value(int index) {
    if (Choose(index))
        onValueChanged.Invoke(m_Value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Choose(index);
}

int Dropdown::IndexOf(std::string_view option) const {
    const auto it = std::find(options.begin(), options.end(), option);
    return it == options.end() ? -1 : static_cast<int>(it - options.begin());
}

}  // namespace engine
