// Input over frames: keys, mouse buttons, the wheel, axes, touches and their phases, and touches
// acting as the mouse.

#include "support/EngineTest.h"
#include "support/Throws.h"

#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

// Input is driven here through static calls: a test feeds it, runs frames with the inherited
// Frames helper, and then reads it. Feeding and reading are apart on purpose, because a fed key,
// button or movement shows up only once a frame has run.
class InputTest : public testsupport::EngineTest {};

/// What a key or button looks like in one frame.
struct Reading {
    bool held;
    bool down;
    // Equality over both fields lets a test compare a whole run of frames as one vector, so a
    // wrong order or a surplus frame fails as well as a wrong value.
    friend bool operator==(const Reading&, const Reading&) = default;
};

// GoogleTest picks this operator up when a comparison fails and prints the readings field by
// field; the bools come out as 0 or 1.
std::ostream& operator<<(std::ostream& os, const Reading& r) {
    return os << "{held " << r.held << ", down " << r.down << "}";
}

TEST_F(InputTest, WhatIsFedBetweenFramesIsWhatTheNextFrameReads) {
    Input::SetHeld(KeyCode::W, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "not before the frame";
    std::vector<Reading> frames;
    // Runs exactly one frame and then samples, so the index in frames is the number of the frame.
    auto read = [&] {
        Frames(1);
        frames.push_back({Input::GetKey(KeyCode::W), Input::GetKeyDown(KeyCode::W)});
    };
    read();
    // Nothing is fed before this second read. The key stays held because its state carries over,
    // while down belongs to the first frame alone, giving {true, false}.
    read();
    Input::SetHeld(KeyCode::W, false);
    read();
    EXPECT_EQ(frames, (std::vector<Reading>{{true, true}, {true, false}, {false, false}}));
}

TEST_F(InputTest, AKeyPressedForAFrameIsDownInThatFrameEachTime) {
    std::vector<Reading> frames;
    // The two presses fall in neighbouring frames and both must read {true, true}. A key simply
    // held across them would give {true, false} the second time.
    for (int i = 0; i < 2; ++i) {
        Input::PressForNextFrame(KeyCode::Alpha3);
        Frames(1);
        frames.push_back({Input::GetKey(KeyCode::Alpha3), Input::GetKeyDown(KeyCode::Alpha3)});
    }
    // No release is fed: the press runs out by itself, so this frame reads {false, false}.
    Frames(1);
    frames.push_back({Input::GetKey(KeyCode::Alpha3), Input::GetKeyDown(KeyCode::Alpha3)});
    EXPECT_EQ(frames, (std::vector<Reading>{{true, true}, {true, true}, {false, false}}));
}

TEST_F(InputTest, KeysAreKnownByName) {
    EXPECT_EQ(engine::KeyCodeFromName("Escape"), KeyCode::Escape);
    EXPECT_EQ(engine::KeyCodeFromName("Alpha0"), KeyCode::Alpha0);
    EXPECT_EQ(engine::KeyCodeFromName("UpArrow"), KeyCode::UpArrow);
    EXPECT_EQ(engine::KeyCodeFromName("Q"), KeyCode::Q);
    EXPECT_EQ(engine::KeyCodeFromName("Z"), KeyCode::Z);
    // Names are matched by case, and a name that is not a key's gives None instead of an error.
    // Mouse buttons are not among the key names.
    EXPECT_EQ(engine::KeyCodeFromName("q"), KeyCode::None);
    EXPECT_EQ(engine::KeyCodeFromName("Mouse0"), KeyCode::None);
    // None is what an unknown name turns into, so holding it must leave no trace; otherwise a
    // misspelt name would read as a pressed key.
    Input::SetHeld(KeyCode::None, true);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

struct ButtonFrame {
    bool held, down, up;
    friend bool operator==(const ButtonFrame&, const ButtonFrame&) = default;
};

TEST_F(InputTest, MouseButtonsGoDownStayHeldAndComeUp) {
    std::vector<ButtonFrame> right;
    auto read = [&] {
        Frames(1);
        right.push_back(
            {Input::GetMouseButton(1), Input::GetMouseButtonDown(1), Input::GetMouseButtonUp(1)});
        // This sits inside read, so the left button is checked in all four frames and not just at
        // the end.
        EXPECT_FALSE(Input::GetMouseButton(0)) << "only the right button is pressed";
    };
    Input::SetMouseButton(Input::kRightButton, true);
    // Two reads follow each change: the first catches the edge (down or up), the second shows that
    // the edge is gone a frame later while the held state remains.
    read();
    read();
    Input::SetMouseButton(Input::kRightButton, false);
    read();
    read();
    EXPECT_EQ(right, (std::vector<ButtonFrame>{{true, true, false},
                                               {true, false, false},
                                               {false, false, true},
                                               {false, false, false}}));
    // Buttons the mouse does not have are never held.
    Input::SetMouseButton(7, true);
    Frames(1);
    // An index beyond the buttons is accepted both when setting and when reading, and a negative
    // one when reading; the answer is plain false.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
}

TEST_F(InputTest, AnyKeyCountsKeysAndMouseButtons) {
    Frames(1);
    EXPECT_FALSE(Input::anyKey());
    Input::SetHeld(KeyCode::D, true);
    Frames(1);
    EXPECT_TRUE(Input::anyKey());
    // The key is let go in the same gap in which the button goes down, so the next true can come
    // only from the mouse button.
    Input::SetHeld(KeyCode::D, false);
    Input::SetMouseButton(Input::kMiddleButton, true);
    Frames(1);
    EXPECT_TRUE(Input::anyKey());
    Input::SetMouseButton(Input::kMiddleButton, false);
    Frames(1);
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, TheMouseAxesAreTheFramesMovementAndTheWheelItsTurn) {
    // This first position and its frame set the starting point. The axes measure from the previous
    // frame's position, so the next frame gives 130 - 100 = 30 across and 180 - 200 = -20 up or
    // down.
    Input::SetMousePosition({100, 200, 0});
    Frames(1);
    Input::SetMousePosition({130, 180, 0});
    Input::ScrollForNextFrame(1);
    Input::ScrollForNextFrame(0.5f);  // turns add up within a frame
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), (Vector3{130, 180, 0}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30 * Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -20 * Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 1.5f);
    // The same turn is readable as a vector, with the wheel in y and x left at 0.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 1.5f}));
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << "a mouse that stays still";
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0) << "a turn lasts one frame";
}

