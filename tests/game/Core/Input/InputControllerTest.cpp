// The gesture recogniser: mouse presses, taps, holds and drags with their flick velocity, the
// wheel, the cursor's moves, finger taps, drags, holds and pinches, and the touch-to-mouse
// emulation it switches off while it lives.

#include "Scripts/Core/Input/InputController.h"
#include "support/EngineTest.h"

#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Core::Input::InputController;
using Core::Input::MouseButtonInfo;
using Core::Input::PinchInfo;
using Core::Input::PointerActionInfo;
using Core::Input::PointerInfo;
using Core::Input::TouchInfo;
using Core::Input::WheelInfo;
using engine::GameObject;
using engine::Input;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture for the recogniser's tests. Make loads a scene with one controller, and Listen turns the
// events it raises into short strings. A test then sets state on the static Input and calls Frame,
// which runs one engine frame and returns what was raised, in order, so input set between two
// frames shows up in the later one. A test that needs an event's data adds its own subscription
// and holds the handle in a local.
class InputControllerTest : public testsupport::EngineTest {
protected:
    /// Makes the controller in a scene of its own, set up by `setUp` before it wakes, and
    /// records its events by name and pointer.
    template <class F = void (*)(InputController&)>
    void Make(F setUp = [](InputController&) {}) {
        // Drops the handles taken on the controller of an earlier Make before its scene is
        // replaced; otherwise they would pile up beside the new ones.
        subscriptions.clear();
        // The counter gives each load its own scene name, Input1 and then Input2, for a test that
        // calls Make more than once.
        LoadScene("Input" + std::to_string(++m_Loads), [&] {
            controller = &GameObject::Create("Input").AddComponent<InputController>();
            setUp(*controller);
        });
        // Listening starts after LoadScene returns, so whatever the controller raises while the
        // scene loads is not recorded.
        Listen();
    }

    void Listen() {
        // Builds one listener per event name. The inner lambda keeps the bare pointer, which works
        // because the names are string literals that last as long as the program.
        const auto record = [this](const char* name) {
            return [this, name](PointerActionInfo& p) { events.push_back(name + Describe(p)); };
        };
        subscriptions.push_back(controller->pressed.Subscribe(record("pressed")));
        subscriptions.push_back(controller->released.Subscribe(record("released")));
        subscriptions.push_back(controller->tapped.Subscribe(record("tapped")));
        subscriptions.push_back(controller->startedDrag.Subscribe(record("startedDrag")));
        subscriptions.push_back(controller->dragged.Subscribe(record("dragged")));
        subscriptions.push_back(controller->startedHold.Subscribe(record("startedHold")));
        // std::to_string prints six decimals, so a zoom amount of -5 is recorded as "wheel
        // -5.000000".
        subscriptions.push_back(controller->spunWheel.Subscribe(
            [this](WheelInfo w) { events.push_back("wheel " + std::to_string(w.zoomAmount)); }));
        subscriptions.push_back(controller->pinched.Subscribe([this](PinchInfo p) {
            events.push_back("pinched " + std::to_string(p.touch1->touchId) + "," +
                             std::to_string(p.touch2->touchId));
        }));
        subscriptions.push_back(controller->mouseMoved.Subscribe(
            [this](PointerInfo&) { events.push_back("mouseMoved"); }));
    }

    // Tells a mouse button from a finger by the argument's dynamic type. The leading space joins
    // the text to the event name, as in "pressed button 0".
    static std::string Describe(const PointerActionInfo& p) {
        if (const auto* button = dynamic_cast<const MouseButtonInfo*>(&p))
            return " button " + std::to_string(button->mouseButtonId);
        if (const auto* touch = dynamic_cast<const TouchInfo*>(&p))
            return " finger " + std::to_string(touch->touchId);
        return " ?";
    }

    /// Runs one frame and hands back its events.
    std::vector<std::string> Frame() {
        // Cleared before the frame runs, so the result covers this frame alone, including when a
        // test ignored what the frame before returned.
        events.clear();
        Frames(1);
        return events;
    }

