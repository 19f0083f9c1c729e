// How a mission level's state machine drives the game-state hub and the sound service.

#include "Scripts/MyScripts/LevelManagerNew.h"
#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/platform/Audio.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <ostream>
#include <string>
#include <vector>

namespace {
using _Vantrel::GameManager;
using _Vantrel::GameState;
using _Vantrel::SoundManager;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Ref;
using testsupport::EngineTest;
using testsupport::Recorder;

// Opens the steps no scene data binds, so a level can reach a win without Win().
class OpenLevelManager : public LevelManagerNew {
public:
    using LevelManagerNew::OnSpawningCompleted;
    using LevelManagerNew::set_numberOfEnemies;
};

// Both services are on by default, so a test names just what it leaves out, as in {.hub = false,
// .sound = false}.
struct Services {
    bool hub = true;
    bool sound = true;
};

/// The current hub; using it when there is none fails the test instead of crashing it.
Ref<GameManager> CurrentHub() {
    return GameManager::Instance();
}

Ref<SoundManager> CurrentSoundService() {
    return SoundManager::Instance();
}

class LevelManagerNewServicesTest : public EngineTest {
protected:
    void SetUp() override {
        // These two are static on GameManager and outlive a single test. Without the reset, a
        // count left by an earlier ending would add to the gameCount that the later cases expect.
        GameManager::isRestart = false;
        GameManager::set_GameCount(0);
        // The clips have to exist before AddSoundService looks them up by name. The same names
        // then show up in the recorded "play ..." lines.
        engine.CreateAsset<AudioClip>("rewarded", 1.0f);
        engine.CreateAsset<AudioClip>("gameOver", 2.0f);
        // The hub's event belongs to the class, not to an instance, so it can be subscribed to
        // before a hub exists. That is how the switch made during the scene's first frame gets
        // recorded.
        subscriptions.push_back(
            GameManager::GameStateChanged.Subscribe([this](GameState now, GameState old) {
                // The hub passes the new state first and the old one second, the reverse of
                // levelStateChanged. "(GameOver, Playing)" therefore means Playing became
                // GameOver, while "(Intro, Win)" means Intro became Win.
                recorder(fmt::format("hub GameStateChanged({}, {})", ToString(now), ToString(old)));
            }));
        // The entry holds the object's name as well as the clip, so a sound sent to the Music
        // source instead of Effects would fail the comparison. The volume shows how a repeated
        // sound is scaled.
        subscriptions.push_back(AudioSource::played.Subscribe([this](const engine::AudioPlay& p) {
            recorder(fmt::format("play {} on {} at {}", p.clip->name(),
                                 p.source->gameObject().name(), p.volume));
        }));
    }

    /// Loads a mission scene holding the level manager and the services asked for, and runs
    /// its first frame.
    OpenLevelManager& LoadMission(Services services = {}) {
        // Filled in by the scene builder below, which has to run before LoadScene returns because
        // the pointer is dereferenced straight afterwards.
        OpenLevelManager* level = nullptr;
        LoadScene("Mission", [&] {
            if (services.hub)
                GameObject::Create("GameManager").AddComponent<GameManager>();
            if (services.sound)
                AddSoundService();
            level = &GameObject::Create("LevelManager").AddComponent<OpenLevelManager>();
            // Subscribing inside the builder, not after the load, means that level events raised
            // during the first frame would be recorded too.
            Watch(*level);
        });
        return *level;
    }

    // Builds the service by hand, since no scene data fills its fields: two sources on child
    // objects, and the two clips the endings play. It relies on the assets made in SetUp.
    void AddSoundService() {
        auto& root = GameObject::Create("SoundManager");
        auto& service = root.AddComponent<SoundManager>();
        service.bgmSource =
            GameObject::Create("Music", &root.transform()).AddComponent<AudioSource>();
        service.sfxSource =
            GameObject::Create("Effects", &root.transform()).AddComponent<AudioSource>();
        service.rewarded.clip = engine.FindAsset<AudioClip>("rewarded");
        service.gameOver.clip = engine.FindAsset<AudioClip>("gameOver");
    }

    void Watch(LevelManagerNew& level) {
        subscriptions.push_back(
            level.levelStateChanged.Subscribe([this](MyLevelState from, MyLevelState to) {
                recorder(fmt::format("levelStateChanged({}, {})", ToString(from), ToString(to)));
            }));
        subscriptions.push_back(
            level.levelCompleted.Subscribe([this] { recorder("levelCompleted"); }));
        subscriptions.push_back(level.levelFailed.Subscribe([this] { recorder("levelFailed"); }));
    }

