/*
 * Takes hit points off down to 0 and ignores later hits; a negative amount counts as 0, so it
 * cannot heal.
 */
#include "engine/packages/GameKit.h"

#include <algorithm>

namespace engine::gamekit {

void Damageable::ApplyDamage(const DamageMessage& data) {
    if (m_CurrentHitPoints <= 0)
        return;
    m_CurrentHitPoints = std::max(0, m_CurrentHitPoints - std::max(0, data.amount));
    OnReceiveDamage.Invoke(data);
    received.Raise(*this, data);
    if (m_CurrentHitPoints == 0)
        OnDeath.Invoke();
}

}  // namespace engine::gamekit
