// The scenario steps that drive the mouse, fingers and keys, and those that tap and drag the
// screen points of named objects.

#include "ScenarioRunner.h"

#include "TestMenu.h"

#include "support/EngineTest.h"

#include "engine/platform/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using app::RunResult;
using engine::GameObject;
using engine::Input;
using engine::Vector2;
using testing::ElementsAre;
using testing::IsEmpty;

std::string At(Vector2 p) {
    return fmt::format("({:.0f}, {:.0f})", p.x, p.y);
}

/// Writes down the input of each frame that has some: the mouse while no finger is down,
/// the fingers, and the Space key.
class InputWatcher : public engine::Component {
public:
    explicit InputWatcher(testsupport::Recorder& log) : m_Log(log) {}

    void Update() override {
        // A touch still counts in the frame in which it ends, so the mouse is left out of that
        // frame too.
        if (Input::touchCount() == 0) {
            // Movement is read from the axes, so a resting mouse logs nothing. It is logged before
            // the buttons: pressing at a new place gives "mouse to (100, 200)" and then "button 0
            // down".
            if (Input::GetAxis("Mouse X") != 0 || Input::GetAxis("Mouse Y") != 0) {
                const engine::Vector3 mouse = Input::mousePosition();
                m_Log("mouse to " + At({mouse.x, mouse.y}));
            }
            for (int button = 0; button < Input::kMouseButtons; ++button) {
                if (Input::GetMouseButtonDown(button))
                    m_Log(fmt::format("button {} down", button));
                if (Input::GetMouseButtonUp(button))
                    m_Log(fmt::format("button {} up", button));
            }
            if (Input::mouseScrollDelta().y != 0)
                m_Log(fmt::format("wheel {}", Input::mouseScrollDelta().y));
        }
        // Indexed by the number behind the touch's phase, so the names must stay in the order of
        // that enumeration.
        constexpr const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        for (int i = 0; i < Input::touchCount(); ++i) {
            const engine::Touch touch = Input::GetTouch(i);
            m_Log(fmt::format("finger {} {} at {}", touch.fingerId,
                              kPhases[static_cast<int>(touch.phase)], At(touch.position)));
        }
        if (Input::GetKeyDown(engine::KeyCode::Space))
            m_Log("Space down");
        // True in each frame the key is held, unlike the check above, which holds only in the
        // frame of the press. The count therefore measures how long a key was down.
        if (Input::GetKey(engine::KeyCode::Space))
            ++spaceFrames;
    }

    int spaceFrames = 0;

private:
    testsupport::Recorder& m_Log;
};

