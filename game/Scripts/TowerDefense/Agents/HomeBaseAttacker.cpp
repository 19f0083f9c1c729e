/*
 * Turns an agent's arrival into a delayed strike on the home base. destinationReached stores the
 * node's damageable and starts the charge, Update ticks the timer while charging, and the timer's
 * callback deals the damage and removes the agent. If the agent dies first, the charge stops and
 * no damage is dealt.
 */
#include "Scripts/TowerDefense/Agents/HomeBaseAttacker.h"

#include "Scripts/ActionGameFramework/Health/Damager.h"
#include "Scripts/TowerDefense/Agents/Agent.h"
#include "Scripts/TowerDefense/Nodes/Node.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace TowerDefense::Agents {

void HomeBaseAttacker::Awake() {
    m_Agent = GetComponent<Agent>();
    m_HomeBaseAttackTimer = std::make_unique<Core::Utilities::Timer>(homeBaseAttackChargeTime,
                                                                     [this] { AttackHomeBase(); });
    if (Agent* owner = m_Agent.get()) {
        m_DestinationReached = owner->destinationReached.Subscribe(
            [this](Nodes::Node& node) { OnDestinationReached(node); });
        m_Died = owner->died.Subscribe([this](Core::Health::DamageableBehaviour&) { OnDied(); });
    }
}

void HomeBaseAttacker::OnDestroy() {
    m_DestinationReached = {};
    m_Died = {};
}

void HomeBaseAttacker::OnDestinationReached(Nodes::Node& node) {
    // May be empty when the node has no damageable; the charge still runs, and the agent then
    // leaves without dealing damage.
    m_FinalDestinationDamageableBehaviour = node.GetComponent<Core::Health::DamageableBehaviour>();
    m_IsChargingHomeBaseAttack = true;
    // Sets the charge time again, so a value changed since Awake takes effect, and restarts the
    // timer for a pooled agent's next arrival.
    m_HomeBaseAttackTimer->SetTime(homeBaseAttackChargeTime);
    m_HomeBaseAttackTimer->Reset();
}

void HomeBaseAttacker::OnDied() {
    m_IsChargingHomeBaseAttack = false;
}

void HomeBaseAttacker::Update() {
    if (m_IsChargingHomeBaseAttack)
        m_HomeBaseAttackTimer->Tick(engine::Engine::Current().deltaTime());
}

void HomeBaseAttacker::AttackHomeBase() {
    m_IsChargingHomeBaseAttack = false;
    // Fetched before the hit, whose handlers may destroy the agent; m_Agent is therefore tested
    // again before Remove is called.
    Agent* owner = m_Agent.get();
    auto* damager = GetComponent<ActionGameFramework::Health::Damager>();
    if (Core::Health::DamageableBehaviour* base = m_FinalDestinationDamageableBehaviour.get();
        damager && base) {
        base->TakeDamage(damager->damage, transform().position(),
                         owner ? owner->configuration.alignmentProvider() : nullptr);
    }
    m_FinalDestinationDamageableBehaviour.reset();
    // The base's handlers may have ended the level, but the agent still leaves play.
    if (owner != nullptr && m_Agent)
        owner->Remove();
}

}  // namespace TowerDefense::Agents
