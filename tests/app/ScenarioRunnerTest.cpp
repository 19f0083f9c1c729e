/*
 * Runs short scenario scripts against a small test menu and checks what the runner reports, how
 * many frames it ran and what the scripted steps did to the scene. The fixture asks for the menu
 * scene, and each script is parsed and played by a new runner, which runs one frame before its
 * first step. Expected frame counts are therefore one more than the steps' own frames. The engine,
 * its scene and the recorded clicks carry over from one script to the next within a test, so a
 * later script sees what an earlier one left. Failing scripts are checked for their reason and
 * also for having no side effect.
 */
#include "ScenarioRunner.h"

#include "TestMenu.h"

#include "support/EngineTest.h"

#include "Scripts/TowerDefense/Game/GameManager.h"
#include "_Vantrel/Scripts/Runner/CoinManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/packages/animal/InputEvents.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include <ostream>
#include <string>
#include <vector>

namespace {

using app::RunResult;
using testing::ElementsAre;
using testing::HasSubstr;

class ScenarioRunnerTest : public testsupport::EngineTest {
protected:
    ScenarioRunnerTest() {
        apptest::RegisterTestScenes(engine, clicks);
        // Only asks for the scene; the load lands in the next frame. Tests that add their own
        // objects run Frames(1) first, so that the menu is in place before them.
        engine.LoadScene("Menu");
    }

    // Makes a new runner for every script, but framesRun is not reset, so it adds up over the
    // calls of one test. It counts the runner's frames only, not those a test runs itself with
    // Frames.
    RunResult Play(std::string_view script) {
        app::ScenarioRunner runner(engine, kFrameTime);
        runner.afterFrame = [this] { ++framesRun; };
        return runner.Run(app::ParseScenario(script));
    }

    // Call it only after a frame has landed the scene, as the object found is dereferenced at
    // once.
    apptest::KeyWatcher& keys() {
        return *engine::GameObject::Find("Keys")->GetComponent<apptest::KeyWatcher>();
    }

