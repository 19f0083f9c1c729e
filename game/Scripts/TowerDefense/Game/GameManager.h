#pragma once
// The app's save-data manager: the currencies and volumes of the save record, and the best
// stars of each level in the level registry.

#include "Scripts/Core/Data/GameManagerBase.h"
#include "Scripts/Core/Game/LevelList.h"
#include "Scripts/TowerDefense/Game/GameDataStore.h"

namespace TowerDefense::Game {

class GameManager : public Core::Data::GameManagerBase<GameManager, GameDataStore> {
public:
    engine::Ref<Core::Game::LevelList> levelList;

    void Awake() override;

    /// Records the stars of a listed level (the best count is kept) and saves.
    void CompleteLevel(const std::string& levelId, int starsEarned);
    bool IsLevelCompleted(const std::string& levelId);
    int GetStarsForLevel(const std::string& levelId);
    /// The level played in the active scene, or nullptr.
    const Core::Game::LevelItem* GetLevelForCurrentScene() const;
};

}  // namespace TowerDefense::Game
