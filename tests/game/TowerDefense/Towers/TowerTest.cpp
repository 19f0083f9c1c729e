// Towers: placing on an area, levels made and replaced, purchase, upgrade, downgrade and sale
// values, health across levels, and buying through the level currency.
#include "Scripts/TowerDefense/Affectors/CurrencyAffector.h"
#include "Scripts/TowerDefense/Affectors/SlowAffector.h"
#include "Scripts/TowerDefense/Agents/Agent.h"
#include "Scripts/TowerDefense/Agents/AgentSlower.h"
#include "Scripts/TowerDefense/Agents/AttackingAgent.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"
#include "Scripts/TowerDefense/Targetting/Targetter.h"
#include "Scripts/TowerDefense/Towers/Data/TowerLevelData.h"
#include "Scripts/TowerDefense/Towers/Placement/TowerPlacementGrid.h"
#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/Towers/TowerLevel.h"
#include "Scripts/TowerDefense/Towers/TowerPurchase.h"

#include "support/EngineTest.h"

#include "engine/navigation/Navigation.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Core::Utilities::IntVector2;
using testing::ElementsAre;
using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;
using TowerDefense::Towers::Tower;
using TowerDefense::Towers::TowerLevel;
using TowerDefense::Towers::TowerPurchase;
using TowerDefense::Towers::Data::TowerLevelData;
using TowerDefense::Towers::Placement::SingleTowerPlacementArea;
using TowerDefense::Towers::Placement::TowerFitStatus;
using TowerDefense::Towers::Placement::TowerPlacementGrid;

// Runs towers through their life in a small level: placed on an area, moved between levels, hit,
// sold, removed and bought with currency. TowerTemplate turns rows of cost, sell value and maximum
// health into a prefab, BuildLevel loads the scene with a grid and a single spot, and Place puts a
// tower down without paying, while TowerPurchase goes through the currency. BuildLevel has to come
// before Place, StartWaves or Currency, which use the pointers it sets. Whether the level is still
// building or running its waves changes sale values and switches affectors.
struct LevelSpec {
    int cost;
    int sell;
    int maxHealth;
};

class TowerTest : public testsupport::EngineTest {
protected:
    /// A tower template of these levels and a 2 x 1 footprint.
    engine::Prefab& TowerTemplate(const std::string& name, const std::vector<LevelSpec>& specs) {
        // One prefab for each row, in order, so the index in `specs` is the tower's level.
        std::vector<engine::Ref<engine::Prefab>> levels;
        for (std::size_t i = 0; i < specs.size(); ++i) {
            auto& data = engine.CreateAsset<TowerLevelData>(name + "Data" + std::to_string(i));
            data.cost = specs[i].cost;
            data.sell = specs[i].sell;
            data.maxHealth = specs[i].maxHealth;
            // Capturing `data` by reference is sound after the loop moves on, because it refers to
            // the asset and not to a local.
            levels.emplace_back(engine.CreateAsset<engine::Prefab>(
                name + "Level" + std::to_string(i), [&data](engine::GameObject& root) {
                    root.AddComponent<TowerLevel>().levelData = data;
                }));
        }
        // The name and the levels are copied into the builder, since the locals are gone by the
        // time a test instantiates the prefab.
        return engine.CreateAsset<engine::Prefab>(name, [name, levels](engine::GameObject& root) {
            auto& tower = root.AddComponent<Tower>();
            tower.towerName = name;
            tower.levels = levels;
            // Two cells wide, so tests can tell the whole footprint from the cell it is placed at.
            tower.dimensions = {2, 1};
        });
    }

    /// A level manager (no intro, no waves, building) and a 4 x 3 grid at (10, 0, 0).
    void BuildLevel(int currency = 1000) {
        LoadScene("Level", [this, currency] {
            engine::GameObject& levelObject = engine::GameObject::Create("LevelManager");
            levelObject.AddComponent<TowerDefense::Level::WaveManager>();
            levelObject.AddComponent<LevelManager>().startingCurrency = currency;
            engine::GameObject& gridObject = engine::GameObject::Create("Grid");
            // Moved off the origin so that a tower placed in local instead of world coordinates
            // would be noticed.
            gridObject.transform().set_position({10, 0, 0});
            grid = &gridObject.AddComponent<TowerPlacementGrid>();
            grid->dimensions = {4, 3};
            spot = &engine::GameObject::Create("Spot").AddComponent<SingleTowerPlacementArea>();
        });
        // Read after the load, once the scene's manager exists.
        level = LevelManager::instance();
    }

