// Navigation hot paths: agents walking their paths each frame, a frame in which a carve lands
// under walking agents, and path queries on a mesh carved by obstacles.
//
// Reading the figures
//   BM_AgentsWalking/N     engine.Step(1/60 s) with N agents walking long paths (through gaps
//                          in walls, so with corners) across a 200 x 200 field, and nothing else
//                          in the scene: the frame's fixed cost plus the navigation step.
//                          allocs_per_frame counts the heap allocations of those frames.
//                          Agents that arrive are sent back outside the timed part.
//   BM_CarveLandsUnderAgents/N  the same, but each frame an obstacle in one of the gaps is
//                          switched on or off: the tile cache rebuilds the tiles it touches and
//                          every walking agent finds its path again.
//   BM_PathQueries         NavMesh::CalculatePath between random points of a 100 x 100 field
//                          carved by 100 obstacles; items_per_second is queries per second.
//                          allocs_per_query: the returned path's corner list.
//
// Allocations are counted by the counting operator new every benchmark program has
// (support/CountingAllocator.h); Detour's own allocations are routed through it here too.

#include "engine/core/Engine.h"
#include "engine/navigation/Navigation.h"

#include "support/CountingAllocator.h"

#include <DetourAlloc.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <new>
#include <random>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshObstacle;
using engine::NavMeshSource;
using engine::Vector3;

void CountDetourAllocations() {
    dtAllocSetCustom([](std::size_t size, dtAllocHint) { return ::operator new(size); },
                     [](void* p) { ::operator delete(p); });
}

/// A 200 x 200 field crossed by four walls along z, each with three gaps 6 wide.
void BuildWalledField() {
    GameObject::Create("Field").AddComponent<NavMeshSource>().AddBox({0, -0.25f, 0},
                                                                     {200, 0.5f, 200});
    NavMeshSource& walls = GameObject::Create("Walls").AddComponent<NavMeshSource>();
    walls.area = NavMesh::GetAreaFromName("Not Walkable");
    for (const float x : {-60.0f, -20.0f, 20.0f, 60.0f}) {
        // Wall pieces between the gaps at z = -60, 0 and 60.
        walls.AddBox({x, 1, -81.5f}, {1, 2, 37})
            .AddBox({x, 1, -31.5f}, {1, 2, 57})
            .AddBox({x, 1, 31.5f}, {1, 2, 57})
            .AddBox({x, 1, 81.5f}, {1, 2, 37});
    }
}

/// Agents on a grid near the west edge of the walled field, each walking to the east edge.
class Walkers {
public:
    explicit Walkers(int count) {
        m_Agents.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const float z = -90 + 180.0f * static_cast<float>(i / 10) / 50;
            const float x = -95 + 2.0f * static_cast<float>(i % 10);
            GameObject& object = GameObject::Create("Walker");
            object.transform().set_position({x, 0, z});
            NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
            m_Agents.push_back(&agent);
            m_Ends.push_back({{x, 0, z}, {-x, 0, -z}});
            agent.SetDestination(m_Ends.back().second);
        }
    }

    /// Sends the agents that arrived back the other way; whether any had to be.
    bool Turn() {
        bool turned = false;
        for (std::size_t i = 0; i < m_Agents.size(); ++i) {
            if (m_Agents[i]->hasPath())
                continue;
            auto& [from, to] = m_Ends[i];
            std::swap(from, to);
            m_Agents[i]->SetDestination(to);
            turned = true;
        }
        return turned;
    }

    int Walking() const {
        int walking = 0;
        for (const NavMeshAgent* agent : m_Agents)
            walking += agent->hasPath() ? 1 : 0;
        return walking;
    }

private:
    std::vector<NavMeshAgent*> m_Agents;
    std::vector<std::pair<Vector3, Vector3>> m_Ends;
};

void LoadWalledField(engine::Engine& engine) {
    engine.RegisterScene("Field", BuildWalledField);
    engine.LoadScene("Field");
    engine.Step(kFrame);
}

