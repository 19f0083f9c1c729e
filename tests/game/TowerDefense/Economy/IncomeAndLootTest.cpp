// Level income ticks and loot on death.
#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"
#include "Scripts/Core/Health/SimpleAlignment.h"
#include "Scripts/TowerDefense/Economy/CurrencyGainer.h"
#include "Scripts/TowerDefense/Economy/LootDrop.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

using Core::Economy::Currency;
using TowerDefense::Economy::CurrencyChangeInfo;
using TowerDefense::Economy::CurrencyGainer;

// One row of the table: what the gainer is set to, how many frames of what length it is ticked,
// and what must come out. The balance starts at 0, so expectedCurrency is income alone;
// expectedEvents counts announcements apart from the money.
struct IncomeCase {
    const char* name;
    float rate;
    int addition;
    float frameTime;
    int frames;
    int expectedCurrency;
    int expectedEvents;
};

class IncomeTest : public testing::TestWithParam<IncomeCase> {};

// Balance and announcements are checked separately because they can part: an addition of 0 leaves
// the balance alone and still raises currencyChanged.
TEST_P(IncomeTest, PaysAtMostOnceAFrameAtItsRate) {
    const IncomeCase& c = GetParam();
    Currency currency(0);
    CurrencyGainer gainer;
    gainer.constantCurrencyAddition = c.addition;
    gainer.constantCurrencyGainRate = c.rate;
    gainer.Initialize(currency);
    int events = 0;
    auto sub = gainer.currencyChanged.Subscribe([&](const CurrencyChangeInfo&) { ++events; });
    for (int i = 0; i < c.frames; ++i)
        gainer.Tick(c.frameTime);
    EXPECT_EQ(currency.currentCurrency(), c.expectedCurrency);
    EXPECT_EQ(events, c.expectedEvents);
}

// A rate of 2 means a period of 0.5 s. Eight frames of 0.25 s make 2 s, so 4 payments of 5 give
// 20. Three frames of 1 s each span two periods but pay once apiece, giving 15 and not 30. With
// addition 0 at rate 1, four half-second frames announce twice and the balance stays 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncomeTest,
    testing::Values(IncomeCase{"HalfSecondPeriod", 2, 5, 0.25f, 8, 20, 4},
                    IncomeCase{"NoCatchUpAtOneFramePerSecond", 2, 5, 1, 3, 15, 3},
                    IncomeCase{"RateZeroNeverPays", 0, 5, 1, 10, 0, 0},
                    IncomeCase{"AdditionZeroStillAnnounces", 1, 0, 0.5f, 4, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// FAIL() returns from the test at once, so the check after the catch runs just when the exception
// came. An exception of another type would escape the catch and fail the test as well.
TEST(IncomeRules, ANegativeRateIsRefusedAndKept) {
    Currency currency(0);
    CurrencyGainer gainer;
    gainer.constantCurrencyGainRate = -1;
    try {
        gainer.Initialize(currency);
        FAIL() << "no error";
    } catch (const engine::ArgumentException& error) {
        EXPECT_EQ(error.paramName(), "currencyGainRate");
    }
    // The refused value stays in the field; Initialize does not replace it with 0 or a default.
    EXPECT_FLOAT_EQ(gainer.constantCurrencyGainRate, -1);
}

// A rate change must keep the time already counted. After 0.75 s under a 1 s period nothing is
// due; at rate 2 the period is 0.5 s, so the next tick pays 1. Had the change restarted the count,
// 0.01 s would pay nothing.
TEST(IncomeRules, ARateChangeAppliesFromTheElapsedTime) {
    Currency currency(0);
    CurrencyGainer gainer;
    gainer.Initialize(currency, 1, 1);  // 1 s period
    gainer.Tick(0.75f);
    gainer.UpdateGainRate(2);  // 0.5 s: already past it
    gainer.Tick(0.01f);
    EXPECT_EQ(currency.currentCurrency(), 1);
}

// The difference is the second argument minus the first, 4 - 10 = -6, so a loss is negative.
TEST(IncomeRules, ChangeInfoCarriesTheDifference) {
    const CurrencyChangeInfo info(10, 4);
    EXPECT_EQ(info.difference, -6);
    EXPECT_EQ(info.absoluteDifference, 6);
}

class LootTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The two sides name each other as opponents, which makes the players a harming source for
        // the enemy.
        players.opponents.emplace_back(enemies);
        enemies.opponents.emplace_back(players);
        LoadScene("Loot", [this] {
            engine::GameObject& object = engine::GameObject::Create("LevelManager");
            object.AddComponent<TowerDefense::Level::WaveManager>();
            // The tests count from this 10: one paid death makes 13, two make 16.
            object.AddComponent<TowerDefense::Level::LevelManager>().startingCurrency = 10;
            engine::GameObject& enemy = engine::GameObject::Create("Enemy");
            auto& health = enemy.AddComponent<Core::Health::DamageableBehaviour>();
            // A maximum of 5 makes the hits of 5 in these tests lethal in one blow.
            health.configuration.SetMaxHealth(5);
            health.configuration.Init();
            health.configuration.alignment.objectReference = &enemies;
            enemy.AddComponent<TowerDefense::Economy::LootDrop>().lootDropped = 3;
            this->enemy = health;
        });
    }
    int currency() {
        return TowerDefense::Level::LevelManager::instance()->currency().currentCurrency();
    }

    Core::Health::SimpleAlignment players;
    Core::Health::SimpleAlignment enemies;
    engine::Ref<Core::Health::DamageableBehaviour> enemy;
};