    // Needs a prefab with Tower on its root and a level already built; the currency is not
    // touched.
    Tower& Place(engine::Prefab& prefab, IntVector2 cell = {0, 0}) {
        Tower& tower = *engine::Instantiate(prefab).GetComponent<Tower>();
        tower.Initialize(grid, cell);
        return tower;
    }

    /// Into the waves: AllEnemiesSpawned with an enemy standing, so the level is not won.
    void StartWaves() {
        level->IncrementNumberOfEnemies();
        level->BuildingCompleted();
    }

    int Currency() const { return level->currency().currentCurrency(); }

    // Null until BuildLevel has run. The scene owns these objects.
    LevelManager* level = nullptr;
    TowerPlacementGrid* grid = nullptr;
    SingleTowerPlacementArea* spot = nullptr;
};

TEST_F(TowerTest, InitializeStandsOnTheFootprintsCentreTakesItsCellsAndMakesLevelZero) {
    engine::Prefab& prefab = TowerTemplate("Archer", {{100, 40, 50}, {50, 80, 60}});
    BuildLevel();
    Tower& tower = Place(prefab, {1, 2});
    // Two cells from column 1 have their centre at 10 + 1 + 1 = 12, and one row from row 2 at 2 +
    // 0.5 = 2.5.
    EXPECT_EQ(tower.transform().position(), (engine::Vector3{12, 0, 2.5f}));
    EXPECT_EQ(tower.placementArea(), grid);
    EXPECT_EQ(tower.gridPosition(), IntVector2(1, 2));
    EXPECT_TRUE(grid->IsTaken({1, 2}));
    EXPECT_TRUE(grid->IsTaken({2, 2}));
    // The footprint covers columns 1 and 2, so the next cell must stay free.
    EXPECT_FALSE(grid->IsTaken({3, 2}));
    EXPECT_EQ(tower.currentLevel(), 0);
    ASSERT_NE(tower.currentTowerLevel(), nullptr);
    EXPECT_EQ(tower.currentTowerLevel()->transform().parent(), &tower.transform());
    EXPECT_EQ(tower.currentTowerLevel()->parentTower(), &tower);
    // Health comes from level 0's data, not from the prefab's configuration.
    EXPECT_FLOAT_EQ(tower.configuration.currentHealth(), 50);
    EXPECT_EQ(tower.purchaseCost(), 100);
    // The price of the step to level 1 alone, not the total of both levels.
    EXPECT_EQ(tower.GetCostForNextLevel(), 50);
    EXPECT_FALSE(tower.isAtMaxLevel());
}

TEST_F(TowerTest, LevelChangesReplaceTheLevelObjectAndAreRefusedPastEitherEnd) {
    engine::Prefab& prefab = TowerTemplate("Archer", {{100, 1, 50}, {50, 1, 50}, {75, 1, 50}});
    BuildLevel();
    Tower& tower = Place(prefab);
    // A Ref turns false once its object is destroyed, which lets the test follow the old level
    // object past its end.
    const engine::Ref<TowerLevel> first(tower.currentTowerLevel());
    EXPECT_FALSE(tower.DowngradeTower());

    EXPECT_TRUE(tower.UpgradeTower());
    EXPECT_EQ(tower.currentLevel(), 1);
    // Destruction is only scheduled here; the object remains until the frame ends, so the Ref is
    // still valid on this line.
    EXPECT_TRUE(first->gameObject().destroyScheduled());
    Frames(1);
    EXPECT_FALSE(first);
    // One child means the new level replaced the old one and was not added beside it.
    EXPECT_EQ(tower.transform().childCount(), 1);

    EXPECT_TRUE(tower.UpgradeTower());
    EXPECT_TRUE(tower.isAtMaxLevel());
    // There is no next level at the top, and -1 says so; callers must not treat it as a price.
    EXPECT_EQ(tower.GetCostForNextLevel(), -1);
    const engine::Ref<TowerLevel> top(tower.currentTowerLevel());
    EXPECT_FALSE(tower.UpgradeTower());
    EXPECT_FALSE(tower.UpgradeTowerToLevel(0));  // refused at the top level
    // A refused change must leave the level object alone and not rebuild it.
    EXPECT_EQ(tower.currentTowerLevel(), top.get());
    EXPECT_TRUE(tower.DowngradeTower());
    EXPECT_EQ(tower.currentLevel(), 1);
    // Despite its name this also goes down, from level 1 to level 0 here.
    EXPECT_TRUE(tower.UpgradeTowerToLevel(0));
    EXPECT_EQ(tower.currentLevel(), 0);
    // Three levels make 0 to 2 valid, so these are the nearest indices outside on either side.
    for (const int bad : {-1, 3})
        EXPECT_FALSE(tower.UpgradeTowerToLevel(bad)) << bad;
    EXPECT_EQ(tower.currentLevel(), 0);
}

