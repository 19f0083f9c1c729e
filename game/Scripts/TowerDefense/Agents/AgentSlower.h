#pragma once
// Effects that slowing towers attach to an agent. An agent under several slows moves at the
// strongest (smallest) factor, and at full speed again once the last lets go.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <memory_resource>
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
    AgentSlower();

    /// The agent's slower to add a slow to: its live one, or a fresh one when it has none or its
    /// only one is already letting go (it goes at the end of the frame).
    static AgentSlower& For(Agent& agent);

    void Initialize(float slowFactor, const engine::Prefab* slowfxPrefab, engine::Vector3 position,
                    float scale);
    void RemoveSlow(float slowFactor);

    const std::pmr::vector<float>& currentEffects() const { return m_CurrentEffects; }

    /// Every change of a slowed agent's speed, with the factor of its full speed it now moves
    /// at (1 once the last slow lets go), for the trace.
    static inline engine::Event<Agent&, float> speedFactorChanged;
    bool isLettingGo() const { return m_LettingGo; }

private:
    void ResetAgent();
    void OnRemoved();
    void SetSpeedFromEffects();

    engine::Ref<engine::GameObject> m_SlowFx;
    // A slower comes and goes with every slowing range an agent walks through: the slows of a
    // few towers at once fit inside it, more come from the heap.
    static constexpr std::size_t kSlowsInPlace = 4;
    alignas(std::max_align_t) std::byte
        m_SlowStorage[kSlowsInPlace * (sizeof(float) + sizeof(engine::Subscription)) +
                      alignof(std::max_align_t)];
    std::pmr::monotonic_buffer_resource m_SlowMemory{m_SlowStorage, sizeof(m_SlowStorage)};
    std::pmr::vector<float> m_CurrentEffects{&m_SlowMemory};
    std::pmr::vector<engine::Subscription> m_Removed{&m_SlowMemory};
    bool m_LettingGo = false;
};

}  // namespace TowerDefense::Agents
