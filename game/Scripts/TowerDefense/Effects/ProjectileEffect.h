#pragma once
// An effect that goes with a projectile: taken from the pools when the projectile is fired, kept
// at the projectile's position while it flies, and let go when the projectile is switched off:
// at once, or through its self-destroy timer so its particles can fade.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace ActionGameFramework::Projectiles {
class IProjectile;
}
namespace TowerDefense::Towers {
class SelfDestroyTimer;
}

namespace TowerDefense::Effects {

class PoolableEffect;

class ProjectileEffect : public engine::Component {
public:
    /// The effect's template; nothing is spawned without one.
    engine::Ref<engine::Prefab> effectPrefab;
    /// What the effect follows; this object when empty.
    engine::Ref<engine::GameObject> followTransform;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnDisable() override;

    engine::GameObject* spawnedEffect() const { return m_SpawnedEffect.get(); }

protected:
    virtual void OnFired();

private:
    /// Lets the effect in use go: through its timer when it has one, else back to its pool.
    void LetGo();

    engine::Ref<engine::GameObject> m_SpawnedEffect;
    engine::Ref<Towers::SelfDestroyTimer> m_DestroyTimer;
    engine::Ref<PoolableEffect> m_Resetter;
    ActionGameFramework::Projectiles::IProjectile* m_Projectile = nullptr;
    engine::Subscription m_Fired;
};

}  // namespace TowerDefense::Effects
