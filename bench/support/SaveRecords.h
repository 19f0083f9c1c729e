#pragma once
// What the save benchmark and the save fuzzer both ask of a record: whether two are the same to
// the bit, and the JSON text the game writes for one.

#include "Scripts/TowerDefense/Game/GameDataStore.h"

#include "engine/core/Json.h"

#include <cstring>
#include <string>

namespace benchsupport {

/// Bit for bit, so a NaN equals itself and -0 differs from 0.
inline bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool SameRecord(const TowerDefense::Game::GameDataStore& a,
                       const TowerDefense::Game::GameDataStore& b) {
    if (!SameFloat(a.masterVolume, b.masterVolume) || !SameFloat(a.sfxVolume, b.sfxVolume) ||
        !SameFloat(a.musicVolume, b.musicVolume) || a.currency != b.currency ||
        a.gemCurrency != b.gemCurrency || a.lifeCurrency != b.lifeCurrency ||
        a.starCurrency != b.starCurrency || a.completedLevels.size() != b.completedLevels.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.completedLevels.size(); ++i) {
        if (a.completedLevels[i].id != b.completedLevels[i].id ||
            a.completedLevels[i].numberOfStars != b.completedLevels[i].numberOfStars) {
            return false;
        }
    }
    return true;
}

inline std::string RecordText(const TowerDefense::Game::GameDataStore& record) {
    engine::json::Ordered json = engine::json::Ordered::object();
    record.WriteJson(json);
    return json.dump();
}

}  // namespace benchsupport
