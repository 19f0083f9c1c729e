/*
 * Adds a fight to the walk when the path is blocked. OnPartialPathUpdate sends the targetter to
 * the end of the path, picks a tower there and, once the agent is near enough, stops and enables
 * the affector. AttackingUpdate then waits until m_TargetTower is empty, which happens through the
 * tower's removed event, and starts the walk again. The targetter thus serves two purposes: it
 * scouts at the path's end and is brought back to the agent for firing.
 */
#include "Scripts/TowerDefense/Agents/AttackingAgent.h"

#include "Scripts/TowerDefense/Affectors/AttackAffector.h"
#include "Scripts/TowerDefense/Targetting/Targetter.h"

namespace TowerDefense::Agents {
namespace {

/// What a walker fights: anything its targetter accepts that is not another agent (its
/// alignment keeps to the defenders' side).
bool IsTower(const ActionGameFramework::Health::Targetable* target) {
    return target != nullptr && dynamic_cast<const Agent*>(target) == nullptr;
}

}  // namespace

void AttackingAgent::LazyLoad() {
    Agent::LazyLoad();
    if (!m_AttackAffector)
        m_AttackAffector = GetComponent<Affectors::AttackAffector>();
}

void AttackingAgent::Initialize() {
    Agent::Initialize();
    // A pooled agent may still hold a tower from its last run, and this drops both the reference
    // and its subscription.
    SetTargetTower(nullptr);
    m_IsAttacking = false;
    if (Affectors::AttackAffector* affector = m_AttackAffector.get()) {
        affector->Initialize(configuration.alignmentProvider());
        affector->set_enabled(false);
        RecallTargetter();
    }
}

void AttackingAgent::Remove() {
    Agent::Remove();
    SetTargetTower(nullptr);
    if (Affectors::AttackAffector* affector = m_AttackAffector.get())
        affector->set_enabled(false);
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
        // PathComplete lands here: the walk is over and nothing is left to update.
        default:
            break;
    }
}

void AttackingAgent::OnPartialPathUpdate() {
    if (!isPathBlocked()) {
        set_state(State::OnCompletePath);
        return;
    }
    Affectors::AttackAffector* affector = m_AttackAffector.get();
    Targetting::Targetter* range = affector ? affector->towerTargetter.get() : nullptr;
    engine::NavMeshAgent* navigation = m_NavMeshAgent.get();
    if (range == nullptr || navigation == nullptr)
        return;
    // Look for what blocks the way where the way ends.
    range->transform().set_position(navigation->pathEndPosition());
    Targetable* nearest = range->GetTarget();
    SetTargetTower(IsTower(nearest) ? nearest : nullptr);
    Targetable* tower = m_TargetTower.get();
    if (tower == nullptr)
        return;
    // Measured from the agent, not from the targetter, which now stands at the path's end. With a
    // radius of 5, a tower 7 away is kept as target while the agent walks on, and the attack
    // begins once it is closer than 5.
    if (engine::Vector3::Distance(transform().position(), tower->position()) <
        range->effectRadius()) {
        if (!affector->enabled()) {
            // Brought back before the affector is enabled, so that its range is centred on the
            // agent when firing begins.
            RecallTargetter();
            affector->set_enabled(true);
        }
        set_state(State::Attacking);
        m_IsAttacking = true;
        if (navigation->enabled())
            navigation->set_isStopped(true);
    }
}

void AttackingAgent::AttackingUpdate() {
    if (m_TargetTower)
        return;
    // Heads for a new random point in the current node's area, since the old path ended at the
    // tower.
    MoveToNode();
    m_IsAttacking = false;
    if (engine::NavMeshAgent* navigation = m_NavMeshAgent.get();
        navigation && navigation->enabled())
        navigation->set_isStopped(false);
    if (Affectors::AttackAffector* affector = m_AttackAffector.get())
        affector->set_enabled(false);
    set_state(StateFromPath());
    RecallTargetter();
}

void AttackingAgent::OnTargetTowerDestroyed(Core::Health::DamageableBehaviour& tower) {
    // Ignores the removal of anything but the current target.
    if (!m_TargetTower.Is(dynamic_cast<Targetable*>(&tower)))
        return;
    m_TowerRemoved.Reset();
    m_TargetTower.reset();
}

void AttackingAgent::SetTargetTower(Targetable* tower) {
    // The second test lets an empty target through when tower is null, so that a leftover
    // subscription is still reset below.
    if (m_TargetTower.Is(tower) && m_TargetTower)
        return;
    // The old subscription goes before the new target is stored, leaving at most one tower
    // followed.
    m_TowerRemoved.Reset();
    m_TargetTower = engine::Ref<Targetable>(tower);
    if (tower != nullptr) {
        m_TowerRemoved =
            tower->removed.Subscribe([this](Core::Health::DamageableBehaviour& removed) {
                OnTargetTowerDestroyed(removed);
            });
    }
}

void AttackingAgent::RecallTargetter() {
    Affectors::AttackAffector* affector = m_AttackAffector.get();
    if (Targetting::Targetter* range = affector ? affector->towerTargetter.get() : nullptr)
        range->transform().set_position(transform().position());
}

}  // namespace TowerDefense::Agents
