#pragma once
// The app's platform: its persistent data folder, the device's identifier, the screen and the
// frame rate, as game code reads them from the current engine.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct Application {
    /// The folder for the save file and the preferences; created when missing.
    static std::string persistentDataPath();
    /// The frame rate the app asks the device for; -1 is the platform default.
    static int targetFrameRate();
    static void set_targetFrameRate(int fps);
};

struct SystemInfo {
    /// The device's unique identifier. Never log or show it: it keys the save file.
    static std::string deviceUniqueIdentifier();
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

struct Screen {
    static int sleepTimeout();
    static void set_sleepTimeout(int timeout);
};

/// $XDG_DATA_HOME/brackenholt, else ~/.local/share/brackenholt.
std::filesystem::path DefaultPersistentDataPath();

/// The device identifier: `option` when given, else $BRACKENHOLT_DEVICE_ID, else
/// /etc/machine-id.
std::string ResolveDeviceId(const std::optional<std::string>& option);

}  // namespace engine
