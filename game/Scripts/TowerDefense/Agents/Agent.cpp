/*
 * Walks an enemy along a chain of nodes and keeps the level's enemy count in step with it. SetNode
 * picks the node to head for, MoveToNode turns it into a point, and NavigateTo hands that to the
 * navigation agent; GetNextNode repeats this until a node has no successor, then raises
 * destinationReached. Update runs the subclass's PathUpdate first and then repairs a lost path.
 * Initialize and Remove must come in pairs, as one raises the enemy count and the other lowers it.
 */
#include "Scripts/TowerDefense/Agents/Agent.h"

#include "Scripts/Core/Utilities/Poolable.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Nodes/Node.h"

#include "engine/core/Log.h"

namespace TowerDefense::Agents {

engine::Vector3 Agent::velocity() const {
    const engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    return agent ? agent->velocity() : engine::Vector3{};
}

int Agent::navMeshMask() const {
    const engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    return agent ? agent->areaMask() : engine::NavMesh::AllAreas;
}

bool Agent::isPathBlocked() const {
    const engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    return agent && agent->pathStatus() == engine::NavMeshPathStatus::PathPartial;
}

bool Agent::isAtDestination() const {
    const engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    return agent && agent->remainingDistance() <= agent->stoppingDistance();
}

void Agent::Awake() {
    // Navigation stays off from here until Initialize puts the agent into play.
    Targetable::Awake();
    LazyLoad();
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get())
        agent->set_enabled(false);
}

void Agent::LazyLoad() {
    // The speed is recorded just once, when the component is first found. A pooled agent that is
    // initialized again therefore cannot take a slowed speed for its original one.
    if (!m_NavMeshAgent) {
        m_NavMeshAgent = GetComponent<engine::NavMeshAgent>();
        if (const engine::NavMeshAgent* agent = m_NavMeshAgent.get())
            m_OriginalMovementSpeed = agent->speed();
    }
    if (!m_LevelManager)
        m_LevelManager = Level::LevelManager::instance();
}

void Agent::Initialize() {
    ResetPositionData();
    LazyLoad();
    configuration.SetHealth(configuration.maxHealth);
    m_State = StateFromPath();
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get()) {
        agent->set_enabled(true);
        agent->set_isStopped(false);
    }
    if (Level::LevelManager* level = m_LevelManager.get())
        level->IncrementNumberOfEnemies();
    agentSpawned.Raise(*this);
}

void Agent::SetNode(Nodes::Node* node) {
    m_CurrentNode = node ? engine::Ref<Nodes::Node>(*node) : engine::Ref<Nodes::Node>();
}

void Agent::Remove() {
    Targetable::Remove();
    // Counted out before agentRemoved is raised, so its handlers see the lowered count. Pooling
    // comes last, because the object may be handed out again from then on.
    if (Level::LevelManager* level = m_LevelManager.get())
        level->DecrementNumberOfEnemies();
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get()) {
        if (agent->enabled())
            agent->set_isStopped(true);
        agent->set_enabled(false);
    }
    agentRemoved.Raise(*this);
    Core::Utilities::Poolable::TryPool(gameObject());
}

void Agent::GetNextNode(Nodes::Node* currentlyEnteredNode) {
    Nodes::Node* current = m_CurrentNode.get();
    if (current == nullptr) {
        engine::Log::Error("Cannot find current node");
        return;
    }
    // Entering any node other than the one being headed for changes nothing, so crossing another
    // node's area cannot skip part of the route.
    if (currentlyEnteredNode != current)
        return;
    if (Nodes::Node* next = current->GetNextNode()) {
        SetNode(next);
        MoveToNode();
        return;
    }
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get(); agent && agent->enabled())
        agent->set_isStopped(true);
    HandleDestinationReached();
}

void Agent::MoveToNode() {
    Nodes::Node* current = m_CurrentNode.get();
    if (current == nullptr)
        return;
    const engine::Vector3 point = current->GetRandomPointInNodeArea();
    // Only x and z come from the random point: (3, 9, 4) in a node at height 1 becomes (3, 1, 4).
    NavigateTo({point.x, current->transform().position().y, point.z});
}

void Agent::HandleDestinationReached() {
    m_State = State::PathComplete;
    if (Nodes::Node* current = m_CurrentNode.get())
        destinationReached.Raise(*current);
}

void Agent::NavigateTo(engine::Vector3 nextPoint) {
    LazyLoad();
    // Stored even when the agent is off the mesh, so that Update can send it once the agent is
    // back on.
    m_Destination = nextPoint;
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get(); agent && agent->isOnNavMesh())
        agent->SetDestination(nextPoint);
}

void Agent::OnCompletePathUpdate() {
    if (isPathBlocked())
        m_State = State::OnPartialPath;
}

void Agent::Update() {
    PathUpdate();
    engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    if (agent == nullptr || !agent->isOnNavMesh() || !agent->isActiveAndEnabled() ||
        agent->hasPath() || agent->pathPending())
        return;
    // Distances are compared squared: with a stopping distance of 2, the agent must be less than 4
    // squared units away. A final node has no successor, so being near it does not finish the walk
    // here; that takes a call to GetNextNode.
    const float stop = agent->stoppingDistance();
    Nodes::Node* current = m_CurrentNode.get();
    // The current node is asked here and again in GetNextNode, as the walk has always done.
    if ((transform().position() - m_Destination).sqrMagnitude() < stop * stop && current &&
        current->GetNextNode()) {
        GetNextNode(current);
    } else {
        agent->SetDestination(m_Destination);
    }
}

}  // namespace TowerDefense::Agents
