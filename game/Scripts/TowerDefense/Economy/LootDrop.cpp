#include "Scripts/TowerDefense/Economy/LootDrop.h"

#include "Scripts/Core/Health/IAlignmentProvider.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"

namespace TowerDefense::Economy {

void LootDrop::OnEnable() {
    if (!m_DamageableBehaviour)
        m_DamageableBehaviour = GetComponent<Core::Health::DamageableBehaviour>();
    // Subscribed once and kept: pooled enemies come back for many lives, and each subscription
    // costs an allocation.
    if (!m_Died.active()) {
        if (Core::Health::DamageableBehaviour* behaviour = m_DamageableBehaviour.get()) {
            m_Died = behaviour->configuration.died.Subscribe(
                [this](const Core::Health::HealthChangeInfo& info) { OnDeath(info); });
            m_Damaged = behaviour->configuration.damaged.Subscribe(
                [this](const Core::Health::HealthChangeInfo& info) {
                    m_Dying = info.newHealth <= 0;
                });
        }
    }
    m_PaysOnDeath = true;
}

void LootDrop::OnDisable() {
    // A death that sends the enemy back to its pool switches this off inside the death event,
    // before this hears of it: the loot stays armed for that death.
    if (m_Dying)
        return;
    m_PaysOnDeath = false;
}

void LootDrop::OnDeath(const Core::Health::HealthChangeInfo& info) {
    m_Dying = false;
    if (!m_PaysOnDeath)
        return;
    m_PaysOnDeath = false;
    if (info.damageAlignment == nullptr || info.damageable == nullptr ||
        !info.damageAlignment->CanHarm(info.damageable->alignmentProvider()))
        return;
    Level::LevelManager* level = Level::LevelManager::instance();
    if (level == nullptr || lootDropped == 0)
        return;
    level->currency().AddCurrency(lootDropped);
}

}  // namespace TowerDefense::Economy
