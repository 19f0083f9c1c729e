// The physics step: moving bodies among triggers, against testing every pair by hand.
//
// The scene (N bodies, N / 10 triggers)
//   Kinematic bodies with a sphere of radius 0.5 drift at 1 m/s in fixed random directions
//   (turning back every 100 steps, so they stay put on the whole) through a cube whose volume
//   grows with N (8 m^3 a body), among static trigger spheres of radius 1 with a component that
//   counts entries. The density is the same at every N, so each body meets about as many others.
//
// Reading the figures
//   BM_PhysicsStep/N      engine.Step(0.02 s): one fixed step and its physics step (bodies moved,
//                         colliders synced, Bullet's broadphase and narrowphase, the touching
//                         pairs diffed for entries and exits, delivery to both sides).
//   BM_AllPairsOverlap/N  the same colliders tested pair by pair: their world centres read from
//                         the transforms, then every pair's distance against its radii.
//   per_body              a row's time per step divided by its number of moving bodies.
//   x_all_pairs           on each BM_PhysicsStep/N row: the all-pairs test's time per round over
//                         that scene divided by the step's, both timed in that run by the wall
//                         clock over the same number of rounds.
//   allocs_per_step       heap allocations per step once the scene has run a while, Bullet's
//                         included (its allocator is routed through the counting operator new).
//   entries_per_step      trigger entries delivered per step, to show the scene is busy.

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

#include "support/CountingAllocator.h"

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <new>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStepsPerTurn = 100;
constexpr float kSpeed = 1;
constexpr float kVolumePerBody = 8;

// Bullet's own allocations go through operator new, so the counting allocator sees them.
void* BulletAlloc(std::size_t size) {
    return ::operator new(size);
}
void BulletFree(void* memory) {
    ::operator delete(memory);
}
const bool kBulletCounted = [] {
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    return true;
}();

/// Counts the bodies entering its trigger.
class EntryCounter final : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider&) override { ++entries; }
    std::int64_t entries = 0;
};

struct Scene {
    std::vector<engine::Rigidbody*> bodies;
    std::vector<engine::SphereCollider*> colliders;  // bodies first, then triggers
    std::vector<EntryCounter*> counters;
    int steps = 0;

    std::int64_t entries() const {
        std::int64_t sum = 0;
        for (const EntryCounter* c : counters)
            sum += c->entries;
        return sum;
    }
};

Scene Build(int bodyCount) {
    Scene scene;
    std::mt19937 random(0x5EED);
    const float side = std::cbrt(kVolumePerBody * static_cast<float>(bodyCount));
    std::uniform_real_distribution<float> place(0, side);
    std::uniform_real_distribution<float> unit(-1, 1);
    for (int i = 0; i < bodyCount; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Body");
        object.transform().set_position({place(random), place(random), place(random)});
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.isKinematic = true;
        const engine::Vector3 heading{unit(random), unit(random), unit(random)};
        body.set_velocity(heading.normalized() * kSpeed);
        scene.bodies.push_back(&body);
        scene.colliders.push_back(&sphere);
    }
    for (int i = 0; i < bodyCount / 10; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Trigger");
        object.transform().set_position({place(random), place(random), place(random)});
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.radius = 1;
        sphere.isTrigger = true;
        scene.colliders.push_back(&sphere);
        scene.counters.push_back(&object.AddComponent<EntryCounter>());
    }
    return scene;
}

void Step(engine::Engine& engine, Scene& scene) {
    if (++scene.steps % kStepsPerTurn == 0) {
        for (engine::Rigidbody* body : scene.bodies)
            body->set_velocity(-body->velocity());
    }
    engine.Step(engine::Engine::kFixedDeltaTime);
}

/// Every pair of the scene's colliders tested by hand; the count of overlapping pairs.
std::int64_t AllPairsOverlap(const Scene& scene, std::vector<engine::Vector3>& centres,
                             std::vector<float>& radii) {
    centres.clear();
    radii.clear();
    for (const engine::SphereCollider* sphere : scene.colliders) {
        centres.push_back(sphere->transform().position() + sphere->center);
        radii.push_back(sphere->radius);
    }
    std::int64_t overlaps = 0;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        for (std::size_t j = i + 1; j < centres.size(); ++j) {
            const float reach = radii[i] + radii[j];
            if ((centres[i] - centres[j]).sqrMagnitude() <= reach * reach)
                ++overlaps;
        }
    }
    return overlaps;
}

/// Wall-clock seconds per round of the all-pairs test over the scene.
double TimeAllPairs(const Scene& scene, std::int64_t rounds) {
    std::vector<engine::Vector3> centres;
    std::vector<float> radii;
    const Clock::time_point start = Clock::now();
    for (std::int64_t i = 0; i < rounds; ++i)
        benchmark::DoNotOptimize(AllPairsOverlap(scene, centres, radii));
    return std::chrono::duration<double>(Clock::now() - start).count() /
           static_cast<double>(rounds);
}

void ReportPerBody(benchmark::State& state, int bodies) {
    state.SetItemsProcessed(state.iterations() * bodies);
    state.counters["per_body"] =
        benchmark::Counter(static_cast<double>(state.iterations() * bodies),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PhysicsStep(benchmark::State& state) {
    if (!kBulletCounted)
        state.SkipWithError("Bullet's allocations are not counted");
    const int bodies = static_cast<int>(state.range(0));
    engine::Engine engine;
    Scene scene = Build(bodies);
    // A while first, so the pair lists and Bullet's pools have grown to what the scene needs.
    for (int i = 0; i < 4 * kStepsPerTurn; ++i)
        Step(engine, scene);
    const std::int64_t entriesBefore = scene.entries();
    const std::uint64_t allocationsBefore = benchsupport::Allocations();
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        Step(engine, scene);
    const double stepSeconds = std::chrono::duration<double>(Clock::now() - start).count() /
                               static_cast<double>(state.iterations());
    const auto steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] =
        static_cast<double>(benchsupport::Allocations() - allocationsBefore) / steps;
    state.counters["entries_per_step"] =
        static_cast<double>(scene.entries() - entriesBefore) / steps;
    state.counters["x_all_pairs"] = TimeAllPairs(scene, state.iterations()) / stepSeconds;
    if (scene.entries() == 0)
        state.SkipWithError("no body entered a trigger");
    ReportPerBody(state, bodies);
}
BENCHMARK(BM_PhysicsStep)->Arg(500)->Arg(2'000)->Unit(benchmark::kMicrosecond);

void BM_AllPairsOverlap(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    engine::Engine engine;
    Scene scene = Build(bodies);
    std::vector<engine::Vector3> centres;
    std::vector<float> radii;
    for (auto _ : state)
        benchmark::DoNotOptimize(AllPairsOverlap(scene, centres, radii));
    ReportPerBody(state, bodies);
}
BENCHMARK(BM_AllPairsOverlap)->Arg(500)->Arg(2'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
