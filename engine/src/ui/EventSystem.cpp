// The UI's event system: pointers to the elements under them, and keyboard navigation.
#include "core/EngineInternal.h"

#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

// A chain of links that only passes controls which cannot be selected ends after this many.
constexpr int kMaxNavigationHops = 64;

// Buttons 0, 1 and 2 become ids -1, -2 and -3. Negative ids keep mouse pointers apart from
// fingers, and the pruning in ProcessTouches and ProcessMouse relies on that sign.
int MousePointerId(int button) {
    return -1 - button;
}

bool IsMousePointer(int pointerId) {
    return pointerId < 0 && pointerId >= MousePointerId(Input::kMouseButtons - 1);
}

bool IsLift(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

/// Calls `call` on every live, enabled component of the object that implements Handler, each
/// in a guard. False when none does.
template <class Handler, class F>
bool Send(GameObject* object, const char* event, F&& call) {
    // A null, dead or inactive object hears nothing, so callers can pass a target without checking
    // it first.
    if (!object || !object->alive() || !object->activeInHierarchy())
        return false;
    bool handled = false;
    // Index by index: a handler may add components to its own object.
    for (std::size_t i = 0; i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        auto* handler = dynamic_cast<Handler*>(c);
        if (!handler || !c->alive() || !c->isActiveAndEnabled())
            continue;
        // Set before the call: it records that a handler was found, whatever the handler then
        // does.
        handled = true;
        Guarded([&] { return fmt::format("{} of {}", event, c->DebugName()); },
                [&] { call(*handler); });
        // A handler may destroy its own object, and the components after it are then left alone.
        if (!object->alive())
            break;
    }
    return handled;
}

// Applies the same component test as Send, so the object FindHandler picks has a component that
// Send would call.
template <class Handler>
bool Handles(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (dynamic_cast<const Handler*>(c.get()) && c->alive() && c->isActiveAndEnabled())
            return true;
    }
    return false;
}

/// The object itself or its nearest parent with a component that handles Handler, or nullptr.
template <class Handler>
GameObject* FindHandler(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        if (Handles<Handler>(t->gameObject()))
            return &t->gameObject();
    }
    return nullptr;
}

/// The object and its parents up to, but not including, `stop`.
std::vector<Ref<GameObject>> ChainUpTo(GameObject* object, const GameObject* stop) {
    std::vector<Ref<GameObject>> chain;
    // The chain runs from the child upwards. A null `stop` matches no object, so the chain then
    // reaches the root.
    for (Transform* t = object ? &object->transform() : nullptr; t && &t->gameObject() != stop;
         t = t->parent())
        chain.emplace_back(t->gameObject());
    return chain;
}

// Climbs from `a` to the first transform that also has `b` beneath it. Null when either is null or
// when they hang under different roots.
GameObject* CommonParent(GameObject* a, GameObject* b) {
    if (!a || !b)
        return nullptr;
    for (Transform* t = &a->transform(); t; t = t->parent()) {
        if (b->transform().IsChildOf(*t))
            return &t->gameObject();
    }
    return nullptr;
}

// A root has depth 0, its children 1.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

// A higher rank is drawn later: the active scene 0, the kept scene 1, any other scene 2.
int SceneRank(const GameObject& root) {
    Engine& engine = detail::EngineOf(root);
    if (root.scene() == &engine.activeScene())
        return 0;
    return root.scene() == &engine.keptScene() ? 1 : 2;
}

