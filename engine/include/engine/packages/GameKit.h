#pragma once
// A stand-in for the 3D game kit's damage receiver: hit points that damage messages take off.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine::gamekit {

/// One hit: who dealt it, how much, and how it came.
struct DamageMessage {
    const Object* damager = nullptr;
    int amount = 0;
    Vector3 direction;
    Vector3 damageSource;
    bool throwing = false;
    bool stopCamera = false;
};

/// Takes damage messages off its hit points; a receiver with none left takes no more.
class Damageable : public Component {
public:
    int maxHitPoints = 5;
    /// Raised with each message taken, after the hit points went down.
    EventList<const DamageMessage&> OnReceiveDamage;
    /// Raised once, when a message takes the last hit point.
    EventList<> OnDeath;

    int currentHitPoints() const { return m_CurrentHitPoints; }
    void Awake() override { m_CurrentHitPoints = maxHitPoints; }
    void ApplyDamage(const DamageMessage& data);

    /// Announces every message any receiver takes, after its OnReceiveDamage.
    static inline Event<const Damageable&, const DamageMessage&> received;

private:
    int m_CurrentHitPoints = 0;
};

}  // namespace engine::gamekit
