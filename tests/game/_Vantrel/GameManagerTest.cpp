/*
 * Checks how a game hub moves between its states, which events it raises and in what order, and
 * how one hub takes over from another across scene loads. The fixture subscribes to the hub's
 * static events and turns each into a line of text, so most tests compare one ordered list. Small
 * helper components add lines or run calls at a chosen point inside a frame, which shows whether
 * an effect came before or after the late step. The restart flag and the game count are static
 * too, so they outlive a single hub and have to be reset before each test.
 */
#include "_Vantrel/Scripts/GameManager.h"

#include "support/EngineTest.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {
using _Vantrel::GameManager;
using _Vantrel::GameState;
using engine::GameObject;
using engine::Ref;
using testsupport::EngineTest;
using testsupport::Recorder;

// Runs test code inside a frame's per-frame step and marks that frame's late step, each once.
class FrameDriver : public engine::Component {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override {
        // The function is moved out before it runs, so it runs once, stays alive during its own
        // call, and may set a new one for a later frame.
        if (auto step = std::exchange(onUpdate, nullptr))
            step();
    }
    void LateUpdate() override {
        if (auto step = std::exchange(onLateUpdate, nullptr))
            step();
    }
};

// Runs test code in its creation step, right after the components created before it.
class AwakeProbe : public engine::Component {
public:
    std::function<void()> onAwake;
    void Awake() override {
        if (onAwake)
            onAwake();
    }
};

/// The current hub; using it when there is none fails the test instead of crashing it.
Ref<GameManager> CurrentHub() {
    return GameManager::Instance();
}

class GameStateHubTest : public EngineTest {
protected:
    void SetUp() override {
        // Static state outlives an engine when several tests share one process.
        GameManager::isRestart = false;
        // Several tests compare the count with exact numbers, so it starts from zero each time.
        GameManager::set_GameCount(0);
        // The events belong to the class, not to a hub, so subscribing before any hub exists works
        // and also catches what the first hub raises.
        subscriptions.push_back(
            GameManager::GameStateChanged.Subscribe([this](GameState now, GameState old) {
                recorder(fmt::format("GameStateChanged({}, {})", ToString(now), ToString(old)));
            }));
        subscriptions.push_back(GameManager::CompleteLoadingModel.Subscribe(
            [this] { recorder("CompleteLoadingModel"); }));
        subscriptions.push_back(
            GameManager::StartLoadingModel.Subscribe([this] { recorder("StartLoadingModel"); }));
    }

    /// Creates a hub object the way scene data does; the caller is inside a scene builder.
    static Ref<GameManager> AddHub(int targetFrameRate = 30) {
        auto& hub = GameObject::Create("GameManager").AddComponent<GameManager>();
        // Set after the component is added but still inside the builder, hence before the hub's
        // creation step asks for the rate.
        hub.targetFrameRate = targetFrameRate;
        return Ref<GameManager>(hub);
    }

    /// Registers and loads a scene holding one hub, counting how often the scene is built.
    Ref<GameManager> LoadHubScene(const std::string& name) {
        // The builder is kept and runs again on a reload, long after this call has returned, so it
        // holds its own copy of the name. Each run also points builtHub at the newest hub.
        LoadScene(name, [this, name] {
            ++builds[name];
            builtHub = AddHub();
        });
        // The load has already run the scene's first frame, so the hub's load announcement is in
        // the record by now. Tests that care only about later events clear the record after this
        // call.
        return builtHub;
    }

    /// Runs one frame that calls `step` in its per-frame step; the record shows where that
    /// frame's late step fell.
    void InFrame(std::function<void()> step) {
        auto& driver = GameObject::Create("Driver").AddComponent<FrameDriver>();
        driver.onUpdate = std::move(step);
        driver.onLateUpdate = [this] { recorder("late update"); };
        // The step runs within this call, so it may capture the caller's locals by reference.
        Frames(1);
        // Removed at once so that drivers do not pile up in the scene over later frames.
        engine::DestroyImmediate(driver.gameObject());
    }