TEST_F(InputTest, AnAxisWithoutASetUpIsAnError) {
    const auto error =
        testsupport::Thrown<engine::ArgumentException>([] { Input::GetAxis("Horizontal"); });
    // Stops the test here if nothing was thrown, since the next line reads through error.
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Input axis 'Horizontal' is not set up");
}

/// Touches in one frame, as (finger, phase, delta).
struct Seen {
    int finger;
    TouchPhase phase;
    Vector2 delta;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// The phase is a scoped enum with no text form here, so it is printed as its number.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{finger " << s.finger << ", phase " << static_cast<int>(s.phase) << ", delta ("
              << s.delta.x << ", " << s.delta.y << ")}";
}

// Gathers the frame's touches in index order, so comparing the result checks their order too.
// Positions are left out and have to be checked through GetTouch.
std::vector<Seen> TouchesNow() {
    std::vector<Seen> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        seen.push_back({t.fingerId, t.phase, t.deltaPosition});
    }
    return seen;
}

TEST_F(InputTest, TouchesPassThroughTheirPhasesFrameByFrame) {
    ASSERT_TRUE(Input::PressTouch(4, {10, 10}));
    Frames(1);
    EXPECT_EQ(TouchesNow(), (std::vector<Seen>{{4, TouchPhase::Began, {}}}));

    // Finger 4 goes from (10, 10) to (15, 7), hence the delta (5, -3). Finger 9 comes down in the
    // same gap and is listed after it, with no delta because it has no earlier position.
    ASSERT_TRUE(Input::MoveTouch(4, {15, 7}));
    ASSERT_TRUE(Input::PressTouch(9, {300, 300}));
    Frames(1);
    EXPECT_EQ(TouchesNow(),
              (std::vector<Seen>{{4, TouchPhase::Moved, {5, -3}}, {9, TouchPhase::Began, {}}}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{15, 7}));

    ASSERT_TRUE(Input::ReleaseTouch(4));
    // The second argument makes the lift a cancellation, so this finger finishes as Canceled where
    // the other one is Ended.
    ASSERT_TRUE(Input::ReleaseTouch(9, true));
    Frames(1);
    EXPECT_EQ(TouchesNow(),
              (std::vector<Seen>{{4, TouchPhase::Ended, {}}, {9, TouchPhase::Canceled, {}}}));
    // A finished touch stays in the list for the one frame that reports its last phase, then drops
    // out.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AStillFingerIsStationary) {
    Input::PressTouch(0, {50, 50});
    // The first of these frames reports Began; the second is the earliest that can report
    // Stationary.
    Frames(2);
    EXPECT_EQ(TouchesNow(), (std::vector<Seen>{{0, TouchPhase::Stationary, {}}}));
    Input::MoveTouch(0, {50, 50});  // moved to where it is
    Frames(1);
    EXPECT_EQ(TouchesNow(), (std::vector<Seen>{{0, TouchPhase::Stationary, {}}}));
}

