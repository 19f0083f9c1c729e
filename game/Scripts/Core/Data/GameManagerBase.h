#pragma once
// The long-lived save-data manager: owns the save record, loads the save file when created,
// exposes the four currencies and the three mixer volumes, and rewrites the whole file after
// each change.

#include "Scripts/Core/Data/EncryptedJsonSaver.h"
#include "Scripts/Core/Data/GameDataStoreBase.h"
#include "Scripts/Core/Utilities/Singleton.h"

#include "engine/core/Log.h"
#include "engine/packages/animal/Variables.h"
#include "engine/platform/Audio.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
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
    /// Where an unreadable save is copied before a fresh record replaces it: the first free
    /// name of "save.unreadable", "save.unreadable.1", "save.unreadable.2", ... An existing
    /// copy is never replaced.
    static constexpr const char* k_UnreadableCopy = "save.unreadable";
    /// Past this many copies the unreadable file is left in place and saving is refused.
    static constexpr int k_MaxUnreadableCopies = 1000;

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
        StoreCurrency(m_DataStore.lifeCurrency,
                      std::clamp(value, 0, GameDataStoreBase::k_MaxLifeCurrency));
    }
    int starsCurrency() const { return m_DataStore.starCurrency; }
    void set_starsCurrency(int value) {
        StoreCurrency(m_DataStore.starCurrency,
                      std::clamp(value, 0, GameDataStoreBase::k_MaxStarCurrency));
    }

    /// The record in memory, as last saved.
    const TDataStore& dataStore() const { return m_DataStore; }
    /// True when this run leaves the save file as it found it: the file could not be read for
    /// a reason other than its content, or it could not be kept aside before a reset.
    bool savingRefused() const { return m_SavingRefused; }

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
        if (m_SavingRefused) {
            engine::Log::Warning(fmt::format("[GAME] Not saved: '{}' is left as it was found",
                                             m_DataSaver->filename()));
            return;
        }
        try {
            m_DataSaver->Save(m_DataStore);
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("[GAME] Failed to save data: {}", e.what()));
        }
    }

    /// Reads the save file. No file: a fresh record, written at once. An unreadable file is
    /// copied aside, then replaced by a fresh record. A file that cannot be read at all (no
    /// permission, a folder in its place, an I/O error) may be a good save: it is never
    /// written over, and neither is an unreadable one that could not be copied aside; the run
    /// then plays on with a fresh record and refuses every save.
    void LoadData() {
        m_DataSaver = std::make_unique<EncryptedJsonSaver<TDataStore>>(k_SavedGameFile);
        m_SavingRefused = false;
        engine::RemoveLeftoverTemporaries(m_DataSaver->filename());
        try {
            std::optional<TDataStore> loaded = m_DataSaver->Load();
            if (loaded) {
                m_DataStore = std::move(*loaded);
                m_DataStore.KeepInRange();
                return;
            }
        } catch (const engine::IOException& e) {
            engine::Log::Error(fmt::format(
                "[GAME] Could not read the save file ({}); playing on with a fresh record that "
                "is not saved",
                e.what()));
            RefuseSaving();
            return;
        } catch (const std::exception& e) {
            engine::Log::Warning("Failed to load data, resetting");
            if (!KeepUnreadableCopy(e.what())) {
                RefuseSaving();
                return;
            }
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

    void RefuseSaving() {
        m_SavingRefused = true;
        m_DataStore = TDataStore();
    }

    // Progress in an unreadable file can still be recovered by hand from its copy.
    bool KeepUnreadableCopy(const char* reason) {
        try {
            const engine::Bytes bytes = engine::ReadFileBytes(m_DataSaver->filename());
            if (const auto aside = engine::KeepUnderNewName(
                    FileSaver<TDataStore>::GetFinalSaveFilename(k_UnreadableCopy), bytes,
                    k_MaxUnreadableCopies)) {
                engine::Log::Info(fmt::format("[GAME] The unreadable save ({}) was kept as '{}'",
                                              reason, aside->string()));
                return true;
            }
            engine::Log::Error(fmt::format(
                "[GAME] The unreadable save could not be kept aside: {} copies are kept already; "
                "it is left in place and nothing is saved",
                k_MaxUnreadableCopies));
        } catch (const engine::IOException& e) {
            engine::Log::Error(fmt::format(
                "[GAME] The unreadable save could not be kept aside ({}); it is left in place "
                "and nothing is saved",
                e.what()));
        }
        return false;
    }

    bool m_SavingRefused = false;
};

}  // namespace Core::Data
