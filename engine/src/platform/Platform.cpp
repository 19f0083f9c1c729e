/*
 * Serves the application's names, quality level, quit request, data folder and device identifier.
 * Calls that read or change application state go through State() to the current engine, so they
 * need one running. Engine works out its data path, device identifier and preference store on
 * first use from the app names, so those names must be set before any of the three is asked for.
 * DataFolderLock stands apart from that state: it makes the folder, locks it against a second run
 * and proves it writable, or throws DataFolderError.
 */
#include "engine/platform/Platform.h"

#include "platform/PlatformState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

#include <fmt/format.h>

namespace engine {

namespace {

[[noreturn]] void Unusable(const std::filesystem::path& folder, const std::string& reason) {
    throw DataFolderError(
        fmt::format("the data folder '{}' cannot be used: {}", folder.string(), reason));
}

/// Fails unless a new file can be made and written in the folder, as every save there needs.
/// An actual write, so it answers rightly whoever runs it and whatever the folder is on.
void ProbeWrite(const std::filesystem::path& folder) {
    // Under the folder's lock this name is ours; one left by a run killed here goes first.
    const std::filesystem::path probe = folder / ".write-probe";
    ::unlink(probe.c_str());
    // O_EXCL makes the open fail if anything still stands under this name, so success proves that
    // a new file could be made, not just an old one opened.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        Unusable(folder, fmt::format("no file can be written in it ({})", std::strerror(errno)));
    const bool written = ::write(fd, "x", 1) == 1;
    // Each errno is put by at once, since the close and unlink that follow may overwrite it before
    // the reason is reported.
    const int writeError = errno;
    // Some file systems report a failed write only at close, so a failed close counts as a failed
    // write.
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    ::unlink(probe.c_str());
    if (!written || !closed) {
        Unusable(folder, fmt::format("no file can be written in it ({})",
                                     std::strerror(written ? closeError : writeError)));
    }
}

detail::ApplicationState& State() {
    return detail::CurrentPlatform().application;
}

// The position is the level number: 0 is "Very Low" and 5 is "Ultra". SetQualityLevel takes its
// upper limit from the array's size.
const std::string kQualityNames[] = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
}  // namespace

RuntimePlatform Application::platform() {
    return State().platform;
}
void Application::set_platform(RuntimePlatform platform) {
    State().platform = platform;
}
const std::string& Application::productName() {
    return State().productName;
}
const std::string& Application::companyName() {
    return State().companyName;
}
const std::string& Application::version() {
    return State().version;
}
void Application::SetBuildNames(std::string productName, std::string companyName,
                                std::string version) {
    detail::ApplicationState& state = State();
    state.productName = std::move(productName);
    state.companyName = std::move(companyName);
    state.version = std::move(version);
}

const AppNames& Application::appNames() {
    return State().names;
}
void Application::SetAppNames(AppNames names) {
    State().names = std::move(names);
}

std::span<const std::string> QualitySettings::names() {
    return kQualityNames;
}

int QualitySettings::GetQualityLevel() {
    return State().qualityLevel;
}

// An index out of range is logged and moved to the nearest end: 9 becomes 5 and -1 becomes 0.
// Listeners get the corrected index, and they are told even when the level stays the same.
void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    const int last = static_cast<int>(std::size(kQualityNames)) - 1;
    if (index < 0 || index > last) {
        const int nearest = index < 0 ? 0 : last;
        Log::Warning(fmt::format("There is no quality level {}; level {} ({}) is used", index,
                                 nearest, kQualityNames[nearest]));
        index = nearest;
    }
    // Stored before the listeners run, so one that reads the level back sees the new value.
    State().qualityLevel = index;
    if (levelSet.HasListeners())
        levelSet.Raise(index);
}

// Only records the request and tells the listeners; control returns to the caller, and a second
// call raises the event again.
void Application::Quit() {
    State().quitRequested = true;
    if (quitting.HasListeners())
        quitting.Raise();
}

bool Application::quitRequested() {
    return State().quitRequested;
}

// Hands the address to the listeners and does nothing else; with none, the call has no effect.
void Application::OpenURL(const std::string& url) {
    if (urlOpened.HasListeners())
        urlOpened.Raise(url);
}

// An empty variable counts as unset. With HOME=/home/u and a data folder "game" the result is
// /home/u/.local/share/game; with neither variable set the path is relative to the working
// directory.
std::filesystem::path DefaultPersistentDataPath(const AppNames& names) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / names.dataFolder;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" /
           names.dataFolder;
}

