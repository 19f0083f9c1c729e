/*
 * Connects a currency gainer to the level and to its effects. Start gives the gainer the level's
 * currency, Update passes it each frame's time, and its currencyChanged event comes back through
 * OnCurrencyChanged to play the sound and particles. That link is made in OnEnable and cut in
 * OnDisable, so gains give no feedback in between.
 */
#include "Scripts/TowerDefense/Affectors/CurrencyAffector.h"

#include "Scripts/TowerDefense/Level/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace TowerDefense::Affectors {

void CurrencyAffector::Start() {
    Level::LevelManager* level = Level::LevelManager::instance();
    if (level == nullptr) {
        engine::Log::Error(DebugName() + ": no level manager to earn currency for");
        return;
    }
    currencyGainer.Initialize(level->currency());
}

void CurrencyAffector::Update() {
    currencyGainer.Tick(engine::Time::deltaTime());
}

void CurrencyAffector::OnEnable() {
    m_CurrencyChanged = currencyGainer.currencyChanged.Subscribe(
        [this](const Economy::CurrencyChangeInfo& info) { OnCurrencyChanged(info); });
}

void CurrencyAffector::OnDisable() {
    m_CurrencyChanged.Reset();
}

void CurrencyAffector::OnCurrencyChanged(const Economy::CurrencyChangeInfo&) {
    if (engine::AudioSource* sound = audioSource.get())
        sound->Play();
    if (engine::ParticleSystem* particles = currencyParticleSystem.get())
        particles->Play();
}

}  // namespace TowerDefense::Affectors
