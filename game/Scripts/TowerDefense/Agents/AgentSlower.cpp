/*
 * Combines the slows on one agent into a single speed and shows one effect for all of them. For
 * finds or adds the slower, Initialize adds a factor, and RemoveSlow takes one away; each change
 * goes through SetSpeedFromEffects. When the last factor goes, or the agent is removed, ResetAgent
 * restores the speed, returns the effect and destroys the slower.
 */
#include "Scripts/TowerDefense/Agents/AgentSlower.h"

#include "Scripts/Core/Utilities/Poolable.h"
#include "Scripts/TowerDefense/Agents/Agent.h"

#include <algorithm>

namespace TowerDefense::Agents {

void AgentEffect::LazyLoad() {
    if (!m_Agent)
        m_Agent = GetComponent<Agent>();
}

AgentSlower::AgentSlower() {
    // Reserving once matters because a monotonic buffer does not reuse freed memory: growing step
    // by step would use up the in-place storage before four slows were held.
    m_CurrentEffects.reserve(kSlowsInPlace);
    m_Removed.reserve(kSlowsInPlace);
}

AgentSlower& AgentSlower::For(Agent& agent) {
    // Walked in place rather than gathered: a slow is added at every range an agent enters.
    for (const auto& component : agent.gameObject().components()) {
        if (!component->alive())
            continue;
        if (auto* slower = dynamic_cast<AgentSlower*>(component.get());
            slower && !slower->m_LettingGo)
            return *slower;
    }
    return agent.gameObject().AddComponent<AgentSlower>();
}

void AgentSlower::SetSpeedFromEffects() {
    Agent* agent = m_Agent.get();
    engine::NavMeshAgent* navigation = agent ? agent->navMeshNavMeshAgent() : nullptr;
    if (navigation == nullptr)
        return;
    // Factors do not multiply: 0.5 and 0.8 on an agent of speed 4 give 2, and 3.2 once the 0.5 is
    // taken back.
    float factor = 1;
    if (!m_CurrentEffects.empty())
        factor = *std::min_element(m_CurrentEffects.begin(), m_CurrentEffects.end());
    navigation->set_speed(agent->originalMovementSpeed() * factor);
    speedFactorChanged.Raise(*agent, factor);
}

void AgentSlower::Initialize(float slowFactor, const engine::Prefab* slowfxPrefab,
                             engine::Vector3 position, float scale) {
    LazyLoad();
    m_CurrentEffects.push_back(slowFactor);
    SetSpeedFromEffects();
    if (!m_SlowFx && slowfxPrefab != nullptr) {
        engine::GameObject& effect = Core::Utilities::Poolable::TryGetPoolable(*slowfxPrefab);
        effect.transform().SetParent(&transform(), false);
        effect.transform().set_localPosition(position);
        effect.transform().set_localScale(effect.transform().localScale() * scale);
        m_SlowFx = engine::Ref<engine::GameObject>(effect);
    }
    // One subscription is kept per slow, which is why RemoveSlow drops one along with each factor.
    if (Agent* agent = m_Agent.get())
        m_Removed.push_back(
            agent->removed.Subscribe([this](Core::Health::DamageableBehaviour&) { OnRemoved(); }));
}

void AgentSlower::RemoveSlow(float slowFactor) {
    if (!m_Removed.empty())
        m_Removed.pop_back();
    // Two towers may add equal factors; one entry is erased, so the other tower's slow remains.
    const auto found = std::find(m_CurrentEffects.begin(), m_CurrentEffects.end(), slowFactor);
    if (found != m_CurrentEffects.end())
        m_CurrentEffects.erase(found);
    if (m_CurrentEffects.empty())
        ResetAgent();
    else
        SetSpeedFromEffects();
}

void AgentSlower::ResetAgent() {
    // Cleared first, so that the speed is worked out with factor 1.
    m_CurrentEffects.clear();
    SetSpeedFromEffects();
    if (engine::GameObject* effect = m_SlowFx.get()) {
        Core::Utilities::Poolable::TryPool(*effect);
        // Initialize multiplies the scale it finds. Without this reset, a pooled effect used twice
        // at scale 2 would end at 4.
        effect->transform().set_localScale(engine::Vector3::one());
        m_SlowFx.reset();
    }
    m_Removed.clear();
    // Destruction is deferred, so this flag makes For pass over the slower in the meantime.
    m_LettingGo = true;
    engine::Destroy(*this);
}

void AgentSlower::OnRemoved() {
    if (!m_Removed.empty())
        m_Removed.pop_back();
    ResetAgent();
}

}  // namespace TowerDefense::Agents
