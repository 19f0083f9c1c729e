/*
 * Turns a collision with an object that carries a Damager into a single hit, however many contact
 * points it has.
 */
#include "Scripts/ActionGameFramework/Health/DamageCollider.h"

#include "engine/core/GameObject.h"

namespace ActionGameFramework::Health {

void DamageCollider::OnCollisionEnter(engine::Collision& collision) {
    auto* damager = collision.gameObject().GetComponent<Damager>();
    if (damager == nullptr)
        return;
    engine::Vector3 hitPoint{};
    // Guards the division by the count. Contacts at x = 1 and x = 3 give a hit at x = 2.
    if (!collision.contacts.empty()) {
        for (const engine::ContactPoint& contact : collision.contacts)
            hitPoint += contact.point;
        hitPoint = hitPoint / static_cast<float>(collision.contacts.size());
    }
    ApplyDamage(*damager, hitPoint);
}

}  // namespace ActionGameFramework::Health
