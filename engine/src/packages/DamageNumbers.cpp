/*
 * Shows numbers that rise and fade, and reuses those that have finished. Spawn takes one from the
 * played-out list or builds a canvas with a text below it, then resets it. FloatingNumber::Update
 * moves it and, when its lifetime is over, switches it off and puts it back on that list, or
 * destroys it if it has no template.
 */
#include "engine/packages/DamageNumbers.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include "engine/ui/Canvas.h"

namespace engine {

GameObject& DamageNumber::Spawn(Vector3 position, float number) const {
    FloatingNumber* floating = nullptr;
    // A listed number may have been destroyed since, so entries are dropped until a live one turns
    // up.
    while (!floating && !m_PlayedOut.empty()) {
        floating = m_PlayedOut.back().get();
        m_PlayedOut.pop_back();
    }
    if (!floating) {
        GameObject& object = GameObject::Create("DamageNumber");
        object.AddComponent<Canvas>();
        floating = &object.AddComponent<FloatingNumber>();
        floating->label = GameObject::Create("Number", &object.transform()).AddComponent<Text>();
        floating->m_Template = this;
    }
    floating->lifetime = lifetime;
    floating->rise = rise;
    floating->m_From = position;
    floating->m_Age = 0;
    floating->transform().set_position(position);
    // Formatted in place: a number shown in every hit allocates nothing.
    char digits[32];
    const auto end = fmt::format_to_n(digits, sizeof digits, "{:g}", asLoss ? -number : number);
    floating->label->set_text(std::string_view(digits, end.out));
    // This also restores the alpha that the last use faded out.
    floating->label->color = color;
    floating->gameObject().SetActive(true);
    return floating->gameObject();
}

void FloatingNumber::Start() {
    if (!m_Template)
        m_From = transform().position();
}

void FloatingNumber::Update() {
    m_Age += Time::deltaTime();
    // Checked before the division below, so a lifetime of 0 never gets there.
    if (m_Age >= lifetime) {
        if (!m_Template) {
            Destroy(gameObject());
            return;
        }
        gameObject().SetActive(false);
        m_Template->m_PlayedOut.emplace_back(*this);
        return;
    }
    const float t = std::clamp(m_Age / lifetime, 0.0f, 1.0f);
    // With lifetime 2 and rise 1, age 0.5 gives t = 0.25: a quarter unit up, at alpha 0.75.
    transform().set_position(m_From + Vector3{0, rise * t, 0});
    if (label)
        label->color.a = 1 - t;
}

}  // namespace engine
