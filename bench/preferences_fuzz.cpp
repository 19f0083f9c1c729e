// The preferences fuzzer: it plants damaged preference files, valid JSON of wrong kinds, huge
// and deep values, many keys, and links and non-files in the file's place, has the preference
// store load each one, and checks what loading promises:
//   - it never crashes (the sanitizer build turns undefined behaviour into a crash);
//   - every value of a file that reads is loaded as it was written, and every value of no
//     known kind or out of its kind's range is skipped with a line naming it;
//   - a damaged file is kept aside, byte for byte, under a name of its own (never through a
//     link standing in a copy's place), and no copy kept earlier changes;
//   - a file that cannot be read (a folder, a link loop, a pipe) is never written over;
//   - every line the store logs is also handed to its listeners;
//   - after a change, a save writes a file that reads back whole.
//
// The cases of a run follow from its seed, so a run can be repeated exactly. Not a test by
// itself: CTest runs a short fixed-seed pass (see CMakeLists.txt); longer runs are by hand.

#include "support/Fuzz.h"

#include "engine/core/Excerpt.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

using benchsupport::FuzzOptions;
using benchsupport::Hex;
using benchsupport::ReadAll;
using benchsupport::WriteAll;
using engine::Bytes;
using engine::LogLevel;
using engine::PreferenceStore;
using Random = std::mt19937_64;
using Value = std::variant<int, float, std::string>;

constexpr const char* kFile = "preferences.json";
constexpr const char* kCopy = "preferences.json.damaged";
/// The data folder is emptied after this many cases, once every copy kept aside is checked.
constexpr int kCasesPerFolder = 50;
/// The key every check sets and saves after loading.
constexpr const char* kProbeKey = "fuzz.probe";

enum class Expect {
    Loads,       // read: the values given are kept, the keys given skipped with a line
    Damaged,     // kept aside, the store starts empty
    Either,      // damaged bytes that may still read: one rule or the other
    CannotRead,  // left as it is, never written over
    Missing,     // as if there were no file
};

/// What stands in the file's place.
enum class Place { File, Folder, LinkLoop, Pipe, DanglingLink, LinkToAFileOutside };

struct Case {
    std::string kind;
    Expect expect = Expect::Loads;
    Place place = Place::File;
    Bytes file;
    std::map<std::string, Value> values;
    std::vector<std::string> skipped;
    /// The keys a damaged file held, none of which the store may start with.
    std::vector<std::string> damagedKeys;
    /// A link to a file outside the folder stands where the next copy would go.
    bool linkInTheCopysPlace = false;
};

Case Named(std::string kind, Expect expect = Expect::Loads, Place place = Place::File) {
    Case c;
    c.kind = std::move(kind);
    c.expect = expect;
    c.place = place;
    return c;
}

Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// ---------------------------------------------------------------------------------------------
// The cases

class CaseMaker {
public:
    explicit CaseMaker(Random& random) : m_Random(random) {}

