#pragma once
// A health record: maximum, starting and current health, an alignment that decides which
// sources may hurt it, and the events of every change. Embedded in the component that owns it.

#include "Scripts/Core/Health/HealthChangeInfo.h"
#include "Scripts/Core/Health/SerializableIAlignmentProvider.h"

#include "engine/core/Event.h"

namespace Core::Health {

class Damageable {
public:
    /// The answer of TakeDamage: whether the damage was taken, and what it did (old and new
    /// health equal when refused).
    struct TakeDamageResult {
        bool taken;
        HealthChangeInfo output;
        explicit operator bool() const { return taken; }
    };

    Damageable() = default;
    virtual ~Damageable() = default;
    Damageable(const Damageable&) = delete;
    Damageable& operator=(const Damageable&) = delete;

    float maxHealth = 0;
    float startingHealth = 0;
    SerializableIAlignmentProvider alignment;

    float currentHealth() const { return m_CurrentHealth; }

    engine::Event<> reachedMaxHealth;
    engine::Event<const HealthChangeInfo&> damaged;
    engine::Event<const HealthChangeInfo&> healed;
    engine::Event<const HealthChangeInfo&> died;
    engine::Event<const HealthChangeInfo&> healthChanged;

    /// Current health from the starting health.
    virtual void Init() { m_CurrentHealth = startingHealth; }

    /// Sets the maximum and the starting health when `health` is positive; the current health
    /// is left as it is.
    void SetMaxHealth(float health);
    void SetMaxHealth(float health, float startingHealth);

    /// Forces the current health, unclamped; raises only healthChanged.
    void SetHealth(float health);

    /// Refused (false, nothing raised) when the source's alignment may not harm this one or the
    /// record is dead. A negative amount heals through the same path.
    TakeDamageResult TakeDamage(float damage, IAlignmentProvider* damageAlignment);

    /// Heals, also a dead record; raises healthChanged, healed, then reachedMaxHealth when full.
    HealthChangeInfo IncreaseHealth(float health);

    /// Current over maximum health, unclamped. A maximum of 0 is logged and becomes 1.
    float normalisedHealth();
    /// This record's alignment, or nullptr.
    IAlignmentProvider* alignmentProvider() { return alignment.GetInterface(); }
    bool isDead() const { return m_CurrentHealth <= 0; }
    bool isAtMaxHealth() const;

protected:
    /// Adds `increment`, keeping the result within 0 and maxHealth; records the old and new
    /// health in `info` and raises healthChanged with it.
    void ChangeHealth(float increment, HealthChangeInfo& info);

    float m_CurrentHealth = 0;
};

}  // namespace Core::Health
