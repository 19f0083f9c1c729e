// The player's level table: the values a scene start pushes into the animal's variables, the
// steps up and down, and the cost sums.

#include "Scripts/Vesk/Player/PlayerUpgrades.h"

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::LogLevel;
using engine::animal::FloatVar;
using ::testing::ElementsAre;
using Vesk::Player::Data::PlayerLevelData;

/// Opens the protected steps and counts the level changes.
class OpenTable : public Vesk::Player::PlayerUpgrades {
public:
    using PlayerUpgrades::SetLevel;
    int scaled = 0;

protected:
    void ScaleUpgrade() override { ++scaled; }
};

class PlayerLevelTableTest : public testsupport::EngineTest {
protected:
    PlayerLevelTableTest() {
        // All five variables share one log, so the tests can check the order of the writes as well
        // as their values. The cast to int keeps the text short, 10 instead of 10.000000, and
        // would hide a fractional difference.
        for (FloatVar* variable : {&attack, &health, &regenerateRate, &regenerateTime, &stamina}) {
            subscriptions.push_back(
                variable->OnValueChanged.Subscribe([this, variable](const float& value) {
                    writes.push_back(variable->name() + "=" + std::to_string(int(value)));
                }));
        }
    }

    // Only the cost and the attack value vary. The other four numbers stay at the asset's own
    // defaults, which the first test expects to be 200, 2, 10 and 100.
    PlayerLevelData& Level(const std::string& name, int cost, float attackValue) {
        auto& level = engine.CreateAsset<PlayerLevelData>(name);
        level.cost = cost;
        level.attackValue = attackValue;
        level.attackFloatVar = attack;
        level.healthFloatVar = health;
        level.regenerateRateFloatVar = regenerateRate;
        level.regenerateTimeFloatVar = regenerateTime;
        level.staminaFloatVar = stamina;
        return level;
    }

    /// A table with these costs, started in a scene of its own.
    OpenTable& Start(const std::vector<int>& costs) {
        // The builder fills this pointer while the scene is being made, so it may be dereferenced
        // only after the load.
        OpenTable* made = nullptr;
        LoadScene("Play", [&] {
            made = &GameObject::Create("Player").AddComponent<OpenTable>();
            for (std::size_t k = 0; k < costs.size(); ++k) {
                // The levels go in inside the builder because the table reads them when it starts.
                // The attack values run 10, 15, 20 for indices 0, 1, 2.
                made->levels.emplace_back(
                    Level("Level" + std::to_string(k), costs[k], 10 + 5 * static_cast<float>(k)));
            }
        });
        return *made;
    }

    FloatVar& attack = engine.CreateAsset<FloatVar>("Attack");
    FloatVar& health = engine.CreateAsset<FloatVar>("Health");
    FloatVar& regenerateRate = engine.CreateAsset<FloatVar>("RegenerateRate");
    FloatVar& regenerateTime = engine.CreateAsset<FloatVar>("RegenerateTime");
    FloatVar& stamina = engine.CreateAsset<FloatVar>("Stamina");
    std::vector<std::string> writes;
    // Declared after the log its callbacks write to, so it is destroyed before it.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(PlayerLevelTableTest, AStartPushesTheFirstLevelsValuesAndFlushesThePreferences) {
    // Left unsaved on purpose: the file checked for below shows that the start wrote the
    // preferences out.
    engine::PlayerPrefs::SetInt("Unsaved", 1);
    OpenTable& table = Start({100, 250, 600});
    EXPECT_THAT(writes, ElementsAre("Attack=10", "Health=200", "RegenerateRate=2",
                                    "RegenerateTime=10", "Stamina=100"));
    EXPECT_EQ(table.currentLevel(), 0);
    EXPECT_EQ(table.currentPlayerLevel(), &*table.levels[0]);
    EXPECT_EQ(table.scaled, 1);
    EXPECT_TRUE(std::filesystem::exists(dataFolder.path() / "preferences.json"));

    // Stepping changes the level but pushes nothing.
    writes.clear();
    EXPECT_TRUE(table.UpgradePlayer());
    EXPECT_EQ(table.currentPlayerLevel(), &*table.levels[1]);
    EXPECT_TRUE(writes.empty());
    // Level 1 carries an attack value of 15, so a push on stepping would show here.
    EXPECT_EQ(attack.Value(), 10);
}

