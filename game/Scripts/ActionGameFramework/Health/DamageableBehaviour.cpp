/*
 * Ties a health record to a scene object. Damage goes into the record, and the record's died event
 * comes back here to raise died and then call Remove.
 */
#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"

#include "engine/core/GameObject.h"

namespace Core::Health {

engine::Vector3 DamageableBehaviour::position() const {
    return transform().position();
}

void DamageableBehaviour::TakeDamage(float damageValue, engine::Vector3 damagePoint,
                                     IAlignmentProvider* alignment) {
    const auto result = configuration.TakeDamage(damageValue, alignment);
    // The record is changed first, so handlers of hit see the health after the blow.
    hit.Raise(HitInfo(result.output, damagePoint));
}

void DamageableBehaviour::Awake() {
    configuration.Init();
    m_ConfigurationDied = configuration.died.Subscribe(
        [this](const HealthChangeInfo& info) { OnConfigurationDied(info); });
}

void DamageableBehaviour::Kill() {
    configuration.TakeDamage(configuration.currentHealth(), nullptr);
}

void DamageableBehaviour::Remove() {
    configuration.SetHealth(0);
    removed.Raise(*this);
}

void DamageableBehaviour::OnConfigurationDied(const HealthChangeInfo&) {
    died.Raise(*this);
    // Remove comes last because an override may give the object back.
    Remove();
}

}  // namespace Core::Health
