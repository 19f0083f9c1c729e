#pragma once
// A damage zone hit by the colliders that enter its trigger volume.

#include "Scripts/ActionGameFramework/Health/DamageZone.h"

#include "engine/physics/Physics.h"

namespace ActionGameFramework::Health {

class DamageTrigger : public DamageZone {
public:
    /// A collider whose object carries a Damager hits at its point closest to the damager.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace ActionGameFramework::Health
