// The tower-defense level's states and events, home bases, and its waves.
#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"
#include "Scripts/TowerDefense/Agents/Agent.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/PlayerHomeBase.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"
#include "Scripts/TowerDefense/Nodes/Node.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using testing::ElementsAre;
using testsupport::Recorder;
using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;
using TowerDefense::Level::PlayerHomeBase;
using TowerDefense::Level::Wave;
using TowerDefense::Level::WaveManager;

/// An intro that completes when the test says so.
class TestIntro : public TowerDefense::Level::LevelIntro {
public:
    // Publishes the base class's completion call, so a test can end the intro at any moment, even
    // after the level has moved on.
    void Complete() { SafelyCallIntroCompleted(); }
};

// Builds a level from a few switches and writes its events as strings into one recorder. As all
// events share that list, ElementsAre checks their order relative to one another as well as their
// content.
class LevelFlowTest : public testsupport::EngineTest {
protected:
    /// A level of `bases` home bases of 10 health, its waves set by `waves`, with an intro that
    /// the test completes (`intro`) or none.
    LevelManager& BuildLevel(int bases, const std::function<void(WaveManager&)>& waves = {},
                             bool withIntro = false) {
        LoadScene("Level", [this, bases, waves, withIntro] {
            for (int i = 0; i < bases; ++i) {
                auto& base = engine::GameObject::Create("Base" + std::to_string(i))
                                 .AddComponent<PlayerHomeBase>();
                // The maximum is set before Init, so a base starts with 10 current health: two
                // bases total 20, and a hit of 3 leaves 7.
                base.configuration.SetMaxHealth(10);
                base.configuration.Init();
                homeBases.emplace_back(base);
            }
            // The wave manager is added to this object before the level manager, so it is already
            // there, with its waves, when the level is created.
            engine::GameObject& object = engine::GameObject::Create("LevelManager");
            auto& manager = object.AddComponent<WaveManager>();
            // Calling an empty std::function throws, so a level without waves skips the call.
            if (waves)
                waves(manager);
            auto& level = object.AddComponent<LevelManager>();
            // The fixture keeps its own list as well, because KillBase picks bases by index.
            level.homeBases = homeBases;
            if (withIntro) {
                intro = object.AddComponent<TestIntro>();
                level.intro = intro;
            }
            // Before the manager's creation steps, as scene data would be.
            subscriptions.push_back(
                level.levelStateChanged.Subscribe([this](LevelState from, LevelState to) {
                    // Gives strings such as "state Intro->Building", which the tests compare
                    // literally.
                    record(std::string("state ") + std::string(ToString(from)) + "->" +
                           std::string(ToString(to)));
                }));
        });
        // The instance is there once the scene has loaded. The handlers below are subscribed after
        // the level's creation, so they record what happens from here on; the state handler above
        // is the one that catches changes made while loading.
        LevelManager& level = *LevelManager::instance();
        subscriptions.push_back(level.levelCompleted.Subscribe([this] { record("completed"); }));
        subscriptions.push_back(level.levelFailed.Subscribe([this] { record("failed"); }));
        subscriptions.push_back(
            level.homeBaseDestroyed.Subscribe([this] { record("base destroyed"); }));
        subscriptions.push_back(level.numberOfEnemiesChanged.Subscribe(
            [this](int n) { record("enemies " + std::to_string(n)); }));
        return level;
    }

    // Deals 100 against a health of 10, so one call is fatal. The index must be below the number
    // of bases given to BuildLevel.
    void KillBase(int index) {
        homeBases[static_cast<std::size_t>(index)]->TakeDamage(100, {}, nullptr);
    }

    std::vector<engine::Ref<PlayerHomeBase>> homeBases;
    // Empty unless BuildLevel was asked for an intro, so call Complete on it in those tests only.
    engine::Ref<TestIntro> intro;
    // Holds the subscriptions beyond BuildLevel, where they are made, so the handlers go on
    // recording during the test.
    std::vector<engine::Subscription> subscriptions;
    Recorder record;
};