    Recorder recorder;
    // Destroyed before the recorder above, which the callbacks write to.
    std::vector<engine::Subscription> subscriptions;
    std::map<std::string, int> builds;
    /// The hub of the scene built last by LoadHubScene's builders.
    Ref<GameManager> builtHub;
};

TEST_F(GameStateHubTest, NewHubIsKeptAsksForItsFrameRateAndAnnouncesTheLoad) {
    Ref<GameManager> hub;
    // This test uses the engine directly instead of the fixture's helper. The load request takes
    // effect at the start of the next frame, so the single frame below covers both the load and
    // the hub's first frame.
    engine.RegisterScene("Level", [&] { hub = AddHub(45); });
    engine.LoadScene("Level");
    Frames(1);

    ASSERT_TRUE(hub);
    EXPECT_EQ(GameManager::Instance(), hub.get());
    // The hub has moved out of the scene that built it, which is what lets it survive the next
    // load.
    EXPECT_EQ(hub->gameObject().scene(), &engine.keptScene());
    EXPECT_EQ(engine.targetFrameRate(), 45);
    EXPECT_EQ(hub->gameState(), GameState::Prepare);
    // A new hub already is in Prepare: its first frame announces the load and nothing else.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"CompleteLoadingModel"});
}

TEST_F(GameStateHubTest, AnnouncementWaitsForTheFirstFrameNotTheCreation) {
    Frames(1);
    auto& hub = GameObject::Create("GameManager").AddComponent<GameManager>();
    // Outside a scene builder the creation step runs at once, so the hub is already current
    // although it has announced nothing yet.
    EXPECT_EQ(GameManager::Instance(), &hub);
    EXPECT_TRUE(recorder.calls.empty());

    Frames(1);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"CompleteLoadingModel"});
}

TEST_F(GameStateHubTest, HubSurvivingALoadWithoutAHubKeepsItsStateAndStaysQuiet) {
    Ref<GameManager> hub = LoadHubScene("Level");
    // GameOver is a state that a fresh hub does not have, so a reset or a replacement during the
    // load would be noticed below.
    hub->GameOver();
    recorder.clear();

    LoadScene("Menu", [] {});
    // Extra frames give a repeated announcement time to show up; the hub's first-frame work must
    // not run again for a new scene.
    Frames(3);

    ASSERT_TRUE(hub);
    EXPECT_EQ(GameManager::Instance(), hub.get());
    EXPECT_EQ(hub->gameState(), GameState::GameOver);
    EXPECT_TRUE(recorder.calls.empty());
}

// Hub calls made between frames, in order.
enum class Call { StartGame, GameOver, PrepareGame, PlayerDied, FinishLoading, Loading };

// One row of the table: the calls to make, then the exact events, the final state and the game
// count they must leave. The events exclude the announcement from loading the scene, since the
// record is cleared before the calls.
struct TransitionCase {
    const char* name;
    std::vector<Call> calls;
    std::vector<std::string> events;
    GameState finalState;
    int gameCount;
};

// Lets the test framework print a failing row by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const TransitionCase& c) {
    return out << c.name;
}

class GameStateHubTransitionTest : public GameStateHubTest,
                                   public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(GameStateHubTransitionTest, CallsMoveTheStateAndRaiseOnlyRealChanges) {
    Ref<GameManager> hub = LoadHubScene("Level");
    // Drops the announcement of the hub's first frame, leaving only what the listed calls raise.
    recorder.clear();

    for (Call call : GetParam().calls) {
        switch (call) {
            case Call::StartGame:
                // Called between frames, it takes effect at the end of the next frame.
                hub->StartGame();
                // Without this frame the next call in the list would still find the old state. The
                // other calls act immediately and need no frame.
                Frames(1);
                break;
            case Call::GameOver:
                hub->GameOver();
                break;
            case Call::PrepareGame:
                hub->PrepareGame();
                break;
            case Call::PlayerDied:
                hub->PlayerController_PlayerDied();
                break;
            case Call::FinishLoading:
                hub->FinishLoading();
                break;
            case Call::Loading:
                hub->Loading();
                break;
        }
    }

    EXPECT_EQ(recorder.calls, GetParam().events);
    EXPECT_EQ(hub->gameState(), GetParam().finalState);
    EXPECT_EQ(GameManager::GameCount(), GetParam().gameCount);
}

