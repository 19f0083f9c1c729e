/*
 * Places child objects at a fixed spacing, tests screen points against rectangles, and decides
 * whether a component is shown and takes input. Rectangles enter the event system's list when
 * enabled and leave it when disabled, which is how pointers find them. Visibility and
 * interactivity are worked out afresh on each call by climbing the parents, so no cached state has
 * to be kept up to date.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"

namespace engine {

void LayoutGroup::LateUpdate() {
    if (spacing.x == 0 && spacing.y == 0)
        return;
    const Transform& group = transform();
    // Counts only the children that get a place, so a dead or inactive one leaves no gap: with
    // spacing 10 and the middle of three inactive, the others stand at 0 and 10.
    int placed = 0;
    for (int i = 0; i < group.childCount(); ++i) {
        Transform& child = group.GetChild(i);
        if (!child.gameObject().alive() || !child.gameObject().activeSelf())
            continue;
        child.set_localPosition(
            {spacing.x * static_cast<float>(placed), spacing.y * static_cast<float>(placed), 0});
        ++placed;
    }
}

Vector2 RectTransform::ScreenPointToLocal(Vector3 screenPoint) const {
    const Vector3 origin = transform().position();
    return {screenPoint.x - origin.x, screenPoint.y - origin.y};
}

bool RectTransform::ContainsScreenPoint(Vector3 screenPoint) const {
    const Vector2 local = ScreenPointToLocal(screenPoint);
    // The local origin is the pivot, so a width of 100 with pivot.x 0.25 spans -25 to 75. All four
    // edges count as inside.
    const float left = -pivot.x * size.x;
    const float bottom = -pivot.y * size.y;
    return local.x >= left && local.x <= left + size.x && local.y >= bottom &&
           local.y <= bottom + size.y;
}

Vector2 RectTransform::screenCenter() const {
    const Vector3 origin = transform().position();
    // With pivot.x 0.25 and width 100, the centre lies 25 to the right of the origin.
    return {origin.x + (0.5f - pivot.x) * size.x, origin.y + (0.5f - pivot.y) * size.y};
}

void RectTransform::OnEnable() {
    if (EventSystem* events = EventSystem::current())
        events->Register(*this);
}

void RectTransform::OnDisable() {
    if (EventSystem* events = EventSystem::current())
        events->Unregister(*this);
}

bool IsShown(const Component& component) {
    if (!component.alive() || !component.gameObject().activeInHierarchy())
        return false;
    // Transparency is judged for the given component alone, while scale and disabled canvases are
    // checked on every parent as well.
    if (const auto* text = dynamic_cast<const Text*>(&component); text && text->color.a <= 0)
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
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
                group && !group->interactable)
                return false;
        }
    }
    return true;
}

}  // namespace engine
