/*
 * Turns the entry of a collider whose object carries a Damager into a hit on the zone.
 */
#include "Scripts/ActionGameFramework/Health/DamageTrigger.h"

#include "engine/core/GameObject.h"

namespace ActionGameFramework::Health {

void DamageTrigger::OnTriggerEnter(engine::Collider& other) {
    auto* damager = other.gameObject().GetComponent<Damager>();
    if (damager == nullptr)
        return;
    ApplyDamage(*damager, other.ClosestPoint(damager->transform().position()));
}

}  // namespace ActionGameFramework::Health
