#pragma once
// The labels that describe one level of a tower: name, description, damage per second, level,
// health, footprint, upgrade cost and sell price. Missing labels are skipped.

#include "engine/core/Component.h"
#include "engine/ui/Graphics.h"

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerInfoDisplay : public engine::Component {
public:
    engine::Ref<engine::Text> towerName;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> dps;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> health;
    engine::Ref<engine::Text> dimensions;
    engine::Ref<engine::Text> upgradeCost;
    engine::Ref<engine::Text> sellPrice;

    /// The tower's current level.
    void Show(Towers::Tower& tower);
    /// Nothing for a level the tower does not have.
    void Show(Towers::Tower& tower, int levelOfTower);
};

}  // namespace TowerDefense::UI::HUD
