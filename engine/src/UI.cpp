/*
 * Drives buttons, sliders and video playback, and decides whether a screen point hits a rectangle
 * and whether a control is shown or takes input. The last two checks climb from the component's
 * transform through its parents, and IsInteractive starts from IsShown.
 */
#include "engine/UI.h"

#include "engine/Engine.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine {

void Button::OnPointerClick() {
    if (interactable())
        onClick.Invoke();
}

void Slider::set_value(float value) {
    const float clamped = std::clamp(value, minValue, maxValue);
    if (clamped == m_Value)
        return;
    // Stored before the event is raised, so a listener that sets the same value again stops at the
    // test above instead of recursing.
    m_Value = clamped;
    onValueChanged.Invoke(m_Value);
}

void VideoPlayer::Start() {
    if (playOnAwake)
        Play();
}

void VideoPlayer::Play() {
    m_Playing = true;
    m_Elapsed = 0;
}

void VideoPlayer::Update() {
    if (!m_Playing)
        return;
    m_Elapsed += Time::deltaTime();
    if (m_Elapsed >= length) {
        // Cleared before the event, so a listener can call Play to loop and the restart isn't
        // undone.
        m_Playing = false;
        loopPointReached.Raise(*this);
    }
}

Vector2 RectTransform::ScreenPointToLocal(Vector3 screenPoint) const {
    const Vector3 origin = transform().position();
    return {screenPoint.x - origin.x, screenPoint.y - origin.y};
}

bool RectTransform::ContainsScreenPoint(Vector3 screenPoint) const {
    const Vector2 local = ScreenPointToLocal(screenPoint);
    // Local coordinates count from the pivot: a width of 200 with pivot.x at 0.25 spans -50 to
    // 150.
    const float left = -pivot.x * size.x;
    const float bottom = -pivot.y * size.y;
    return local.x >= left && local.x <= left + size.x && local.y >= bottom &&
           local.y <= bottom + size.y;
}

bool IsShown(const Component& component) {
    if (!component.alive() || !component.gameObject().activeInHierarchy())
        return false;
    for (const Transform* t = &component.transform(); t; t = t->parent()) {
        // A panel scaled to nothing (shut by a tween) shows nothing.
        const Vector3 scale = t->localScale();
        if (scale.x == 0 || scale.y == 0 || scale.z == 0)
            return false;
        for (const auto& c : t->gameObject().components()) {
            if (dynamic_cast<const Canvas*>(c.get()) && !c->enabled())
                return false;
        }
    }
    return true;
}

bool IsInteractive(const Selectable& selectable) {
    if (!IsShown(selectable) || !selectable.enabled() || !selectable.interactable())
        return false;
    for (const Transform* t = &selectable.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            // One group with interactable off, on the object itself or on any parent, is enough to
            // block the control.
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
                group && !group->interactable)
                return false;
        }
    }
    return true;
}

}  // namespace engine