    InputController* controller = nullptr;
    std::vector<std::string> events;
    std::vector<engine::Subscription> subscriptions;

private:
    int m_Loads = 0;
};

TEST_F(InputControllerTest, AQuickClickIsPressTapAndRelease) {
    Make();
    Input::SetMousePosition({100, 100, 0});
    // Lets the event for placing the cursor pass, so that no mouseMoved mixes with the press
    // checked next.
    Frame();
    Input::SetMouseButton(0, true);
    EXPECT_THAT(Frame(), ElementsAre("pressed button 0"));
    // The flag holds for the frame of the press alone: one frame later it is false although the
    // button is still down.
    EXPECT_TRUE(controller->mouseButtonPressedThisFrame());
    EXPECT_THAT(Frame(), IsEmpty()) << "held without moving: no drag";
    EXPECT_FALSE(controller->mouseButtonPressedThisFrame());
    Input::SetMouseButton(0, false);
    EXPECT_THAT(Frame(), ElementsAre("tapped button 0", "released button 0"));
}

TEST_F(InputControllerTest, ASlowClickIsNoTapAndAStillPressBecomesAHoldOnce) {
    Make();
    Input::SetMouseButton(1, true);
    // The press event falls in this frame and is dropped, so the list below collects just what
    // comes while the button stays down.
    Frame();
    std::vector<std::string> all;
    for (int i = 0; i < 30; ++i) {  // a second at 30 frames a second
        for (const std::string& e : Frame())
            all.push_back(e);
    }
    // A single entry over 30 frames shows that a hold is raised once, not again on each later
    // frame.
    EXPECT_THAT(all, ElementsAre("startedHold button 1"));
    Input::SetMouseButton(1, false);
    EXPECT_THAT(Frame(), ElementsAre("released button 1"));
}

TEST_F(InputControllerTest, AMovingButtonDragsEveryFrameItIsHeldAndFlicksWithItsMoves) {
    Make([](InputController& c) { c.dragThresholdMouse = 5; });
    Input::SetMousePosition({100, 100, 0});
    Frame();
    Input::SetMouseButton(0, true);
    Frame();
    Input::SetMousePosition({103, 100, 0});  // 3 px: not past the threshold
    EXPECT_THAT(Frame(), ElementsAre("mouseMoved"));
    // Movement adds up from the press: 3 + 10 = 13 px is past 5, so the drag starts, and its first
    // dragged event comes in the same frame.
    Input::SetMousePosition({113, 100, 0});
    EXPECT_THAT(Frame(), ElementsAre("mouseMoved", "startedDrag button 0", "dragged button 0"));
    PointerActionInfo* button = nullptr;
    // Subscribed after the drag has begun, so the pointer stays null until the next frame raises
    // dragged. It points at the object passed by reference, whose fields are read after the frame
    // has ended.
    auto keep = controller->dragged.Subscribe([&](PointerActionInfo& p) { button = &p; });
    Input::SetMousePosition({133, 100, 0});
    EXPECT_THAT(Frame(), ElementsAre("mouseMoved", "dragged button 0"));
    ASSERT_NE(button, nullptr);
    // 10 px then 20 px: 10 * 0.8, then 8 * 0.2 + 20 * 0.8.
    EXPECT_FLOAT_EQ(button->flickVelocity.x, 8 * 0.2f + 20 * 0.8f);
    // The steps below the threshold count too: 3 + 10 + 20 = 33.
    EXPECT_FLOAT_EQ(button->totalMovement, 33);
    EXPECT_EQ(button->startPosition, (Vector2{100, 100}));
    EXPECT_THAT(Frame(), ElementsAre("dragged button 0")) << "held still past the threshold";
    // A frame without movement clears the flick at once; it does not fade from 17.6 to 17.6 * 0.2.
    EXPECT_EQ(button->flickVelocity, (Vector2{0, 0}));
    Input::SetMouseButton(0, false);
    EXPECT_THAT(Frame(), ElementsAre("released button 0")) << "a drag is no tap";
}

