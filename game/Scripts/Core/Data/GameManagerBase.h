#pragma once
// The long-lived save-data manager: owns the save record, loads the save file when created,
// exposes the four currencies and the three mixer volumes, and rewrites the whole file after
// each change.

#include "Scripts/Core/Data/EncryptedJsonSaver.h"
#include "Scripts/Core/Utilities/Singleton.h"

#include "engine/AnimalController.h"
#include "engine/Audio.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace Core::Data {

struct Volumes {
    float master;
    float sfx;
    float music;
};

template <class TGameManager, class TDataStore>
class GameManagerBase : public Core::Utilities::PersistentSingleton<TGameManager> {
public:
    static constexpr const char* k_SavedGameFile = "save";
    /// Where an unreadable save is copied before a fresh record replaces it.
    static constexpr const char* k_UnreadableCopy = "save.unreadable";

    // Editor data; each may be empty.
    engine::Ref<engine::AudioMixer> gameMixer;
    std::string masterVolumeParameter;
    std::string sfxVolumeParameter;
    std::string musicVolumeParameter;
    engine::Ref<engine::animal::TextEvent> CurrencyChanged;

    int coinsCurrency() const { return m_DataStore.currency; }
    void set_coinsCurrency(int value) { StoreCurrency(m_DataStore.currency, std::max(0, value)); }
    int gemsCurrency() const { return m_DataStore.gemCurrency; }
    void set_gemsCurrency(int value) { StoreCurrency(m_DataStore.gemCurrency, std::max(0, value)); }
    int lifeCurrency() const { return m_DataStore.lifeCurrency; }
    void set_lifeCurrency(int value) {
        StoreCurrency(m_DataStore.lifeCurrency, std::clamp(value, 0, 10));
    }
    int starsCurrency() const { return m_DataStore.starCurrency; }
    void set_starsCurrency(int value) {
        StoreCurrency(m_DataStore.starCurrency, std::clamp(value, 0, 45));
    }

    /// The record in memory, as last saved.
    const TDataStore& dataStore() const { return m_DataStore; }

    void Awake() override {
        Core::Utilities::PersistentSingleton<TGameManager>::Awake();
        LoadData();
    }

    virtual Volumes GetVolumes() const {
        return {m_DataStore.masterVolume, m_DataStore.sfxVolume, m_DataStore.musicVolume};
    }

    /// Applies the volumes to the mixer and, with `save`, stores them as given. Without a
    /// mixer nothing happens at all.
    virtual void SetVolumes(float master, float sfx, float music, bool save) {
        engine::AudioMixer* mixer = gameMixer.get();
        if (!mixer)
            return;
        if (!masterVolumeParameter.empty()) {
            mixer->SetFloat(masterVolumeParameter,
                            LogarithmicDbTransform(std::clamp(master, 0.0f, 1.0f)));
        }
        if (!sfxVolumeParameter.empty()) {
            mixer->SetFloat(sfxVolumeParameter,
                            LogarithmicDbTransform(std::clamp(sfx, 0.0f, 1.0f)));
        }
        if (!musicVolumeParameter.empty()) {
            mixer->SetFloat(musicVolumeParameter,
                            LogarithmicDbTransform(std::clamp(music, 0.0f, 1.0f)));
        }
        if (save) {
            m_DataStore.masterVolume = master;
            m_DataStore.sfxVolume = sfx;
            m_DataStore.musicVolume = music;
            SaveData();
        }
    }

    void Start() override {
        SetVolumes(m_DataStore.masterVolume, m_DataStore.sfxVolume, m_DataStore.musicVolume, false);
    }

    /// Writes the whole record. A failed write is logged and the previous file stays whole;
    /// the values stay in memory and go out with the next save.
    virtual void SaveData() {
        try {
            m_DataSaver->Save(m_DataStore);
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("[GAME] Failed to save data: {}", e.what()));
        }
    }

    void LoadData() {
        m_DataSaver = std::make_unique<EncryptedJsonSaver<TDataStore>>(k_SavedGameFile);
        engine::RemoveLeftoverTemporaries(m_DataSaver->filename());
        try {
            std::optional<TDataStore> loaded = m_DataSaver->Load();
            if (loaded) {
                m_DataStore = std::move(*loaded);
                return;
            }
        } catch (const std::exception& e) {
            engine::Log::Warning("Failed to load data, resetting");
            KeepUnreadableCopy(e.what());
        }
        m_DataStore = TDataStore();
        SaveData();
    }

    /// Volume 0..1 to decibels: 0 gives -80 dB, 1 gives 0 dB.
    static float LogarithmicDbTransform(float volume) {
        return std::log(89.0f * volume + 1.0f) / 4.4998097f * 80.0f - 80.0f;
    }

protected:
    std::unique_ptr<JsonSaver<TDataStore>> m_DataSaver;
    TDataStore m_DataStore;

private:
    void StoreCurrency(int& field, int value) {
        field = value;
        SaveData();
        if (CurrencyChanged)
            CurrencyChanged->Invoke(std::to_string(value));
    }

    // Progress in an unreadable file can still be recovered by hand from the copy.
    void KeepUnreadableCopy(const char* reason) {
        const std::filesystem::path file = m_DataSaver->filename();
        const std::filesystem::path aside =
            FileSaver<TDataStore>::GetFinalSaveFilename(k_UnreadableCopy);
        std::error_code error;
        std::filesystem::copy_file(file, aside, std::filesystem::copy_options::overwrite_existing,
                                   error);
        if (error) {
            engine::Log::Error(fmt::format("[GAME] The unreadable save could not be kept aside: {}",
                                           error.message()));
        } else {
            engine::Log::Info(fmt::format("[GAME] The unreadable save ({}) was kept as '{}'",
                                          reason, aside.string()));
        }
    }
};

}  // namespace Core::Data
