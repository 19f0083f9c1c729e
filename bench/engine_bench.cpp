// Engine hot paths: per-frame dispatch against a bare virtual-call floor, heap allocations in a
// steady frame, creating and destroying objects, and raising events.
//
// Reading the dispatch figures
//   BM_FloorVirtualCalls/N   the cheapest frame imaginable for N behaviours: one virtual call
//                            per heap object (one std::make_unique each, pointers in a vector).
//                            Its objects are 16 bytes (a vtable pointer and a counter) made in
//                            a tight loop, so they lie one after another: the best layout there
//                            is. The floor is kept that strict on purpose; a floor whose objects
//                            were scattered like a careless game's would flatter the engine.
//   BM_EngineStepDispatch/N  engine.Step(1/60 s) over a scene of N objects with one component
//                            each. A step of 1/60 s runs a fixed step in five frames out of six
//                            (fixed step 0.02 s); the components have no fixed or late step, so
//                            those lists are empty once the first frame has dropped them. The
//                            rest of the frame (scene loads, first-frame queue, routines,
//                            delayed calls, end-of-frame destruction) has nothing to do, so what
//                            remains is the frame's fixed cost plus the per-frame list walk.
//                            Each component (96 bytes with the engine's bookkeeping) is made
//                            between its GameObject, the object's component list and the slot
//                            table's growth; the component heap (engine/core/SlabHeap.h) keeps the
//                            components together all the same, in the order they were made.
//   BM_EngineStepDispatchShuffled/N  the same scene after every component was destroyed in a
//                            random order and made again: the new ones take the freed blocks
//                            last freed first, so the walk jumps about the heap. The bad case of
//                            a scene whose components came and went at random.
//   x_floor                  on each engine row: the engine's time per frame divided by the
//                            floor loop's over N fresh objects, both timed in that run by the
//                            wall clock for the same number of frames. It matches the engine
//                            row's time / BM_FloorVirtualCalls/N time, since both floors run the
//                            one out-of-line copy of the floor loop (two inlined copies ran at
//                            different speeds, by code placement alone).
//
// Allocations are counted by the counting operator new every benchmark program has
// (support/CountingAllocator.h), per thread, so only the benchmark thread's are seen.

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics.h"

#include "support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace {

// A 60 Hz frame: 0 or 1 fixed steps of 0.02 s each.
constexpr double kFrame = 1.0 / 60.0;

// ---------------------------------------------------------------------------------------------
// Behaviours

/// The tiny per-frame step both sides of the dispatch comparison run.
class Ticker final : public engine::Component {
public:
    void Update() override { ++m_Ticks; }
    std::uint64_t ticks() const { return m_Ticks; }

private:
    std::uint64_t m_Ticks = 0;
};

/// The floor's object: the same tiny step behind a virtual call, and nothing else. A second
/// derived type exists because with a single possible target the compiler turns the call into
/// an inlined increment, and the floor would stop being a virtual call; the engine's calls
/// through Component* can never be made direct, since component types live in other files.
struct FloorBehaviour {
    virtual ~FloorBehaviour() = default;
    virtual void Update() = 0;
};

struct FloorTicker final : FloorBehaviour {
    void Update() override { ++ticks; }
    std::uint64_t ticks = 0;
};

struct FloorDecrementer final : FloorBehaviour {
    void Update() override { --ticks; }
    std::uint64_t ticks = 0;
};

std::unique_ptr<FloorBehaviour> MakeFloorBehaviour(bool decrementer) {
    if (decrementer)
        return std::make_unique<FloorDecrementer>();
    return std::make_unique<FloorTicker>();
}

/// Raises an event once a frame from its per-frame step.
class Announcer final : public engine::Component {
public:
    explicit Announcer(engine::Event<int>& event) : m_Event(&event) {}
    void Update() override { m_Event->Raise(++m_Count); }

private:
    engine::Event<int>* m_Event;
    int m_Count = 0;
};

/// Subscribes while enabled, as game listeners do.
class Listener final : public engine::Component {
public:
    explicit Listener(engine::Event<int>& event) : m_Event(&event) {}
    void OnEnable() override {
        m_Subscription = m_Event->Subscribe([this](int value) { m_Sum += value; });
    }
    void OnDisable() override { m_Subscription.Reset(); }
    std::int64_t sum() const { return m_Sum; }

private:
    engine::Event<int>* m_Event;
    engine::Subscription m_Subscription;
    std::int64_t m_Sum = 0;
};

