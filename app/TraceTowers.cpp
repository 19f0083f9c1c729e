// The trace's view of the towers of a tower-defense level: each placed, upgraded, downgraded,
// sold, hit and destroyed, with where it stands and its level, and each purchase the currency
// cannot pay.

#include "Trace.h"

#include "Scripts/TowerDefense/Towers/Placement/IPlacementArea.h"
#include "Scripts/TowerDefense/Towers/Tower.h"

namespace app {
namespace {

using TowerDefense::Towers::Tower;

/// "'Archer' on 'Grid' at X: 1, Y: 0".
std::string Describe(const Tower& tower) {
    const auto* area = tower.placementArea();
    const std::string where =
        area ? fmt::format("on '{}' at {}", area->transform().gameObject().name(),
                           tower.gridPosition().ToString())
             : fmt::format("at ({:g}, {:g})", tower.transform().position().x,
                           tower.transform().position().z);
    return fmt::format("'{}' {}", tower.towerName, where);
}

std::string LevelOf(const Tower& tower) {
    return fmt::format("level {} of {}", tower.currentLevel() + 1, tower.levelCount());
}

}  // namespace

void Trace::WatchTowers() {
    auto& subscriptions = m_DefenseSubscriptions;
    subscriptions.push_back(Tower::towerPlaced.Subscribe([this, &subscriptions](Tower& tower) {
        Line("tower {} placed, {}", Describe(tower), LevelOf(tower));
        const engine::Ref<Tower> ref(tower);
        subscriptions.push_back(tower.configuration.damaged.Subscribe(
            [this, ref](const Core::Health::HealthChangeInfo& change) {
                if (ref && change.healthDifference() < 0)
                    Line("tower {} hit for {:g}, health {:g}", Describe(*ref),
                         change.absHealthDifference(), change.newHealth);
            }));
        subscriptions.push_back(
            tower.died.Subscribe([this, ref](Core::Health::DamageableBehaviour&) {
                if (ref)
                    Line("tower {} destroyed", Describe(*ref));
            }));
    }));
    subscriptions.push_back(Tower::towerLevelChanged.Subscribe([this](Tower& tower, int previous) {
        Line("tower {} {} to {}", Describe(tower),
             tower.currentLevel() > previous ? "upgraded" : "downgraded", LevelOf(tower));
    }));
    subscriptions.push_back(Tower::towerSold.Subscribe([this](Tower& tower) {
        Line("tower {} sold for {}", Describe(tower), tower.GetSellLevel());
    }));
    // A tower being bought is still its template, which stands nowhere.
    subscriptions.push_back(Tower::purchaseRefused.Subscribe(
        [this](const Tower& tower, Tower::Purchase purchase, int price, int held) {
            if (purchase == Tower::Purchase::Build)
                Line("tower '{}' not bought: {} of {}", tower.towerName, held, price);
            else
                Line("tower {} not upgraded: {} of {}", Describe(tower), held, price);
        }));
}

}  // namespace app
