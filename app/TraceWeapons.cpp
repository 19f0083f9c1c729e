// The trace's view of the towers' weapons: every shot by its launcher's kind and where a turret
// aims, weaving missiles turning to home, every burst, every hit an enemy takes and every kill,
// the slowed enemies' speeds and the pooled effects given back.

#include "TraceModule.h"

#include "Scripts/ActionGameFramework/Projectiles/LinearProjectile.h"
#include "Scripts/TowerDefense/Affectors/AttackAffector.h"
#include "Scripts/TowerDefense/Agents/Agent.h"
#include "Scripts/TowerDefense/Agents/AgentSlower.h"
#include "Scripts/TowerDefense/Effects/PoolableEffect.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Targetting/Targetter.h"
#include "Scripts/TowerDefense/Towers/Projectiles/HitComponents.h"
#include "Scripts/TowerDefense/Towers/TowerLaunchers/Launcher.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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
    return std::pair{enemy->gameObject().name(),
                     static_cast<int>(std::lround(std::abs(off) * 180 / engine::kPi))};
}

/// The tower or the enemy a launcher belongs to.
const std::string& ShooterName(const Launcher& launcher) {
    for (const engine::Transform* at = &launcher.transform(); at != nullptr; at = at->parent()) {
        if (at->gameObject().GetComponent<ActionGameFramework::Health::Targetable>())
            return at->gameObject().name();
    }
    return launcher.transform().root().gameObject().name();
}

using TowerDefense::Agents::Agent;

/// Orders handles by the object slot and its generation: a copy made where a destroyed one
/// stood is another key, unlike its address.
struct ByHandle {
    bool operator()(const engine::Ref<Agent>& a, const engine::Ref<Agent>& b) const {
        return std::tuple(a.slotIndex(), a.gen()) < std::tuple(b.slotIndex(), b.gen());
    }
};

class WeaponsTrace : public TraceModule {
public:
    explicit WeaponsTrace(TraceSink& sink) : m_Sink(sink) {}

    void SceneLoaded() override {
        if (TowerDefense::Level::LevelManager::instance())
            Watch();
    }

private:
    void Watch();
    void WatchAgent(Agent& agent);

    TraceSink& m_Sink;
    std::vector<engine::Subscription> m_Subscriptions;
    // Agents come back from their pools: each copy is watched once, for the level's life.
    std::set<engine::Ref<Agent>, ByHandle> m_Watched;
};

void WeaponsTrace::Watch() {
    m_Subscriptions.clear();
    m_Watched.clear();
    auto& subscriptions = m_Subscriptions;
    TraceSink* out = &m_Sink;
    subscriptions.push_back(Launcher::attackLaunched.Subscribe(
        [out](Launcher& launcher, const char* kind, engine::GameObject&) {
            const std::string& shooter = ShooterName(launcher);
            if (const auto aim = TurretAim(launcher))
                out->Line("{} turret aims at {}, {}° off", shooter, aim->first, aim->second);
            out->Line("{} fires {}", shooter, kind);
        }));
    subscriptions.push_back(
        ActionGameFramework::Projectiles::WobblingHomingProjectile::wobbleEnded.Subscribe(
            [out](ActionGameFramework::Projectiles::WobblingHomingProjectile& missile) {
                if (const auto* target = missile.homingTarget())
                    out->Line("{} done weaving, turns towards {}", missile.gameObject().name(),
                              target->gameObject().name());
            }));
    subscriptions.push_back(TowerDefense::Towers::Projectiles::SplashDamager::burst.Subscribe(
        [out](TowerDefense::Towers::Projectiles::SplashDamager& splash, int reached) {
            out->Line("{} bursts, {} {} hit", splash.gameObject().name(), reached,
                      reached == 1 ? "enemy" : "enemies");
        }));
    subscriptions.push_back(TowerDefense::Agents::AgentSlower::speedFactorChanged.Subscribe(
        [out](Agent& agent, float factor) {
            if (agent.configuration.isDead())
                return;
            if (factor < 1)
                out->Line("enemy {} slowed to {:.0f}%", agent.gameObject().name(), factor * 100);
            else
                out->Line("enemy {} at full speed again", agent.gameObject().name());
        }));
    subscriptions.push_back(TowerDefense::Effects::PoolableEffect::repooled.Subscribe(
        [out](TowerDefense::Effects::PoolableEffect& effect) {
            out->Line("effect {} back in its pool", effect.gameObject().name());
        }));
    subscriptions.push_back(
        Agent::agentSpawned.Subscribe([this](Agent& agent) { WatchAgent(agent); }));
}

void WeaponsTrace::WatchAgent(Agent& agent) {
    const engine::Ref<Agent> ref(agent);
    if (!m_Watched.insert(ref).second)
        return;
    TraceSink* out = &m_Sink;
    // The record's own event, which comes before its death (the hit comes after).
    m_Subscriptions.push_back(agent.configuration.damaged.Subscribe(
        [out, ref](const Core::Health::HealthChangeInfo& change) {
            if (ref && change.healthDifference() < 0)
                out->Line("enemy {} hit for {:g}, health {:g}", ref->gameObject().name(),
                          change.absHealthDifference(), change.newHealth);
        }));
    m_Subscriptions.push_back(agent.died.Subscribe([out](Core::Health::DamageableBehaviour& dead) {
        out->Line("enemy {} killed", dead.gameObject().name());
    }));
}

}  // namespace

std::unique_ptr<TraceModule> MakeWeaponsTrace(TraceSink& sink) {
    return std::make_unique<WeaponsTrace>(sink);
}

}  // namespace app
