#pragma once
// The towers of the tower-defense level "Defense1": the placement areas, the tower library and
// the attack and effect templates its pool manager keeps.

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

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

/// The edge of a placement cell: a tower's footprint, and the carve it makes in the ground, is
/// its cells times this.
inline constexpr float kDefenseCellSize = 1.5f;
/// The middle of the gap in the hedge before the base, where the gate's spot is.
inline constexpr engine::Vector3 kDefenseGate{30.5f, 0, 0};

struct DefenseTowerAssets {
    TowerDefense::Towers::Data::TowerLibrary* library = nullptr;
    /// Templates the pool manager keeps from the start: attacks and their effects.
    std::vector<engine::Ref<engine::Prefab>> pooled;
    engine::Prefab* tile = nullptr;
    /// The spark a strike leaves where it lands.
    engine::Prefab* spark = nullptr;
};

/// The tower templates (Archer, Cannon, Frost, Mint, Rocket, Super) and their library, on the
/// defenders' side.
DefenseTowerAssets CreateDefenseTowerAssets(engine::Engine& engine,
                                            Core::Health::SimpleAlignment& defenders);
/// A hitscan strike of `damage` on the side of `alignment`, leaving the spark where it lands;
/// pooled with the towers' attacks.
engine::Prefab& CreateDefenseStrike(engine::Engine& engine, DefenseTowerAssets& assets,
                                    const std::string& name, float damage,
                                    const Core::Health::SimpleAlignment& alignment);
/// Arms an attacking agent's template: an attack affector whose hitscan launcher sends `strike`
/// at what its range of `reach` finds, once a second.
void ArmDefenseAgent(engine::GameObject& agent, engine::Prefab& strike, float reach);
/// The placement grid and spots, the scenery the shells land on; hands the library to the level
/// manager and the attack templates to the pool manager.
void BuildDefenseTowers(const DefenseTowerAssets& assets, TowerDefense::Level::LevelManager& level,
                        Core::Utilities::PoolManager& pools);

}  // namespace scenes
