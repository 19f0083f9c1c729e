#pragma once
// The enemies of a tower-defense level: damageable targets that walk the navigation mesh from one
// path node to the next, each time to a random point of the next node's area, until a node with
// no successor, where a home base stands.

#include "Scripts/ActionGameFramework/Health/Targetable.h"

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/navigation/Navigation.h"

#include <string>

namespace TowerDefense::Nodes {
class Node;
}
namespace TowerDefense::Level {
class LevelManager;
}

namespace TowerDefense::Agents {

/// What a wave spawns: a name, a description and the agent's object template.
class AgentConfiguration : public engine::Asset {
public:
    std::string agentName;
    std::string agentDescription;
    engine::Ref<engine::Prefab> agentPrefab;
};

class Agent : public ActionGameFramework::Health::Targetable {
public:
    enum class State {
        OnCompletePath = 0,
        OnPartialPath = 1,
        Attacking = 2,
        PushingThrough = 3,
        PathComplete = 4
    };

    /// Raised with the final node when the agent reaches it.
    engine::Event<Nodes::Node&> destinationReached;
    engine::Vector3 appliedEffectOffset{};
    float appliedEffectScale = 1;

    /// Every agent of the run as it comes into play and as it leaves it (for the trace).
    static inline engine::Event<Agent&> agentSpawned;
    static inline engine::Event<Agent&> agentRemoved;

    State state() const { return m_State; }
    /// The navigation speed the agent was made with.
    float originalMovementSpeed() const { return m_OriginalMovementSpeed; }
    engine::Vector3 velocity() const override;
    engine::NavMeshAgent* navMeshNavMeshAgent() const { return m_NavMeshAgent.get(); }
    void set_navMeshNavMeshAgent(engine::NavMeshAgent* agent) {
        m_NavMeshAgent = engine::Ref<engine::NavMeshAgent>(agent);
    }
    int navMeshMask() const;
    virtual bool isPathBlocked() const;
    virtual bool isAtDestination() const;
    Nodes::Node* currentNode() const { return m_CurrentNode.get(); }
    engine::Vector3 destination() const { return m_Destination; }

    void Awake() override;
    void Update() override;

    /// Each spawn, pooled copies included: full health, a path state, walking, counted alive.
    virtual void Initialize();
    virtual void SetNode(Nodes::Node* node);
    /// A node's trigger saw this agent enter it: only the node it is heading for counts.
    virtual void GetNextNode(Nodes::Node* currentlyEnteredNode);
    /// Out of play: health 0, removed raised, counted out, back to its pool.
    void Remove() override;

protected:
    virtual void MoveToNode();
    virtual void HandleDestinationReached();
    virtual void NavigateTo(engine::Vector3 nextPoint);
    virtual void LazyLoad();
    virtual void OnCompletePathUpdate();
    virtual void PathUpdate() = 0;
    virtual void OnPartialPathUpdate() = 0;
    void set_state(State value) { m_State = value; }
    State StateFromPath() const {
        return isPathBlocked() ? State::OnPartialPath : State::OnCompletePath;
    }

    engine::Ref<engine::NavMeshAgent> m_NavMeshAgent;
    engine::Ref<Nodes::Node> m_CurrentNode;
    engine::Ref<Level::LevelManager> m_LevelManager;
    engine::Vector3 m_Destination{};

private:
    State m_State = State::OnCompletePath;
    float m_OriginalMovementSpeed = 0;
};

}  // namespace TowerDefense::Agents