/// Steps frames, counting their allocations, and turns arrived agents outside the timing.
void WalkFrames(benchmark::State& state, engine::Engine& engine, Walkers& walkers,
                NavMeshObstacle* toggled) {
    std::uint64_t allocations = 0;
    int walkingAtTheEnd = 0;
    for (auto _ : state) {
        if (toggled)
            toggled->set_enabled(!toggled->enabled());
        const std::uint64_t before = benchsupport::Allocations();
        engine.Step(kFrame);
        allocations += benchsupport::Allocations() - before;
        if (walkers.Walking() < state.range(0)) {
            state.PauseTiming();
            walkers.Turn();
            state.ResumeTiming();
        }
    }
    walkingAtTheEnd = walkers.Walking();
    if (walkingAtTheEnd == 0)
        state.SkipWithError("no agent is walking");
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["walking"] = walkingAtTheEnd;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AgentsWalking(benchmark::State& state) {
    CountDetourAllocations();
    engine::Engine engine;
    LoadWalledField(engine);
    Walkers walkers(static_cast<int>(state.range(0)));
    // A few frames for every agent's first steps.
    for (int i = 0; i < 10; ++i)
        engine.Step(kFrame);
    WalkFrames(state, engine, walkers, nullptr);
}
BENCHMARK(BM_AgentsWalking)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_CarveLandsUnderAgents(benchmark::State& state) {
    CountDetourAllocations();
    engine::Engine engine;
    LoadWalledField(engine);
    Walkers walkers(static_cast<int>(state.range(0)));
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().set_position({-20, 1, 0});
    NavMeshObstacle& obstacle = crate.AddComponent<NavMeshObstacle>();
    obstacle.shape = engine::NavMeshObstacleShape::Box;
    obstacle.size = {2, 2, 8};
    for (int i = 0; i < 10; ++i)
        engine.Step(kFrame);
    WalkFrames(state, engine, walkers, &obstacle);
}
BENCHMARK(BM_CarveLandsUnderAgents)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_PathQueries(benchmark::State& state) {
    CountDetourAllocations();
    engine::Engine engine;
    engine.RegisterScene("Carved", [] {
        GameObject::Create("Field").AddComponent<NavMeshSource>().AddBox({0, -0.25f, 0},
                                                                         {100, 0.5f, 100});
    });
    engine.LoadScene("Carved");
    engine.Step(kFrame);
    std::mt19937 random(1);
    std::uniform_real_distribution<float> jitter(-2, 2);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            GameObject& post = GameObject::Create("Post");
            post.transform().set_position(
                {-45 + 10.0f * column + jitter(random), 1, -45 + 10.0f * row + jitter(random)});
            post.AddComponent<NavMeshObstacle>().radius = 1.5f;
        }
    }
    engine.Step(kFrame);

    std::uniform_real_distribution<float> across(-48, 48);
    std::vector<std::pair<Vector3, Vector3>> queries;
    while (queries.size() < 1024) {
        const engine::NavMeshHit from =
            NavMesh::SamplePosition({across(random), 0, across(random)}, 3, NavMesh::AllAreas);
        const engine::NavMeshHit to =
            NavMesh::SamplePosition({across(random), 0, across(random)}, 3, NavMesh::AllAreas);
        if (from.hit && to.hit)
            queries.push_back({from.position, to.position});
    }

    std::size_t next = 0;
    std::int64_t complete = 0;
    const std::uint64_t before = benchsupport::Allocations();
    for (auto _ : state) {
        const auto& [from, to] = queries[next];
        next = (next + 1) % queries.size();
        const engine::NavMeshPath path = NavMesh::CalculatePath(from, to, NavMesh::AllAreas);
        complete += path.status == engine::NavMeshPathStatus::PathComplete ? 1 : 0;
        benchmark::DoNotOptimize(path.corners.data());
    }
    const std::uint64_t allocations = benchsupport::Allocations() - before;
    if (complete == 0)
        state.SkipWithError("no path was complete");
    state.counters["allocs_per_query"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["complete_share"] =
        static_cast<double>(complete) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PathQueries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
