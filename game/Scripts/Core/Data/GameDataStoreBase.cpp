#include "Scripts/Core/Data/GameDataStoreBase.h"

#include "engine/Log.h"

namespace Core::Data {

void GameDataStoreBase::PreSave() {
    engine::Log::Info("[GAME] Saving Game");
}
void GameDataStoreBase::PostLoad() {
    engine::Log::Info("[GAME] Loaded Game");
}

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

}  // namespace Core::Data
