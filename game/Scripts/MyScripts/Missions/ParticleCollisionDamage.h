#pragma once
// Makes a particle effect hurt what its particles hit: one damage message per particle, to the
// game kit's damage receiver on the object hit or below it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/rendering/Effects.h"

#include <vector>

class ParticleCollisionDamage : public engine::Component {
public:
    int damageAmount = 1;
    /// The effect's particle system, found at start.
    engine::Ref<engine::ParticleSystem> part;
    std::vector<engine::ParticleCollisionEvent> collisionEvents;

    void Start() override;
    void OnParticleCollision(engine::GameObject& other) override;
    /// One damage message to the receiver on `other`, or the first one below it; an object
    /// with neither is left alone.
    void SendDamageMessage(engine::GameObject& other);
};
