#pragma once
// The game's save record: the base record and the best stars of every completed level.

#include "Scripts/Core/Data/GameDataStoreBase.h"

#include <string>
#include <vector>

namespace TowerDefense::Game {

/// One completed level: its id in the level registry and the best star count recorded.
class LevelSaveData {
public:
    LevelSaveData(std::string id, int numberOfStars)
        : id(std::move(id)), numberOfStars(numberOfStars) {}
    std::string id;
    int numberOfStars;
};

class GameDataStore : public Core::Data::GameDataStoreBase {
public:
    /// The most stars a level awards.
    static constexpr int k_MaxLevelStars = 3;

    /// In order of first completion.
    std::vector<LevelSaveData> completedLevels;

    /// Keeps the best stars and adds only an improvement to the save-data manager's stars. A
    /// rating outside 0..3 is brought into it, with a warning.
    void CompleteLevel(const std::string& levelId, int starsEarned);
    bool IsLevelCompleted(const std::string& levelId) const;
    int GetNumberOfStarForLevel(const std::string& levelId) const;

    void WriteJson(engine::json::Ordered& json) const override;
    void ReadJson(const nlohmann::json& json) override;
    /// The base fields, then each level's stars into 0..3.
    void KeepInRange() override;
};

}  // namespace TowerDefense::Game
