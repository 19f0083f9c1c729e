#pragma once
// Scene data of the animals: the roster's three wolves and their ability variables, the coats
// of the upgrades page, the young animal's level table, the menu pages that choose among them
// and the play scenes' animal that carries the choice in.

#include "engine/core/Engine.h"
#include "engine/packages/animal/Variables.h"
#include "engine/rendering/Renderer.h"

#include <string>
#include <vector>

class ObjectUpgrades;
namespace Core::UI {
class SimpleMainMenuPage;
}
namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}
namespace Vesk::Player::Data {
class PlayerLevelData;
}

namespace scenes {

struct RosterAnimal {
    /// The object name of its models, in the menu and in play.
    std::string object;
    std::string name;
    std::string description;
    int unlockPrice;
    bool byGems;
    engine::animal::FloatVar* health;
    engine::animal::FloatVar* stamina;
    engine::animal::FloatVar* attack;
    engine::animal::FloatVar* regenerateRate;
};

struct Coat {
    std::string name;
    int unlockPrice;
    engine::Material* material;
    ObjectUpgrades* stats;
};

struct RosterAssets {
    std::vector<RosterAnimal> animals;
    /// What the roster page's sliders show.
    engine::animal::FloatVar* healthShown;
    engine::animal::FloatVar* staminaShown;
    engine::animal::FloatVar* attackShown;
    engine::animal::FloatVar* regenerateRateShown;
    std::vector<Coat> coats;
    /// The young animal's level table and the variables it fills.
    std::vector<Vesk::Player::Data::PlayerLevelData*> youngLevels;
    std::vector<engine::animal::FloatVar*> youngAbilities;
};

RosterAssets CreateRosterAssets(engine::Engine& engine);

using MenuRef = engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu>;
struct Assets;

/// The Characters page: the roster with its models, unlock and choice, and the ability panel.
void BuildRosterPage(Core::UI::SimpleMainMenuPage& page, const Assets& assets, MenuRef menu);
/// The Upgrades page: the coats, their unlocks and gem upgrades; the choice goes under
/// "WolfColor".
void BuildCoatsPage(Core::UI::SimpleMainMenuPage& page, const Assets& assets, MenuRef menu);
/// The chosen wolf under `player`, in the chosen coat, with its abilities, and its name on a
/// badge.
void BuildChosenAnimal(engine::GameObject& player, const Assets& assets);
/// The young animal under `player`, its abilities set by the first level of its level table.
void BuildYoungAnimal(engine::GameObject& player, const Assets& assets);

}  // namespace scenes
