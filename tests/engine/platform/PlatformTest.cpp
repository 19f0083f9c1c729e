// The platform pieces game code stands on: the preference store and its file, atomic file
// writes, the crypto helpers, reading record fields from JSON, and where the data folder and
// the device id come from.

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"
#include "support/Throws.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {
using engine::Bytes;
using engine::LogLevel;
using engine::PreferenceStore;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Reads in binary so that damaged contents compare byte for byte, zero bytes included. A file that
// cannot be opened gives an empty string, not an error, so a match with "" does not prove that the
// file exists.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the text
// is on disk before the next line runs. It writes in place and not through AtomicFileWriter, so a
// test that counts fileWritten does not hear it.
void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Lists hidden names, folders and links as well as files, one level deep. The checks for leftover
// temporaries and lock files rely on the hidden ones being there.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, and ElementsAre compares position by position. In
    // this byte order a name with a leading dot comes before one starting with a letter.
    std::sort(names.begin(), names.end());
    return names;
}

// Takes two digits at a time, so "0c60" gives the bytes 0x0c and 0x60. A last odd digit would be
// dropped without a word, so the constants need an even number of digits.
Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// Two lower-case digits a byte, 5 becoming "05", the form the published vectors below are written
// in, so that a failure shows readable text.
std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::uint8_t b : bytes)
        text += fmt::format("{:02x}", b);
    return text;
}

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

class PlatformTest : public testsupport::EngineTest {
protected:
    // The name has to be the one the engine's own store uses: a later test writes through
    // PlayerPrefs and reads the result back from this path.
    std::filesystem::path PrefsFile() const { return dataFolder.path() / "preferences.json"; }
};

// --- Preference store ----------------------------------------------------------------------

TEST_F(PlatformTest, PreferencesAnswerTheirDefaultUntilSetAndOnlyForTheirOwnKind) {
    PreferenceStore prefs(PrefsFile());
    EXPECT_EQ(prefs.GetInt("Quality"), 0);
    EXPECT_EQ(prefs.GetInt("Quality", 2), 2);
    EXPECT_EQ(prefs.GetFloat("LookSensitivity", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("Name", "guest"), "guest");
    EXPECT_FALSE(prefs.HasKey("Quality"));

    prefs.SetInt("Quality", 3);
    prefs.SetFloat("LookSensitivity", 1.25f);
    prefs.SetString("Name", "Wren");
    EXPECT_EQ(prefs.GetInt("Quality", 2), 3);
    EXPECT_EQ(prefs.GetFloat("LookSensitivity"), 1.25f);
    EXPECT_EQ(prefs.GetString("Name"), "Wren");
    EXPECT_TRUE(prefs.HasKey("Quality"));

    // A key holds one kind; asking for another answers the default.
    EXPECT_EQ(prefs.GetFloat("Quality", 7.5f), 7.5f);
    EXPECT_EQ(prefs.GetInt("Name", -1), -1);
    EXPECT_EQ(prefs.GetString("LookSensitivity", "none"), "none");
    // Setting a key replaces its kind along with its value. Quality held the integer 3 and now
    // holds the float 2.0, so GetInt answers its default although 2.0 is a whole number.
    prefs.SetFloat("Quality", 2.0f);
    EXPECT_EQ(prefs.GetInt("Quality", -1), -1);
    EXPECT_EQ(prefs.GetFloat("Quality"), 2.0f);
}

TEST_F(PlatformTest, AStoredTextIsFoundInPlaceAndOnlyForTextKeys) {
    PreferenceStore prefs(PrefsFile());
    // A missing key answers null, and so does a key of another kind below, so a caller has to
    // check before it dereferences.
    EXPECT_EQ(prefs.FindString("Name"), nullptr);
    prefs.SetString("Name", "a name longer than a short string");
    prefs.SetInt("Quality", 3);
    const std::string* found = prefs.FindString(std::string_view("Name"));
    // An ASSERT, because the next line dereferences the pointer and must not run on null.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, "a name longer than a short string");
    EXPECT_EQ(prefs.FindString("Quality"), nullptr) << "an integer is no text";
}

TEST_F(PlatformTest, AChangedValueIsAnnouncedWithItsKeyAndText) {
    PreferenceStore prefs(PrefsFile());
    std::vector<std::string> changes;
    // The handler holds a reference to the list, so the list is declared first: locals are
    // destroyed in reverse order, and the subscription is gone before the list is.
    const engine::Subscription subscription =
        prefs.changed.Subscribe([&](const std::string& key, const std::string& value) {
            changes.push_back(key + "=" + value);
        });
    prefs.SetInt("LockedPlayer1", 1);
    prefs.SetInt("LockedPlayer1", 1);  // the same value again is no change
    prefs.SetFloat("TopSpeed", 2.5f);
    prefs.SetString("Name", "Wren");
    prefs.SetInt("LockedPlayer1", 0);
    // Five sets give four announcements, in the order of the sets. A number is announced as text
    // in its short form, 2.5 and not 2.500000, and going back to 0 is a change like another.
    EXPECT_THAT(changes,
                ElementsAre("LockedPlayer1=1", "TopSpeed=2.5", "Name=Wren", "LockedPlayer1=0"));
}

TEST_F(PlatformTest, DeletingKeysForgetsThemAndTheFileFollows) {
    PreferenceStore prefs(PrefsFile());
    prefs.SetInt("A", 1);
    prefs.SetInt("B", 2);
    prefs.SetInt("C", 3);
    prefs.DeleteKey("B");
    // Deleting a key that was never set is accepted and leaves the others alone.
    prefs.DeleteKey("Missing");
    EXPECT_FALSE(prefs.HasKey("B"));
    EXPECT_EQ(prefs.GetInt("B", -1), -1);
    prefs.Save();
    // Both sides are parsed, so neither the order of the keys nor the spacing in the file matters
    // here.
    EXPECT_EQ(nlohmann::json::parse(ReadText(PrefsFile())),
              nlohmann::json::parse(R"({"A":1,"C":3})"));

    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("A"));
    prefs.Save();
    // Here the raw text is compared: a store emptied by DeleteAll still writes a file, holding an
    // empty object, rather than leaving the old values on disk or removing the file.
    EXPECT_EQ(ReadText(PrefsFile()), "{}");
    EXPECT_FALSE(PreferenceStore(PrefsFile()).HasKey("C"));
}