    Case Make() {
        Case c;
        switch (Pick(10)) {
            case 0:
            case 1:
                c = Good("good", Pick(40));
                break;
            case 2:
                c = WrongKinds();
                break;
            case 3:
                c = HugeAndDeep();
                break;
            case 4:
                c = Good("many keys", 1000 + Pick(10000));
                break;
            case 5:
            case 6:
                c = Damaged();
                break;
            case 7:
                c = NotAnObject();
                break;
            case 8:
                c = NotAFile();
                break;
            default:
                c = Good("good", Pick(10));
                c.place = Place::LinkToAFileOutside;
                c.kind = "a link to a good file outside";
                break;
        }
        c.linkInTheCopysPlace = Pick(4) == 0;
        return c;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_Random); }

    std::string Key(std::size_t index) {
        static constexpr const char* kPrefixes[] = {"Quality", "Music", "LockedPlayer",    "Price",
                                                    "QORVA_",  "é",     "key with blanks", "\\\""};
        return fmt::format("{}{}", kPrefixes[static_cast<std::size_t>(Pick(8))], index);
    }

    std::string Text() {
        std::string text;
        const int length = Pick(3) == 0 ? 0 : Pick(40);
        for (int i = 0; i < length; ++i) {
            static constexpr std::string_view kLetters = "abcXYZ 09\"\\\n\t/é🐺\x01";
            text += kLetters[static_cast<std::size_t>(Pick(static_cast<int>(kLetters.size())))];
        }
        // Bytes cut out of a sequence are no UTF-8, which JSON text cannot carry.
        return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore);
    }

    /// A value the store keeps, and its JSON text.
    std::pair<Value, std::string> GoodValue() {
        switch (Pick(3)) {
            case 0: {
                const int n = std::uniform_int_distribution<int>(INT32_MIN, INT32_MAX)(m_Random);
                return {n, std::to_string(n)};
            }
            case 1: {
                // Exactly representable, so the text reads back to the same float.
                const float f = static_cast<float>(Pick(2000001) - 1000000) / 1024.0f;
                std::string text = fmt::format("{}", f);
                // A whole number would read as an int.
                if (text.find_first_of(".e") == std::string::npos)
                    text += Pick(2) ? ".0" : "e0";
                return {f, text};
            }
            default: {
                const std::string json = Text();
                return {nlohmann::json::parse(json).get<std::string>(), json};
            }
        }
    }

    /// A value the store skips with a line, as JSON text.
    std::string BadValue() {
        static constexpr const char* kBad[] = {"[1,2]", "{\"a\":1}",  "null",       "true",
                                               "false", "4294967296", "2147483648", "-2147483649",
                                               "1e400", "-1.5E+400",  "3.5e38",     "-1e39",
                                               "1e300", "[]",         "{}",         "-1e300"};
        return kBad[static_cast<std::size_t>(Pick(16))];
    }

    static std::string Object(const std::vector<std::pair<std::string, std::string>>& members) {
        std::string text = "{";
        for (const auto& [key, value] : members)
            text += fmt::format("{}{}:{}", text.size() > 1 ? "," : "", nlohmann::json(key).dump(),
                                value);
        return text + "}";
    }

    Case Good(const char* kind, int keys) {
        Case c = Named(kind);
        std::vector<std::pair<std::string, std::string>> members;
        for (int i = 0; i < keys; ++i) {
            auto [value, json] = GoodValue();
            const std::string key = Key(static_cast<std::size_t>(i));
            members.emplace_back(key, json);
            c.values[key] = value;
        }
        c.file = ToBytes(Object(members));
        return c;
    }

    Case WrongKinds() {
        Case c = Named("values of wrong kinds");
        std::vector<std::pair<std::string, std::string>> members;
        const int keys = 1 + Pick(20);
        for (int i = 0; i < keys; ++i) {
            const std::string key = Key(static_cast<std::size_t>(i));
            if (Pick(2)) {
                members.emplace_back(key, BadValue());
                c.skipped.push_back(key);
            } else {
                auto [value, json] = GoodValue();
                members.emplace_back(key, json);
                c.values[key] = value;
            }
        }
        c.file = ToBytes(Object(members));
        return c;
    }

    Case HugeAndDeep() {
        Case c = Named("huge and deep values");
        const std::string huge(std::size_t{1} << (16 + Pick(6)), 'h');  // 64 KiB to 2 MiB
        const std::size_t depth = static_cast<std::size_t>(1 + Pick(50000));
        const std::string deep = std::string(depth, '[') + std::string(depth, ']');
        const std::size_t zeros = static_cast<std::size_t>(Pick(3) == 0 ? Pick(40) : Pick(5000));
        const std::string digits = "1" + std::string(zeros, '0');
        c.values["huge"] = huge;
        c.values["small"] = 7;
        c.skipped = {"deep"};
        // Up to 10^9 an int, up to 10^19 an integer beyond an int, up to 10^38 a float, and
        // past that beyond a float (from 10^309 beyond a double too).
        if (zeros <= 9)
            c.values["digits"] = static_cast<int>(std::stoll(digits));
        else if (zeros >= 20 && zeros <= 38)
            c.values["digits"] = static_cast<float>(std::stod(digits));
        else
            c.skipped.push_back("digits");
        c.file = ToBytes(Object({{"huge", nlohmann::json(huge).dump()},
                                 {"deep", deep},
                                 {"small", "7"},
                                 {"digits", digits}}));
        return c;
    }

    Case Damaged() {
        Case c = Good("", 1 + Pick(30));
        for (const auto& [key, value] : c.values)
            c.damagedKeys.push_back(key);
        c.values.clear();
        Bytes& bytes = c.file;
        switch (Pick(5)) {
            case 0:
                c.kind = "cut short";
                bytes.resize(static_cast<std::size_t>(Pick(static_cast<int>(bytes.size()))));
                c.expect = Expect::Damaged;
                break;
            case 1: {
                c.kind = "bytes flipped";
                const int flips = 1 + Pick(4);
                for (int i = 0; i < flips; ++i)
                    bytes[static_cast<std::size_t>(Pick(static_cast<int>(bytes.size())))] ^=
                        static_cast<std::uint8_t>(1 << Pick(8));
                c.expect = Expect::Either;
                break;
            }
            case 2: {
                c.kind = "garbage spliced in";
                const auto at = static_cast<std::ptrdiff_t>(Pick(static_cast<int>(bytes.size())));
                Bytes garbage(static_cast<std::size_t>(1 + Pick(16)));
                for (auto& b : garbage)
                    b = static_cast<std::uint8_t>(Pick(256));
                bytes.insert(bytes.begin() + at, garbage.begin(), garbage.end());
                c.expect = Expect::Either;
                break;
            }
            case 3:
                c.kind = "random bytes";
                bytes.resize(static_cast<std::size_t>(Pick(200)));
                for (auto& b : bytes)
                    b = static_cast<std::uint8_t>(Pick(256));
                c.expect = Expect::Either;
                break;
            default:
                c.kind = "empty";
                bytes.clear();
                c.expect = Expect::Damaged;
                break;
        }
        return c;
    }

    Case NotAnObject() {
        static constexpr const char* kTexts[] = {
            "[]", "[{\"Quality\":2}]", "2", "\"text\"", "null", "true", "1e400", " "};
        Case c = Named("valid JSON that is no object");
        c.file = ToBytes(kTexts[static_cast<std::size_t>(Pick(8))]);
        c.expect = Expect::Damaged;
        return c;
    }

    Case NotAFile() {
        Case c;
        switch (Pick(4)) {
            case 0:
                c = Named("a folder in its place", Expect::CannotRead, Place::Folder);
                break;
            case 1:
                c = Named("a link loop in its place", Expect::CannotRead, Place::LinkLoop);
                break;
            case 2:
                c = Named("a pipe in its place", Expect::CannotRead, Place::Pipe);
                break;
            default:
                c = Named("a dangling link in its place", Expect::Missing, Place::DanglingLink);
                break;
        }
        return c;
    }

    Random& m_Random;
};