// The rows separate changes of state from mere announcements. Two GameOver calls raise one event,
// since the second finds the state already set, yet the count goes from 0 to 1 to 2. PrepareGame
// moves Playing back to Prepare and then announces the load, while FinishLoading makes the same
// announcement and leaves the state at Playing. The last argument turns each row's name into part
// of the test name, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Calls, GameStateHubTransitionTest,
    ::testing::Values(TransitionCase{"StartThenGameOver",
                                     {Call::StartGame, Call::GameOver},
                                     {"GameStateChanged(Playing, Prepare)",
                                      "GameStateChanged(GameOver, Playing)"},
                                     GameState::GameOver,
                                     1},
                      TransitionCase{"GameOverTwiceRaisesOnceAndCountsTwice",
                                     {Call::GameOver, Call::GameOver},
                                     {"GameStateChanged(GameOver, Prepare)"},
                                     GameState::GameOver,
                                     2},
                      TransitionCase{"SecondStartFindsPlayAlreadyOn",
                                     {Call::StartGame, Call::StartGame},
                                     {"GameStateChanged(Playing, Prepare)"},
                                     GameState::Playing,
                                     0},
                      TransitionCase{"PlayAgainAfterGameOver",
                                     {Call::StartGame, Call::GameOver, Call::StartGame},
                                     {"GameStateChanged(Playing, Prepare)",
                                      "GameStateChanged(GameOver, Playing)",
                                      "GameStateChanged(Playing, GameOver)"},
                                     GameState::Playing,
                                     1},
                      TransitionCase{"PrepareFromPlayingAnnouncesTheLoad",
                                     {Call::StartGame, Call::PrepareGame},
                                     {"GameStateChanged(Playing, Prepare)",
                                      "GameStateChanged(Prepare, Playing)", "CompleteLoadingModel"},
                                     GameState::Prepare,
                                     0},
                      TransitionCase{"PrepareWhilePreparedOnlyAnnounces",
                                     {Call::PrepareGame},
                                     {"CompleteLoadingModel"},
                                     GameState::Prepare,
                                     0},
                      TransitionCase{"CraftDeathEndsTheGame",
                                     {Call::StartGame, Call::PlayerDied},
                                     {"GameStateChanged(Playing, Prepare)",
                                      "GameStateChanged(GameOver, Playing)"},
                                     GameState::GameOver,
                                     1},
                      TransitionCase{"FinishLoadingOnlyAnnounces",
                                     {Call::StartGame, Call::FinishLoading},
                                     {"GameStateChanged(Playing, Prepare)", "CompleteLoadingModel"},
                                     GameState::Playing,
                                     0},
                      TransitionCase{"LoadingOnlyRaisesTheStartOfLoading",
                                     {Call::Loading},
                                     {"StartLoadingModel"},
                                     GameState::Prepare,
                                     0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStateHubTest, CountKeepsRisingAcrossHubsAndCanBeWritten) {
    Ref<GameManager> first = LoadHubScene("Level");
    first->GameOver();
    // Loading the second scene replaces the first hub, but the count of 1 carries over because it
    // is static.
    Ref<GameManager> second = LoadHubScene("Other");
    second->GameOver();
    EXPECT_EQ(GameManager::GameCount(), 2);

    GameManager::set_GameCount(10);
    second->GameOver();
    EXPECT_EQ(GameManager::GameCount(), 11);
}

TEST_F(GameStateHubTest, TwoStartGameCallsInOneFrameRaisePlayingOnceAtTheFrameEnd) {
    Ref<GameManager> hub = LoadHubScene("Level");
    recorder.clear();

    InFrame([&] {
        hub->StartGame();
        hub->StartGame();
        // Still Prepare inside the step: the calls only schedule the change.
        EXPECT_EQ(hub->gameState(), GameState::Prepare);
    });
    // Two more frames would reveal a second Playing event if the second call had been put off
    // instead of merged.
    Frames(2);

    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"late update", "GameStateChanged(Playing, Prepare)"}));
    EXPECT_EQ(hub->gameState(), GameState::Playing);
}

