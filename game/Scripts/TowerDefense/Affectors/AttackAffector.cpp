/*
 * Turns the targetter's events into timed shots. Initialize finds the launcher and subscribes to
 * acquired and lost targets, which set and clear the tracked enemy. Update counts the fire timer
 * down and, when a shot is due and an enemy is tracked, passes through OnFireTimer to
 * FireProjectile. It must be initialized first, as the launcher and subscriptions are set up
 * there.
 */
#include "Scripts/TowerDefense/Affectors/AttackAffector.h"

#include "Scripts/TowerDefense/Towers/Projectiles/HitComponents.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace TowerDefense::Affectors {

float AttackAffector::searchRate() const {
    const Targetting::Targetter* range = towerTargetter.get();
    return range ? range->searchRate : 0;
}

void AttackAffector::set_searchRate(float rate) {
    if (Targetting::Targetter* range = towerTargetter.get())
        range->searchRate = rate;
}

ActionGameFramework::Health::Damager* AttackAffector::damagerProjectile() const {
    const engine::Prefab* attack = projectile.get();
    if (attack == nullptr)
        return nullptr;
    // Read from the prefab's template, so the damage is known without launching anything.
    return engine::Engine::Current()
        .TemplateOf(*attack)
        .GetComponent<ActionGameFramework::Health::Damager>();
}

// Either part may be absent: splash 10 and direct 5 give 15, splash alone gives 10, and no
// projectile gives 0.
float AttackAffector::GetProjectileDamage() const {
    float total = 0;
    if (const engine::Prefab* attack = projectile.get()) {
        if (const auto* splash = engine::Engine::Current()
                                     .TemplateOf(*attack)
                                     .GetComponent<Towers::Projectiles::SplashDamager>())
            total += splash->damage();
    }
    if (const auto* damager = damagerProjectile())
        total += damager->damage;
    return total;
}

float AttackAffector::effectRadius() const {
    const Targetting::Targetter* range = towerTargetter.get();
    return range ? range->effectRadius() : 0;
}

void AttackAffector::Initialize(Core::Health::IAlignmentProvider* affectorAlignment,
                                engine::LayerMask mask) {
    Affector::Initialize(affectorAlignment, mask);
    SetUpTimers();
    Targetting::Targetter& range = towerTargetter.Require();
    range.ResetTargetter();
    range.alignment = affectorAlignment;
    m_TrackingEnemy.reset();
    m_AcquiredTarget =
        range.acquiredTarget.Subscribe([this](Targetable& target) { OnAcquiredTarget(target); });
    m_LostTarget = range.lostTarget.Subscribe([this] { OnLostTarget(); });
}

void AttackAffector::SetUpTimers() {
    // A full interval passes before the first shot: 0.25 seconds at a fireRate of 4.
    m_FireTimer = 1 / fireRate;
    m_LauncherComponent.reset();
    m_Launcher = nullptr;
    for (const auto& component : gameObject().components()) {
        // ILauncher is an interface, so the components are searched by cast, and the first live
        // match wins. The Ref is kept beside the raw pointer to tell when the component is gone.
        if (auto* found = dynamic_cast<Towers::ILauncher*>(component.get());
            found && component->alive()) {
            m_LauncherComponent = engine::Ref<engine::Component>(component.get());
            m_Launcher = found;
            break;
        }
    }
}

void AttackAffector::Update() {
    // Runs on without an enemy, so a target acquired after the interval is fired at on the next
    // update. Time below zero is not saved up, because each due shot restarts a full interval.
    m_FireTimer -= engine::Time::deltaTime();
    if (m_TrackingEnemy && m_FireTimer <= 0) {
        OnFireTimer();
        m_FireTimer = 1 / fireRate;
    }
}

void AttackAffector::OnDestroy() {
    m_AcquiredTarget.Reset();
    m_LostTarget.Reset();
}

void AttackAffector::OnFireTimer() {
    // The timer restarts after a refusal too, so the next attempt comes a whole interval later.
    if (fireCondition && !fireCondition())
        return;
    FireProjectile();
}

void AttackAffector::FireProjectile() {
    Targetable* enemy = m_TrackingEnemy.get();
    if (enemy == nullptr)
        return;
    Towers::ILauncher* fire = launcher();
    const engine::Prefab* attack = projectile.get();
    if (fire == nullptr || attack == nullptr) {
        engine::Log::Error(DebugName() + ": cannot fire without " +
                           (fire == nullptr ? "a launcher" : "a projectile"));
        return;
    }
    // Even a multi-attack needs a tracked enemy to get this far; the targets themselves then come
    // from the targetter.
    if (isMultiAttack)
        fire->Launch(towerTargetter.Require().GetAllTargets(), *attack, projectilePoints);
    else
        fire->Launch(*enemy, *attack, projectilePoints);
    if (auto* sound = randomAudioSource.get())
        sound->PlayRandomClip();
}

int AttackAffector::ByDistance(const Targetable& first, const Targetable& second) const {
    const engine::Vector3 from =
        epicenter ? epicenter->transform().position() : transform().position();
    // Squared distances sort the same way as real ones and need no root: 3 and 4 units compare as
    // 9 and 16, giving -1.
    const float a = (first.position() - from).sqrMagnitude();
    const float b = (second.position() - from).sqrMagnitude();
    return a < b ? -1 : (a > b ? 1 : 0);
}

void AttackAffector::OnAcquiredTarget(Targetable& target) {
    m_TrackingEnemy = engine::Ref<Targetable>(target);
}

void AttackAffector::OnLostTarget() {
    m_TrackingEnemy.reset();
}

Towers::ILauncher* AttackAffector::launcher() const {
    // The raw pointer is handed out only while the Ref to its component still holds.
    return m_LauncherComponent ? m_Launcher : nullptr;
}

}  // namespace TowerDefense::Affectors
