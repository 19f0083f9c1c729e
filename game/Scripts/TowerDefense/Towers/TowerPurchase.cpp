/*
 * Carries out tower deals against the level currency. Each operation first needs a level manager,
 * then runs its checks, then moves the money, and only after that changes the tower. For Build and
 * Upgrade the payment is itself the last check, so a refused deal neither creates nor upgrades a
 * tower. The Result reports the outcome with the tower and the amount, where there are any.
 */
#include "Scripts/TowerDefense/Towers/TowerPurchase.h"

#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Towers/Tower.h"

#include "engine/core/GameObject.h"

namespace TowerDefense::Towers {

using Placement::TowerFitStatus;

TowerPurchase::Result TowerPurchase::Build(const engine::Prefab& towerTemplate,
                                           Placement::IPlacementArea& area,
                                           Core::Utilities::IntVector2 cell) {
    Level::LevelManager* level = Level::LevelManager::instance();
    if (!level)
        return {Outcome::NoLevel};
    // The checks read the Tower on the template itself, so a refused build never makes a copy.
    const Tower* template_ =
        engine::Engine::Current().TemplateOf(towerTemplate).GetComponent<Tower>();
    if (!template_)
        return {Outcome::NoTower};
    // Only Fits leaves the switch; the other two results return before any money is touched.
    switch (area.Fits(cell, template_->dimensions)) {
        case TowerFitStatus::OutOfBounds:
            return {Outcome::OutOfBounds};
        case TowerFitStatus::Overlaps:
            return {Outcome::Overlaps};
        case TowerFitStatus::Fits:
            break;
    }
    const int price = template_->purchaseCost();
    if (!template_->TryPurchase(level->currency(), Tower::Purchase::Build))
        return {Outcome::CannotAfford};
    // The copy's Tower is used without a null check because the template was shown above to carry
    // one.
    Tower* tower = engine::Instantiate(towerTemplate).GetComponent<Tower>();
    tower->Initialize(&area, cell);
    return {Outcome::Done, tower, price};
}

TowerPurchase::Result TowerPurchase::Upgrade(Tower& tower) {
    Level::LevelManager* level = Level::LevelManager::instance();
    if (!level)
        return {Outcome::NoLevel, &tower};
    if (tower.isAtMaxLevel())
        return {Outcome::NoSuchLevel, &tower};
    // Read before upgrading: afterwards the same call would refer to the level after the new one.
    const int price = tower.GetCostForNextLevel();
    if (!tower.TryPurchase(level->currency(), Tower::Purchase::Upgrade))
        return {Outcome::CannotAfford, &tower};
    tower.UpgradeTower();
    return {Outcome::Done, &tower, price};
}

TowerPurchase::Result TowerPurchase::Sell(Tower& tower) {
    Level::LevelManager* level = Level::LevelManager::instance();
    if (!level)
        return {Outcome::NoLevel, &tower};
    const int value = tower.GetSellLevel();
    // A value of 0 is refused and 1 is the smallest sale accepted.
    if (value < 1)
        return {Outcome::Worthless, &tower};
    // The refund uses the value read earlier and is paid before Sell, while the tower is still in
    // place.
    level->currency().AddCurrency(value);
    tower.Sell();
    return {Outcome::Done, &tower, value};
}

std::string_view TowerPurchase::Describe(Outcome outcome) {
    switch (outcome) {
        case Outcome::Done:
            return "done";
        case Outcome::NoLevel:
            return "no tower-defense level is running";
        case Outcome::NoTower:
            return "the template carries no tower";
        case Outcome::OutOfBounds:
            return "the footprint is out of the area's bounds";
        case Outcome::Overlaps:
            return "the footprint overlaps a tower";
        case Outcome::CannotAfford:
            return "the level currency cannot afford it";
        case Outcome::NoSuchLevel:
            return "there is no level to go to";
        case Outcome::Worthless:
            return "the tower is worth nothing";
    }
    // Reached only by a value that is none of the enumerators, as each of them returns above.
    return "?";
}

}  // namespace TowerDefense::Towers