/// Whether `a` is drawn after `b`: later in a depth-first walk of the loaded scenes (the
/// active scene, then the kept one), so on top of it.
bool DrawnAfter(const GameObject& a, const GameObject& b) {
    const Transform* ta = &a.transform();
    const Transform* tb = &b.transform();
    // A child is drawn over its parents. The inequality keeps an object from counting as drawn
    // after itself.
    if (ta->IsChildOf(*tb))
        return ta != tb;
    if (tb->IsChildOf(*ta))
        return false;
    // With ancestry ruled out, both sides are lifted to equal depth and then climb together until
    // they are siblings. For Root/A/X against Root/B, X is lifted to A, and A is compared with B.
    int da = Depth(*ta);
    int db = Depth(*tb);
    for (; da > db; --da)
        ta = ta->parent();
    for (; db > da; --db)
        tb = tb->parent();
    // Two roots both have a null parent, so the loop also ends when the objects share no ancestor.
    while (ta->parent() != tb->parent()) {
        ta = ta->parent();
        tb = tb->parent();
    }
    // Roots may belong to different scenes, where sibling indices cannot be compared, so the scene
    // order decides first.
    if (!ta->parent()) {
        const int ra = SceneRank(ta->gameObject());
        const int rb = SceneRank(tb->gameObject());
        if (ra != rb)
            return ra > rb;
    }
    return ta->GetSiblingIndex() > tb->GetSiblingIndex();
}

/// Shown, and no canvas group on it or above it lets pointers through.
bool TakesPointers(const RectTransform& rect) {
    if (!rect.raycastTarget || !IsShown(rect))
        return false;
    for (const Transform* t = &rect.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            // Only a live, enabled group counts here; one that is switched off does not stop
            // pointers from reaching the element.
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
                group && group->alive() && group->enabled() && !group->blocksRaycasts)
                return false;
        }
    }
    return true;
}

/// A control the selection can rest on: shown and taking input.
bool Usable(const Selectable* selectable) {
    return selectable && IsInteractive(*selectable);
}

enum class Direction { Left, Right, Up, Down };

// The mode limits the axis: Horizontal answers only left and right, Vertical only up and down.
// Automatic and Explicit both follow the four stored links.
Selectable* Link(const Navigation& navigation, Direction direction) {
    const bool horizontal = direction == Direction::Left || direction == Direction::Right;
    switch (navigation.mode) {
        case Navigation::Mode::None:
            return nullptr;
        case Navigation::Mode::Horizontal:
            if (!horizontal)
                return nullptr;
            break;
        case Navigation::Mode::Vertical:
            if (horizontal)
                return nullptr;
            break;
        case Navigation::Mode::Automatic:
        case Navigation::Mode::Explicit:
            break;
    }
    switch (direction) {
        case Direction::Left:
            return navigation.selectOnLeft.get();
        case Direction::Right:
            return navigation.selectOnRight.get();
        case Direction::Up:
            return navigation.selectOnUp.get();
        case Direction::Down:
            return navigation.selectOnDown.get();
    }
    return nullptr;
}

/// The control the links lead to from `from`, passing over controls that are hidden or take no
/// input, or nullptr.
Selectable* Next(Selectable& from, Direction direction) {
    Selectable* at = &from;
    // The limit stops rings that never return to `from`: if it leads to B, and hidden B and C link
    // to each other, the walk would otherwise go round forever.
    for (int hop = 0; hop < kMaxNavigationHops; ++hop) {
        Selectable* next = Link(at->navigation(), direction);
        // Coming back to the start counts as finding nothing, so the selection stays put.
        if (!next || next == &from)
            return nullptr;
        if (Usable(next))
            return next;
        // The walk goes on from the skipped control's own links and obeys that control's
        // navigation mode.
        at = next;
    }
    return nullptr;
}

}  // namespace

// Null while no engine exists, which is why callers test the result before using it.
EventSystem* EventSystem::current() {
    return Engine::Exists() ? &Engine::Current().eventSystem() : nullptr;
}

void EventSystem::Register(RectTransform& rect) {
    // Registering a rectangle twice leaves one entry, so a single erase takes it out.
    if (std::find(m_Rects.begin(), m_Rects.end(), &rect) == m_Rects.end())
        m_Rects.push_back(&rect);
}

void EventSystem::Unregister(RectTransform& rect) {
    std::erase(m_Rects, &rect);
}

