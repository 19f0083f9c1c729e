#pragma once
// What one tower level costs, sells for and can take, and the texts and icon the panels show.

#include "engine/core/Object.h"
#include "engine/ui/Graphics.h"

#include <string>

namespace TowerDefense::Towers::Data {

class TowerLevelData : public engine::Asset {
public:
    using engine::Asset::Asset;

    std::string description;
    std::string upgradeDescription;
    /// For level 0 the purchase price; for a higher level the price of upgrading to it.
    int cost = 0;
    /// What the level sells for once the waves have started.
    int sell = 0;
    int maxHealth = 0;
    int startingHealth = 0;
    engine::Ref<engine::Sprite> icon;
};

}  // namespace TowerDefense::Towers::Data
