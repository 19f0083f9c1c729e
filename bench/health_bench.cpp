// Damage applied to many damageables in one frame, the way a tower-defense wave takes it.
//
// Reading the figures (each row is one frame's work for N damageables; N = 10000)
//   BM_DamageRecords/N         TakeDamage on N bare health records, alignment checked (the
//                              source's alignment lists the target's as an opponent). No
//                              handlers: the floor of the health model itself.
//   BM_DamageBehaviours/N      TakeDamage on N DamageableBehaviours, each an enemy with a
//                              DamageableListener forwarding to one bound handler and a health
//                              bar, then one engine frame (the bars turn to the camera).
//   BM_DamageThroughContacts/N N projectiles with a Damager (dynamic bodies) and N enemies with
//                              a DamageCollider: the projectiles are put 0.2 into their enemies
//                              for one frame, whose physics step finds the N collisions and
//                              delivers them to both sides, then 1 away for another, so each
//                              round lands N fresh hits. The row's time is one round of the two
//                              frames: placing, syncing, Bullet's broadphase and narrowphase, the
//                              delivery and the damage path above.
//   per_damage                 time per damageable hit, from the row's time per frame / N.
// Health starts high enough that no damageable dies during a run, so every call does the work
// of a landed hit.

#include "Scripts/ActionGameFramework/Health/DamageCollider.h"
#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"
#include "Scripts/ActionGameFramework/Health/Damager.h"
#include "Scripts/Core/Health/Damageable.h"
#include "Scripts/Core/Health/DamageableListener.h"
#include "Scripts/Core/Health/HealthVisualizer.h"
#include "Scripts/Core/Health/SimpleAlignment.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Effects.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using ActionGameFramework::Health::DamageCollider;
using ActionGameFramework::Health::Damager;
using Core::Health::Damageable;
using Core::Health::DamageableBehaviour;
using Core::Health::DamageableListener;
using Core::Health::HealthChangeInfo;
using Core::Health::HealthVisualizer;
using Core::Health::SimpleAlignment;
using engine::GameObject;

constexpr float kHealth = 1.0e6f;
constexpr double kFrame = 1.0 / 60.0;

/// The player's side harms the enemies' side.
struct Sides {
    explicit Sides(engine::Engine& engine)
        : player(engine.CreateAsset<SimpleAlignment>("Player")),
          enemies(engine.CreateAsset<SimpleAlignment>("Enemies")) {
        player.opponents = {enemies};
    }
    SimpleAlignment& player;
    SimpleAlignment& enemies;
};

void SetUpRecord(Damageable& record, SimpleAlignment& alignment) {
    record.SetMaxHealth(kHealth);
    record.Init();
    record.alignment.objectReference = &alignment;
}

void ReportPerDamage(benchmark::State& state, std::int64_t count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_damage"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DamageRecords(benchmark::State& state) {
    engine::Engine engine;
    Sides sides(engine);
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<Damageable>> records;
    for (std::size_t i = 0; i < count; ++i) {
        records.push_back(std::make_unique<Damageable>());
        SetUpRecord(*records.back(), sides.enemies);
    }
    for (auto _ : state) {
        for (auto& record : records)
            benchmark::DoNotOptimize(record->TakeDamage(1, &sides.player).taken);
    }
    ReportPerDamage(state, state.range(0));
}
BENCHMARK(BM_DamageRecords)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DamageBehaviours(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine;
    Sides sides(engine);
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<DamageableBehaviour*> enemies;
    int damagedCalls = 0;
    engine.RegisterScene("Wave", [&] {
        GameObject& camera = GameObject::Create("Camera");
        camera.set_tag("MainCamera");
        camera.AddComponent<engine::Camera>();
        for (std::size_t i = 0; i < count; ++i) {
            GameObject& enemy = GameObject::Create("Enemy");
            auto& behaviour = enemy.AddComponent<DamageableBehaviour>();
            SetUpRecord(behaviour.configuration, sides.enemies);
            auto& listener = enemy.AddComponent<DamageableListener>();
            listener.damaged.AddListener([&](const HealthChangeInfo&) { ++damagedCalls; });
            GameObject& bar = GameObject::Create("HealthBar", &enemy.transform());
            auto& visualizer = bar.AddComponent<HealthVisualizer>();
            visualizer.damageableBehaviour = behaviour;
            visualizer.showWhenFull = true;
            enemies.push_back(&behaviour);
        }
    });
    engine.LoadScene("Wave");
    engine.Step(kFrame);
    engine.Step(kFrame);
    const engine::Vector3 point{1, 0, 0};
    for (auto _ : state) {
        for (DamageableBehaviour* enemy : enemies)
            enemy->TakeDamage(1, point, &sides.player);
        engine.Step(kFrame);
    }
    benchmark::DoNotOptimize(damagedCalls);
    ReportPerDamage(state, state.range(0));
}
BENCHMARK(BM_DamageBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DamageThroughContacts(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine;
    Sides sides(engine);
    const auto count = static_cast<std::size_t>(state.range(0));
    struct Arrow {
        GameObject* object;
        engine::Vector3 spot;
    };
    std::vector<Arrow> arrows;
    std::vector<DamageableBehaviour*> enemies;
    engine.RegisterScene("Wave", [&] {
        // Enemies on a square grid, 3 apart.
        for (std::size_t i = 0; i < count; ++i) {
            const engine::Vector3 at{3.0f * static_cast<float>(i % 100), 0,
                                     3.0f * static_cast<float>(i / 100)};
            GameObject& enemy = GameObject::Create("Enemy");
            enemy.transform().set_position(at);
            enemy.AddComponent<engine::SphereCollider>();
            auto& behaviour = enemy.AddComponent<DamageableBehaviour>();
            SetUpRecord(behaviour.configuration, sides.enemies);
            enemy.AddComponent<DamageCollider>();
            enemies.push_back(&behaviour);
            GameObject& arrow = GameObject::Create("Arrow");
            const engine::Vector3 spot = at - engine::Vector3{0.8f, 0, 0};
            arrow.transform().set_position(spot - engine::Vector3{1, 0, 0});
            arrow.AddComponent<engine::SphereCollider>();
            arrow.AddComponent<engine::Rigidbody>().useGravity = false;
            auto& damager = arrow.AddComponent<Damager>();
            damager.damage = 1;
            damager.alignment.objectReference = &sides.player;
            arrows.push_back({&arrow, spot});
        }
    });
    engine.LoadScene("Wave");
    engine.Step(engine::Engine::kFixedDeltaTime);
    const float healthBefore = enemies.front()->configuration.currentHealth();
    for (auto _ : state) {
        for (const Arrow& arrow : arrows)
            arrow.object->transform().set_position(arrow.spot);
        engine.Step(engine::Engine::kFixedDeltaTime);
        for (const Arrow& arrow : arrows)
            arrow.object->transform().set_position(arrow.spot - engine::Vector3{1, 0, 0});
        engine.Step(engine::Engine::kFixedDeltaTime);
    }
    const float taken = healthBefore - enemies.front()->configuration.currentHealth();
    if (taken != static_cast<float>(state.iterations()))
        state.SkipWithError("the arrows did not land a hit every round");
    ReportPerDamage(state, state.range(0));
}
BENCHMARK(BM_DamageThroughContacts)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