/// Runs one routine that waits a frame in a loop and one that waits game time.
class Pulse final : public engine::Component {
public:
    void Start() override {
        StartRoutine(EveryFrame());
        StartRoutine(EveryTenthOfASecond());
    }
    std::uint64_t frames() const { return m_Frames; }

private:
    engine::Routine EveryFrame() {
        for (;;) {
            ++m_Frames;
            co_await engine::NextFrame{};
        }
    }
    engine::Routine EveryTenthOfASecond() {
        for (;;) {
            ++m_Tenths;
            co_await engine::Seconds{0.1};
        }
    }
    std::uint64_t m_Frames = 0;
    std::uint64_t m_Tenths = 0;
};

// ---------------------------------------------------------------------------------------------
// 1. Per-frame dispatch

using Floor = std::vector<std::unique_ptr<FloorBehaviour>>;
using Clock = std::chrono::steady_clock;

Floor MakeFloor(std::size_t count) {
    // Every object is a ticker; the flag only keeps the other type alive to the compiler.
    bool decrementer = false;
    benchmark::DoNotOptimize(decrementer);
    Floor behaviours;
    behaviours.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        behaviours.push_back(MakeFloorBehaviour(decrementer));
    return behaviours;
}

// One out-of-line copy, on a cache-line boundary: a loop this small runs up to a quarter slower
// when it happens to straddle a line, which moved the floor with every unrelated edit.
[[gnu::noinline, gnu::aligned(64)]] void RunFloorFrame(const Floor& behaviours) {
    for (const auto& b : behaviours)
        b->Update();
    benchmark::ClobberMemory();
}

/// Wall-clock seconds per frame of the floor loop over `count` fresh objects.
double TimeFloorFrame(std::size_t count, std::int64_t frames) {
    const Floor behaviours = MakeFloor(count);
    for (int i = 0; i < 3; ++i)
        RunFloorFrame(behaviours);
    const Clock::time_point start = Clock::now();
    for (std::int64_t i = 0; i < frames; ++i)
        RunFloorFrame(behaviours);
    return std::chrono::duration<double>(Clock::now() - start).count() /
           static_cast<double>(frames);
}

void BM_FloorVirtualCalls(benchmark::State& state) {
    const Floor behaviours = MakeFloor(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        RunFloorFrame(behaviours);
    const auto& first = static_cast<const FloorTicker&>(*behaviours.front());
    if (first.ticks != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("the floor skipped calls");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FloorVirtualCalls)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);

/// Times engine.Step over the scene of `tickers` and reports it against the floor.
void TimeDispatch(benchmark::State& state, engine::Engine& engine,
                  const std::vector<Ticker*>& tickers) {
    // The first frame runs the first-frame steps and drops the fixed and late lists this type
    // has no step for; a few more settle the fixed-step accumulator.
    constexpr int kWarmUpFrames = 6;
    for (int i = 0; i < kWarmUpFrames; ++i)
        engine.Step(kFrame);
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        engine.Step(kFrame);
        benchmark::ClobberMemory();
    }
    const double engineSeconds = std::chrono::duration<double>(Clock::now() - start).count() /
                                 static_cast<double>(state.iterations());
    state.counters["x_floor"] = engineSeconds / TimeFloorFrame(tickers.size(), state.iterations());
    if (tickers.front()->ticks() != static_cast<std::uint64_t>(state.iterations()) + kWarmUpFrames)
        state.SkipWithError("the engine skipped per-frame steps");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tickers.size()));
}

void BM_EngineStepDispatch(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    engine::Engine engine;
    std::vector<Ticker*> tickers;
    tickers.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        tickers.push_back(&engine::GameObject::Create("Ticker").AddComponent<Ticker>());
    TimeDispatch(state, engine, tickers);
}
BENCHMARK(BM_EngineStepDispatch)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);

void BM_EngineStepDispatchShuffled(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    engine::Engine engine;
    std::vector<engine::GameObject*> objects;
    objects.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        objects.push_back(&engine::GameObject::Create("Ticker"));
    for (engine::GameObject* object : objects)
        object->AddComponent<Ticker>();
    // Destroyed in a random order, so the new ones take the freed blocks in that order.
    std::mt19937 random(7);
    std::shuffle(objects.begin(), objects.end(), random);
    for (engine::GameObject* object : objects)
        engine::DestroyImmediate(*object->GetComponent<Ticker>());
    engine.Step(kFrame);
    std::vector<Ticker*> tickers;
    tickers.reserve(count);
    for (engine::GameObject* object : objects)
        tickers.push_back(&object->AddComponent<Ticker>());
    TimeDispatch(state, engine, tickers);
}
BENCHMARK(BM_EngineStepDispatchShuffled)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// 2. Allocations in a steady frame

