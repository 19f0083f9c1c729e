// Tower-defense enemies walking a level: the frame with 100, 500 and 2,000 of them live, its
// physics and navigation steps on their own, and a frame in which a wave spawns 100 at once.
//
// The level (the same at every N)
//   A 140 x 100 field of walkable ground crossed by a strip of "Jump" ground that only walkers
//   cross, so flyers push over it. Six path nodes with 8 x 8 areas make a loop:
//   S -> A/B (in turn) -> C/D (by weight, D three times as likely) -> E -> S, so the enemies
//   walk for ever and none reaches a base. The game's own walker and flyer templates (three
//   walkers to a flyer), taken from and given back to the scene's pool manager, under a level
//   manager with a wave manager. The agents leave node S one by one over 90 s of game time (a
//   walker's lap), so they are spread along the whole loop and their paths, the pools and the
//   engine's lists are warm before anything is timed.
//
// Reading the figures (times are the benchmark thread's processor time: the machine may be
// shared, and waiting for a processor is no cost of the frame)
//   BM_AgentsWalkingLevel/N  engine.Step(1/60 s) with N agents: the fixed steps (0.02 s apart,
//                            so 5 frames in 6 have one), the game's per-frame steps and the
//                            navigation step. The CPU column is the frame.
//     physics_us             the collision world's steps of a frame (bodies moved, colliders
//                            synced, Bullet's broadphase and narrowphase, pairs diffed).
//     navigation_us          the navigation step of a frame (carves, then every agent moved).
//     rest_us                the rest: game steps, contacts delivered to them (node hand-overs
//                            and the paths they ask for), timers. The three are the engine's
//                            phase times (Engine::lastFramePhaseTimes, by the wall clock) as
//                            shares of the frame, applied to its processor time.
//     per_agent_us           the frame divided by N.
//     x_per_agent_at_100     (N > 100) per_agent_us over that of the same level with 100
//                            agents, run just before in the same program over as many frames
//                            as the row is allowed.
//     allocs_per_frame       heap allocations per frame, Bullet's and Detour's included.
//     walking                the share of agents on a path or pushing through at the end.
//   BM_SpawnBurst/N          the frame in which a wave with 100 instructions of no delay spawns
//                            them all, with N agents already walking (the row's time is that
//                            frame's alone; the wave's timer first runs its shortest delay).
//                            Each round then runs the next frame, removes the 100 back into the
//                            pool, settles a frame and times 6 steady frames.
//     x_steady               the burst frame over a steady frame of the same rounds.
//     x_steady_next          the frame after the burst (the newcomers join the collision
//                            world, enter their start node and find their first paths) over a
//                            steady frame.
//     allocs_per_burst       heap allocations of the burst frame.
//
// Allocations are counted by the counting operator new every benchmark program has
// (support/CountingAllocator.h); Bullet's and Detour's own are routed through it here.

#include "DefenseLevel.h"
#include "Scenes.h"

#include "Scripts/Core/Utilities/PoolManager.h"
#include "Scripts/Core/Utilities/Poolable.h"
#include "Scripts/TowerDefense/Agents/Agent.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/Wave.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"
#include "Scripts/TowerDefense/Nodes/Node.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"

#include "support/CountingAllocator.h"

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using scenes::AddGround;
using scenes::Link;
using scenes::MakeNode;
using TowerDefense::Agents::Agent;
using TowerDefense::Agents::AgentConfiguration;
using TowerDefense::Nodes::Node;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kBurst = 100;
// The agents come out of node S evenly over this many frames (90 s, about the time a walker
// takes for a lap), as a long wave would send them, so they are spread along the whole loop.
constexpr int kSpreadFrames = 5'400;
// Then they walk this long more before anything is timed.
constexpr int kSettleFrames = 60;
constexpr int kNodeSide = 8;

const bool kLibrariesCounted = [] {
    btAlignedAllocSetCustom([](std::size_t size) { return ::operator new(size); },
                            [](void* p) { ::operator delete(p); });
    dtAllocSetCustom([](std::size_t size, dtAllocHint) { return ::operator new(size); },
                     [](void* p) { ::operator delete(p); });
    return true;
}();

/// The level's parts the benchmark drives.
struct Level {
    std::vector<Node*> nodes;
    AgentConfiguration* walker = nullptr;
    AgentConfiguration* flyer = nullptr;
    /// The burst wave's instructions: 100 of no delay at node S.
    std::vector<TowerDefense::Level::SpawnInstruction> burst;
    std::vector<Agent*> agents;
};

AgentConfiguration* KindFor(const Level& level, std::size_t i) {
    return i % 4 == 3 ? level.flyer : level.walker;
}

