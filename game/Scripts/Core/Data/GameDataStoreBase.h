#pragma once
// The part of the save record every game on this data layer has: the three volumes and the
// four currencies. JSON keys follow the field order.

#include "Scripts/Core/Data/IDataStore.h"

#include "engine/Json.h"

namespace Core::Data {

class GameDataStoreBase : public IDataStore {
public:
    float masterVolume = 1;
    float sfxVolume = 1;
    float musicVolume = 1;
    int currency = 100;
    int gemCurrency = 10;
    int lifeCurrency = 10;
    int starCurrency = 0;

    void PreSave() override;
    void PostLoad() override;

    virtual void WriteJson(engine::json::Ordered& json) const;
    /// Keys are matched by name: unknown ones are ignored, missing ones keep their defaults.
    virtual void ReadJson(const nlohmann::json& json);
};

}  // namespace Core::Data
