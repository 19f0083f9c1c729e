/*
 * Checks the level state machine on its own, with no hub or sound service in the scene: enemy
 * counting, state changes, the events they raise and the single registered instance. The fixture
 * writes level events and non-info log entries into one recorder, so a test can compare their
 * relative order as a single list. Most flows are table cases that Apply turns into calls on a
 * freshly loaded level. The remaining tests cover what a list of calls can't show, such as what a
 * handler reads in the middle of an operation, overridden steps, a duplicate manager and a change
 * of scene. Levels have to be configured and watched inside the scene builder, before their
 * creation step runs.
 */
#include "Scripts/MyScripts/LevelManagerNew.h"

#include "support/EngineTest.h"

#include <fmt/format.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::Ref;
using testsupport::EngineTest;
using testsupport::Recorder;

// Compared with the logged text as a whole, so rewording the message in the level manager means
// changing it here too.
constexpr const char* kNegativeCount =
    "[LEVEL] There should never be a negative number of enemies. Something broke!";

// Opens the steps no scene data binds, so they can be driven directly.
class OpenLevelManager : public LevelManagerNew {
public:
    using LevelManagerNew::ChangeLevelState;
    using LevelManagerNew::IntroCompleted;
    using LevelManagerNew::OnSpawningCompleted;
};

// Runs a step once its frame has begun: after the scene's creation handlers and before the
// end-of-frame destruction.
class Probe : public engine::Component {
public:
    // Has to be set before the object's Start runs, because calling an empty std::function throws.
    // Setting it inside the scene builder is early enough.
    std::function<void()> onStart;
    void Start() override { onStart(); }
};

class LevelManagerNewTest : public EngineTest {
protected:
    void SetUp() override {
        // Sends warnings and errors to the same recorder as the events. This lets a case check
        // that the negative count is logged after its change event and before any win that
        // follows.
        m_Sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level != engine::LogLevel::Info)
                recorder(fmt::format("log {}: {}", engine::ToString(e.level), e.text));
        });
    }
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed, or
    // a later log entry would call into a dead object.
    void TearDown() override { engine::Log::RemoveSink(m_Sink); }

    /// Loads a mission scene with one level manager, recording every event it raises from
    /// before its creation step.
    template <class T = OpenLevelManager>
    T& LoadLevel(int startingCurrency = 0) {
        T* level = nullptr;
        LoadScene("Mission", [&] {
            level = &GameObject::Create("LevelManager").AddComponent<T>();
            // Set while the scene is still being built, because the creation step reads it to make
            // the currency. LoadLevel(150) then gives a current currency of 150.
            level->startingCurrency = startingCurrency;
            Watch(*level);
        });
        return *level;
    }

    // Records in the order the events are raised. The count handler logs the value passed with the
    // event, which can differ from what numberOfEnemies() returns once the operation is over: -1
    // is reported and then reset to 0.
    void Watch(LevelManagerNew& level) {
        subscriptions.push_back(
            level.levelStateChanged.Subscribe([this](MyLevelState from, MyLevelState to) {
                recorder(fmt::format("levelStateChanged({}, {})", ToString(from), ToString(to)));
            }));
        subscriptions.push_back(
            level.levelCompleted.Subscribe([this] { recorder("levelCompleted"); }));
        subscriptions.push_back(level.levelFailed.Subscribe([this] { recorder("levelFailed"); }));
        subscriptions.push_back(level.numberOfEnemiesChanged.Subscribe(
            [this](int count) { recorder(fmt::format("numberOfEnemiesChanged({})", count)); }));
    }

    Recorder recorder;
    // Owns the listeners: clearing it detaches them, which one test uses on purpose. Being
    // declared after the recorder, it is also destroyed before the recorder its handlers write to.
    std::vector<engine::Subscription> subscriptions;

private:
    int m_Sink = 0;
};

