/*
 * Carries an agent over gaps in the mesh. When a partial path has been walked to its end,
 * navigation is switched off and PushingThrough moves the transform by hand, testing for mesh each
 * time the wait runs out. A hit switches navigation back on and returns the agent to the normal
 * path states.
 */
#include "Scripts/TowerDefense/Agents/FlyingAgent.h"

namespace TowerDefense::Agents {

void FlyingAgent::PathUpdate() {
    switch (state()) {
        case State::OnCompletePath:
            OnCompletePathUpdate();
            break;
        case State::OnPartialPath:
            OnPartialPathUpdate();
            break;
        case State::PushingThrough:
            PushingThrough();
            break;
        default:
            break;
    }
}

void FlyingAgent::OnPartialPathUpdate() {
    if (!isPathBlocked()) {
        set_state(State::OnCompletePath);
        return;
    }
    if (!isAtDestination())
        return;
    // While navigation is disabled, Agent::Update returns right after PathUpdate, so nothing
    // competes with the manual flight.
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get())
        agent->set_enabled(false);
    m_CurrentWaitTime = m_WaitTime;
    set_state(State::PushingThrough);
}

void FlyingAgent::PushingThrough() {
    const float deltaTime = engine::Engine::Current().deltaTime();
    m_CurrentWaitTime -= deltaTime;
    engine::Transform& self = transform();
    const engine::Vector3 towards = m_Destination - self.position();
    // A zero vector gives no direction to look in, so the last rotation is kept.
    if (towards.sqrMagnitude() > 0)
        self.set_rotation(engine::Quaternion::LookRotation(towards, engine::Vector3::up()));
    // Slows still count, as they are written to this speed: at 4 units per second, a 0.02 second
    // frame moves 0.08 units.
    const float speed = m_NavMeshAgent ? m_NavMeshAgent->speed() : 0;
    self.set_position(self.position() + self.forward() * (speed * deltaTime));
    if (m_CurrentWaitTime > 0)
        return;
    // Towards the world point (0, -1, 0), as the flight always has: any mesh edge on the way
    // counts as ground found.
    const engine::NavMeshHit hit = engine::NavMesh::Raycast(self.position() + engine::Vector3::up(),
                                                            {0, -1, 0}, navMeshMask());
    if (!hit.hit) {
        m_CurrentWaitTime = m_WaitTime;
        return;
    }
    // Enabled before NavigateTo, which passes on the destination only if the agent is on the mesh.
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get())
        agent->set_enabled(true);
    NavigateTo(m_Destination);
    set_state(StateFromPath());
}

}  // namespace TowerDefense::Agents