TEST_F(TowerTest, SellsForEverythingPaidWhileBuildingAndForItsLevelsValueOnceTheWavesRun) {
    engine::Prefab& prefab = TowerTemplate("Archer", {{100, 40, 50}, {50, 70, 50}, {75, 120, 50}});
    BuildLevel();
    Tower& tower = Place(prefab);
    // While building, a level sells for the sum of costs up to it: 100, then 100 + 50 = 150, then
    // 150 + 75 = 225. The sell values 40, 70 and 120 play no part yet, and an index below zero is
    // worth 0.
    EXPECT_THAT((std::vector<int>{tower.GetSellLevel(0), tower.GetSellLevel(1),
                                  tower.GetSellLevel(2), tower.GetSellLevel(-1)}),
                ElementsAre(100, 150, 225, 0));
    StartWaves();
    // Once the waves run, the value comes from the level's own `sell`, so the same tower drops
    // from 100 to 40.
    EXPECT_EQ(tower.GetSellLevel(), 40);
    tower.UpgradeTower();
    EXPECT_EQ(tower.GetSellLevel(), 70);
    EXPECT_EQ(tower.GetSellLevel(0), 70);  // the current level's, whatever is asked
}

TEST_F(TowerTest, HealthIsKeptAcrossUpgradesAndAtMostTheNewMaximumAfterADowngrade) {
    engine::Prefab& prefab = TowerTemplate("Wall", {{10, 1, 50}, {10, 1, 80}});
    BuildLevel();
    Tower& tower = Place(prefab);
    // A fraction shows the rounding, and a maximum that grows from 50 to 80 shows that health is
    // not scaled with it; scaling would give about 49.
    tower.configuration.SetHealth(30.7f);
    tower.UpgradeTower();
    EXPECT_FLOAT_EQ(tower.configuration.maxHealth, 80);
    EXPECT_FLOAT_EQ(tower.configuration.currentHealth(), 30);  // rounded down, not rescaled

    // Above level 0's maximum of 50, so keeping the health unchanged would leave it out of range.
    tower.configuration.SetHealth(70);
    tower.DowngradeTower();
    EXPECT_FLOAT_EQ(tower.configuration.maxHealth, 50);
    // Level 0 refills; what matters is never standing above the maximum.
    EXPECT_FLOAT_EQ(tower.configuration.currentHealth(), 50);
}

TEST_F(TowerTest, DowngradeBetweenHigherLevelsClampsHealthToTheSmallerMaximum) {
    engine::Prefab& prefab = TowerTemplate("Wall", {{10, 1, 50}, {10, 1, 60}, {10, 1, 90}});
    BuildLevel();
    Tower& tower = Place(prefab);
    // Going from level 2 to level 1 stays clear of the refill at level 0, so the result shows the
    // clamp alone: 85 is cut to 60.
    tower.UpgradeTowerToLevel(2);
    tower.configuration.SetHealth(85);
    tower.DowngradeTower();
    EXPECT_FLOAT_EQ(tower.configuration.maxHealth, 60);
    EXPECT_FLOAT_EQ(tower.configuration.currentHealth(), 60);
}