TEST_F(PlatformTest, ASaveWritesTheWholeFileAndItReadsBack) {
    {
        // The block ends this store before the file is looked at, so what follows can come only
        // from the disk.
        PreferenceStore prefs(PrefsFile());
        prefs.SetInt("Min", INT_MIN);
        prefs.SetInt("Max", INT_MAX);
        // A whole float has to reach the file in a form that still reads as a float. As a bare 3
        // it would come back as an integer, and GetFloat would answer its default.
        prefs.SetFloat("Whole", 3.0f);
        prefs.SetFloat("Tiny", -0.0001f);
        // A quote, a line break and a backslash need escaping in JSON, and the two accented
        // letters are two bytes each in UTF-8. Getting any of them wrong changes the text or
        // spoils the file.
        prefs.SetString("Quote", "say \"hi\"\n\\ \xC3\xA9t\xC3\xA9");
        prefs.SetString("Empty", "");
        prefs.Save();
        // The one entry shows that the temporary file of the atomic write is gone once Save
        // returns.
        EXPECT_THAT(FilesIn(dataFolder.path()), ElementsAre("preferences.json"));
    }
    const auto json = nlohmann::json::parse(ReadText(PrefsFile()));
    EXPECT_TRUE(json.is_object());
    EXPECT_EQ(json.size(), 6u);

    PreferenceStore again(PrefsFile());
    EXPECT_EQ(again.GetInt("Min"), INT_MIN);
    EXPECT_EQ(again.GetInt("Max"), INT_MAX);
    EXPECT_EQ(again.GetFloat("Whole"), 3.0f);
    EXPECT_EQ(again.GetInt("Whole", -1), -1);  // still a float after the round trip
    EXPECT_EQ(again.GetFloat("Tiny"), -0.0001f);
    EXPECT_EQ(again.GetString("Quote"), "say \"hi\"\n\\ \xC3\xA9t\xC3\xA9");
    EXPECT_TRUE(again.HasKey("Empty"));
    // The default "x" tells a stored empty text from a missing key, which would answer "x".
    EXPECT_EQ(again.GetString("Empty", "x"), "");
}

TEST_F(PlatformTest, FloatsRoundTripBitForBit) {
    // The fixed values are the awkward ones: negative zero, the smallest and largest normal
    // values, subnormals, and fractions with no exact binary form. 16777217 is one above 2 to the
    // 24th, which a float cannot hold, so the literal itself is already 16777216.
    std::vector<float> values = {0.1f,         1.0f / 3.0f, -0.0f,       FLT_MIN, FLT_MAX, -FLT_MAX,
                                 FLT_TRUE_MIN, FLT_EPSILON, 16777217.0f, 1e-40f,  0.3f};
    // A fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    while (values.size() < 5000) {
        // Taking 32 random bits as a float reaches the whole range of exponents, where a uniform
        // distribution would hardly touch the tiny values. NaN and the infinities are dropped, as
        // JSON has no number for them.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(f))
            values.push_back(f);
    }
    {
        PreferenceStore prefs(PrefsFile());
        for (std::size_t i = 0; i < values.size(); ++i)
            prefs.SetFloat(fmt::format("f{}", i), values[i]);
        prefs.Save();
    }
    PreferenceStore again(PrefsFile());
    int mismatches = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A lost key answers NaN, whose bits match none of the finite values, so it is counted as
        // a mismatch and cannot pass by accident.
        const float read = again.GetFloat(fmt::format("f{}", i), std::nanf(""));
        // Bits are compared because == holds 0.0 and -0.0 equal and would miss a lost sign.
        if (std::bit_cast<std::uint32_t>(read) != std::bit_cast<std::uint32_t>(values[i])) {
            ADD_FAILURE() << fmt::format("{} came back as {}", values[i], read);
            // Stops at the eleventh mismatch, so that a broken conversion does not print thousands
            // of lines.
            if (++mismatches > 10)
                break;
        }
    }
}

TEST_F(PlatformTest, ASaveWithoutChangesWritesNothing) {
    int writes = 0;
    // The event belongs to the class and not to one writer, so this hears writes the store makes
    // through a writer the test never sees.
    auto counting = engine::AtomicFileWriter::fileWritten.Subscribe(
        [&](const std::filesystem::path&, std::size_t) { ++writes; });
    PreferenceStore prefs(PrefsFile());
    prefs.Save();
    // Saving an untouched store does not even create the file.
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));

    prefs.SetInt("A", 1);
    prefs.Save();
    prefs.SetInt("A", 1);  // the same value
    prefs.Save();
    // Three saves, one write: the first had nothing to store, and the last followed a set that
    // changed nothing.
    EXPECT_EQ(writes, 1);
}

struct DamagedCase {
    const char* name;
    // A std::string, since the garbage case begins with a zero byte. Passed as a plain C string it
    // would end there and turn into the empty-file case, which is why that case gives its length
    // of 10.
    std::string contents;
};

// GoogleTest finds this through the argument's type and prints the case's name in a failure,
// instead of the raw bytes of the struct. The case types below have their own for the same reason.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class PreferencesDamagedTest : public PlatformTest,
                               public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PreferencesDamagedTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    WriteText(PrefsFile(), GetParam().contents);
    PreferenceStore prefs(PrefsFile());

    EXPECT_FALSE(prefs.HasKey("Quality"));
    EXPECT_EQ(prefs.GetInt("Quality", 4), 4);
    // One warning for the whole file, however much of it is broken.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "preferences.json.damaged"));
    EXPECT_EQ(ReadText(dataFolder.path() / "preferences.json.damaged"), GetParam().contents);

    // The next save replaces the damaged file; the copy stays.
    prefs.SetInt("Quality", 1);
    // Writing over the damaged file is allowed here because its contents already lie in the copy.
    // Where no copy could be made, the save is refused, as a later test shows.
    prefs.Save();
    EXPECT_EQ(PreferenceStore(PrefsFile()).GetInt("Quality"), 1);
    EXPECT_EQ(ReadText(dataFolder.path() / "preferences.json.damaged"), GetParam().contents);
}

