/*
 * Keeps the list of completed levels with their best stars, and the stars currency in step with
 * it. CompleteLevel pays only what a result adds to the recorded best, through the game manager,
 * whose currency setter also saves. WriteJson and ReadJson extend the base record with the list,
 * and KeepInRange brings loaded star counts back within bounds.
 */
#include "Scripts/TowerDefense/Game/GameDataStore.h"

#include "Scripts/Core/Economy/SaturatingMath.h"
#include "Scripts/TowerDefense/Game/GameManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace TowerDefense::Game {

// Levels are matched by id. A first completion pays all its stars, a repeat only the gain: with 2
// recorded, a result of 3 pays 1 and leaves 3, while a result of 1 pays 0 and leaves 2. Without a
// manager nothing is recorded, since the stars could not be paid.
void GameDataStore::CompleteLevel(const std::string& levelId, int starsEarned) {
    GameManager* manager = GameManager::instance();
    if (!manager) {
        engine::Log::Error("[GAME] Cannot complete a level without a game manager");
        return;
    }
    // A level awards 0 to 3 stars: a rating outside that would skew the stars currency.
    if (const int kept = std::clamp(starsEarned, 0, k_MaxLevelStars); kept != starsEarned) {
        engine::Log::Warning(fmt::format("[GAME] Level {} was rated {} stars; recorded as {}",
                                         levelId, starsEarned, kept));
        starsEarned = kept;
    }
    auto entry = std::find_if(completedLevels.begin(), completedLevels.end(),
                              [&](const LevelSaveData& l) { return l.id == levelId; });
    if (entry != completedLevels.end()) {
        const auto index = static_cast<std::size_t>(entry - completedLevels.begin());
        // Copied out because the entry may no longer be valid after the setter's listeners have
        // run.
        const int old = entry->numberOfStars;
        // The setter saves and raises the change, also when nothing improved. Its listeners
        // may touch the list, so the entry is found again by position.
        const int improvement =
            starsEarned >= old ? Core::Economy::SaturatingSubtract(starsEarned, old) : 0;
        manager->set_starsCurrency(
            Core::Economy::SaturatingAdd(manager->starsCurrency(), improvement));
        // Guards against a listener having shortened the list. The larger count is stored, so a
        // worse replay never lowers the record.
        if (index < completedLevels.size()) {
            completedLevels[index].numberOfStars = std::max(old, starsEarned);
        }
        return;
    }
    // Added before the stars are paid, so the save made by the setter already holds the new level.
    completedLevels.emplace_back(levelId, starsEarned);
    manager->set_starsCurrency(Core::Economy::SaturatingAdd(manager->starsCurrency(), starsEarned));
}

bool GameDataStore::IsLevelCompleted(const std::string& levelId) const {
    return std::any_of(completedLevels.begin(), completedLevels.end(),
                       [&](const LevelSaveData& l) { return l.id == levelId; });
}

int GameDataStore::GetNumberOfStarForLevel(const std::string& levelId) const {
    for (const auto& level : completedLevels) {
        if (level.id == levelId)
            return level.numberOfStars;
    }
    // A level completed with 0 stars gives the same answer as one not in the list;
    // IsLevelCompleted tells them apart.
    return 0;
}

void GameDataStore::WriteJson(engine::json::Ordered& json) const {
    GameDataStoreBase::WriteJson(json);
    engine::json::Ordered levels = engine::json::Ordered::array();
    for (const auto& level : completedLevels) {
        engine::json::Ordered entry = engine::json::Ordered::object();
        entry["id"] = level.id;
        entry["numberOfStars"] = level.numberOfStars;
        levels.push_back(std::move(entry));
    }
    json["completedLevels"] = std::move(levels);
}

void GameDataStore::ReadJson(const nlohmann::json& json) {
    GameDataStoreBase::ReadJson(json);
    auto it = json.find("completedLevels");
    // A record without the list, or with null there, leaves the current list as it is.
    if (it == json.end() || it->is_null())
        return;
    if (!it->is_array())
        throw engine::InvalidCastException("\"completedLevels\" is not a list");
    completedLevels.clear();
    for (const auto& item : *it) {
        if (!item.is_object())
            throw engine::InvalidCastException("A completed level is not an object");
        // These defaults are what each field holds before it is read from the item.
        LevelSaveData level("", 0);
        engine::json::Read(item, "id", level.id);
        engine::json::Read(item, "numberOfStars", level.numberOfStars);
        completedLevels.push_back(std::move(level));
    }
}

void GameDataStore::KeepInRange() {
    GameDataStoreBase::KeepInRange();
    for (std::size_t i = 0; i < completedLevels.size(); ++i) {
        LevelSaveData& level = completedLevels[i];
        // Entries in range are skipped before the field name is formatted, so that text is built
        // only for an entry that needs clamping. A count of 5 becomes 3, and -1 becomes 0.
        if (level.numberOfStars >= 0 && level.numberOfStars <= k_MaxLevelStars)
            continue;
        ClampField(fmt::format("\"numberOfStars\" of completed level {} (\"{}\")", i, level.id),
                   level.numberOfStars, 0, k_MaxLevelStars);
    }
}

}  // namespace TowerDefense::Game
