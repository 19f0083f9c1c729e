/*
 * Turns a request to fire into attack objects taken from the pools, each aimed and sent off from a
 * firing point. The prefab overloads choose enemy and point, take an object and pass it to the
 * single-attack overload, which each subclass supplies for its own kind of flight. That overload
 * is then responsible for the object: if the needed component is missing or no arc reaches, it
 * gives the object up and returns without raising attackLaunched. After a successful shot the
 * particles play and the event is raised last, so listeners see an attack already under way.
 */
#include "Scripts/TowerDefense/Towers/TowerLaunchers/Launcher.h"

#include "Scripts/ActionGameFramework/Health/Targetable.h"
#include "Scripts/ActionGameFramework/Helpers/Ballistics.h"
#include "Scripts/ActionGameFramework/Projectiles/BallisticProjectile.h"
#include "Scripts/ActionGameFramework/Projectiles/LinearProjectile.h"
#include "Scripts/Core/Utilities/Poolable.h"
#include "Scripts/TowerDefense/Affectors/AttackAffector.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Towers/Projectiles/HitComponents.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <cmath>

namespace TowerDefense::Towers::TowerLaunchers {
namespace {

using ActionGameFramework::Helpers::Ballistics;
using ActionGameFramework::Projectiles::BallisticFireMode;
using ActionGameFramework::Projectiles::BallisticProjectile;
using ActionGameFramework::Projectiles::HomingLinearProjectile;
using engine::Vector3;

// Both states count as a wave, so a level that has finished spawning is treated like one that
// still spawns.
bool IsWaveState(Level::LevelState state) {
    return state == Level::LevelState::SpawningEnemies ||
           state == Level::LevelState::AllEnemiesSpawned;
}

/// Whether the shell can land on `point` as it is set up to fly.
bool Reaches(const BallisticProjectile& shell, Vector3 fire, Vector3 point) {
    // Each mode signals "no solution" in its own way: a zero vector for a fixed angle, NaN for a
    // fixed speed. NaN compares unequal even to itself, hence isnan and not a comparison.
    if (shell.fireMode == BallisticFireMode::UseLaunchAngle)
        return Ballistics::CalculateBallisticFireVectorFromAngle(fire, point, shell.firingAngle) !=
               Vector3::zero();
    return !std::isnan(Ballistics::CalculateBallisticFireAngle(fire, point, shell.startSpeed,
                                                               shell.arcPreference));
}

/// Where a homing missile first flies: where its enemy will be, two refinements ahead.
Vector3 HomingAim(const HomingLinearProjectile& missile, Vector3 fire,
                  const ActionGameFramework::Health::Targetable& enemy) {
    return Ballistics::CalculateLinearLeadingTargetPoint(
        fire, enemy.position(), enemy.velocity(), missile.startSpeed, missile.acceleration, 2);
}

// Shared by the homing and super launchers. When it returns nullptr the attack has already been
// offered to its pool, so the caller must return without touching it again.
HomingLinearProjectile* HomingOf(engine::GameObject& attack) {
    auto* missile = attack.GetComponent<HomingLinearProjectile>();
    if (missile == nullptr) {
        engine::Log::Error("No HomingLinearProjectile attached to attack object");
        // Nothing will ever fly it back: it goes back to its pool now.
        Core::Utilities::Poolable::TryPool(attack);
    }
    return missile;
}

}  // namespace

engine::GameObject& Launcher::TakeAttack(const engine::Prefab& attack) {
    return Core::Utilities::Poolable::TryGetPoolable(attack);
}

void Launcher::Launch(Targetable& enemy, const engine::Prefab& attack,
                      const FiringPoints& firingPoints) {
    // The point is chosen before TakeAttack, so a launcher without one never takes an object that
    // nothing would hand back.
    engine::GameObject* point = GetRandomTransform(firingPoints);
    if (point == nullptr) {
        engine::Log::Error(DebugName() + " has no firing point to launch from");
        return;
    }
    // Resolves to the virtual overload for one attack object, so the subclass decides how it
    // flies.
    Launch(enemy, TakeAttack(attack), *point);
}

void Launcher::Launch(const Targets& enemies, const engine::Prefab& attack,
                      const FiringPoints& firingPoints) {
    // The starting size caps the loop, so enemies appended during the volley are not shot at. The
    // second test in the loop covers shrinking: if 4 entries become 2 during the first launch, the
    // loop ends after index 1.
    const std::size_t count = enemies.size();
    if (count < 1)
        return;
    if (firingPoints.empty()) {
        engine::Log::Error(DebugName() + " has no firing point to launch from");
        return;
    }
    // Points are handed out in turn, not at random: with 3 points and 5 enemies they go 0, 1, 2,
    // 0, 1.
    std::size_t k = 0;
    // A launch may change the list (a strike that kills), so each entry is read afresh.
    for (std::size_t i = 0; i < count && i < enemies.size(); ++i) {
        Targetable* enemy = enemies[i].get();
        engine::GameObject* point = firingPoints[k].get();
        // Advances before the null checks, so an enemy that is gone still uses up its point's
        // turn. The modulo relies on the empty check above, since a size of zero would divide by
        // zero.
        k = (k + 1) % firingPoints.size();
        if (enemy == nullptr || point == nullptr)
            continue;
        // The attack is taken only once enemy and point are both known to exist, so skipped
        // entries cost no pooled object.
        Launch(*enemy, TakeAttack(attack), *point);
    }
}

void Launcher::PlayParticles(engine::ParticleSystem* particleSystemToPlay, Vector3 origin,
                             Vector3 lookPosition) {
    if (particleSystemToPlay == nullptr)
        return;
    // The system is placed and turned before Play, so the effect starts from the new position and
    // direction.
    particleSystemToPlay->transform().set_position(origin);
    particleSystemToPlay->transform().set_rotation(
        engine::Quaternion::LookRotation(lookPosition - origin));
    particleSystemToPlay->Play();
}

engine::GameObject* Launcher::GetRandomTransform(const FiringPoints& launchPoints) {
    if (launchPoints.empty())
        return nullptr;
    // The index is used unchecked, so this relies on the integer Range leaving out its upper
    // bound: 3 points must give 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(launchPoints.size()));
    return launchPoints[static_cast<std::size_t>(index)].get();
}

void BallisticLauncher::Launch(Targetable& enemy, engine::GameObject& attack,
                               engine::GameObject& firingPoint) {
    const Vector3 fire = firingPoint.transform().position();
    auto* shell = attack.GetComponent<BallisticProjectile>();
    if (shell == nullptr) {
        engine::Log::Error("No ballistic projectile attached to projectile");
        // An attack without a shell is destroyed outright here, not offered to its pool as in the
        // other launchers, so `attack` must not be used after this call.
        engine::DestroyImmediate(attack);
        return;
    }
    // The lead is solved from the quantity the shell keeps fixed, its firing angle or its start
    // speed, so that the predicted point fits the arc it will fly. It stays empty when the solver
    // finds no such point.
    std::optional<Vector3> lead;
    if (shell->fireMode == BallisticFireMode::UseLaunchAngle)
        lead = Ballistics::CalculateBallisticLeadingTargetPointWithAngle(
            fire, enemy.position(), enemy.velocity(), shell->firingAngle, shell->arcPreference, 4);
    else
        lead = Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
            fire, enemy.position(), enemy.velocity(), shell->startSpeed, shell->arcPreference, 4);
    // Out of reach: no arc lands there, so there is no shot (never one at the world's origin).
    if (!lead || !Reaches(*shell, fire, *lead)) {
        // The shell has not been fired yet, so it can go straight back; neither particles nor
        // event follow.
        Core::Utilities::Poolable::TryPool(attack);
        return;
    }
    shell->FireAtPoint(fire, *lead);
    // Without a level manager this step is skipped and the shell is still launched.
    if (Level::LevelManager* level = Level::LevelManager::instance())
        shell->IgnoreCollision(level->environmentColliders);
    PlayParticles(fireParticleSystem.get(), fire, *lead);
    attackLaunched.Raise(*this, "ballistic", attack);
}

