#pragma once
// The launchers: each takes attack objects from the pools, aims them at its enemy and fires
// them. Ballistic shells arc to where the enemy will be, homing missiles steer onto it, hitscan
// attacks strike after a short delay, and the super tower throws its missile steeply upward
// before it homes.

#include "Scripts/Core/Utilities/Timer.h"
#include "Scripts/TowerDefense/Level/LevelState.h"
#include "Scripts/TowerDefense/Towers/ILauncher.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/rendering/Effects.h"

#include <memory>

namespace TowerDefense::Towers::TowerLaunchers {

class Launcher : public engine::Component, public ILauncher {
public:
    using Targetable = ActionGameFramework::Health::Targetable;
    using ILauncher::Launch;

    void Launch(Targetable& enemy, const engine::Prefab& attack,
                const FiringPoints& firingPoints) override;
    void Launch(const Targets& enemies, const engine::Prefab& attack,
                const FiringPoints& firingPoints) override;

    /// Moves the system to `origin`, turns it towards `lookPosition` and plays it.
    static void PlayParticles(engine::ParticleSystem* particleSystemToPlay, engine::Vector3 origin,
                              engine::Vector3 lookPosition);
    /// A random live firing point, or nullptr when there is none.
    static engine::GameObject* GetRandomTransform(const FiringPoints& launchPoints);

    /// Every attack a launcher sent off: the launcher, its kind ("ballistic", "homing",
    /// "hitscan", "super") and the attack object, for the trace.
    static inline engine::Event<Launcher&, const char*, engine::GameObject&> attackLaunched;

protected:
    /// A copy of the attack template from the pools.
    static engine::GameObject& TakeAttack(const engine::Prefab& attack);
};

class BallisticLauncher : public Launcher {
public:
    using Launcher::Launch;
    engine::Ref<engine::ParticleSystem> fireParticleSystem;

    void Launch(Targetable& enemy, engine::GameObject& attack,
                engine::GameObject& firingPoint) override;
};

class HomingLauncher : public Launcher {
public:
    using Launcher::Launch;
    engine::Ref<engine::ParticleSystem> fireParticleSystem;

    void Launch(Targetable& enemy, engine::GameObject& attack,
                engine::GameObject& firingPoint) override;
};

class HitscanLauncher : public Launcher {
public:
    using Launcher::Launch;
    engine::Ref<engine::ParticleSystem> fireParticleSystem;

    void Launch(Targetable& enemy, engine::GameObject& attack,
                engine::GameObject& firingPoint) override;
};

class SuperTowerLauncher : public HomingLauncher {
public:
    using Launcher::Launch;
    float towerLifeSpan = 10;
    /// Degrees the missile is raised above the turret's forward direction.
    float fireVectorXRotationAdjustment = 45;
    engine::EventList<> death;

    /// One volley: a single missile at one enemy of the list, drawn at random.
    void Launch(const Targets& enemies, const engine::Prefab& attack,
                const FiringPoints& firingPoints) override;
    void Launch(Targetable& enemy, engine::GameObject& attack,
                engine::GameObject& firingPoint) override;

    void OnEnable() override;
    void OnDisable() override;

    /// Raises death; nothing calls it yet.
    void OnLifeTimerElapsed();
    void OnLevelStateChanged(Level::LevelState previousState, Level::LevelState currentState);

private:
    std::unique_ptr<Core::Utilities::Timer> m_LifeTimer;
    engine::Subscription m_LevelStateChanged;
};

}  // namespace TowerDefense::Towers::TowerLaunchers