void BuildLevel(Level& level) {
    AddGround("Field", "Walkable", {0, -0.5f, 0}, {140, 1, 100});
    AddGround("Ford", "Jump", {40, -0.5f, 0}, {2, 1, 100});

    Node& s = MakeNode("NodeS", {-60, 0, 0}, kNodeSide);
    Node& a = MakeNode("NodeA", {-30, 0, -35}, kNodeSide);
    Node& b = MakeNode("NodeB", {-30, 0, 35}, kNodeSide);
    Node& c = MakeNode("NodeC", {20, 0, -35}, kNodeSide);
    Node& d = MakeNode("NodeD", {20, 0, 35}, kNodeSide);
    d.weight = 3;
    Node& e = MakeNode("NodeE", {58, 0, 0}, kNodeSide);
    Link<TowerDefense::Nodes::FixedNodeSelector>(s, {&a, &b});
    Link<TowerDefense::Nodes::RandomNodeSelector>(a, {&c, &d});
    Link<TowerDefense::Nodes::RandomNodeSelector>(b, {&c, &d});
    Link<TowerDefense::Nodes::FixedNodeSelector>(c, {&e});
    Link<TowerDefense::Nodes::FixedNodeSelector>(d, {&e});
    Link<TowerDefense::Nodes::FixedNodeSelector>(e, {&s});
    level.nodes = {&s, &a, &b, &c, &d, &e};

    auto& pools =
        engine::GameObject::Create("PoolManager").AddComponent<Core::Utilities::PoolManager>();
    pools.poolables = {level.walker->agentPrefab, level.flyer->agentPrefab};

    engine::GameObject& levelObject = engine::GameObject::Create("LevelManager");
    levelObject.AddComponent<TowerDefense::Level::WaveManager>();
    levelObject.AddComponent<TowerDefense::Level::LevelManager>();
    for (std::size_t i = 0; i < kBurst; ++i)
        level.burst.push_back(
            {engine::Ref<AgentConfiguration>(*KindFor(level, i)), 0, engine::Ref<Node>(s)});
}

/// What a wave does for one instruction, at the given node.
Agent* Spawn(AgentConfiguration& kind, Node& node) {
    auto* agent = Core::Utilities::Poolable::TryGetPoolable<Agent>(*kind.agentPrefab);
    if (agent == nullptr)
        return nullptr;
    agent->transform().set_position(node.GetRandomPointInNodeArea());
    agent->Initialize();
    agent->SetNode(&node);
    agent->transform().set_rotation(node.transform().rotation());
    return agent;
}

/// The walking share of the agents: on a path, or pushing through where they cannot walk.
double WalkingShare(const Level& level) {
    int walking = 0;
    for (const Agent* agent : level.agents) {
        const engine::NavMeshAgent* navigation = agent->navMeshNavMeshAgent();
        walking +=
            (navigation && navigation->hasPath()) || agent->state() == Agent::State::PushingThrough
                ? 1
                : 0;
    }
    return level.agents.empty() ? 0 : walking / static_cast<double>(level.agents.size());
}

/// An engine running the level with `count` agents spread over its nodes, walked a while.
class LevelRun {
public:
    explicit LevelRun(int count) {
        scenes::RegisterAll(m_Engine);
        m_Level.walker = m_Engine.FindAsset<AgentConfiguration>("WalkerConfiguration");
        m_Level.flyer = m_Engine.FindAsset<AgentConfiguration>("FlyerConfiguration");
        if (!m_Level.walker || !m_Level.flyer)
            return;
        m_Engine.RegisterScene("DefenseBench", [this] { BuildLevel(m_Level); });
        m_Engine.LoadScene("DefenseBench");
        m_Engine.Step(kFrame);
        m_Level.agents.reserve(static_cast<std::size_t>(count));
        Node& start = *m_Level.nodes.front();
        for (int frame = 1; frame <= kSpreadFrames + kSettleFrames; ++frame) {
            const auto due = static_cast<std::size_t>(
                static_cast<std::int64_t>(std::min(frame, kSpreadFrames)) * count / kSpreadFrames);
            while (m_Level.agents.size() < due) {
                Agent* agent = Spawn(*KindFor(m_Level, m_Level.agents.size()), start);
                if (agent == nullptr)
                    return;
                m_Level.agents.push_back(agent);
            }
            m_Engine.Step(kFrame);
        }
    }

    bool ready(int count) const { return static_cast<int>(m_Level.agents.size()) == count; }
    engine::Engine& engine() { return m_Engine; }
    Level& level() { return m_Level; }

private:
    engine::LogCapture m_Quiet;
    engine::Engine m_Engine;
    Level m_Level;
};

/// The benchmark thread's processor time: the machine may be shared, and time spent waiting
/// for a processor is no cost of the frame.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Processor seconds per frame over `frames` steady frames.
double CpuPerFrame(LevelRun& run, std::int64_t frames) {
    const double start = CpuSeconds();
    for (std::int64_t i = 0; i < frames; ++i)
        run.engine().Step(kFrame);
    return (CpuSeconds() - start) / static_cast<double>(frames);
}