TEST_F(InputTest, AFingerLiftedBeforeAnyFrameSawItBeginsAndThenEnds) {
    Input::PressTouch(2, {1, 1});
    // Press and lift land between the same two frames. The lift is held back for a frame, as
    // otherwise game code would never see this touch begin.
    Input::ReleaseTouch(2);
    EXPECT_FALSE(Input::PressTouch(2, {1, 1})) << "its lift is still to come";
    Frames(1);
    EXPECT_EQ(TouchesNow(), (std::vector<Seen>{{2, TouchPhase::Began, {}}}));
    Frames(1);
    EXPECT_EQ(TouchesNow(), (std::vector<Seen>{{2, TouchPhase::Ended, {}}}));
    EXPECT_TRUE(Input::PressTouch(2, {1, 1})) << "down again once the lift was seen";
}

TEST_F(InputTest, FingersThatAreNotDownCannotMoveOrLiftAndDownOnesCannotComeDown) {
    // No frame runs in this test: the return values follow the calls made so far, not what the
    // last frame showed.
    EXPECT_FALSE(Input::MoveTouch(1, {0, 0}));
    EXPECT_FALSE(Input::ReleaseTouch(1));
    ASSERT_TRUE(Input::PressTouch(1, {0, 0}));
    EXPECT_FALSE(Input::PressTouch(1, {5, 5}));
    EXPECT_TRUE(Input::MoveTouch(1, {2, 2}));
    EXPECT_TRUE(Input::ReleaseTouch(1));
    EXPECT_FALSE(Input::MoveTouch(1, {2, 2})) << "lifted";
    EXPECT_FALSE(Input::ReleaseTouch(1));
}

TEST_F(InputTest, ATouchOutsideTheFramesTouchesIsAnError) {
    Input::PressTouch(0, {1, 1});
    Frames(1);
    // One touch is down, so 0 is the single valid index, and -1 and 1 are its nearest neighbours
    // outside.
    for (const int index : {-1, 1}) {
        const auto error =
            testsupport::Thrown<engine::ArgumentException>([index] { Input::GetTouch(index); });
        ASSERT_TRUE(error) << index;
        EXPECT_EQ(error->paramName(), "index");
    }
}

struct Simulation {
    const char* name;
    bool simulate;
    /// The mouse's left button and position in the frames the first touch begins, moves and
    /// ends.
    std::vector<Reading> left;
    Vector3 positionWhileTouching;
    float mouseXWhileMoving;
};

// Gives GoogleTest the case's name to print in place of its raw contents.
void PrintTo(const Simulation& c, std::ostream* os) {
    *os << c.name;
}

class TouchAsMouse : public InputTest, public testing::WithParamInterface<Simulation> {};

TEST_P(TouchAsMouse, TheFirstTouchActsAsTheLeftButtonUnlessSwitchedOff) {
    const Simulation& c = GetParam();
    Input::set_simulateMouseWithTouches(c.simulate);
    // The mouse is parked far from the touch, so a position read later tells which of the two
    // supplied it.
    Input::SetMousePosition({900, 900, 0});
    Frames(1);
    std::vector<Reading> left;
    auto read = [&] {
        Frames(1);
        left.push_back({Input::GetMouseButton(0), Input::GetMouseButtonDown(0)});
    };
    Input::PressTouch(0, {10, 20});
    read();
    EXPECT_EQ(Input::mousePosition(), c.positionWhileTouching);
    // The finger goes from x 10 to x 40 at the same height: 30 pixels of mouse movement when
    // simulated, and 0 when not, since the real mouse rests.
    Input::MoveTouch(0, {40, 20});
    read();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), c.mouseXWhileMoving);
    Input::ReleaseTouch(0);
    read();
    // An up edge is due only if the touch had pressed the button, so the expected value is the
    // switch itself.
    EXPECT_EQ(Input::GetMouseButtonUp(0), c.simulate);
    EXPECT_EQ(left, c.left);
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), (Vector3{900, 900, 0})) << "the mouse is back";
}

// The last argument builds each test's name from the case's name, which must therefore be unique
// and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Touches, TouchAsMouse,
                         testing::Values(Simulation{"Simulated",
                                                    true,
                                                    {{true, true}, {true, false}, {false, false}},
                                                    {10, 20, 0},
                                                    30 * Input::kMouseAxisPerPixel},
                                         Simulation{
                                             "SwitchedOff",
                                             false,
                                             {{false, false}, {false, false}, {false, false}},
                                             {900, 900, 0},
                                             0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, AMouseIsPresentUntilSaidOtherwise) {
    EXPECT_TRUE(Input::mousePresent());
    Input::SetMousePresent(false);
    EXPECT_FALSE(Input::mousePresent());
}

}  // namespace
