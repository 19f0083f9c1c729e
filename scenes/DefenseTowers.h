#pragma once
// The towers of the tower-defense level "Defense1": the placement areas, the tower library and
// the attack and effect templates its pool manager keeps.

#include "engine/Engine.h"
#include "engine/Object.h"

namespace Core::Health {
class SimpleAlignment;
}
namespace Core::Utilities {
class PoolManager;
}
namespace TowerDefense::Level {
class LevelManager;
}
namespace TowerDefense::Towers::Data {
class TowerLibrary;
}

namespace scenes {

struct DefenseTowerAssets {
    TowerDefense::Towers::Data::TowerLibrary* library = nullptr;
    /// Templates the pool manager keeps from the start: attacks and their effects.
    std::vector<engine::Ref<engine::Prefab>> pooled;
    engine::Prefab* tile = nullptr;
};

/// The tower templates (Archer, Cannon, Frost, Mint) and their library, on the defenders' side.
DefenseTowerAssets CreateDefenseTowerAssets(engine::Engine& engine,
                                            Core::Health::SimpleAlignment& defenders);
/// The placement grid and spots, the scenery the shells land on; hands the library to the level
/// manager and the attack templates to the pool manager.
void BuildDefenseTowers(const DefenseTowerAssets& assets, TowerDefense::Level::LevelManager& level,
                        Core::Utilities::PoolManager& pools);

}  // namespace scenes
