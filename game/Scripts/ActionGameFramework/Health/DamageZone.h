#pragma once
// The receiving side of damage on a damageable object: it scales what a Damager deals and hands
// it to the object's DamageableBehaviour.

#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"
#include "Scripts/ActionGameFramework/Health/Damager.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace ActionGameFramework::Health {

class DamageZone : public engine::Component {
public:
    /// The damageable this zone belongs to; the one on this object when empty.
    engine::Ref<Core::Health::DamageableBehaviour> damageableBehaviour;
    float damageScale = 1;

protected:
    DamageZone() = default;

    /// Takes the DamageableBehaviour of this object when none is set.
    void LazyLoad();
    /// `damager` reached this zone at `hitPoint`: scaled damage to the damageable, then the
    /// damager hears of it, also when the damage was refused.
    void ApplyDamage(Damager& damager, engine::Vector3 hitPoint);
};

}  // namespace ActionGameFramework::Health
