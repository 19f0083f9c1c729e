/*
 * Shows a number that rises and fades: Spawn builds a canvas object with a label below it, and
 * FloatingNumber then moves it each frame until it destroys the object.
 */
#include "engine/DamageNumbers.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

GameObject& DamageNumber::Spawn(Vector3 position, float number) const {
    GameObject& object = GameObject::Create("DamageNumber");
    object.transform().set_position(position);
    object.AddComponent<Canvas>();
    auto& label = GameObject::Create("Number", &object.transform()).AddComponent<Text>();
    // With `asLoss`, 12 reads "-12"; the g format drops trailing zeros.
    label.set_text(fmt::format("{:g}", asLoss ? -number : number));
    label.color = color;
    auto& floating = object.AddComponent<FloatingNumber>();
    floating.label = label;
    floating.lifetime = lifetime;
    floating.rise = rise;
    return object;
}

void FloatingNumber::Start() {
    m_From = transform().position();
}

void FloatingNumber::Update() {
    m_Age += Time::deltaTime();
    if (m_Age >= lifetime) {
        Destroy(gameObject());
        return;
    }
    // The age test above also keeps a lifetime of 0 from being divided by. At age 0.5 of 2, t is
    // 0.25: a quarter risen, alpha 0.75.
    const float t = std::clamp(m_Age / lifetime, 0.0f, 1.0f);
    transform().set_position(m_From + Vector3{0, rise * t, 0});
    if (label)
        label->color.a = 1 - t;
}

}  // namespace engine
