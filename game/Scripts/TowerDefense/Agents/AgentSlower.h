#pragma once
// Effects that slowing towers attach to an agent. An agent under several slows moves at the
// strongest (smallest) factor, and at full speed again once the last lets go.

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <vector>

namespace Core::Health {
class DamageableBehaviour;
}

namespace TowerDefense::Agents {

class Agent;

class AgentEffect : public engine::Component {
public:
    void Awake() override { LazyLoad(); }

protected:
    void LazyLoad();
    engine::Ref<Agent> m_Agent;
};

class AgentSlower : public AgentEffect {
public:
    /// The agent's slower to add a slow to: its live one, or a fresh one when it has none or its
    /// only one is already letting go (it goes at the end of the frame).
    static AgentSlower& For(Agent& agent);

    void Initialize(float slowFactor, const engine::Prefab* slowfxPrefab, engine::Vector3 position,
                    float scale);
    void RemoveSlow(float slowFactor);

    const std::vector<float>& currentEffects() const { return m_CurrentEffects; }

    /// Every change of a slowed agent's speed, with the factor of its full speed it now moves
    /// at (1 once the last slow lets go), for the trace.
    static inline engine::Event<Agent&, float> speedFactorChanged;
    bool isLettingGo() const { return m_LettingGo; }

private:
    void ResetAgent();
    void OnRemoved();
    void SetSpeedFromEffects();

    engine::Ref<engine::GameObject> m_SlowFx;
    std::vector<float> m_CurrentEffects;
    std::vector<engine::Subscription> m_Removed;
    bool m_LettingGo = false;
};

}  // namespace TowerDefense::Agents