// ---------------------------------------------------------------------------------------------
// The run

bool SameValue(const PreferenceStore& store, const std::string& key, const Value& value) {
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>)
                return store.HasKey(key) && store.GetInt(key, ~v) == v;
            else if constexpr (std::is_same_v<T, float>)
                return store.HasKey(key) && store.GetFloat(key, v + 1) == v;
            else
                return store.HasKey(key) && store.GetString(key, v + "x") == v;
        },
        value);
}

class Fuzzer {
public:
    explicit Fuzzer(const std::filesystem::path& folder)
        : m_Folder(folder), m_Outside(folder / "outside") {
        std::filesystem::create_directories(m_Outside);
        m_Lines = PreferenceStore::logged.Subscribe(
            [this](const engine::LogEntry& entry) { m_Raised.push_back(entry.text); });
    }

    /// The broken rule, or nothing when the case kept the contract.
    std::optional<std::string> Run(const Case& c) {
        const std::filesystem::path file = m_Folder / kFile;
        Plant(c);
        const std::map<std::string, Bytes> before = Copies();
        m_Log.Clear();
        m_Raised.clear();

        std::optional<std::string> broken;
        {
            PreferenceStore store(file);
            broken = CheckLines();
            if (!broken) {
                const std::string kept = KeptAs();
                Expect seen = c.expect;
                if (seen == Expect::Either)
                    seen = kept.empty() ? Expect::Loads : Expect::Damaged;
                switch (seen) {
                    case Expect::Loads:
                    case Expect::Missing:
                        broken = CheckLoaded(c, store, before);
                        break;
                    case Expect::Damaged:
                        broken = CheckKeptAside(c, store, before, kept);
                        break;
                    case Expect::CannotRead:
                    case Expect::Either:
                        broken = CheckLeftAlone(c, store, before);
                        break;
                }
            }
        }
        if (!broken) {
            for (const auto& [name, bytes] : Copies()) {
                if (!before.contains(name))
                    m_Kept.emplace(name, bytes);
            }
            ++m_Cases[c.expect == Expect::Either
                          ? (m_Log.Contains(LogLevel::Warning, "kept as") ? Expect::Damaged
                                                                          : Expect::Loads)
                          : c.expect];
        }
        std::filesystem::remove_all(file);
        return broken;
    }