// Finds the topmost element under the point. The list is in order of registration, which says
// nothing about drawing order, so each candidate is compared with the best so far through
// DrawnAfter.
GameObject* EventSystem::ElementAt(Vector2 screenPoint) const {
    GameObject* top = nullptr;
    for (RectTransform* rect : m_Rects) {
        if (!rect->alive() || !TakesPointers(*rect) ||
            !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint))
            continue;
        GameObject& object = rect->gameObject();
        if (!top || DrawnAfter(object, *top))
            top = &object;
    }
    return top;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // The cursor is one thing whichever button is asked about, so every mouse id is answered from
    // the left button's pointer, the one Hover keeps up to date.
    if (IsMousePointer(pointerId)) {
        if (!Input::mousePresent())
            return false;
        pointerId = MousePointerId(Input::kLeftButton);
    }
    for (const Pointer& pointer : m_Pointers) {
        if (pointer.data.pointerId == pointerId)
            return pointer.data.pointerEnter.get() != nullptr;
    }
    // An id with no pointer, such as a finger that has lifted, is over nothing.
    return false;
}

// Finds the pointer's state from earlier frames or starts a new one. Press, drag and hover depend
// on that state lasting between frames.
EventSystem::Pointer& EventSystem::PointerFor(int pointerId) {
    for (Pointer& pointer : m_Pointers) {
        if (pointer.data.pointerId == pointerId)
            return pointer;
    }
    Pointer& pointer = m_Pointers.emplace_back();
    pointer.data.pointerId = pointerId;
    return pointer;
}

// Touches take precedence: while any finger is reported, the mouse is not processed. Navigation
// comes last, so it works from the selection that a press in the same frame has just made.
void EventSystem::Process() {
    if (Input::touchCount() > 0)
        ProcessTouches();
    else
        ProcessMouse();
    Navigate();
}

void EventSystem::ProcessTouches() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        Pointer& pointer = PointerFor(touch.fingerId);
        pointer.data.position = touch.position;
        pointer.data.delta = touch.deltaPosition;
        GameObject* hit = ElementAt(touch.position);
        // A finger is over what it touches while it is down, and leaves it as it lifts.
        if (!IsLift(touch.phase))
            Hover(pointer, hit);
        // On a lift this runs before the pointer leaves, so the element hears OnPointerUp and any
        // click before OnPointerExit.
        Act(pointer, hit, touch.phase == TouchPhase::Began, IsLift(touch.phase));
        if (IsLift(touch.phase))
            Hover(pointer, nullptr);
    }
    // A finger is a pointer only while it is on the screen.
    std::erase_if(m_Pointers, [](const Pointer& pointer) {
        // Mouse pointers have negative ids and are kept, together with their last position and
        // press state.
        if (pointer.data.pointerId < 0)
            return false;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch touch = Input::GetTouch(i);
            if (touch.fingerId == pointer.data.pointerId)
                return IsLift(touch.phase);
        }
        // A finger no longer in the touch list is dropped as well, even if its lift was never
        // reported.
        return true;
    });
}

void EventSystem::ProcessMouse() {
    // No finger is down when this runs, so any finger pointers left over are stale.
    std::erase_if(m_Pointers, [](const Pointer& pointer) { return pointer.data.pointerId >= 0; });
    if (!Input::mousePresent())
        return;
    const Vector3 mouse = Input::mousePosition();
    const Vector2 position{mouse.x, mouse.y};
    GameObject* hit = ElementAt(position);
    // Indexed by button number, so the order must match the numbers Input uses, with an entry for
    // each of kMouseButtons.
    constexpr PointerEventData::InputButton kButtons[] = {PointerEventData::InputButton::Left,
                                                          PointerEventData::InputButton::Right,
                                                          PointerEventData::InputButton::Middle};
    for (int button = 0; button < Input::kMouseButtons; ++button) {
        Pointer& pointer = PointerFor(MousePointerId(button));
        pointer.data.button = kButtons[button];
        // Must come before the position is overwritten, since it is measured from last frame's.
        pointer.data.delta = position - pointer.data.position;
        pointer.data.position = position;
        // The cursor (the left button's pointer) enters and leaves elements; the other
        // buttons' pointers share what it is over.
        if (button == Input::kLeftButton)
            Hover(pointer, hit);
        else
            pointer.data.pointerEnter = hit;
        Act(pointer, hit, Input::GetMouseButtonDown(button), Input::GetMouseButtonUp(button));
    }
}

