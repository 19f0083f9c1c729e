/*
 * Keeps a list of waves and an index into it, and links each wave's completion to the start of the
 * next.
 */
#pragma once
// Runs the level's waves once, front to back, and announces when the last has spawned.

#include "Scripts/TowerDefense/Level/Wave.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <vector>

namespace TowerDefense::Level {

class WaveManager : public engine::Component {
public:
    bool startWavesOnAwake = false;
    std::vector<engine::Ref<Wave>> waves;

    engine::Event<> waveChanged;
    // Follows the completion of the last wave; for a timed wave that is the end of its time, not
    // its last spawn.
    engine::Event<> spawningCompleted;

    // Counts from one: index 0 reads as wave 1.
    int waveNumber() const { return m_CurrentIndex + 1; }
    int totalWaves() const { return static_cast<int>(waves.size()); }
    float waveProgress() const;

    virtual void StartWaves();
    void Awake() override;

protected:
    virtual void NextWave();
    virtual void InitCurrentWave();
    virtual void SafelyCallSpawningCompleted() { spawningCompleted.Raise(); }

private:
    int m_CurrentIndex = 0;
    engine::Subscription m_WaveCompleted;
};

}  // namespace TowerDefense::Level