// The change happens inside the scene load, before BuildLevel returns. It is in the record because
// the state handler is subscribed while the scene is being built.
TEST_F(LevelFlowTest, WithoutIntroTheLevelIsBuildingFromItsCreation) {
    LevelManager& level = BuildLevel(1);
    EXPECT_EQ(level.levelState(), LevelState::Building);
    EXPECT_THAT(record.calls, ElementsAre("state Intro->Building"));
}

TEST_F(LevelFlowTest, TheIntrosEndLeadsToBuilding) {
    LevelManager& level = BuildLevel(1, {}, true);
    EXPECT_EQ(level.levelState(), LevelState::Intro);
    intro->Complete();
    EXPECT_EQ(level.levelState(), LevelState::Building);
    EXPECT_THAT(record.calls, ElementsAre("state Intro->Building"));
}

// The parameter is the state the level is forced into before the intro reports its end.
class IntroEndTest : public LevelFlowTest, public testing::WithParamInterface<LevelState> {};

TEST_P(IntroEndTest, InAnyLaterStateChangesNothing) {
    // A wave still to spawn and an enemy alive, so that no state moves on by itself.
    const auto oneWave = [](WaveManager& manager) {
        auto& wave = engine::GameObject::Create("Wave", &manager.transform()).AddComponent<Wave>();
        // The middle value is the delay. At 100 seconds, and with no frame stepped, the spawn
        // never comes due, so SpawningEnemies holds; an empty wave list would complete at once.
        wave.spawnInstructions.push_back({{}, 100, {}});
        manager.waves.emplace_back(wave);
    };
    LevelManager& level = BuildLevel(1, oneWave, true);
    // With a count of zero, AllEnemiesSpawned would pass straight on to Win and the check of the
    // forced state would fail.
    level.IncrementNumberOfEnemies();
    level.ChangeLevelState(GetParam());
    ASSERT_EQ(level.levelState(), GetParam());
    // Drops the enemy count and the forced change, so whatever is in the record afterwards was
    // caused by the intro's end.
    record.clear();
    intro->Complete();
    EXPECT_EQ(level.levelState(), GetParam());
    EXPECT_THAT(record.calls, testing::IsEmpty());
}

// The last argument names the cases after their states. GoogleTest accepts letters, digits and
// underscores there, so a new state needs a name of that form.
INSTANTIATE_TEST_SUITE_P(States, IntroEndTest,
                         testing::Values(LevelState::Building, LevelState::SpawningEnemies,
                                         LevelState::AllEnemiesSpawned, LevelState::Lose,
                                         LevelState::Win),
                         [](const auto& info) { return std::string(ToString(info.param)); });

// Three transitions happen inside the one BuildingCompleted call: no waves means spawning is done,
// and no enemies means the level is won. The "completed" event has to follow the change to Win, so
// a listener already finds the final state.
TEST_F(LevelFlowTest, SpawningCompletedWithNoEnemyWinsInOrder) {
    LevelManager& level = BuildLevel(1);
    record.clear();
    level.BuildingCompleted();  // no waves: spawning completes at once
    EXPECT_THAT(record.calls, ElementsAre("state Building->SpawningEnemies",
                                          "state SpawningEnemies->AllEnemiesSpawned",
                                          "state AllEnemiesSpawned->Win", "completed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[LEVEL] No Waves on wave manager. Calling spawningCompleted"));
}

TEST_F(LevelFlowTest, TheWavesStartOnceAndOnlyFromIntroOrBuilding) {
    int started = 0;
    LevelManager& level = BuildLevel(1);
    // Adds 1 for a change into SpawningEnemies and 0 for other changes. The subscription is
    // declared after the counter and so is destroyed before it.
    auto sub = level.levelStateChanged.Subscribe(
        [&](LevelState, LevelState to) { started += to == LevelState::SpawningEnemies; });
    // One living enemy stops the level at AllEnemiesSpawned; otherwise the first BuildingCompleted
    // would run through to Win and the second call would not meet an unfinished level.
    level.IncrementNumberOfEnemies();
    level.BuildingCompleted();
    level.BuildingCompleted();
    EXPECT_EQ(level.levelState(), LevelState::AllEnemiesSpawned);
    EXPECT_EQ(started, 1);
    // The count goes from 1 to 0 once spawning is over, and that is what wins.
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(level.levelState(), LevelState::Win);
    level.BuildingCompleted();  // pressing start again after the end changes nothing
    EXPECT_EQ(level.levelState(), LevelState::Win);
    EXPECT_EQ(started, 1);
}

