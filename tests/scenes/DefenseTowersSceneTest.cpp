// The towers of Meadow Hold at work in the level itself: the library and areas the scene data
// gives, the Cannon's shells and their smoke going back to the pools, the Frost slowing what
// walks past it, the tower panel's prices, and a tower in the gate shutting the walkers' way.
#include "GameSceneTest.h"

#include "Scripts/Core/Utilities/PoolManager.h"
#include "Scripts/TowerDefense/Agents/Agent.h"
#include "Scripts/TowerDefense/Agents/AgentSlower.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Towers/Data/TowerLibrary.h"
#include "Scripts/TowerDefense/Towers/Placement/TowerPlacementGrid.h"
#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/Towers/TowerLaunchers/Launcher.h"
#include "Scripts/TowerDefense/Towers/TowerPurchase.h"
#include "Scripts/TowerDefense/UI/HUD/GameUI.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"

#include "engine/navigation/Navigation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TowerDefense::Level::LevelManager;
using TowerDefense::Towers::Tower;
using TowerDefense::Towers::TowerPurchase;
using TowerDefense::Towers::Placement::IPlacementArea;

class DefenseTowersSceneTest : public scenetests::GameSceneTest {
protected:
    void SetUp() override {
        // The long-lived services first: the level's end screen records into the save data.
        engine.LoadScene("Splash");
        ASSERT_TRUE(RunUntilScene("Splash"));
        engine.LoadScene("Defense1");
        ASSERT_TRUE(RunUntilScene("Defense1"));
        Frames(40);  // past the intro
        level = LevelManager::instance();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->towerLibrary.get(), nullptr);
    }

    IPlacementArea& Area(const std::string& name) {
        return *engine::GameObject::Find(name)->GetComponent<IPlacementArea>();
    }

    Tower* Build(const std::string& tower, IPlacementArea& area, Core::Utilities::IntVector2 cell) {
        const Tower* template_ = level->towerLibrary->TryGetValue(tower);
        EXPECT_NE(template_, nullptr) << tower;
        if (!template_)
            return nullptr;
        const TowerPurchase::Result built =
            TowerPurchase::Build(*template_->gameObject().sourcePrefab(), area, cell);
        EXPECT_TRUE(built) << tower << ": " << TowerPurchase::Describe(built.outcome);
        return built.tower;
    }

    LevelManager* level = nullptr;
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(DefenseTowersSceneTest, TheLibraryOffersSixTowersOfOneToThreeLevels) {
    const auto& library = *level->towerLibrary;
    EXPECT_THAT(library.Keys(),
                testing::ElementsAre("Archer", "Cannon", "Frost", "Mint", "Rocket", "Super"));
    for (const Tower* tower : library.Towers()) {
        EXPECT_GE(tower->levelCount(), 1) << tower->towerName;
        EXPECT_LE(tower->levelCount(), 3) << tower->towerName;
        EXPECT_GT(tower->purchaseCost(), 0) << tower->towerName;
    }
    EXPECT_EQ(level->levelState(), TowerDefense::Level::LevelState::Building);
}

