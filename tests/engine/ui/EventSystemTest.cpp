// The UI's event system: what is under a pointer, enter and exit, clicks, drags kept by the
// element they began on, the pointer-over test by id, and keyboard navigation.

#include "support/EngineTest.h"

#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::EventSystem;
using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Navigation;
using engine::PointerEventData;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using testing::ElementsAre;
using testing::IsEmpty;

/// Records every pointer event as "Name.Event", and the pointer of the last one.
class PointerProbe : public engine::Component,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    // Probes share one recorder by reference, so the order of events across elements can be
    // checked. The recorder must outlive the probe.
    explicit PointerProbe(testsupport::Recorder& recorder) : m_Recorder(recorder) {}

    // Because the probe also implements the drag interfaces, an element that carries one is itself
    // a drag handler. Leave the probe off where a drag should go to a parent.
    void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }
    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }

    // Starts at 0, which is also a valid finger id, so only a comparison with another id proves
    // that an event arrived.
    int lastPointerId = 0;

private:
    // Stores the pointer id before recording. The name is read when the event comes, so "Pad"
    // entered gives "Pad.Enter".
    void Note(const char* what, const PointerEventData& e) {
        lastPointerId = e.pointerId;
        m_Recorder(fmt::format("{}.{}", gameObject().name(), what));
    }

    testsupport::Recorder& m_Recorder;
};

// Scene and input helpers for the pointer tests. Input set through them is only seen by the event
// system in a frame, so the mouse and finger helpers each run one after changing it. The members
// are public because the case tables build scenes from lambdas outside the class.
class EventSystemTest : public testsupport::EngineTest {
public:
    // The base fixture is constructed before this initialiser runs, so its setup is already done
    // when the canvas object is created.
    EventSystemTest() : canvas(GameObject::Create("Canvas").transform()) {
        canvas.gameObject().AddComponent<Canvas>();
    }

    /// A UI element: a rectangle centred on `at`, with a probe unless told otherwise.
    GameObject& Element(const std::string& name, Vector2 at, Vector2 size = {100, 100},
                        Transform* parent = nullptr, bool probe = true) {
        // Elements without a parent become children of the shared canvas in the order of the
        // calls, and that order decides which one is on top.
        GameObject& object = GameObject::Create(name, parent ? parent : &canvas);
        // This is a world position, even under a parent: a child placed at (100, 100) inside an
        // element at (100, 100) shares its centre.
        object.transform().set_position({at.x, at.y, 0});
        object.AddComponent<RectTransform>().size = size;
        // An element without a probe still takes part in hit tests, but records nothing and
        // handles no events itself.
        if (probe)
            object.AddComponent<PointerProbe>(events);
        return object;
    }

    // Dereferences the current event system without a check, so one must exist when this is
    // called.
    static EventSystem& system() { return *EventSystem::current(); }

    // Asks directly, without running a frame, and gives an empty name when nothing is hit.
    std::string Under(Vector2 point) {
        GameObject* object = system().ElementAt(point);
        return object ? object->name() : "";
    }

    // To have a move and a button change fall in the same frame, set the position through Input
    // and call only MouseButton.
    void MouseTo(Vector2 at) {
        Input::SetMousePosition({at.x, at.y, 0});
        Frames(1);
    }
    void MouseButton(int button, bool held) {
        Input::SetMouseButton(button, held);
        Frames(1);
    }
    // A failed assertion here leaves this helper only, not the calling test: the frame is skipped
    // and the test goes on, already marked as failed.
    void FingerDown(int finger, Vector2 at) {
        ASSERT_TRUE(Input::PressTouch(finger, at));
        Frames(1);
    }
    void FingerTo(int finger, Vector2 at) {
        ASSERT_TRUE(Input::MoveTouch(finger, at));
        Frames(1);
    }
    // The frame that follows the release is the one that delivers the up, click, end of drag and
    // exit events.
    void FingerUp(int finger) {
        ASSERT_TRUE(Input::ReleaseTouch(finger));
        Frames(1);
    }

    /// The events recorded for the element, without its own name.
    std::vector<std::string> EventsOf(const std::string& name) const {
        std::vector<std::string> of;
        for (const std::string& call : events.calls) {
            // The dot is part of the prefix, so an element whose name merely begins with this one
            // is not matched. "Pad.Enter" asked for "Pad" gives "Enter".
            if (call.starts_with(name + "."))
                of.push_back(call.substr(name.size() + 1));
        }
        return of;
    }