// Zero enemies is a win only after the last spawn. The wave here still has an instruction waiting,
// as no frame is stepped, so killing the one enemy leaves the level in SpawningEnemies.
TEST_F(LevelFlowTest, EnemyCountReachingZeroBetweenWavesDoesNotWin) {
    LevelManager& level = BuildLevel(1, [](WaveManager& manager) {
        auto& wave = manager.gameObject().AddComponent<Wave>();
        wave.spawnInstructions.push_back({});
        manager.waves.emplace_back(wave);
    });
    level.BuildingCompleted();
    level.IncrementNumberOfEnemies();
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(level.levelState(), LevelState::SpawningEnemies);
}

// The event carries the raw result, 0 - 1 = -1, and the stored count is then put back to 0. A
// listener to the event therefore has to cope with a negative number.
TEST_F(LevelFlowTest, ADecrementFromZeroIsLoggedAndKeptAtZero) {
    LevelManager& level = BuildLevel(1);
    record.clear();
    level.DecrementNumberOfEnemies();
    EXPECT_THAT(record.calls, ElementsAre("enemies -1"));
    EXPECT_EQ(level.numberOfEnemies(), 0);
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "[LEVEL] There should never be a negative number of enemies. Something broke!"));
}

TEST_F(LevelFlowTest, TheLastHomeBaseToFallLosesTheLevel) {
    LevelManager& level = BuildLevel(2);
    EXPECT_FLOAT_EQ(level.GetAllHomeBasesHealth(), 20);
    record.clear();
    // The first loss raises the base event alone, as one base still stands.
    KillBase(0);
    EXPECT_THAT(record.calls, ElementsAre("base destroyed"));
    EXPECT_EQ(level.numberOfHomeBasesLeft(), 1);
    // For the last base the order is base event, change to Lose, then "failed", so a listener to
    // the failure sees a level already in its final state.
    KillBase(1);
    EXPECT_THAT(record.calls,
                ElementsAre("base destroyed", "base destroyed", "state Building->Lose", "failed"));
    EXPECT_TRUE(level.isGameOver());
    EXPECT_FLOAT_EQ(level.GetAllHomeBasesHealth(), 0);
}

TEST_F(LevelFlowTest, ABaseFallingAfterAWinLeavesTheLevelWon) {
    LevelManager& level = BuildLevel(1);
    // Without waves or enemies this wins on the spot, which makes Win the state in which the base
    // falls.
    level.BuildingCompleted();
    ASSERT_EQ(level.levelState(), LevelState::Win);
    KillBase(0);
    EXPECT_EQ(level.levelState(), LevelState::Win);
}

// The sum over an empty list is 0, so a level without bases can still be asked for its health.
TEST_F(LevelFlowTest, NoBasesHaveNoHealth) {
    EXPECT_FLOAT_EQ(BuildLevel(0).GetAllHomeBasesHealth(), 0);
}

TEST_F(LevelFlowTest, HomeBasePlaysItsHitEffectWhenDamaged) {
    BuildLevel(1);
    auto& pfx = homeBases[0]->gameObject().AddComponent<engine::ParticleSystem>();
    // Assigned before the frame below, so the effect is in place by the time the base is hit.
    homeBases[0]->attackPfx = pfx;
    Frames(1);  // the base subscribes before its first frame
    homeBases[0]->TakeDamage(3, {}, nullptr);
    EXPECT_EQ(pfx.playCount, 1);
    EXPECT_FLOAT_EQ(homeBases[0]->configuration.currentHealth(), 7);
}