TEST_F(LevelManagerNewTest, CreationStartsInIntroWithOneEnemyAndTheStartingCurrency) {
    auto& level = LoadLevel(150);
    EXPECT_EQ(level.levelState(), MyLevelState::Intro);
    EXPECT_EQ(level.numberOfEnemies(), 1);
    // Stops the test here if there is no currency, since the next line dereferences it.
    ASSERT_NE(level.currency(), nullptr);
    EXPECT_EQ(level.currency()->currentCurrency(), 150);
    EXPECT_FALSE(level.isGameOver());
    EXPECT_EQ(level.numberOfHomeBases(), 0);
    EXPECT_EQ(level.numberOfHomeBasesLeft(), 0);
    EXPECT_EQ(level.GetAllHomeBasesHealth(), 0.0f);
    EXPECT_EQ(LevelManagerNew::instance(), &level);
    // The initial state and count are set without raising events: a new level has one enemy, but
    // no "numberOfEnemiesChanged(1)" is recorded.
    EXPECT_TRUE(recorder.calls.empty());
}

enum class Op {
    Win,
    Lose,
    Increment,
    Decrement,
    BuildingCompleted,
    IntroCompleted,
    SpawningCompleted,
    ChangeToIntro,
};

// Takes an OpenLevelManager because IntroCompleted, OnSpawningCompleted and ChangeLevelState are
// opened up there and not called on the base type.
void Apply(OpenLevelManager& level, Op op) {
    switch (op) {
        case Op::Win:
            return level.Win();
        case Op::Lose:
            return level.Lose();
        case Op::Increment:
            return level.IncrementNumberOfEnemies();
        case Op::Decrement:
            return level.DecrementNumberOfEnemies();
        case Op::BuildingCompleted:
            return level.BuildingCompleted();
        case Op::IntroCompleted:
            return level.IntroCompleted();
        case Op::SpawningCompleted:
            return level.OnSpawningCompleted();
        case Op::ChangeToIntro:
            return level.ChangeLevelState(MyLevelState::Intro);
    }
}

// Operations to run in order on a fresh level in Intro with one enemy, then the exact record,
// final state and final count expected.
struct FlowCase {
    const char* name;
    std::vector<Op> ops;
    std::vector<std::string> calls;
    MyLevelState state;
    int enemies;
};

// Cases print as their names in test listings.
void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelManagerNewFlowTest : public LevelManagerNewTest,
                                public ::testing::WithParamInterface<FlowCase> {};

TEST_P(LevelManagerNewFlowTest, RaisesItsEventsInOrder) {
    const FlowCase& c = GetParam();
    auto& level = LoadLevel();
    for (const Op op : c.ops)
        Apply(level, op);
    EXPECT_EQ(recorder.calls, c.calls);
    EXPECT_EQ(level.levelState(), c.state);
    EXPECT_EQ(level.numberOfEnemies(), c.enemies);
    // Derived from the expected state, so each case also checks that the game counts as over in
    // Win and Lose and in no other state. A level that leaves Win for Building would no longer be
    // over.
    EXPECT_EQ(level.isGameOver(), c.state == MyLevelState::Win || c.state == MyLevelState::Lose);
}

// Matches the line the fixture's sink builds from an entry's level and text.
const std::string kLogNegative = std::string("log error: ") + kNegativeCount;

