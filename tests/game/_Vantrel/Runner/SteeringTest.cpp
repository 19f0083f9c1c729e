// Steering and the camera: the drag reader's values, the swipe readers and movers, and the
// follow camera's clamp inside the tunnel.

#include "RunnerFixture.h"

#include "_Vantrel/Scripts/Runner/CharacterScroller.h"
#include "_Vantrel/Scripts/Runner/SwipeControls.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"

#include <string>
#include <vector>

namespace {
using namespace runnertest;
using _Vantrel::CameraController;
using _Vantrel::Direction;
using _Vantrel::InputManager;
using _Vantrel::Swipes;
using engine::Input;

// Loads a scene with just the drag reader, so touch values come from the pointer input that a test
// sets and from no other runner object.
class DragReaderTest : public RunnerTest {
protected:
    // Sensitivities are in pixels per frame: the movement that gives a value of 1. They are set
    // while the scene is built, before the tests run their input frames.
    InputManager& LoadReader(float sensitivityX, float sensitivityY) {
        LoadScene("Drag", [sensitivityX, sensitivityY] {
            auto& reader = GameObject::Create("InputManager").AddComponent<InputManager>();
            reader.sensitivityX = sensitivityX;
            reader.sensitivityY = sensitivityY;
        });
        return *InputManager::Instance();
    }
};

TEST_F(DragReaderTest, FollowsThePointersSpeedEachFrame) {
    InputManager& reader = LoadReader(20, 40);
    EXPECT_EQ(reader.direction, Direction::None);
    Input::SetMousePosition({100, 100, 0});
    Input::SetMouseButton(0, true);
    // The frame of the press only records where the pointer is. Without that, the jump to (100,
    // 100) would count as a drag.
    Frames(1);
    EXPECT_TRUE(reader.isPressed);
    EXPECT_EQ(reader.touchX, 0);

    struct Move {
        float x, y;
        float touchX, touchY;
    };
    // 10 pixels with a sensitivity of 20 is half a turn; a still pointer gives 0; beyond the
    // sensitivity the value holds at 1.
    const std::vector<Move> moves = {
        {110, 100, 0.5f, 0}, {110, 100, 0, 0}, {80, 120, -1, 0.5f}, {200, 0, 1, -1}};
    // Movement is measured from the previous frame, not from the press. For the third entry, x
    // goes 110 to 80: -30 / 20 = -1.5, held at -1, and y gives 20 / 40 = 0.5. For the last, 120 /
    // 20 and -120 / 40 are held at 1 and -1.
    for (const Move& m : moves) {
        SCOPED_TRACE(m.x);
        Input::SetMousePosition({m.x, m.y, 0});
        Frames(1);
        EXPECT_FLOAT_EQ(reader.touchX, m.touchX);
        EXPECT_FLOAT_EQ(reader.touchY, m.touchY);
    }
    // The pointer also moves 50 pixels in the frame of the release, and the expected 0 shows that
    // this last movement is dropped.
    Input::SetMousePosition({250, 0, 0});
    Input::SetMouseButton(0, false);
    Frames(1);
    EXPECT_FALSE(reader.isPressed);
    EXPECT_EQ(reader.touchX, 0);
    Input::SetMousePosition({400, 0, 0});
    Frames(1);
    EXPECT_EQ(reader.touchX, 0) << "not pressed: nothing changes";
}

TEST_F(DragReaderTest, ReadsTheFirstFinger) {
    InputManager& reader = LoadReader(20, 20);
    // The finger's id is 1, so the reader has to take the first touch present and not look for id
    // 0.
    Input::PressTouch(1, {500, 500});
    Frames(1);
    Input::MoveTouch(1, {490, 510});
    Frames(1);
    EXPECT_FLOAT_EQ(reader.touchX, -0.5f);
    EXPECT_FLOAT_EQ(reader.touchY, 0.5f);
}

// Runs the drag reader with sensitivities that cannot serve as a divisor, used for both axes.
class SensitivityTest : public DragReaderTest, public ::testing::WithParamInterface<float> {};

// Zero would divide by zero and a negative value would turn the direction round, so both fall back
// to the default. The small move of 5 pixels keeps the expected result free of the limit at 1.
TEST_P(SensitivityTest, ASensitivityThatWouldNotDivideIsTheDefault) {
    InputManager& reader = LoadReader(GetParam(), GetParam());
    Input::SetMouseButton(0, true);
    Frames(1);
    Input::SetMousePosition({5, -5, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(reader.touchX, 5 / InputManager::kDefaultSensitivity);
    EXPECT_FLOAT_EQ(reader.touchY, -5 / InputManager::kDefaultSensitivity);
}

INSTANTIATE_TEST_SUITE_P(Sensitivities, SensitivityTest, ::testing::Values(0.0f, -3.0f));

// One swipe from a fixed start: its offset in pixels, the expected result and the log line. A null
// line skips the log check.
struct SwipeCase {
    const char* name;
    float dx, dy;
    Swipes swipe;
    const char* line;
};

class SwipeTest : public RunnerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, ClassifiesASwipeIntoEightDirections) {
    const SwipeCase c = GetParam();
    LoadScene("Swipe", [] { GameObject::Create("Swipes").AddComponent<_Vantrel::SwipeManager>(); });
    _Vantrel::SwipeManager& swipes = *_Vantrel::SwipeManager::Instance();
    Input::SetMousePosition({1000, 500, 0});
    Input::SetMouseButton(0, true);
    Frames(1);
    // The test calls the detection itself. This first call, with the button just pressed, gives
    // the swipe its start point; the second measures the distance from it.
    swipes.SwipeDetection();
    Input::SetMousePosition({1000 + c.dx, 500 + c.dy, 0});
    Frames(1);
    // Empties the log so that the line must come from the classifying call.
    log.Clear();
    swipes.SwipeDetection();
    EXPECT_EQ(swipes.direction, c.swipe);
    if (c.line) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.line));
    }
    // Letting go returns the direction to None, so an old swipe is not read again.
    Input::SetMouseButton(0, false);
    Frames(1);
    swipes.SwipeDetection();
    EXPECT_EQ(swipes.direction, Swipes::None);
}

