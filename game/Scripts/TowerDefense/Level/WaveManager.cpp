/*
 * Chains the waves by listening to one at a time: when the current wave completes, NextWave steps
 * the index and starts the following one, or reports that spawning is over. An empty list reports
 * this at once, so whoever waits for it is not left hanging.
 */
#include "Scripts/TowerDefense/Level/WaveManager.h"

#include "Scripts/Core/Extensions/IListExtensions.h"

#include "engine/core/Log.h"

namespace TowerDefense::Level {

float WaveManager::waveProgress() const {
    if (m_CurrentIndex < totalWaves()) {
        if (const Wave* wave = waves[static_cast<std::size_t>(m_CurrentIndex)].get())
            return wave->progress();
    }
    return 0;
}

void WaveManager::Awake() {
    if (startWavesOnAwake)
        StartWaves();
}

void WaveManager::StartWaves() {
    if (!waves.empty()) {
        InitCurrentWave();
        return;
    }
    engine::Log::Warning("[LEVEL] No Waves on wave manager. Calling spawningCompleted");
    SafelyCallSpawningCompleted();
}

void WaveManager::InitCurrentWave() {
    Wave* wave = waves[static_cast<std::size_t>(m_CurrentIndex)].get();
    // A missing wave is logged and passed over, so the later ones still run.
    if (wave == nullptr) {
        engine::Log::Error(DebugName() + ": wave " + std::to_string(waveNumber()) + " is missing");
        NextWave();
        return;
    }
    // Subscribed before Init because a wave without instructions completes inside that call.
    m_WaveCompleted = wave->waveCompleted.Subscribe([this] { NextWave(); });
    wave->Init();
    waveChanged.Raise();
}

void WaveManager::NextWave() {
    m_WaveCompleted = {};
    if (Core::Extensions::IListExtensions::Next(waves, m_CurrentIndex))
        InitCurrentWave();
    else
        SafelyCallSpawningCompleted();
}

}  // namespace TowerDefense::Level
