/*
 * Lends a pooled effect to a projectile for one flight. Awake subscribes to the projectile's fired
 * event; OnFired takes an effect from the pool, Update moves it along, and OnDisable or another
 * shot gives it up through LetGo. The three references to the effect and its parts are set in
 * OnFired and emptied together in LetGo.
 */
#include "Scripts/TowerDefense/Effects/ProjectileEffect.h"

#include "Scripts/ActionGameFramework/Projectiles/IProjectile.h"
#include "Scripts/Core/Utilities/Poolable.h"
#include "Scripts/TowerDefense/Effects/PoolableEffect.h"
#include "Scripts/TowerDefense/Towers/SelfDestroyTimer.h"

#include "engine/core/Log.h"

namespace TowerDefense::Effects {

void ProjectileEffect::Awake() {
    if (!followTransform)
        followTransform = engine::Ref<engine::GameObject>(gameObject());
    m_Projectile = GetComponent<ActionGameFramework::Projectiles::IProjectile>();
    if (!m_Projectile) {
        engine::Log::Warning(DebugName() + " has no projectile beside it: it spawns nothing");
        return;
    }
    m_Fired = m_Projectile->fired.Subscribe([this] { OnFired(); });
}

// The handler captures this object, so the subscription is dropped before the projectile pointer
// is cleared.
void ProjectileEffect::OnDestroy() {
    m_Fired = {};
    m_Projectile = nullptr;
}

void ProjectileEffect::OnFired() {
    const engine::Prefab* prefab = effectPrefab.get();
    if (!prefab)
        return;
    // Fired again before it was switched off: the last effect goes first, never left behind.
    LetGo();
    engine::GameObject& effect = Core::Utilities::Poolable::TryGetPoolable(*prefab);
    // Without a parent the effect moves only when Update moves it. Its rotation is taken once,
    // here, while its position is followed every frame.
    effect.transform().SetParent(nullptr, true);
    const engine::Transform& follow = followTransform ? followTransform->transform() : transform();
    effect.transform().set_position(follow.position());
    effect.transform().set_rotation(follow.rotation());
    m_SpawnedEffect = engine::Ref<engine::GameObject>(effect);
    if (auto* timer = effect.GetComponent<Towers::SelfDestroyTimer>()) {
        m_DestroyTimer = engine::Ref<Towers::SelfDestroyTimer>(timer);
        // The timer is held off during the flight; LetGo enables it when the effect is given up.
        timer->set_enabled(false);
    }
    if (auto* resetter = effect.GetComponent<PoolableEffect>()) {
        m_Resetter = engine::Ref<PoolableEffect>(resetter);
        // Done after the effect is placed, so the clearing inside it also removes any trail drawn
        // by the jump to the new position.
        resetter->TurnOnAllSystems();
    }
}

void ProjectileEffect::Update() {
    engine::GameObject* effect = m_SpawnedEffect.get();
    if (!effect)
        return;
    const engine::Transform& follow = followTransform ? followTransform->transform() : transform();
    effect->transform().set_position(follow.position());
}

void ProjectileEffect::OnDisable() {
    LetGo();
}

// With a timer, emission stops and the timer decides when the effect ends; without one it is
// pooled at once. An effect that no longer exists is skipped.
void ProjectileEffect::LetGo() {
    engine::GameObject* effect = m_SpawnedEffect.get();
    if (effect) {
        if (Towers::SelfDestroyTimer* timer = m_DestroyTimer.get()) {
            timer->set_enabled(true);
            if (PoolableEffect* resetter = m_Resetter.get())
                resetter->StopAll();
        } else {
            Core::Utilities::Poolable::TryPool(*effect);
        }
    }
    // Emptied in every case, so a second call does nothing and the next effect cannot pick up this
    // one's timer or resetter.
    m_SpawnedEffect.reset();
    m_DestroyTimer.reset();
    m_Resetter.reset();
}

}  // namespace TowerDefense::Effects
