#pragma once
// The part of the save record every game on this data layer has: the three volumes and the
// four currencies. JSON keys follow the field order.

#include "Scripts/Core/Data/IDataStore.h"

#include "engine/core/Json.h"

#include <string_view>

namespace Core::Data {

class GameDataStoreBase : public IDataStore {
public:
    /// The upper limits the manager's setters keep; coins and gems have none. Every currency
    /// is at least 0.
    static constexpr int k_MaxLifeCurrency = 10;
    static constexpr int k_MaxStarCurrency = 45;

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
    /// Brings each field a file may hold out of range into the range the setters keep, with a
    /// warning naming the field. The volumes stay as stored: any value may be saved for them.
    virtual void KeepInRange();

protected:
    /// Clamps one field, warning when it was out of range.
    static void ClampField(std::string_view field, int& value, int min, int max);
};

}  // namespace Core::Data
