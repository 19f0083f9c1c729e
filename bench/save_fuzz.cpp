// The save fuzzer: it plants damaged save files and validly encrypted bad records, has the
// save-data manager load each one, and checks the loader's contract:
//   - it never crashes (the sanitizer build turns undefined behaviour into a crash);
//   - a loaded record always has every field in the range its setter keeps;
//   - a good file loads unchanged and nothing is written;
//   - an unreadable file is kept aside, byte for byte, under a name of its own, before a fresh
//     record replaces it, and no copy kept earlier changes;
//   - a save that cannot be read at all is never written over.
//
// The cases of a run follow from its seed, so a run can be repeated exactly. Not a test by
// itself: CTest runs a short fixed-seed pass (see CMakeLists.txt); longer runs are by hand.

#include "Scripts/Core/Data/EncryptedJsonSaver.h"
#include "Scripts/Core/Game/LevelList.h"
#include "Scripts/TowerDefense/Game/GameManager.h"

#include "support/Fuzz.h"
#include "support/SaveRecords.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using benchsupport::FuzzOptions;
using benchsupport::Hex;
using benchsupport::ReadAll;
using benchsupport::RecordText;
using benchsupport::SameRecord;
using benchsupport::WriteAll;

using Core::Data::SaveKey;
using engine::Bytes;
using TowerDefense::Game::GameDataStore;
using TowerDefense::Game::GameManager;
using TowerDefense::Game::LevelSaveData;
using Saver = Core::Data::EncryptedJsonSaver<GameDataStore>;
using Random = std::mt19937_64;

// SaveKey derives its key from the engine's device identifier. Fuzzer's constructor sets this one,
// so the files CaseMaker encrypts with SaveKey::Derive() open under the same key when the manager
// loads them.
constexpr const char* kDeviceId = "fuzz-device";
constexpr int kLargest = std::numeric_limits<int>::max();
constexpr int kSmallest = std::numeric_limits<int>::min();
/// The data folder is emptied after this many cases, once every copy kept aside is checked.
constexpr int kCasesPerFolder = 50;

// ---------------------------------------------------------------------------------------------
// Files

/// A save file of `text` under `key`, laid out as the game writes it.
Bytes Encrypt(std::string_view text, std::span<const std::uint8_t> key, Random& random) {
    // Appends to the vector it is given instead of starting afresh, so the ciphertext lands behind
    // the initialization vector that already fills the first 16 bytes of the file.
    struct Collect final : engine::ByteSink {
        Bytes* out;
        explicit Collect(Bytes* o) : out(o) {}
        void Write(std::span<const std::uint8_t> bytes) override {
            out->insert(out->end(), bytes.begin(), bytes.end());
        }
        using ByteSink::Write;
        void Close() override {}
    };
    // One AES block of random bytes. With a new vector for each file, the same text encrypts to
    // different bytes.
    Bytes file(16);
    for (auto& b : file)
        b = static_cast<std::uint8_t>(random());
    // The sink gets a copy of its own: `file` grows while the ciphertext is appended and may move
    // its storage, which would leave a view into it dangling.
    const Bytes iv = file;
    engine::crypto::AesCbcEncryptingSink sink(key, iv, std::make_unique<Collect>(&file));
    sink.Write(text);
    // CBC works on blocks of 16 bytes, so the end of the text can be finished only once it is
    // known that nothing follows. The file is complete after this call, not before.
    sink.Close();
    return file;
}

// ---------------------------------------------------------------------------------------------
// Records

int Between(Random& random, int low, int high) {
    // Both ends are included, and `low` must not be above `high`. The helpers here draw from one
    // shared generator, so adding, dropping or reordering a draw changes the cases that follow for
    // the same seed.
    return std::uniform_int_distribution<int>(low, high)(random);
}

bool OneIn(Random& random, int n) {
    return Between(random, 1, n) == 1;
}

// Three ids in four are plain "L1" to "L60". The rest are joined from pieces that are whole UTF-8
// sequences, which keeps the id valid UTF-8: the JSON library's dump() throws on a broken
// sequence, and RawRecord::Of dumps the ids.
std::string RandomId(Random& random) {
    if (!OneIn(random, 4))
        return fmt::format("L{}", Between(random, 1, 60));
    // Quotes, backslashes, controls and letters beyond ASCII all go through the JSON text.
    static const std::vector<std::string> pieces = {"a",
                                                    "Z",
                                                    "7",
                                                    "\"",
                                                    "\\",
                                                    "/",
                                                    "\n",
                                                    "\t",
                                                    "\x01",
                                                    " ",
                                                    "\xC3\xA9",
                                                    "\xE2\x82\xAC",
                                                    "\xF0\x9F\x90\xBA"};
    std::string id;
    // A length of 0 is wanted too: a level with an empty id has to survive a save and load like
    // any other.
    const int length = Between(random, 0, 12);
    for (int i = 0; i < length; ++i)
        id += pieces[static_cast<std::size_t>(Between(random, 0, int(pieces.size()) - 1))];
    return id;
}

float RandomVolume(Random& random) {
    if (OneIn(random, 5)) {
        // Any finite float: the options page may store anything.
        for (;;) {
            // Takes the low 32 bits of the draw as the float's bit pattern, which reaches tiny,
            // huge and negative values a uniform range would hardly give. memcpy makes the
            // conversion without breaking the aliasing rules.
            const auto bits = static_cast<std::uint32_t>(random());
            float f;
            std::memcpy(&f, &bits, sizeof f);
            // Infinities and NaN are drawn again because JSON has no number for them: the library
            // would write null, and a volume of null counts as unreadable. About 1 pattern in 256
            // is rejected, so the loop rarely repeats.
            if (std::isfinite(f))
                return f;
        }
    }
    return std::uniform_real_distribution<float>(0, 1)(random);
}

