// A tower-defense frame at scale: agents walking a carved field while a hundred towers track
// them and fire homing missiles, ballistic shells and hitscan strikes, and slowing towers hold
// them back.
//
// Reading the figures
//   BM_DefenseFrame/N   engine.Step(1/60 s) with N agents (health too large to die, so the
//                       count stays N) walking between random points of a 200 x 200 field,
//                       and 100 towers on a 10 x 10 grid, each carving the mesh: 30 homing,
//                       30 ballistic, 30 hitscan and 10 slowing, ranges of 10. Their attacks
//                       come from the pool manager, warmed up before the timing.
//     physics_ms, navigation_ms, components_ms   the frame split: the collision world's
//                       physics steps, the navigation step, and everything else (the
//                       components' steps, the contact delivery to them, routines, destruction).
//     allocs_per_frame  heap allocations per frame once warm, through operator new (the
//                       engine's and the game's; Bullet's and Detour's own go to malloc and
//                       are not counted here).
//     us_per_agent      the frame's time over N: compare N = 2000 with N = 500.
//   Agents that arrive get a new destination every 30 frames, outside the timing.
//   These towers are plain objects carrying the affectors and launchers a tower level carries.

#include "Scripts/ActionGameFramework/Health/DamageCollider.h"
#include "Scripts/ActionGameFramework/Health/Damager.h"
#include "Scripts/ActionGameFramework/Projectiles/BallisticProjectile.h"
#include "Scripts/ActionGameFramework/Projectiles/LinearProjectile.h"
#include "Scripts/Core/Health/SimpleAlignment.h"
#include "Scripts/Core/Utilities/PoolManager.h"
#include "Scripts/Core/Utilities/Poolable.h"
#include "Scripts/TowerDefense/Affectors/AttackAffector.h"
#include "Scripts/TowerDefense/Affectors/SlowAffector.h"
#include "Scripts/TowerDefense/Agents/AttackingAgent.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"
#include "Scripts/TowerDefense/Targetting/Targetter.h"
#include "Scripts/TowerDefense/Towers/Projectiles/HitComponents.h"
#include "Scripts/TowerDefense/Towers/TowerLaunchers/Launcher.h"

#include "engine/core/Engine.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"

#include "support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kTowersPerSide = 10;

using engine::GameObject;
using engine::Vector3;
namespace Launchers = TowerDefense::Towers::TowerLaunchers;

/// An agent whose walks the benchmark chooses.
class Walker : public TowerDefense::Agents::AttackingAgent {
public:
    using Agent::NavigateTo;
};

struct Templates {
    engine::Prefab* missile;
    engine::Prefab* shell;
    engine::Prefab* strike;
};

engine::Prefab& Attack(engine::Engine& engine, const char* name,
                       Core::Health::SimpleAlignment& side, std::function<void(GameObject&)> more) {
    return engine.CreateAsset<engine::Prefab>(name, [&side, more](GameObject& root) {
        auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
        damager.damage = 1;
        damager.alignment.objectReference = &side;
        more(root);
        root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 150;
    });
}

void AddBody(GameObject& root, bool gravity) {
    root.AddComponent<engine::Rigidbody>().useGravity = gravity;
    root.AddComponent<engine::SphereCollider>().radius = 0.2f;
    root.AddComponent<TowerDefense::Towers::Projectiles::ContactDestroyer>();
}

Templates MakeTemplates(engine::Engine& engine, Core::Health::SimpleAlignment& defenders) {
    Templates t{};
    t.missile = &Attack(engine, "Missile", defenders, [](GameObject& root) {
        AddBody(root, false);
        root.AddComponent<ActionGameFramework::Projectiles::HomingLinearProjectile>().startSpeed =
            20;
    });
    t.shell = &Attack(engine, "Shell", defenders, [&defenders](GameObject& root) {
        AddBody(root, true);
        auto& shell = root.AddComponent<ActionGameFramework::Projectiles::BallisticProjectile>();
        shell.startSpeed = 22;
        shell.arcPreference = ActionGameFramework::Projectiles::BallisticArcHeight::UseLow;
        auto& splash = root.AddComponent<TowerDefense::Towers::Projectiles::SplashDamager>();
        splash.attackRange = 2;
        splash.damageAmount = 1;
        splash.alignment.objectReference = &defenders;
    });
    t.strike = &Attack(engine, "Strike", defenders, [](GameObject& root) {
        root.AddComponent<TowerDefense::Towers::Projectiles::HitscanAttack>().delay = 0.1f;
    });
    return t;
}