TEST_F(InputControllerTest, TheMiddleButtonIsSeenOnlyWhenThreeButtonsAreTracked) {
    for (const int tracked : {2, 3}) {
        SCOPED_TRACE(tracked);
        Make([tracked](InputController& c) { c.trackMouseButtons = tracked; });
        Input::SetMouseButton(2, true);
        const auto seen = Frame();
        // The button goes up and a frame runs before the next round, so that the round tracking
        // three buttons sees a fresh press.
        Input::SetMouseButton(2, false);
        Frame();
        if (tracked == 3)
            EXPECT_THAT(seen, ElementsAre("pressed button 2"));
        else
            EXPECT_THAT(seen, IsEmpty());
    }
}

TEST_F(InputControllerTest, AButtonPressedOverTheInterfaceSaysSo) {
    Make();
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& panel = GameObject::Create("Panel", &canvas.transform());
    // The panel's position is the very point where the cursor will press, so the press lands on
    // the interface.
    panel.transform().set_position({100, 100, 0});
    panel.AddComponent<engine::RectTransform>();
    // Starts false, so the test also fails if the press is not raised at all.
    bool overUI = false;
    auto keep =
        controller->pressed.Subscribe([&](PointerActionInfo& p) { overUI = p.startedOverUI; });
    Input::SetMousePosition({100, 100, 0});
    Frame();
    Input::SetMouseButton(0, true);
    Frame();
    EXPECT_TRUE(overUI);
}