/// Writes down the drags it gets, with where they end.
class DragWatcher : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    explicit DragWatcher(testsupport::Recorder& log) : m_Log(log) {}
    void OnBeginDrag(engine::PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(engine::PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(engine::PointerEventData& e) override { Note("EndDrag at " + At(e.position)); }

private:
    // Handle and Bin write to one log, so the object's name goes first. A drag that passed over to
    // the other object would show up as "Bin.Drag".
    void Note(const std::string& what) { m_Log(gameObject().name() + "." + what); }
    testsupport::Recorder& m_Log;
};

// Builds a small scene of its own and plays scenario scripts on it. Button presses go to `clicks`,
// while raw input and drags go to `log`, so a test can tell what a step did from how it did it.
class InputStepsTest : public testsupport::EngineTest {
protected:
    InputStepsTest() {
        apptest::RegisterTestScenes(engine, clicks);
        engine.RegisterScene("Pointers", [this] { BuildPointers(); });
        engine.LoadScene("Pointers");
    }

    //   MainCamera at (0, 10, -10) looking at the origin, where Tree stands; Behind is behind
    //   it and Asleep inactive. Hud: Ok (a button at (200, 200)), Handle at (400, 200) and Bin
    //   at (800, 500) that record drags, FarAway off the screen, and HiddenOk on a hidden page.
    void BuildPointers() {
        GameObject& camera = GameObject::Create("MainCamera");
        camera.set_tag("MainCamera");
        camera.transform().set_position({0, 10, -10});
        // From (0, 10, -10) this direction leads straight to the origin, so an object there
        // appears in the middle of the screen.
        camera.transform().set_forward({0, -10, 10});
        camera.AddComponent<engine::Camera>();
        GameObject::Create("Tree");
        // On the camera's line of sight but on the far side of it: the offset (0, 2, -2) points
        // against the view direction (0, -10, 10).
        GameObject::Create("Behind").transform().set_position({0, 12, -12});
        GameObject::Create("Asleep").SetActive(false);

        GameObject& hud = GameObject::Create("Hud");
        hud.AddComponent<engine::Canvas>();
        engine::Button& ok =
            apptest::AddButton(hud.transform(), "Ok", "OK", [this] { clicks("Ok"); });
        Place(ok.gameObject(), {200, 200}, {160, 60});
        for (const auto& [name, at] :
             {std::pair{"Handle", Vector2{400, 200}}, std::pair{"Bin", Vector2{800, 500}}}) {
            GameObject& object = GameObject::Create(name, &hud.transform());
            Place(object, at, {100, 100});
            object.AddComponent<DragWatcher>(log);
        }
        // Centred at 3000 and 100 wide, it begins at 2950, well past the right edge of a screen
        // 1920 wide.
        Place(GameObject::Create("FarAway", &hud.transform()), {3000, 200}, {100, 100});
        GameObject& hidden = GameObject::Create("Hidden", &hud.transform());
        hidden.AddComponent<engine::Canvas>().set_enabled(false);
        // Shares its centre with Ok. A tap that went by position alone would press Ok, so the step
        // has to refuse because of the canvas.
        Place(GameObject::Create("HiddenOk", &hidden.transform()), {200, 200}, {100, 100});

        // The component belongs to its object in the scene, so this pointer may be used only while
        // "Pointers" is loaded.
        watcher = &GameObject::Create("Watcher").AddComponent<InputWatcher>(log);
    }

    static void Place(GameObject& object, Vector2 at, Vector2 size) {
        object.transform().set_position({at.x, at.y, 0});
        object.AddComponent<engine::RectTransform>().size = size;
    }

    // Each call makes a new runner with the fixed frame time. The callback is set before the run
    // so that no frame is missed, and `framesRun` keeps adding up if a test plays twice.
    RunResult Play(std::string_view script) {
        app::ScenarioRunner runner(engine, kFrameTime);
        runner.afterFrame = [this] { ++framesRun; };
        return runner.Run(app::ParseScenario(script));
    }

    testsupport::Recorder clicks;
    testsupport::Recorder log;
    InputWatcher* watcher = nullptr;
    int framesRun = 0;
};

// A step without a button number means button 0, and the last number in "mouse-down 5 5 1" is the
// button. Releasing takes no position, so it logs no movement.
TEST_F(InputStepsTest, TheMouseStepsPressMoveAndReleaseAFrameEach) {
    const RunResult result =
        Play("mouse-down 100 200\nmouse-move 150 200\nmouse-up\nmouse-down 5 5 1\nmouse-up 1\n");
    ASSERT_EQ(result.outcome, RunResult::Outcome::Finished) << result.Report();
    EXPECT_THAT(log.calls,
                ElementsAre("mouse to (100, 200)", "button 0 down", "mouse to (150, 200)",
                            "button 0 up", "mouse to (5, 5)", "button 1 down", "button 1 up"));
    // Five steps take a frame each; the 1 is the frame that a run has besides those of its steps.
    EXPECT_EQ(framesRun, 1 + 5);
}

TEST_F(InputStepsTest, TheWheelTurnsForOneFrame) {
    ASSERT_EQ(Play("wheel -2\nframes 2\n").outcome, RunResult::Outcome::Finished);
    // Two more frames follow the step, and a wheel value that was not reset would be logged again
    // in them.
    EXPECT_THAT(log.calls, ElementsAre("wheel -2"));
}

// The frame between the move and the lift shows a resting finger as Stationary at its last place.
// The frame at the end shows that a lifted finger is gone and logs nothing more.
TEST_F(InputStepsTest, TheFingerStepsPutDownMoveAndLiftAFinger) {
    const RunResult result =
        Play("finger-down 3 10 20\nfinger-move 3 30 20\nframes 1\nfinger-up 3\nframes 1\n");
    ASSERT_EQ(result.outcome, RunResult::Outcome::Finished) << result.Report();
    EXPECT_THAT(log.calls,
                ElementsAre("finger 3 Began at (10, 20)", "finger 3 Moved at (30, 20)",
                            "finger 3 Stationary at (30, 20)", "finger 3 Ended at (30, 20)"));
}

TEST_F(InputStepsTest, HoldKeepsAKeyDownWhileThatMuchGameTimePasses) {
    ASSERT_EQ(Play("hold Space 0.5\nframes 2\n").outcome, RunResult::Outcome::Finished);
    EXPECT_THAT(log.calls, ElementsAre("Space down"));
    // Half a second in 15 frames is a thirtieth of a second for each. The two frames after the
    // hold must not count, so the key was released in time.
    EXPECT_EQ(watcher->spaceFrames, 15);
    EXPECT_EQ(framesRun, 1 + 15 + 2);
}

TEST_F(InputStepsTest, TapClicksAButtonThroughThePointerAtItsCentre) {
    const RunResult result = Play("tap Ok\n");
    ASSERT_EQ(result.outcome, RunResult::Outcome::Finished) << result.Report();
    EXPECT_THAT(clicks.calls, ElementsAre("Ok"));
    EXPECT_THAT(log.calls,
                ElementsAre("finger 0 Began at (200, 200)", "finger 0 Ended at (200, 200)"));
    // A tap takes two frames, one to put the finger down and one to lift it.
    EXPECT_EQ(framesRun, 1 + 2);
}

// Finger 0 is still held at (5, 5), so the tap has to use finger 1. Taking finger 0 would move or
// lift a finger that the script is holding.
TEST_F(InputStepsTest, TapTakesAFingerThatIsNotDown) {
    ASSERT_EQ(Play("finger-down 0 5 5\ntap Ok\n").outcome, RunResult::Outcome::Finished);
    EXPECT_THAT(clicks.calls, ElementsAre("Ok"));
    EXPECT_THAT(log.calls, testing::Contains("finger 1 Began at (200, 200)"));
}

TEST_F(InputStepsTest, TapFindsAWorldObjectThroughTheMainCamera) {
    ASSERT_EQ(Play("tap Tree\n").outcome, RunResult::Outcome::Finished);
    // The camera looks at the tree: the middle of the screen.
    EXPECT_THAT(log.calls,
                ElementsAre("finger 0 Began at (960, 540)", "finger 0 Ended at (960, 540)"));
}

struct DragCase {
    const char* name;
    const char* script;
    // The end position as At writes it, since it is compared as text.
    const char* end;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class InputDragSteps : public InputStepsTest, public testing::WithParamInterface<DragCase> {};

TEST_P(InputDragSteps, DragStaysWithTheObjectItBeganOn) {
    const RunResult result = Play(GetParam().script);
    ASSERT_EQ(result.outcome, RunResult::Outcome::Finished) << result.Report();
    std::vector<std::string> drags = log.calls;
    // The watcher logs the finger's phases in the same list; they are dropped to leave the drag
    // events alone.
    std::erase_if(drags, [](const std::string& e) { return e.starts_with("finger"); });
    std::vector<std::string> expected = {"Handle.BeginDrag"};
    // One entry for each of the eight moves, all from Handle, even when the finger ends on Bin,
    // which records drags too.
    expected.insert(expected.end(), 8, "Handle.Drag");
    expected.push_back(std::string("Handle.EndDrag at ") + GetParam().end);
    EXPECT_EQ(drags, expected);
    // The run's own frame, one to press, eight to move and one to lift make 11.
    EXPECT_EQ(framesRun, 1 + 1 + 8 + 1) << "down, eight moves, up";
}

INSTANTIATE_TEST_SUITE_P(Targets, InputDragSteps,
                         testing::Values(DragCase{"ToAnObject", "drag Handle Bin\n", "(800, 500)"},
                                         DragCase{"ToAPoint", "drag Handle 600 300\n",
                                                  "(600, 300)"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    const char* script;
    int line;
    // Compared as a whole, so a change to the wording of a message has to be made here as well.
    const char* reason;
    /// The test menu's scene instead, which has no camera.
    bool inTheMenu = false;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class InputStepFailure : public InputStepsTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(InputStepFailure, SaysWhatIsWrong) {
    const FailureCase& c = GetParam();
    // Replaces the scene that the constructor loaded, and has to come before the script is played.
    if (c.inTheMenu)
        engine.LoadScene("Menu");
    const RunResult result = Play(c.script);
    ASSERT_EQ(result.outcome, RunResult::Outcome::Failed);
    EXPECT_EQ(result.line, c.line);
    EXPECT_EQ(result.reason, c.reason);
    // A step that fails must not press anything on the way, not even Ok, which lies under the
    // hidden object's point.
    EXPECT_THAT(clicks.calls, IsEmpty());
}

// The tap cases each meet a different obstacle: no such object, a canvas that is off, a point off
// the screen, a point behind the camera, an inactive object, no camera at all. The hint in the
// messages names Ok alone, because Handle and Bin have no button or control.
INSTANTIATE_TEST_SUITE_P(
    Steps, InputStepFailure,
    testing::Values(
        FailureCase{"ReleasingAButtonThatIsUp", "mouse-up", 1, "the left button is not down"},
        FailureCase{"PressingAButtonThatIsDown", "mouse-down 1 1 2\nmouse-down 2 2 2", 2,
                    "the middle button is down already"},
        FailureCase{"MovingAFingerThatIsUp", "finger-move 2 1 1", 1, "finger 2 is not down"},
        FailureCase{"LiftingAFingerThatIsUp", "finger-up 0", 1, "finger 0 is not down"},
        FailureCase{"PuttingDownAFingerThatIsDown", "finger-down 2 1 1\nfinger-down 2 1 1", 2,
                    "finger 2 is down already"},
        FailureCase{"TappingNothing", "tap Nope", 1,
                    "no object is named 'Nope' (shown buttons and controls: Ok)"},
        FailureCase{"TappingAHiddenObject", "tap HiddenOk", 1,
                    "'HiddenOk' is not shown (its canvas is off)"},
        FailureCase{"TappingOffTheScreen", "tap FarAway", 1,
                    "'FarAway' is off the 1920x1080 screen, at (3000, 200)"},
        FailureCase{"TappingBehindTheCamera", "tap Behind", 1,
                    "'Behind' is not in front of the main camera"},
        FailureCase{"TappingAnInactiveObject", "tap Asleep", 1, "'Asleep' is not active"},
        FailureCase{"DraggingToNothing", "drag Handle Nope", 1,
                    "no object is named 'Nope' (shown buttons and controls: Ok)"},
        FailureCase{"TappingAWorldObjectWithoutACamera", "tap Title", 1,
                    "'Title' has no screen rectangle and there is no main camera", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputStepsTest, TheClickStepStillPressesAButtonDirectly) {
    // No pointer is involved: the button is pressed wherever it is.
    ASSERT_EQ(Play("click OK\n").outcome, RunResult::Outcome::Finished);
    // The step finds the button by its label "OK", while a tap goes by the object's name "Ok". The
    // empty input log shows that neither finger nor mouse took part.
    EXPECT_THAT(clicks.calls, ElementsAre("Ok"));
    EXPECT_THAT(log.calls, IsEmpty());
}

}  // namespace
