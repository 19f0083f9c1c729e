/*
 * Tracks which attackers stand inside the base's trigger and plays effects for their arrival and
 * for damage. Entering adds a list entry and a watch on the agent's removal, so an agent that is
 * removed while inside leaves the list without a trigger exit. Both ways out meet in RemoveTarget,
 * which stops the charge effect when the list is empty.
 */
#include "Scripts/TowerDefense/Level/PlayerHomeBase.h"

#include "Scripts/TowerDefense/Agents/Agent.h"
#include "Scripts/TowerDefense/Agents/HomeBaseAttacker.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace TowerDefense::Level {

void PlayerHomeBase::Start() {
    m_Damaged = configuration.damaged.Subscribe(
        [this](const Core::Health::HealthChangeInfo& info) { OnDamaged(info); });
}

void PlayerHomeBase::OnDestroy() {
    m_Damaged = {};
    m_AgentRemoved.clear();
}

void PlayerHomeBase::OnDamaged(const Core::Health::HealthChangeInfo&) {
    if (engine::ParticleSystem* effect = attackPfx.get())
        effect->Play();
    if (ActionGameFramework::Audio::RandomAudioSource* sound = attackSound.get())
        sound->PlayRandomClip();
}

void PlayerHomeBase::OnTriggerEnter(engine::Collider& other) {
    auto* attacker = other.gameObject().GetComponent<Agents::HomeBaseAttacker>();
    // Other colliders also enter the trigger; only one whose own object carries an attacker with
    // an agent counts.
    if (attacker == nullptr || attacker->agent() == nullptr)
        return;
    Agents::Agent& agent = *attacker->agent();
    m_CurrentAgentsInside.emplace_back(agent);
    // One subscription per entry, as each entry is taken off on its own.
    m_AgentRemoved.push_back(
        {engine::Ref<Core::Health::DamageableBehaviour>(agent),
         agent.removed.Subscribe(
             [this](Core::Health::DamageableBehaviour& behaviour) { OnAgentRemoved(behaviour); })});
    if (engine::ParticleSystem* effect = chargePfx.get())
        effect->Play();
    if (ActionGameFramework::Audio::RandomAudioSource* sound = chargeSound.get())
        sound->PlayRandomClip();
}

void PlayerHomeBase::OnTriggerExit(engine::Collider& other) {
    if (auto* attacker = other.gameObject().GetComponent<Agents::HomeBaseAttacker>())
        RemoveTarget(attacker->agent());
}

void PlayerHomeBase::RemoveTarget(Agents::Agent* agent) {
    if (agent == nullptr)
        return;
    // Takes off the first match only. An agent that entered twice has two entries, so after one
    // exit it is still listed and the charge effect plays on.
    const auto found = std::find_if(
        m_CurrentAgentsInside.begin(), m_CurrentAgentsInside.end(),
        [agent](const engine::Ref<Agents::Agent>& inside) { return inside.Is(agent); });
    if (found != m_CurrentAgentsInside.end())
        m_CurrentAgentsInside.erase(found);
    // Checked even when no entry was found, so a call for an unlisted agent also stops the effect
    // if nobody is inside.
    if (m_CurrentAgentsInside.empty()) {
        if (engine::ParticleSystem* effect = chargePfx.get())
            effect->Stop();
    }
}

void PlayerHomeBase::OnAgentRemoved(Core::Health::DamageableBehaviour& behaviour) {
    // Each entry subscribed once; one removal lets go of one of them.
    const auto watched = std::find_if(
        m_AgentRemoved.begin(), m_AgentRemoved.end(),
        [&behaviour](const WatchedAgent& entry) { return entry.agent.Is(&behaviour); });
    if (watched != m_AgentRemoved.end())
        m_AgentRemoved.erase(watched);
    // A behaviour that is not an agent casts to null, which RemoveTarget ignores.
    RemoveTarget(dynamic_cast<Agents::Agent*>(&behaviour));
}

}  // namespace TowerDefense::Level
