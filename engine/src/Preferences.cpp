#include "engine/Preferences.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <fmt/format.h>

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_File(std::move(file)) {
    Load();
}

void PreferenceStore::Load() {
    RemoveLeftoverTemporaries(m_File);
    std::error_code error;
    if (!std::filesystem::exists(m_File, error))
        return;
    try {
        const Bytes bytes = ReadFileBytes(m_File);
        const auto root = nlohmann::json::parse(bytes.begin(), bytes.end());
        if (!root.is_object())
            throw nlohmann::json::type_error::create(302, "not an object", nullptr);
        for (const auto& [key, value] : root.items()) {
            if (value.is_number_integer()) {
                m_Values[key] = value.get<int>();
            } else if (value.is_number()) {
                m_Values[key] = value.get<float>();
            } else if (value.is_string()) {
                m_Values[key] = value.get<std::string>();
            } else {
                Log::Warning(fmt::format(
                    "Preference '{}' has a value of no known kind; it is ignored", key));
            }
        }
    } catch (const std::exception& e) {
        m_Values.clear();
        const std::filesystem::path aside = m_File.string() + ".damaged";
        std::filesystem::copy_file(m_File, aside, std::filesystem::copy_options::overwrite_existing,
                                   error);
        Log::Warning(fmt::format(
            "The preference file '{}' could not be read ({}); it was kept as '{}' and the "
            "preferences start empty",
            m_File.string(), e.what(), aside.string()));
    }
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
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

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Engine::Current().preferences().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Engine::Current().preferences().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Engine::Current().preferences().GetString(key, defaultValue);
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
bool PlayerPrefs::HasKey(const std::string& key) {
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
