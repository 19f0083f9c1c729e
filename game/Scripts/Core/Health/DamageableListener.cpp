/*
 * Relays events between a damageable and the bound handler lists while the component is enabled.
 * OnEnable subscribes to the record and the behaviour, each subscription calls a virtual On...
 * method, and that method invokes the matching list. OnDisable drops the subscriptions again.
 */
#include "Scripts/Core/Health/DamageableListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Core::Health {

void DamageableListener::Awake() {
    // A reference already set is kept; the lookup is only the fallback.
    if (!damageableBehaviour)
        damageableBehaviour = GetComponent<DamageableBehaviour>();
}

void DamageableListener::OnEnable() {
    DamageableBehaviour* behaviour = damageableBehaviour.get();
    if (behaviour == nullptr) {
        engine::Log::Error(DebugName() + " has no DamageableBehaviour to listen to");
        // Nothing is subscribed in this case, and a reference assigned later takes effect only at
        // the next OnEnable.
        return;
    }
    Damageable& record = behaviour->configuration;
    m_Died = record.died.Subscribe([this](const HealthChangeInfo& info) { OnDeath(info); });
    m_ReachedMaxHealth = record.reachedMaxHealth.Subscribe([this] { OnReachedMaxHealth(); });
    m_Healed = record.healed.Subscribe([this](const HealthChangeInfo& info) { OnHealed(info); });
    m_Damaged = record.damaged.Subscribe([this](const HealthChangeInfo& info) { OnDamaged(info); });
    m_HealthChanged = record.healthChanged.Subscribe(
        [this](const HealthChangeInfo& info) { OnHealthChanged(info); });
    // The hit event belongs to the behaviour, while the other five belong to its health record.
    m_Hit = behaviour->hit.Subscribe([this](const HitInfo& info) { OnHit(info); });
}

void DamageableListener::OnDisable() {
    // The callbacks capture this component, so they must not outlive its enabled time.
    m_Died.Reset();
    m_ReachedMaxHealth.Reset();
    m_Healed.Reset();
    m_Damaged.Reset();
    m_HealthChanged.Reset();
    m_Hit.Reset();
}

void DamageableListener::OnDeath(const HealthChangeInfo&) {
    died.Invoke();
}

void DamageableListener::OnReachedMaxHealth() {
    reachedMaxHealth.Invoke();
}

void DamageableListener::OnHealed(const HealthChangeInfo& info) {
    healed.Invoke(info);
}

void DamageableListener::OnDamaged(const HealthChangeInfo& info) {
    damaged.Invoke(info);
}

void DamageableListener::OnHealthChanged(const HealthChangeInfo& info) {
    healthChanged.Invoke(info);
}

void DamageableListener::OnHit(const HitInfo& info) {
    hit.Invoke(info);
}

}  // namespace Core::Health
