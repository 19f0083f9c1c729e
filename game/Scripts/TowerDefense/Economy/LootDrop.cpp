#include "Scripts/TowerDefense/Economy/LootDrop.h"

#include "Scripts/Core/Health/IAlignmentProvider.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"

namespace TowerDefense::Economy {

void LootDrop::OnEnable() {
    if (!m_DamageableBehaviour)
        m_DamageableBehaviour = GetComponent<Core::Health::DamageableBehaviour>();
    if (Core::Health::DamageableBehaviour* behaviour = m_DamageableBehaviour.get()) {
        m_Died = behaviour->configuration.died.Subscribe(
            [this](const Core::Health::HealthChangeInfo& info) { OnDeath(info); });
    }
}

void LootDrop::OnDisable() {
    // A death that sends the enemy back to its pool switches this off inside the death event,
    // before this hears of it: the loot stays armed for that death.
    const Core::Health::DamageableBehaviour* behaviour = m_DamageableBehaviour.get();
    if (behaviour && behaviour->isDead())
        return;
    m_Died = {};
}

void LootDrop::OnDeath(const Core::Health::HealthChangeInfo& info) {
    m_Died = {};
    if (info.damageAlignment == nullptr || info.damageable == nullptr ||
        !info.damageAlignment->CanHarm(info.damageable->alignmentProvider()))
        return;
    Level::LevelManager* level = Level::LevelManager::instance();
    if (level == nullptr || lootDropped == 0)
        return;
    level->currency().AddCurrency(lootDropped);
}

}  // namespace TowerDefense::Economy