    /// Checks that every copy kept aside still holds what it was kept with, and that nothing
    /// outside the folder was written through a link, then empties the folder.
    std::optional<std::string> CheckCopiesAndEmptyTheFolder() {
        if (const auto changed = benchsupport::ChangedFile(m_Folder, m_Kept))
            return fmt::format("the copy '{}' kept aside earlier changed or went", *changed);
        if (const auto changed = benchsupport::ChangedFile(m_Outside, m_OutsideFiles))
            return fmt::format("the file '{}' outside the folder was written", *changed);
        m_Kept.clear();
        m_OutsideFiles.clear();
        benchsupport::EmptyFolder(m_Folder);
        std::filesystem::create_directories(m_Outside);
        return std::nullopt;
    }

    long long count(Expect expect) const {
        auto it = m_Cases.find(expect);
        return it == m_Cases.end() ? 0 : it->second;
    }

    std::string Summary() const {
        return fmt::format("{} read, {} kept aside, {} left alone, {} as missing",
                           count(Expect::Loads), count(Expect::Damaged), count(Expect::CannotRead),
                           count(Expect::Missing));
    }

    /// The file and the store's lines of the last case.
    std::string Report(const Case& c) const {
        std::string text = fmt::format("  file: {}\n", Hex(c.file));
        for (const std::string& line : m_Raised)
            text += fmt::format("  said: {}\n", engine::Excerpt(line, 200));
        return text;
    }

private:
    void Plant(const Case& c) {
        const std::filesystem::path file = m_Folder / kFile;
        switch (c.place) {
            case Place::File:
                WriteAll(file, c.file);
                break;
            case Place::Folder:
                std::filesystem::create_directories(file / "inside");
                break;
            case Place::LinkLoop:
                std::filesystem::create_symlink(kFile, file);
                break;
            case Place::Pipe:
                ::mkfifo(file.c_str(), 0600);
                break;
            case Place::DanglingLink:
                std::filesystem::create_symlink(m_Outside / "never", file);
                break;
            case Place::LinkToAFileOutside: {
                const std::string name = fmt::format("good{}", ++m_Planted);
                WriteAll(m_Outside / name, c.file);
                m_OutsideFiles[name] = c.file;
                std::filesystem::create_symlink(m_Outside / name, file);
                break;
            }
        }
        if (c.linkInTheCopysPlace) {
            const std::filesystem::path next = NextCopyName();
            const std::string name = fmt::format("target{}", ++m_Planted);
            WriteAll(m_Outside / name, ToBytes("not to be written"));
            m_OutsideFiles[name] = ToBytes("not to be written");
            std::filesystem::create_symlink(m_Outside / name, next);
        }
    }

    std::filesystem::path NextCopyName() const {
        for (int i = 0;; ++i) {
            const std::filesystem::path name =
                m_Folder / (i == 0 ? std::string(kCopy) : fmt::format("{}.{}", kCopy, i));
            std::error_code error;
            if (!std::filesystem::exists(std::filesystem::symlink_status(name, error)))
                return name;
        }
    }

