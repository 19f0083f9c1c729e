#pragma once
// The app's platform: its persistent data folder, the device's identifier, the screen and the
// frame rate, as game code reads them from the current engine; the build's names and version,
// and the graphics quality levels.

#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

/// What the app is called on the machine: its data folder and where its device identifier may
/// come from. The game supplies them; an engine that was given none uses these.
struct AppNames {
    /// The data folder's name under the user's data home.
    std::string dataFolder = "app";
    /// The environment variable that may give the device identifier; none when empty.
    std::string deviceIdVariable;
    /// The device identifier when no other is found.
    std::string fallbackDeviceId = "unknown-device";
};

struct Application {
    /// The platform the game behaves as: the phone build it was made for (Android) unless
    /// set otherwise (tests play the others).
    static RuntimePlatform platform();
    static void set_platform(RuntimePlatform platform);
    // The build's settings, given by the game's data.
    static const std::string& productName();
    static const std::string& companyName();
    static const std::string& version();
    static void SetBuildNames(std::string productName, std::string companyName,
                              std::string version);
    /// The names the engine's own defaults use (the data folder and device identifier, when the
    /// program sets none).
    static const AppNames& appNames();
    static void SetAppNames(AppNames names);
    /// The folder for the save file and the preferences; created when missing.
    static std::string persistentDataPath();
    /// The frame rate the app asks the device for; -1 is the platform default.
    static int targetFrameRate();
    static void set_targetFrameRate(int fps);
    /// True while the game runs (always, headless).
    static bool isPlaying() { return true; }
    /// Asks the app to quit; the program ends after the frame.
    static void Quit();
    static bool quitRequested();
    /// Opens an address with the platform. Headless, it is only announced on `urlOpened`:
    /// nothing is ever executed.
    static void OpenURL(const std::string& url);
    static inline Event<const std::string&> urlOpened;
    static inline Event<> quitting;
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
    /// The screen's size in pixels (1920 x 1080 unless set).
    static int width();
    static int height();
    /// Sets the screen's size; a size below 1 pixel is refused with a logged error.
    static void SetResolution(int width, int height);
};

/// The graphics quality levels, from the lowest; nothing is drawn, so a level is only kept.
struct QualitySettings {
    static std::span<const std::string> names();
    static int GetQualityLevel();
    /// A level outside the list is logged and the nearest one is taken.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    /// Raised with the level each time one is set.
    static inline Event<int> levelSet;
};

/// $XDG_DATA_HOME/FOLDER, else ~/.local/share/FOLDER, FOLDER being the app's data folder name.
std::filesystem::path DefaultPersistentDataPath(const AppNames& names);

/// The device identifier: `option` when given, else the app's environment variable, else the
/// first line of `machineIdFile`, else the app's fixed one (with a warning).
std::string ResolveDeviceId(const std::optional<std::string>& option, const AppNames& names,
                            const std::filesystem::path& machineIdFile = "/etc/machine-id");

/// A data folder a run cannot use; the text, fit to follow the program's name, says why.
class DataFolderError : public Exception {
public:
    using Exception::Exception;
};

/// Holds a data folder for one run, so two runs never write over each other's files. Taken
/// before anything in the folder is read; a run that is killed lets go of it with its process.
class DataFolderLock {
public:
    /// The lock file inside the folder.
    static constexpr const char* k_LockFile = ".lock";

    /// Creates the folder when missing, takes its lock and checks that a file can be written
    /// there. Throws DataFolderError when the folder is not one, cannot be created or written,
    /// or another run holds it.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int m_Fd = -1;
};

}  // namespace engine