TEST_F(DefenseTowersSceneTest, CannonShellsFlyAndBurstAndTheirSmokeGoesBackToItsPool) {
    level->currency().AddCurrency(200);
    ASSERT_NE(Build("Cannon", Area("TowerGrid"), {2, 1}), nullptr);
    ASSERT_NE(Build("Cannon", Area("SpotFork"), {0, 0}), nullptr);
    int shells = 0;
    auto launched = TowerDefense::Towers::TowerLaunchers::Launcher::attackLaunched.Subscribe(
        [&](TowerDefense::Towers::TowerLaunchers::Launcher&, const char* kind,
            engine::GameObject&) { shells += std::string(kind) == "ballistic"; });
    int hurt = 0;
    auto spawned = TowerDefense::Agents::Agent::agentSpawned.Subscribe([&](auto& agent) {
        subscriptions.push_back(agent.configuration.damaged.Subscribe([&](auto&) { ++hurt; }));
    });
    level->BuildingCompleted();
    Frames(30 * 20);
    EXPECT_GT(shells, 3);
    EXPECT_GT(hurt, 0);
    // Shells and smoke went back: what is out now is what is in flight, not one per shot.
    int smokeOut = 0;
    engine.ForEachObject([&](engine::GameObject& object) {
        if (object.alive() && object.activeInHierarchy() && object.name().starts_with("ShellSmoke"))
            ++smokeOut;
    });
    EXPECT_LE(smokeOut, 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(DefenseTowersSceneTest, TheFrostSlowsTheEnemiesWalkingPast) {
    level->currency().AddCurrency(100);
    ASSERT_NE(Build("Frost", Area("SpotFork"), {0, 0}), nullptr);
    int slowed = 0;
    level->BuildingCompleted();
    for (int frame = 0; frame < 30 * 8 && slowed == 0; ++frame) {
        Frames(1);
        engine.ForEachObject([&](engine::GameObject& object) {
            if (auto* slower = object.GetComponent<TowerDefense::Agents::AgentSlower>())
                slowed += !slower->currentEffects().empty();
        });
    }
    EXPECT_GT(slowed, 0);
}

TEST_F(DefenseTowersSceneTest, TheTowerPanelShowsEachPriceOnItsButtonAndNoUpgradePriceAtTheTop) {
    level->currency().AddCurrency(100);
    Tower* mint = Build("Mint", Area("TowerGrid"), {0, 0});
    ASSERT_NE(mint, nullptr);
    engine::Transform& panel = engine::GameObject::Find("TowerPanel")->transform();
    const auto label = [&panel](const char* button, const char* name) {
        engine::Transform* on = panel.Find(button);
        engine::Transform* price = on ? on->Find(name) : nullptr;
        return price ? price->gameObject().GetComponent<engine::Text>() : nullptr;
    };
    engine::Text* upgradePrice = label("Upgrade", "UpgradeCost");
    engine::Text* sellPrice = label("Sell", "SellPrice");
    ASSERT_NE(upgradePrice, nullptr);
    ASSERT_NE(sellPrice, nullptr);

    auto* ui = TowerDefense::UI::HUD::GameUI::instance();
    ui->SelectTower(*mint);
    Frames(1);
    EXPECT_TRUE(engine::IsShown(*upgradePrice));
    EXPECT_EQ(upgradePrice->text(), "25");
    EXPECT_EQ(sellPrice->text(), "10");  // everything paid, before the first wave

    ui->UpgradeSelectedTower();
    ASSERT_EQ(mint->currentLevel(), 1);
    ui->SelectTower(*mint);
    Frames(1);
    // At the top level there is nothing to buy, and no price for it.
    EXPECT_FALSE(engine::IsShown(*upgradePrice));
    EXPECT_TRUE(engine::IsShown(*sellPrice));
    EXPECT_EQ(sellPrice->text(), "35");
}

// A tower's carve takes its whole footprint: in the gate it shuts the walkers' only way to the
// base, elsewhere it leaves the way whole, and sold it opens the gate again.
TEST_F(DefenseTowersSceneTest, ATowerInTheGateShutsTheWalkersWayToTheBaseUntilItIsSold) {
    const auto* walker =
        engine.FindAsset<TowerDefense::Agents::AgentConfiguration>("WalkerConfiguration");
    ASSERT_NE(walker, nullptr);
    const int mask =
        engine.TemplateOf(*walker->agentPrefab).GetComponent<engine::NavMeshAgent>()->areaMask();
    const auto way = [mask] {
        return engine::NavMesh::CalculatePath({-2, 0, 0}, {33, 0, 0}, mask).status;
    };
    level->currency().AddCurrency(100);
    ASSERT_NE(Build("Mint", Area("SpotFork"), {0, 0}), nullptr);
    Frames(2);  // a carve lands in the navigation step after it is switched on
    EXPECT_EQ(way(), engine::NavMeshPathStatus::PathComplete);
    Tower* gate = Build("Mint", Area("SpotGate"), {0, 0});
    ASSERT_NE(gate, nullptr);
    Frames(2);
    EXPECT_EQ(way(), engine::NavMeshPathStatus::PathPartial);
    gate->Sell();
    Frames(2);
    EXPECT_EQ(way(), engine::NavMeshPathStatus::PathComplete);
}

}  // namespace