TEST_F(GameStateHubTest, GameOverInTheFrameOfAStartGameIsFollowedByPlayingAtTheFrameEnd) {
    Ref<GameManager> hub = LoadHubScene("Level");
    recorder.clear();

    InFrame([&] {
        hub->StartGame();
        // GameOver acts at once and does not cancel the scheduled start. The state therefore goes
        // from Prepare to GameOver during the step and to Playing after the late step, and the
        // game still counts as one that ended.
        hub->GameOver();
    });

    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"GameStateChanged(GameOver, Prepare)", "late update",
                                        "GameStateChanged(Playing, GameOver)"}));
    EXPECT_EQ(hub->gameState(), GameState::Playing);
    EXPECT_EQ(GameManager::GameCount(), 1);
}

TEST_F(GameStateHubTest, HubOfALaterSceneReplacesTheOldOneAtOnceAndListenersStay) {
    Ref<GameManager> first = LoadHubScene("Level");
    first->StartGame();
    Frames(1);
    // The old hub must be out of Prepare here, or the check that the new one begins there would
    // prove nothing.
    ASSERT_EQ(first->gameState(), GameState::Playing);
    recorder.clear();

    Ref<GameManager> second;
    LoadScene("Next", [&] {
        second = AddHub();
        // Created right after the new hub: the old one must already be gone.
        GameObject::Create("Probe").AddComponent<AwakeProbe>().onAwake = [&] {
            // Evaluated when the probe is created, not when the builder runs, so it tells whether
            // the old hub was destroyed immediately or left until later in the frame.
            recorder(first ? "old hub alive" : "old hub gone");
        };
    });

    ASSERT_TRUE(second);
    EXPECT_FALSE(first);
    EXPECT_EQ(GameManager::Instance(), second.get());
    // The old hub's whole object has left the kept scene, not just its component.
    EXPECT_EQ(engine.keptScene().rootObjects().size(), 1u);
    // The new hub has its own state and starts in Prepare, so only the load is announced.
    EXPECT_EQ(second->gameState(), GameState::Prepare);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"old hub gone", "CompleteLoadingModel"}));

    recorder.clear();
    // The listeners were attached before either hub existed, and they hear the second one without
    // subscribing again.
    second->GameOver();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"GameStateChanged(GameOver, Prepare)"});
}

TEST_F(GameStateHubTest, PendingStartOnAReplacedHubEndsWithIt) {
    Ref<GameManager> first = LoadHubScene("Level");
    recorder.clear();

    // The load happens before the end of the next frame, where the start would take effect.
    first->StartGame();
    Ref<GameManager> second = LoadHubScene("Next");
    // Two frames pass the point where the old start was due. Had it outlived its hub, a change to
    // Playing would appear in the record.
    Frames(2);

    EXPECT_FALSE(first);
    EXPECT_EQ(second->gameState(), GameState::Prepare);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"CompleteLoadingModel"});
}

TEST_F(GameStateHubTest, PendingRestartOnAReplacedHubEndsWithItButTheFlagIsTaken) {
    Ref<GameManager> first = LoadHubScene("Level");
    recorder.clear();

    // The flag is set at once, while the delayed reload belongs to the hub that was asked.
    // Replacing that hub during the delay drops the reload but leaves the flag for its successor.
    first->RestartGame(0.5f);
    Ref<GameManager> second = LoadHubScene("Next");
    Frames(60);

    // The new hub took the restart flag and started play; the old wait never reloaded.
    EXPECT_FALSE(GameManager::isRestart);
    // A reload by the old wait would have built this scene a second time.
    EXPECT_EQ(builds["Next"], 1);
    EXPECT_EQ(engine.activeScene().name(), "Next");
    EXPECT_EQ(second->gameState(), GameState::Playing);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"CompleteLoadingModel",
                                                        "GameStateChanged(Playing, Prepare)"}));
}

