/*
 * Drives a level from its intro to a win or a loss through one state variable. Awake subscribes to
 * the intro, the wave manager and the home bases, and their events end up as calls to
 * ChangeLevelState, which stores the state, announces it and does what the new state requires. A
 * win needs both that spawning is over and that the enemy count is zero, and these can come about
 * in either order.
 */
#include "Scripts/TowerDefense/Level/LevelManager.h"

#include "Scripts/TowerDefense/Level/PlayerHomeBase.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace TowerDefense::Level {

void LevelManager::Awake() {
    Singleton::Awake();
    m_WaveManager = GetComponent<WaveManager>();
    if (WaveManager* waves = m_WaveManager.get())
        m_SpawningCompleted = waves->spawningCompleted.Subscribe([this] { OnSpawningCompleted(); });
    else
        engine::Log::Error(DebugName() + " has no WaveManager beside it");
    m_NumberOfEnemies = 0;
    m_LevelState = LevelState::Intro;
    // Replaces the zero currency made with the object, so a reference taken from currency() before
    // Awake must not be kept. The gainer is bound afterwards because it has to work on this new
    // one.
    m_Currency = std::make_unique<Core::Economy::Currency>(startingCurrency);
    currencyGainer.Initialize(*m_Currency);
    // Without an intro the level enters Building within Awake itself, so a listener that
    // subscribes later misses that change.
    if (LevelIntro* levelIntro = intro.get())
        m_IntroCompleted = levelIntro->introCompleted.Subscribe([this] { IntroCompleted(); });
    else
        IntroCompleted();
    m_NumberOfHomeBases = static_cast<int>(homeBases.size());
    m_NumberOfHomeBasesLeft = m_NumberOfHomeBases;
    for (const engine::Ref<PlayerHomeBase>& base : homeBases) {
        if (PlayerHomeBase* homeBase = base.get()) {
            m_BaseDied.push_back(homeBase->died.Subscribe(
                [this](Core::Health::DamageableBehaviour& died) { OnHomeBaseDestroyed(died); }));
        }
    }
}

void LevelManager::OnDestroy() {
    Singleton::OnDestroy();
    // The handlers capture `this`, so the subscriptions are dropped before the manager goes away.
    m_SpawningCompleted = {};
    m_IntroCompleted = {};
    m_BaseDied.clear();
}

void LevelManager::Update() {
    // Relies on the numeric order of LevelState: income runs from SpawningEnemies onwards, which
    // takes in Lose and Win too.
    if (alwaysGainCurrency || m_LevelState >= LevelState::SpawningEnemies)
        currencyGainer.Tick(engine::Engine::Current().deltaTime());
}

void LevelManager::IncrementNumberOfEnemies() {
    ++m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
}

void LevelManager::DecrementNumberOfEnemies() {
    --m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
    if (m_NumberOfEnemies < 0) {
        engine::Log::Error(
            "[LEVEL] There should never be a negative number of enemies. Something broke!");
        m_NumberOfEnemies = 0;
    }
    // Covers the last enemy leaving after spawning has ended. If the count is already zero when
    // spawning ends, ChangeLevelState declares the win instead.
    if (m_NumberOfEnemies == 0 && m_LevelState == LevelState::AllEnemiesSpawned)
        ChangeLevelState(LevelState::Win);
}

void LevelManager::BuildingCompleted() {
    if (m_LevelState != LevelState::Intro && m_LevelState != LevelState::Building)
        return;
    ChangeLevelState(LevelState::SpawningEnemies);
}

void LevelManager::IntroCompleted() {
    // The waves may have started during the intro: its end must not send them back to building.
    if (m_LevelState != LevelState::Intro)
        return;
    ChangeLevelState(LevelState::Building);
}

void LevelManager::OnSpawningCompleted() {
    ChangeLevelState(LevelState::AllEnemiesSpawned);
}

void LevelManager::ChangeLevelState(LevelState newState) {
    if (newState == m_LevelState)
        return;
    const LevelState old = m_LevelState;
    // Stored before the event and the switch, as both can lead to a nested change. With no waves,
    // StartWaves reports the end of spawning at once, so a single BuildingCompleted call goes
    // through SpawningEnemies and AllEnemiesSpawned to Win when there are 0 enemies.
    m_LevelState = newState;
    levelStateChanged.Raise(old, newState);
    switch (newState) {
        case LevelState::SpawningEnemies:
            if (WaveManager* waves = m_WaveManager.get())
                waves->StartWaves();
            break;
        case LevelState::AllEnemiesSpawned:
            if (m_NumberOfEnemies == 0)
                ChangeLevelState(LevelState::Win);
            break;
        case LevelState::Lose:
            SafelyCallLevelFailed();
            break;
        case LevelState::Win:
            SafelyCallLevelCompleted();
            break;
        case LevelState::Intro:
        case LevelState::Building:
            break;
    }
}

void LevelManager::OnHomeBaseDestroyed(Core::Health::DamageableBehaviour&) {
    --m_NumberOfHomeBasesLeft;
    homeBaseDestroyed.Raise();
    // With two bases the count goes from 2 to 1 and then 0, and only the second loss ends the
    // level. A base that falls after a win does not turn it into a loss.
    if (m_NumberOfHomeBasesLeft == 0 && !isGameOver())
        ChangeLevelState(LevelState::Lose);
}

float LevelManager::GetAllHomeBasesHealth() const {
    float sum = 0;
    for (const engine::Ref<PlayerHomeBase>& base : homeBases) {
        if (const PlayerHomeBase* homeBase = base.get())
            sum += homeBase->configuration.currentHealth();
    }
    return sum;
}

}  // namespace TowerDefense::Level