// Waves: the test's waves count their spawns instead of spawning agents (the agents' tests
// spawn real ones).
template <class Base>
class Counting : public Base {
public:
    // The frame number of each spawn: the size tells how many there were, the values when they
    // came.
    std::vector<int> spawnFrames;

protected:
    // Ignores its arguments, which is why the tests can leave the configuration and node of an
    // instruction empty. No agent is made, so the level's enemy count stays where the test put it.
    void SpawnAgent(TowerDefense::Agents::AgentConfiguration*,
                    TowerDefense::Nodes::Node*) override {
        spawnFrames.push_back(engine::Engine::Current().frameCount());
    }
};
using CountingWave = Counting<Wave>;
using CountingTimedWave = Counting<TowerDefense::Level::TimedWave>;

class WaveTest : public LevelFlowTest {
protected:
    // The order of the calls is the order in which the waves run. The list of delays gives one
    // instruction per entry, and an empty list gives an empty wave. Callers keep the address to
    // read spawnFrames later.
    template <class W = CountingWave>
    W& AddWave(WaveManager& manager, std::vector<float> delays) {
        auto& wave = engine::GameObject::Create("Wave", &manager.transform()).AddComponent<W>();
        for (float delay : delays)
            wave.spawnInstructions.push_back({{}, delay, {}});
        manager.waves.emplace_back(wave);
        return wave;
    }

    // Call it after BuildLevel, as it reads the level's instance and its finished wave list. It
    // ends by clearing the record, so the events of loading do not show up in the expectations.
    void WatchWaves() {
        WaveManager& manager = *LevelManager::instance()->waveManager();
        // The event carries no number, so the handler reads it at the moment of the call. A
        // manager that has already moved on reports the later wave.
        subscriptions.push_back(manager.waveChanged.Subscribe([this, &manager] {
            record("wave changed to " + std::to_string(manager.waveNumber()));
        }));
        subscriptions.push_back(manager.spawningCompleted.Subscribe([this, &manager] {
            record("spawning completed, progress " + std::to_string(manager.waveProgress()));
        }));
        for (std::size_t i = 0; i < manager.waves.size(); ++i) {
            // Uses i + 1 to match waveNumber, which counts from 1.
            subscriptions.push_back(manager.waves[i]->waveCompleted.Subscribe(
                [this, i] { record("wave " + std::to_string(i + 1) + " completed"); }));
        }
        record.clear();
    }
};

TEST_F(WaveTest, InstructionsSpawnAfterTheirDelaysAndZeroDelaysInTheSameFrame) {
    CountingWave* wave = nullptr;
    LevelManager& level = BuildLevel(1, [&](WaveManager& manager) {
        wave = &AddWave(manager, {0, 0, 2});
    });
    // Taken before the start, so the expected spawns can be given as frames from here.
    const int start = engine.frameCount();
    level.BuildingCompleted();
    Frames(20, 0.25);
    // 0 becomes 0.1 s (the first frame); the second follows in that frame; the third 2 s (8
    // frames) on.
    ASSERT_EQ(wave->spawnFrames.size(), 3u);
    EXPECT_EQ(wave->spawnFrames[0], start + 1);
    EXPECT_EQ(wave->spawnFrames[1], start + 1);
    EXPECT_EQ(wave->spawnFrames[2], start + 9);
    EXPECT_FLOAT_EQ(wave->progress(), 1);
}

