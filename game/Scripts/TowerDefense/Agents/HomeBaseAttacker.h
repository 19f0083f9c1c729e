#pragma once
// Marks an agent's arrival at a home base: it charges for `homeBaseAttackChargeTime` seconds,
// then deals its Damager's damage to the base and leaves play.

#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"
#include "Scripts/Core/Utilities/Timer.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>

namespace TowerDefense::Nodes {
class Node;
}

namespace TowerDefense::Agents {

class Agent;

class HomeBaseAttacker : public engine::Component {
public:
    float homeBaseAttackChargeTime = 0.5f;

    Agent* agent() const { return m_Agent.get(); }
    bool isCharging() const { return m_IsChargingHomeBaseAttack; }

    void Awake() override;
    void OnDestroy() override;
    /// Ticks the charge while charging; the attack follows when it is full.
    void Update() override;
    void AttackHomeBase();

private:
    void OnDestinationReached(Nodes::Node& node);
    void OnDied();

    engine::Ref<Agent> m_Agent;
    std::unique_ptr<Core::Utilities::Timer> m_HomeBaseAttackTimer;
    bool m_IsChargingHomeBaseAttack = false;
    engine::Ref<Core::Health::DamageableBehaviour> m_FinalDestinationDamageableBehaviour;
    engine::Subscription m_DestinationReached;
    engine::Subscription m_Died;
};

}  // namespace TowerDefense::Agents
