#include "engine/Platform.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <cstdlib>
#include <fstream>

#include <fmt/format.h>

namespace engine {

namespace {
bool s_QuitRequested = false;
RuntimePlatform s_Platform = RuntimePlatform::Android;
std::string s_ProductName;
std::string s_CompanyName = "DefaultCompany";
std::string s_Version = "0.1";
int s_QualityLevel = 0;
const std::string kQualityNames[] = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
}  // namespace

RuntimePlatform Application::platform() {
    return s_Platform;
}
void Application::set_platform(RuntimePlatform platform) {
    s_Platform = platform;
}
const std::string& Application::productName() {
    return s_ProductName;
}
const std::string& Application::companyName() {
    return s_CompanyName;
}
const std::string& Application::version() {
    return s_Version;
}
void Application::SetBuildNames(std::string productName, std::string companyName,
                                std::string version) {
    s_ProductName = std::move(productName);
    s_CompanyName = std::move(companyName);
    s_Version = std::move(version);
}

std::span<const std::string> QualitySettings::names() {
    return kQualityNames;
}

int QualitySettings::GetQualityLevel() {
    return s_QualityLevel;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    const int last = static_cast<int>(std::size(kQualityNames)) - 1;
    if (index < 0 || index > last) {
        const int nearest = index < 0 ? 0 : last;
        Log::Warning(fmt::format("There is no quality level {}; level {} ({}) is used", index,
                                 nearest, kQualityNames[nearest]));
        index = nearest;
    }
    s_QualityLevel = index;
    if (levelSet.HasListeners())
        levelSet.Raise(index);
}

void Application::Quit() {
    s_QuitRequested = true;
    if (quitting.HasListeners())
        quitting.Raise();
}

bool Application::quitRequested() {
    return s_QuitRequested;
}

void Application::OpenURL(const std::string& url) {
    if (urlOpened.HasListeners())
        urlOpened.Raise(url);
}

std::filesystem::path DefaultPersistentDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "brackenholt";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "brackenholt";
}

std::string ResolveDeviceId(const std::optional<std::string>& option) {
    if (option && !option->empty())
        return *option;
    if (const char* env = std::getenv("BRACKENHOLT_DEVICE_ID"); env && *env)
        return env;
    std::ifstream machineId("/etc/machine-id");
    std::string id;
    if (machineId && std::getline(machineId, id) && !id.empty())
        return id;
    Log::Warning(
        "No device identifier found (--device-id, BRACKENHOLT_DEVICE_ID or /etc/machine-id); "
        "the save file is keyed to a fixed one");
    return "brackenholt-unknown-device";
}

const std::filesystem::path& Engine::persistentDataPath() {
    if (m_PersistentDataPath.empty())
        set_persistentDataPath(DefaultPersistentDataPath());
    return m_PersistentDataPath;
}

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

const std::string& Engine::deviceUniqueIdentifier() {
    if (!m_DeviceId)
        m_DeviceId = ResolveDeviceId(std::nullopt);
    return *m_DeviceId;
}

PreferenceStore& Engine::preferences() {
    if (!m_Preferences)
        m_Preferences =
            std::make_unique<PreferenceStore>(persistentDataPath() / "preferences.json");
    return *m_Preferences;
}

}  // namespace engine