/// A record the game itself could have written: every field in range.
GameDataStore RandomRecord(Random& random) {
    GameDataStore record;
    record.masterVolume = RandomVolume(random);
    record.sfxVolume = RandomVolume(random);
    record.musicVolume = RandomVolume(random);
    // One record in ten sits within 3000 of the largest int, where adding to the currency or
    // reading it with too narrow a check would show. Subtracting at most 3000 from the largest int
    // cannot overflow.
    record.currency =
        OneIn(random, 10) ? kLargest - Between(random, 0, 3000) : Between(random, 0, 1'000'000);
    record.gemCurrency = Between(random, 0, OneIn(random, 10) ? kLargest : 5000);
    record.lifeCurrency = Between(random, 0, GameDataStore::k_MaxLifeCurrency);
    record.starCurrency = Between(random, 0, GameDataStore::k_MaxStarCurrency);
    // A quarter of the records have no levels, so code that picks a level has to check for an
    // empty list first.
    const int levels = OneIn(random, 4) ? 0 : Between(random, 1, 45);
    // Ids are not made unique, so one id may occur twice in a record. The expected record keeps
    // both entries, and the loader must neither merge nor drop them.
    for (int i = 0; i < levels; ++i)
        record.completedLevels.emplace_back(RandomId(random),
                                            Between(random, 0, GameDataStore::k_MaxLevelStars));
    return record;
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

/// What a loaded record must hold: every field in the range its setter keeps.
std::string OutOfRange(const GameDataStore& r) {
    // With the largest int as upper end only a negative amount can fail here. The volumes are left
    // out because they have no range. The text names the first field found wrong, and an empty
    // text means the record passes.
    if (!InRange(r.currency, 0, kLargest))
        return fmt::format("currency {}", r.currency);
    if (!InRange(r.gemCurrency, 0, kLargest))
        return fmt::format("gemCurrency {}", r.gemCurrency);
    if (!InRange(r.lifeCurrency, 0, GameDataStore::k_MaxLifeCurrency))
        return fmt::format("lifeCurrency {}", r.lifeCurrency);
    if (!InRange(r.starCurrency, 0, GameDataStore::k_MaxStarCurrency))
        return fmt::format("starCurrency {}", r.starCurrency);
    for (const LevelSaveData& level : r.completedLevels) {
        if (!InRange(level.numberOfStars, 0, GameDataStore::k_MaxLevelStars))
            return fmt::format("numberOfStars {} of level '{}'", level.numberOfStars, level.id);
    }
    return {};
}

/// A record's JSON as raw key and value texts, so single values can be replaced by any text.
struct RawRecord {
    // The order is relied on: entries 0 to 2 are the volumes and 3 to 6 the whole numbers, in the
    // order of kIntFields. CaseMaker picks a field by its index, so a field added or moved here
    // must be matched there.
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::pair<std::string, std::string>> levels;  // id text, stars text

    static RawRecord Of(const GameDataStore& r) {
        // The JSON library writes a double as text that reads back as the same double, so an
        // untouched volume can be compared with the expected record after loading.
        const auto number = [](double d) { return nlohmann::json(d).dump(); };
        RawRecord raw;
        raw.fields = {{"masterVolume", number(engine::json::FromFloat(r.masterVolume))},
                      {"sfxVolume", number(engine::json::FromFloat(r.sfxVolume))},
                      {"musicVolume", number(engine::json::FromFloat(r.musicVolume))},
                      {"currency", std::to_string(r.currency)},
                      {"gemCurrency", std::to_string(r.gemCurrency)},
                      {"lifeCurrency", std::to_string(r.lifeCurrency)},
                      {"starCurrency", std::to_string(r.starCurrency)}};
        // The id goes through dump() to gain its quotes and escapes, since Text() pastes the
        // stored texts in as they are. Entry i here stays level i of the record, which lets
        // callers change both in step.
        for (const LevelSaveData& level : r.completedLevels)
            raw.levels.emplace_back(nlohmann::json(level.id).dump(),
                                    std::to_string(level.numberOfStars));
        return raw;
    }

    // Pastes the stored texts together without checking them, so the result is only as valid as
    // its values. The layout is a contract: no spaces, completedLevels last, and "]}" at the end.
    // WrongType, Huge, DeeplyNested and LevelsNullOrMissing insert or cut at places counted or
    // searched from it.
    std::string Text() const {
        std::string text = "{";
        // Each field leaves a comma behind it, which is valid because the list of levels follows
        // in any case.
        for (const auto& [key, value] : fields)
            text += fmt::format("\"{}\":{},", key, value);
        text += "\"completedLevels\":[";
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Doubled braces are fmt's way of writing one brace. The first placeholder is the
            // comma between levels, left empty for the first one.
            text += fmt::format("{}{{\"id\":{},\"numberOfStars\":{}}}", i ? "," : "",
                                levels[i].first, levels[i].second);
        }
        return text + "]}";
    }
};

// ---------------------------------------------------------------------------------------------
// Cases

enum class Expect {
    Loads,       // the file loads as `record` (clamped where it was out of range)
    Unreadable,  // kept aside and replaced by a fresh record
    Either,      // one of the two, whichever the bytes make it
    CannotRead,  // not a file that can be read at all: left as it is, saving refused
};

/// What stands in the save's place instead of a file.
enum class Unreachable { No, Folder, LoopOfLinks };