INSTANTIATE_TEST_SUITE_P(Files, PreferencesDamagedTest,
                         ::testing::Values(DamagedCase{"CutShort", R"({"Quality":2,"Name":"Wr)"},
                                           DamagedCase{"NotAnObject", R"([["Quality",2]])"},
                                           DamagedCase{"EmptyFile", ""},
                                           DamagedCase{"Garbage",
                                                       std::string("\x00\xff\x13garbage", 10)},
                                           DamagedCase{"Null", "null"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformTest, AValueOfNoKnownKindIsSkippedAndTheRestKept) {
    // The file is a valid object, so damage is judged value by value: the array and the null bring
    // a warning each, the two good values are kept, and no copy is put aside.
    WriteText(PrefsFile(), R"({"Quality":2,"Flags":[1,2],"Name":"Wren","Off":null})");
    PreferenceStore prefs(PrefsFile());

    EXPECT_EQ(prefs.GetInt("Quality"), 2);
    EXPECT_EQ(prefs.GetString("Name"), "Wren");
    EXPECT_FALSE(prefs.HasKey("Flags"));
    EXPECT_FALSE(prefs.HasKey("Off"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_FALSE(std::filesystem::exists(dataFolder.path() / "preferences.json.damaged"));
}

struct OutOfRangeCase {
    const char* name;
    // The number as it stands in the file, pasted in unquoted. It is text so that values no C++
    // literal could hold can be tried as well.
    const char* json;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* os) {
    *os << c.name;
}

class PreferencesOutOfRangeTest : public PlatformTest,
                                  public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(PreferencesOutOfRangeTest, IsIgnoredWithTheWarningOfAWrongKindAndNeverWrittenBack) {
    // Doubled braces are literal ones to fmt. With 1e300 the file reads
    // {"MusicPreference":1e300,"Quality":2}, a valid neighbour beside the bad value.
    WriteText(PrefsFile(), fmt::format(R"({{"MusicPreference":{},"Quality":2}})", GetParam().json));
    PreferenceStore prefs(PrefsFile());

    // Read as an int, 4294967296 would wrap to 0 and switch the music off.
    EXPECT_FALSE(prefs.HasKey("MusicPreference"));
    EXPECT_EQ(prefs.GetInt("MusicPreference", 1), 1);
    EXPECT_EQ(prefs.GetFloat("MusicPreference", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetInt("Quality"), 2);
    // An ASSERT, since the next line reads the first entry, which is not there if nothing was
    // logged.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.entries()[0].text,
              "Preference 'MusicPreference' has a value of no known kind or out of its kind's "
              "range; it is ignored");
    EXPECT_FALSE(std::filesystem::exists(dataFolder.path() / "preferences.json.damaged"));

    // Kept, a float beyond its range would go back to the file as null.
    prefs.SetInt("Quality", 3);
    prefs.Save();
    // The ignored key is gone from the file after the save: what the store did not take in, it
    // does not write back.
    EXPECT_EQ(nlohmann::json::parse(ReadText(PrefsFile())),
              nlohmann::json::parse(R"({"Quality":3})"));
}

// A 1 and 400 zeros, far beyond the largest double of about 1.8e308. The case keeps only the
// pointer from c_str(), so the string has to live as long as the tests and must not be changed.
const std::string kFourHundredDigits = [] {
    std::string digits(401, '0');
    digits[0] = '1';
    return digits;
}();

INSTANTIATE_TEST_SUITE_P(
    Values, PreferencesOutOfRangeTest,
    ::testing::Values(OutOfRangeCase{"AnIntOfThirtyThreeBits", "4294967296"},
                      OutOfRangeCase{"AnIntJustAboveTheRange", "2147483648"},
                      OutOfRangeCase{"AnIntJustBelowTheRange", "-2147483649"},
                      OutOfRangeCase{"TheLargestUnsigned", "18446744073709551615"},
                      OutOfRangeCase{"AFloatOfADoublesSize", "1e300"},
                      OutOfRangeCase{"AFloatJustBeyondTheRange", "3.5e38"},
                      OutOfRangeCase{"ANegativeFloatBeyondTheRange", "-1e39"},
                      // Beyond a double, which the JSON reader refuses.
                      OutOfRangeCase{"ANumberBeyondADouble", "1e400"},
                      OutOfRangeCase{"ANegativeNumberBeyondADouble", "-1.5E+400"},
                      OutOfRangeCase{"AnIntOfFourHundredDigits", kFourHundredDigits.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformTest, ValuesAtTheEdgesOfTheirRangeAreKept) {
    // The counterpart of the cases above: the outermost values that still fit. 3.4028235e38 rounds
    // to FLT_MAX, and 1e-50, too small for a float, becomes 0 and is kept, since losing a tiny
    // value is not the same as leaving the range.
    WriteText(PrefsFile(),
              R"({"Max":2147483647,"Min":-2147483648,"Big":3.4028235e38,"Tiny":1e-50})");
    PreferenceStore prefs(PrefsFile());
    EXPECT_EQ(prefs.GetInt("Max"), INT_MAX);
    EXPECT_EQ(prefs.GetInt("Min"), INT_MIN);
    EXPECT_EQ(prefs.GetFloat("Big"), FLT_MAX);
    // The default 1 shows that the 0 is the stored value and not a missing key.
    EXPECT_EQ(prefs.GetFloat("Tiny", 1), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(PlatformTest, EachDamagedFileIsKeptUnderANewNameNeverReplacingNorFollowingOne) {
    // A link where the first copy would go, to a file outside the data folder.
    const testsupport::TemporaryFolder elsewhere;
    const std::filesystem::path outside = elsewhere.path() / "outside";
    WriteText(outside, "not to be touched");
    // A store that opened this name for writing would follow the link and overwrite the file
    // outside. The name has to count as taken because the link is there, whatever it points to.
    std::filesystem::create_symlink(outside, dataFolder.path() / "preferences.json.damaged");

    const std::vector<std::string> damaged = {R"({"Quality":)", "\x01\x02", R"([1])"};
    for (const std::string& contents : damaged) {
        // Each round puts new damage over the good file the last round saved, so three copies are
        // made in all.
        WriteText(PrefsFile(), contents);
        PreferenceStore prefs(PrefsFile());
        prefs.SetInt("Quality", 1);
        prefs.Save();
    }

    EXPECT_EQ(ReadText(outside), "not to be touched");
    EXPECT_TRUE(std::filesystem::is_symlink(dataFolder.path() / "preferences.json.damaged"));
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        // The plain name is taken by the link, so the copies move on to numbers: the first damaged
        // text goes to .damaged.1, the second to .2, the third to .3.
        const std::string copy = fmt::format("preferences.json.damaged.{}", i + 1);
        EXPECT_EQ(ReadText(dataFolder.path() / copy), damaged[i]) << copy;
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "it was kept as '" + (dataFolder.path() / copy).string() + "'"));
    }
}

TEST_F(PlatformTest, ADamagedFileThatCannotBeKeptAsideIsSaidSo) {
    // Every name a copy could take is taken.
    for (int i = 0; i < PreferenceStore::kMaxDamagedCopies; ++i) {
        WriteText(dataFolder.path() / (i == 0 ? std::string("preferences.json.damaged")
                                              : fmt::format("preferences.json.damaged.{}", i)),
                  "kept");
    }
    WriteText(PrefsFile(), R"({"Quality":)");
    PreferenceStore prefs(PrefsFile());

    EXPECT_FALSE(prefs.HasKey("Quality"));
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    const std::string& warning = log.entries()[0].text;
    EXPECT_THAT(warning, HasSubstr("could not be read"));
    // Of all the names tried, the warning gives the first, without a number.
    EXPECT_THAT(warning,
                HasSubstr("nor kept aside as '" +
                          (dataFolder.path() / "preferences.json.damaged").string() + "'"));
    EXPECT_THAT(warning, ::testing::Not(HasSubstr("it was kept as")));

    // With no copy of it anywhere, the damaged file is all there is: it is never written over.
    prefs.SetInt("Quality", 1);
    prefs.Save();
    prefs.Save();
    EXPECT_EQ(ReadText(PrefsFile()), R"({"Quality":)");
    // One warning came from loading and one from the first refused save. The second save is
    // refused as well but adds no line, so a game that saves often does not fill its log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);  // the refusal, once
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preferences not saved"));
}

TEST_F(PlatformTest, AFailedWriteIsLoggedOnceAndTheValuesWaitInMemoryForTheNext) {
    // The store is made while no file exists, so it counts as read and may save. Had the folder
    // been there first, saves would be refused with a warning instead of failing with an error.
    PreferenceStore prefs(PrefsFile());
    prefs.SetInt("Quality", 1);
    // A folder in the file's place takes no write, as a full disk would not.
    std::filesystem::create_directories(PrefsFile() / "kept");
    EXPECT_NO_THROW(prefs.Save());
    prefs.SetInt("Quality", 2);
    EXPECT_NO_THROW(prefs.Save());
    EXPECT_EQ(prefs.GetInt("Quality"), 2);
    // Two failed saves, one error line. The ASSERT guards the reads of the first entry below.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_THAT(log.entries()[0].text, HasSubstr("Preferences not saved ("));
    EXPECT_THAT(log.entries()[0].text, HasSubstr("they are kept in memory"));

    std::filesystem::remove_all(PrefsFile());
    // Nothing was set since the last failure, yet this save must write. It does so only if a
    // failed write leaves the store marked as changed; otherwise it would be skipped like a save
    // without changes.
    prefs.Save();
    EXPECT_EQ(PreferenceStore(PrefsFile()).GetInt("Quality"), 2);
}

TEST_F(PlatformTest, EveryLineTheStoreLogsIsAlsoHandedToItsListeners) {
    std::vector<std::string> lines;
    // The event is shared by all stores, so one subscription made before either of them hears
    // both, including what they log while being constructed.
    auto listening = PreferenceStore::logged.Subscribe(
        [&](const engine::LogEntry& entry) { lines.push_back(entry.text); });
    WriteText(PrefsFile(), R"({"Flags":[1]})");
    { PreferenceStore prefs(PrefsFile()); }
    WriteText(PrefsFile(), R"({"Quality":)");
    { PreferenceStore prefs(PrefsFile()); }
    std::vector<std::string> logged;
    for (const engine::LogEntry& entry : log.entries())
        logged.push_back(entry.text);
    EXPECT_EQ(lines, logged);
    // One line for the skipped value and one for the damaged file. The count also keeps the
    // comparison above from passing on two empty lists.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(PlatformTest, AKeyTooLongToQuoteIsCutInItsWarning) {
    // Only the first 60 characters and three dots reach the log, so a broken file cannot put a
    // line of 100000 characters there.
    const std::string key(100000, 'k');
    WriteText(PrefsFile(), fmt::format(R"({{"{}":[1]}})", key));
    PreferenceStore prefs(PrefsFile());
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.entries()[0].text,
              fmt::format("Preference '{}...' has a value of no known kind or out of its kind's "
                          "range; it is ignored",
                          std::string(60, 'k')));
}

struct FileCheckCase {
    const char* name;
    // Puts whatever the case needs at the given path; it may be nothing at all, a link or a
    // folder.
    std::function<void(const std::filesystem::path&)> plant;
    PreferenceStore::FileCheck::Outcome outcome;
    // How many values a store would keep, not how many the file holds: skipped ones do not count.
    std::size_t values;
};

void PrintTo(const FileCheckCase& c, std::ostream* os) {
    *os << c.name;
}

class PreferencesFileCheckTest : public PlatformTest,
                                 public ::testing::WithParamInterface<FileCheckCase> {};

// Check and the constructor both judge the same file, and the two must not drift apart. Check goes
// first, since building a store may put a copy aside and so alter what Check would see.
TEST_P(PreferencesFileCheckTest, AgreesWithWhatTheStoreDoesAndChangesNothing) {
    GetParam().plant(PrefsFile());
    // The empty braces are the end iterator. Unsorted lists will do, as an unchanged folder is
    // listed twice. Only names are compared, so this shows that no entry came or went.
    const std::vector<std::filesystem::path> before{
        std::filesystem::directory_iterator(dataFolder.path()), {}};
    const PreferenceStore::FileCheck check = PreferenceStore::Check(PrefsFile());
    EXPECT_EQ(check.outcome, GetParam().outcome);
    EXPECT_EQ(check.values, GetParam().values);
    // A reason is given exactly when the file was refused; a missing file is an ordinary start and
    // needs none.
    EXPECT_EQ(check.reason.empty(), check.outcome == PreferenceStore::FileCheck::Outcome::Missing ||
                                        check.outcome == PreferenceStore::FileCheck::Outcome::Read);
    EXPECT_EQ((std::vector<std::filesystem::path>{
                  std::filesystem::directory_iterator(dataFolder.path()), {}}),
              before);

    PreferenceStore prefs(PrefsFile());
    // Both levels are asked because the store reports a damaged file as a warning and one it
    // cannot read as an error.
    const bool refused = log.Contains(LogLevel::Error, "could not be read") ||
                         log.Contains(LogLevel::Warning, "could not be read");
    EXPECT_EQ(refused, check.outcome == PreferenceStore::FileCheck::Outcome::Damaged ||
                           check.outcome == PreferenceStore::FileCheck::Outcome::Unreadable);
}

using Outcome = PreferenceStore::FileCheck::Outcome;

// Links are resolved from the folder they lie in, so the first names nothing and the second names
// itself: a dangling link counts as no file, a loop as unreadable. In the last case only A counts,
// as B is an array and C lies beyond a double, which gives 1.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferencesFileCheckTest,
    ::testing::Values(
        FileCheckCase{"NoFile", [](const auto&) {}, Outcome::Missing, 0},
        FileCheckCase{"ADanglingLink",
                      [](const auto& file) { std::filesystem::create_symlink("gone", file); },
                      Outcome::Missing, 0},
        FileCheckCase{
            "ALinkLoop",
            [](const auto& file) { std::filesystem::create_symlink(file.filename(), file); },
            Outcome::Unreadable, 0},
        FileCheckCase{"AFolder",
                      [](const auto& file) { std::filesystem::create_directories(file / "x"); },
                      Outcome::Unreadable, 0},
        FileCheckCase{"Damaged", [](const auto& file) { WriteText(file, "{"); }, Outcome::Damaged,
                      0},
        FileCheckCase{"ValuesSomeSkipped",
                      [](const auto& file) { WriteText(file, R"({"A":1,"B":[2],"C":1e400})"); },
                      Outcome::Read, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformTest, APreferenceFileThatCannotBeReadIsLeftAsItWas) {
    // A folder in the file's place cannot be read, whoever runs the test (root reads anything
    // that permissions alone would keep from others).
    std::filesystem::create_directories(PrefsFile() / "kept");
    PreferenceStore prefs(PrefsFile());

    EXPECT_FALSE(prefs.HasKey("Quality"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be read"));
    // A copy needs the contents, and here there were none to be had, so nothing is put aside.
    EXPECT_FALSE(std::filesystem::exists(dataFolder.path() / "preferences.json.damaged"));

    prefs.SetInt("Quality", 1);
    EXPECT_EQ(prefs.GetInt("Quality"), 1);  // kept in memory for this run
    EXPECT_NO_THROW(prefs.Save());
    EXPECT_TRUE(std::filesystem::is_directory(PrefsFile() / "kept"));
    // After a failed read the store does not know what the file holds, so it will not replace it.
    // The values set in this run stay in memory only.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preferences not saved"));
}

TEST_F(PlatformTest, PlayerPrefsUseTheEnginesStoreInTheDataFolder) {
    engine::PlayerPrefs::SetInt("Quality", 2);
    engine::PlayerPrefs::SetFloat("LookSensitivity", 0.75f);
    engine::PlayerPrefs::SetString("Name", "Wren");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Quality"));
    engine::PlayerPrefs::Save();

    // A separate store on the same file, made after Save, so the values it answers have gone
    // through the disk and not through the engine's memory.
    PreferenceStore onDisk(PrefsFile());
    EXPECT_EQ(onDisk.GetInt("Quality"), 2);
    EXPECT_EQ(onDisk.GetFloat("LookSensitivity"), 0.75f);
    EXPECT_EQ(onDisk.GetString("Name"), "Wren");

    engine::PlayerPrefs::DeleteKey("Name");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Name", "guest"), "guest");
    engine::PlayerPrefs::DeleteAll();
    // No Save comes before this, so the deletion shows in memory at once.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality", -1), -1);
}

// No fixture here: this test owns its engine, so it can end it.
TEST(PlatformShutdownTest, PreferencesAreWrittenWhenTheEngineEnds) {
    // Declared before the engine so that it still listens while the engine shuts down. The folder
    // outlives the engine too, as the last write needs a place to go.
    engine::LogCapture log;
    testsupport::TemporaryFolder folder;
    {
        engine::Engine engine;
        // Set before the first preference is touched, so that the values go to the temporary
        // folder and not to the real data folder.
        engine.set_persistentDataPath(folder.path());
        // Nothing calls Save: the end of the block destroys the engine, and that has to write the
        // value.
        engine::PlayerPrefs::SetInt("TUTORIAL_STEP_SAVE_KEY", 4);
    }
    EXPECT_EQ(PreferenceStore(folder.path() / "preferences.json").GetInt("TUTORIAL_STEP_SAVE_KEY"),
              4);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// --- Atomic writes -------------------------------------------------------------------------

TEST_F(PlatformTest, AnAtomicWriteShowsNothingUntilItIsClosed) {
    const std::filesystem::path file = dataFolder.path() / "data.txt";
    WriteText(file, "old contents");
    std::vector<std::pair<std::string, std::size_t>> written;
    auto recording = engine::AtomicFileWriter::fileWritten.Subscribe(
        [&](const std::filesystem::path& p, std::size_t size) {
            written.emplace_back(p.filename().string(), size);
        });

    {
        engine::AtomicFileWriter writer(file);
        writer.Write(std::string_view("new "));
        // What was written so far is held elsewhere, so a reader sees the old contents until
        // Close.
        EXPECT_EQ(ReadText(file), "old contents");
        // Dropped without Close: the write is abandoned.
    }
    EXPECT_EQ(ReadText(file), "old contents");
    // An abandoned write removes its temporary file and, as the next line shows, is not announced.
    EXPECT_THAT(FilesIn(dataFolder.path()), ElementsAre("data.txt"));
    EXPECT_THAT(written, IsEmpty());

    engine::AtomicFileWriter writer(file);
    writer.Write(std::string_view("new "));
    writer.Write(std::string_view("contents"));
    writer.Close();
    EXPECT_EQ(ReadText(file), "new contents");
    EXPECT_THAT(FilesIn(dataFolder.path()), ElementsAre("data.txt"));
    // Two writes, one announcement, made at Close with the total size: 4 bytes and 8 make 12.
    EXPECT_THAT(written, ElementsAre(std::pair<std::string, std::size_t>("data.txt", 12)));
    // Once closed, a writer takes no more, since the file is already in place.
    EXPECT_THROW(writer.Write(std::string_view("more")), engine::IOException);
}

TEST_F(PlatformTest, AWriteThatCannotLandLeavesNoTemporaryFile) {
    // A folder stands where the file should go, so the final rename fails.
    const std::filesystem::path target = dataFolder.path() / "blocked";
    std::filesystem::create_directories(target / "inside");

    // Called on the spot, this carries the exception out of the catch block, so the checks below
    // run in the test itself and a write that wrongly succeeds shows up as an empty optional.
    const auto error = [&]() -> std::optional<engine::IOException> {
        try {
            engine::WriteFileAtomically(target, "text");
        } catch (const engine::IOException& e) {
            return e;
        }
        return std::nullopt;
    }();
    ASSERT_TRUE(error);
    EXPECT_THAT(error->what(), HasSubstr("blocked"));
    // The text had already gone to a temporary file when the rename failed, so the error path has
    // to remove that file.
    EXPECT_THAT(FilesIn(dataFolder.path()), ElementsAre("blocked"));
}

TEST_F(PlatformTest, LeftoverTemporariesOfACrashedWriteGoWhenTheFileIsFirstRead) {
    // What a crash in the middle of two writes leaves, beside files that only look alike.
    for (const char* name : {".preferences.json.0123456789abcdef.tmp",
                             ".preferences.json.fedcba.tmp", ".save.0011223344556677.tmp",
                             "preferences.json.tmp", ".preferences.json.tmp", "notes.txt"}) {
        std::ofstream(dataFolder.path() / name) << "partial";
    }
    // Constructing the store is enough to clean up. What goes has a leading dot, the store's own
    // file name, a part in hex digits, 16 or only 6 long, and .tmp. What stays lacks the dot,
    // lacks the hex part or belongs to another file, whose write may still be going on.
    PreferenceStore store(dataFolder.path() / "preferences.json");
    EXPECT_THAT(FilesIn(dataFolder.path()),
                ElementsAre(".preferences.json.tmp", ".save.0011223344556677.tmp", "notes.txt",
                            "preferences.json.tmp"));
}

TEST_F(PlatformTest, ReadingAMissingFileNamesIt) {
    try {
        engine::ReadFileBytes(dataFolder.path() / "absent.bin");
        ADD_FAILURE() << "no error";
    } catch (const engine::IOException& e) {
        EXPECT_THAT(e.what(), HasSubstr("absent.bin"));
    }
}

// --- The data folder's lock -----------------------------------------------------------------

class DataFolderLockTest : public ::testing::Test {
protected:
    // Two levels down, neither of which exists, so a lock has to create the parents as well.
    std::filesystem::path Data() const { return folder.path() / "games" / "brackenholt"; }
    testsupport::TemporaryFolder folder;
};

TEST_F(DataFolderLockTest, MakesAMissingFolderAndLeavesOnlyItsLockFileThere) {
    {
        const engine::DataFolderLock lock(Data());
        EXPECT_TRUE(std::filesystem::is_directory(Data()));
        EXPECT_THAT(FilesIn(Data()), ElementsAre(".lock"));
    }
    // The lock file stays after the lock is released, so its presence alone does not mean that the
    // folder is in use.
    EXPECT_THAT(FilesIn(Data()), ElementsAre(".lock"));
}

TEST_F(DataFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    // Each lock opens the file afresh, as a second process would, so they exclude each other.
    std::optional<engine::DataFolderLock> first(std::in_place, Data());
    const auto refused = testsupport::Thrown<engine::DataFolderError>(
        [&] { engine::DataFolderLock second(Data()); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->what(),
              "the data folder '" + Data().string() + "' is in use by another run");

    first.reset();
    // The lock file left by the first holder does not stand in the way of the next.
    EXPECT_NO_THROW(engine::DataFolderLock again(Data()));
}

TEST_F(DataFolderLockTest, AWriteProbeLeftByAKilledRunGoes) {
    std::filesystem::create_directories(Data());
    WriteText(Data() / ".write-probe", "x");
    const engine::DataFolderLock lock(Data());
    EXPECT_THAT(FilesIn(Data()), ElementsAre(".lock"));
}

struct UnusableCase {
    const char* name;
    /// Where the folder is asked for, inside the test's own folder.
    std::function<std::filesystem::path(const std::filesystem::path&)> make;
    // The end of the message, after "cannot be used: ". It has to match exactly, as the whole text
    // is compared.
    const char* reason;
};

void PrintTo(const UnusableCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFolderUnusableTest : public DataFolderLockTest,
                               public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(DataFolderUnusableTest, IsRefusedWithTheReasonAndLeftAsItWas) {
    // This file is both the obstacle in two of the cases and the witness that a refusal harms
    // nothing.
    WriteText(folder.path() / "notes", "kept");
    const std::filesystem::path asked = GetParam().make(folder.path());
    const auto refused =
        testsupport::Thrown<engine::DataFolderError>([&] { engine::DataFolderLock lock(asked); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->what(), fmt::format("the data folder '{}' cannot be used: {}",
                                           asked.string(), GetParam().reason));
    EXPECT_EQ(ReadText(folder.path() / "notes"), "kept");
    // No lock file, probe or half-made folder is left behind by a refused request.
    EXPECT_THAT(FilesIn(folder.path()), ElementsAre("notes"));
}

// Not writable by permission cannot be made here: the tests run as root, who may write
// anywhere. The write probe answers that case for everyone else.
INSTANTIATE_TEST_SUITE_P(
    Folders, DataFolderUnusableTest,
    ::testing::Values(
        UnusableCase{"AFile", [](const std::filesystem::path& in) { return in / "notes"; },
                     "it is not a folder"},
        UnusableCase{
            "TheNullDevice",
            [](const std::filesystem::path&) { return std::filesystem::path("/dev/null"); },
            "it is not a folder"},
        UnusableCase{"APathUnderAFile",
                     [](const std::filesystem::path& in) { return in / "notes" / "data"; },
                     "Not a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformTest, ReadingSomethingOtherThanAFileFailsNamingIt) {
    const std::filesystem::path folder = dataFolder.path() / "folder";
    std::filesystem::create_directory(folder);
    const std::filesystem::path pipe = dataFolder.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {folder, pipe}) {
        SCOPED_TRACE(path.filename().string());
        try {
            engine::ReadFileBytes(path);  // a pipe without a writer must not block
            ADD_FAILURE() << "no error";
        } catch (const engine::IOException& e) {
            // The quote before the colon closes the path in the message, so the path must end in
            // exactly this name.
            EXPECT_THAT(e.what(), HasSubstr(path.filename().string() + "': Not a regular file"));
        }
    }
}

TEST_F(PlatformTest, ANewFileIsWrittenWholeAndNeverReplacesWhatHasItsName) {
    const std::filesystem::path fresh = dataFolder.path() / "fresh.bin";
    const Bytes contents = {0, 1, 2, 250, 251};
    // The result tells the outcomes apart: true for a new file, false when the name is taken.
    // Other failures throw, as the next test shows.
    EXPECT_TRUE(engine::CreateNewFile(fresh, contents));
    EXPECT_EQ(ReadText(fresh), std::string(contents.begin(), contents.end()));

    std::ofstream(dataFolder.path() / "file") << "kept";
    std::filesystem::create_directory(dataFolder.path() / "folder");
    // The link points to nothing, so a check that follows links would call the name free. It is
    // taken all the same.
    std::filesystem::create_symlink("nowhere", dataFolder.path() / "link");
    for (const char* taken : {"fresh.bin", "file", "folder", "link"}) {
        SCOPED_TRACE(taken);
        EXPECT_FALSE(engine::CreateNewFile(dataFolder.path() / taken, Bytes{9, 9}));
    }
    EXPECT_EQ(ReadText(fresh), std::string(contents.begin(), contents.end()));
    EXPECT_EQ(ReadText(dataFolder.path() / "file"), "kept");
    EXPECT_TRUE(std::filesystem::is_directory(dataFolder.path() / "folder"));
    // Writing through the link would have created this file.
    EXPECT_FALSE(std::filesystem::exists(dataFolder.path() / "nowhere"));
}

TEST_F(PlatformTest, ANewFileThatCannotBeWrittenFailsNamingIt) {
    const std::filesystem::path inMissingFolder = dataFolder.path() / "missing" / "new.bin";
    try {
        // A missing parent folder is an error and not a taken name, so it throws instead of
        // answering false, and the folder is not created on the way.
        engine::CreateNewFile(inMissingFolder, Bytes{1});
        ADD_FAILURE() << "no error";
    } catch (const engine::IOException& e) {
        EXPECT_THAT(e.what(), HasSubstr("new.bin"));
    }
    EXPECT_THAT(FilesIn(dataFolder.path()), IsEmpty());
}

// --- Crypto helpers ------------------------------------------------------------------------

struct Pbkdf2Case {
    const char* password;
    const char* salt;
    int iterations;
    std::size_t length;
    const char* key;
};

TEST(CryptoTest, Pbkdf2HmacSha1MatchesThePublishedVectors) {
    // RFC 6070.
    const Pbkdf2Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
    };
    for (const Pbkdf2Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} / {} x{}", c.password, c.salt, c.iterations));
        // SHA-1 yields 20 bytes at a time, so the case of 25 bytes needs a second block, of which
        // it takes the first 5. The others end within one block and would not notice a mistake in
        // joining two.
        EXPECT_EQ(Hex(engine::crypto::Pbkdf2HmacSha1(ToBytes(c.password), ToBytes(c.salt),
                                                     c.iterations, c.length)),
                  c.key);
    }
}

// NIST SP 800-38A, F.2.5 (CBC-AES256).
constexpr const char* kNistKey = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
constexpr const char* kNistIv = "000102030405060708090a0b0c0d0e0f";
// 64 bytes, exactly four AES blocks. The published ciphertext has no padding, so only the first 64
// bytes of the output are compared with it.
constexpr const char* kNistPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
constexpr const char* kNistCipher =
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

/// Collects what an encrypting sink passes on.
struct Collect final : engine::ByteSink {
    // Both pointers are borrowed and must outlive the sink. The encrypting sink takes this object
    // over, so the results have to be collected outside it.
    Bytes* out;
    bool* closed;
    Collect(Bytes* o, bool* c) : out(o), closed(c) {}
    void Write(std::span<const std::uint8_t> bytes) override {
        // Appends, since the ciphertext may arrive in several pieces.
        out->insert(out->end(), bytes.begin(), bytes.end());
    }
    using ByteSink::Write;
    void Close() override { *closed = true; }
};

// Feeds the text in pieces of the given size, the last one shorter: 64 bytes in pieces of 33 go as
// 33 and 31. The size must not be 0, or the loop would never move on. An empty text makes no Write
// at all.
Bytes Encrypt(const Bytes& key, const Bytes& iv, const Bytes& plain, std::size_t chunk) {
    Bytes out;
    bool closed = false;
    engine::crypto::AesCbcEncryptingSink sink(key, iv, std::make_unique<Collect>(&out, &closed));
    for (std::size_t i = 0; i < plain.size(); i += chunk)
        sink.Write(std::span(plain).subspan(i, std::min(chunk, plain.size() - i)));
    // The padding can be written only once the end of the text is known, so without Close the last
    // block would be missing. Close also has to reach the inner sink, which the next line checks.
    sink.Close();
    EXPECT_TRUE(closed);
    return out;
}

TEST(CryptoTest, EncryptionMatchesTheNistVectorHoweverTheTextArrives) {
    const Bytes key = FromHex(kNistKey), iv = FromHex(kNistIv), plain = FromHex(kNistPlain);
    // Sizes below a block, exactly one, just over two, and the whole text at once, so that bytes
    // left over between calls are carried on correctly.
    for (std::size_t chunk : {1u, 7u, 16u, 33u, 64u}) {
        SCOPED_TRACE(chunk);
        const Bytes out = Encrypt(key, iv, plain, chunk);
        ASSERT_EQ(out.size(), 80u);  // four blocks and a block of padding
        EXPECT_EQ(Hex(std::span(out).first(64)), kNistCipher);
        EXPECT_EQ(engine::crypto::AesCbcDecrypt(key, iv, out), plain);
    }
}

TEST(CryptoTest, PaddingFillsTheLastBlockForEveryLength) {
    const Bytes key(32, 0x11), iv(16, 0x22);
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        SCOPED_TRACE(length);
        const Bytes plain(length, 0x5a);
        const Bytes out = Encrypt(key, iv, plain, 5);
        // Padding is added even when the text ends on a block edge, so that it can always be told
        // from the text: 0 bytes give 16, 15 give 16, 16 give 32 and 100 give 112.
        EXPECT_EQ(out.size(), (length / 16 + 1) * 16);
        EXPECT_EQ(engine::crypto::AesCbcDecrypt(key, iv, out), plain);
    }
}

TEST(CryptoTest, CiphertextsThatDoNotDecryptAreRefused) {
    const Bytes key(32, 0x11), iv(16, 0x22);
    const Bytes good = Encrypt(key, iv, ToBytes(R"({"currency":100})"), 16);
    Bytes wrongKey = key;
    // One flipped bit is enough to make another key. Key, iv and text are fixed, so the outcome is
    // the same on each run.
    wrongKey[0] ^= 1;
    // The text is 16 bytes, so its ciphertext is 32; without the last 3 bytes it is 29, which is
    // no whole number of blocks.
    const Bytes cut(good.begin(), good.end() - 3);

    using engine::crypto::AesCbcDecrypt;
    using engine::crypto::CryptoException;
    // Even an empty text encrypts to one block of padding, so an empty ciphertext cannot have come
    // from the sink.
    EXPECT_THROW(AesCbcDecrypt(key, iv, Bytes()), CryptoException);
    EXPECT_THROW(AesCbcDecrypt(key, iv, cut), CryptoException);
    EXPECT_THROW(AesCbcDecrypt(wrongKey, iv, good), CryptoException);
    // A key or iv of the wrong length is the caller's mistake and has an exception of its own,
    // apart from data that does not decrypt. The key has to be 32 bytes, the iv 16.
    EXPECT_THROW(AesCbcDecrypt(Bytes(16, 0), iv, good), engine::ArgumentException);
    EXPECT_THROW(AesCbcDecrypt(key, Bytes(8, 0), good), engine::ArgumentException);
}

TEST(CryptoTest, RandomBytesComeInTheAskedNumberAndDiffer) {
    const Bytes a = engine::crypto::RandomBytes(16);
    const Bytes b = engine::crypto::RandomBytes(16);
    EXPECT_EQ(a.size(), 16u);
    // Two honest draws of 16 bytes match with a chance of one in 2 to the 128th, so a failure here
    // means the source repeats itself.
    EXPECT_NE(a, b);
    EXPECT_TRUE(engine::crypto::RandomBytes(0).empty());
}

// --- Reading record fields -----------------------------------------------------------------

struct IntCase {
    const char* json;
    std::optional<int> value;  // nothing: refused
};

// What counts is the value, not how it is written: 2.147483647e9 is whole and fits, 1.5 and 3e9
// are refused. The two largest numbers need more than a signed 64-bit integer; cut down to an int,
// 18446744073709551615 would pass as -1 and 9223372036854775808 as 0.
TEST(JsonReadTest, AWholeNumberReadsInAnyForm) {
    const IntCase cases[] = {
        {"100", 100},
        {"1e2", 100},
        {"1E2", 100},
        {"100.0", 100},
        {"1.00e+2", 100},
        {"-5", -5},
        {"-0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2.147483647e9", INT_MAX},
        {"1.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"3e9", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"\"100\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[100]", std::nullopt},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.json);
        const auto object = nlohmann::json::parse(fmt::format(R"({{"n":{}}})", c.json));
        // A value found in none of the cases, so a read that does nothing is noticed, and a
        // refused one can be seen to leave the field as it was.
        int field = 42;
        if (c.value) {
            engine::json::Read(object, "n", field);
            EXPECT_EQ(field, *c.value);
        } else {
            EXPECT_THROW(engine::json::Read(object, "n", field), engine::InvalidCastException);
            EXPECT_EQ(field, 42);
        }
    }
}

struct FloatCase {
    const char* json;
    std::optional<float> value;
};

// Too small is accepted and too large is not: 1e-50 reads as 0, while 1e39 would become infinity
// and is refused. A number in quotes is a text and is not converted.
TEST(JsonReadTest, AFloatReadsInAnyNumberForm) {
    const FloatCase cases[] = {
        {"1", 1.0f},
        {"0.5", 0.5f},
        {"5e-1", 0.5f},
        {"5E-1", 0.5f},
        {"-0.25", -0.25f},
        {"1.0e0", 1.0f},
        {"0.1", 0.1f},
        {"3", 3.0f},
        {"3.4028235e38", FLT_MAX},
        {"-3.4028235e38", -FLT_MAX},
        {"1e-50", 0.0f},
        {"1e39", std::nullopt},
        {"-1e39", std::nullopt},
        {"\"0.5\"", std::nullopt},
        {"false", std::nullopt},
        {"null", std::nullopt},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.json);
        const auto object = nlohmann::json::parse(fmt::format(R"({{"v":{}}})", c.json));
        float field = 42;
        if (c.value) {
            engine::json::Read(object, "v", field);
            EXPECT_EQ(field, *c.value);
        } else {
            EXPECT_THROW(engine::json::Read(object, "v", field), engine::InvalidCastException);
            EXPECT_EQ(field, 42.0f);
        }
    }
}

TEST(JsonReadTest, TextsAndMissingKeys) {
    const auto object = nlohmann::json::parse(R"({"id":"L1","none":null,"n":5})");
    std::string id = "x", none = "x", missing = "kept";
    engine::json::Read(object, "id", id);
    // For a text, null reads as empty and overwrites the field, unlike a missing key, which leaves
    // it alone. For numbers, null is refused, as the tables above show.
    engine::json::Read(object, "none", none);
    engine::json::Read(object, "absent", missing);
    EXPECT_EQ(id, "L1");
    EXPECT_EQ(none, "");
    EXPECT_EQ(missing, "kept");
    EXPECT_THROW(engine::json::Read(object, "n", id), engine::InvalidCastException);

    int count = 7;
    float volume = 0.5f;
    // A missing key is no error for numbers either: the value the field already had serves as the
    // default.
    engine::json::Read(object, "absent", count);
    engine::json::Read(object, "absent", volume);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(volume, 0.5f);
}

TEST(JsonReadTest, AFloatIsWrittenAsTheShortestTextThatReadsBackToIt) {
    for (float f : {0.1f, 0.6f, 1.0f / 3.0f, 1.0f, FLT_MAX, FLT_TRUE_MIN}) {
        SCOPED_TRACE(f);
        engine::json::Ordered json;
        // The value goes out as text and is parsed again, so the check covers what is really
        // written and not only the object in memory.
        json["v"] = engine::json::FromFloat(f);
        float back = 0;
        engine::json::Read(nlohmann::json::parse(json.dump()), "v", back);
        EXPECT_EQ(back, f);
    }
    engine::json::Ordered json;
    // Simply widened to a double, 0.6f would be written as 0.6000000238418579, which reads back
    // just as well but is not the shortest text.
    json["v"] = engine::json::FromFloat(0.6f);
    EXPECT_EQ(json.dump(), R"({"v":0.6})");
}

// --- Data folder and device id -------------------------------------------------------------

// The names a game gives its app.
const engine::AppNames kNames{.dataFolder = "brackenholt",
                              .deviceIdVariable = "BRACKENHOLT_DEVICE_ID",
                              .fallbackDeviceId = "brackenholt-unknown-device"};

class EnvironmentTest : public ::testing::Test {
protected:
    // Notes the old value before changing it, with nothing for a variable that was not set, and
    // copies the text, since setenv may invalidate what getenv returned. A null value removes the
    // variable, which is not the same as setting it to "".
    void Set(const char* name, const char* value) {
        if (const char* old = std::getenv(name))
            m_Saved.emplace_back(name, std::string(old));
        else
            m_Saved.emplace_back(name, std::nullopt);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentTest() override {
        // Undoes the changes newest first, because a variable may be set more than once.
        // XDG_DATA_HOME is set three times in the next test; going backwards, the last value put
        // back is the one from before the test, while going forwards would leave it at "".
        for (auto it = m_Saved.rbegin(); it != m_Saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_Saved;
};

TEST_F(EnvironmentTest, TheDataFolderFollowsXdgThenHome) {
    Set("XDG_DATA_HOME", "/srv/data");
    Set("HOME", "/home/wren");
    EXPECT_EQ(engine::DefaultPersistentDataPath(kNames),
              std::filesystem::path("/srv/data/brackenholt"));
    // An empty variable counts as not set; taken literally it would give a path without a base
    // folder.
    Set("XDG_DATA_HOME", "");
    EXPECT_EQ(engine::DefaultPersistentDataPath(kNames),
              std::filesystem::path("/home/wren/.local/share/brackenholt"));
    Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(engine::DefaultPersistentDataPath(kNames),
              std::filesystem::path("/home/wren/.local/share/brackenholt"));
}

TEST_F(EnvironmentTest, TheDeviceIdComesFromTheOptionThenTheEnvironmentThenTheMachine) {
    Set("BRACKENHOLT_DEVICE_ID", "from-environment");
    EXPECT_EQ(engine::ResolveDeviceId(std::string("from-option"), kNames), "from-option");
    // An empty option counts as none given, so the environment is asked next, as it is for
    // nullopt.
    EXPECT_EQ(engine::ResolveDeviceId(std::string(), kNames), "from-environment");
    EXPECT_EQ(engine::ResolveDeviceId(std::nullopt, kNames), "from-environment");

    Set("BRACKENHOLT_DEVICE_ID", nullptr);
    // The test reads the real file itself to learn what to expect. Where there is none, or it is
    // empty, this part is skipped and not failed, since the result would then be the fallback.
    std::ifstream machine("/etc/machine-id");
    std::string machineId;
    if (!machine || !std::getline(machine, machineId) || machineId.empty())
        GTEST_SKIP() << "this machine has no /etc/machine-id";
    EXPECT_EQ(engine::ResolveDeviceId(std::nullopt, kNames), machineId);
}

TEST_F(EnvironmentTest, WithoutAnyDeviceIdAFixedOneIsUsedWithAWarning) {
    // The variable comes before the machine's file, so one set outside the test would hide
    // everything checked here.
    Set("BRACKENHOLT_DEVICE_ID", nullptr);
    engine::LogCapture log;
    testsupport::TemporaryFolder folder;
    WriteText(folder.path() / "empty-machine-id", "");
    WriteText(folder.path() / "machine-id", "0123abcd\n");
    // The third argument stands in for the system's own file, so the result does not depend on the
    // machine. The line break at the end of the file is not part of the id.
    EXPECT_EQ(engine::ResolveDeviceId(std::nullopt, kNames, folder.path() / "machine-id"),
              "0123abcd");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    for (const char* file : {"absent", "empty-machine-id"}) {
        SCOPED_TRACE(file);
        // Emptied for each round, so that the warning found below is from this file and not from
        // the one before.
        log.Clear();
        EXPECT_EQ(engine::ResolveDeviceId(std::nullopt, kNames, folder.path() / file),
                  "brackenholt-unknown-device");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "the save file is keyed to a fixed one"));
    }
}

}  // namespace