TEST_F(TowerTest, RemoveClearsTheCellsAndDestroysTheTowerAndOneWithoutAreaStillGoes) {
    engine::Prefab& prefab = TowerTemplate("Archer", {{100, 40, 50}});
    BuildLevel();
    Tower& placed = Place(prefab, {2, 0});
    int removed = 0;
    auto onRemoved = placed.removed.Subscribe([&](auto&) { ++removed; });
    placed.Remove();
    EXPECT_EQ(removed, 1);
    // The tower held two cells, and a fit of the whole grid proves that both were given back.
    EXPECT_EQ(grid->Fits({0, 0}, {4, 3}), TowerFitStatus::Fits);
    EXPECT_TRUE(placed.gameObject().destroyScheduled());

    Tower& loose = *engine::Instantiate(prefab).GetComponent<Tower>();
    // Without an area there is nothing to occupy, so the cell is not checked, but level 0 is still
    // made. Remove must then skip the clearing and still destroy the object.
    loose.Initialize(nullptr, {5, 5});
    EXPECT_EQ(loose.currentLevel(), 0);
    loose.Remove();
    EXPECT_TRUE(loose.gameObject().destroyScheduled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TowerTest, PlacedLevelChangedAndSoldAreAnnounced) {
    engine::Prefab& prefab = TowerTemplate("Archer", {{100, 40, 50}, {50, 70, 50}});
    BuildLevel();
    // One recorder serves the three events, so the final check covers their order as well as their
    // content.
    testsupport::Recorder record;
    auto placed = Tower::towerPlaced.Subscribe([&](Tower& t) {
        record("placed " + t.towerName + " level " + std::to_string(t.currentLevel()));
    });
    // The handler gets the level left behind, and the tower already reports the new one when the
    // event is raised.
    auto changed = Tower::towerLevelChanged.Subscribe([&](Tower& t, int previous) {
        record("level " + std::to_string(previous) + "->" + std::to_string(t.currentLevel()));
    });
    auto sold = Tower::towerSold.Subscribe([&](Tower& t) { record("sold " + t.towerName); });
    Tower& tower = Place(prefab);
    tower.UpgradeTower();
    tower.UpgradeTower();  // refused: nothing announced
    tower.DowngradeTower();
    tower.Sell();
    EXPECT_THAT(record.calls,
                ElementsAre("placed Archer level 0", "level 0->1", "level 1->0", "sold Archer"));
}

// The level's affectors follow the waves

/// A tower whose every level earns coins, and a slowing tower of two levels.
class TowerAffectorTest : public TowerTest {
protected:
    // The affector sits on a child of the level object, so finding it through Affectors() shows
    // that children are searched too.
    engine::Prefab& EarningTower() {
        auto& data = engine.CreateAsset<TowerLevelData>("MintData");
        data.cost = 10;
        const auto level = [&](const std::string& name) {
            return engine::Ref<engine::Prefab>(
                engine.CreateAsset<engine::Prefab>(name, [&data](engine::GameObject& root) {
                    root.AddComponent<TowerLevel>().levelData = data;
                    engine::GameObject& child =
                        engine::GameObject::Create("Press", &root.transform());
                    child.AddComponent<TowerDefense::Affectors::CurrencyAffector>();
                }));
        };
        // Both levels share one data asset, so they differ in nothing but their prefab.
        std::vector<engine::Ref<engine::Prefab>> levels{level("Mint0"), level("Mint1")};
        return engine.CreateAsset<engine::Prefab>("Mint", [levels](engine::GameObject& root) {
            auto& tower = root.AddComponent<Tower>();
            tower.levels = levels;
            tower.dimensions = {1, 1};
        });
    }

    // Level 0 halves the speed and level 1 quarters it, so an effect left over from one level
    // can't be mistaken for the other's.
    engine::Prefab& SlowingTower() {
        auto& data = engine.CreateAsset<TowerLevelData>("FrostData");
        const auto level = [&](const std::string& name, float factor) {
            return engine::Ref<engine::Prefab>(
                engine.CreateAsset<engine::Prefab>(name, [&data, factor](engine::GameObject& root) {
                    root.AddComponent<TowerLevel>().levelData = data;
                    auto& range = root.AddComponent<TowerDefense::Targetting::Targetter>();
                    auto& slow = root.AddComponent<TowerDefense::Affectors::SlowAffector>();
                    slow.slowFactor = factor;
                    // The affector is wired by hand to the targetter on the same object, whose
                    // events tell it whom to slow.
                    slow.towerTargetter = range;
                }));
        };
        std::vector<engine::Ref<engine::Prefab>> levels{level("Frost0", 0.5f),
                                                        level("Frost1", 0.25f)};
        return engine.CreateAsset<engine::Prefab>("Frost", [levels](engine::GameObject& root) {
            auto& tower = root.AddComponent<Tower>();
            tower.levels = levels;
            tower.dimensions = {1, 1};
        });
    }

    // Looks at the current level object, so it has to be called again after a level change; an
    // earlier pointer belongs to the object being replaced.
    static TowerDefense::Affectors::Affector* AffectorOf(Tower& tower) {
        const auto& affectors = tower.currentTowerLevel()->Affectors();
        return affectors.empty() ? nullptr : affectors.front().get();
    }
};

TEST_F(TowerAffectorTest, AffectorsWorkOnlyWhileTheWavesRun) {
    engine::Prefab& prefab = EarningTower();
    BuildLevel();
    Tower& tower = Place(prefab);
    ASSERT_NE(AffectorOf(tower), nullptr);
    EXPECT_FALSE(AffectorOf(tower)->enabled());  // placed while building
    level->IncrementNumberOfEnemies();           // so the level is not won at once
    level->ChangeLevelState(LevelState::SpawningEnemies);
    EXPECT_TRUE(AffectorOf(tower)->enabled());
    // Enemies still walk after the last one has spawned, so the affectors stay on.
    level->ChangeLevelState(LevelState::AllEnemiesSpawned);
    EXPECT_TRUE(AffectorOf(tower)->enabled());
    tower.UpgradeTower();  // the new level starts in the state the level is in
    EXPECT_TRUE(AffectorOf(tower)->enabled());
    // Winning ends the waves, and the affector on the upgraded level must follow as the first one
    // did.
    level->ChangeLevelState(LevelState::Win);
    EXPECT_FALSE(AffectorOf(tower)->enabled());
}

TEST_F(TowerAffectorTest, ADestroyedTowerNoLongerHearsTheLevel) {
    engine::Prefab& prefab = EarningTower();
    BuildLevel();
    Tower& tower = Place(prefab);
    // Kept so the test can show that the affector really is gone after the frame, and that the
    // state change below found a destroyed tower.
    const engine::Ref<TowerDefense::Affectors::Affector> affector(AffectorOf(tower));
    engine::Destroy(tower.gameObject());
    Frames(1);
    level->ChangeLevelState(LevelState::SpawningEnemies);
    EXPECT_FALSE(affector);
    // A handler still subscribed to the level would be called on a dead object; an empty error log
    // is the sign that none was.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// One way for a tower to give up its current level object. The name ends up in the test's name, so
// it has to be a valid identifier part.
struct SlowReleaseCase {
    const char* name;
    std::function<void(Tower&)> change;
};

class TowerSlowReleaseTest : public TowerAffectorTest,
                             public testing::WithParamInterface<SlowReleaseCase> {};

TEST_P(TowerSlowReleaseTest, TheSlowedAgentGoesFreeAtOnce) {
    engine::Prefab& prefab = SlowingTower();
    BuildLevel();
    engine::GameObject& walker = engine::GameObject::Create("Walker");
    auto& navigation = walker.AddComponent<engine::NavMeshAgent>();
    // The full speed, set before the agent is slowed, so 4 is what a release has to restore.
    navigation.set_speed(4);
    auto& agent = walker.AddComponent<TowerDefense::Agents::AttackingAgent>();
    Tower& tower = Place(prefab, {1, 1});
    StartWaves();
    auto* range =
        tower.currentTowerLevel()->gameObject().GetComponent<TowerDefense::Targetting::Targetter>();
    // Raising the event by hand stands in for walking into range, so no physics step is needed.
    // Level 0's factor then gives 4 * 0.5 = 2.
    range->targetEntersRange.Raise(agent);
    EXPECT_FLOAT_EQ(navigation.speed(), 2);

    GetParam().change(tower);
    // No frame has run since the change, so the release has to happen during the call and can't
    // wait for the object's destruction.
    EXPECT_FLOAT_EQ(navigation.speed(), 4);  // before the old level object goes
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TowerSlowReleaseTest,
    testing::Values(SlowReleaseCase{"Sold", [](Tower& tower) { tower.Sell(); }},
                    SlowReleaseCase{"Upgraded", [](Tower& tower) { tower.UpgradeTower(); }},
                    SlowReleaseCase{"Downgraded",
                                    [](Tower& tower) {
                                        // A downgrade needs a level above 0, but this step already
                                        // frees the walker from level 0. It therefore has to enter
                                        // the new targetter's range again, which slows it to 4 *
                                        // 0.25 = 1, or the downgrade would have nothing to
                                        // release.
                                        tower.UpgradeTowerToLevel(1);
                                        tower.currentTowerLevel()
                                            ->gameObject()
                                            .GetComponent<TowerDefense::Targetting::Targetter>()
                                            ->targetEntersRange.Raise(
                                                *engine::GameObject::Find("Walker")
                                                     ->GetComponent<TowerDefense::Agents::Agent>());
                                        tower.DowngradeTower();
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Buying through the level currency

TEST_F(TowerTest, BuildPaysOnlyWhenTheFootprintFitsAndTheCurrencyAffordsIt) {
    engine::Prefab& prefab = TowerTemplate("Archer", {{100, 40, 50}});
    // Enough for two towers at 100 with 50 left over, so the third attempt fails on money.
    BuildLevel(250);
    const TowerPurchase::Result built = TowerPurchase::Build(prefab, *grid, {0, 0});
    ASSERT_TRUE(built);
    EXPECT_EQ(built.amount, 100);
    EXPECT_EQ(Currency(), 150);
    // The second cell of the footprint, which shows that the purchase occupied the full width.
    EXPECT_TRUE(grid->IsTaken({1, 0}));

    // Covers columns 1 and 2, and column 1 belongs to the tower just built.
    EXPECT_EQ(TowerPurchase::Build(prefab, *grid, {1, 0}).outcome,
              TowerPurchase::Outcome::Overlaps);
    // Columns 3 and 4 run past the grid's last column, 3.
    EXPECT_EQ(TowerPurchase::Build(prefab, *grid, {3, 0}).outcome,
              TowerPurchase::Outcome::OutOfBounds);
    EXPECT_EQ(Currency(), 150);

    // The spot takes the 2 x 1 tower although it has one cell, and the price is the same: 150 -
    // 100 = 50.
    ASSERT_TRUE(TowerPurchase::Build(prefab, *spot, {0, 0}));
    EXPECT_EQ(Currency(), 50);
    // These cells are free and inside the grid, so the price is the one thing left to refuse.
    EXPECT_EQ(TowerPurchase::Build(prefab, *grid, {0, 2}).outcome,
              TowerPurchase::Outcome::CannotAfford);
    // A purchase that can't be paid must not leave its cells taken.
    EXPECT_FALSE(grid->IsTaken({0, 2}));
    EXPECT_EQ(Currency(), 50);
}

TEST_F(TowerTest, UpgradePaysTheNextLevelAndSellRefundsAndRemoves) {
    engine::Prefab& prefab = TowerTemplate("Archer", {{100, 40, 50}, {60, 90, 50}});
    BuildLevel(200);
    Tower* tower = TowerPurchase::Build(prefab, *grid, {0, 0}).tower;
    ASSERT_NE(tower, nullptr);
    // Started before the sale so that it pays the level's sell value; while building the refund
    // would be 100 + 60 = 160.
    StartWaves();
    const TowerPurchase::Result upgraded = TowerPurchase::Upgrade(*tower);
    ASSERT_TRUE(upgraded);
    EXPECT_EQ(upgraded.amount, 60);
    // 200 - 100 for the build - 60 for the upgrade leaves 40.
    EXPECT_EQ(Currency(), 40);
    EXPECT_EQ(tower->currentLevel(), 1);
    // The tower is at its top level, and that is reported instead of the lack of money.
    EXPECT_EQ(TowerPurchase::Upgrade(*tower).outcome, TowerPurchase::Outcome::NoSuchLevel);
    EXPECT_EQ(Currency(), 40);

    const TowerPurchase::Result sold = TowerPurchase::Sell(*tower);
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold.amount, 90);
    // The refund is level 1's sell value, 40 + 90 = 130.
    EXPECT_EQ(Currency(), 130);
    EXPECT_FALSE(grid->IsTaken({0, 0}));
    EXPECT_TRUE(tower->gameObject().destroyScheduled());
}

TEST_F(TowerTest, UpgradeWithoutTheMoneyAndSaleOfAWorthlessTowerChangeNothing) {
    engine::Prefab& prefab = TowerTemplate("Archer", {{100, 0, 50}, {500, 0, 50}});
    BuildLevel(150);
    Tower* tower = TowerPurchase::Build(prefab, *grid, {0, 0}).tower;
    ASSERT_NE(tower, nullptr);
    // Needed for the sale below: while building, the tower would still be worth the 100 paid for
    // it.
    StartWaves();
    // The build left 150 - 100 = 50, and the upgrade costs 500.
    EXPECT_EQ(TowerPurchase::Upgrade(*tower).outcome, TowerPurchase::Outcome::CannotAfford);
    EXPECT_EQ(tower->currentLevel(), 0);
    EXPECT_EQ(TowerPurchase::Sell(*tower).outcome, TowerPurchase::Outcome::Worthless);
    // A sale worth 0 is refused, so the tower stays where it is.
    EXPECT_FALSE(tower->gameObject().destroyScheduled());
    EXPECT_EQ(Currency(), 50);
}

TEST_F(TowerTest, APurchaseTheCurrencyCannotPayIsAnnouncedWithItsPriceAndTheCurrencyHeld) {
    engine::Prefab& prefab = TowerTemplate("Archer", {{100, 0, 50}, {500, 0, 50}});
    BuildLevel(150);
    std::vector<std::string> refused;
    // The event passes the price before the currency held, and the text prints them the other way
    // round: "50 of 500" means 50 held and 500 asked.
    const engine::Subscription watch = Tower::purchaseRefused.Subscribe(
        [&refused](const Tower& tower, Tower::Purchase purchase, int price, int held) {
            refused.push_back(fmt::format("{} {} {} of {}", tower.towerName,
                                          purchase == Tower::Purchase::Build ? "build" : "upgrade",
                                          held, price));
        });
    Tower* tower = TowerPurchase::Build(prefab, *grid, {0, 0}).tower;
    ASSERT_NE(tower, nullptr);
    // A purchase that goes through is not announced as refused.
    EXPECT_TRUE(refused.empty());
    EXPECT_FALSE(tower->TryPurchase(level->currency(), Tower::Purchase::Upgrade));
    EXPECT_EQ(TowerPurchase::Build(prefab, *grid, {0, 2}).outcome,
              TowerPurchase::Outcome::CannotAfford);
    // Asking whether a purchase is affordable announces the refusal just as trying to buy does, so
    // the list below has three entries for one upgrade and two builds.
    EXPECT_FALSE(tower->CheckAffordable(level->currency(), Tower::Purchase::Build));
    EXPECT_THAT(refused, testing::ElementsAre("Archer upgrade 50 of 500", "Archer build 50 of 100",
                                              "Archer build 50 of 100"));
    EXPECT_EQ(Currency(), 50);
    EXPECT_EQ(tower->currentLevel(), 0);
}

TEST_F(TowerTest, NothingIsBoughtOutsideALevel) {
    engine::Prefab& prefab = TowerTemplate("Archer", {{100, 40, 50}});
    // The scene has no level manager, so `level` and `grid` stay null and Currency() can't be used
    // here.
    LoadScene("Empty", [this] {
        spot = &engine::GameObject::Create("Spot").AddComponent<SingleTowerPlacementArea>();
    });
    EXPECT_EQ(TowerPurchase::Build(prefab, *spot, {0, 0}).outcome, TowerPurchase::Outcome::NoLevel);
    // The refusal comes without occupying the spot.
    EXPECT_EQ(spot->Fits({0, 0}, {1, 1}), TowerFitStatus::Fits);
}

}  // namespace