void HomingLauncher::Launch(Targetable& enemy, engine::GameObject& attack,
                            engine::GameObject& firingPoint) {
    HomingLinearProjectile* missile = HomingOf(attack);
    if (missile == nullptr)
        return;
    const Vector3 fire = firingPoint.transform().position();
    const Vector3 aim = HomingAim(*missile, fire, enemy);
    // The target is set before the missile is fired. The aim point only gives the first heading;
    // homing takes over from there.
    missile->SetHomingTarget(&enemy);
    missile->FireAtPoint(fire, aim);
    PlayParticles(fireParticleSystem.get(), fire, aim);
    attackLaunched.Raise(*this, "homing", attack);
}

void HitscanLauncher::Launch(Targetable& enemy, engine::GameObject& attack,
                             engine::GameObject& firingPoint) {
    auto* strike = attack.GetComponent<Projectiles::HitscanAttack>();
    if (strike == nullptr) {
        // Returned without a log entry, unlike a missing missile or shell.
        Core::Utilities::Poolable::TryPool(attack);
        return;
    }
    const Vector3 fire = firingPoint.transform().position();
    // There is no fire call that takes a start point as the projectiles have, so the object is
    // moved to the firing point by hand before the strike begins.
    attack.transform().set_position(fire);
    strike->AttackEnemy(fire, enemy);
    // Uses the enemy's current position with no lead, as nothing has to travel there.
    PlayParticles(fireParticleSystem.get(), fire, enemy.position());
    attackLaunched.Raise(*this, "hitscan", attack);
}

