#pragma once
// The UI's event system: it finds the UI element under each pointer and sends it pointer
// events (enter, exit, down, up, click, and drags to the element where the drag began), and it
// keeps the selected control, which the arrow keys move along its navigation links and Return
// presses. The engine runs it once a frame, after the frame's input is read and before the
// per-frame steps.
//
// A UI element is a shown object with a RectTransform that is a raycast target; of several
// under a point the one drawn last (the later in the hierarchy) is on top. A canvas that is off
// hides its subtree, and a canvas group that does not block raycasts lets pointers through its
// subtree. An event goes to the components of the element, or of its nearest parent, that
// handle it. While fingers are on the screen they are the pointers; otherwise the mouse is.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class RectTransform;
class Selectable;

/// One pointer's event: which pointer, where, and what it is over and acting on.
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    /// -1, -2 and -3: the mouse's left (also the cursor), right and middle button; else the
    /// finger's id.
    int pointerId = -1;
    /// A finger counts as the left button.
    InputButton button = InputButton::Left;
    Vector2 position;
    /// Movement since the last frame.
    Vector2 delta;
    /// Where the press began.
    Vector2 pressPosition;
    bool dragging = false;
    /// The element under the pointer, the one the press went to, the one being dragged.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
};

// What a component implements to hear of pointer events.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
/// A press and release on the same element, with no drag between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
/// Each frame a drag moves; the element that took the press keeps the drag wherever it goes.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class EventSystem {
public:
    /// How far (in pixels) a pressed pointer must move from where it was pressed to start a
    /// drag.
    float pixelDragThreshold = 10;

    /// The current engine's event system, or nullptr when no engine runs.
    static EventSystem* current();

    /// Whether the pointer is over a UI element: -1 the cursor and -1 - n mouse button n (all
    /// at the mouse's position, while a mouse is present), else the finger of that id while
    /// it is on the screen. As found this frame.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    /// The selected control's object, or nullptr.
    GameObject* currentSelectedGameObject() const { return m_Selected.get(); }
    void SetSelectedGameObject(GameObject* selected) { m_Selected = selected; }

    /// The top-most UI element under a screen point, or nullptr.
    GameObject* ElementAt(Vector2 screenPoint) const;

    // For the engine.
    /// One frame of pointer events and navigation.
    void Process();
    void Register(RectTransform& rect);
    void Unregister(RectTransform& rect);

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        bool eligibleForClick = false;
    };

    Pointer& PointerFor(int pointerId);
    void Act(Pointer& pointer, GameObject* hit, bool pressed, bool released);
    void Hover(Pointer& pointer, GameObject* hit);
    void Press(Pointer& pointer, GameObject* hit);
    void Drag(Pointer& pointer);
    void Release(Pointer& pointer, GameObject* hit);
    void ProcessTouches();
    void ProcessMouse();
    void Navigate();

    std::vector<RectTransform*> m_Rects;
    std::vector<Pointer> m_Pointers;
    Ref<GameObject> m_Selected;
};

}  // namespace engine