/// A tower at `position`: a solid block that carves the mesh, a range of 10 with a turret, and
/// the affector and launcher of its kind (0 homing, 1 ballistic, 2 hitscan, 3 slowing).
void MakeTower(Vector3 position, int kind, const Templates& templates,
               Core::Health::SimpleAlignment& defenders) {
    GameObject& tower = GameObject::Create("Tower");
    tower.transform().set_position(position);
    tower.AddComponent<engine::BoxCollider>().size = {1.5f, 3, 1.5f};
    auto& carve = tower.AddComponent<engine::NavMeshObstacle>();
    carve.shape = engine::NavMeshObstacleShape::Box;
    carve.size = {1.5f, 3, 1.5f};
    GameObject& rangeObject = GameObject::Create("Range", &tower.transform());
    auto& sphere = rangeObject.AddComponent<engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 10;
    auto& range = rangeObject.AddComponent<TowerDefense::Targetting::Targetter>();
    range.attachedCollider = sphere;
    range.searchRate = 0.25f;
    GameObject& turret = GameObject::Create("Turret", &tower.transform());
    turret.transform().set_localPosition({0, 2, 0});
    range.turret = turret;
    if (kind == 3) {
        auto& slow = tower.AddComponent<TowerDefense::Affectors::SlowAffector>();
        slow.towerTargetter = range;
        slow.slowFactor = 0.6f;
        slow.Awake();
        return;
    }
    if (kind == 0)
        tower.AddComponent<Launchers::HomingLauncher>();
    else if (kind == 1)
        tower.AddComponent<Launchers::BallisticLauncher>();
    else
        tower.AddComponent<Launchers::HitscanLauncher>();
    auto& attack = tower.AddComponent<TowerDefense::Affectors::AttackAffector>();
    attack.towerTargetter = range;
    attack.projectile =
        kind == 0 ? *templates.missile : (kind == 1 ? *templates.shell : *templates.strike);
    attack.projectilePoints = {turret};
    attack.fireRate = kind == 1 ? 1 : 2;
    attack.Initialize(&defenders);
}

class DefenseField {
public:
    DefenseField(engine::Engine& engine, int agents)
        : m_Defenders(engine.CreateAsset<Core::Health::SimpleAlignment>("Defenders")),
          m_Enemies(engine.CreateAsset<Core::Health::SimpleAlignment>("Enemies")) {
        m_Defenders.opponents.emplace_back(m_Enemies);
        m_Enemies.opponents.emplace_back(m_Defenders);
        const Templates templates = MakeTemplates(engine, m_Defenders);
        engine.RegisterScene("Field", [this, templates] {
            GameObject& floor = GameObject::Create("Floor");
            floor.AddComponent<engine::NavMeshSource>().AddBox({0, -0.25f, 0}, {200, 0.5f, 200});
            floor.transform().set_position({0, 0, 0});
            auto& ground = GameObject::Create("Ground").AddComponent<engine::BoxCollider>();
            ground.transform().set_position({0, -0.5f, 0});
            ground.size = {200, 1, 200};
            m_Ground = &ground;
            auto& pools = GameObject::Create("Pools").AddComponent<Core::Utilities::PoolManager>();
            pools.poolables = {*templates.missile, *templates.shell, *templates.strike};
            GameObject& level = GameObject::Create("Level");
            level.AddComponent<TowerDefense::Level::WaveManager>();
            level.AddComponent<TowerDefense::Level::LevelManager>();
            int kind = 0;
            for (int row = 0; row < kTowersPerSide; ++row) {
                for (int column = 0; column < kTowersPerSide; ++column) {
                    const Vector3 at{-81 + 18.0f * column, 0, -81 + 18.0f * row};
                    const int towerKind =
                        (row * kTowersPerSide + column) % 10 == 9 ? 3 : kind++ % 3;
                    MakeTower(at, towerKind, templates, m_Defenders);
                }
            }
        });
        engine.LoadScene("Field");
        engine.Step(kFrame);
        TowerDefense::Level::LevelManager::instance()->environmentColliders = {*m_Ground};
        for (int i = 0; i < agents; ++i)
            Spawn();
    }