// Replaces the base's one-attack-per-enemy volley, so a longer list changes only the odds of who
// is picked, not the number of missiles.
void SuperTowerLauncher::Launch(const Targets& enemies, const engine::Prefab& attack,
                                const FiringPoints& firingPoints) {
    if (enemies.empty())
        return;
    const int index = engine::Random::Range(0, static_cast<int>(enemies.size()));
    Targetable* enemy = enemies[static_cast<std::size_t>(index)].get();
    engine::GameObject* point = GetRandomTransform(firingPoints);
    // Both draws are checked before an attack is taken. If the drawn enemy is gone, this volley is
    // dropped and no other enemy is drawn.
    if (enemy == nullptr || point == nullptr)
        return;
    Launch(*enemy, TakeAttack(attack), *point);
}

void SuperTowerLauncher::Launch(Targetable& enemy, engine::GameObject& attack,
                                engine::GameObject& firingPoint) {
    HomingLinearProjectile* missile = HomingOf(attack);
    if (missile == nullptr)
        return;
    const Vector3 fire = firingPoint.transform().position();
    const Vector3 aim = HomingAim(*missile, fire, enemy);
    missile->SetHomingTarget(&enemy);
    // The launcher's own forward is the fallback; the turret's replaces it only when the affector,
    // its targetter and the turret all exist.
    Vector3 forward = transform().forward();
    if (auto* affector = GetComponent<Affectors::AttackAffector>()) {
        const Targetting::Targetter* range = affector->towerTargetter.get();
        if (const engine::GameObject* aimPart = range ? range->turret.get() : nullptr)
            forward = aimPart->transform().forward();
    }
    // The missile leaves along the raised turret direction, not towards `aim`, and relies on the
    // homing target set above to bring it round. With the default 45, a level turret sends it off
    // halfway between straight ahead and straight up.
    missile->FireInDirection(fire, Ballistics::TiltUpward(forward, fireVectorXRotationAdjustment));
    // The particles face the predicted enemy position, not the raised direction of the missile.
    PlayParticles(fireParticleSystem.get(), fire, aim);
    attackLaunched.Raise(*this, "super", attack);
}

void SuperTowerLauncher::OnEnable() {
    Level::LevelManager* level = Level::LevelManager::instance();
    // When enabled during a wave, or with no level manager, the launcher does not subscribe at
    // all.
    if (level == nullptr || IsWaveState(level->levelState()))
        return;
    // The callback captures `this`, so the subscription is kept in a member and must be dropped
    // before the launcher goes away.
    m_LevelStateChanged = level->levelStateChanged.Subscribe(
        [this](Level::LevelState previous, Level::LevelState current) {
            OnLevelStateChanged(previous, current);
        });
}

void SuperTowerLauncher::OnDisable() {
    // Also runs when OnEnable returned early, so Reset has to accept a subscription that was never
    // made.
    m_LevelStateChanged.Reset();
}

void SuperTowerLauncher::OnLifeTimerElapsed() {
    death.Invoke();
}

void SuperTowerLauncher::OnLevelStateChanged(Level::LevelState, Level::LevelState) {}

}  // namespace TowerDefense::Towers::TowerLaunchers