TEST_F(InputControllerTest, TheWheelIsRaisedScaledOnlyWhenItTurns) {
    Make([](InputController& c) { c.mouseWheelSensitivity = 2.5f; });
    EXPECT_THAT(Frame(), IsEmpty());
    // Two notches back at a sensitivity of 2.5 give -2 * 2.5 = -5. The frame after it raises
    // nothing, since the scroll lasts one frame.
    Input::ScrollForNextFrame(-2);
    EXPECT_THAT(Frame(), ElementsAre("wheel -5.000000"));
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(InputControllerTest, WithoutAMouseThereIsNoCursorAndNoMouseEvent) {
    // Set before Make, so the controller already wakes without a mouse; the button pressed later
    // must then go unnoticed.
    Input::SetMousePresent(false);
    Make();
    EXPECT_EQ(controller->basicMouseInfo(), nullptr);
    Input::SetMouseButton(0, true);
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(InputControllerTest, AQuickFingerIsPressTapAndRelease) {
    Make();
    // The id 4 is the finger's name and not its index: the events carry 4 while the count of
    // active touches is 1.
    Input::PressTouch(4, {50, 50});
    EXPECT_THAT(Frame(), ElementsAre("pressed finger 4"));
    EXPECT_TRUE(controller->touchPressedThisFrame());
    EXPECT_EQ(controller->activeTouchCount(), 1);
    Input::ReleaseTouch(4);
    EXPECT_THAT(Frame(), ElementsAre("tapped finger 4", "released finger 4"));
    EXPECT_EQ(controller->activeTouchCount(), 0);
}

TEST_F(InputControllerTest, AFingerDragsPastItsThresholdAndItsFlickDecaysWhenItStops) {
    Make();
    Input::PressTouch(0, {100, 100});
    Frame();
    Input::MoveTouch(0, {103, 100});
    EXPECT_THAT(Frame(), IsEmpty()) << "3 px is under the 5 px threshold";
    // Filled by the first dragged event and read again after later frames, including one that
    // raises no event. This relies on the finger's info staying the same object while the finger
    // is down.
    TouchInfo* touch = nullptr;
    auto keep = controller->dragged.Subscribe(
        [&](PointerActionInfo& p) { touch = dynamic_cast<TouchInfo*>(&p); });
    Input::MoveTouch(0, {113, 100});
    EXPECT_THAT(Frame(), ElementsAre("startedDrag finger 0", "dragged finger 0"));
    ASSERT_NE(touch, nullptr);
    // The 3 px step left no flick behind, so the 10 px step gives 0 * 0.2 + 10 * 0.8 = 8.
    EXPECT_FLOAT_EQ(touch->flickVelocity.x, 8);
    Input::MoveTouch(0, {114, 100});  // 1 px: too slow for a flick
    Frame();
    EXPECT_EQ(touch->flickVelocity, (Vector2{0, 0}));
    // The slow step reset the flick to zero, so 10 px gives 8 again. With the earlier 8 still in
    // place it would be 8 * 0.2 + 8 = 9.6.
    Input::MoveTouch(0, {124, 100});
    Frame();
    EXPECT_FLOAT_EQ(touch->flickVelocity.x, 8);
    EXPECT_EQ(touch->previousPosition, (Vector2{114, 100}));
    EXPECT_EQ(touch->currentPosition, (Vector2{124, 100}));
    // Unlike a held mouse button, which raises dragged on each frame past its threshold, a finger
    // raises it just when it moves.
    EXPECT_THAT(Frame(), IsEmpty()) << "a still finger raises nothing";
    EXPECT_EQ(touch->flickVelocity, (Vector2{0, 0})) << "and loses its flick";
    Input::ReleaseTouch(0);
    EXPECT_THAT(Frame(), ElementsAre("released finger 0"));
}

TEST_F(InputControllerTest, AStillFingerHoldsOnceAndAHoldThatMovesBecomesADrag) {
    Make();
    Input::PressTouch(0, {100, 100});
    Frame();
    std::vector<std::string> all;
    for (int i = 0; i < 30; ++i) {
        for (const std::string& e : Frame())
            all.push_back(e);
    }
    EXPECT_THAT(all, ElementsAre("startedHold finger 0"));
    const PointerActionInfo* held = nullptr;
    auto keep = controller->startedDrag.Subscribe([&](PointerActionInfo& p) { held = &p; });
    // Both start at the opposite of what is expected, so a dragged event that does not come fails
    // the checks.
    bool wasHold = false, isHold = true;
    auto keep2 = controller->dragged.Subscribe([&](PointerActionInfo& p) {
        wasHold = p.wasHold;
        isHold = p.isHold;
    });
    // 20 px is past the drag threshold, so the hold turns into a drag: wasHold keeps the history
    // while isHold goes off.
    Input::MoveTouch(0, {120, 100});
    Frame();
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(wasHold);
    EXPECT_FALSE(isHold);
}

TEST_F(InputControllerTest, TwoFingersPinchWhileEitherOfTheFirstTwoDrags) {
    Make();
    Input::PressTouch(0, {100, 100});
    Input::PressTouch(1, {300, 100});
    EXPECT_THAT(Frame(), ElementsAre("pressed finger 0", "pressed finger 1"));
    EXPECT_THAT(Frame(), IsEmpty()) << "no drag, no pinch";
    // One moving finger is enough. The pinch comes after that finger's drag events and lists the
    // touches in the order 0,1, not with the moving one first.
    Input::MoveTouch(1, {200, 100});
    EXPECT_THAT(Frame(), ElementsAre("startedDrag finger 1", "dragged finger 1", "pinched 0,1"));
    EXPECT_THAT(Frame(), ElementsAre("pinched 0,1")) << "a drag still counts when it rests";
    Input::ReleaseTouch(0);
    // Finger 0 did not move and was down for a few frames, so it still counts as a tap. The pinch
    // stops in the frame of the release, though finger 1 is still down.
    EXPECT_THAT(Frame(), ElementsAre("tapped finger 0", "released finger 0"));
    Frame();
    EXPECT_THAT(Frame(), IsEmpty()) << "one finger pinches nothing";
}

TEST_F(InputControllerTest, FingersStopDrivingTheMouseWhileItLivesAndDriveItAgainAfter) {
    ASSERT_TRUE(Input::simulateMouseWithTouches());
    Make();
    EXPECT_FALSE(Input::simulateMouseWithTouches());
    Input::PressTouch(0, {100, 100});
    EXPECT_THAT(Frame(), ElementsAre("pressed finger 0")) << "no left button from the finger";
    Input::ReleaseTouch(0);
    Frame();
    engine::Destroy(controller->gameObject());
    // The emulation flag is read after a frame has run since Destroy. The controller pointer is
    // not used from here on.
    Frames(1);
    EXPECT_TRUE(Input::simulateMouseWithTouches());
}

TEST_F(InputControllerTest, ASecondControllerGoesAndLeavesTheEmulationOff) {
    Make();
    GameObject& second = GameObject::Create("Second");
    // The newcomer gives way to the existing instance. Its going must not turn the emulation back
    // on, because the first controller still depends on it being off.
    second.AddComponent<InputController>();
    Frames(1);
    EXPECT_EQ(InputController::instance(), controller);
    EXPECT_FALSE(Input::simulateMouseWithTouches());
}

}  // namespace

namespace {

// False if either axis is infinite or NaN.
bool Finite(engine::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Reuses the fixture's scene and helpers; the float parameter is the coordinate one finger is
// thrown to.
class InputControllerFarPointerTest : public InputControllerTest,
                                      public testing::WithParamInterface<float> {};

TEST_P(InputControllerFarPointerTest, KeepsEveryNumberOfAPinchOrReleaseFiniteAndWithinReach) {
    Make();
    // Holds copies, not pointers, so each entry keeps the values of its own event after later
    // frames change the live touches.
    std::vector<TouchInfo> seen;
    subscriptions.push_back(controller->pinched.Subscribe([&](PinchInfo p) {
        seen.push_back(*p.touch1);
        seen.push_back(*p.touch2);
    }));
    subscriptions.push_back(controller->released.Subscribe([&](PointerActionInfo& p) {
        if (const auto* touch = dynamic_cast<const TouchInfo*>(&p))
            seen.push_back(*touch);
    }));
    Input::PressTouch(0, {900, 540});
    Input::PressTouch(1, {1000, 540});
    Frame();
    // Finger 1 jumps to the extreme point and then comes back to an ordinary one. Coming back
    // matters as much, since the delta and flick of that frame are worked out from what the jump
    // left behind.
    Input::MoveTouch(1, {GetParam(), -GetParam()});
    Frame();
    Input::MoveTouch(1, {1100, 540});
    Frame();
    Input::ReleaseTouch(0);
    Input::ReleaseTouch(1);
    Frame();
    // Without this an empty list would skip the loop and the test would pass with nothing checked.
    ASSERT_FALSE(seen.empty());
    constexpr float kFar = InputController::k_FarthestPointer;
    for (const TouchInfo& touch : seen) {
        EXPECT_TRUE(Finite(touch.currentPosition) && Finite(touch.previousPosition) &&
                    Finite(touch.delta) && Finite(touch.flickVelocity) &&
                    std::isfinite(touch.totalMovement))
            << "finger " << touch.touchId;
        // NaN fails this comparison too, as no ordering with NaN is true.
        EXPECT_LE(std::fabs(touch.currentPosition.x), kFar);
        EXPECT_LE(std::fabs(touch.currentPosition.y), kFar);
    }
}

// Each value strains the arithmetic in its own way: 1e20 is finite but its square overflows a
// float, the largest float overflows when doubled, infinity minus infinity is NaN, and NaN makes
// ordered comparisons false.
INSTANTIATE_TEST_SUITE_P(Points, InputControllerFarPointerTest,
                         testing::Values(1e20f, std::numeric_limits<float>::max(),
                                         std::numeric_limits<float>::infinity(),
                                         std::numeric_limits<float>::quiet_NaN()));

}  // namespace
