#pragma once
// The component that owns a health record in a scene: it takes hits at a point, and announces
// its death and its removal.

#include "Scripts/Core/Health/Damageable.h"
#include "Scripts/Core/Health/HitInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Core::Health {

class DamageableBehaviour : public engine::Component {
public:
    Damageable configuration;

    /// Raised on every TakeDamage, also when the record refused the damage.
    engine::Event<const HitInfo&> hit;
    engine::Event<DamageableBehaviour&> removed;
    engine::Event<DamageableBehaviour&> died;

    bool isDead() const { return configuration.isDead(); }

    /// The world point attackers aim at.
    virtual engine::Vector3 position() const;
    virtual void TakeDamage(float damageValue, engine::Vector3 damagePoint,
                            IAlignmentProvider* alignment);
    void Awake() override;
    /// Sets the health to 0 and raises removed; owners extend it to give the object back.
    virtual void Remove();

protected:
    /// Damage equal to the current health, from no alignment; hit is not raised.
    virtual void Kill();
    /// The record died: died, then Remove.
    void OnConfigurationDied(const HealthChangeInfo& info);

private:
    engine::Subscription m_ConfigurationDied;
};

}  // namespace Core::Health