// The delay of 0.5 s takes about ten frames of 0.05 s; twenty leave room to spare.
TEST_F(WaveTest, ASingleWaveCompletesThenSpawningCompletes) {
    LevelManager& level = BuildLevel(1, [&](WaveManager& manager) { AddWave(manager, {0.5f}); });
    WatchWaves();
    EXPECT_FLOAT_EQ(level.waveManager()->waveProgress(), 0);
    // Keeps the level at AllEnemiesSpawned. Without it "state AllEnemiesSpawned->Win" and
    // "completed" would join the record.
    level.IncrementNumberOfEnemies();
    level.BuildingCompleted();
    Frames(20, 0.05);
    // The level heard of the end of spawning first, as it subscribed first; the wave display
    // still reads the wave's progress as 0 then.
    EXPECT_THAT(record.calls,
                ElementsAre("enemies 1", "state Building->SpawningEnemies", "wave changed to 1",
                            "wave 1 completed", "state SpawningEnemies->AllEnemiesSpawned",
                            "spawning completed, progress 0.000000"));
    EXPECT_EQ(level.waveManager()->waveNumber(), 1);
    EXPECT_FLOAT_EQ(level.waveManager()->waveProgress(), 1);
}

// Wave 2 completes while it is being started, so the manager goes on to wave 3 within that same
// step. Both change events come after that and read 3; there is no "wave changed to 2".
TEST_F(WaveTest, AnEmptyMiddleWaveCompletesAtOnceAndTheThirdStartsInTheSameFrame) {
    LevelManager& level = BuildLevel(1, [&](WaveManager& manager) {
        AddWave(manager, {0.5f});
        AddWave(manager, {});
        AddWave(manager, {0.5f});
    });
    WatchWaves();
    level.BuildingCompleted();
    // 0.6 s in all: enough for the first wave's 0.5 s, too short for the third wave to finish and
    // add its own events.
    Frames(12, 0.05);
    EXPECT_THAT(record.calls, ElementsAre("state Building->SpawningEnemies", "wave changed to 1",
                                          "wave 1 completed", "wave 2 completed",
                                          "wave changed to 3", "wave changed to 3"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[LEVEL] Empty Wave"));
    EXPECT_FLOAT_EQ(level.waveManager()->waves[1]->progress(), 0);  // not 0/0
}

TEST_F(WaveTest, ATimedWaveCompletesWhenItsTimeRunsOutSoTheLevelCanBeWon) {
    CountingTimedWave* timed = nullptr;
    CountingWave* last = nullptr;
    LevelManager& level = BuildLevel(1, [&](WaveManager& manager) {
        timed = &AddWave<CountingTimedWave>(manager, {0.5f, 5});
        // The wave gives way after 2 s although its second spawn comes 5 s after the first, at
        // about 5.5 s, so the two waves overlap.
        timed->timeToNextWave = 2;
        last = &AddWave(manager, {0.5f});
    });
    level.BuildingCompleted();
    Frames(6, 0.25);  // 1.5 s: the timed wave has spawned once and is still current
    EXPECT_EQ(timed->spawnFrames.size(), 1u);
    EXPECT_EQ(level.waveManager()->waveNumber(), 1);
    Frames(2, 0.25);  // 2 s: the next wave has started
    EXPECT_EQ(level.waveManager()->waveNumber(), 2);
    // Brings the total to 32 frames, or 8 s, well past that late spawn. The level is won because
    // the counted spawns add no living enemies.
    Frames(24, 0.25);  // the timed wave still spawns its second; the last wave ends spawning
    EXPECT_EQ(timed->spawnFrames.size(), 2u);
    EXPECT_EQ(last->spawnFrames.size(), 1u);
    EXPECT_EQ(level.levelState(), LevelState::Win);
}

TEST_F(WaveTest, AWaveStartedAgainAfterItsLastSpawnIsCheckedAndStops) {
    CountingWave* wave = nullptr;
    BuildLevel(1, [&](WaveManager& manager) { wave = &AddWave(manager, {0.5f}); });
    // Started directly and not through the level, so no manager reacts to its completion.
    wave->Init();
    Frames(12, 0.05);
    ASSERT_EQ(wave->spawnFrames.size(), 1u);
    wave->Init();  // the index is past the instructions now
    // 2 s is four times the delay. A wave still running would spawn again or log in every frame,
    // so a single error shows that it stopped.
    Frames(40, 0.05);
    EXPECT_EQ(wave->spawnFrames.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
