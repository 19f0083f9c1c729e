/*
 * Waits for the died event of one health record, then takes a pooled copy of the effect, places it
 * and plays it.
 */
#include "Scripts/Core/Health/DeathEffect.h"

#include "Scripts/Core/Utilities/Poolable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rendering/Effects.h"

namespace Core::Health {

void DeathEffect::Awake() {
    // With no behaviour set, nothing is watched until AssignDamageable is called.
    if (DamageableBehaviour* behaviour = damageableBehaviour.get())
        AssignDamageable(behaviour->configuration);
}

void DeathEffect::AssignDamageable(Damageable& damageable) {
    // Ends the earlier watch first, so the former record's death no longer starts an effect here.
    m_Died.Reset();
    m_Damageable = &damageable;
    m_Died = damageable.died.Subscribe([this](const HealthChangeInfo& info) { OnDied(info); });
}

void DeathEffect::OnDied(const HealthChangeInfo&) {
    const engine::Prefab* prefab = deathParticleSystemPrefab.get();
    if (prefab == nullptr)
        return;
    engine::GameObject& copy = Core::Utilities::Poolable::TryGetPoolable(*prefab);
    auto* effect = copy.GetComponent<engine::ParticleSystem>();
    if (effect == nullptr) {
        // The unusable copy is handed back before the error is logged.
        Core::Utilities::Poolable::TryPool(copy);
        engine::Log::Error(DebugName() + ": the death effect '" + prefab->name() +
                           "' carries no ParticleSystem");
        return;
    }
    effect->transform().set_position(transform().position() + deathEffectOffset);
    effect->Play();
}

}  // namespace Core::Health