// One input and what must come of it. CaseMaker fills it in and Fuzzer::Run plants it and checks
// the outcome. `record` and `warned` are compared only when Loads is expected, and `file` is not
// written when something else stands in the save's place.
struct Case {
    std::string kind;
    Bytes file;
    Expect expect = Expect::Either;
    GameDataStore record;                       // for Loads
    // Checked both ways: a missing warning breaks the rule, and so does a warning for a record
    // whose fields were all in range.
    bool warned = false;                        // for Loads: some field was out of range
    Unreachable unreachable = Unreachable::No;  // for CannotRead
};

/// A whole-number field of the base record with its range.
struct IntField {
    const char* key;
    int low;
    int high;
    // A pointer to the member lets a case change the JSON text and the expected record through the
    // same table entry.
    int GameDataStore::*member;
};

// Entry i belongs to RawRecord::fields[3 + i], after the three volumes. Reordering one without the
// other would put a value into one field of the text and expect it in another.
const IntField kIntFields[] = {
    {"currency", 0, kLargest, &GameDataStore::currency},
    {"gemCurrency", 0, kLargest, &GameDataStore::gemCurrency},
    {"lifeCurrency", 0, GameDataStore::k_MaxLifeCurrency, &GameDataStore::lifeCurrency},
    {"starCurrency", 0, GameDataStore::k_MaxStarCurrency, &GameDataStore::starCurrency},
};

int AnyInt(Random& random) {
    // Both ends of int with their neighbours, and small values on either side of zero, where a
    // clamp is most likely to be off by one.
    static const int edges[] = {
        kSmallest, kSmallest + 1, -46,     -11, -4, -1, 0, 1, 3, 4, 10, 11, 45,
        46,        kLargest - 1,  kLargest};
    // A third of the values are any 32-bit pattern, so about half of those are negative and most
    // lie far outside the small ranges.
    if (OneIn(random, 3))
        return static_cast<int>(static_cast<std::uint32_t>(random()));
    return edges[Between(random, 0, int(std::size(edges)) - 1)];
}

/// An int written in one of the number forms JSON allows.
std::string IntText(int value, Random& random) {
    // The forms are equal in value, so the loader has to take a whole number written with a
    // fraction or an exponent as an int. For 120 they are 120.0, 120e0, 12e1 and 120. The e1 form
    // needs a multiple of ten, so 7 and 0 fall back to plain digits.
    switch (Between(random, 0, 3)) {
        case 0:
            return fmt::format("{}.0", value);
        case 1:
            return fmt::format("{}e0", value);
        case 2:
            return value % 10 == 0 && value != 0 ? fmt::format("{}e1", value / 10)
                                                 : std::to_string(value);
        default:
            return std::to_string(value);
    }
}

// Depth 3 gives [[[1]]] or {"a":{"a":{"a":1}}}. The text is built in loops, so the depth costs
// this function no stack.
std::string Nested(Random& random, int depth) {
    const bool objects = OneIn(random, 2);
    std::string text;
    // Six characters a level cover the longer form: five to open an object with its key and one to
    // close it.
    text.reserve(static_cast<std::size_t>(depth) * 6);
    for (int i = 0; i < depth; ++i)
        text += objects ? "{\"a\":" : "[";
    text += "1";
    for (int i = 0; i < depth; ++i)
        text += objects ? "}" : "]";
    return text;
}

// Each maker starts from a random good record and damages either the encrypted bytes, which tests
// decryption, or the JSON before encrypting it, which tests the parser and the field checks. Each
// also states the outcome, so a maker and its expectation must change together. SaveKey::Derive()
// reads the engine's device identifier, which has to be set first.
class CaseMaker {
public:
    explicit CaseMaker(Random& random) : m_Random(random) {}

