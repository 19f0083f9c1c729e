// check-save: reads a data folder's save file through the game's own loader, and its
// preference file, without changing either, and prints the save's currencies. The kill trial
// (scripts/kill-trial) runs it after every run it cuts short.
//
//   check-save --data-dir DIR [--device-id ID]
//
// Prints "coins C, gems G, lives L, stars S" (or "no save") and "preferences: N values" (or
// "no preferences"). Exit status: 0 when both read whole or are not there yet, 1 when either
// does not read, 2 for a bad command line.

#include "Scenes.h"
#include "Scripts/TowerDefense/Game/GameDataStore.h"
#include "Scripts/TowerDefense/Game/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int kRead = 0;
constexpr int kDoesNotRead = 1;
constexpr int kUsage = 2;

/// The save's currencies, "no save", or why it does not read (then false).
bool CheckSave(std::string& report) {
    using Manager = TowerDefense::Game::GameManager;
    Core::Data::EncryptedJsonSaver<TowerDefense::Game::GameDataStore> saver(
        Manager::k_SavedGameFile);
    try {
        const std::optional<TowerDefense::Game::GameDataStore> save = saver.Load();
        report = save ? fmt::format("coins {}, gems {}, lives {}, stars {}", save->currency,
                                    save->gemCurrency, save->lifeCurrency, save->starCurrency)
                      : "no save";
        return true;
    } catch (const std::exception& e) {
        report = fmt::format("the save file does not read: {}", e.what());
        return false;
    }
}

/// The number of preferences, "no preferences", or why the file does not read (then false).
bool CheckPreferences(const std::filesystem::path& file, std::string& report) {
    // The game's own rule, so the two agree on what reads.
    const engine::PreferenceStore::FileCheck check = engine::PreferenceStore::Check(file);
    using Outcome = engine::PreferenceStore::FileCheck::Outcome;
    switch (check.outcome) {
        case Outcome::Missing:
            report = "no preferences";
            return true;
        case Outcome::Read:
            report = fmt::format("preferences: {} values", check.values);
            return true;
        case Outcome::Damaged:
        case Outcome::Unreadable:
            break;
    }
    report = fmt::format("the preference file does not read: {}", check.reason);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> dataDir;
    std::optional<std::string> deviceId;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--data-dir" || arg == "--device-id") && i + 1 < argc && *argv[i + 1]) {
            (arg == "--data-dir" ? dataDir : deviceId) = argv[++i];
        } else {
            std::fputs("usage: check-save --data-dir DIR [--device-id ID]\n", stderr);
            return kUsage;
        }
    }
    if (!dataDir) {
        std::fputs("usage: check-save --data-dir DIR [--device-id ID]\n", stderr);
        return kUsage;
    }

    engine::Engine engine;
    engine.set_persistentDataPath(*dataDir);
    engine.set_deviceUniqueIdentifier(engine::ResolveDeviceId(deviceId, scenes::kAppNames));
    std::string save;
    std::string preferences;
    const bool saveReads = CheckSave(save);
    const bool preferencesRead =
        CheckPreferences(engine.persistentDataPath() / "preferences.json", preferences);
    fmt::print("{}\n{}\n", save, preferences);
    return saveReads && preferencesRead ? kRead : kDoesNotRead;
}
