/*
 * Fills the labels from two sources: the live tower gives its name, current health, footprint and
 * sell price, and the template of the shown level gives the rest.
 */
#include "Scripts/TowerDefense/UI/HUD/TowerInfoDisplay.h"

#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/Towers/TowerLevel.h"

#include <fmt/format.h>

#include <string>

namespace TowerDefense::UI::HUD {
namespace {

void Write(const engine::Ref<engine::Text>& label, std::string text) {
    if (label)
        label->set_text(std::move(text));
}

}  // namespace

void TowerInfoDisplay::Show(Towers::Tower& tower) {
    Show(tower, tower.currentLevel());
}

void TowerInfoDisplay::Show(Towers::Tower& tower, int levelOfTower) {
    // With three levels, 0 to 2 pass, while -1 and 3 return before a label is touched.
    if (levelOfTower < 0 || levelOfTower >= tower.levelCount())
        return;
    Towers::TowerLevel* shown = tower.LevelTemplate(levelOfTower);
    if (!shown)
        return;
    Write(towerName, tower.towerName);
    Write(description, shown->description());
    Write(dps, fmt::format("{:.2f}", shown->GetTowerDps()));
    // Current health is the live tower's, but the maximum is the shown level's, even when that is
    // not the current level.
    Write(health, fmt::format("{0}/{1}", tower.configuration.currentHealth(), shown->maxHealth()));
    // Levels count from 0 in code and from 1 on the label.
    Write(level, std::to_string(levelOfTower + 1));
    Write(dimensions, fmt::format("{0}, {1}", tower.dimensions.x, tower.dimensions.y));
    // At the top level the cost label keeps what it showed.
    if (Towers::TowerLevel* next = tower.LevelTemplate(levelOfTower + 1))
        Write(upgradeCost, std::to_string(next->cost()));
    Write(sellPrice, std::to_string(tower.GetSellLevel(levelOfTower)));
}

}  // namespace TowerDefense::UI::HUD
