#pragma once
// A walking agent that stops to fight what blocks its path, then walks on once it is gone. Its
// attack affector's targetter looks for towers at the end of a partial path; once the agent is
// within the targetter's range of the tower found there, it stops and the affector fires at it.
// Without an attack affector a blocked walker holds at the end of its partial path.

#include "Scripts/TowerDefense/Agents/Agent.h"

#include "engine/core/Event.h"

namespace TowerDefense::Affectors {
class AttackAffector;
}

namespace TowerDefense::Agents {

class AttackingAgent : public Agent {
public:
    /// The tower it fights, or nullptr.
    Targetable* targetTower() const { return m_TargetTower.get(); }
    Affectors::AttackAffector* attackAffector() const { return m_AttackAffector.get(); }

    void Initialize() override;
    void Remove() override;

protected:
    void LazyLoad() override;
    void PathUpdate() override;
    void OnPartialPathUpdate() override;
    void AttackingUpdate();
    virtual void OnTargetTowerDestroyed(Core::Health::DamageableBehaviour& tower);

private:
    /// Follows a new target tower, dropping the old one's removal.
    void SetTargetTower(Targetable* tower);
    /// Puts the affector's targetter back on the agent.
    void RecallTargetter();

    engine::Ref<Targetable> m_TargetTower;
    engine::Ref<Affectors::AttackAffector> m_AttackAffector;
    engine::Subscription m_TowerRemoved;
    bool m_IsAttacking = false;
};

}  // namespace TowerDefense::Agents