void BM_SteadyFrameAllocations(benchmark::State& state) {
    constexpr int kTickers = 1'000;
    constexpr int kListeners = 10;
    constexpr int kPulses = 10;
    // Declared first, so it outlives the components that hold it.
    engine::Event<int> tick;
    engine::Engine engine;
    for (int i = 0; i < kTickers; ++i)
        engine::GameObject::Create("Ticker").AddComponent<Ticker>();
    for (int i = 0; i < kListeners; ++i)
        engine::GameObject::Create("Listener").AddComponent<Listener>(tick);
    std::vector<Pulse*> pulses;
    for (int i = 0; i < kPulses; ++i)
        pulses.push_back(&engine::GameObject::Create("Pulse").AddComponent<Pulse>());
    engine::GameObject& announcer = engine::GameObject::Create("Announcer");
    const Listener* listener = &announcer.AddComponent<Listener>(tick);
    announcer.AddComponent<Announcer>(tick);

    // Warm up: first-frame steps, routine starts, list growth and trimming.
    for (int i = 0; i < 120; ++i)
        engine.Step(kFrame);

    const std::uint64_t framesBefore = pulses.front()->frames();
    const std::int64_t sumBefore = listener->sum();
    std::uint64_t allocations = 0;
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        const std::uint64_t allocationsBefore = benchsupport::Allocations();
        const std::uint64_t bytesBefore = benchsupport::AllocatedBytes();
        engine.Step(kFrame);
        allocations += benchsupport::Allocations() - allocationsBefore;
        bytes += benchsupport::AllocatedBytes() - bytesBefore;
    }
    if (pulses.front()->frames() - framesBefore != static_cast<std::uint64_t>(state.iterations()) ||
        listener->sum() <= sumBefore)
        state.SkipWithError("the steady scene did not run");
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["alloc_bytes_per_frame"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// 3. Creating and destroying objects

void Spawn(int count, std::vector<engine::GameObject*>& objects) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Spawned");
        object.AddComponent<Ticker>();
        object.AddComponent<engine::Rigidbody>();
        objects.push_back(&object);
    }
}

void ReportSpawnCounters(benchmark::State& state, std::uint64_t allocations) {
    const auto objects = static_cast<double>(state.iterations() * state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["allocs_per_object"] = static_cast<double>(allocations) / objects;
}

/// Creates `count` objects, lets them live `liveFrames` frames, destroys them and steps the frame
/// that finishes the destruction; counts the allocations of the whole cycle.
void SpawnCycle(benchmark::State& state, int liveFrames) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine engine;
    std::vector<engine::GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    const std::uint64_t allocationsBefore = benchsupport::Allocations();
    for (auto _ : state) {
        Spawn(count, objects);
        for (int frame = 0; frame < liveFrames; ++frame)
            engine.Step(kFrame);
        for (engine::GameObject* object : objects)
            engine::Destroy(*object);
        engine.Step(kFrame);
        objects.clear();
    }
    const std::uint64_t allocations = benchsupport::Allocations() - allocationsBefore;
    if (!engine.activeScene().rootObjects().empty())
        state.SkipWithError("objects survived the end of the frame");
    ReportSpawnCounters(state, allocations);
}

/// Created, destroyed in the same frame, and gone at its end.
void BM_CreateDestroy(benchmark::State& state) {
    SpawnCycle(state, 0);
}
BENCHMARK(BM_CreateDestroy)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

/// Created, live for one frame (first-frame and per-frame steps), then destroyed.
void BM_CreateLiveOneFrameDestroy(benchmark::State& state) {
    SpawnCycle(state, 1);
}
BENCHMARK(BM_CreateLiveOneFrameDestroy)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// 4. Raising events

void BM_EventRaise(benchmark::State& state) {
    const auto handlers = static_cast<int>(state.range(0));
    engine::Event<int> event;
    std::int64_t sum = 0;
    std::vector<engine::Subscription> subscriptions;
    for (int i = 0; i < handlers; ++i)
        subscriptions.push_back(event.Subscribe([&sum](int value) { sum += value; }));
    int value = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        event.Raise(value);
        benchmark::DoNotOptimize(sum);
    }
    if (sum != static_cast<std::int64_t>(state.iterations()) * handlers)
        state.SkipWithError("handlers were skipped");
    state.SetItemsProcessed(state.iterations() * handlers);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
