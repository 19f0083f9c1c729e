/*
 * Puts the level registry in front of the save record: a level id must be in levelList before the
 * record is asked about it or changed. An id that is not listed, or a missing list, gives a
 * warning and a neutral answer. Completing a level changes the record first and then saves it.
 */
#include "Scripts/TowerDefense/Game/GameManager.h"

#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/platform/Platform.h"

namespace TowerDefense::Game {

void GameManager::Awake() {
    engine::Screen::set_sleepTimeout(engine::SleepTimeout::NeverSleep);
    GameManagerBase::Awake();
    // Every copy unmutes the music as it is created, whatever the stored music choice.
    if (auto* sound = _Vantrel::SoundManager::Instance(); sound && sound->bgmSource) {
        sound->bgmSource->set_mute(false);
    }
}

void GameManager::CompleteLevel(const std::string& levelId, int starsEarned) {
    if (!levelList || !levelList->ContainsKey(levelId)) {
        engine::Log::Warning(
            fmt::format("[GAME] Cannot complete level with id = {0}. Not in level list", levelId));
        return;
    }
    m_DataStore.CompleteLevel(levelId, starsEarned);
    // For a level completed before, the store writes the better star count after the currency
    // setter has already saved, so this save is needed to keep it.
    SaveData();
}

bool GameManager::IsLevelCompleted(const std::string& levelId) {
    if (!levelList || !levelList->ContainsKey(levelId)) {
        engine::Log::Warning(fmt::format(
            "[GAME] Cannot check if level with id = {0} is completed. Not in level list", levelId));
        return false;
    }
    return m_DataStore.IsLevelCompleted(levelId);
}

int GameManager::GetStarsForLevel(const std::string& levelId) {
    if (!levelList || !levelList->ContainsKey(levelId)) {
        engine::Log::Warning(fmt::format(
            "[GAME] Cannot check if level with id = {0} is completed. Not in level list", levelId));
        // The same value as for a listed level without stars; only the warning marks the
        // difference.
        return 0;
    }
    return m_DataStore.GetNumberOfStarForLevel(levelId);
}

const Core::Game::LevelItem* GameManager::GetLevelForCurrentScene() const {
    if (!levelList)
        return nullptr;
    // Matched by the active scene's name, so the answer changes with the scene.
    return levelList->GetLevelByScene(engine::SceneManager::GetActiveScene().name());
}

}  // namespace TowerDefense::Game
