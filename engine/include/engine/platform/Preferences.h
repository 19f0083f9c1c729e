#pragma once
// The key-value preference store: integers, floats and texts with defaults. Kept in memory and
// written whole, atomically, to one JSON file on every Save and when the engine ends.

#include "engine/core/Event.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    /// Reads `file` when it exists. A value of no known kind, or out of its kind's range, is
    /// logged and skipped. A damaged file is logged, kept aside byte for byte as a new file
    /// (the first free name of "FILE.damaged", "FILE.damaged.1", ...), and the store starts
    /// empty. A file that cannot be read at all (no permission, a folder or a link loop in its
    /// place), or a damaged one that cannot be kept aside, is logged and never written over:
    /// the store starts empty and keeps its values in memory only.
    explicit PreferenceStore(std::filesystem::path file);

    /// Past this many kept copies a damaged file is left as it was found.
    static constexpr int kMaxDamagedCopies = 1000;

    /// How a preference file reads by the store's rule, changing nothing: `values` it would
    /// keep, or why it would start empty.
    struct FileCheck {
        enum class Outcome { Missing, Read, Damaged, Unreadable };
        Outcome outcome = Outcome::Missing;
        std::size_t values = 0;
        std::string reason;
    };
    static FileCheck Check(const std::filesystem::path& file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = {}) const;
    /// The text stored under `key`, read in place, or nullptr when no text is: for readers that
    /// look every frame and must not copy it.
    const std::string* FindString(std::string_view key) const;
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
    bool HasKey(std::string_view key) const { return m_Values.find(key) != m_Values.end(); }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes the file when anything changed since the last write, unless the file is to be left
    /// as it was found. A failed write is logged and the values stay in memory, to be written
    /// by the next Save.
    void Save();

    const std::filesystem::path& file() const { return m_File; }

    /// Raised when a set changes what a key holds: the key and the value written, as text.
    Event<const std::string&, const std::string&> changed;
    /// Raised with each line any store logs, also written to the log: the program shows them
    /// even when it traces nothing.
    static inline Event<const LogEntry&> logged;

private:
    using Value = std::variant<int, float, std::string>;
    void Set(const std::string& key, Value value);
    void Load();
    void LeaveUnreadFile(const std::string& reason);
    /// Copies a damaged file aside; false when it could not be.
    bool KeepDamagedFile(const Bytes& bytes, const std::string& reason) const;

    std::filesystem::path m_File;
    std::map<std::string, Value, std::less<>> m_Values;
    bool m_Dirty = false;
    /// The file could not be read, or not kept aside when damaged: it is never written over.
    bool m_LeaveFileAsFound = false;
    bool m_RefusalLogged = false;
    /// Set after a failed write is logged, until a write succeeds.
    bool m_WriteFailureLogged = false;
};

/// The current engine's preference store.
struct PlayerPrefs {
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, const std::string& defaultValue = {});
    static const std::string* FindString(std::string_view key);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};

}  // namespace engine
