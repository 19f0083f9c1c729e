#pragma once
// How an attack affector fires: a launcher on the same object takes attack objects from the
// pools, aims them and sends them off.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <memory_resource>
#include <vector>

namespace ActionGameFramework::Health {
class Targetable;
}

namespace TowerDefense::Towers {

/// Firing points are objects whose positions the attacks start from; targets are a targetter's
/// list in range (Targetter::GetAllTargets).
using FiringPoints = std::vector<engine::Ref<engine::GameObject>>;
using Targets = std::pmr::vector<engine::Ref<ActionGameFramework::Health::Targetable>>;

class ILauncher {
public:
    virtual ~ILauncher() = default;
    /// Fires an attack object already taken from its pool from one firing point.
    virtual void Launch(ActionGameFramework::Health::Targetable& enemy, engine::GameObject& attack,
                        engine::GameObject& firingPoint) = 0;
    /// Takes a copy of the attack template and fires it from a random firing point.
    virtual void Launch(ActionGameFramework::Health::Targetable& enemy,
                        const engine::Prefab& attack, const FiringPoints& firingPoints) = 0;
    /// One attack at each enemy, the firing points used in turn.
    virtual void Launch(const Targets& enemies, const engine::Prefab& attack,
                        const FiringPoints& firingPoints) = 0;
};

}  // namespace TowerDefense::Towers