// 150 pixels is too short to count. The cases with 10 pixels off the axis still read as plain left
// or right, while equal parts on both axes give a diagonal.
INSTANTIATE_TEST_SUITE_P(
    Swipes, SwipeTest,
    ::testing::Values(SwipeCase{"Short", 150, 0, Swipes::None, nullptr},
                      SwipeCase{"Up", 0, 300, Swipes::Up, "Up"},
                      SwipeCase{"Down", 0, -300, Swipes::Down, "Down"},
                      SwipeCase{"Left", -300, 10, Swipes::Left, "Left"},
                      SwipeCase{"Right", 300, -10, Swipes::Right, "Right"},
                      SwipeCase{"TopRight", 250, 250, Swipes::TopRight, "top right"},
                      SwipeCase{"TopLeft", -250, 250, Swipes::TopLeft, "top left"},
                      SwipeCase{"BottomRight", 250, -250, Swipes::BottomRight, "bottom right"},
                      SwipeCase{"BottomLeft", -250, -250, Swipes::BottomLeft, "bottom left"}),
    [](const auto& info) { return std::string(info.param.name); });

// One swipe, the direction it should give and the sign of the movement on each axis. A sign of 0
// means no movement on that axis.
struct MoverCase {
    const char* name;
    float dx, dy;
    Direction direction;
    float signX, signY;
};

class SwipeMoverTest : public RunnerTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(SwipeMoverTest, MovesTheWayTheSwipeWent) {
    const MoverCase c = GetParam();
    // Fixes the screen size so that the 200 pixel swipes are a fifth of it on both axes, whatever
    // the default size is.
    engine::Screen::SetResolution(1000, 1000);
    // The craft is needed because the mover takes its forward speed from it.
    LoadWorld(WorldOptions{0, 0.1f, true, false});
    auto& reader = GameObject::Create("Dir").AddComponent<_Vantrel::SwipeDirManager>();
    auto& mover = GameObject::Create("Mover").AddComponent<_Vantrel::MoveBySwipeDirManager>();
    Frames(1);
    Input::PressTouch(0, {500, 500});
    Frames(1);
    // Called once with the finger down and once after the move, so the reader has a start and an
    // end to compare.
    reader.Dir();
    Input::MoveTouch(0, {500 + c.dx, 500 + c.dy});
    Frames(1);
    reader.Dir();
    EXPECT_EQ(reader.direction, c.direction);
    // Taken after the direction is read, so the difference covers exactly one frame of movement.
    const Vector3 before = mover.transform().position();
    Frames(1);
    const Vector3 moved = mover.transform().position() - before;
    // Two comparisons per axis are needed: with a sign of 0 both sides are false, so sideways
    // drift either way fails the test.
    EXPECT_EQ(moved.x > 0, c.signX > 0);
    EXPECT_EQ(moved.x < 0, c.signX < 0);
    EXPECT_EQ(moved.y > 0, c.signY > 0);
    EXPECT_EQ(moved.y < 0, c.signY < 0);
    EXPECT_GT(moved.z, 0) << "forward at the craft's speed";
}

