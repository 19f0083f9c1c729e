/*
 * Converts the common save fields to and from JSON and repairs currencies that a file holds out of
 * range. The manager reads a record first and then calls KeepInRange, so ReadJson itself takes
 * values as they come.
 */
#include "Scripts/Core/Data/GameDataStoreBase.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Core::Data {

void GameDataStoreBase::PreSave() {
    engine::Log::Info("[GAME] Saving Game");
}
void GameDataStoreBase::PostLoad() {
    engine::Log::Info("[GAME] Loaded Game");
}

// These key names must match those in ReadJson. After a rename, older files would no longer supply
// the field and it would keep its default.
void GameDataStoreBase::WriteJson(engine::json::Ordered& json) const {
    json["masterVolume"] = engine::json::FromFloat(masterVolume);
    json["sfxVolume"] = engine::json::FromFloat(sfxVolume);
    json["musicVolume"] = engine::json::FromFloat(musicVolume);
    json["currency"] = currency;
    json["gemCurrency"] = gemCurrency;
    json["lifeCurrency"] = lifeCurrency;
    json["starCurrency"] = starCurrency;
}

void GameDataStoreBase::ReadJson(const nlohmann::json& json) {
    engine::json::Read(json, "masterVolume", masterVolume);
    engine::json::Read(json, "sfxVolume", sfxVolume);
    engine::json::Read(json, "musicVolume", musicVolume);
    engine::json::Read(json, "currency", currency);
    engine::json::Read(json, "gemCurrency", gemCurrency);
    engine::json::Read(json, "lifeCurrency", lifeCurrency);
    engine::json::Read(json, "starCurrency", starCurrency);
}

void GameDataStoreBase::KeepInRange() {
    // Coins and gems can only be raised to 0, since the upper limit is the largest int.
    constexpr int kNoLimit = std::numeric_limits<int>::max();
    ClampField("\"currency\"", currency, 0, kNoLimit);
    ClampField("\"gemCurrency\"", gemCurrency, 0, kNoLimit);
    // A stored 14 lives becomes 10, and -3 becomes 0. The repair is made in memory and reaches the
    // file with the next save.
    ClampField("\"lifeCurrency\"", lifeCurrency, 0, k_MaxLifeCurrency);
    ClampField("\"starCurrency\"", starCurrency, 0, k_MaxStarCurrency);
}

void GameDataStoreBase::ClampField(std::string_view field, int& value, int min, int max) {
    const int kept = std::clamp(value, min, max);
    // A value already in range returns here, so a warning means that the field was changed.
    if (kept == value)
        return;
    // Logged before the assignment, while value still holds what the file had.
    engine::Log::Warning(
        fmt::format("[GAME] The save's {} was {}, loaded as {}", field, value, kept));
    value = kept;
}

}  // namespace Core::Data