// Moves a pointer through its press, drag and release. Drag is reached only on frames with neither
// a press nor a release, and only while the pointer is down.
void EventSystem::Act(Pointer& pointer, GameObject* hit, bool pressed, bool released) {
    if (pressed)
        Press(pointer, hit);
    else if (released)
        Release(pointer, hit);
    else if (pointer.down)
        Drag(pointer);
}

void EventSystem::Hover(Pointer& pointer, GameObject* hit) {
    // Also null when nothing was under the pointer, in which case only enter events are sent.
    GameObject* old = pointer.data.pointerEnter.get();
    if (old == hit)
        return;
    // Parents of both stay entered; only the parts that differ hear of the move.
    const GameObject* common = CommonParent(old, hit);
    // Both chains are built before any handler runs, so a handler that rearranges the hierarchy
    // does not change who is told. Moving from Panel/A to Panel/B sends an exit to A and an enter
    // to B, and Panel hears nothing.
    const std::vector<Ref<GameObject>> leaving = ChainUpTo(old, common);
    const std::vector<Ref<GameObject>> entering = ChainUpTo(hit, common);
    for (const Ref<GameObject>& object : leaving) {
        Send<IPointerExitHandler>(object.get(), "OnPointerExit",
                                  [&](IPointerExitHandler& h) { h.OnPointerExit(pointer.data); });
    }
    // Changed between the two loops: exit handlers still see the old element in the event data,
    // enter handlers the new one.
    pointer.data.pointerEnter = hit;
    for (const Ref<GameObject>& object : entering) {
        Send<IPointerEnterHandler>(object.get(), "OnPointerEnter", [&](IPointerEnterHandler& h) {
            h.OnPointerEnter(pointer.data);
        });
    }
}

// Records everything that Drag and Release later rely on: where the press began, who received it,
// who would be dragged, and that a click is still possible.
void EventSystem::Press(Pointer& pointer, GameObject* hit) {
    pointer.down = true;
    pointer.eligibleForClick = true;
    pointer.data.dragging = false;
    pointer.data.pressPosition = pointer.data.position;

    // A press selects the control it lands on (the element or its nearest parent with one),
    // or nothing.
    Selectable* control = nullptr;
    // Stops at the nearest control even if it is unusable, so pressing a disabled button inside a
    // larger control does not select the larger one.
    for (Transform* t = hit ? &hit->transform() : nullptr; t && !control; t = t->parent())
        control = t->gameObject().GetComponent<Selectable>();
    const bool selects = Usable(control) && control->navigation().mode != Navigation::Mode::None;
    // Written before OnPointerDown is sent, so a handler that selects something else has the last
    // word.
    m_Selected = selects ? &control->gameObject() : nullptr;

    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    Send<IPointerDownHandler>(down, "OnPointerDown",
                              [&](IPointerDownHandler& h) { h.OnPointerDown(pointer.data); });
    // An object that handles only clicks still becomes the press target, because Release needs one
    // to compare with. The down handler takes precedence when both exist.
    pointer.data.pointerPress = down ? down : FindHandler<IPointerClickHandler>(hit);
    // Looked up separately from the press target: a button inside a draggable panel takes the
    // press while the panel takes the drag.
    pointer.data.pointerDrag = FindHandler<IDragHandler>(hit);
}

