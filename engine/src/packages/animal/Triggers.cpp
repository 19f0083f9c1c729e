/*
 * Turns trigger contacts into a stat change on the object hit, or into a plain event.
 */
#include "engine/packages/animal/Triggers.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace engine::animal {

void AttackTrigger::OnTriggerEnter(Collider& other) {
    GameObject& hit = other.gameObject();
    Stats* target = hit.GetComponentInParent<Stats>();
    if (!target)
        target = hit.GetComponentInChildren<Stats>();
    // The attacker's own Stats are left out, so its trigger cannot hurt itself.
    if (!target || target == gameObject().GetComponentInParent<Stats>())
        return;
    // Negated: a Value of 10 takes 10 off.
    target->Modify(enemyStatModifier.ID, -enemyStatModifier.Value);
}

void TriggerProxy::OnTriggerEnter(Collider& other) {
    if (isActiveAndEnabled() && other.gameObject().CompareTag(tag))
        OnTriggerEntered.Invoke();
}

}  // namespace engine::animal
