#include "engine/Preferences.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace engine {

namespace {

/// An integer that fits an int.
std::optional<int> IntIn(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(n);
    }
    const auto n = value.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

/// A number that fits a float: one that would round to infinity could not be written back.
std::optional<float> FloatIn(const nlohmann::json& value) {
    const double d = value.get<double>();
    if (!(std::fabs(d) < 0x1.ffffffp127))
        return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_File(std::move(file)) {
    Load();
}

void PreferenceStore::Load() {
    RemoveLeftoverTemporaries(m_File);
    std::error_code error;
    const bool exists = std::filesystem::exists(m_File, error);
    if (error) {
        LeaveUnreadFile(error.message());
        return;
    }
    if (!exists)
        return;
    try {
        const Bytes bytes = ReadFileBytes(m_File);
        const auto root = nlohmann::json::parse(bytes.begin(), bytes.end());
        if (!root.is_object())
            throw nlohmann::json::type_error::create(302, "not an object", nullptr);
        for (const auto& [key, value] : root.items()) {
            std::optional<Value> read;
            if (value.is_number_integer()) {
                if (const auto n = IntIn(value))
                    read = *n;
            } else if (value.is_number()) {
                if (const auto f = FloatIn(value))
                    read = *f;
            } else if (value.is_string()) {
                read = value.get<std::string>();
            }
            if (read) {
                m_Values[key] = std::move(*read);
            } else {
                Log::Warning(fmt::format(
                    "Preference '{}' has a value of no known kind or out of its kind's range; "
                    "it is ignored",
                    key));
            }
        }
    } catch (const IOException& e) {
        LeaveUnreadFile(e.what());
    } catch (const std::exception& e) {
        m_Values.clear();
        m_LeaveFileAsFound = !KeepDamagedFile(e.what());
    }
}

void PreferenceStore::LeaveUnreadFile(const std::string& reason) {
    m_Values.clear();
    m_LeaveFileAsFound = true;
    Log::Error(fmt::format(
        "The preference file '{}' could not be read ({}); the preferences start empty and the "
        "file is left as it was",
        m_File.string(), reason));
}

bool PreferenceStore::KeepDamagedFile(const std::string& reason) const {
    const std::filesystem::path aside = m_File.string() + ".damaged";
    std::error_code error;
    std::filesystem::copy_file(m_File, aside, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        Log::Warning(fmt::format(
            "The preference file '{}' could not be read ({}) nor kept aside as '{}' ({}); the "
            "preferences start empty and the file is left as it was",
            m_File.string(), reason, aside.string(), error.message()));
        return false;
    }
    Log::Warning(
        fmt::format("The preference file '{}' could not be read ({}); it was kept as '{}' and the "
                    "preferences start empty",
                    m_File.string(), reason, aside.string()));
    return true;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key,
                                       const std::string& defaultValue) const {
    const std::string* value = FindString(key);
    return value ? *value : defaultValue;
}

const std::string* PreferenceStore::FindString(std::string_view key) const {
    auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : std::get_if<std::string>(&it->second);
}

void PreferenceStore::Set(const std::string& key, Value value) {
    auto [it, inserted] = m_Values.try_emplace(key, value);
    if (!inserted) {
        if (it->second == value)
            return;
        it->second = std::move(value);
    }
    m_Dirty = true;
    if (changed.HasListeners()) {
        changed.Raise(key, std::visit(
                               [](const auto& v) {
                                   using T = std::decay_t<decltype(v)>;
                                   if constexpr (std::is_same_v<T, std::string>)
                                       return v;
                                   else
                                       return fmt::format("{}", v);
                               },
                               it->second));
    }
}

void PreferenceStore::DeleteKey(const std::string& key) {
    m_Dirty |= m_Values.erase(key) > 0;
}

void PreferenceStore::DeleteAll() {
    m_Dirty |= !m_Values.empty();
    m_Values.clear();
}

void PreferenceStore::Save() {
    if (!m_Dirty)
        return;
    if (m_LeaveFileAsFound) {
        if (!std::exchange(m_RefusalLogged, true))
            Log::Warning(fmt::format("Preferences not saved: '{}' is left as it was found",
                                     m_File.string()));
        return;
    }
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& [key, value] : m_Values) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>) {
                    root[key] = json::FromFloat(v);
                } else {
                    root[key] = v;
                }
            },
            value);
    }
    WriteFileAtomically(m_File, root.dump());
    m_Dirty = false;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Engine::Current().preferences().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Engine::Current().preferences().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, const std::string& defaultValue) {
    return Engine::Current().preferences().GetString(key, defaultValue);
}
const std::string* PlayerPrefs::FindString(std::string_view key) {
    return Engine::Current().preferences().FindString(key);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Engine::Current().preferences().SetInt(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Engine::Current().preferences().SetFloat(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Engine::Current().preferences().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Engine::Current().preferences().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Engine::Current().preferences().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Engine::Current().preferences().DeleteAll();
}
void PlayerPrefs::Save() {
    Engine::Current().preferences().Save();
}

}  // namespace engine