INSTANTIATE_TEST_SUITE_P(Directions, SwipeMoverTest,
                         ::testing::Values(MoverCase{"Left", -200, 0, Direction::Left, -1, 0},
                                           MoverCase{"Right", 200, 0, Direction::Right, 1, 0},
                                           MoverCase{"Up", 0, 200, Direction::Up, 0, 1},
                                           MoverCase{"Down", 0, -200, Direction::Down, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

class FollowCameraTest : public RunnerTest {
protected:
    CameraController& camera() { return *CameraController::Instance(); }
};

TEST_F(FollowCameraTest, WaitsForTheCraftThenKeepsItsOffset) {
    LoadWorld(WorldOptions{0, 0.1f, true, true});
    Frames(1);
    EXPECT_EQ(camera().playerTransform(), &craft().transform());
    // The offset is the camera's position minus the craft's: (0, 1, -4) - (0, 0, 0).
    EXPECT_EQ(camera().originalDistance, (Vector3{0, 1, -4}));
    Play();
    Frames(30);
    const Vector3 offset = camera().transform().position() - craft().transform().position();
    EXPECT_NEAR(offset.y, 1, 1e-3);
    EXPECT_NEAR(offset.z, -4, 0.01);
}

TEST_F(FollowCameraTest, StaysInsideTheTunnel) {
    LoadWorld(WorldOptions{0, 0.1f, true, true});
    Play();
    Frames(4);
    // With the reader switched off, touchX keeps the 1 set below for the whole run and steers the
    // craft steadily to the right.
    InputManager::Instance()->set_enabled(false);
    InputManager::Instance()->touchX = 1;
    // Asks for a height of 3 above the craft, more than the tunnel allows, so the clamp has to act
    // on y as well as x.
    camera().originalDistance = {0, 3, -4};
    Frames(60);
    const Vector3 at = camera().transform().position();
    // A 4 x 4 tunnel: x within 1.5 and y within 1, whatever the offset asks.
    EXPECT_NEAR(at.x, 1.5f, 1e-3);
    EXPECT_NEAR(at.y, 1, 1e-3);
    EXPECT_NEAR(at.z, craft().transform().position().z - 4, 1e-3) << "z at once";
}

TEST_F(FollowCameraTest, FollowsUnclampedWithoutARoadObject) {
    LoadWorld(WorldOptions{0, 0.1f, true, true});
    // Renames the object while the RoadManager component stays in place: road() still works, but
    // the camera no longer finds its tunnel and stops clamping.
    road().gameObject().set_name("Road");
    Play();
    camera().originalDistance = {0, 3, -4};
    Frames(30);
    // The same offset ended at 1 inside the tunnel; here the full 3 is reached.
    EXPECT_NEAR(camera().transform().position().y, 3, 1e-3);
}

TEST_F(FollowCameraTest, WaitsAgainWhenAnotherCharacterIsChosen) {
    LoadWorld(WorldOptions{0, 0.1f, true, true});
    Frames(1);
    // Destroyed at once and not at the end of the frame, so the old craft is gone before the event
    // restarts the wait. craft() must not be used until the hub gets a new one.
    engine::DestroyImmediate(craft().gameObject());
    // The carousel's choice restarts the wait.
    _Vantrel::CharacterScroller::ChangeCharacter.Raise(1);
    // Several frames without a craft show that the camera keeps waiting and does not hold on to
    // the old transform.
    Frames(5);
    EXPECT_EQ(camera().playerTransform(), nullptr);
    auto& next = GameObject::Create("Next");
    next.transform().set_position({0, -1, 10});
    hub().playerController = next.AddComponent<_Vantrel::PlayerController>();
    Frames(2);
    EXPECT_EQ(camera().playerTransform(), &next.transform());
    // The offset is taken afresh from the new craft: (0, 1, -4) - (0, -1, 10) = (0, 2, -14).
    EXPECT_EQ(camera().originalDistance, (Vector3{0, 2, -14}));
}

TEST_F(FollowCameraTest, ShakesAboutAThirdOfASecondAndReturns) {
    // Loaded without a craft, so there is nothing to follow and a change of position comes from
    // the shake.
    LoadWorld(WorldOptions{0, 0.1f, false, true});
    const Vector3 start = camera().transform().position();
    camera().ShakeCamera();
    // A second call during a shake must not lengthen it: two shakes in a row would take 20 frames,
    // not 10.
    camera().ShakeCamera();
    int frames = 0;
    bool moved = false;
    // The cap of 100 frames ends the loop if the shake does not stop, so the test fails instead of
    // hanging.
    while (camera().shaking() && frames < 100) {
        Frames(1);
        ++frames;
        moved = moved || camera().transform().position() != start;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(frames, 10) << "0.1 s at 0.3 of the frame time: 10 frames of 1/30 s";
    // Compared exactly: the camera must return to its saved position, not to a sum of random
    // offsets that is merely close.
    EXPECT_EQ(camera().transform().position(), start);
}

}  // namespace