TEST_F(LootTest, AKillByAHarmingSourcePaysOncePerLife) {
    enemy->TakeDamage(5, {}, &players);
    EXPECT_EQ(currency(), 13);
    // Enabled again, as a pooled enemy is, it pays for its next death too.
    enemy->gameObject().SetActive(false);
    enemy->gameObject().SetActive(true);
    // Health is put back by hand, so the second hit of 5 kills again.
    enemy->configuration.SetHealth(5);
    enemy->TakeDamage(5, {}, &players);
    EXPECT_EQ(currency(), 16);
}

TEST_F(LootTest, AnEnemySwitchedOffByItsOwnDeathStillPays) {
    // An agent goes back to its pool (switched off) from its death's first handler, before the
    // loot hears of it.
    auto putAway = enemy->died.Subscribe(
        [](Core::Health::DamageableBehaviour& dead) { dead.gameObject().SetActive(false); });
    enemy->TakeDamage(5, {}, &players);
    EXPECT_EQ(currency(), 13);
    enemy->gameObject().SetActive(true);
    // The handler is still subscribed, so the second death switches the object off too. Reaching
    // 16 shows that being switched off in mid-death neither loses the payment nor spoils the next
    // life.
    enemy->configuration.SetHealth(5);
    enemy->TakeDamage(5, {}, &players);
    EXPECT_EQ(currency(), 16);
}

// The two halves rule out different causes. First the health is refilled without switching the
// object off and on, so it is the same life. Then a new life does begin, but with the loot
// component disabled.
TEST_F(LootTest, NeitherASecondDeathInOneLifeNorADeathWhileSwitchedOffPays) {
    enemy->TakeDamage(5, {}, &players);
    enemy->configuration.SetHealth(5);
    enemy->TakeDamage(5, {}, &players);
    EXPECT_EQ(currency(), 13) << "the same life";

    enemy->gameObject().SetActive(false);
    enemy->gameObject().SetActive(true);
    enemy->GetComponent<TowerDefense::Economy::LootDrop>()->set_enabled(false);
    enemy->configuration.SetHealth(5);
    enemy->TakeDamage(5, {}, &players);
    EXPECT_EQ(currency(), 13) << "switched off";
}

// The damage equals that of the paying tests; the null alignment is the one difference, and the
// balance stays at the starting 10.
TEST_F(LootTest, ADeathWithoutAHarmingAlignmentPaysNothing) {
    enemy->TakeDamage(5, {}, nullptr);
    EXPECT_EQ(currency(), 10);
}

}  // namespace
