#pragma once
// Fires at the enemy its targetter tracks (or at every enemy in range) through the launcher on
// its object, at a fixed rate while it is switched on.

#include "Scripts/ActionGameFramework/Audio/RandomAudioSource.h"
#include "Scripts/ActionGameFramework/Health/Damager.h"
#include "Scripts/ActionGameFramework/Health/Targetable.h"
#include "Scripts/TowerDefense/Affectors/Affector.h"
#include "Scripts/TowerDefense/Targetting/Targetter.h"
#include "Scripts/TowerDefense/Towers/ILauncher.h"
#include "Scripts/TowerDefense/Towers/ITowerRadiusProvider.h"

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Color.h"

#include <vector>

namespace TowerDefense::Affectors {

class AttackAffector : public Affector, public Towers::ITowerRadiusProvider {
public:
    using Targetable = ActionGameFramework::Health::Targetable;

    /// The attack's template: its Damager (and splash damager, when it has one) give the damage.
    engine::Ref<engine::Prefab> projectile;
    Towers::FiringPoints projectilePoints;
    /// Where ByDistance measures from.
    engine::Ref<engine::GameObject> epicenter;
    /// Fire at every target in range instead of the tracked one.
    bool isMultiAttack = false;
    /// Shots per second.
    float fireRate = 1;
    engine::Ref<ActionGameFramework::Audio::RandomAudioSource> randomAudioSource;
    engine::Ref<Targetting::Targetter> towerTargetter;
    engine::Color radiusEffectColor{1, 1, 1, 1};
    Filter searchCondition;
    /// When set and false, a due shot is skipped.
    Filter fireCondition;

    float searchRate() const;
    void set_searchRate(float rate);
    Targetable* trackingEnemy() const { return m_TrackingEnemy.get(); }
    /// The Damager on the attack's template, or nullptr.
    ActionGameFramework::Health::Damager* damagerProjectile() const;
    /// The splash damage plus the Damager's.
    float GetProjectileDamage() const;

    float effectRadius() const override;
    engine::Color effectColor() const override { return radiusEffectColor; }
    Targetting::Targetter* targetter() const override { return towerTargetter.get(); }

    using Affector::Initialize;
    void Initialize(Core::Health::IAlignmentProvider* affectorAlignment,
                    engine::LayerMask mask) override;

    void Update() override;
    void OnDestroy() override;

    /// Negative when the first is nearer the epicenter, 0 when as near, positive otherwise.
    int ByDistance(const Targetable& first, const Targetable& second) const;

protected:
    virtual void SetUpTimers();
    virtual void OnFireTimer();
    virtual void FireProjectile();
    void OnAcquiredTarget(Targetable& target);
    void OnLostTarget();

private:
    Towers::ILauncher* launcher() const;

    engine::Ref<engine::Component> m_LauncherComponent;
    Towers::ILauncher* m_Launcher = nullptr;
    float m_FireTimer = 0;
    engine::Ref<Targetable> m_TrackingEnemy;
    engine::Subscription m_AcquiredTarget;
    engine::Subscription m_LostTarget;
};

}  // namespace TowerDefense::Affectors
