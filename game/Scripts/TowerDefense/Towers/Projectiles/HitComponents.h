#pragma once
// What an attack object does when it arrives: a hitscan attack strikes its enemy after its
// delay, a splash damager hurts everything near the point of contact, and a contact destroyer
// gives the object back on contact or once it has fallen out of the world.

#include "Scripts/ActionGameFramework/Health/Damager.h"
#include "Scripts/ActionGameFramework/Health/Targetable.h"
#include "Scripts/Core/Health/SerializableIAlignmentProvider.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

#include <array>

namespace TowerDefense::Towers::Projectiles {

class HitscanAttack : public engine::Component {
public:
    /// Seconds from being armed to the strike.
    float delay = 0;

    /// Arms the attack: it strikes `enemy` once `delay` has passed.
    void AttackEnemy(engine::Vector3 origin, ActionGameFramework::Health::Targetable& enemy);
    /// Gives the attack object back to its pool, then damages the enemy when it is still there.
    void DealDamage();

    void Awake() override;
    void Update() override;

    /// Every strike that reached its enemy, for the trace.
    static inline engine::Event<HitscanAttack&, ActionGameFramework::Health::Targetable&> struck;

private:
    float m_Timer = 0;
    engine::Ref<ActionGameFramework::Health::Targetable> m_Enemy;
    engine::Ref<ActionGameFramework::Health::Damager> m_Damager;
    engine::Vector3 m_Origin{};
    bool m_PauseTimer = true;
};

class SplashDamager : public engine::Component {
public:
    static constexpr int kMaxEnemies = 64;

    float attackRange = 0.6f;
    float damageAmount = 0;
    engine::LayerMask mask{engine::Physics::AllLayers};
    Core::Health::SerializableIAlignmentProvider alignment;

    float damage() const { return damageAmount; }
    Core::Health::IAlignmentProvider* alignmentProvider() { return alignment.GetInterface(); }

    void OnCollisionEnter(engine::Collision& other) override;

    /// Every burst, with how many targets it reached, for the trace.
    static inline engine::Event<SplashDamager&, int> burst;

private:
    // One buffer for every splash: a contact is handled whole before the next.
    static inline std::array<engine::Collider*, kMaxEnemies> s_Enemies{};
};

class ContactDestroyer : public engine::Component {
public:
    float yDestroyPoint = -50;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& other) override;

protected:
    /// Back to the pool (a plain copy is destroyed); nothing for an object not in play.
    void ReturnToPool();

private:
    engine::Ref<engine::Collider> m_AttachedCollider;
};

}  // namespace TowerDefense::Towers::Projectiles
