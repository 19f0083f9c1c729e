/*
 * Changes the current health and tells listeners about it. Damage and healing both go through
 * ChangeHealth, which clamps, fills in the change record and raises healthChanged before the more
 * specific events follow. SetHealth bypasses the clamp.
 */
#include "Scripts/Core/Health/Damageable.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace Core::Health {

void Damageable::SetMaxHealth(float health) {
    SetMaxHealth(health, health);
}

void Damageable::SetMaxHealth(float health, float starting) {
    if (health <= 0)
        return;
    // Raises no event, and the current health may stay above the new maximum until the next
    // ChangeHealth clamps it.
    maxHealth = health;
    startingHealth = starting;
}

void Damageable::SetHealth(float health) {
    const HealthChangeInfo info{this, m_CurrentHealth, health, nullptr};
    m_CurrentHealth = health;
    healthChanged.Raise(info);
}

Damageable::TakeDamageResult Damageable::TakeDamage(float damage,
                                                    IAlignmentProvider* damageAlignment) {
    TakeDamageResult result{false, {this, m_CurrentHealth, m_CurrentHealth, damageAlignment}};
    // A missing alignment on either side lets all damage through.
    if (damageAlignment != nullptr) {
        IAlignmentProvider* own = alignmentProvider();
        if (own != nullptr && !damageAlignment->CanHarm(own))
            return result;
    }
    // Checked before the change, so further hits on a dead record cannot raise died again.
    if (isDead())
        return result;
    ChangeHealth(-damage, result.output);
    damaged.Raise(result.output);
    // Health is read again after the damaged handlers ran; one that heals the record there
    // prevents died.
    if (isDead())
        died.Raise(result.output);
    result.taken = true;
    return result;
}

HealthChangeInfo Damageable::IncreaseHealth(float health) {
    HealthChangeInfo info{this, 0, 0, nullptr};
    ChangeHealth(health, info);
    healed.Raise(info);
    if (isAtMaxHealth())
        reachedMaxHealth.Raise();
    return info;
}

void Damageable::ChangeHealth(float increment, HealthChangeInfo& info) {
    const float oldHealth = m_CurrentHealth;
    // With a maximum of 100, 90 plus 25 gives 100, and 30 minus 50 gives 0. The info therefore
    // carries the health actually reached, not the amount asked for.
    const float newHealth = std::max(std::min(oldHealth + increment, maxHealth), 0.0f);
    m_CurrentHealth = newHealth;
    info.oldHealth = oldHealth;
    info.newHealth = newHealth;
    healthChanged.Raise(info);
}

float Damageable::normalisedHealth() {
    // Written as a negated comparison so that a NaN maximum is caught as well.
    if (!(std::abs(maxHealth) > engine::Mathf::Epsilon)) {
        engine::Log::Error("Max Health is 0");
        maxHealth = 1;
    }
    return m_CurrentHealth / maxHealth;
}

bool Damageable::isAtMaxHealth() const {
    const float scale = std::max(std::abs(m_CurrentHealth), std::abs(maxHealth));
    // The tolerance grows with the values: at a maximum of 100 it is about 0.0001, so 99.99995
    // counts as full.
    return std::abs(maxHealth - m_CurrentHealth) <
           std::max(0.000001f * scale, engine::Mathf::Epsilon * 8);
}

}  // namespace Core::Health
