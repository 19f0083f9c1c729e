#pragma once
// Pays the level currency when its enemy is killed by something that may harm it, once per life.

#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace TowerDefense::Economy {

class LootDrop : public engine::Component {
public:
    int lootDropped = 1;

    void OnEnable() override;
    void OnDisable() override;
    virtual void OnDeath(const Core::Health::HealthChangeInfo& info);

private:
    engine::Ref<Core::Health::DamageableBehaviour> m_DamageableBehaviour;
    engine::Subscription m_Died;
    // Hears the killing blow, which comes just before the death.
    engine::Subscription m_Damaged;
    // Set while enabled until the first death of this life.
    bool m_PaysOnDeath = false;
    // From the killing blow to the death event's end: a pool return inside the event switches
    // this off before it hears of the death, and the loot stays armed for it.
    bool m_Dying = false;
};

}  // namespace TowerDefense::Economy
