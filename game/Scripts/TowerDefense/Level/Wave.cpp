/*
 * Spawns a wave's agents in list order from one repeating timer, whose interval is reset to each
 * following instruction's delay. Each tick calls SpawnCurrent, which spawns the current
 * instruction and then steps the index through TrySetupNextSpawn. A plain wave completes with its
 * last spawn, while a timed wave leaves completion to a second timer. Init must run first, since
 * it makes the timers.
 */
#include "Scripts/TowerDefense/Level/Wave.h"

#include "Scripts/Core/Extensions/IListExtensions.h"
#include "Scripts/Core/Utilities/Poolable.h"
#include "Scripts/TowerDefense/Agents/Agent.h"
#include "Scripts/TowerDefense/Nodes/Node.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace TowerDefense::Level {

float Wave::progress() const {
    if (spawnInstructions.empty())
        return 0;
    // With four instructions, the index is 1 after the first spawn, which gives 0.25.
    return static_cast<float>(m_CurrentIndex) / static_cast<float>(spawnInstructions.size());
}

void Wave::Init() {
    if (spawnInstructions.empty()) {
        engine::Log::Warning("[LEVEL] Empty Wave");
        SafelyBroadcastWaveCompletedEvent();
        return;
    }
    // The callback makes a virtual call, so a timed wave's ticks reach its own SpawnCurrent.
    m_SpawnTimer = std::make_unique<Core::Utilities::RepeatingTimer>(
        spawnInstructions.front().delayToSpawn, [this] { SpawnCurrent(); });
    StartTimer(*m_SpawnTimer);
}

void Wave::SpawnCurrent() {
    if (!Spawn())
        return;
    if (!TrySetupNextSpawn()) {
        SafelyBroadcastWaveCompletedEvent();
        FinishSpawning();
    }
}

void Wave::FinishSpawning() {
    // Moves the index past the end so that progress() gives 1; a later Spawn would then be
    // refused.
    m_CurrentIndex = static_cast<int>(spawnInstructions.size());
    if (m_SpawnTimer)
        StopTimer(*m_SpawnTimer);
}

bool Wave::Spawn() {
    if (m_CurrentIndex < 0 || m_CurrentIndex >= static_cast<int>(spawnInstructions.size())) {
        engine::Log::Error(fmt::format("{}: no spawn instruction {} of {}; spawning stops",
                                       DebugName(), m_CurrentIndex, spawnInstructions.size()));
        if (m_SpawnTimer)
            StopTimer(*m_SpawnTimer);
        return false;
    }
    const SpawnInstruction& instruction =
        spawnInstructions[static_cast<std::size_t>(m_CurrentIndex)];
    SpawnAgent(instruction.agentConfiguration.get(), instruction.startingNode.get());
    return true;
}

bool Wave::TrySetupNextSpawn() {
    const bool hasNext = Core::Extensions::IListExtensions::Next(spawnInstructions, m_CurrentIndex);
    if (!hasNext)
        return false;
    const float delay = spawnInstructions[static_cast<std::size_t>(m_CurrentIndex)].delayToSpawn;
    // Recurses instead of waiting for a tick. With delays 2, 0, 0 the tick at two seconds spawns
    // all three agents, and only the innermost call finds no next instruction; the outer ones get
    // true, so the wave completes once.
    if (delay <= 0)
        SpawnCurrent();
    else if (m_SpawnTimer)
        m_SpawnTimer->SetTime(delay);
    return true;
}

void Wave::SpawnAgent(Agents::AgentConfiguration* configuration, Nodes::Node* node) {
    // A faulty instruction is logged and skipped; Spawn still returns true, so the wave goes on
    // with the next one.
    if (configuration == nullptr || node == nullptr ||
        configuration->agentPrefab.get() == nullptr) {
        engine::Log::Error(DebugName() + ": a spawn instruction lacks its agent or its node");
        return;
    }
    const engine::Vector3 point = node->GetRandomPointInNodeArea();
    auto* agent =
        Core::Utilities::Poolable::TryGetPoolable<Agents::Agent>(*configuration->agentPrefab);
    if (agent == nullptr)
        return;
    // The agent is moved to its spawn point before it is initialized and given its node, as a
    // pooled one may still stand elsewhere.
    agent->transform().set_position(point);
    agent->Initialize();
    agent->SetNode(node);
    agent->transform().set_rotation(node->transform().rotation());
}

void TimedWave::Init() {
    m_Completed = false;
    Wave::Init();
    // Wave::Init has already completed an empty wave; a timer here would complete it a second
    // time.
    if (spawnInstructions.empty())
        return;
    m_WaveTimer = std::make_unique<Core::Utilities::Timer>(timeToNextWave, [this] {
        m_Completed = true;
        SafelyBroadcastWaveCompletedEvent();
    });
    StartTimer(*m_WaveTimer);
}

void TimedWave::SpawnCurrent() {
    if (!Spawn())
        return;
    if (!TrySetupNextSpawn()) {
        // The wave's time may still be running: it completes the wave when it ends.
        if (m_SpawnTimer)
            StopTimer(*m_SpawnTimer);
    }
}

}  // namespace TowerDefense::Level