    testsupport::Recorder events;
    Transform& canvas;
};

// Inside the default screen but clear of the elements in these tests, which reach no further right
// than x = 450. Keep new elements away from it.
constexpr Vector2 kNowhere{1500, 900};

// ---------------------------------------------------------------------------------------------
// What lies under a point

struct HitCase {
    const char* name;
    /// Adds to the scene below "Base" (an element at (100, 100)), which is under the point
    /// unless something else is.
    std::function<void(EventSystemTest&)> build;
    // Name of the element found at (100, 100). "Base" means that whatever the case added did not
    // take the point.
    const char* expected;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class EventSystemHit : public EventSystemTest, public testing::WithParamInterface<HitCase> {};

TEST_P(EventSystemHit, TheTopMostShownTargetIsUnderThePoint) {
    Element("Base", {100, 100});
    // Runs after Base is made, so an element added straight to the canvas is a later sibling and
    // would cover Base unless something rules it out.
    GetParam().build(*this);
    EXPECT_EQ(Under({100, 100}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, EventSystemHit,
    testing::Values(
        HitCase{"JustTheBase", [](EventSystemTest&) {}, "Base"},
        HitCase{"ALaterSiblingIsOnTop",
                [](EventSystemTest& t) {
                    // Spans 70 to 170 on both axes, so it overlaps Base only in part but still
                    // holds the tested point.
                    t.Element("Cover", {120, 120});
                },
                "Cover"},
        HitCase{"AChildIsOnTopOfItsParent",
                [](EventSystemTest& t) {
                    GameObject& base = *GameObject::Find("Base");
                    t.Element("Child", {100, 100}, {10, 10}, &base.transform());
                },
                "Child"},
        HitCase{"OutsideTheCoverIsTheBase",
                [](EventSystemTest& t) {
                    // Spans 250 to 350 on x, so being the later sibling does not help it: the
                    // rectangle must hold the point as well.
                    t.Element("Cover", {300, 300});
                },
                "Base"},
        HitCase{"AHiddenCanvasHidesItsSubtree",
                [](EventSystemTest& t) {
                    GameObject& page = GameObject::Create("Page", &t.canvas);
                    // The disabled canvas sits on the parent, and the cover's own object stays
                    // active, so the hit test has to look at the ancestors.
                    page.AddComponent<Canvas>().set_enabled(false);
                    t.Element("Cover", {100, 100}, {100, 100}, &page.transform());
                },
                "Base"},
        HitCase{"AGroupThatLetsPointersThrough",
                [](EventSystemTest& t) {
                    GameObject& group = GameObject::Create("Group", &t.canvas);
                    // Set on the parent group, the flag takes the cover below it out of the hit
                    // test, and the point falls through to Base.
                    group.AddComponent<CanvasGroup>().blocksRaycasts = false;
                    t.Element("Cover", {100, 100}, {100, 100}, &group.transform());
                },
                "Base"},
        HitCase{"AGroupThatTakesNoClicksStillBlocks",
                [](EventSystemTest& t) {
                    GameObject& group = GameObject::Create("Group", &t.canvas);
                    // Unlike blocksRaycasts, this flag does not affect what is hit: the cover
                    // still shields Base from the pointer.
                    group.AddComponent<CanvasGroup>().interactable = false;
                    t.Element("Cover", {100, 100}, {100, 100}, &group.transform());
                },
                "Cover"},
        HitCase{
            "NotARaycastTarget",
            [](EventSystemTest& t) {
                t.Element("Cover", {100, 100}).GetComponent<RectTransform>()->raycastTarget = false;
            },
            "Base"},
        HitCase{"AnInactiveObject",
                [](EventSystemTest& t) {
                    t.Element("Cover", {100, 100}).SetActive(false);
                },
                "Base"},
        HitCase{"ADestroyedObject",
                [](EventSystemTest& t) {
                    // No frame runs between this and the query, so the element must be gone from
                    // the hit test at once.
                    engine::DestroyImmediate(t.Element("Cover", {100, 100}));
                },
                "Base"},
        HitCase{"TheKeptSceneIsOnTop",
                [](EventSystemTest& t) {
                    GameObject& kept = GameObject::Create("Kept");
                    // The kept object lies outside the shared canvas, so it needs a canvas of its
                    // own.
                    kept.AddComponent<Canvas>();
                    engine::DontDestroyOnLoad(kept);
                    t.Element("Overlay", {100, 100}, {100, 100}, &kept.transform());
                    // Made after the overlay, but in the active scene: below it.
                    t.Element("Late", {100, 100});
                },
                "Overlay"}),
    [](const auto& info) { return std::string(info.param.name); });

// The box spans 50 to 150 on both axes. The first two points are opposite corners and count as
// inside, while half a pixel or one pixel beyond an edge does not.
TEST_F(EventSystemTest, TheEdgesOfARectangleAreInside) {
    GameObject& element = Element("Box", {100, 100});
    const RectTransform& rect = *element.GetComponent<RectTransform>();
    using engine::RectTransformUtility;
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {50, 150}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {150, 50}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {150.5f, 100}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {100, 49}));
}

// ---------------------------------------------------------------------------------------------
// The pointer-over test by id

struct OverCase {
    const char* name;
    /// A finger (its id) at the point, else the mouse.
    std::optional<int> finger;
    Vector2 point;
    // Mouse buttons have negative ids: -1 for the left button and the cursor, -2 for the right, -3
    // for the middle. Fingers keep their own ids from 0 up, so the two ranges cannot clash.
    int askedId;
    bool over;
};

void PrintTo(const OverCase& c, std::ostream* os) {
    *os << c.name;
}

class EventSystemPointerOver : public EventSystemTest,
                               public testing::WithParamInterface<OverCase> {};

TEST_P(EventSystemPointerOver, AnswersForTheCursorEachMouseButtonAndEachFinger) {
    const OverCase& c = GetParam();
    Element("Panel", {100, 100});
    // Only one kind of pointer is moved per case, so asking for the other kind shows that a
    // finger's hit is not reported for the cursor, nor the cursor's for a finger.
    if (c.finger)
        FingerDown(*c.finger, c.point);
    else
        MouseTo(c.point);
    EXPECT_EQ(system().IsPointerOverGameObject(c.askedId), c.over);
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, EventSystemPointerOver,
    testing::Values(OverCase{"Cursor", std::nullopt, {100, 100}, -1, true},
                    OverCase{"CursorOverNothing", std::nullopt, kNowhere, -1, false},
                    OverCase{"RightButtonAtTheCursor", std::nullopt, {100, 100}, -2, true},
                    OverCase{"MiddleButtonAtTheCursor", std::nullopt, {100, 100}, -3, true},
                    OverCase{"NoSuchMouseButton", std::nullopt, {100, 100}, -4, false},
                    OverCase{"TheCursorIsNoFinger", std::nullopt, {100, 100}, 0, false},
                    OverCase{"Finger", 3, {100, 100}, 3, true},
                    OverCase{"FingerOverNothing", 3, kNowhere, 3, false},
                    OverCase{"AnotherFinger", 3, {100, 100}, 4, false},
                    OverCase{"AFingerIsNotTheCursor", 3, {100, 100}, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, AFingerIsOverNothingOnceLiftedAndTheMouseOnlyWhilePresent) {
    Element("Panel", {100, 100});
    FingerDown(2, {100, 100});
    ASSERT_TRUE(system().IsPointerOverGameObject(2));
    FingerUp(2);
    EXPECT_FALSE(system().IsPointerOverGameObject(2));

    MouseTo({100, 100});
    ASSERT_TRUE(system().IsPointerOverGameObject(-1));
    // No frame follows, so the answer must take the mouse's presence into account when asked, not
    // just what the last frame found.
    Input::SetMousePresent(false);
    EXPECT_FALSE(system().IsPointerOverGameObject(-1));
}

// ---------------------------------------------------------------------------------------------
// Enter and exit

TEST_F(EventSystemTest, TheCursorEntersAndLeavesOnlyWhatChanges) {
    GameObject& outer = Element("Outer", {100, 100});
    // Covers 90 to 110 inside an outer element covering 50 to 150, so (60, 60) touches only the
    // outer one.
    Element("Inner", {100, 100}, {20, 20}, &outer.transform());
    Element("Other", {300, 100});
    MouseTo({60, 60});    // the outer element only
    MouseTo({100, 100});  // into the inner one: the outer stays entered
    MouseTo({100, 100});  // no move, no events
    // Leaves two nested elements and enters a third in one frame. The exits come first, from the
    // inner element outwards, and then the enter.
    MouseTo({300, 100});
    MouseTo(kNowhere);
    EXPECT_THAT(events.calls, ElementsAre("Outer.Enter", "Inner.Enter", "Inner.Exit", "Outer.Exit",
                                          "Other.Enter", "Other.Exit"));
}

TEST_F(EventSystemTest, AFingerEntersWhatItTouchesAndLeavesAsItLifts) {
    Element("Pad", {100, 100});
    FingerDown(7, {100, 100});
    FingerUp(7);
    // A finger has no position before it touches or after it lifts, so enter comes before down in
    // the first frame and exit follows the click in the second.
    EXPECT_THAT(events.calls,
                ElementsAre("Pad.Enter", "Pad.Down", "Pad.Up", "Pad.Click", "Pad.Exit"));
}

// ---------------------------------------------------------------------------------------------
// Clicks

struct ClickCase {
    const char* name;
    Vector2 press;
    Vector2 release;
    int button;
    // What Left should record, without enter and exit. It stays empty when the press falls on
    // nothing.
    std::vector<std::string> pressedElement;
    // What Right should record. It is empty in all the cases, as a release alone gives an element
    // neither an up nor a click.
    std::vector<std::string> releasedElement;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class EventSystemClick : public EventSystemTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(EventSystemClick, AClickIsAPressAndReleaseOnOneElement) {
    const ClickCase& c = GetParam();
    Element("Left", {100, 100});
    Element("Right", {300, 100});
    // Set without a frame of its own, so the press arrives together with the move and must be
    // tested at the new position.
    Input::SetMousePosition({c.press.x, c.press.y, 0});
    MouseButton(c.button, true);
    // The move and the release share a frame. Even the 200 pixels of ReleasedElsewhere therefore
    // start no drag, although the probe handles drags.
    Input::SetMousePosition({c.release.x, c.release.y, 0});
    MouseButton(c.button, false);
    std::vector<std::string> pressed = EventsOf("Left");
    // Drops the hover events, which depend on the pointer's route. Enter, Down, Up, Click becomes
    // Down, Up, Click.
    std::erase_if(pressed, [](const std::string& e) { return e == "Enter" || e == "Exit"; });
    std::vector<std::string> released = EventsOf("Right");
    std::erase_if(released, [](const std::string& e) { return e == "Enter" || e == "Exit"; });
    EXPECT_EQ(pressed, c.pressedElement);
    EXPECT_EQ(released, c.releasedElement);
}

INSTANTIATE_TEST_SUITE_P(
    Mouse, EventSystemClick,
    testing::Values(
        ClickCase{"OnTheSameElement", {100, 100}, {110, 105}, 0, {"Down", "Up", "Click"}, {}},
        ClickCase{"WithTheRightButton", {100, 100}, {100, 100}, 1, {"Down", "Up", "Click"}, {}},
        // The press's element hears the release, but nobody clicked.
        ClickCase{"ReleasedElsewhere", {100, 100}, {300, 100}, 0, {"Down", "Up"}, {}},
        ClickCase{"PressedOnNothing", kNowhere, {300, 100}, 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, AButtonClicksForTheLeftButtonOnlyAndTheEventSaysWhichPointer) {
    GameObject& object = Element("Ok", {100, 100});
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    MouseTo({100, 100});
    MouseButton(Input::kRightButton, true);
    MouseButton(Input::kRightButton, false);
    EXPECT_EQ(clicks, 0);
    // The button ignores the right mouse button, but the probe on the same object still hears the
    // events, with that button's id.
    EXPECT_EQ(object.GetComponent<PointerProbe>()->lastPointerId, -2);
    MouseButton(Input::kLeftButton, true);
    MouseButton(Input::kLeftButton, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(object.GetComponent<PointerProbe>()->lastPointerId, -1);
    FingerDown(5, {100, 100});
    FingerUp(5);
    // A finger counts as a left click for the button, whatever its id.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(object.GetComponent<PointerProbe>()->lastPointerId, 5);
}

TEST_F(EventSystemTest, AButtonSwitchedOffRefusesItsClicksAndSaysSo) {
    GameObject& object = Element("Ok", {100, 100});
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    int refused = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    // Held to the end of the test, so it would also count a refusal wrongly raised by the second,
    // accepted click.
    const engine::Subscription watch = button.clickRefused.Subscribe([&refused] { ++refused; });
    button.set_interactable(false);
    // The switched-off button still receives the tap: it reports one refusal instead of running
    // its click listeners.
    FingerDown(0, {100, 100});
    FingerUp(0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(refused, 1);
    button.set_interactable(true);
    FingerDown(0, {100, 100});
    FingerUp(0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refused, 1);
}

TEST_F(EventSystemTest, AClickOnALabelGoesToTheButtonAboveIt) {
    GameObject& object = Element("Ok", {100, 100}, {200, 80}, nullptr, false);
    auto& button = object.AddComponent<Button>();
    // The label lies on top of the button and is what the point hits. It has no click handler, so
    // the click climbs to its parent.
    Element("Label", {100, 100}, {100, 20}, &object.transform(), false);
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    FingerDown(0, {100, 100});
    FingerUp(0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AHandlerThatThrowsIsLoggedAndTheOthersStillHear) {
    class Broken : public engine::Component, public engine::IPointerClickHandler {
    public:
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("broke"); }
    };
    // Made without a probe so that the throwing component can be added ahead of it. The probe's
    // click is then the one at risk if the exception cut the delivery short.
    GameObject& object = Element("Bad", {100, 100}, {100, 100}, nullptr, false);
    object.AddComponent<Broken>();
    object.AddComponent<PointerProbe>(events);
    FingerDown(0, {100, 100});
    FingerUp(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnPointerClick of"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broke"));
    // The exit after the click shows that the exception did not stop the rest of the release
    // either.
    EXPECT_THAT(EventsOf("Bad"), ElementsAre("Enter", "Down", "Up", "Click", "Exit"));
}

// ---------------------------------------------------------------------------------------------
// Drags

TEST_F(EventSystemTest, ADragStaysWithTheElementWhereItBegan) {
    Element("Handle", {100, 100});
    Element("Target", {400, 100});
    FingerDown(1, {100, 100});
    FingerTo(1, {200, 100});
    FingerTo(1, {200, 100});  // still: no drag event
    FingerTo(1, {400, 100});  // over the target now
    FingerUp(1);
    // The first move leaves the handle (50 to 150) and starts the drag, giving Exit, BeginDrag and
    // Drag. The still frame adds nothing, and the last move gives the second Drag. The release
    // sends Up before EndDrag, with no click.
    EXPECT_THAT(EventsOf("Handle"),
                ElementsAre("Enter", "Down", "Exit", "BeginDrag", "Drag", "Drag", "Up", "EndDrag"));
    // The target is hovered during the drag, but the press and the drag belong to the handle, so
    // it hears nothing else.
    EXPECT_THAT(EventsOf("Target"), ElementsAre("Enter", "Exit"));
}

TEST_F(EventSystemTest, AMoveWithinTheDragThresholdStillClicks) {
    Element("Handle", {100, 100});
    MouseTo({100, 100});
    MouseButton(Input::kLeftButton, true);
    // Moves by (5, 4), about 6.4 pixels, which must stay below the threshold. The 50 pixel move in
    // the list test below must exceed it.
    MouseTo({105, 104});
    MouseButton(Input::kLeftButton, false);
    // No exit here, unlike for a finger: the cursor is still over the handle after the release.
    EXPECT_THAT(EventsOf("Handle"), ElementsAre("Enter", "Down", "Up", "Click"));
}

TEST_F(EventSystemTest, ADragGoesToTheNearestDragHandlerAndEndsThePressElsewhere) {
    // A list that drags, holding a row that only takes presses.
    class Row : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler {
    public:
        explicit Row(testsupport::Recorder& r) : recorder(r) {}
        void OnPointerDown(PointerEventData&) override { recorder("Row.Down"); }
        void OnPointerUp(PointerEventData&) override { recorder("Row.Up"); }
        testsupport::Recorder& recorder;
    };
    GameObject& list = Element("List", {100, 100}, {200, 400});
    // Has no probe, since that would make the row the nearest drag handler and the list would
    // never get the drag.
    GameObject& row = Element("RowObject", {100, 100}, {200, 50}, &list.transform(), false);
    row.AddComponent<Row>(events);
    FingerDown(0, {100, 100});
    // The row ends at y = 125, so the finger is now over the list alone. The list takes over the
    // drag, and the row gets its up at once, before BeginDrag.
    FingerTo(0, {100, 150});
    FingerUp(0);
    std::vector<std::string> calls = events.calls;
    // Only the order of press and drag events matters here, so the list's hover events are
    // dropped.
    std::erase_if(calls,
                  [](const std::string& e) { return e.ends_with("Enter") || e.ends_with("Exit"); });
    EXPECT_THAT(calls,
                ElementsAre("Row.Down", "Row.Up", "List.BeginDrag", "List.Drag", "List.EndDrag"));
}

// ---------------------------------------------------------------------------------------------
// The selected control and navigation

class ControlNavigationTest : public EventSystemTest {
public:
    /// A button with a click count; navigation mode Explicit.
    Button& Control(const std::string& name) {
        // Created without a rectangle, as navigation follows links and not positions. A test that
        // presses a control must add one.
        GameObject& object = GameObject::Create(name, &canvas);
        auto& button = object.AddComponent<Button>();
        Navigation navigation;
        navigation.mode = Navigation::Mode::Explicit;
        button.set_navigation(navigation);
        // Copies the name, because the parameter is a reference that may be gone when the click
        // comes.
        button.onClick.AddListener([this, name] { events(name + ".Click"); });
        return button;
    }

    // Replaces all four links, so one left out or passed as null is cleared. Public and static, as
    // a case's lambda calls it without a fixture at hand.
    static void Link(Button& from, Button* left, Button* right, Button* up = nullptr,
                     Button* down = nullptr) {
        // Starts from the control's present navigation so that its mode is kept.
        Navigation navigation = from.navigation();
        navigation.selectOnLeft = left;
        navigation.selectOnRight = right;
        navigation.selectOnUp = up;
        navigation.selectOnDown = down;
        from.set_navigation(navigation);
    }

    // Queues the key for the coming frame and runs that frame, so one call is one step of the
    // selection.
    void Key(KeyCode key) {
        Input::PressForNextFrame(key);
        Frames(1);
    }

    std::string Selected() {
        GameObject* selected = system().currentSelectedGameObject();
        return selected ? selected->name() : "";
    }
};

struct NavigationCase {
    const char* name;
    /// Changes to the row First - Second - Third - Fourth (left and right links both ways,
    /// First also up to Fourth), selected at First, before the keys.
    std::function<void(std::vector<Button*>&)> change;
    std::vector<KeyCode> keys;
    // Name of the control selected after the last key. It is still "First" where no move was
    // possible.
    const char* selected;
};

void PrintTo(const NavigationCase& c, std::ostream* os) {
    *os << c.name;
}

class NavigationAlongLinks : public ControlNavigationTest,
                             public testing::WithParamInterface<NavigationCase> {};

TEST_P(NavigationAlongLinks, TheArrowKeysFollowTheSelectedControlsLinks) {
    std::vector<Button*> row = {&Control("First"), &Control("Second"), &Control("Third"),
                                &Control("Fourth")};
    for (std::size_t i = 0; i < row.size(); ++i) {
        // The ends of the row get null instead of a neighbour outside the vector. First has no
        // left link, Second on its right and Fourth above it.
        Link(*row[i], i > 0 ? row[i - 1] : nullptr, i + 1 < row.size() ? row[i + 1] : nullptr,
             i == 0 ? row[3] : nullptr);
    }
    // Runs after linking, so a case can replace links or modes, and before Select, so First is
    // selected in its changed state.
    GetParam().change(row);
    row[0]->Select();
    for (KeyCode key : GetParam().keys)
        Key(key);
    EXPECT_EQ(Selected(), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(
    Links, NavigationAlongLinks,
    testing::Values(
        NavigationCase{"Right", [](std::vector<Button*>&) {}, {KeyCode::RightArrow}, "Second"},
        NavigationCase{"RightRightLeft",
                       [](std::vector<Button*>&) {},
                       {KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::LeftArrow},
                       "Second"},
        NavigationCase{
            "NoLinkThatWay", [](std::vector<Button*>&) {}, {KeyCode::LeftArrow}, "First"},
        NavigationCase{"Up", [](std::vector<Button*>&) {}, {KeyCode::UpArrow}, "Fourth"},
        NavigationCase{"PassesOverAControlThatTakesNoInput",
                       [](std::vector<Button*>& row) { row[1]->set_interactable(false); },
                       {KeyCode::RightArrow},
                       "Third"},
        NavigationCase{"PassesOverAHiddenControl",
                       [](std::vector<Button*>& row) {
                           // With two hidden controls in a row, the search must go on along the
                           // right links, past Second and Third, until it reaches Fourth.
                           row[1]->gameObject().SetActive(false);
                           row[2]->gameObject().SetActive(false);
                       },
                       {KeyCode::RightArrow},
                       "Fourth"},
        NavigationCase{"StaysWhenNothingAheadTakesInput",
                       [](std::vector<Button*>& row) {
                           // Starts at 1 to leave First usable. The search runs off the end of the
                           // row, and the selection must stay instead of being cleared.
                           for (int i = 1; i < 4; ++i)
                               row[i]->set_interactable(false);
                       },
                       {KeyCode::RightArrow},
                       "First"},
        NavigationCase{"ALoopOfControlsThatTakeNoInputEnds",
                       [](std::vector<Button*>& row) {
                           row[1]->set_interactable(false);
                           row[2]->set_interactable(false);
                           // Third now leads back to Second on its right, and neither takes input.
                           // Following right links goes Second, Third, Second, so the search has
                           // to notice the loop in order to end.
                           ControlNavigationTest::Link(*row[2], row[1], row[1]);
                       },
                       {KeyCode::RightArrow},
                       "First"},
        NavigationCase{"ModeNoneGoesNowhere",
                       [](std::vector<Button*>& row) {
                           // Only the mode changes in this copy. The link to Second is still set,
                           // so it is the mode that stops the move.
                           Navigation n = row[0]->navigation();
                           n.mode = Navigation::Mode::None;
                           row[0]->set_navigation(n);
                       },
                       {KeyCode::RightArrow},
                       "First"},
        NavigationCase{"HorizontalModeIgnoresUp",
                       [](std::vector<Button*>& row) {
                           // If Up were followed, Fourth would be selected, and having no right
                           // link it would stay so. Ending on Second proves that Up was ignored
                           // and Right still works.
                           Navigation n = row[0]->navigation();
                           n.mode = Navigation::Mode::Horizontal;
                           row[0]->set_navigation(n);
                       },
                       {KeyCode::UpArrow, KeyCode::RightArrow},
                       "Second"},
        NavigationCase{"AutomaticModeFollowsTheLinksToo",
                       [](std::vector<Button*>& row) {
                           // The links made for Explicit mode stay in place, so this mode must
                           // prefer them; the controls have no rectangles to choose by.
                           Navigation n = row[0]->navigation();
                           n.mode = Navigation::Mode::Automatic;
                           row[0]->set_navigation(n);
                       },
                       {KeyCode::RightArrow},
                       "Second"},
        NavigationCase{"AHiddenSelectionDoesNotMove",
                       [](std::vector<Button*>& row) { row[0]->gameObject().SetActive(false); },
                       {KeyCode::RightArrow},
                       "First"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlNavigationTest, ReturnPressesTheSelectedButtonOnly) {
    Button& first = Control("First");
    Button& second = Control("Second");
    Link(first, nullptr, &second);
    Key(KeyCode::Return);
    EXPECT_THAT(events.calls, IsEmpty()) << "nothing selected";
    first.Select();
    Key(KeyCode::RightArrow);
    Key(KeyCode::Return);
    // A single entry shows that moving the selection does not click, and that First, selected
    // earlier, is not pressed.
    EXPECT_THAT(events.calls, ElementsAre("Second.Click"));
    // Hiding the button leaves the selection alone in this test, so Return itself must check that
    // the control is shown.
    second.gameObject().SetActive(false);
    Key(KeyCode::Return);
    EXPECT_THAT(events.calls, ElementsAre("Second.Click")) << "a hidden button is not pressed";
}

TEST_F(ControlNavigationTest, APressSelectsTheControlUnderItAndAPressOnNothingClearsTheSelection) {
    Button& button = Control("Ok");
    // Control makes no rectangle, and without one the press would find nothing to hit.
    button.gameObject().AddComponent<RectTransform>();
    button.transform().set_position({100, 100, 0});
    FingerDown(0, {100, 100});
    EXPECT_EQ(Selected(), "Ok");
    // The finger must lift before the same id can press again.
    FingerUp(0);
    FingerDown(0, kNowhere);
    EXPECT_EQ(Selected(), "");
}

}  // namespace
