#pragma once
// A source of damage, such as a projectile: how much it deals, its alignment, and the effect it
// may leave where it collides.

#include "Scripts/Core/Health/IAlignmentProvider.h"
#include "Scripts/Core/Health/SerializableIAlignmentProvider.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace ActionGameFramework::Health {

class Damager : public engine::Component {
public:
    float damage = 0;
    /// Raised with the hit point whenever this damager reached a damageable.
    engine::Event<engine::Vector3> hasDamaged;
    float chanceToSpawnCollisionPrefab = 1;
    /// A particle-effect template started where a collision happens; may be empty.
    engine::Ref<engine::Prefab> collisionParticles;
    Core::Health::SerializableIAlignmentProvider alignment;

    /// This damager's alignment, or nullptr.
    Core::Health::IAlignmentProvider* alignmentProvider() { return alignment.GetInterface(); }

    /// A negative amount is ignored.
    void SetDamage(float damageAmount);
    /// Called by the zone that was hit, also when the damage was refused.
    void HasDamaged(engine::Vector3 point, Core::Health::IAlignmentProvider* otherAlignment);

    void OnCollisionEnter(engine::Collision& other) override;
};

}  // namespace ActionGameFramework::Health
