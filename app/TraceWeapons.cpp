// The trace's view of the towers' weapons: every shot by its launcher's kind and where a turret
// aims, weaving missiles turning to home, every burst, every hit an enemy takes and every kill,
// the slowed enemies' speeds and the pooled effects given back.

#include "Trace.h"

#include "Scripts/ActionGameFramework/Projectiles/LinearProjectile.h"
#include "Scripts/TowerDefense/Affectors/AttackAffector.h"
#include "Scripts/TowerDefense/Agents/Agent.h"
#include "Scripts/TowerDefense/Agents/AgentSlower.h"
#include "Scripts/TowerDefense/Effects/PoolableEffect.h"
#include "Scripts/TowerDefense/Targetting/Targetter.h"
#include "Scripts/TowerDefense/Towers/Projectiles/HitComponents.h"
#include "Scripts/TowerDefense/Towers/TowerLaunchers/Launcher.h"

#include "engine/GameObject.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace app {
namespace {

using TowerDefense::Towers::TowerLaunchers::Launcher;

/// How far, in whole degrees about the vertical, the turret of the launcher's range looks from
/// its enemy; nothing for a launcher without a turret or an enemy.
std::optional<std::pair<std::string, int>> TurretAim(Launcher& launcher) {
    auto* affector = launcher.GetComponent<TowerDefense::Affectors::AttackAffector>();
    const TowerDefense::Targetting::Targetter* range =
        affector ? affector->towerTargetter.get() : nullptr;
    const engine::GameObject* turret = range ? range->turret.get() : nullptr;
    const ActionGameFramework::Health::Targetable* enemy =
        affector ? affector->trackingEnemy() : nullptr;
    if (turret == nullptr || enemy == nullptr)
        return std::nullopt;
    const engine::Vector3 facing = turret->transform().forward();
    const engine::Vector3 to = enemy->position() - turret->transform().position();
    const float off =
        std::atan2(facing.x * to.z - facing.z * to.x, facing.x * to.x + facing.z * to.z);
    return std::pair{
        enemy->gameObject().name(),
        static_cast<int>(std::lround(std::abs(off) * 180 / std::numbers::pi_v<float>))};
}

/// The tower or the enemy a launcher belongs to.
const std::string& ShooterName(const Launcher& launcher) {
    for (const engine::Transform* at = &launcher.transform(); at != nullptr; at = at->parent()) {
        if (at->gameObject().GetComponent<ActionGameFramework::Health::Targetable>())
            return at->gameObject().name();
    }
    return launcher.transform().root().gameObject().name();
}

}  // namespace

void Trace::WatchWeapons(std::vector<engine::Subscription>& subscriptions) {
    subscriptions.push_back(Launcher::attackLaunched.Subscribe(
        [this](Launcher& launcher, const char* kind, engine::GameObject&) {
            const std::string& shooter = ShooterName(launcher);
            if (const auto aim = TurretAim(launcher))
                Line("{} turret aims at {}, {}° off", shooter, aim->first, aim->second);
            Line("{} fires {}", shooter, kind);
        }));
    subscriptions.push_back(
        ActionGameFramework::Projectiles::WobblingHomingProjectile::wobbleEnded.Subscribe(
            [this](ActionGameFramework::Projectiles::WobblingHomingProjectile& missile) {
                if (const auto* target = missile.homingTarget())
                    Line("{} done weaving, turns towards {}", missile.gameObject().name(),
                         target->gameObject().name());
            }));
    subscriptions.push_back(TowerDefense::Towers::Projectiles::SplashDamager::burst.Subscribe(
        [this](TowerDefense::Towers::Projectiles::SplashDamager& splash, int reached) {
            Line("{} bursts, {} {} hit", splash.gameObject().name(), reached,
                 reached == 1 ? "enemy" : "enemies");
        }));
    subscriptions.push_back(TowerDefense::Agents::AgentSlower::speedFactorChanged.Subscribe(
        [this](TowerDefense::Agents::Agent& agent, float factor) {
            if (agent.configuration.isDead())
                return;
            if (factor < 1)
                Line("enemy {} slowed to {:.0f}%", agent.gameObject().name(), factor * 100);
            else
                Line("enemy {} at full speed again", agent.gameObject().name());
        }));
    subscriptions.push_back(TowerDefense::Effects::PoolableEffect::repooled.Subscribe(
        [this](TowerDefense::Effects::PoolableEffect& effect) {
            Line("effect {} back in its pool", effect.gameObject().name());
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