TEST_F(GameStateHubTest, RestartFlagMakesTheNextHubPlayAtTheEndOfItsFirstFrame) {
    // Set by hand to test the flag on its own, without the delay and reload of a real restart.
    GameManager::isRestart = true;

    Ref<GameManager> hub;
    LoadScene("Level", [&] {
        hub = AddHub();
        GameObject::Create("Marker").AddComponent<FrameDriver>().onLateUpdate = [this] {
            recorder("late update");
        };
    });

    // The hub clears the flag when it takes it, so a later hub does not start play by itself.
    EXPECT_FALSE(GameManager::isRestart);
    EXPECT_EQ(hub->gameState(), GameState::Playing);
    // The start goes through the same end-of-frame path as an ordinary one: the load is announced
    // first, the late step follows, and only then does the state change.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"CompleteLoadingModel", "late update",
                                                        "GameStateChanged(Playing, Prepare)"}));
}

TEST_F(GameStateHubTest, RestartReloadsTheActiveSceneAfterTheDelayInGameTime) {
    Ref<GameManager> old = LoadHubScene("Level");
    recorder.clear();

    engine.set_timeScale(0);
    old->RestartGame(1.0f);
    EXPECT_TRUE(GameManager::isRestart);
    // Five seconds of frame time pass, but at time scale 0 none of it is game time, so the
    // one-second wait does not advance.
    Frames(20, 0.25);
    EXPECT_EQ(builds["Level"], 1);

    // At half speed a quarter-second frame is an eighth of a second of game time: the wait
    // ends in the eighth frame and the scene loads at the start of the ninth.
    engine.set_timeScale(0.5f);
    // Seven frames give 7 × 0.125 = 0.875 seconds, just short of the delay. These fractions are
    // exact in binary, so rounding cannot shift the frame in which the wait ends.
    Frames(7, 0.25);
    EXPECT_EQ(builds["Level"], 1);
    EXPECT_TRUE(recorder.calls.empty());
    // The first of these brings the total to 1.0 and ends the wait; the second performs the load
    // and is also the new hub's first frame.
    Frames(2, 0.25);
    EXPECT_EQ(builds["Level"], 2);

    // The reload builds a hub like any other load, so even the hub that asked for the restart is
    // replaced.
    EXPECT_FALSE(old);
    EXPECT_EQ(CurrentHub()->gameState(), GameState::Playing);
    EXPECT_FALSE(GameManager::isRestart);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"CompleteLoadingModel",
                                                        "GameStateChanged(Playing, Prepare)"}));
}

TEST_F(GameStateHubTest, RestartIntoASceneWithoutAHubKeepsTheFlagUntilAHubStarts) {
    Ref<GameManager> hub = LoadHubScene("Level");
    // The hub from the first scene stays alive here, so it can restart a scene that holds no hub
    // of its own. The active scene is now Menu, and that is what gets reloaded.
    LoadScene("Menu", [this] { ++builds["Menu"]; });
    recorder.clear();

    hub->RestartGame(0);
    // Even with a delay of 0 the reload is not immediate: one frame ends the wait and the next one
    // loads.
    Frames(2);

    EXPECT_EQ(builds["Menu"], 2);
    EXPECT_EQ(GameManager::Instance(), hub.get());
    EXPECT_EQ(hub->gameState(), GameState::Prepare);
    // The flag is taken when a hub starts, and the surviving hub has already started, so the flag
    // waits and the state stays at Prepare.
    EXPECT_TRUE(GameManager::isRestart);
    EXPECT_TRUE(recorder.calls.empty());

    // The builder registered earlier runs again and makes a new hub, which replaces the survivor
    // and takes the waiting flag in its first frame.
    engine.LoadScene("Level");
    Frames(1);
    EXPECT_FALSE(hub);
    EXPECT_FALSE(GameManager::isRestart);
    // The local reference is empty by now, so the new hub has to be looked up.
    EXPECT_EQ(CurrentHub()->gameState(), GameState::Playing);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"CompleteLoadingModel",
                                                        "GameStateChanged(Playing, Prepare)"}));
}

}  // namespace
