// Enemy levels: the label, the health stat and the attacks' damage from one level asset; and the
// stub components that do nothing.

#include "Scripts/MyScripts/Missions/EnemyLevel.h"
#include "Scripts/MyScripts/Missions/EnemyStubs.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {
using engine::GameObject;
using testsupport::EngineTest;

// Checks that one level asset sets an enemy's label, health and attack damage, and that incomplete
// enemies are logged and left as they are. Each `LevelCase` fills an asset, the scene connects it
// to an `EnemyLevel` with its stats, text and attack triggers, and the results are read after
// loading. Separate tests cover default values and missing pieces.
struct LevelCase {
    const char* name;
    int level, health, damage;
    const char* label;
};

class EnemyLevelTest : public EngineTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(EnemyLevelTest, SetsTheLabelHealthAndEveryAttack) {
    auto& data = engine.CreateAsset<EnemyLevelAsset>("Level");
    // Level 0 marks the case that keeps the asset's own defaults. Its health and damage are then
    // not used, and the label must show level 1.
    if (GetParam().level != 0) {
        data.level = GetParam().level;
        data.health = GetParam().health;
        data.damage = GetParam().damage;
    }
    engine::Text* label = nullptr;
    engine::animal::Stats* stats = nullptr;
    std::vector<engine::animal::AttackTrigger*> attacks;
    LoadScene("Enemy", [&] {
        GameObject& enemy = GameObject::Create("Enemy");
        stats = &enemy.AddComponent<engine::animal::Stats>();
        // Health is the second entry and starts at 1, so both a missed write and a write to the
        // wrong entry show up. "Stamina" must keep its 50.
        stats->stats = {{"Stamina", 50, nullptr}, {"Health", 1, nullptr}};
        auto& level = enemy.AddComponent<EnemyLevel>();
        level.levelAsset = data;
        level.stats = stats;
        label = &enemy.AddComponent<engine::Text>();
        level.levelText = label;
        // Two triggers, so updating only the first one would fail.
        for (int i = 0; i < 2; ++i) {
            attacks.push_back(&GameObject::Create("Bite", &enemy.transform())
                                   .AddComponent<engine::animal::AttackTrigger>());
            level.mAttackTriggers.emplace_back(attacks.back());
        }
    });
    EXPECT_EQ(label->text(), GetParam().label);
    // Compared with the asset and not with the parameter, so the same check serves the case with
    // defaults.
    EXPECT_EQ(stats->stats[1].Value(), static_cast<float>(data.health));
    EXPECT_EQ(stats->stats[0].Value(), 50);
    for (auto* attack : attacks)
        EXPECT_EQ(attack->enemyStatModifier.Value, static_cast<float>(data.damage));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, EnemyLevelTest,
    testing::Values(LevelCase{"Defaults", 0, 10, 10,
                              "<b><color=yellow>Level: </color></b><color=red>1</color>"},
                    LevelCase{"Bear", 5, 150, 120,
                              "<b><color=yellow>Level: </color></b><color=red>5</color>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs no scene: the objects are built directly and show the values a component has before anyone
// sets them.
TEST(EnemyLevelDefaults, TheAssetAndTheStubsKeepTheirDefaults) {
    const EnemyLevelAsset data;
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(data.health, 10);
    EXPECT_EQ(data.damage, 10);
    const EnemyContactDamager damager;
    EXPECT_EQ(damager.AttackDistance, 4);
    EXPECT_EQ(damager.AttackTime, 1);
    EXPECT_EQ(damager.DamageAmountMin, 5);
    EXPECT_EQ(damager.DamageAmountMax, 10);
}

class EnemyLevelSceneDataTest : public EngineTest {};

TEST_F(EnemyLevelSceneDataTest, MissingPiecesAreLoggedAndSkipped) {
    engine::animal::Stats* stats = nullptr;
    LoadScene("Enemy", [&] {
        GameObject::Create("NoAsset").AddComponent<EnemyLevel>();
        GameObject& one = GameObject::Create("OneStat");
        stats = &one.AddComponent<engine::animal::Stats>();
        // The only entry is named "Health" and still must not change. Health is taken by its
        // position as the second entry, so a list of one has none; a lookup by name would turn
        // this 3 into the asset's 10.
        stats->stats = {{"Health", 3, nullptr}};
        auto& level = one.AddComponent<EnemyLevel>();
        level.levelAsset = engine.CreateAsset<EnemyLevelAsset>("Level");
        level.stats = stats;
        // An empty slot in the trigger list must be passed over without ending the load.
        level.mAttackTriggers.emplace_back(nullptr);
    });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no level asset"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "health left as it is"));
    EXPECT_EQ(stats->stats[0].Value(), 3);
}

}  // namespace
