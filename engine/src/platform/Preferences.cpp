/*
 * Keeps preferences as int, float or string values in memory, reads them from a JSON file when the
 * store is made and writes them back in Save. Reading ends in one of four outcomes, missing,
 * unreadable, damaged or read, and all but the last leave the store empty. A file that could not
 * be read, or a damaged one that could not be copied aside, is left alone by Save. Set and the
 * deletes mark the store dirty, and Save does nothing while it is not. PlayerPrefs passes its
 * static calls to the current engine's store.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Engine.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

namespace engine {

namespace {

/// A reader's reason may quote the file at length.
constexpr std::size_t kMostReasonCharacters = 300;

/// Logs a line of the store's and hands it to whoever shows them.
void Report(LogLevel level, const std::string& text) {
    Log::Write(level, text);
    if (PreferenceStore::logged.HasListeners())
        PreferenceStore::logged.Raise(LogEntry{level, text});
}

/// An integer that fits an int.
std::optional<int> IntIn(const nlohmann::json& value) {
    // Unsigned values are tested on their own because a huge one would wrap when read as signed:
    // 18446744073709551615 would turn into -1 and pass the range check. 2147483647 is the largest
    // value kept.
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
    // The limit lies halfway between the largest float and 2 to the 128th; from there on, rounding
    // gives infinity. 3.4028235e38 passes and 3.5e38 does not. Written as a negated "less than",
    // the test also refuses NaN.
    if (!(std::fabs(d) < 0x1.ffffffp127))
        return std::nullopt;
    return static_cast<float>(d);
}

// Deliberately loose: it only finds where a run of number characters ends, so "1-2" counts as one
// run. Whether the run is valid JSON is left to the parser.
bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

/// Turns each number beyond a double (1e400: valid JSON the parser refuses whole) into null
/// of the same length, so that value alone reads as one of no known kind. Quoted text is left
/// alone; in a damaged file the turned numbers change nothing, as it is refused all the same.
std::string WithHugeNumbersAsNull(const Bytes& bytes) {
    std::string text(bytes.begin(), bytes.end());
    bool quoted = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (quoted) {
            // Steps over the escaped character too, so the \" inside "a\"b" does not end the
            // string and expose the rest of it to the number scan.
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
            ++i;
            continue;
        }
        if (c == '"') {
            quoted = true;
            ++i;
            continue;
        }
        if (c != '-' && !(c >= '0' && c <= '9')) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsNumberCharacter(text[end]))
            ++end;
        // "null" takes four characters; a number beyond a double takes at least five (1e309).
        if (end - i >= 5 && std::isinf(std::strtod(text.substr(i, end - i).c_str(), nullptr)))
            text.replace(i, end - i, "null" + std::string(end - i - 4, ' '));
        // The replacement is as long as the number, so end still points just past it and the
        // parser's error positions still match the file. {"a": 1e400} becomes {"a": null }. A
        // number too small for a double, such as 1e-400, does not read as infinity and stays as
        // written.
        i = end;
    }
    return text;
}

using Value = std::variant<int, float, std::string>;

/// What the store keeps of a value: nothing for one of no known kind or out of range.
std::optional<Value> ValueIn(const nlohmann::json& value) {
    // Integers come first because is_number() is true for them as well. The spelling picks the
    // kind: 5 is kept as an int, 5.0 as a float. An integer too large for an int is dropped, not
    // turned into a float.
    if (value.is_number_integer()) {
        if (const auto n = IntIn(value))
            return *n;
    } else if (value.is_number()) {
        if (const auto f = FloatIn(value))
            return *f;
    } else if (value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

/// A preference file as read: Damaged carries its bytes, Read its root object.
struct ReadFile {
    // Missing is the starting value, so Read can return early for a file that is not there without
    // setting anything.
    PreferenceStore::FileCheck::Outcome outcome = PreferenceStore::FileCheck::Outcome::Missing;
    std::string reason;
    Bytes bytes;
    nlohmann::json root;
};

// Reports failures through the outcome and reason and logs nothing itself, so Load and Check can
// each treat them in their own way.
ReadFile Read(const std::filesystem::path& file) {
    using Outcome = PreferenceStore::FileCheck::Outcome;
    ReadFile read;
    std::error_code error;
    // A link loop in the file's place is an error here, not a missing file.
    const bool exists = std::filesystem::exists(file, error);
    if (error) {
        read.outcome = Outcome::Unreadable;
        read.reason = error.message();
        return read;
    }
    if (!exists)
        return read;
    try {
        read.bytes = ReadFileBytes(file);
    } catch (const IOException& e) {
        read.outcome = Outcome::Unreadable;
        read.reason = e.what();
        return read;
    }
    try {
        // Only the parser gets the altered text. read.bytes keeps the file's exact content, which
        // is what KeepDamagedFile copies aside.
        read.root = nlohmann::json::parse(WithHugeNumbersAsNull(read.bytes));
    } catch (const std::exception& e) {
        read.outcome = Outcome::Damaged;
        read.reason = e.what();
        return read;
    }
    if (!read.root.is_object()) {
        read.outcome = Outcome::Damaged;
        read.reason = "it holds no object";
        return read;
    }
    read.outcome = Outcome::Read;
    // Only a damaged file's bytes are used later, so a good file is not held twice, as bytes and
    // as parsed values.
    read.bytes.clear();
    return read;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_File(std::move(file)) {
    Load();
}

// Counts the values a store would keep, by the same ValueIn rule as Load: {"a": 1, "b": null}
// gives 1. It logs nothing, sets nothing aside, and reports 0 values for any outcome but Read.
PreferenceStore::FileCheck PreferenceStore::Check(const std::filesystem::path& file) {
    ReadFile read = Read(file);
    FileCheck check{read.outcome, 0, std::move(read.reason)};
    if (read.outcome == FileCheck::Outcome::Read) {
        for (const auto& [key, value] : read.root.items())
            check.values += ValueIn(value) ? 1 : 0;
    }
    return check;
}

void PreferenceStore::Load() {
    RemoveLeftoverTemporaries(m_File);
    ReadFile read = Read(m_File);
    switch (read.outcome) {
        case FileCheck::Outcome::Missing:
            return;
        case FileCheck::Outcome::Unreadable:
            LeaveUnreadFile(read.reason);
            return;
        case FileCheck::Outcome::Damaged:
            // Save may replace a damaged file only once its bytes are kept elsewhere, so the flag
            // is the opposite of what KeepDamagedFile returns.
            m_LeaveFileAsFound = !KeepDamagedFile(read.bytes, read.reason);
            return;
        case FileCheck::Outcome::Read:
            break;
    }
    for (auto& [key, value] : read.root.get_ref<nlohmann::json::object_t&>()) {
        if (std::optional<Value> kept = ValueIn(value)) {
            // The parsed object gives its keys in sorted order, so each new one belongs at the
            // end, and the hint spares a search per key.
            m_Values.emplace_hint(m_Values.end(), key, std::move(*kept));
        } else {
            // Loading does not mark the store dirty, so an ignored value stays in the file until a
            // later change is saved. That save writes m_Values alone, and the ignored value is
            // gone from then on.
            Report(LogLevel::Warning,
                   fmt::format("Preference '{}' has a value of no known kind or out of its kind's "
                               "range; it is ignored",
                               Excerpt(key)));
        }
    }
}

// The file may hold good values that merely could not be read this time, so writing an empty store
// over it would lose them. The flag set here makes Save refuse for this store.
void PreferenceStore::LeaveUnreadFile(const std::string& reason) {
    m_Values.clear();
    m_LeaveFileAsFound = true;
    Report(LogLevel::Error,
           fmt::format("The preference file '{}' could not be read ({}); the preferences start "
                       "empty and the file is left as it was",
                       m_File.string(), Excerpt(reason, kMostReasonCharacters)));
}

// Returns true only when a copy was made. Having no free name left and failing to write the copy
// both end in the second warning, each with its own failure text.
bool PreferenceStore::KeepDamagedFile(const Bytes& bytes, const std::string& reason) const {
    const std::filesystem::path aside = m_File.string() + ".damaged";
    std::string failure;
    try {
        if (const auto kept = KeepUnderNewName(aside, bytes, kMaxDamagedCopies)) {
            Report(LogLevel::Warning,
                   fmt::format("The preference file '{}' could not be read ({}); it was kept as "
                               "'{}' and the preferences start empty",
                               m_File.string(), Excerpt(reason, kMostReasonCharacters),
                               kept->string()));
            return true;
        }
        failure = fmt::format("{} copies are kept already", kMaxDamagedCopies);
    } catch (const IOException& e) {
        failure = e.what();
    }
    Report(LogLevel::Warning,
           fmt::format("The preference file '{}' could not be read ({}) nor kept aside as '{}' "
                       "({}); the preferences start empty and the file is left as it was",
                       m_File.string(), Excerpt(reason, kMostReasonCharacters), aside.string(),
                       failure));
    return false;
}

// The default answers for a missing key and also for one of another kind: nothing is converted, so
// a stored 2.5f read as an int gives the default, not 2.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

// An int is not widened either: a key holding the int 3 gives the default here.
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

// Gives null for a missing key or a value that is no string. The pointer leads into the store
// itself, so use it before the key is next set or deleted.
const std::string* PreferenceStore::FindString(std::string_view key) const {
    auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : std::get_if<std::string>(&it->second);
}

void PreferenceStore::Set(const std::string& key, Value value) {
    // The value is copied, not moved, as it is still needed below when the key already exists.
    auto [it, inserted] = m_Values.try_emplace(key, value);
    if (!inserted) {
        // Setting an equal value neither dirties the store nor tells the listeners. The kind is
        // part of the comparison, so replacing the int 1 with the float 1 is a change.
        if (it->second == value)
            return;
        it->second = std::move(value);
    }
    // Marked before the listeners run, so one that calls Save from its handler gets the new value
    // written.
    m_Dirty = true;
    if (changed.HasListeners()) {
        // Listeners get each value as text: the int 7 arrives as "7", and a string arrives
        // unchanged.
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

// Deleting a key that is not there leaves the dirty flag as it was. Unlike Set, neither delete
// raises the changed event.
void PreferenceStore::DeleteKey(const std::string& key) {
    m_Dirty |= m_Values.erase(key) > 0;
}

void PreferenceStore::DeleteAll() {
    // Has to come before the clear, which would make the test see an empty store every time.
    m_Dirty |= !m_Values.empty();
    m_Values.clear();
}

void PreferenceStore::Save() {
    if (!m_Dirty)
        return;
    if (m_LeaveFileAsFound) {
        // The exchange logs the refusal once per store, however often Save is called. The store
        // stays dirty, and its values live only in memory.
        if (!std::exchange(m_RefusalLogged, true))
            Report(LogLevel::Warning,
                   fmt::format("Preferences not saved: '{}' is left as it was found",
                               m_File.string()));
        return;
    }
    // The keys come in order, so each goes in at the end: a lookup per key would make writing
    // quadratic in their number.
    nlohmann::json root = nlohmann::json::object();
    auto& object = root.get_ref<nlohmann::json::object_t&>();
    for (const auto& [key, value] : m_Values) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Stored directly, a float would be widened to a double, and 0.1f would be written
                // as 0.10000000149011612.
                if constexpr (std::is_same_v<T, float>)
                    object.emplace_hint(object.end(), key, json::FromFloat(v));
                else
                    object.emplace_hint(object.end(), key, v);
            },
            value);
    }
    try {
        WriteFileAtomically(m_File, root.dump());
    } catch (const IOException& e) {
        // The dirty flag is left set, so the next Save tries again. Repeated failures are logged
        // once, until a successful write resets the flag.
        if (!std::exchange(m_WriteFailureLogged, true))
            Report(LogLevel::Error,
                   fmt::format("Preferences not saved ({}); they are kept in memory", e.what()));
        return;
    }
    m_Dirty = false;
    m_WriteFailureLogged = false;
}

// Like every PlayerPrefs call, this needs a running engine, and the first one makes the store and
// so reads the file.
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
