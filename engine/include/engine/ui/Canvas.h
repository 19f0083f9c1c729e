#pragma once
// Where UI pieces sit and whether they show: canvases, canvas groups, UI rectangles (the event
// system, EventSystem.h, sends pointer events to the rectangles under pointers), scrolled views
// and layout containers. Nothing is drawn; the trace and the scenario runner read what would be
// on screen.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// The root of a UI subtree; switching it off hides everything below it.
class Canvas : public Component {};

/// Switches interaction for a UI subtree.
class CanvasGroup : public Component {
public:
    bool interactable = true;
    /// When off, pointers pass through the subtree to whatever lies below it.
    bool blocksRaycasts = true;
    float alpha = 1;
};

/// A scrolled view; its position runs from 0 to 1 on each axis.
class ScrollRect : public Component {
public:
    Vector2 normalizedPosition{};
};

/// A UI rectangle of a size around its object's position; screen points are world x and y.
/// The pivot is where the position sits in the rectangle, (0, 0) its bottom-left corner.
class RectTransform : public Component {
public:
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    /// Whether pointers find it (see EventSystem).
    bool raycastTarget = true;
    /// The screen point relative to the rectangle's position.
    Vector2 ScreenPointToLocal(Vector3 screenPoint) const;
    bool ContainsScreenPoint(Vector3 screenPoint) const;
    /// The screen point at the rectangle's centre.
    Vector2 screenCenter() const;

    void OnEnable() override;
    void OnDisable() override;
};

struct RectTransformUtility {
    /// Whether the screen point lies in the rectangle, edges included.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
        return rect.ContainsScreenPoint({screenPoint.x, screenPoint.y, 0});
    }
};

/// Places its children in order; the child order is the layout order. With a `spacing`, each
/// frame's late step puts the active children one after another from the group's position,
/// each `spacing` pixels on from the one before (children made at run time find their place).
class LayoutGroup : public Component {
public:
    Vector2 spacing{};
    void LateUpdate() override;
};

class Selectable;

/// True when the component's object is active, no canvas above it (or on it) is off, no
/// object on the way up is scaled to nothing and, for a text label, its alpha is above 0.
bool IsShown(const Component& component);
/// True when shown and no canvas group above it (or on it) forbids interaction.
bool IsInteractive(const Selectable& selectable);

}  // namespace engine