    /// Sends the agents that arrived to a new point of the field.
    void Reroute() {
        for (Walker* walker : m_Walkers) {
            const engine::NavMeshAgent* navigation = walker->navMeshNavMeshAgent();
            if (navigation && !navigation->hasPath())
                walker->NavigateTo(RandomPoint());
        }
    }

    int Walking() const {
        int walking = 0;
        for (const Walker* walker : m_Walkers)
            walking += walker->navMeshNavMeshAgent()->hasPath() ? 1 : 0;
        return walking;
    }

private:
    Vector3 RandomPoint() {
        std::uniform_real_distribution<float> across(-95, 95);
        return {across(m_Random), 0, across(m_Random)};
    }

    void Spawn() {
        GameObject& object = GameObject::Create("Walker");
        object.transform().set_position(RandomPoint());
        auto& navigation = object.AddComponent<engine::NavMeshAgent>();
        navigation.set_speed(3);
        object.AddComponent<engine::Rigidbody>().isKinematic = true;
        object.AddComponent<engine::SphereCollider>().radius = 0.5f;
        object.AddComponent<ActionGameFramework::Health::DamageCollider>();
        auto& walker = object.AddComponent<Walker>();
        walker.configuration.SetMaxHealth(1e9f);
        walker.configuration.alignment.objectReference = &m_Enemies;
        walker.Initialize();
        walker.NavigateTo(RandomPoint());
        m_Walkers.push_back(&walker);
    }

    Core::Health::SimpleAlignment& m_Defenders;
    Core::Health::SimpleAlignment& m_Enemies;
    engine::BoxCollider* m_Ground = nullptr;
    std::vector<Walker*> m_Walkers;
    std::mt19937 m_Random{7};
};

void BM_DefenseFrame(benchmark::State& state) {
    engine::Engine engine;
    const int agents = static_cast<int>(state.range(0));
    DefenseField field(engine, agents);
    // Warm: every pool and list at the size the fight needs.
    for (int i = 0; i < 600; ++i) {
        engine.Step(kFrame);
        if (i % 30 == 0)
            field.Reroute();
    }
    int shots = 0;
    engine::Subscription counting = Launchers::Launcher::attackLaunched.Subscribe(
        [&shots](Launchers::Launcher&, const char*, GameObject&) { ++shots; });
    double physics = 0;
    double navigation = 0;
    std::uint64_t allocations = 0;
    double stepSeconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::uint64_t before = benchsupport::Allocations();
        const auto start = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        stepSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += benchsupport::Allocations() - before;
        physics += engine.lastFramePhaseTimes().physics;
        navigation += engine.lastFramePhaseTimes().navigation;
        if (++frames % 30 == 0) {
            state.PauseTiming();
            field.Reroute();
            state.ResumeTiming();
        }
    }
    const double n = static_cast<double>(frames);
    state.counters["physics_ms"] = physics / n * 1e3;
    state.counters["navigation_ms"] = navigation / n * 1e3;
    state.counters["components_ms"] = (stepSeconds - physics - navigation) / n * 1e3;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["us_per_agent"] = stepSeconds / n / agents * 1e6;
    state.counters["shots_per_frame"] = shots / n;
    state.counters["walking"] = field.Walking();
}
BENCHMARK(BM_DefenseFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