// Tries the option, the environment variable, the first line of the machine id file and then the
// fixed fallback. An empty value at one step passes on to the next, and only the fallback logs a
// warning.
std::string ResolveDeviceId(const std::optional<std::string>& option, const AppNames& names,
                            const std::filesystem::path& machineIdFile) {
    if (option && !option->empty())
        return *option;
    const char* env =
        names.deviceIdVariable.empty() ? nullptr : std::getenv(names.deviceIdVariable.c_str());
    if (env && *env)
        return env;
    std::ifstream machineId(machineIdFile);
    std::string id;
    if (machineId && std::getline(machineId, id) && !id.empty())
        return id;
    // Carries its own leading comma, so the warning reads properly when the app names no variable.
    const std::string variable =
        names.deviceIdVariable.empty() ? "" : fmt::format(", {}", names.deviceIdVariable);
    Log::Warning(fmt::format(
        "No device identifier found (--device-id{} or {}); the save file is keyed to a fixed one",
        variable, machineIdFile.string()));
    return names.fallbackDeviceId;
}

// The checks run from the most telling to the most general, so the error names the real cause:
// wrong kind of file, dangling link, folder not made, lock not had, folder not writable.
DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        Unusable(folder, "it is not a folder");
    // Making a folder where a dangling link stands would only say "File exists".
    if (!std::filesystem::exists(status) && std::filesystem::is_symlink(folder, error)) {
        Unusable(folder, fmt::format("it is a link to '{}', which does not exist",
                                     std::filesystem::read_symlink(folder, error).string()));
    }
    // An existing folder is no error here, and the call sets the error code afresh, so nothing
    // left by the checks above is mistaken for its result.
    std::filesystem::create_directories(folder, error);
    if (error)
        Unusable(folder, error.message());

    const std::filesystem::path lockFile = folder / k_LockFile;
    // Read-only is enough for flock, so a folder that has become read-only still gets as far
    // as the write probe, which names the real reason.
    m_Fd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (m_Fd < 0)
        Unusable(folder, fmt::format("its lock file cannot be made ({})", std::strerror(errno)));
    // LOCK_NB gives an answer at once instead of waiting for the other run to end. The lock
    // belongs to the open descriptor, not to the file's presence, so a lock file left by an
    // earlier run does not block this one.
    if (::flock(m_Fd, LOCK_EX | LOCK_NB) != 0) {
        const int lockError = errno;
        ::close(std::exchange(m_Fd, -1));
        if (lockError == EWOULDBLOCK) {
            throw DataFolderError(
                fmt::format("the data folder '{}' is in use by another run", folder.string()));
        }
        Unusable(folder, fmt::format("it cannot be locked ({})", std::strerror(lockError)));
    }
    // The destructor does not run for an object whose constructor throws, so the descriptor, and
    // the lock with it, is let go by hand.
    try {
        ProbeWrite(folder);
    } catch (...) {
        ::close(std::exchange(m_Fd, -1));
        throw;
    }
}

DataFolderLock::~DataFolderLock() {
    // Closing lets go of the lock; the file stays for the next run.
    if (m_Fd >= 0)
        ::close(m_Fd);
}

// An empty path means none was set yet. The default goes through the setter, so its folder is made
// as well.
const std::filesystem::path& Engine::persistentDataPath() {
    if (m_PersistentDataPath.empty())
        set_persistentDataPath(DefaultPersistentDataPath(Application::appNames()));
    return m_PersistentDataPath;
}

// "/data/game/" is kept as "/data/game", while "/" has no relative part and stays. A folder that
// cannot be made is only logged: the path is taken all the same.
void Engine::set_persistentDataPath(std::filesystem::path path) {
    // Kept without a trailing separator, so a file name joined with "/" gets exactly one.
    while (path.has_relative_path() && !path.has_filename())
        path = path.parent_path();
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        Log::Error(fmt::format("The data folder '{}' could not be created: {}", path.string(),
                               error.message()));
    }
    m_PersistentDataPath = std::move(path);
}

// Resolved once and kept, so a later change to the environment or the app names does not alter it.
const std::string& Engine::deviceUniqueIdentifier() {
    if (!m_DeviceId)
        m_DeviceId = ResolveDeviceId(std::nullopt, Application::appNames());
    return *m_DeviceId;
}

// The store is tied to the data path in force at the first call; set_persistentDataPath does not
// move one already made.
PreferenceStore& Engine::preferences() {
    if (!m_Preferences)
        m_Preferences =
            std::make_unique<PreferenceStore>(persistentDataPath() / "preferences.json");
    return *m_Preferences;
}

}  // namespace engine