    /// The damaged copies in the folder, by name (links planted in a copy's place left out).
    std::map<std::string, Bytes> Copies() const {
        std::map<std::string, Bytes> copies;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(kCopy) && !entry.is_symlink())
                copies.emplace(name, ReadAll(entry.path()));
        }
        return copies;
    }

    /// The name the store says it kept a damaged file as, or nothing.
    std::string KeptAs() const {
        for (const engine::LogEntry& entry : m_Log.entries()) {
            const std::size_t at = entry.text.find("it was kept as '");
            if (at != std::string::npos) {
                const std::size_t from = at + 16;
                return entry.text.substr(from, entry.text.find('\'', from) - from);
            }
        }
        return {};
    }

    std::optional<std::string> CheckLines() const {
        std::vector<std::string> logged;
        for (const engine::LogEntry& entry : m_Log.entries())
            logged.push_back(entry.text);
        if (logged != m_Raised)
            return fmt::format("{} lines logged, {} handed to the store's listeners", logged.size(),
                               m_Raised.size());
        for (const std::string& line : logged) {
            if (line.size() > 2000)
                return fmt::format("a line of {} characters", line.size());
        }
        return std::nullopt;
    }

    /// Sets a value and saves; the file must then read back with it and `values`.
    std::optional<std::string> CheckSaved(PreferenceStore& store,
                                          const std::map<std::string, Value>& values) {
        store.SetInt(kProbeKey, 12345);
        store.Save();
        const PreferenceStore again(m_Folder / kFile);
        if (again.GetInt(kProbeKey) != 12345)
            return "the saved file does not read back with the value set";
        for (const auto& [key, value] : values) {
            if (!SameValue(again, key, value))
                return fmt::format("'{}' did not come back from the saved file", key);
        }
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(m_Folder / kFile)))
            return "the save wrote through a link";
        return std::nullopt;
    }

    std::optional<std::string> CheckLoaded(const Case& c, PreferenceStore& store,
                                           const std::map<std::string, Bytes>& before) {
        for (const auto& [key, value] : c.values) {
            if (!SameValue(store, key, value))
                return fmt::format("'{}' was not loaded as written", key);
        }
        if (c.expect != Expect::Either) {
            if (m_Log.Count(LogLevel::Warning) != static_cast<int>(c.skipped.size()))
                return fmt::format("{} warnings for {} values skipped",
                                   m_Log.Count(LogLevel::Warning), c.skipped.size());
            for (const std::string& key : c.skipped) {
                if (store.HasKey(key))
                    return fmt::format("'{}' was loaded, though of no known kind", key);
                if (!m_Log.Contains(LogLevel::Warning, fmt::format("Preference '{}' has a value",
                                                                   engine::Excerpt(key))))
                    return fmt::format("'{}' was skipped without a line naming it", key);
            }
            if (m_Log.Count(LogLevel::Error) > 0)
                return "an error was logged for a file that reads";
        }
        if (c.place == Place::File && ReadAll(m_Folder / kFile) != c.file)
            return "loading changed the file";
        if (c.place == Place::DanglingLink && std::filesystem::exists(m_Outside / "never"))
            return "a dangling link's target was made";
        if (Copies() != before)
            return "a file that reads was copied aside";
        return CheckSaved(store, c.values);
    }

    std::optional<std::string> CheckKeptAside(const Case& c, PreferenceStore& store,
                                              const std::map<std::string, Bytes>& before,
                                              const std::string& kept) {
        if (kept.empty())
            return "a damaged file was not kept aside";
        for (const std::string& key : c.damagedKeys) {
            if (store.HasKey(key))
                return fmt::format("a damaged file's store starts with '{}'", key);
        }
        std::pair<std::string, Bytes> copy;
        if (auto broken = benchsupport::CheckOneNewCopy(before, Copies(), copy))
            return broken;
        if ((m_Folder / copy.first).string() != kept)
            return fmt::format("kept as '{}', but the new copy is '{}'", kept, copy.first);
        if (copy.second != c.file)
            return fmt::format("the copy '{}' does not hold the damaged bytes", kept);
        return CheckSaved(store, {});
    }

    std::optional<std::string> CheckLeftAlone(const Case& c, PreferenceStore& store,
                                              const std::map<std::string, Bytes>& before) {
        if (!m_Log.Contains(LogLevel::Error, "could not be read"))
            return "a file that cannot be read was not said to be so";
        store.SetInt(kProbeKey, 12345);
        store.Save();
        if (store.GetInt(kProbeKey) != 12345)
            return "a value set was not kept in memory";
        const std::filesystem::path file = m_Folder / kFile;
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
        const bool untouched = c.place == Place::Folder ? std::filesystem::exists(file / "inside")
                               : c.place == Place::Pipe
                                   ? std::filesystem::is_fifo(status)
                                   : std::filesystem::is_symlink(status) &&
                                         std::filesystem::read_symlink(file, error) == kFile;
        if (!untouched)
            return "what stands in the file's place was written over";
        if (Copies() != before)
            return "something was copied aside";
        return std::nullopt;
    }

    std::filesystem::path m_Folder;
    std::filesystem::path m_Outside;
    engine::LogCapture m_Log;
    engine::Subscription m_Lines;
    std::vector<std::string> m_Raised;
    std::map<std::string, Bytes> m_Kept;
    std::map<std::string, Bytes> m_OutsideFiles;
    std::map<Expect, long long> m_Cases;
    int m_Planted = 0;
};

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrMuted(true);
    return benchsupport::RunFuzzer<Fuzzer, CaseMaker>("preferences_fuzz", argc, argv,
                                                      kCasesPerFolder);
}
