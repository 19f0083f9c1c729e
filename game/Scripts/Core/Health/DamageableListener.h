/*
 * Pairs each public handler list with a protected virtual method and a private subscription: the
 * subscription calls the method, and the method invokes the list.
 */
#pragma once
// Hands the health events of a damageable to handlers bound in scene data.

#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"
#include "Scripts/Core/Health/HealthChangeInfo.h"
#include "Scripts/Core/Health/HitInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Core::Health {

using HealthChangeEvent = engine::EventList<const HealthChangeInfo&>;
using HitEvent = engine::EventList<const HitInfo&>;

class DamageableListener : public engine::Component {
public:
    /// The damageable listened to; the one on this object when empty.
    engine::Ref<DamageableBehaviour> damageableBehaviour;

    // These lists are separate from the record's events of the same names; adding a handler here
    // does not touch the record.
    HealthChangeEvent damaged;
    HealthChangeEvent healed;
    engine::EventList<> died;
    engine::EventList<> reachedMaxHealth;
    HealthChangeEvent healthChanged;
    HitEvent hit;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // An override that does not call the base method keeps the event from the bound handlers.
    virtual void OnDeath(const HealthChangeInfo& info);
    virtual void OnReachedMaxHealth();
    virtual void OnHealed(const HealthChangeInfo& info);
    virtual void OnDamaged(const HealthChangeInfo& info);
    virtual void OnHealthChanged(const HealthChangeInfo& info);
    virtual void OnHit(const HitInfo& info);

private:
    // Held only between OnEnable and OnDisable; each one ties a source event to this component.
    engine::Subscription m_Died;
    engine::Subscription m_ReachedMaxHealth;
    engine::Subscription m_Healed;
    engine::Subscription m_Damaged;
    engine::Subscription m_HealthChanged;
    engine::Subscription m_Hit;
};

}  // namespace Core::Health