// A decrement at zero raises the event with -1, logs the error, resets the count to 0 and then
// tries to win. If the state is already Win, nothing more follows; after a loss, the level changes
// from Lose to Win and completes again. Win and Lose leave the count alone, so
// WinTwiceCompletesOnce still ends with one enemy. Neither ending is final: IntroCompleted moves a
// won level back to Building, and with no enemies left the end of spawning then passes through
// AllEnemiesSpawned to a second completion.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelManagerNewFlowTest,
    ::testing::Values(
        FlowCase{"FreshLevelIsWonByOneDecrement",
                 {Op::Decrement},
                 {"numberOfEnemiesChanged(0)", "levelStateChanged(Intro, Win)", "levelCompleted"},
                 MyLevelState::Win,
                 0},
        FlowCase{"TwoIncrementsTakeThreeDecrements",
                 {Op::Increment, Op::Increment, Op::Decrement, Op::Decrement, Op::Decrement},
                 {"numberOfEnemiesChanged(2)", "numberOfEnemiesChanged(3)",
                  "numberOfEnemiesChanged(2)", "numberOfEnemiesChanged(1)",
                  "numberOfEnemiesChanged(0)", "levelStateChanged(Intro, Win)", "levelCompleted"},
                 MyLevelState::Win,
                 0},
        FlowCase{"DecrementAboveZeroLeavesTheState",
                 {Op::Increment, Op::Decrement},
                 {"numberOfEnemiesChanged(2)", "numberOfEnemiesChanged(1)"},
                 MyLevelState::Intro,
                 1},
        FlowCase{"DecrementAtZeroInWinOnlyReportsTheFault",
                 {Op::Decrement, Op::Decrement},
                 {"numberOfEnemiesChanged(0)", "levelStateChanged(Intro, Win)", "levelCompleted",
                  "numberOfEnemiesChanged(-1)", kLogNegative},
                 MyLevelState::Win,
                 0},
        FlowCase{"DecrementAtZeroAfterALossWins",
                 {Op::Decrement, Op::Lose, Op::Decrement},
                 {"numberOfEnemiesChanged(0)", "levelStateChanged(Intro, Win)", "levelCompleted",
                  "levelStateChanged(Win, Lose)", "levelFailed", "numberOfEnemiesChanged(-1)",
                  kLogNegative, "levelStateChanged(Lose, Win)", "levelCompleted"},
                 MyLevelState::Win,
                 0},
        FlowCase{"WinTwiceCompletesOnce",
                 {Op::Win, Op::Win},
                 {"levelStateChanged(Intro, Win)", "levelCompleted"},
                 MyLevelState::Win,
                 1},
        FlowCase{"LoseTwiceFailsOnce",
                 {Op::Lose, Op::Lose},
                 {"levelStateChanged(Intro, Lose)", "levelFailed"},
                 MyLevelState::Lose,
                 1},
        FlowCase{"WinAfterALoss",
                 {Op::Lose, Op::Win},
                 {"levelStateChanged(Intro, Lose)", "levelFailed", "levelStateChanged(Lose, Win)",
                  "levelCompleted"},
                 MyLevelState::Win,
                 1},
        FlowCase{"LossAfterAWin",
                 {Op::Win, Op::Lose},
                 {"levelStateChanged(Intro, Win)", "levelCompleted", "levelStateChanged(Win, Lose)",
                  "levelFailed"},
                 MyLevelState::Lose,
                 1},
        FlowCase{"IncrementAfterAWinLeavesTheState",
                 {Op::Win, Op::Increment},
                 {"levelStateChanged(Intro, Win)", "levelCompleted", "numberOfEnemiesChanged(2)"},
                 MyLevelState::Win,
                 2},
        FlowCase{"BuildingCompletedStartsSpawningOnce",
                 {Op::BuildingCompleted, Op::BuildingCompleted},
                 {"levelStateChanged(Intro, SpawningEnemies)"},
                 MyLevelState::SpawningEnemies,
                 1},
        FlowCase{"IntroCompletedStartsBuilding",
                 {Op::IntroCompleted},
                 {"levelStateChanged(Intro, Building)"},
                 MyLevelState::Building,
                 1},
        FlowCase{"AllSpawnedWithEnemiesLeftWaitsForTheLastDecrement",
                 {Op::SpawningCompleted, Op::Decrement},
                 {"levelStateChanged(Intro, AllEnemiesSpawned)", "numberOfEnemiesChanged(0)",
                  "levelStateChanged(AllEnemiesSpawned, Win)", "levelCompleted"},
                 MyLevelState::Win,
                 0},
        FlowCase{
            "AllSpawnedWithNoneLeftWinsAtOnce",
            {Op::Decrement, Op::IntroCompleted, Op::SpawningCompleted},
            {"numberOfEnemiesChanged(0)", "levelStateChanged(Intro, Win)", "levelCompleted",
             "levelStateChanged(Win, Building)", "levelStateChanged(Building, AllEnemiesSpawned)",
             "levelStateChanged(AllEnemiesSpawned, Win)", "levelCompleted"},
            MyLevelState::Win,
            0},
        FlowCase{
            "ChangeToTheCurrentStateDoesNothing", {Op::ChangeToIntro}, {}, MyLevelState::Intro, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelManagerNewTest, NegativeCountIsLoggedAsAnError) {
    auto& level = LoadLevel();
    level.DecrementNumberOfEnemies();
    // Discards what loading and the first, valid decrement may have logged, so the single entry
    // expected below comes from the decrement at zero.
    log.Clear();
    level.DecrementNumberOfEnemies();
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.entries()[0].text, kNegativeCount);
}

