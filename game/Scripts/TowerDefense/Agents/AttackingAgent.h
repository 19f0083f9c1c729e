#pragma once
// A walking agent that stops to fight what blocks its path, then walks on once it is gone.
// Finding the blocker is the attack affector's job, which comes with the towers: until then a
// blocked walker holds at the end of its partial path.

#include "Scripts/TowerDefense/Agents/Agent.h"

#include "engine/Event.h"

namespace TowerDefense::Agents {

class AttackingAgent : public Agent {
public:
    /// What it fights; the attack affector sets it once towers exist.
    Core::Health::DamageableBehaviour* targetTower() const { return m_TargetTower.get(); }
    void SetTargetTower(Core::Health::DamageableBehaviour* tower);

    void Initialize() override;
    void Remove() override;

protected:
    void PathUpdate() override;
    void OnPartialPathUpdate() override;
    void AttackingUpdate();
    virtual void OnTargetTowerDestroyed(Core::Health::DamageableBehaviour& tower);

private:
    engine::Ref<Core::Health::DamageableBehaviour> m_TargetTower;
    engine::Subscription m_TowerRemoved;
    bool m_IsAttacking = false;
};

}  // namespace TowerDefense::Agents