void EventSystem::Drag(Pointer& pointer) {
    GameObject* target = pointer.data.pointerDrag.get();
    // A pointer that is held still sends no drag events.
    if (!target || pointer.data.delta == Vector2{})
        return;
    if (!pointer.data.dragging) {
        // Measured from where the press began, not from last frame, so slow movement adds up. With
        // a threshold of 10, moving 6 across and 8 up is exactly 10 and starts the drag.
        if (Vector2::Distance(pointer.data.position, pointer.data.pressPosition) <
            pixelDragThreshold)
            return;
        pointer.data.dragging = true;
        // A drag is not a click; a press that went elsewhere than the drag ends here.
        pointer.eligibleForClick = false;
        // When the pressed object is also the drag target, it stays pressed and gets its
        // OnPointerUp from Release instead.
        if (GameObject* pressed = pointer.data.pointerPress.get(); pressed && pressed != target) {
            Send<IPointerUpHandler>(pressed, "OnPointerUp",
                                    [&](IPointerUpHandler& h) { h.OnPointerUp(pointer.data); });
            pointer.data.pointerPress = nullptr;
        }
        Send<IBeginDragHandler>(target, "OnBeginDrag",
                                [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer.data); });
    }
    // Also reached on the frame the drag begins, so the target gets OnBeginDrag and its first
    // OnDrag together.
    Send<IDragHandler>(target, "OnDrag", [&](IDragHandler& h) { h.OnDrag(pointer.data); });
}

void EventSystem::Release(Pointer& pointer, GameObject* hit) {
    // Skips a release whose press this pointer never saw.
    if (!pointer.down)
        return;
    GameObject* pressed = pointer.data.pointerPress.get();
    Send<IPointerUpHandler>(pressed, "OnPointerUp",
                            [&](IPointerUpHandler& h) { h.OnPointerUp(pointer.data); });
    // A click needs the release to lead to the same object as the press. Pressing a button's icon
    // and letting go over its label still counts, since both lead up to the button.
    if (pressed && pointer.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == pressed) {
        Send<IPointerClickHandler>(pressed, "OnPointerClick", [&](IPointerClickHandler& h) {
            h.OnPointerClick(pointer.data);
        });
    }
    // The end of a drag comes after OnPointerUp, and only for a drag that passed the threshold.
    if (pointer.data.dragging) {
        Send<IEndDragHandler>(pointer.data.pointerDrag.get(), "OnEndDrag",
                              [&](IEndDragHandler& h) { h.OnEndDrag(pointer.data); });
    }
    // Cleared last, so the handlers above can still read the press, the drag target and the
    // dragging flag from the event data.
    pointer.down = false;
    pointer.eligibleForClick = false;
    pointer.data.dragging = false;
    pointer.data.pointerPress = nullptr;
    pointer.data.pointerDrag = nullptr;
}

void EventSystem::Navigate() {
    GameObject* object = m_Selected.get();
    Selectable* selected = object ? object->GetComponent<Selectable>() : nullptr;
    // A hidden or disabled control ignores the keys but stays in m_Selected, so it responds again
    // once it is usable.
    if (!Usable(selected))
        return;
    constexpr std::pair<KeyCode, Direction> kMoves[] = {{KeyCode::LeftArrow, Direction::Left},
                                                        {KeyCode::RightArrow, Direction::Right},
                                                        {KeyCode::UpArrow, Direction::Up},
                                                        {KeyCode::DownArrow, Direction::Down}};
    // The first arrow found in table order decides, and it ends the step even when its link leads
    // nowhere. Return is therefore not looked at in a frame with an arrow press.
    for (const auto& [key, direction] : kMoves) {
        if (Input::GetKeyDown(key)) {
            if (Selectable* next = Next(*selected, direction))
                m_Selected = &next->gameObject();
            return;
        }
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        // Calls the overload without event data, since a key press has no mouse button to check.
        // Return does nothing on other kinds of control.
        if (auto* button = dynamic_cast<Button*>(selected)) {
            Guarded([button] { return "Return on " + button->DebugName(); },
                    [button] { button->OnPointerClick(); });
        }
    }
}

}  // namespace engine