void BM_AgentsWalkingLevel(benchmark::State& state) {
    if (!kLibrariesCounted)
        state.SkipWithError("the libraries' allocations are not counted");
    const int count = static_cast<int>(state.range(0));
    // The level with 100 first: the larger one then runs on a heap that has held a level
    // before, which never flatters it.
    double perAgentAt100 = 0;
    if (count != 100) {
        LevelRun small(100);
        perAgentAt100 = CpuPerFrame(small, state.max_iterations) / 100;
    }
    {
        LevelRun run(count);
        if (!run.ready(count)) {
            state.SkipWithError("the level did not take its agents");
            return;
        }
        engine::Engine& engine = run.engine();
        double physics = 0;
        double navigation = 0;
        std::uint64_t allocations = 0;
        const Clock::time_point start = Clock::now();
        const double cpuStart = CpuSeconds();
        for (auto _ : state) {
            const std::uint64_t before = benchsupport::Allocations();
            engine.Step(kFrame);
            allocations += benchsupport::Allocations() - before;
            physics += engine.lastFramePhaseTimes().physics;
            navigation += engine.lastFramePhaseTimes().navigation;
        }
        const double cpu = CpuSeconds() - cpuStart;
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const auto frames = static_cast<double>(state.iterations());
        // The phases' shares of the wall clock, applied to the processor time: waiting for a
        // processor falls on every phase alike.
        const double cpuPerFrame = cpu / frames;
        state.counters["physics_us"] = physics / wall * cpuPerFrame * 1e6;
        state.counters["navigation_us"] = navigation / wall * cpuPerFrame * 1e6;
        state.counters["rest_us"] = (wall - physics - navigation) / wall * cpuPerFrame * 1e6;
        const double perAgent = cpuPerFrame / count;
        state.counters["per_agent_us"] = perAgent * 1e6;
        if (count != 100)
            state.counters["x_per_agent_at_100"] = perAgent / perAgentAt100;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
        state.counters["walking"] = WalkingShare(run.level());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AgentsWalkingLevel)->Arg(100)->Arg(500)->Arg(2'000)->Unit(benchmark::kMicrosecond);

void BM_SpawnBurst(benchmark::State& state) {
    if (!kLibrariesCounted)
        state.SkipWithError("the libraries' allocations are not counted");
    const int count = static_cast<int>(state.range(0));
    LevelRun run(count);
    if (!run.ready(count)) {
        state.SkipWithError("the level did not take its agents");
        return;
    }
    engine::Engine& engine = run.engine();
    std::vector<Agent*> spawned;
    spawned.reserve(kBurst);
    const engine::Subscription listening =
        Agent::agentSpawned.Subscribe([&](Agent& agent) { spawned.push_back(&agent); });
    struct Round {
        double burst = 0;
        double next = 0;
        double steady = 0;  // per frame
        std::uint64_t allocations = 0;
    };
    // One round: the wave's timer runs its first delay (the shortest a timer takes), then the
    // wave spawns all 100 in one frame, the burst frame; they walk the next frame and go back to
    // the pool; after a frame to settle, steady frames of the same level follow.
    const auto round = [&] {
        Round r;
        spawned.clear();
        // A wave runs once, so each round has a fresh one.
        engine::GameObject& waveObject = engine::GameObject::Create("Burst");
        auto& wave = waveObject.AddComponent<TowerDefense::Level::Wave>();
        wave.spawnInstructions = run.level().burst;
        wave.Init();
        for (int frame = 0; frame < 60 && spawned.empty(); ++frame) {
            const std::uint64_t before = benchsupport::Allocations();
            const double start = CpuSeconds();
            engine.Step(kFrame);
            r.burst = CpuSeconds() - start;
            r.allocations = benchsupport::Allocations() - before;
        }
        const double start = CpuSeconds();
        engine.Step(kFrame);
        r.next = CpuSeconds() - start;
        for (Agent* agent : spawned)
            agent->Remove();
        engine::Destroy(waveObject);
        engine.Step(kFrame);
        r.steady = CpuPerFrame(run, 6);
        return r;
    };
    // Warm: the pools grow to hold the burst, and the engine's lists to take it.
    for (int i = 0; i < 3; ++i)
        round();

    Round sum;
    std::size_t spawnedPerRound = 0;
    for (auto _ : state) {
        const Round r = round();
        sum.burst += r.burst;
        sum.next += r.next;
        sum.steady += r.steady;
        sum.allocations += r.allocations;
        spawnedPerRound = spawned.size();
        state.SetIterationTime(r.burst);
    }
    if (spawnedPerRound != static_cast<std::size_t>(kBurst))
        state.SkipWithError("the wave did not spawn its 100");
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["burst_us"] = sum.burst * 1e6 / rounds;
    state.counters["steady_us"] = sum.steady * 1e6 / rounds;
    state.counters["x_steady"] = sum.burst / sum.steady;
    state.counters["x_steady_next"] = sum.next / sum.steady;
    state.counters["allocs_per_burst"] = static_cast<double>(sum.allocations) / rounds;
}
BENCHMARK(BM_SpawnBurst)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2'000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