    Case Make() {
        // Twenty equal shares: kinds with two labels come twice as often as the others. The last
        // share goes to NoFile one time in four, so 1 case in 80 has no readable file at all.
        switch (Between(m_Random, 0, 19)) {
            case 0:
            case 1:
                return GoodFile();
            case 2:
                return Truncated();
            case 3:
            case 4:
                return BitFlips();
            case 5:
                return Spliced();
            case 6:
                return Grown();
            case 7:
                return BlocksMoved();
            case 8:
                return OtherKey();
            case 9:
            case 10:
                return OutOfRangeNumbers();
            case 11:
                return WrongType();
            case 12:
                return BeyondInt();
            case 13:
                return Huge();
            case 14:
                return DeeplyNested();
            case 15:
                return NotARecord();
            case 16:
                return TextDamage();
            case 17:
                return AnyFormOfNumber();
            case 18:
                return LevelsNullOrMissing();
            default:
                return OneIn(m_Random, 4) ? NoFile() : GoodFile();
        }
    }

private:
    // Encrypts the text of RecordText, the same text the save benchmark expects from decrypting
    // what the real saver writes, so an undamaged result is a good save.
    Bytes Save(const GameDataStore& record) {
        return Encrypt(RecordText(record), SaveKey::Derive(), m_Random);
    }
    Bytes EncryptText(std::string_view text) { return Encrypt(text, SaveKey::Derive(), m_Random); }
    // Picks from 0 to size - 1. The test for 0 keeps size - 1 from wrapping round to the largest
    // value, but the 0 it returns is no valid index into an empty list, so callers check for that
    // themselves.
    std::size_t Index(std::size_t size) {
        return size == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, size - 1)(m_Random);
    }

    static Case Expecting(Expect expect, std::string kind, Bytes file) {
        Case c;
        c.kind = std::move(kind);
        c.file = std::move(file);
        c.expect = expect;
        return c;
    }
    // `record` is what the manager must hold after the load, with clamping already applied, not
    // what the file says.
    static Case Loads(std::string kind, Bytes file, GameDataStore record, bool warned) {
        Case c = Expecting(Expect::Loads, std::move(kind), std::move(file));
        c.record = std::move(record);
        c.warned = warned;
        return c;
    }
    static Case Unreadable(std::string kind, Bytes file) {
        return Expecting(Expect::Unreadable, std::move(kind), std::move(file));
    }
    static Case Either(std::string kind, Bytes file) {
        return Expecting(Expect::Either, std::move(kind), std::move(file));
    }

    // --- Real save files, mutated ---

    Case GoodFile() {
        GameDataStore record = RandomRecord(m_Random);
        Bytes file = Save(record);
        return Loads("good file", std::move(file), std::move(record), false);
    }

    Case Truncated() {
        Bytes file = Save(RandomRecord(m_Random));
        // Index stays below the size, so at least one byte goes, and the file may shrink to
        // nothing or to less than its vector.
        file.resize(Index(file.size()));
        // A strict prefix of an object is never a whole one.
        return Unreadable(fmt::format("truncated to {} bytes", file.size()), std::move(file));
    }

    Case BitFlips() {
        Bytes file = Save(RandomRecord(m_Random));
        const int flips = Between(m_Random, 1, 8);
        // Flips in the vector change the first block's text in place: it may still load.
        const bool inVector = OneIn(m_Random, 2);
        for (int i = 0; i < flips; ++i) {
            // In CBC a flip in a ciphertext block garbles that whole block and flips the same bit
            // in the next one. A flip in the vector changes just that bit of the first 16
            // characters, which can leave valid JSON.
            const std::size_t at = inVector ? Index(16) : Index(file.size());
            // Toggles exactly one bit. Two flips can hit the same bit and undo each other, leaving
            // the file as it was, which is one more reason the outcome stays open.
            file[at] ^= static_cast<std::uint8_t>(1u << Between(m_Random, 0, 7));
        }
        return Either(fmt::format("{} bit flips{}", flips, inVector ? " in the vector" : ""),
                      std::move(file));
    }

    Case Spliced() {
        const Bytes a = Save(RandomRecord(m_Random));
        const Bytes b = Save(RandomRecord(m_Random));
        // The added 1 lets a cut fall at the very end. Cuts of 0 and 0 give all of `b`, and cuts
        // at both ends give all of `a`; those files are whole and load, so either outcome is
        // accepted.
        const std::size_t cutA = Index(a.size() + 1);
        const std::size_t cutB = Index(b.size() + 1);
        Bytes file(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(cutA));
        file.insert(file.end(), b.begin() + static_cast<std::ptrdiff_t>(cutB), b.end());
        return Either(fmt::format("spliced at {} and {}", cutA, cutB), std::move(file));
    }

    Case Grown() {
        Bytes file = Save(RandomRecord(m_Random));
        const bool wholeBlocks = OneIn(m_Random, 2);
        // Whole blocks, 16 to 1024 bytes, keep the length a multiple of 16, so a test of the
        // length alone cannot reject the file. The other branch adds 1 to 4096 bytes and mostly
        // breaks the block size.
        const std::size_t extra = wholeBlocks
                                      ? 16 * static_cast<std::size_t>(Between(m_Random, 1, 64))
                                      : static_cast<std::size_t>(Between(m_Random, 1, 4096));
        for (std::size_t i = 0; i < extra; ++i)
            file.push_back(static_cast<std::uint8_t>(m_Random()));
        return Either(fmt::format("grown by {} bytes", extra), std::move(file));
    }

    Case BlocksMoved() {
        Bytes file = Save(RandomRecord(m_Random));
        // Block 0 is the initialization vector and can be picked like the others, so ciphertext
        // may end up as the vector and the other way round.
        const std::size_t blocks = file.size() / 16;
        const std::size_t from = Index(blocks);
        const std::size_t to = Index(blocks);
        const bool duplicate = OneIn(m_Random, 2);
        // Copied out first, because a vector may not insert a range of its own elements.
        const Bytes block(file.begin() + static_cast<std::ptrdiff_t>(from * 16),
                          file.begin() + static_cast<std::ptrdiff_t>(from * 16 + 16));
        if (duplicate) {
            file.insert(file.begin() + static_cast<std::ptrdiff_t>(to * 16), block.begin(),
                        block.end());
        } else {
            std::swap_ranges(file.begin() + static_cast<std::ptrdiff_t>(from * 16),
                             file.begin() + static_cast<std::ptrdiff_t>(from * 16 + 16),
                             file.begin() + static_cast<std::ptrdiff_t>(to * 16));
        }
        return Either(
            fmt::format("block {} {} {}", from, duplicate ? "copied to" : "swapped with", to),
            std::move(file));
    }

    Case OtherKey() {
        const std::string device = fmt::format("device-{}", m_Random());
        // Derives the foreign key directly with the salt, iterations and length SaveKey uses. Only
        // the password differs, and the engine's identifier and the cached key stay those of this
        // run's device.
        const Bytes key =
            engine::crypto::Pbkdf2HmacSha1(Bytes(device.begin(), device.end()), SaveKey::s_Salt,
                                           SaveKey::k_Iterations, SaveKey::k_KeyLength);
        return Unreadable("another device's save",
                          Encrypt(RecordText(RandomRecord(m_Random)), key, m_Random));
    }

    // --- Validly encrypted bad records ---

    Case OutOfRangeNumbers() {
        // The text and the expected record change in step: the text takes the drawn value as it is
        // and the expected record takes it clamped. A currency of -4 is written as -4, expected as
        // 0, and calls for a warning.
        GameDataStore expected = RandomRecord(m_Random);
        RawRecord raw = RawRecord::Of(expected);
        // The value each changed field ends with (a later change of one field wins), and
        // whether it was out of range.
        std::map<std::string, bool> outOfRange;
        std::string what;
        const int changes = Between(m_Random, 1, 4);
        for (int i = 0; i < changes; ++i) {
            const int value = AnyInt(m_Random);
            if (!raw.levels.empty() && OneIn(m_Random, 3)) {
                const std::size_t level = Index(raw.levels.size());
                raw.levels[level].second = IntText(value, m_Random);
                expected.completedLevels[level].numberOfStars =
                    std::clamp(value, 0, GameDataStore::k_MaxLevelStars);
                outOfRange[fmt::format("level {}", level)] =
                    !InRange(value, 0, GameDataStore::k_MaxLevelStars);
                what += fmt::format(" level {} stars {}", level, value);
            } else {
                const std::size_t index = Index(std::size(kIntFields));
                const IntField& field = kIntFields[index];
                // Skips the three volumes, which come first in RawRecord::fields and have no range
                // to leave.
                raw.fields[3 + index].second = IntText(value, m_Random);
                expected.*field.member = std::clamp(value, field.low, field.high);
                outOfRange[field.key] = !InRange(value, field.low, field.high);
                what += fmt::format(" {} {}", field.key, value);
            }
        }
        // Judged by the last value of each field, as the map's entry is overwritten. A currency
        // changed to -4 and then to 10 ends in range, and no warning may be logged for it.
        const bool warned = std::any_of(outOfRange.begin(), outOfRange.end(),
                                        [](const auto& field) { return field.second; });
        return Loads("numbers" + what, EncryptText(raw.Text()), std::move(expected), warned);
    }

    Case WrongType() {
        static const char* values[] = {"\"12\"", "true", "false", "null",
                                       "[]",     "{}",   "[1]",   "{\"currency\":1}"};
        const std::string value = values[Between(m_Random, 0, int(std::size(values)) - 1)];
        RawRecord raw = RawRecord::Of(RandomRecord(m_Random));
        // 0 spoils a top-level field, 1 a level's stars, 2 a level's id and 3 a whole level. A
        // record without levels falls back to 0, and an id of null moves on to 3.
        const int where = Between(m_Random, 0, 3);
        if (where == 0 || raw.levels.empty()) {
            raw.fields[Index(raw.fields.size())].second = value;
        } else if (where == 1) {
            raw.levels[Index(raw.levels.size())].second = value;
        } else if (where == 2 && value != "null") {
            // An id of another kind; null reads as an empty id.
            raw.levels[Index(raw.levels.size())].first = value == "\"12\"" ? "12" : value;
        } else {
            // A level that is not an object (any object reads as a level).
            const std::string level = value.starts_with("{") ? "1" : value;
            // With no levels the text ends in "[]}", so two characters from its end lies between
            // the brackets. A level of null then gives "completedLevels":[null].
            raw.levels.clear();
            std::string text = raw.Text();
            text.insert(text.size() - 2, level);
            return Unreadable("a level of another kind: " + level, EncryptText(text));
        }
        return Unreadable("a value of another kind: " + value, EncryptText(raw.Text()));
    }

    // Unlike OutOfRangeNumbers, whose values fit an int and are clamped, these cannot be held by
    // the field's type, and the whole file must count as unreadable instead of being cut down to
    // fit.
    Case BeyondInt() {
        // The first two are one past each end of int; others pass the 64-bit range or even that of
        // a double. The fractions must be refused, not rounded: 2147483647.5 would fit an int if
        // its fraction were simply dropped.
        static const char* ints[] = {"2147483648",
                                     "-2147483649",
                                     "1e10",
                                     "4294967296",
                                     "9223372036854775807",
                                     "18446744073709551615",
                                     "-9223372036854775808",
                                     "1e400",
                                     "1.5",
                                     "-0.5",
                                     "2147483647.5"};
        // The largest float is about 3.4e38, so 3.5e38 and 1e39 are fine as doubles and fail only
        // on the way to a float. 1e400 is too big for a double as well.
        static const char* floats[] = {"1e39", "-1e39", "3.5e38", "1e400", "-1e400"};
        RawRecord raw = RawRecord::Of(RandomRecord(m_Random));
        std::string value;
        if (OneIn(m_Random, 3)) {
            value = floats[Between(m_Random, 0, int(std::size(floats)) - 1)];
            raw.fields[Index(3)].second = value;
        } else {
            value = ints[Between(m_Random, 0, int(std::size(ints)) - 1)];
            if (!raw.levels.empty() && OneIn(m_Random, 3))
                raw.levels[Index(raw.levels.size())].second = value;
            else
                raw.fields[3 + Index(4)].second = value;
        }
        return Unreadable("a number beyond its type: " + value, EncryptText(raw.Text()));
    }

    // These records are valid, only large, so they must load in full and without a warning; size
    // by itself is no reason to reset a save.
    Case Huge() {
        GameDataStore expected = RandomRecord(m_Random);
        std::string kind;
        std::string extra;
        switch (Between(m_Random, 0, 2)) {
            case 0: {
                const std::size_t length = static_cast<std::size_t>(Between(m_Random, 1, 50'000));
                // The long id needs a level to carry it.
                if (expected.completedLevels.empty())
                    expected.completedLevels.emplace_back("", 1);
                expected.completedLevels[0].id = std::string(length, 'x');
                kind = fmt::format("an id of {} characters", length);
                break;
            }
            case 1: {
                const int count = Between(m_Random, 100, 3000);
                for (int i = 0; i < count; ++i)
                    expected.completedLevels.emplace_back(fmt::format("L{}", i),
                                                          Between(m_Random, 0, 3));
                kind = fmt::format("{} more levels", count);
                break;
            }
            default: {
                const int count = Between(m_Random, 1000, 10'000);
                // A key the record does not have. The loader must pass over it and still read the
                // rest.
                extra = ",\"cloud\":[";
                for (int i = 0; i < count; ++i)
                    extra += i ? ",1" : "1";
                extra += "]";
                kind = fmt::format("an unknown list of {} numbers", count);
                break;
            }
        }
        std::string text = RawRecord::Of(expected).Text();
        // Goes in before the closing brace, after the list of levels. `extra` is empty for the
        // other two kinds, which leaves their text unchanged.
        text.insert(text.size() - 1, extra);
        return Loads("huge: " + kind, EncryptText(text), std::move(expected), false);
    }

    // Aims at parsers that recurse once per level. Depth does not change the expected outcome: an
    // unknown key is passed over at 5000 levels as at 1, and in a field a single level is already
    // a list or object where a number belongs.
    Case DeeplyNested() {
        const int depth = Between(m_Random, 1, 5000);
        GameDataStore expected = RandomRecord(m_Random);
        RawRecord raw = RawRecord::Of(expected);
        const std::string nested = Nested(m_Random, depth);
        if (OneIn(m_Random, 2)) {
            // Under an unknown key it is skipped.
            std::string text = raw.Text();
            // Position 1 is just behind the opening brace, and the comma joins the new key to the
            // fields that follow.
            text.insert(1, "\"deep\":" + nested + ",");
            return Loads(fmt::format("nested {} deep under an unknown key", depth),
                         EncryptText(text), std::move(expected), false);
        }
        if (!raw.levels.empty() && OneIn(m_Random, 2))
            raw.levels[Index(raw.levels.size())].second = nested;
        else
            raw.fields[Index(raw.fields.size())].second = nested;
        return Unreadable(fmt::format("nested {} deep in a field", depth), EncryptText(raw.Text()));
    }

    Case NotARecord() {
        // Besides JSON of other kinds there is a record inside a list and a record followed by a
        // second object. The last must not load as its first object with the rest ignored.
        static const char* texts[] = {"",
                                      "null",
                                      "[]",
                                      "42",
                                      "\"save\"",
                                      "true",
                                      " ",
                                      "[{\"currency\":5}]",
                                      "\xEF\xBB\xBF",
                                      "{\"currency\":1}{}"};
        const std::string text = texts[Between(m_Random, 0, int(std::size(texts)) - 1)];
        return Unreadable("not a record: '" + text + "'", EncryptText(text));
    }

    Case TextDamage() {
        // The damage is done before encryption, so the file decrypts cleanly and it is the parser
        // that meets the bad text.
        std::string text = RecordText(RandomRecord(m_Random));
        if (OneIn(m_Random, 2)) {
            // At least one character goes, so the object is left unclosed.
            text.resize(Index(text.size()));
            return Unreadable(fmt::format("text cut to {} characters", text.size()),
                              EncryptText(text));
        }
        const int changes = Between(m_Random, 1, 4);
        for (int i = 0; i < changes; ++i) {
            // Any byte at all, including controls and bytes that break UTF-8. One digit may also
            // become another and still load, so the outcome stays open.
            const auto c = static_cast<char>(m_Random());
            if (OneIn(m_Random, 2))
                text.insert(Index(text.size() + 1), 1, c);
            else
                text[Index(text.size())] = c;
        }
        return Either(fmt::format("{} characters changed", changes), EncryptText(text));
    }

    Case AnyFormOfNumber() {
        GameDataStore expected = RandomRecord(m_Random);
        RawRecord raw = RawRecord::Of(expected);
        // Starts behind the three volumes, and i - 3 finds the matching table entry. The values
        // are in range and only their spelling changes, so no warning is expected.
        for (std::size_t i = 3; i < raw.fields.size(); ++i)
            raw.fields[i].second = IntText(expected.*kIntFields[i - 3].member, m_Random);
        for (std::size_t i = 0; i < raw.levels.size(); ++i)
            raw.levels[i].second = IntText(expected.completedLevels[i].numberOfStars, m_Random);
        std::string text = raw.Text();
        // A byte-order mark and white space around the object must not make a good record
        // unreadable.
        if (OneIn(m_Random, 2))
            text = "\xEF\xBB\xBF \n\t" + text + "\n";
        return Loads("numbers in other forms", EncryptText(text), std::move(expected), false);
    }

    Case LevelsNullOrMissing() {
        GameDataStore expected = RandomRecord(m_Random);
        // Emptied before the text is made, so the list is written exactly as the search below
        // expects it.
        expected.completedLevels.clear();
        RawRecord raw = RawRecord::Of(expected);
        std::string text = raw.Text();
        // The leading comma belongs to the match: removing the list without it would leave a comma
        // before the closing brace. If Text() changed its spacing, find() would fail and replace()
        // would throw.
        const std::string levels = ",\"completedLevels\":[]";
        const std::size_t at = text.find(levels);
        text.replace(at, levels.size(), OneIn(m_Random, 2) ? ",\"completedLevels\":null" : "");
        // Fields left out keep their defaults.
        if (OneIn(m_Random, 2)) {
            // The opening quote keeps "gemCurrency" from matching. gemCurrency follows, so there
            // is a comma to end at, and it is erased too: for "currency":12, that is 14
            // characters.
            const std::size_t first = text.find("\"currency\"");
            const std::size_t end = text.find(',', first);
            text.erase(first, end - first + 1);
            expected.currency = GameDataStore().currency;
        }
        return Loads("levels null or missing", EncryptText(text), std::move(expected), false);
    }

    // --- Not a file ---

    Case NoFile() {
        const bool folder = OneIn(m_Random, 2);
        Case c =
            Expecting(Expect::CannotRead,
                      folder ? "a folder in the save's place" : "a loop of links as the save", {});
        // `file` stays empty here, as Run builds the folder or the link itself.
        c.unreachable = folder ? Unreachable::Folder : Unreachable::LoopOfLinks;
        return c;
    }

    Random& m_Random;
};

// ---------------------------------------------------------------------------------------------
// The run

class Fuzzer {
public:
    explicit Fuzzer(const std::filesystem::path& folder) : m_Folder(folder) {
        // The folder and the identifier are set before the scene creates the manager, so its save
        // lies in the fuzzed folder and its key matches the planted files.
        m_Engine.set_persistentDataPath(m_Folder);
        m_Engine.set_deviceUniqueIdentifier(kDeviceId);
        auto& levels = m_Engine.CreateAsset<Core::Game::LevelList>(
            "Levels", std::vector<Core::Game::LevelItem>{{"L1", "One", "", "Level1"},
                                                         {"L2", "Two", "", "Level2"}});
        m_Engine.RegisterScene("Fuzz", [this, &levels] {
            m_Manager = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
            m_Manager->levelList = &levels;
        });
        // The scene's callback fills m_Manager, which Run uses without a check, so the scene has
        // to be loaded before the first case.
        m_Engine.LoadScene("Fuzz");
        m_Engine.Step(1.0 / 30);
        // Counts writes by file name, so copies kept aside under other names do not add to it. Run
        // sets the count to 0 before each load.
        m_Writes = engine::AtomicFileWriter::fileWritten.Subscribe(
            [this](const std::filesystem::path& file, std::size_t) {
                if (file.filename() == "save")
                    ++m_SaveWrites;
            });
    }

    /// Runs one case; the broken rule, or nothing.
    std::optional<std::string> Run(const Case& c) {
        const std::filesystem::path save = m_Folder / "save";
        // Clears what the previous case left. remove() fails on a folder with something in it,
        // which is why the end of Run takes away a planted folder with remove_all.
        std::filesystem::remove(save);
        if (c.unreachable == Unreachable::Folder) {
            // The inner folder is the mark CheckRefused looks for afterwards, to see that the
            // contents were left alone too.
            std::filesystem::create_directories(save / "inside");
        } else if (c.unreachable == Unreachable::LoopOfLinks) {
            // The relative target is looked up in the link's own folder, so the link points at
            // itself and opening it fails.
            std::filesystem::create_symlink("save", save);
        } else {
            WriteAll(save, c.file);
        }
        // Copies of earlier cases stay in the folder until it is emptied, so a new copy shows only
        // by comparison with this list. Their presence also forces the manager to find a name not
        // yet taken.
        const std::map<std::string, Bytes> before = Copies();
        // Cleared just before the load, so the log and the write count below speak of this case
        // alone.
        m_Log.Clear();
        m_SaveWrites = 0;

        m_Manager->LoadData();

        const GameDataStore& loaded = m_Manager->dataStore();
        // Comes before the expectations, since it holds for any outcome, also when a damaged file
        // happens to load.
        if (const std::string wrong = OutOfRange(loaded); !wrong.empty())
            return "a field of the loaded record is out of range: " + wrong;
        // The warning's text is how a reset is told from a load, so it must stay the same as the
        // one the manager logs.
        const bool reset = m_Log.Contains(engine::LogLevel::Warning, "Failed to load data");
        const bool refused = m_Manager->savingRefused();
        std::optional<std::string> broken;
        switch (c.expect) {
            case Expect::Loads:
                broken = CheckLoaded(c, before, reset, refused);
                break;
            case Expect::Unreadable:
                broken = CheckReset(c, before, reset, refused);
                break;
            case Expect::Either:
                // The bytes decide which outcome it is, and the rules of that outcome then apply
                // in full.
                broken = reset ? CheckReset(c, before, reset, refused)
                               : CheckLoaded(c, before, reset, refused);
                break;
            case Expect::CannotRead:
                broken = CheckRefused(c, before, reset, refused);
                break;
        }
        if (!broken) {
            // A refused save counts as left alone first, then a reset, and otherwise a load. The
            // conditional yields the counter itself, which is what the increment acts on.
            ++(refused ? m_Refused : reset ? m_Reset : m_Loaded);
            for (const auto& [name, bytes] : Copies()) {
                // Records the new copy as it is now, so that a later case changing or deleting it
                // is noticed when the folder is checked.
                if (!before.contains(name))
                    m_Kept.emplace(name, bytes);
            }
        }
        if (c.unreachable != Unreachable::No)
            std::filesystem::remove_all(save);
        return broken;
    }

    /// Checks that every copy kept aside still holds what it was kept with, then empties the
    /// folder for the next cases.
    std::optional<std::string> CheckCopiesAndEmptyTheFolder() {
        if (const auto changed = benchsupport::ChangedFile(m_Folder, m_Kept))
            return fmt::format("the copy '{}' kept aside earlier changed or went", *changed);
        // Forgotten together with the files: entries left here would be reported as missing at the
        // next check.
        m_Kept.clear();
        benchsupport::EmptyFolder(m_Folder);
        return std::nullopt;
    }

    std::string Summary() const {
        return fmt::format("{} loaded, {} reset, {} left alone", m_Loaded, m_Reset, m_Refused);
    }

    static std::string Report(const Case& c) { return fmt::format("  file: {}\n", Hex(c.file)); }

private:
    /// The unreadable copies in the folder, by name.
    std::map<std::string, Bytes> Copies() const {
        // Reads all copies in full on each call, and Run calls it for each case, so its cost grows
        // until the folder is emptied. Being keyed by name, two results can be compared directly.
        std::map<std::string, Bytes> copies;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("save.unreadable"))
                copies.emplace(name, ReadAll(entry.path()));
        }
        return copies;
    }

    std::optional<std::string> CheckLoaded(const Case& c,
                                           const std::map<std::string, Bytes>& before, bool reset,
                                           bool refused) {
        if (reset || refused)
            return "the file was not loaded";
        if (m_SaveWrites != 0)
            return "loading wrote the save file";
        // Compares the bytes as well as the write count, so a change made by some way other than
        // AtomicFileWriter is found too.
        if (ReadAll(m_Folder / "save") != c.file)
            return "loading changed the save file";
        if (Copies() != before)
            return "a loaded file was copied aside";
        // For Either no expected record is known and c.record is just a default one, so the
        // comparison and the log rules are left to Loads.
        if (c.expect == Expect::Loads) {
            if (!SameRecord(m_Manager->dataStore(), c.record)) {
                return fmt::format("loaded {}, expected {}", RecordText(m_Manager->dataStore()),
                                   RecordText(c.record));
            }
            // Counts warnings of any kind, so an unrelated one would fail a record that is in
            // range. How many there are does not matter, only whether there are any.
            const int warnings = m_Log.Count(engine::LogLevel::Warning);
            if (c.warned != (warnings > 0))
                return fmt::format("{} warnings for a record {} out of range", warnings,
                                   c.warned ? "with fields" : "with nothing");
            if (m_Log.Count(engine::LogLevel::Error) > 0)
                return "an error was logged for a loaded file";
        }
        return std::nullopt;
    }

    std::optional<std::string> CheckReset(const Case& c, const std::map<std::string, Bytes>& before,
                                          bool reset, bool refused) {
        if (!reset)
            return "an unreadable file was loaded as " + RecordText(m_Manager->dataStore());
        if (refused)
            return "the unreadable file was not replaced";
        if (!SameRecord(m_Manager->dataStore(), GameDataStore()))
            return "the record after a reset is not a fresh one";
        // Exactly one: none would leave the damaged file in place, and a second would be a
        // needless write.
        if (m_SaveWrites != 1)
            return fmt::format("{} writes of the save file after a reset, not 1", m_SaveWrites);
        // A saver of its own reads the file back, which checks what reached the disk and not
        // merely what the manager holds in memory.
        const std::optional<GameDataStore> onDisk = Saver("save").Load();
        if (!onDisk || !SameRecord(*onDisk, GameDataStore()))
            return "the save file does not hold a fresh record after a reset";
        std::pair<std::string, Bytes> copy;
        if (auto broken = benchsupport::CheckOneNewCopy(before, Copies(), copy))
            return broken;
        // The copy has to match the planted bytes, not a decrypted or repaired form of them.
        if (copy.second != c.file)
            return fmt::format("the copy '{}' does not hold the unreadable bytes", copy.first);
        return std::nullopt;
    }

    std::optional<std::string> CheckRefused(const Case& c,
                                            const std::map<std::string, Bytes>& before, bool reset,
                                            bool refused) {
        if (reset || !refused)
            return "a save that could not be read was not left alone";
        if (!SameRecord(m_Manager->dataStore(), GameDataStore()))
            return "the run does not play on with a fresh record";
        // Changes the record through the manager, so that a save it would make on a change shows
        // up in the count. The next case's LoadData replaces the changed record.
        m_Manager->set_coinsCurrency(m_Manager->coinsCurrency() + 1);
        if (m_SaveWrites != 0)
            return "a save that could not be read was written over";
        const std::filesystem::path save = m_Folder / "save";
        // is_symlink and read_symlink look at the link itself. Tests that follow links would fail
        // on a loop, whether it had been touched or not.
        const bool untouched =
            c.unreachable == Unreachable::Folder
                ? std::filesystem::is_directory(save) && std::filesystem::exists(save / "inside")
                : std::filesystem::is_symlink(save) &&
                      std::filesystem::read_symlink(save) == "save";
        if (!untouched)
            return "what stands in the save's place changed";
        if (Copies() != before)
            return "something was copied aside";
        return std::nullopt;
    }

    std::filesystem::path m_Folder;
    // Declared before the engine, so it is in place when the engine is built and is destroyed
    // after it.
    engine::LogCapture m_Log;
    engine::Engine m_Engine;
    // Not owned: the manager is a component of the object the scene's callback creates.
    GameManager* m_Manager = nullptr;
    engine::Subscription m_Writes;
    int m_SaveWrites = 0;
    // Copies made since the folder was last emptied, with the bytes they had when first seen.
    std::map<std::string, Bytes> m_Kept;
    // The three totals run over all cases and are not reset with the folder. A case that breaks a
    // rule is not counted.
    long long m_Loaded = 0;
    long long m_Reset = 0;
    long long m_Refused = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // Most cases make the manager log warnings on purpose. Muting keeps them off the terminal,
    // while the checks read the messages from the LogCapture.
    engine::Log::SetStderrMuted(true);
    return benchsupport::RunFuzzer<Fuzzer, CaseMaker>("save_fuzz", argc, argv, kCasesPerFolder);
}
