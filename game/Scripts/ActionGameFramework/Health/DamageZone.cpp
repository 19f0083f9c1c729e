/*
 * Scales a damager's damage, applies it to the zone's damageable, then tells the damager which
 * alignment it hit.
 */
#include "Scripts/ActionGameFramework/Health/DamageZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ActionGameFramework::Health {

void DamageZone::LazyLoad() {
    if (!damageableBehaviour)
        damageableBehaviour = GetComponent<Core::Health::DamageableBehaviour>();
}

void DamageZone::ApplyDamage(Damager& damager, engine::Vector3 hitPoint) {
    LazyLoad();
    Core::Health::DamageableBehaviour* target = damageableBehaviour.get();
    if (target == nullptr) {
        engine::Log::Error(DebugName() + " has no DamageableBehaviour to damage");
        return;
    }
    // A Ref can be tested once TakeDamage has returned, which the plain reference `damager`
    // cannot. The raw pointer `target` must not be used after that call either, so
    // damageableBehaviour is tested again below.
    engine::Ref<Damager> source = damager;
    target->TakeDamage(damager.damage * damageScale, hitPoint, damager.alignmentProvider());
    // The handlers of the hit may have taken either side away.
    if (!source)
        return;
    Core::Health::IAlignmentProvider* targetAlignment =
        damageableBehaviour ? damageableBehaviour->configuration.alignmentProvider() : nullptr;
    source->HasDamaged(hitPoint, targetAlignment);
}

}  // namespace ActionGameFramework::Health
