// Object pools: handing out and taking back a million pooled objects once the pool is warm.
//
// Reading the figures
//   BM_FloorVectorPushPop       the floor: push a pointer onto a reserved vector and pop it.
//   BM_PoolGetReturn/N          Get then Return on a warm Pool<T*> of N items, one in use at a
//                               time. Membership tests go through the pool's index, so the
//                               figure should not grow with N.
//   BM_PoolDrainRefill/N        a warm pool of N items emptied by N Gets and filled again by N
//                               Returns (in the order taken); the figures are per item, so the
//                               row compares with BM_PoolGetReturn/1.
//   BM_ComponentPoolGetReturn   Get then Return on a warm ComponentPool: the item's object is
//                               switched on and off each time, through the engine.
//   BM_PoolManagerTakeGiveBack  Poolable::TryGetPoolable then Poolable::TryPool with a scene
//                               pool manager: the game's own path for projectiles and effects.
//   x_floor                     the row's time per iteration divided by the floor loop's, both
//                               timed in that run by the wall clock over the same iterations.
//   allocs                      heap allocations per iteration once the pool is warm.
//
// Allocations are counted by the counting operator new every benchmark program has
// (support/CountingAllocator.h), per thread, so only the benchmark thread's are seen.

#include "Scripts/Core/Utilities/Pool.h"
#include "Scripts/Core/Utilities/PoolManager.h"
#include "Scripts/Core/Utilities/Poolable.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include "support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

// ---------------------------------------------------------------------------------------------

namespace {

using Core::Utilities::ComponentPool;
using Core::Utilities::Pool;
using Core::Utilities::Poolable;
using Core::Utilities::PoolManager;

constexpr std::int64_t kIterations = 1'000'000;

struct Shot {
    int hits = 0;
};

/// Wall-clock seconds of `iterations` floor rounds: push a pointer and pop it again.
double TimeFloor(std::int64_t iterations) {
    Shot shot;
    std::vector<Shot*> stack;
    stack.reserve(16);
    const auto begin = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < iterations; ++i) {
        stack.push_back(&shot);
        benchmark::DoNotOptimize(stack.data());
        Shot* top = stack.back();
        stack.pop_back();
        benchmark::DoNotOptimize(top);
    }
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

/// Times the benchmark loop by the wall clock and reports allocations and x_floor.
template <class F>
void Run(benchmark::State& state, F&& round) {
    const std::uint64_t allocationsBefore = benchsupport::Allocations();
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        round();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const std::uint64_t allocations = benchsupport::Allocations() - allocationsBefore;
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["x_floor"] = seconds / TimeFloor(state.iterations());
}

void BM_FloorVectorPushPop(benchmark::State& state) {
    Run(state, [] {});  // the counters only; the loop below is the floor itself
    state.counters["x_floor"] = 1;
    state.counters["floor_ns"] =
        TimeFloor(state.iterations()) * 1e9 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FloorVectorPushPop)->Iterations(kIterations);

void BM_PoolGetReturn(benchmark::State& state) {
    std::vector<Shot> shots(static_cast<std::size_t>(state.range(0)));
    std::size_t made = 0;
    Pool<Shot*> pool([&] { return &shots[made++]; }, static_cast<int>(state.range(0)));
    Run(state, [&] {
        Shot* shot = pool.Get();
        benchmark::DoNotOptimize(shot);
        pool.Return(shot);
    });
}
BENCHMARK(BM_PoolGetReturn)->Arg(1)->Arg(8)->Arg(64)->Arg(1024)->Iterations(kIterations);

void BM_PoolDrainRefill(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Shot> shots(count);
    std::size_t made = 0;
    Pool<Shot*> pool([&] { return &shots[made++]; }, static_cast<int>(count));
    std::vector<Shot*> out;
    out.reserve(count);
    Run(state, [&] {
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(pool.Get());
        for (Shot* shot : out)
            pool.Return(shot);
        out.clear();
    });
    // Per item, like the rows of BM_PoolGetReturn.
    state.counters["x_floor"] = state.counters["x_floor"] / static_cast<double>(count);
    state.counters["allocs"] = state.counters["allocs"] / static_cast<double>(count);
}
// A million items taken and given back in each row.
BENCHMARK(BM_PoolDrainRefill)->Arg(64)->Iterations(kIterations / 64);
BENCHMARK(BM_PoolDrainRefill)->Arg(1024)->Iterations(kIterations / 1024);

class Spark : public engine::Component {};

void BM_ComponentPoolGetReturn(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine;
    ComponentPool<Spark> pool(
        [] {
            return engine::Ref<Spark>(engine::GameObject::Create("Spark").AddComponent<Spark>());
        },
        8);
    // Warm: every copy on for a frame or two, so its first-frame step has run and the engine
    // knows it has no per-frame steps.
    std::vector<engine::Ref<Spark>> out;
    for (int i = 0; i < 8; ++i)
        out.push_back(pool.Get());
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    pool.ReturnAll();
    Run(state, [&] {
        engine::Ref<Spark> spark = pool.Get();
        benchmark::DoNotOptimize(spark);
        pool.Return(spark);
    });
}
BENCHMARK(BM_ComponentPoolGetReturn)->Iterations(kIterations);

void BM_PoolManagerTakeGiveBack(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine;
    engine::Prefab& bullet = engine.CreateAsset<engine::Prefab>(
        "Bullet", [](engine::GameObject& root) { root.AddComponent<Poolable>(); });
    engine.RegisterScene("Level", [&] {
        PoolManager& manager = engine::GameObject::Create("Pools").AddComponent<PoolManager>();
        manager.poolables = {engine::Ref<engine::Prefab>(bullet)};
    });
    engine.LoadScene("Level");
    engine.Step(1.0 / 30);
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < 10; ++i)
        out.push_back(&Poolable::TryGetPoolable(bullet));
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    for (engine::GameObject* copy : out)
        Poolable::TryPool(*copy);
    Run(state, [&] {
        engine::GameObject& copy = Poolable::TryGetPoolable(bullet);
        benchmark::DoNotOptimize(&copy);
        Poolable::TryPool(copy);
    });
}
BENCHMARK(BM_PoolManagerTakeGiveBack)->Iterations(kIterations);

}  // namespace

BENCHMARK_MAIN();
