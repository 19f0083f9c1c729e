// The trace's view of the towers' weapons: every shot by its launcher's kind, every hit an
// enemy takes and every kill.

#include "Trace.h"

#include "Scripts/TowerDefense/Agents/Agent.h"
#include "Scripts/TowerDefense/Towers/TowerLaunchers/Launcher.h"

#include "engine/GameObject.h"

#include <memory>
#include <set>

namespace app {

void Trace::WatchWeapons(std::vector<engine::Subscription>& subscriptions) {
    using TowerDefense::Towers::TowerLaunchers::Launcher;
    subscriptions.push_back(Launcher::attackLaunched.Subscribe(
        [this](Launcher& launcher, const char* kind, engine::GameObject&) {
            Line("{} fires {}", launcher.transform().root().gameObject().name(), kind);
        }));
    // Agents come back from their pools: each copy is watched once, for the level's life.
    auto watched = std::make_shared<std::set<const TowerDefense::Agents::Agent*>>();
    auto& agentSubscriptions = subscriptions;
    subscriptions.push_back(TowerDefense::Agents::Agent::agentSpawned.Subscribe(
        [this, watched, &agentSubscriptions](TowerDefense::Agents::Agent& agent) {
            if (!watched->insert(&agent).second)
                return;
            const engine::Ref<TowerDefense::Agents::Agent> ref(agent);
            // The record's own event, which comes before its death (the hit comes after).
            agentSubscriptions.push_back(agent.configuration.damaged.Subscribe(
                [this, ref](const Core::Health::HealthChangeInfo& change) {
                    if (ref && change.healthDifference() < 0)
                        Line("enemy {} hit for {:g}, health {:g}", ref->gameObject().name(),
                             change.absHealthDifference(), change.newHealth);
                }));
            agentSubscriptions.push_back(
                agent.died.Subscribe([this](Core::Health::DamageableBehaviour& dead) {
                    Line("enemy {} killed", dead.gameObject().name());
                }));
        }));
}

}  // namespace app
