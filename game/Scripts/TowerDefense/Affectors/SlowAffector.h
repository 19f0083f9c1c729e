#pragma once
// Slows every agent inside its range, and lets them go when they leave it or when the affector
// goes (its tower sold, upgraded or downgraded).

#include "Scripts/TowerDefense/Affectors/PassiveAffector.h"

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/ListMemory.h"
#include "engine/core/Object.h"
#include "engine/platform/Audio.h"
#include "engine/rendering/Effects.h"

#include <memory_resource>
#include <string>
#include <vector>

namespace TowerDefense::Agents {
class Agent;
class AgentSlower;
}  // namespace TowerDefense::Agents

namespace TowerDefense::Affectors {

class SlowAffector : public PassiveAffector {
public:
    /// The speed multiplier, e.g. 0.5.
    float slowFactor = 0.5f;
    std::string slowFactorFormat = "<b>Slow Factor:</b> {0}";
    engine::Ref<engine::ParticleSystem> enterParticleSystem;
    /// The effect attached to a slowed agent; may be empty.
    engine::Ref<engine::Prefab> slowFxPrefab;
    engine::Ref<engine::AudioSource> audioSource;

    /// Lets go of every agent this affector is slowing. Runs when the affector goes, so a tower
    /// that is sold or changes level frees its agents before its next level slows them again.
    void ReleaseAgents();
    int slowedAgentCount() const { return static_cast<int>(m_Slowed.size()); }

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnTargetEntersRange(ActionGameFramework::Health::Targetable& target);
    void OnTargetExitsRange(ActionGameFramework::Health::Targetable& target);
    void AttachSlowComponent(Agents::Agent& agent);
    void RemoveSlowComponent(Agents::Agent& agent);

private:
    /// An agent this affector slowed, and the slower it added its factor to: once that slower
    /// has let go (the agent was removed), there is nothing left to take back.
    struct Slowed {
        engine::Ref<Agents::Agent> agent;
        engine::Ref<Agents::AgentSlower> slower;
    };
    std::pmr::vector<Slowed> m_Slowed{&engine::SharedListMemory()};
    engine::Subscription m_EntersRange;
    engine::Subscription m_ExitsRange;
};

}  // namespace TowerDefense::Affectors