TEST_F(PlayerLevelTableTest, StepsStayWithinTheTableAndTheCostsFollowTheLevel) {
    OpenTable& table = Start({100, 250, 600});
    EXPECT_EQ(table.purchaseCost(), 100);
    // The next level's own cost, not the difference from the current one.
    EXPECT_EQ(table.GetCostForNextLevel(), 250);
    EXPECT_EQ(table.GetSellLevel(), 100);
    EXPECT_EQ(table.nextPlayerLevel(), &*table.levels[1]);
    EXPECT_FALSE(table.isAtMaxLevel());
    EXPECT_FALSE(table.DowngradePlayer());
    EXPECT_EQ(table.currentLevel(), 0);

    EXPECT_TRUE(table.UpgradePlayer());
    EXPECT_TRUE(table.UpgradePlayer());
    EXPECT_EQ(table.currentLevel(), 2);
    // -1 stands for no next level, which keeps it apart from a level that costs 0.
    EXPECT_EQ(table.GetCostForNextLevel(), -1);
    // The sell value sums the costs from level 0 through the current one: 100 + 250 + 600.
    EXPECT_EQ(table.GetSellLevel(), 950);
    EXPECT_TRUE(table.isAtMaxLevel());
    // At the top the next level is the last one again rather than null.
    EXPECT_EQ(table.nextPlayerLevel(), &*table.levels[2]);
    EXPECT_FALSE(table.UpgradePlayer());
    // One call from the start and two from the upgrades; the refused third upgrade adds none.
    EXPECT_EQ(table.scaled, 3);

    // An index outside the table is ignored, not clamped: neither the level nor the hook count
    // moves.
    table.SetLevel(5);
    table.SetLevel(-1);
    EXPECT_EQ(table.currentLevel(), 2);
    EXPECT_EQ(table.scaled, 3);
    EXPECT_TRUE(table.DowngradePlayer());
    EXPECT_EQ(table.currentLevel(), 1);
}

TEST_F(PlayerLevelTableTest, TheSellSumStopsAtTheTablesEndAndAtTheLargestNumber) {
    OpenTable& table = Start({100, 250, 600});
    // A level below 0 sums nothing, and one past the end sums the whole table. INT_MAX checks that
    // the bound is not formed by adding 1 to the level, which would overflow.
    const std::pair<int, int> sums[] = {{-1, 0},  {0, 100}, {1, 350},
                                        {2, 950}, {3, 950}, {INT_MAX, 950}};
    for (const auto& [level, sum] : sums)
        EXPECT_EQ(table.GetSellLevel(level), sum) << "level " << level;

    // The true sum would exceed INT_MAX by 90, so the result has to stop at the limit instead of
    // wrapping to a negative number.
    OpenTable& dear = Start({INT_MAX - 10, 100});
    EXPECT_EQ(dear.GetSellLevel(1), INT_MAX);
}

TEST_F(PlayerLevelTableTest, AnEmptyTableIsRefusedAtStartAndAnswersSafely) {
    OpenTable& table = Start({});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has an empty level table"));
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(table.currentPlayerLevel(), nullptr);
    EXPECT_EQ(table.nextPlayerLevel(), nullptr);
    EXPECT_EQ(table.purchaseCost(), 0);
    EXPECT_EQ(table.GetCostForNextLevel(), -1);
    EXPECT_EQ(table.GetSellLevel(), 0);
    EXPECT_FALSE(table.UpgradePlayer());
    EXPECT_FALSE(table.DowngradePlayer());
    // The start gave up before it reached the level hook, and the refused steps did not call it
    // either.
    EXPECT_EQ(table.scaled, 0);
}

// The level is initialized directly, without a table or a scene. The missing health variable drops
// only its own write; the ones after it still arrive in order.
TEST_F(PlayerLevelTableTest, ALevelPassesOverVariablesSceneDataLeftEmpty) {
    PlayerLevelData& level = Level("Lonely", 5, 30);
    level.healthFloatVar = nullptr;
    level.Initialize();
    EXPECT_THAT(writes,
                ElementsAre("Attack=30", "RegenerateRate=2", "RegenerateTime=10", "Stamina=100"));
}

}  // namespace
