/*
 * Carries out what happens when an attack lands. A hitscan attack idles until AttackEnemy arms it,
 * counts down in Update and strikes once in DealDamage; the splash and the contact destroyer both
 * react to a collision, and the latter also to falling too low.
 */
#include "Scripts/TowerDefense/Towers/Projectiles/HitComponents.h"

#include "Scripts/Core/Utilities/Poolable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rendering/Effects.h"

#include <span>

namespace TowerDefense::Towers::Projectiles {

using ActionGameFramework::Health::Targetable;

void HitscanAttack::Awake() {
    m_Damager = GetComponent<ActionGameFramework::Health::Damager>();
}

// Sets all the state of a shot, so a reused object starts afresh; arming again before the strike
// replaces the enemy and restarts the delay. Even a delay of 0 waits for the next Update.
void HitscanAttack::AttackEnemy(engine::Vector3 origin, Targetable& enemy) {
    m_Enemy = engine::Ref<Targetable>(enemy);
    m_Origin = origin;
    m_Timer = delay;
    m_PauseTimer = false;
}

void HitscanAttack::Update() {
    if (m_PauseTimer)
        return;
    m_Timer -= engine::Time::deltaTime();
    if (m_Timer <= 0)
        DealDamage();
}

void HitscanAttack::DealDamage() {
    // Stops the countdown first, so one arming gives one strike.
    m_PauseTimer = true;
    Core::Utilities::Poolable::TryPool(gameObject());
    Targetable* enemy = m_Enemy.get();
    m_Enemy.reset();
    // The enemy may have gone or been switched off during the delay; the shot then ends without
    // damage.
    if (enemy == nullptr || !enemy->isActiveAndEnabled())
        return;
    ActionGameFramework::Health::Damager* damager = m_Damager.get();
    if (damager == nullptr) {
        engine::Log::Error(DebugName() + " has no Damager to strike with");
        return;
    }
    const engine::Vector3 where = enemy->position();
    if (const engine::Prefab* particles = damager->collisionParticles.get()) {
        engine::GameObject& copy = Core::Utilities::Poolable::TryGetPoolable(*particles);
        if (auto* effect = copy.GetComponent<engine::ParticleSystem>()) {
            copy.transform().set_position(where);
            effect->Play();
        } else {
            // Without a particle system nothing would play, so the copy goes straight back.
            Core::Utilities::Poolable::TryPool(copy);
        }
    }
    // Raised before the damage, so listeners still see the enemy as it was before the strike.
    struck.Raise(*this, *enemy);
    enemy->TakeDamage(damager->damage, where, damager->alignmentProvider());
}

void SplashDamager::OnCollisionEnter(engine::Collision&) {
    const int count = engine::Physics::OverlapSphereNonAlloc(
        transform().position(), attackRange, std::span<engine::Collider*>(s_Enemies), mask.value);
    int reached = 0;
    // Stops at `count` because later slots may hold colliders from an earlier splash.
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = s_Enemies[static_cast<std::size_t>(i)];
        if (auto* target = collider->gameObject().GetComponent<Targetable>()) {
            target->TakeDamage(damageAmount, target->position(), alignmentProvider());
            ++reached;
        }
    }
    burst.Raise(*this, reached);
}

void ContactDestroyer::Awake() {
    m_AttachedCollider = GetComponent<engine::Collider>();
}

void ContactDestroyer::Update() {
    if (transform().position().y < yDestroyPoint)
        ReturnToPool();
}

void ContactDestroyer::OnCollisionEnter(engine::Collision&) {
    ReturnToPool();
}

void ContactDestroyer::ReturnToPool() {
    // Contact and the height check can both ask for the return; an object already inactive is left
    // alone.
    if (!gameObject().activeInHierarchy())
        return;
    Core::Utilities::Poolable::TryPool(gameObject());
}

}  // namespace TowerDefense::Towers::Projectiles