    Recorder recorder;
    // Declared after the recorder, so it is destroyed first. The handlers write to the recorder
    // and must be gone before it is.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(LevelManagerNewServicesTest, LevelStartPutsTheHubInPlayAtTheEndOfTheFirstFrame) {
    LoadMission();

    EXPECT_EQ(CurrentHub()->gameState(), GameState::Playing);
    // Comparing the whole list also shows that the hub changed state once and that the level
    // raised no event of its own while starting.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"hub GameStateChanged(Playing, Prepare)"});
}

TEST_F(LevelManagerNewServicesTest, LevelStartFindsAHubKeptFromAnEarlierScene) {
    // The first scene has a hub but no level, so the hub stays in Prepare. The mission then brings
    // no hub, and Playing can be reached only if the first one survives the scene change and the
    // level finds it.
    LoadScene("Boot", [] { GameObject::Create("GameManager").AddComponent<GameManager>(); });
    ASSERT_EQ(CurrentHub()->gameState(), GameState::Prepare);

    LoadMission({.hub = false, .sound = false});

    EXPECT_EQ(CurrentHub()->gameState(), GameState::Playing);
}

// Win and Lose are the direct calls. The other two reach a win through the enemy count, a path
// that involves neither the hub nor the sound service.
enum class Op { Win, Lose, Decrement, SpawningCompletedWithNoEnemies };

// One run of operations on a freshly loaded level, with the full ordered record expected and the
// resulting GameCount.
struct EndingCase {
    const char* name;
    std::vector<Op> ops;
    std::vector<std::string> record;
    int gameCount;
};

std::ostream& operator<<(std::ostream& out, const EndingCase& c) {
    return out << c.name;
}

class LevelManagerNewServicesEndingTest : public LevelManagerNewServicesTest,
                                          public ::testing::WithParamInterface<EndingCase> {};

TEST_P(LevelManagerNewServicesEndingTest, EndingsCallTheHubThenChangeStateThenPlayTheirSound) {
    auto& level = LoadMission();
    // Drops the "(Playing, Prepare)" entry from loading, so each expected record begins with the
    // ending itself.
    recorder.clear();

    for (Op op : GetParam().ops) {
        switch (op) {
            case Op::Win:
                level.Win();
                break;
            case Op::Lose:
                level.Lose();
                break;
            case Op::Decrement:
                level.DecrementNumberOfEnemies();
                break;
            case Op::SpawningCompletedWithNoEnemies:
                // A fresh level counts one enemy. With that left in place, the end of spawning
                // would stop at AllEnemiesSpawned and not go on to Win.
                level.set_numberOfEnemies(0);
                level.OnSpawningCompleted();
                break;
        }
    }

    EXPECT_EQ(recorder.calls, GetParam().record);
    // The count follows direct calls, not state changes: Win twice gives 2 although the state
    // changes once, and a win by decrement adds nothing.
    EXPECT_EQ(GameManager::GameCount(), GetParam().gameCount);
}

// No frame passes between operations, so in WinTwice the second play of the same clip comes at
// 0.5. In LoseThenWin two different clips each play at 1, which shows that the scaling is kept per
// sound. The hub reports GameOver once in either case, because it is already in that state on the
// second call.
INSTANTIATE_TEST_SUITE_P(
    Endings, LevelManagerNewServicesEndingTest,
    ::testing::Values(
        EndingCase{"Win",
                   {Op::Win},
                   {"hub GameStateChanged(GameOver, Playing)", "levelStateChanged(Intro, Win)",
                    "levelCompleted", "play rewarded on Effects at 1"},
                   1},
        EndingCase{"Lose",
                   {Op::Lose},
                   {"hub GameStateChanged(GameOver, Playing)", "levelStateChanged(Intro, Lose)",
                    "levelFailed", "play gameOver on Effects at 1"},
                   1},
        // The hub and the sound hear every call; the level's own events only real changes.
        EndingCase{
            "WinTwice",
            {Op::Win, Op::Win},
            {"hub GameStateChanged(GameOver, Playing)", "levelStateChanged(Intro, Win)",
             "levelCompleted", "play rewarded on Effects at 1", "play rewarded on Effects at 0.5"},
            2},
        EndingCase{"LoseThenWin",
                   {Op::Lose, Op::Win},
                   {"hub GameStateChanged(GameOver, Playing)", "levelStateChanged(Intro, Lose)",
                    "levelFailed", "play gameOver on Effects at 1", "levelStateChanged(Lose, Win)",
                    "levelCompleted", "play rewarded on Effects at 1"},
                   2},
        // A win reached through the enemy count tells neither service.
        EndingCase{"WinByTheLastEnemy",
                   {Op::Decrement},
                   {"levelStateChanged(Intro, Win)", "levelCompleted"},
                   0},
        EndingCase{"WinWhenSpawningEndsWithNoEnemiesLeft",
                   {Op::SpawningCompletedWithNoEnemies},
                   {"levelStateChanged(Intro, AllEnemiesSpawned)",
                    "levelStateChanged(AllEnemiesSpawned, Win)", "levelCompleted"},
                   0},
        EndingCase{"LoseThenWinByTheLastEnemy",
                   {Op::Lose, Op::Decrement},
                   {"hub GameStateChanged(GameOver, Playing)", "levelStateChanged(Intro, Lose)",
                    "levelFailed", "play gameOver on Effects at 1", "levelStateChanged(Lose, Win)",
                    "levelCompleted"},
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

// One decrement takes the count from 1 to 0 and wins the level, yet the hub stays in Playing and
// the reward sound is not started.
TEST_F(LevelManagerNewServicesTest, WinThroughTheEnemyCountLeavesTheHubPlaying) {
    auto& level = LoadMission();
    level.DecrementNumberOfEnemies();

    EXPECT_EQ(level.levelState(), MyLevelState::Win);
    EXPECT_EQ(CurrentHub()->gameState(), GameState::Playing);
    EXPECT_EQ(CurrentSoundService()->rewarded.simultaneousPlayCount, 0);
}

// One direct ending run with some services left out. The record lists what the remaining parts
// still do, in their usual order.
struct MissingCase {
    const char* name;
    Services services;
    Op ending;
    std::vector<std::string> record;
};

std::ostream& operator<<(std::ostream& out, const MissingCase& c) {
    return out << c.name;
}

class LevelManagerNewServicesMissingTest : public LevelManagerNewServicesTest,
                                           public ::testing::WithParamInterface<MissingCase> {};

TEST_P(LevelManagerNewServicesMissingTest, MissingServicesAreSkippedAndTheRestRuns) {
    const MissingCase& c = GetParam();
    auto& level = LoadMission(c.services);
    recorder.clear();

    // Anything other than Op::Win runs Lose, so a case here should use just those two values.
    if (c.ending == Op::Win)
        level.Win();
    else
        level.Lose();

    EXPECT_EQ(recorder.calls, c.record);
    EXPECT_EQ(level.levelState(), c.ending == Op::Win ? MyLevelState::Win : MyLevelState::Lose);
    // The count is kept by the hub. Without one it stays at the 0 set in SetUp, even though the
    // level still ends.
    EXPECT_EQ(GameManager::GameCount(), c.services.hub ? 1 : 0);
    // A missing service is skipped silently: neither a warning nor an error is logged.
    EXPECT_TRUE(log.entries().empty());
}

// Each of the three incomplete service sets is run with both endings. The complete set is covered
// by the Endings cases above.
INSTANTIATE_TEST_SUITE_P(
    Services, LevelManagerNewServicesMissingTest,
    ::testing::Values(MissingCase{"WinWithoutHub",
                                  {.hub = false, .sound = true},
                                  Op::Win,
                                  {"levelStateChanged(Intro, Win)", "levelCompleted",
                                   "play rewarded on Effects at 1"}},
                      MissingCase{"LoseWithoutHub",
                                  {.hub = false, .sound = true},
                                  Op::Lose,
                                  {"levelStateChanged(Intro, Lose)", "levelFailed",
                                   "play gameOver on Effects at 1"}},
                      MissingCase{"WinWithoutSoundService",
                                  {.hub = true, .sound = false},
                                  Op::Win,
                                  {"hub GameStateChanged(GameOver, Playing)",
                                   "levelStateChanged(Intro, Win)", "levelCompleted"}},
                      MissingCase{"LoseWithoutSoundService",
                                  {.hub = true, .sound = false},
                                  Op::Lose,
                                  {"hub GameStateChanged(GameOver, Playing)",
                                   "levelStateChanged(Intro, Lose)", "levelFailed"}},
                      MissingCase{"WinWithNeither",
                                  {.hub = false, .sound = false},
                                  Op::Win,
                                  {"levelStateChanged(Intro, Win)", "levelCompleted"}},
                      MissingCase{"LoseWithNeither",
                                  {.hub = false, .sound = false},
                                  Op::Lose,
                                  {"levelStateChanged(Intro, Lose)", "levelFailed"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