    // The test scenes' buttons write their object names here. The tests of the set step also
    // record value changes in it, so an empty list means that no listener was told of anything.
    testsupport::Recorder clicks;
    int framesRun = 0;
};

// The runner's own first frame lands the load, which is why a script may begin by checking the
// scene. The check itself takes no frame, so the count stays at 1.
TEST_F(ScenarioRunnerTest, TheFirstFrameLandsTheSceneLoadAskedForBefore) {
    const RunResult result = Play("expect-scene Menu\n");
    EXPECT_EQ(result.outcome, RunResult::Outcome::Finished);
    EXPECT_EQ(result.exitStatus(), 0);
    EXPECT_EQ(framesRun, 1);
}

struct ClickCase {
    const char* name;
    const char* script;
    // Object names in click order, whichever way the script named the button.
    std::vector<std::string> clicked;
};

// GoogleTest finds this overload through the struct's namespace and prints the case's name in
// place of its raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class ScenarioClickTest : public ScenarioRunnerTest,
                          public testing::WithParamInterface<ClickCase> {};

TEST_P(ScenarioClickTest, ClicksTheFirstShownInteractableButtonOfThatLabelOrName) {
    const RunResult result = Play(GetParam().script);
    EXPECT_EQ(result.outcome, RunResult::Outcome::Finished) << result.Report();
    EXPECT_EQ(clicks.calls, GetParam().clicked);
}

// The label Begin and the object name StartButton lead to the same button, so both cases record
// StartButton. In the third case each click opens the page that the next one needs.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ScenarioClickTest,
    testing::Values(
        // The inactive "Begin" comes first in the scene and is passed over.
        ClickCase{"ByLabel", "click Begin", {"StartButton"}},
        ClickCase{"ByObjectName", "click StartButton", {"StartButton"}},
        // The click's effect lands in the frame the step runs: the next page takes clicks.
        ClickCase{"OneAfterAnother",
                  "click Begin\nclick Website\nclick LoadButton",
                  {"StartButton", "SiteButton", "LoadButton"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClickFailure {
    const char* name;
    const char* script;
    const char* reason;
};

void PrintTo(const ClickFailure& c, std::ostream* os) {
    *os << c.name;
}

class ScenarioClickFailureTest : public ScenarioRunnerTest,
                                 public testing::WithParamInterface<ClickFailure> {};

// Besides the reason, the test checks that no other button was clicked in place of the one asked
// for.
TEST_P(ScenarioClickFailureTest, SaysWhyNothingWasClicked) {
    const RunResult result = Play(GetParam().script);
    EXPECT_EQ(result.outcome, RunResult::Outcome::Failed);
    EXPECT_EQ(result.reason, GetParam().reason);
    EXPECT_TRUE(clicks.calls.empty());
}

// A button that is found but locked has a reason of its own, while a missing one brings a list of
// the candidates. That list names Begin alone, although the locked door is on screen too, because
// it leaves out buttons that take no clicks.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ScenarioClickFailureTest,
    testing::Values(
        ClickFailure{"NotInteractable", "click Locked door",
                     "the button 'LockedButton' is shown but takes no clicks"},
        // A label on a hidden page is not on screen.
        ClickFailure{"OnAHiddenPage", "click Website",
                     "no shown button is labelled or named 'Website' (shown buttons: Begin)"},
        ClickFailure{"AnInactiveButton", "click HiddenBegin",
                     "no shown button is labelled or named 'HiddenBegin' (shown buttons: Begin)"},
        // Labels match whole; a part of one does not name its button.
        ClickFailure{"PartOfALabel", "click Beg",
                     "no shown button is labelled or named 'Beg' (shown buttons: Begin)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The run's first frame is 1 and the two waiting frames are 2 and 3, so the key step runs frame 4.
// Frames 5 and 6 would show a key that stayed down, as the watcher would then record more than one
// frame.
TEST_F(ScenarioRunnerTest, AKeyIsDownInTheOneFrameThatTheStepRuns) {
    const RunResult result = Play("frames 2\nkey Space\nframes 2\n");
    ASSERT_EQ(result.outcome, RunResult::Outcome::Finished);
    EXPECT_THAT(keys().framesPressed, ElementsAre(4));
    EXPECT_EQ(engine.frameCount(), 6);
}

TEST_F(ScenarioRunnerTest, FramesRunsThatManyFrames) {
    ASSERT_EQ(Play("frames 7").outcome, RunResult::Outcome::Finished);
    EXPECT_EQ(framesRun, 1 + 7);
}

struct WaitCase {
    const char* name;
    float timeScale;
    const char* script;
    // The frames of the wait steps alone; the test adds the run's first frame.
    int frames;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class ScenarioWaitTest : public ScenarioRunnerTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(ScenarioWaitTest, RunsFramesUntilThatMuchGameTimeHasPassed) {
    Frames(1);
    engine.set_timeScale(GetParam().timeScale);
    // Taken before the run, so the elapsed time includes the runner's first frame as well as the
    // waits. The small tolerance below absorbs rounding in the summed frame times.
    const double start = engine.time();
    ASSERT_EQ(Play(GetParam().script).outcome, RunResult::Outcome::Finished);
    EXPECT_EQ(framesRun, 1 + GetParam().frames);
    EXPECT_GE(engine.time() - start, 0.5 - 1e-6);
}

// Fifteen frames for half a second mean 1/30 s a frame. At half speed a frame brings 1/60 s of
// game time, hence 30. A wait of 0.25 s needs 7.5 frames and takes 8, so two of them take 16 where
// a single wait of 0.5 s takes 15.
INSTANTIATE_TEST_SUITE_P(GameTime, ScenarioWaitTest,
                         testing::Values(WaitCase{"FullSpeed", 1, "wait 0.5", 15},
                                         WaitCase{"HalfSpeed", 0.5f, "wait 0.5", 30},
                                         // Each wait rounds up to whole frames of its own.
                                         WaitCase{"TwoWaits", 1, "wait 0.25\nwait 0.25", 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// At time scale 0 no number of frames brings the wait nearer its end, so the runner needs a second
// limit, counted in real time, to come back at all.
TEST_F(ScenarioRunnerTest, AWaitInAPausedGameFailsInsteadOfRunningForever) {
    engine.set_timeScale(0);
    const RunResult result = Play("wait 1");
    EXPECT_EQ(result.outcome, RunResult::Outcome::Failed);
    EXPECT_THAT(result.reason, HasSubstr("game time stood still for 10 s of real time"));
}

/// A label that reads "Wait" until `seconds` of game time have passed, then "Go!".
class Countdown : public engine::Component {
public:
    float seconds = 0.5f;
    // Hangs the label under this object, so that it belongs to the canvas the test puts there, and
    // has it ready before Update writes to it.
    void Awake() override {
        m_Label = &engine::GameObject::Create("Label", &transform()).AddComponent<engine::Text>();
    }
    void Update() override {
        m_Elapsed += engine::Time::deltaTime();
        // Fifteen added frame times of 1/30 s can come out just under 0.5. The tolerance keeps
        // "Go!" in the fifteenth update; without it the text could come a frame late and upset the
        // expected counts.
        m_Label->set_text(m_Elapsed + 1e-4f >= seconds ? "Go!" : "Wait");
    }

private:
    engine::Text* m_Label = nullptr;
    float m_Elapsed = 0;
};

struct WaitUntilCase {
    const char* name;
    float timeScale;
    const char* script;
    /// The frames the step runs.
    int frames;
    // Whether the text comes in time, which decides between a finished and a failed run.
    bool shown;
};

void PrintTo(const WaitUntilCase& c, std::ostream* os) {
    *os << c.name;
}

class ScenarioWaitUntilTest : public ScenarioRunnerTest,
                              public testing::WithParamInterface<WaitUntilCase> {};

TEST_P(ScenarioWaitUntilTest, RunsFramesUntilTheTextShowsOrItsTimeIsUp) {
    Frames(1);
    // The countdown is added after the menu has landed and before the run, so its clock starts
    // with the run's first frame.
    engine::GameObject& countdown = engine::GameObject::Create("Countdown");
    countdown.AddComponent<engine::Canvas>();
    countdown.AddComponent<Countdown>();
    engine.set_timeScale(GetParam().timeScale);
    const RunResult result = Play(GetParam().script);
    EXPECT_EQ(result.outcome,
              GetParam().shown ? RunResult::Outcome::Finished : RunResult::Outcome::Failed)
        << result.Report();
    EXPECT_EQ(framesRun, 1 + GetParam().frames);
}

// A text that is already there costs no frame, because the step looks before it runs one. "Go!"
// comes in the fifteenth update, the first of which falls in the run's opening frame, leaving 14.
// The limit counts game time too: 0.25 s is 7.5 frames, rounded up to 8, and 0.5 s takes 30 frames
// at half speed.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScenarioWaitUntilTest,
    testing::Values(WaitUntilCase{"ShownAlready", 1, "wait-until Welcome 1", 0, true},
                    WaitUntilCase{"APartShownAlready", 1, "wait-until elcom 1", 0, true},
                    // Half a second of game time, less the first frame's.
                    WaitUntilCase{"ShownLater", 1, "wait-until Go! 1", 14, true},
                    WaitUntilCase{"ShownLaterAtHalfSpeed", 0.5f, "wait-until Go! 1", 29, true},
                    WaitUntilCase{"NotShownInTime", 1, "wait-until Go! 0.25", 8, false},
                    WaitUntilCase{"NeverShown", 1, "wait-until Nope 0.5", 15, false},
                    WaitUntilCase{"NeverShownAtHalfSpeed", 0.5f, "wait-until Nope 0.5", 30, false},
                    // Game time stands still: the frames' real time runs out instead.
                    WaitUntilCase{"NeverShownWhileTimeStandsStill", 0, "wait-until Go! 0.5", 15,
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// The report holds the line number, the step as written, the reason and then, on a line of its
// own, the scene and its shown texts. The locked button's label is among them, since this list is
// about what can be read and not what can be clicked.
TEST_F(ScenarioRunnerTest, AWaitUntilThatRunsOutReportsTheTextAndTheScreen) {
    const RunResult result = Play("wait-until Next page 0.5\n");
    ASSERT_EQ(result.outcome, RunResult::Outcome::Failed);
    EXPECT_EQ(result.Report(),
              "scenario line 1: wait-until Next page 0.5: no shown text showed 'Next page' within "
              "0.5 s\n  scene 'Menu' shows: 'Welcome' | 'Begin' | 'Locked door'");
}

// Unlike a click, which needs the whole label, this step is content with a part: "elcom" is found
// inside "Welcome". Button labels count as shown text too.
TEST_F(ScenarioRunnerTest, ExpectFindsAShownTextWholeOrInPart) {
    const RunResult result = Play("expect Welcome\nexpect elcom\nexpect Begin\n");
    EXPECT_EQ(result.outcome, RunResult::Outcome::Finished) << result.Report();
}

TEST_F(ScenarioRunnerTest, AFailedExpectReportsTheLineTheStepAndTheScreen) {
    const RunResult result = Play(
        "# the hidden page's text is not on screen\n"
        "expect Welcome\n"
        "expect Next page   # hidden\n"
        "click Begin\n");
    EXPECT_EQ(result.outcome, RunResult::Outcome::Failed);
    EXPECT_EQ(result.exitStatus(), 1);
    EXPECT_EQ(result.line, 3);
    EXPECT_EQ(result.step, "expect Next page");
    EXPECT_EQ(result.Report(),
              "scenario line 3: expect Next page: no shown text shows 'Next page'\n"
              "  scene 'Menu' shows: 'Welcome' | 'Begin' | 'Locked door'");
    EXPECT_TRUE(clicks.calls.empty()) << "the steps after a failure do not run";
}

// The step's sixty characters are "expect " (7), "Wel" (3), the bell (1) and 49 letters. The
// reason quotes the text without the command, so 3 + 1 leaves room for 56. Without the cut, one
// long line would fill the whole report.
TEST_F(ScenarioRunnerTest, AFailedStepQuotesOnlyAShortEscapedPieceOfItsLine) {
    const std::string text = "Wel\x07" + std::string(100'000, 'o');
    const RunResult result = Play("expect " + text);
    ASSERT_EQ(result.outcome, RunResult::Outcome::Failed);
    // Sixty characters each, the escaped bell counting as one.
    EXPECT_EQ(result.step, "expect Wel\\x07" + std::string(49, 'o') + "...");
    EXPECT_EQ(result.reason, "no shown text shows 'Wel\\x07" + std::string(56, 'o') + "...'");
}

TEST_F(ScenarioRunnerTest, ExpectSceneChecksTheActiveScene) {
    EXPECT_EQ(Play("expect-scene Menu").outcome, RunResult::Outcome::Finished);
    const RunResult result = Play("expect-scene Level");
    EXPECT_EQ(result.outcome, RunResult::Outcome::Failed);
    EXPECT_EQ(result.reason, "the active scene is 'Menu'");
}

/// Records who entered its object's trigger, and in which frame.
class TouchWatcher : public engine::Component {
public:
    // Adds to both lists at once, so entry i of frames belongs to entry i of touchedBy.
    void OnTriggerEnter(engine::Collider& other) override {
        touchedBy.push_back(other.gameObject().name());
        frames.push_back(engine::Time::frameCount());
    }
    std::vector<std::string> touchedBy;
    std::vector<int> frames;
};

/// Adds an object with a collider and a TouchWatcher at `position`; a player carries a kinematic
/// body, as the mission player does, so the triggers it steps into hear of it.
template <class C = engine::SphereCollider>
TouchWatcher& AddTouchable(const std::string& name, bool trigger, const std::string& tag = {},
                           engine::Vector3 position = {}) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().set_position(position);
    object.AddComponent<C>().isTrigger = trigger;
    // Only a tagged object gets the body; the gates are left as plain colliders.
    if (!tag.empty()) {
        object.set_tag(tag);
        object.AddComponent<engine::Rigidbody>().isKinematic = true;
    }
    return object.AddComponent<TouchWatcher>();
}

TEST_F(ScenarioRunnerTest, TouchPutsThePlayerIntoTheTriggerAndTheContactLandsInItsFrame) {
    Frames(1);
    // The first object of the name without a trigger is passed over for the next one.
    TouchWatcher& solid = AddTouchable("Gate", false, {}, {-10, 0, 0});
    // Shares its name with the solid gate on the other side of the origin, so a player sent to the
    // wrong one would show up in the checks on position and contact.
    TouchWatcher& gate = AddTouchable("Gate", true, {}, {10, 0, 0});
    auto& gateCollider = *gate.gameObject().GetComponent<engine::SphereCollider>();
    gateCollider.center = {0, 1, 0};
    TouchWatcher& player = AddTouchable<engine::CapsuleCollider>("Hero", false, "Player");
    player.gameObject().GetComponent<engine::CapsuleCollider>()->center = {0, 0.5f, 0};
    const int before = engine.frameCount();

    // The two frames after the touch give a repeated contact the chance to be recorded; the lists
    // below must still hold one entry each.
    const RunResult result = Play("touch Gate\nframes 2\n");
    ASSERT_EQ(result.outcome, RunResult::Outcome::Finished) << result.Report();
    EXPECT_THAT(gate.touchedBy, ElementsAre("Hero"));
    EXPECT_THAT(gate.frames, ElementsAre(before + 2)) << "the run's first frame, then the touch's";
    EXPECT_THAT(player.touchedBy, ElementsAre("Gate"));
    EXPECT_TRUE(solid.touchedBy.empty());
    // The trigger's centre is at (10, 0, 0) + (0, 1, 0) = (10, 1, 0). The player's own centre sits
    // 0.5 above its position, so the position has to be (10, 0.5, 0). Both offsets are set so that
    // lining up the positions alone would fail.
    EXPECT_EQ(player.transform().position(), (engine::Vector3{10, 0.5f, 0}))
        << "the player's centre stands on the trigger's";
}

// The second touch finds the player already inside the trigger. It still finishes, but brings no
// second entry.
TEST_F(ScenarioRunnerTest, ThePlayerStaysWhereTouchLeftItSoTheTriggerIsNotEnteredTwice) {
    Frames(1);
    TouchWatcher& gate = AddTouchable("Gate", true, {}, {10, 0, 0});
    AddTouchable<engine::CapsuleCollider>("Hero", false, "Player");

    const RunResult result = Play("touch Gate\ntouch Gate\n");
    ASSERT_EQ(result.outcome, RunResult::Outcome::Finished) << result.Report();
    EXPECT_THAT(gate.touchedBy, ElementsAre("Hero"));
}

TEST_F(ScenarioRunnerTest, AtShortFramesTouchRunsOnToTheNextPhysicsStep) {
    Frames(1);
    TouchWatcher& gate = AddTouchable("Gate", true, {}, {10, 0, 0});
    AddTouchable<engine::CapsuleCollider>("Hero", false, "Player");
    // Twenty frames of 1 ms make a fixed step.
    app::ScenarioRunner runner(engine, 0.001);
    int frames = 0;
    runner.afterFrame = [&] { ++frames; };

    const RunResult result = runner.Run(app::ParseScenario("touch Gate\n"));

    ASSERT_EQ(result.outcome, RunResult::Outcome::Finished) << result.Report();
    EXPECT_THAT(gate.touchedBy, ElementsAre("Hero"));
    EXPECT_GT(frames, 2) << "the run's first frame, then those up to the physics step";
}

// Moving the player is not enough, because contacts are found by physics steps, and those stop
// with game time. The touch has to fail here, not report a contact that the gate never heard of.
TEST_F(ScenarioRunnerTest, TouchFailsWhenNoPhysicsStepComes) {
    Frames(1);
    TouchWatcher& gate = AddTouchable("Gate", true, {}, {10, 0, 0});
    AddTouchable<engine::CapsuleCollider>("Hero", false, "Player");
    engine.set_timeScale(0);

    const RunResult result = Play("touch Gate");

    EXPECT_EQ(result.outcome, RunResult::Outcome::Failed);
    EXPECT_EQ(result.reason,
              "no physics step ran for 10 s of real time (time scale 0), so nothing found the "
              "contact");
    EXPECT_TRUE(gate.touchedBy.empty());
}

// True disables the input listener on the player, false the input of the scene. Only the one under
// test is created, so each has to hold the player by itself.
class TouchHeldTest : public ScenarioRunnerTest, public testing::WithParamInterface<bool> {};

TEST_P(TouchHeldTest, TouchFailsWhileTheScenesOrThePlayersOwnInputIsHeld) {
    Frames(1);
    TouchWatcher& gate = AddTouchable("Gate", true);
    // Starts ten units from the gate, so that the two do not meet unless the touch moves the
    // player.
    TouchWatcher& hero = AddTouchable<engine::CapsuleCollider>("Hero", false, "Player", {10, 0, 0});
    // The scene's input holds the player in a race's countdown, its own in a cutscene.
    engine::Component& input =
        GetParam() ? static_cast<engine::Component&>(
                         hero.gameObject().AddComponent<engine::animal::InputEventListener>())
                   : engine::GameObject::Create("Input").AddComponent<engine::animal::SceneInput>();
    input.set_enabled(false);
    const RunResult held = Play("touch Gate");
    EXPECT_EQ(held.outcome, RunResult::Outcome::Failed);
    EXPECT_THAT(held.Report(), HasSubstr("the player's input is held"));
    EXPECT_TRUE(gate.touchedBy.empty());

    // Enables the same component and plays the same script again. This shows that the held input
    // was the only obstacle and that the refused touch left nothing behind to spoil the next one.
    input.set_enabled(true);
    const RunResult released = Play("touch Gate");
    ASSERT_EQ(released.outcome, RunResult::Outcome::Finished) << released.Report();
    EXPECT_THAT(gate.touchedBy, ElementsAre("Hero"));
}

INSTANTIATE_TEST_SUITE_P(Holders, TouchHeldTest, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "ThePlayersOwnInput" : "TheScenesInput");
});

struct TouchFailure {
    const char* name;
    // Whether to add a gate that is a trigger.
    bool gate;
    // Whether to add a player with a collider.
    bool player;
    const char* report;
};

void PrintTo(const TouchFailure& c, std::ostream* os) {
    *os << c.name;
}

class ScenarioTouchFailureTest : public ScenarioRunnerTest,
                                 public testing::WithParamInterface<TouchFailure> {};

// The decoys are made in every case and before the real objects, so a lookup that settled for the
// first matching name or tag would stop at the wrong one.
TEST_P(ScenarioTouchFailureTest, SaysWhatIsMissing) {
    Frames(1);
    // A solid "Gate" and a player without a collider never count.
    AddTouchable("Gate", false);
    engine::GameObject::Create("Ghost").set_tag("Player");
    if (GetParam().gate)
        AddTouchable("Gate", true);
    if (GetParam().player)
        AddTouchable("Hero", false, "Player");
    const RunResult result = Play("touch Gate");
    EXPECT_EQ(result.outcome, RunResult::Outcome::Failed);
    EXPECT_THAT(result.Report(), HasSubstr(GetParam().report));
}

// Each case leaves out just one of the two objects, so the report can only be about that one.
INSTANTIATE_TEST_SUITE_P(
    Triggers, ScenarioTouchFailureTest,
    testing::Values(TouchFailure{"NoTrigger", false, true, "touch Gate: no trigger named Gate"},
                    TouchFailure{
                        "NoPlayer", true, false,
                        "touch Gate: no player (an object tagged Player with a collider)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two scripts run on separate runners, so readiness has to live in the engine and outlast a
// run. The first check needs both kinds of ad to be off, the second needs both to be on.
TEST_F(ScenarioRunnerTest, AdsSetsWhetherAdsAreReadyFromThatStepOn) {
    Frames(1);
    auto& ads = engine::GameObject::Create("Ads").AddComponent<engine::ads::AdManager>();
    ASSERT_EQ(Play("ads none").outcome, RunResult::Outcome::Finished);
    EXPECT_FALSE(ads.IsRewardedReady() || ads.IsInterstitialReady());
    ASSERT_EQ(Play("ads ready").outcome, RunResult::Outcome::Finished);
    EXPECT_TRUE(ads.IsRewardedReady() && ads.IsInterstitialReady());
}

// The last step would fail if it ran, as no such text is shown. An outcome of Quit with status 0
// therefore proves that the run stopped before it, and that quitting counts as success.
TEST_F(ScenarioRunnerTest, AQuitRequestStopsTheRunAfterThatFrame) {
    const RunResult result = Play("click Begin\nclick Quit\nexpect Nothing at all\n");
    EXPECT_EQ(result.outcome, RunResult::Outcome::Quit);
    EXPECT_EQ(result.exitStatus(), 0);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_THAT(clicks.calls, ElementsAre("StartButton", "QuitButton"));
}

// Throws from the click itself, standing in for game code that fails while handling input.
class BrokenButton : public engine::Button {
public:
    void OnPointerClick() override { throw std::runtime_error("the button broke"); }
};

// The exception must end up in the log as an error and must not leave the runner. The expect step
// that follows shows that the script goes on and the scene still stands.
TEST_F(ScenarioRunnerTest, AClickThatThrowsIsLoggedAndPlayGoesOn) {
    Frames(1);
    engine::GameObject::Create("Broken").AddComponent<BrokenButton>();
    const RunResult result = Play("click Broken\nexpect Welcome");
    EXPECT_EQ(result.outcome, RunResult::Outcome::Finished) << result.Report();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the button broke"));
}

/// Controls a scenario sets, each recording its changes: a slider "Volume", a dropdown "Level"
/// (Low, High), a toggle "Switch", an inactive slider "HiddenVolume" and a slider "LockedVolume"
/// in a canvas group that takes no input.
class ScenarioSetTest : public ScenarioRunnerTest {
protected:
    ScenarioSetTest() {
        Frames(1);
        auto& volume = engine::GameObject::Create("Volume").AddComponent<engine::Slider>();
        // to_string writes 0.25 as "0.250000"; the first four characters leave "0.25".
        volume.onValueChanged.AddListener(
            [this](float v) { clicks("Volume " + std::to_string(v).substr(0, 4)); });
        auto& level = engine::GameObject::Create("Level").AddComponent<engine::Dropdown>();
        level.options = {"Low", "High"};
        // The dropdown reports an index and not the entry's text, so choosing High is recorded as
        // "Level 1".
        level.onValueChanged.AddListener([this](int i) { clicks("Level " + std::to_string(i)); });
        auto& toggle = engine::GameObject::Create("Switch").AddComponent<engine::Toggle>();
        toggle.onValueChanged.AddListener(
            [this](bool on) { clicks(on ? "Switch on" : "Switch off"); });
        engine::GameObject& hidden = engine::GameObject::Create("HiddenVolume");
        hidden.AddComponent<engine::Slider>();
        hidden.SetActive(false);
        engine::GameObject& locks = engine::GameObject::Create("Locks");
        // The slider below is a child of this group, so it is locked by its parent and not by a
        // setting of its own.
        locks.AddComponent<engine::CanvasGroup>().interactable = false;
        engine::GameObject::Create("LockedVolume", &locks.transform())
            .AddComponent<engine::Slider>();
    }
};

// Each listener is told once per step, and each step takes one frame after the run's first.
// Turning the switch off before turning it on makes both steps real changes.
TEST_F(ScenarioSetTest, SetsSlidersDropdownsAndTogglesAsAPlayerWouldAndRunsAFrame) {
    const RunResult result =
        Play("set Volume 0.25\nset Level High\nset Switch off\nset Switch on\n");
    ASSERT_EQ(result.outcome, RunResult::Outcome::Finished) << result.Report();
    EXPECT_THAT(clicks.calls, ElementsAre("Volume 0.25", "Level 1", "Switch off", "Switch on"));
    EXPECT_EQ(framesRun, 1 + 4);
}

struct SetFailure {
    const char* name;
    const char* script;
    const char* reason;
};

void PrintTo(const SetFailure& c, std::ostream* os) {
    *os << c.name;
}

class ScenarioSetFailureTest : public ScenarioSetTest,
                               public testing::WithParamInterface<SetFailure> {};

// The listeners would record any change, so the empty list shows that a refused value never
// reached a control, even for a moment.
TEST_P(ScenarioSetFailureTest, SaysWhyNothingWasSet) {
    const RunResult result = Play(GetParam().script);
    EXPECT_EQ(result.outcome, RunResult::Outcome::Failed);
    EXPECT_EQ(result.reason, GetParam().reason);
    EXPECT_TRUE(clicks.calls.empty());
}

// The list of shown controls leaves out both the inactive slider and the locked one, so a locked
// control reads like a missing one, unlike a locked button. The value "nan" has a case of its own
// because common number parsers accept it, though it is no usable slider position.
INSTANTIATE_TEST_SUITE_P(
    Controls, ScenarioSetFailureTest,
    testing::Values(
        SetFailure{"NoSuchControl", "set Brightness 1",
                   "no shown slider, dropdown or toggle is named 'Brightness' "
                   "(shown: Volume, Level, Switch)"},
        SetFailure{"AButtonIsNoControl", "set StartButton 1",
                   "no shown slider, dropdown or toggle is named 'StartButton' "
                   "(shown: Volume, Level, Switch)"},
        SetFailure{"Hidden", "set HiddenVolume 1",
                   "no shown slider, dropdown or toggle is named 'HiddenVolume' "
                   "(shown: Volume, Level, Switch)"},
        SetFailure{"Locked", "set LockedVolume 1",
                   "no shown slider, dropdown or toggle is named 'LockedVolume' "
                   "(shown: Volume, Level, Switch)"},
        SetFailure{"SliderInWords", "set Volume loud", "the slider takes a number, not 'loud'"},
        SetFailure{"SliderToNoNumber", "set Volume nan", "the slider takes a number, not 'nan'"},
        SetFailure{"NoSuchEntry", "set Level Medium", "the dropdown has no entry 'Medium'"},
        SetFailure{"ToggleInOtherWords", "set Switch yes",
                   "the toggle takes 'on' or 'off', not 'yes'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenarioRunnerTest, AdvanceMovesTheClockForwardAndRunsAFrame) {
    Frames(1);
    // Set after the first frame, so that only the run's own frames add to the 10:00 start. Those
    // two last about 67 ms together, which does not show in a time printed in whole seconds.
    engine.clock().SetNow(*engine::DateTime::FromParts(2024, 5, 1, 10));
    ASSERT_EQ(Play("advance 6h").outcome, RunResult::Outcome::Finished);
    EXPECT_EQ(framesRun, 2);
    // Six hours, and the real time of the run's two frames.
    EXPECT_EQ(engine::DateTime::Now().ToString(), "2024-05-01 16:00:00");
}

// Covers both ways the coins can go: with no store in the scene they are written to the
// preferences, and with one they go through the store, which tells its listeners and saves them.
TEST_F(ScenarioRunnerTest, RunnerCoinsAreStoredForTheStoreToComeOrGivenToTheStore) {
    ASSERT_EQ(Play("runner-coins 80").outcome, RunResult::Outcome::Finished);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(_Vantrel::CoinManager::PPK_COINS), 80);

    auto& store = engine::GameObject::Create("Coins").AddComponent<_Vantrel::CoinManager>();
    engine.Step(kFrameTime);  // the store starts from what is stored
    EXPECT_EQ(store.Coins(), 80);
    // Declared before the subscription, whose callback refers to it, so it is destroyed after it.
    std::vector<int> told;
    auto listening =
        _Vantrel::CoinManager::CoinsUpdated.Subscribe([&](int c) { told.push_back(c); });
    // The step sets the balance and does not add to it: 80 coins become 25, not 105. The listener
    // joined after the store had started, so it hears of this one change only.
    ASSERT_EQ(Play("runner-coins 25").outcome, RunResult::Outcome::Finished);
    EXPECT_EQ(store.Coins(), 25);
    EXPECT_EQ(told, std::vector<int>{25});
    EXPECT_EQ(engine::PlayerPrefs::GetInt(_Vantrel::CoinManager::PPK_COINS), 25);
}

// The lives belong to a manager in the scene, so the step fails while there is none. Once one is
// added, the same script works on the same engine.
TEST_F(ScenarioRunnerTest, LivesSetsTheSavedLives) {
    const RunResult without = Play("lives 3");
    EXPECT_EQ(without.outcome, RunResult::Outcome::Failed);
    EXPECT_EQ(without.reason, "no save-data manager holds the lives");

    auto& save = engine::GameObject::Create("Save").AddComponent<TowerDefense::Game::GameManager>();
    ASSERT_EQ(Play("lives 3").outcome, RunResult::Outcome::Finished);
    EXPECT_EQ(save.lifeCurrency(), 3);
}

}  // namespace
