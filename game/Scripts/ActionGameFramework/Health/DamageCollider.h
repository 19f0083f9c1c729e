#pragma once
// A damage zone hit by the bodies that collide with its object.

#include "Scripts/ActionGameFramework/Health/DamageZone.h"

#include "engine/physics/Physics.h"

namespace ActionGameFramework::Health {

class DamageCollider : public DamageZone {
public:
    /// A body carrying a Damager hits at the average of the contact points.
    void OnCollisionEnter(engine::Collision& collision) override;
};

}  // namespace ActionGameFramework::Health