// Here the handlers read the level itself and not their arguments, which shows what other code
// sees while an event is being raised.
TEST_F(LevelManagerNewTest, HandlersRunInsideTheOperationAfterTheStateIsWritten) {
    auto& level = LoadLevel();
    std::vector<std::string> seen;
    // The three subscriptions are held in locals declared after the vector they write to, so they
    // end before it does.
    auto onCount = level.numberOfEnemiesChanged.Subscribe(
        [&](int) { seen.push_back(fmt::format("count {}", level.numberOfEnemies())); });
    auto onState = level.levelStateChanged.Subscribe(
        [&](MyLevelState, MyLevelState) { seen.push_back(ToString(level.levelState())); });
    auto onWin = level.levelCompleted.Subscribe(
        [&] { seen.push_back(level.isGameOver() ? "over" : "not over"); });

    // The first decrement gives "count 0", "Win", "over", and the loss gives "Lose". The second
    // decrement then lets the handler see -1 before the level wins again.
    level.DecrementNumberOfEnemies();
    level.Lose();
    level.DecrementNumberOfEnemies();

    // The count is reset only after the change event has carried the negative value.
    EXPECT_EQ(seen, (std::vector<std::string>{"count 0", "Win", "over", "Lose", "count -1", "Win",
                                              "over"}));
}

TEST_F(LevelManagerNewTest, WorksWithoutListeners) {
    auto& level = LoadLevel();
    // Detaches the event handlers but not the log sink, which is registered separately. The
    // negative-count error is therefore the one entry that can still reach the recorder.
    subscriptions.clear();
    level.DecrementNumberOfEnemies();
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(level.levelState(), MyLevelState::Win);
    EXPECT_EQ(level.numberOfEnemies(), 0);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{kLogNegative}));
}

// A level manager that replaces a step: the others reach it through the virtual slot.
class TracingLevelManager : public OpenLevelManager {
public:
    // Still null while the scene loads, as the test sets it afterwards. The overrides dereference
    // it without a check, so creation must not go through ChangeLevelState.
    Recorder* trace = nullptr;

protected:
    void ChangeLevelState(MyLevelState newState) override {
        (*trace)(fmt::format("ChangeLevelState({})", ToString(newState)));
        // The trace is written before the base step runs, so each "ChangeLevelState(...)" entry
        // comes ahead of the event it causes.
        OpenLevelManager::ChangeLevelState(newState);
    }
    // Does not call the base step, so levelCompleted is not raised. In the record, "own
    // completion" stands where "levelCompleted" would be.
    void SafelyCallLevelCompleted() override { (*trace)("own completion"); }
};

