/*
 * Turns each particle collision reported by the engine into damage on the object hit. The events
 * are fetched into a buffer that is used again for each call, and one message is sent per event.
 */
#include "Scripts/MyScripts/Missions/ParticleCollisionDamage.h"

#include "engine/core/Log.h"
#include "engine/packages/GameKit.h"

#include <fmt/format.h>

void ParticleCollisionDamage::Start() {
    part = GetComponent<engine::ParticleSystem>();
    if (!part)
        engine::Log::Error(fmt::format("{}: no particle system on its object", DebugName()));
    collisionEvents.clear();
}

void ParticleCollisionDamage::OnParticleCollision(engine::GameObject& other) {
    if (!part)
        return;
    const int count = part->GetCollisionEvents(other, collisionEvents);
    // Three events with a damageAmount of 1 send three messages, 3 damage in all.
    for (int i = 0; i < count; ++i)
        SendDamageMessage(other);
}

void ParticleCollisionDamage::SendDamageMessage(engine::GameObject& other) {
    auto* receiver = other.GetComponentInChildren<engine::gamekit::Damageable>();
    if (!receiver)
        return;
    engine::gamekit::DamageMessage message;
    message.damager = this;
    message.amount = damageAmount;
    // Direction and source are fixed values, so a receiver cannot tell from them where the
    // particle struck.
    message.direction = {0, 1, 0};
    message.damageSource = {0, 0, 0};
    message.throwing = false;
    message.stopCamera = false;
    receiver->ApplyDamage(message);
}
