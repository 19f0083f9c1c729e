#pragma once
// A damageable goal at the end of the enemies' paths: it lists the attackers that reached it and
// plays its charge and hit effects. The level is lost when the last base dies.

#include "Scripts/ActionGameFramework/Audio/RandomAudioSource.h"
#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Effects.h"

#include <vector>

namespace TowerDefense::Agents {
class Agent;
}

namespace TowerDefense::Level {

class PlayerHomeBase : public Core::Health::DamageableBehaviour {
public:
    engine::Ref<engine::ParticleSystem> chargePfx;
    engine::Ref<ActionGameFramework::Audio::RandomAudioSource> chargeSound;
    engine::Ref<engine::ParticleSystem> attackPfx;
    engine::Ref<ActionGameFramework::Audio::RandomAudioSource> attackSound;

    void Start() override;
    void OnDestroy() override;
    virtual void OnDamaged(const Core::Health::HealthChangeInfo& info);

    /// Takes one entry of the agent off the list; the charge effect stops with the last.
    void RemoveTarget(Agents::Agent* agent);
    void OnAgentRemoved(Core::Health::DamageableBehaviour& behaviour);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// The agents inside, an agent once per entry.
    const std::vector<engine::Ref<Agents::Agent>>& currentAgentsInside() const {
        return m_CurrentAgentsInside;
    }

private:
    std::vector<engine::Ref<Agents::Agent>> m_CurrentAgentsInside;
    engine::Subscription m_Damaged;
    struct WatchedAgent {
        engine::Ref<Core::Health::DamageableBehaviour> agent;
        engine::Subscription removed;
    };
    std::vector<WatchedAgent> m_AgentRemoved;
};

}  // namespace TowerDefense::Level
