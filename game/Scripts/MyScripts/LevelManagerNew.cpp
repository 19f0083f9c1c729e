/*
 * Turns enemy counts and calls from the scene into level states and announces each change. The
 * step calls, the explicit Win and Lose and the enemy count all lead to ChangeLevelState, which
 * stores the state, raises levelStateChanged and then the event for a win or a loss. The hub and
 * the sound manager are looked up at each use and skipped when absent.
 */
#include "Scripts/MyScripts/LevelManagerNew.h"

#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/core/Log.h"

const char* ToString(MyLevelState state) {
    switch (state) {
        case MyLevelState::Intro:
            return "Intro";
        case MyLevelState::Building:
            return "Building";
        case MyLevelState::SpawningEnemies:
            return "SpawningEnemies";
        case MyLevelState::AllEnemiesSpawned:
            return "AllEnemiesSpawned";
        case MyLevelState::Lose:
            return "Lose";
        case MyLevelState::Win:
            return "Win";
    }
    // Reached only by a value that matches none of the cases, such as one cast from an integer.
    return "?";
}

// The count starts at 1, not 0: after two increments it takes three decrements to reach zero and
// win.
void LevelManagerNew::Awake() {
    Singleton::Awake();
    // Also in a doomed duplicate, which is destroyed at the end of the frame.
    m_NumberOfEnemies = 1;
    m_LevelState = MyLevelState::Intro;
    m_Currency = std::make_unique<Core::Economy::Currency>(startingCurrency);
}

void LevelManagerNew::Start() {
    // The end screen tells the hub too, so it hears of each level start twice.
    if (auto* hub = _Vantrel::GameManager::Instance())
        hub->StartGame();
}

void LevelManagerNew::IncrementNumberOfEnemies() {
    ++m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
}

// The hub call and the sound belong to this explicit win; a win by enemy count goes straight to
// ChangeLevelState.
void LevelManagerNew::Win() {
    if (auto* hub = _Vantrel::GameManager::Instance())
        hub->GameOver();
    ChangeLevelState(MyLevelState::Win);
    if (auto* sound = _Vantrel::SoundManager::Instance())
        sound->PlaySound(sound->rewarded);
}

void LevelManagerNew::Lose() {
    if (auto* hub = _Vantrel::GameManager::Instance())
        hub->GameOver();
    ChangeLevelState(MyLevelState::Lose);
    if (auto* sound = _Vantrel::SoundManager::Instance())
        sound->PlaySound(sound->gameOver);
}

void LevelManagerNew::DecrementNumberOfEnemies() {
    --m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
    // The reset comes before the zero test, so a surplus decrement also leads to Win, which
    // ChangeLevelState ignores if the level is already won.
    if (m_NumberOfEnemies < 0) {
        engine::Log::Error(
            "[LEVEL] There should never be a negative number of enemies. Something broke!");
        m_NumberOfEnemies = 0;
    }
    if (m_NumberOfEnemies == 0)
        ChangeLevelState(MyLevelState::Win);
}

// Neither this nor the next two step calls check the current state; callers must keep the order
// Intro, Building, SpawningEnemies, AllEnemiesSpawned.
void LevelManagerNew::BuildingCompleted() {
    ChangeLevelState(MyLevelState::SpawningEnemies);
}

void LevelManagerNew::IntroCompleted() {
    ChangeLevelState(MyLevelState::Building);
}

void LevelManagerNew::OnSpawningCompleted() {
    ChangeLevelState(MyLevelState::AllEnemiesSpawned);
}

void LevelManagerNew::ChangeLevelState(MyLevelState newState) {
    // Entering the same state again raises nothing, so a second Win in a row does not repeat
    // levelCompleted.
    if (newState == m_LevelState)
        return;
    const MyLevelState oldState = m_LevelState;
    // Stored before the events, so a listener that reads levelState() or isGameOver() sees the new
    // state.
    m_LevelState = newState;
    if (levelStateChanged.HasListeners())
        levelStateChanged.Raise(oldState, newState);

    switch (newState) {
        case MyLevelState::Win:
            SafelyCallLevelCompleted();
            break;
        case MyLevelState::Lose:
            SafelyCallLevelFailed();
            break;
        case MyLevelState::AllEnemiesSpawned:
            // The count may already be 0 when spawning ends, and then no later decrement would
            // bring the win.
            if (m_NumberOfEnemies == 0)
                ChangeLevelState(MyLevelState::Win);
            break;
        default:
            break;
    }
}

void LevelManagerNew::SafelyCallLevelCompleted() {
    if (levelCompleted.HasListeners())
        levelCompleted.Raise();
}

void LevelManagerNew::SafelyCallNumberOfEnemiesChanged() {
    if (numberOfEnemiesChanged.HasListeners())
        numberOfEnemiesChanged.Raise(m_NumberOfEnemies);
}

void LevelManagerNew::SafelyCallLevelFailed() {
    if (levelFailed.HasListeners())
        levelFailed.Raise();
}