// Lose, the last decrement, IntroCompleted and OnSpawningCompleted each have to go through the
// overridden ChangeLevelState. The final call does so twice: the count is already 0, so
// AllEnemiesSpawned leads directly to Win within the same call.
TEST_F(LevelManagerNewTest, DerivedManagerReplacesStepsCalledByTheOthers) {
    auto& level = LoadLevel<TracingLevelManager>();
    level.trace = &recorder;

    level.Lose();
    level.DecrementNumberOfEnemies();
    level.IntroCompleted();
    level.OnSpawningCompleted();

    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{
                  "ChangeLevelState(Lose)", "levelStateChanged(Intro, Lose)", "levelFailed",
                  "numberOfEnemiesChanged(0)", "ChangeLevelState(Win)",
                  "levelStateChanged(Lose, Win)", "own completion", "ChangeLevelState(Building)",
                  "levelStateChanged(Win, Building)", "ChangeLevelState(AllEnemiesSpawned)",
                  "levelStateChanged(Building, AllEnemiesSpawned)", "ChangeLevelState(Win)",
                  "levelStateChanged(AllEnemiesSpawned, Win)", "own completion"}));
}

TEST_F(LevelManagerNewTest, SecondManagerInTheSceneSetsItselfUpAndIsThenDestroyed) {
    // Held as Ref and not as plain pointers, because the second manager is destroyed during the
    // load and its Ref must then test as false.
    Ref<LevelManagerNew> first;
    Ref<LevelManagerNew> second;
    // What the probe saw during the frame. The defaults differ from the expected values, for
    // example Win instead of Intro, so the test fails if the probe never runs.
    struct Seen {
        bool alive = false;
        int enemies = 0;
        MyLevelState state = MyLevelState::Win;
        int currency = 0;
        LevelManagerNew* instance = nullptr;
    } seen;
    LoadScene("Mission", [&] {
        auto& a = GameObject::Create("LevelManager").AddComponent<LevelManagerNew>();
        a.startingCurrency = 100;
        auto& b = GameObject::Create("LevelManager (1)").AddComponent<LevelManagerNew>();
        b.startingCurrency = 200;
        first = a;
        second = b;
        // Looks at the scene after both managers have been created but before the duplicate is
        // removed, a moment the test body can't reach once LoadScene has returned. The lambda
        // refers to locals, which works because it runs during the load.
        GameObject::Create("Probe").AddComponent<Probe>().onStart = [&] {
            seen.alive = static_cast<bool>(second);
            if (second) {
                seen.enemies = second->numberOfEnemies();
                seen.state = second->levelState();
                seen.currency = second->currency()->currentCurrency();
            }
            seen.instance = LevelManagerNew::instance();
        };
    });

    EXPECT_TRUE(seen.alive);
    EXPECT_EQ(seen.enemies, 1);
    EXPECT_EQ(seen.state, MyLevelState::Intro);
    // The duplicate completes its own setup, with its own 200, before it goes. Being second does
    // not cut its creation step short.
    EXPECT_EQ(seen.currency, 200);
    // first is dereferenced below, so the test stops here if the wrong manager was destroyed.
    ASSERT_TRUE(first);
    EXPECT_EQ(seen.instance, first.get());

    EXPECT_FALSE(second);
    EXPECT_EQ(LevelManagerNew::instance(), first.get());
    // The duplicate's setup leaves the surviving manager's currency at its own 100.
    EXPECT_EQ(first->currency()->currentCurrency(), 100);
}

TEST_F(LevelManagerNewTest, NextMissionSceneRegistersItsOwnManager) {
    LoadLevel();
    // An empty scene replaces the mission, so the first manager is destroyed with nothing to take
    // its place.
    LoadScene("Menu", [] {});
    // The old manager's destruction step kept the registration, which reads as absent.
    EXPECT_FALSE(LevelManagerNew::instanceExists());
    EXPECT_EQ(LevelManagerNew::instance(), nullptr);

    // The stale registration must not make the new manager look like a duplicate. It takes over as
    // the instance, and the currency of 40 shows that it was set up from its own values.
    auto& next = LoadLevel<LevelManagerNew>(40);
    EXPECT_TRUE(LevelManagerNew::instanceExists());
    EXPECT_EQ(LevelManagerNew::instance(), &next);
    EXPECT_EQ(next.currency()->currentCurrency(), 40);
}

}  // namespace
