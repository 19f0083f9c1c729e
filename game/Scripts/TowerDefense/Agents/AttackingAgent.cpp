#include "Scripts/TowerDefense/Agents/AttackingAgent.h"

namespace TowerDefense::Agents {

void AttackingAgent::SetTargetTower(Core::Health::DamageableBehaviour* tower) {
    if (m_TargetTower.Is(tower))
        return;
    m_TowerRemoved = {};
    m_TargetTower = tower ? engine::Ref<Core::Health::DamageableBehaviour>(*tower)
                          : engine::Ref<Core::Health::DamageableBehaviour>();
    if (tower != nullptr) {
        m_TowerRemoved =
            tower->removed.Subscribe([this](Core::Health::DamageableBehaviour& removed) {
                OnTargetTowerDestroyed(removed);
            });
        set_state(State::Attacking);
        m_IsAttacking = true;
        if (engine::NavMeshAgent* agent = m_NavMeshAgent.get(); agent && agent->enabled())
            agent->set_isStopped(true);
    }
}

void AttackingAgent::Initialize() {
    Agent::Initialize();
}

void AttackingAgent::Remove() {
    Agent::Remove();
    m_TowerRemoved = {};
    m_TargetTower.reset();
}

void AttackingAgent::PathUpdate() {
    switch (state()) {
        case State::OnCompletePath:
            OnCompletePathUpdate();
            break;
        case State::OnPartialPath:
            OnPartialPathUpdate();
            break;
        case State::Attacking:
            AttackingUpdate();
            break;
        default:
            break;
    }
}

void AttackingAgent::OnPartialPathUpdate() {
    if (!isPathBlocked())
        set_state(State::OnCompletePath);
}

void AttackingAgent::AttackingUpdate() {
    if (m_TargetTower)
        return;
    MoveToNode();
    m_IsAttacking = false;
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get(); agent && agent->enabled())
        agent->set_isStopped(false);
    set_state(StateFromPath());
}

void AttackingAgent::OnTargetTowerDestroyed(Core::Health::DamageableBehaviour& tower) {
    if (!m_TargetTower.Is(&tower))
        return;
    m_TowerRemoved = {};
    m_TargetTower.reset();
}

}  // namespace TowerDefense::Agents
