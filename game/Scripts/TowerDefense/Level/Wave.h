#pragma once
// A wave of enemies: spawn instructions run one after the other on the wave's own timer, each
// after its delay. A timed wave also completes once its time runs out.

#include "Scripts/Core/Utilities/TimedBehaviour.h"
#include "Scripts/Core/Utilities/Timer.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace TowerDefense::Agents {
class AgentConfiguration;
}
namespace TowerDefense::Nodes {
class Node;
}

namespace TowerDefense::Level {

struct SpawnInstruction {
    engine::Ref<Agents::AgentConfiguration> agentConfiguration;
    /// After the wave starts for the first instruction, after the spawn before for the rest.
    float delayToSpawn = 0;
    engine::Ref<Nodes::Node> startingNode;
};

class Wave : public Core::Utilities::TimedBehaviour {
public:
    std::vector<SpawnInstruction> spawnInstructions;
    engine::Event<> waveCompleted;

    /// The share of instructions spawned; 0 for a wave without any.
    virtual float progress() const;

    /// Starts the wave; one without instructions completes at once.
    virtual void Init();

protected:
    virtual void SpawnCurrent();
    virtual void SpawnAgent(Agents::AgentConfiguration* configuration, Nodes::Node* node);
    /// False, logged, when the current index is past the instructions; the spawn timer stops.
    bool Spawn();
    /// Steps to the next instruction and spawns it at once when it has no delay; false when there
    /// is none.
    bool TrySetupNextSpawn();
    void SafelyBroadcastWaveCompletedEvent() { waveCompleted.Raise(); }
    /// Stops spawning for good: the timer stops and the wave reads as spawned.
    void FinishSpawning();

    int m_CurrentIndex = 0;
    std::unique_ptr<Core::Utilities::RepeatingTimer> m_SpawnTimer;
};

/// Completes `timeToNextWave` seconds after it starts, spawning or not; it spawns the rest of
/// its instructions all the same.
class TimedWave : public Wave {
public:
    float timeToNextWave = 10;

    void Init() override;

protected:
    void SpawnCurrent() override;

private:
    std::unique_ptr<Core::Utilities::Timer> m_WaveTimer;
    bool m_Completed = false;
};

}  // namespace TowerDefense::Level
