#pragma once
// One level of a tower: the object made under the tower for that level, with the affectors
// among its children, its build effect and ghost, and its level data.

#include "Scripts/Core/Health/IAlignmentProvider.h"
#include "Scripts/TowerDefense/Towers/Data/TowerLevelData.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

#include <optional>
#include <string>
#include <vector>

namespace TowerDefense::Affectors {
class Affector;
}

namespace TowerDefense::Towers {

class ITowerRadiusProvider;
class Tower;

class TowerLevel : public engine::Component {
public:
    /// Shown while this tower is being placed.
    engine::Ref<engine::Prefab> towerGhostPrefab;
    /// Made under the level object when it starts, when set.
    engine::Ref<engine::Prefab> buildEffectPrefab;
    engine::Ref<Data::TowerLevelData> levelData;

    /// The enemy mask handed down by the tower.
    engine::LayerMask mask() const { return m_Mask; }

    // From the level data; 0 or empty without one.
    int cost() const;
    int sell() const;
    int maxHealth() const;
    int startingHealth() const;
    std::string description() const;
    std::string upgradeDescription() const;

    /// The affectors among the level object's children, found on first use.
    const std::vector<engine::Ref<Affectors::Affector>>& Affectors();
    Tower* parentTower() const { return m_ParentTower.get(); }

    void OnBeforeSerialize() {}
    /// Drops the affector cache, so the next read finds them again.
    void OnAfterDeserialize() { m_Affectors.reset(); }

    virtual void Initialize(Tower& tower, engine::LayerMask enemyMask,
                            Core::Health::IAlignmentProvider* alignment);
    void SetAffectorState(bool state);
    /// Lets go of what the affectors hold in the world (the agents a slowing affector slows),
    /// before the level object goes.
    void ReleaseAffectors();
    std::vector<ITowerRadiusProvider*> GetRadiusVisualizers();
    /// Damage per second of the attack affectors that fire a damager projectile.
    float GetTowerDps();
    /// Bound in scene data: kills the parent tower.
    void Kill();

    void Start() override;

private:
    engine::Ref<Tower> m_ParentTower;
    std::optional<std::vector<engine::Ref<Affectors::Affector>>> m_Affectors;
    engine::LayerMask m_Mask;
};

}  // namespace TowerDefense::Towers
