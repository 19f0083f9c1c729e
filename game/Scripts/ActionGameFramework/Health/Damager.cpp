/*
 * Holds the damage a body deals, passes on word of its hits, and on a collision may start a
 * particle effect obtained through Poolable.
 */
#include "Scripts/ActionGameFramework/Health/Damager.h"

#include "Scripts/Core/Utilities/Poolable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/rendering/Effects.h"

namespace ActionGameFramework::Health {

void Damager::SetDamage(float damageAmount) {
    if (damageAmount < 0)
        return;
    damage = damageAmount;
}

void Damager::HasDamaged(engine::Vector3 point, Core::Health::IAlignmentProvider*) {
    hasDamaged.Raise(point);
}

void Damager::OnCollisionEnter(engine::Collision&) {
    const engine::Prefab* particles = collisionParticles.get();
    // With a chance of 0.25, a draw of 0.2 spawns the effect and one of 0.3 does not. The template
    // is tested first, so no random number is drawn without one.
    if (particles == nullptr || engine::Random::value() > chanceToSpawnCollisionPrefab)
        return;
    engine::GameObject& copy = Core::Utilities::Poolable::TryGetPoolable(*particles);
    auto* effect = copy.GetComponent<engine::ParticleSystem>();
    if (effect == nullptr) {
        // The copy has already been obtained and would be left in the scene, so it is handed back
        // before returning.
        Core::Utilities::Poolable::TryPool(copy);
        engine::Log::Error(DebugName() + ": the collision effect '" + particles->name() +
                           "' carries no ParticleSystem");
        return;
    }
    effect->transform().set_position(transform().position());
    effect->Play();
}

}  // namespace ActionGameFramework::Health
