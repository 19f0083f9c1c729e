// The save file as bytes on disk: its layout checked with the openssl command-line tool, how
// records are written and read, and what a failed or interrupted save leaves behind.

#include "game/Core/Data/SaveFiles.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

namespace {
using namespace savetests;
using Core::Data::SaveKey;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using TowerDefense::Game::GameDataStore;
using TowerDefense::Game::LevelSaveData;

// The four currency amounts differ from one another, as do the three volumes, so two fields
// swapped while writing or reading would show. The volumes are exact in binary and print as short
// decimals.
GameDataStore SampleRecord() {
    GameDataStore record;
    record.masterVolume = 0.75f;
    record.sfxVolume = 0.5f;
    record.musicVolume = 0.25f;
    record.currency = 250;
    record.gemCurrency = 7;
    record.lifeCurrency = 3;
    record.starCurrency = 5;
    record.completedLevels = {LevelSaveData("L1", 2), LevelSaveData("L2", 3)};
    return record;
}

class SaveFileTest : public testsupport::EngineTest {
protected:
    // The file Saver("save") writes, as the fixture's data folder is the persistent data path.
    std::filesystem::path SavePath() const { return dataFolder.path() / "save"; }
    std::filesystem::path Scratch(const char* name) const { return dataFolder.path() / name; }

    // Puts a save in place without going through Saver, so a test can load text that the game
    // itself would not write, such as unknown or missing keys.
    void Plant(std::string_view text) {
        WriteBytes(SavePath(), EncryptSave(text, KeyFor(kDeviceId)));
    }

    // Reads the file back without Saver, so what was written can be checked apart from the code
    // that loads it.
    std::string SavedText() { return DecryptSave(ReadBytes(SavePath()), KeyFor(kDeviceId)); }

    /// The key as the openssl tool derives it: PBKDF2-HMAC-SHA1, 1000 rounds, 32 bytes.
    std::string OpensslKey(std::string_view deviceId) {
        // The salt is passed as hex because it is raw bytes. The device id goes into the command
        // unquoted, so it must hold no character the shell would interpret.
        const CommandResult kdf = RunCommand(fmt::format(
            "openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:{} -kdfopt hexsalt:{} "
            "-kdfopt iter:1000 PBKDF2",
            deviceId, Hex(SaveKey::s_Salt)));
        std::string key;
        for (char c : kdf.output) {
            // The tool prints the key as hex pairs with separators. Keeping only the hex digits in
            // lower case turns "0A:1F" into "0a1f", the form its -K option accepts.
            if (std::isxdigit(static_cast<unsigned char>(c)))
                key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // A failure here is recorded without stopping, and the caller still gets whatever digits
        // were collected.
        EXPECT_EQ(kdf.status, 0) << "openssl kdf failed";
        return key;
    }

    /// Decrypts the save file with the openssl tool: the vector is the file's first 16 bytes,
    /// the ciphertext the rest.
    CommandResult OpensslDecrypt(const std::string& keyHex) {
        // The file must hold at least 16 bytes, since the split below takes that many without
        // looking at the size.
        const Bytes file = ReadBytes(SavePath());
        const std::filesystem::path ciphertext = Scratch("ciphertext.bin");
        WriteBytes(ciphertext, Bytes(file.begin() + 16, file.end()));
        // The enc command takes the vector as an argument and not from its input, hence the
        // separate ciphertext file. With -K the key is used as it stands, with no password step in
        // between.
        return RunCommand(
            fmt::format("openssl enc -d -aes-256-cbc -K {} -iv {} -in '{}' 2>/dev/null", keyHex,
                        Hex(std::span(file).first(16)), ciphertext.string()));
    }
};

// The record is given as a function, so it is built when the test runs and not while the cases are
// being registered.
struct LayoutCase {
    const char* name;
    std::function<GameDataStore()> record;
    std::string_view json;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFileLayoutTest : public SaveFileTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SaveFileLayoutTest, OpensslDecryptsTheFileToTheCompactRecord) {
    REQUIRE_OPENSSL();
    // The file is written by the game's code and from here on read only by the openssl tool, so a
    // mistake made alike in the game's encryption and decryption could not hide.
    Saver("save").Save(GetParam().record());

    const std::string key = OpensslKey(kDeviceId);
    // Compared without printing: a key is never shown, not even a test device's.
    EXPECT_TRUE(FromHex(key) == SaveKey::Derive()) << "the game's key differs from openssl's";
    const CommandResult decrypted = OpensslDecrypt(key);
    EXPECT_EQ(decrypted.status, 0) << "openssl could not decrypt the save file";
    EXPECT_EQ(decrypted.output, GetParam().json);

    // The vector, then whole PKCS#7-padded blocks of the text.
    const std::size_t size = std::filesystem::file_size(SavePath());
    // The padding adds 1 to 16 bytes, so a text of whole blocks still gains one. A text of 32
    // bytes gives 48 bytes of ciphertext and a file of 64; so does a text of 33.
    EXPECT_EQ(size, 16 + (GetParam().json.size() / 16 + 1) * 16);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SaveFileLayoutTest,
    ::testing::Values(
        LayoutCase{"Fresh", [] { return GameDataStore(); }, kFreshRecordJson},
        LayoutCase{"Played", SampleRecord,
                   R"({"masterVolume":0.75,"sfxVolume":0.5,"musicVolume":0.25,"currency":250,)"
                   R"("gemCurrency":7,"lifeCurrency":3,"starCurrency":5,"completedLevels":[)"
                   R"({"id":"L1","numberOfStars":2},{"id":"L2","numberOfStars":3}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file written by an earlier build, made with the openssl tool under the test device's id.
// If this stops loading, every player's save is lost on update: the salt, the key derivation
// or the layout changed.
constexpr std::string_view kEarlierBuildSave =
    "00112233445566778899aabbccddeeff"
    "f0f3d772483792b9e87366f8bbc32be885eba0009206c22e2f8df0a81b03d657c26fbcb75d61f729"
    "e85671c349052875db678c039e9df658161424ab7be59737588c13108a6fdc32900ca71cbb97f90d"
    "0b24458366f5ea12ddc2632d69855d00afa6ea08ae66afda67f6b8e9a3208c5a741d928c4bdc098e"
    "dadfc6de9f81877b01e3c8915754bf06e2b7dfa2c8dbfba7c6827682e3951ff55797165eecffd6a0"
    "37430b932958021341804841c270460103b9dd0353a3ea8cb738e133946e6d936185269aa21a2310"
    "7777ee62d78c016d30ceec9e522982e4026b0e4935d5af0780e41300745a5e9619332d07575a430b";

TEST_F(SaveFileTest, AFileFromAnEarlierBuildStillLoads) {
    // The first 32 hex digits of the constant become the 16 bytes of the vector, and the rest is
    // the ciphertext.
    WriteBytes(SavePath(), FromHex(kEarlierBuildSave));

    const std::optional<GameDataStore> loaded = Saver("save").Load();
    ASSERT_TRUE(loaded);
    // Compared exactly: 0.8 has no exact binary form, so the text must be read to the same float
    // that the literal gives.
    EXPECT_EQ(loaded->masterVolume, 0.8f);
    EXPECT_EQ(loaded->sfxVolume, 0.6f);
    EXPECT_EQ(loaded->musicVolume, 0.4f);
    EXPECT_EQ(loaded->currency, 1234);
    EXPECT_EQ(loaded->gemCurrency, 56);
    EXPECT_EQ(loaded->lifeCurrency, 7);
    EXPECT_EQ(loaded->starCurrency, 8);
    ASSERT_EQ(loaded->completedLevels.size(), 3u);
    EXPECT_EQ(loaded->GetNumberOfStarForLevel("L2"), 2);
}

TEST_F(SaveFileTest, AFileEncryptedByOpensslLoadsWithNumbersInAnyForm) {
    REQUIRE_OPENSSL();
    // A byte-order mark, spacing and exponents are all accepted.
    const std::filesystem::path plain = Scratch("plain.json");
    // The mark is a literal of its own because escapes are not processed inside a raw string.
    // Among the numbers, 2.5e2 must load as the integer 250, 7.0 as 7 and 1E1 as 10: a whole value
    // is accepted however it is written.
    WriteBytes(plain, ToBytes("\xEF\xBB\xBF"
                              R"({ "masterVolume": 5e-1, "sfxVolume": 1, "musicVolume": 0.25E0,)"
                              R"( "currency": 2.5e2, "gemCurrency": 7.0, "lifeCurrency": 3,)"
                              R"( "starCurrency": 1E1,)"
                              R"( "completedLevels": [ {"id": "L1", "numberOfStars": 2.0} ] })"
                              "\n"));
    // The same vector is handed to the tool and put at the front of the file; with two different
    // ones the first block would decrypt wrongly.
    const std::string iv = "0f0e0d0c0b0a09080706050403020100";
    const CommandResult encrypted = RunCommand(
        fmt::format("openssl enc -aes-256-cbc -K {} -iv {} -in '{}' -out '{}' 2>/dev/null",
                    OpensslKey(kDeviceId), iv, plain.string(), Scratch("cipher.bin").string()));
    ASSERT_EQ(encrypted.status, 0) << "openssl could not encrypt";
    // Assembles the layout the game reads: the vector as raw bytes, then the ciphertext directly
    // after it.
    Bytes file = FromHex(iv);
    const Bytes ciphertext = ReadBytes(Scratch("cipher.bin"));
    file.insert(file.end(), ciphertext.begin(), ciphertext.end());
    WriteBytes(SavePath(), file);

    const std::optional<GameDataStore> loaded = Saver("save").Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->masterVolume, 0.5f);
    EXPECT_EQ(loaded->sfxVolume, 1.0f);
    EXPECT_EQ(loaded->musicVolume, 0.25f);
    EXPECT_EQ(loaded->currency, 250);
    EXPECT_EQ(loaded->gemCurrency, 7);
    EXPECT_EQ(loaded->lifeCurrency, 3);
    EXPECT_EQ(loaded->starCurrency, 10);
    ASSERT_EQ(loaded->completedLevels.size(), 1u);
    EXPECT_EQ(loaded->completedLevels[0].id, "L1");
    EXPECT_EQ(loaded->completedLevels[0].numberOfStars, 2);
}

TEST_F(SaveFileTest, TwoSavesGiveDifferentFilesThatDecryptToTheSameText) {
    Saver saver("save");
    // One saver writes the same record twice, so any difference between the two files comes from
    // the encryption and not from the data.
    saver.Save(SampleRecord());
    const Bytes first = ReadBytes(SavePath());
    saver.Save(SampleRecord());
    const Bytes second = ReadBytes(SavePath());

    // The vectors are compared first: under one key, a repeated vector would turn the same text
    // into the same bytes.
    EXPECT_NE(Hex(std::span(first).first(16)), Hex(std::span(second).first(16)));
    EXPECT_NE(first, second);
    EXPECT_EQ(DecryptSave(first, KeyFor(kDeviceId)), DecryptSave(second, KeyFor(kDeviceId)));
}

TEST_F(SaveFileTest, UnknownKeysAreIgnoredAndDroppedAtTheNextSave) {
    // The unknown keys are an object, an array and a number inside a level entry, so whole nested
    // values have to be skipped. Both sfxVolume and musicVolume are absent.
    Plant(R"({"masterVolume":0.5,"cloudSync":{"enabled":true},"currency":321,"gemCurrency":4,)"
          R"("lifeCurrency":9,"starCurrency":2,"extraLives":[1,2],"completedLevels":)"
          R"([{"id":"L1","numberOfStars":2,"time":12.5}]})");

    Saver saver("save");
    const std::optional<GameDataStore> loaded = saver.Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->masterVolume, 0.5f);
    EXPECT_EQ(loaded->currency, 321);
    EXPECT_EQ(loaded->gemCurrency, 4);
    EXPECT_EQ(loaded->lifeCurrency, 9);
    EXPECT_EQ(loaded->starCurrency, 2);
    EXPECT_EQ(loaded->GetNumberOfStarForLevel("L1"), 2);

    saver.Save(*loaded);
    // The rewritten text has the known keys alone, in their fixed order. The two volumes missing
    // from the planted text now appear with their default of 1.0.
    EXPECT_EQ(SavedText(),
              R"({"masterVolume":0.5,"sfxVolume":1.0,"musicVolume":1.0,"currency":321,)"
              R"("gemCurrency":4,"lifeCurrency":9,"starCurrency":2,"completedLevels":)"
              R"([{"id":"L1","numberOfStars":2}]})");
}

// Each case brings its own check, as the fields left at their defaults differ from one case to the
// next.
struct PartialCase {
    const char* name;
    std::string_view json;
    std::function<void(const GameDataStore&)> check;
};

void PrintTo(const PartialCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFilePartialTest : public SaveFileTest,
                            public ::testing::WithParamInterface<PartialCase> {};

TEST_P(SaveFilePartialTest, MissingKeysKeepTheirDefaults) {
    // The text is encrypted properly, so the only unusual thing about the file is what its record
    // leaves out.
    Plant(GetParam().json);
    const std::optional<GameDataStore> loaded = Saver("save").Load();
    ASSERT_TRUE(loaded);
    GetParam().check(*loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SaveFilePartialTest,
    ::testing::Values(PartialCase{"NoGems", R"({"currency":40,"lifeCurrency":2})",
                                  [](const GameDataStore& r) {
                                      EXPECT_EQ(r.currency, 40);
                                      // Expects the default of a fresh record, 10, and not zero: a
                                      // missing key must leave the field untouched.
                                      EXPECT_EQ(r.gemCurrency, 10);
                                      EXPECT_EQ(r.lifeCurrency, 2);
                                      EXPECT_EQ(r.starCurrency, 0);
                                      EXPECT_EQ(r.masterVolume, 1.0f);
                                      // A missing list of levels loads as an empty one and does
                                      // not fail the load.
                                      EXPECT_THAT(r.completedLevels, IsEmpty());
                                  }},
                      PartialCase{"EmptyObject", "{}",
                                  [](const GameDataStore& r) {
                                      // An object with no keys at all is still a valid record, so
                                      // the load succeeds and every field checked here has its
                                      // default.
                                      EXPECT_EQ(r.currency, 100);
                                      EXPECT_EQ(r.gemCurrency, 10);
                                      EXPECT_EQ(r.lifeCurrency, 10);
                                      EXPECT_EQ(r.sfxVolume, 1.0f);
                                      EXPECT_EQ(r.musicVolume, 1.0f);
                                  }},
                      PartialCase{"LevelWithoutStars", R"({"completedLevels":[{"id":"L4"}]})",
                                  [](const GameDataStore& r) {
                                      // The entry alone marks the level as completed. The missing
                                      // star count reads as 0, which does not undo that.
                                      EXPECT_TRUE(r.IsLevelCompleted("L4"));
                                      EXPECT_EQ(r.GetNumberOfStarForLevel("L4"), 0);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, NoFileLoadsNoRecordAndLogsNothing) {
    // A missing file is the normal first start: the result is empty, nothing is thrown or logged,
    // and loading does not create a file.
    EXPECT_FALSE(Saver("save").Load());
    EXPECT_THAT(log.entries(), IsEmpty());
    EXPECT_THAT(FilesIn(dataFolder.path()), IsEmpty());
}

struct JoinCase {
    const char* name;
    const char* folderSuffix;
};

void PrintTo(const JoinCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFileNameTest : public SaveFileTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(SaveFileNameTest, TheBaseNameIsJoinedToTheFolderWithOneSlash) {
    const std::string folder = (dataFolder.path() / "profile").string();
    // Nothing here creates the profile folder, so the save at the end can succeed only if the
    // folder is made along the way.
    engine.set_persistentDataPath(folder + GetParam().folderSuffix);

    // The same path must come from the static function and from a saver built with the base name,
    // with one slash whether or not the folder already ends in one.
    EXPECT_EQ(Saver::GetFinalSaveFilename("save"), folder + "/save");
    Saver saver("save");
    EXPECT_EQ(saver.filename(), folder + "/save");
    saver.Save(GameDataStore());
    EXPECT_TRUE(std::filesystem::exists(folder + "/save"));
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveFileNameTest,
                         ::testing::Values(JoinCase{"Plain", ""}, JoinCase{"TrailingSlash", "/"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The key -------------------------------------------------------------------------------

struct DeviceCase {
    const char* name;
    // Raw UTF-8 bytes, some of them deliberately malformed.
    std::string_view id;
    std::string_view password;
};

void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveKeyPasswordTest : public SaveFileTest,
                            public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(SaveKeyPasswordTest, TheDeviceIdBecomesAsciiWithOneQuestionMarkPerOtherCharacter) {
    // The id is read when the password is asked for, so setting it here is enough for the next
    // call to use it.
    engine.set_deviceUniqueIdentifier(std::string(GetParam().id));
    EXPECT_EQ(ToText(SaveKey::GetUniqueDeviceBytes()), GetParam().password);
}

// Question marks count characters, not bytes: the nine bytes of the second id become the seven of
// "ger?t-?". A stray or cut-off sequence gives one mark as well. The four-byte case is split into
// two literals because the letter b is a hex digit and would be taken into the escape before it.
INSTANTIATE_TEST_SUITE_P(
    Ids, SaveKeyPasswordTest,
    ::testing::Values(DeviceCase{"Ascii", "test-device-0001", "test-device-0001"},
                      DeviceCase{"TwoByteCharacters", "ger\xC3\xA4t-\xC3\xBC", "ger?t-?"},
                      DeviceCase{"FourByteCharacter",
                                 "a\xF0\x9F\x98\x80"
                                 "b",
                                 "a?b"},
                      DeviceCase{"StrayContinuationByte", "\x80x", "?x"},
                      DeviceCase{"CutCharacterAtTheEnd", "id\xE2\x82", "id?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, TheKeyFollowsTheDeviceIdWhenItChanges) {
    // A copy, not a reference: Derive hands out the same object while the id is unchanged, and the
    // later comparisons need the first key as it was.
    const Bytes first = SaveKey::Derive();
    EXPECT_TRUE(first == KeyFor(kDeviceId));
    // Compares addresses: asked again under the same id, Derive returns the key it already holds.
    EXPECT_TRUE(&SaveKey::Derive() == &SaveKey::Derive());

    // The held key must not outlive its device id; without the check for a change, the next call
    // would still return the first key.
    engine.set_deviceUniqueIdentifier("another-device");
    EXPECT_TRUE(SaveKey::Derive() == KeyFor("another-device"));
    EXPECT_TRUE(SaveKey::Derive() != first);

    engine.set_deviceUniqueIdentifier(kDeviceId);
    // Going back to the first id gives the first key again, so the key depends on the id alone and
    // not on earlier calls.
    EXPECT_TRUE(SaveKey::Derive() == first);
}

TEST_F(SaveFileTest, NoKeyMaterialReachesTheFolderOrTheLog) {
    Saver saver("save");
    saver.Save(SampleRecord());
    ASSERT_TRUE(saver.Load());
    // Overwrites the save with random bytes so that the failing load is covered too, since an
    // error path is where details tend to be logged.
    WriteBytes(SavePath(), RandomBytes(64, 3));
    EXPECT_ANY_THROW(saver.Load());

    // Neither the save nor the failed load may leave a second file behind, such as a temporary
    // one.
    EXPECT_THAT(FilesIn(dataFolder.path()), ElementsAre("save"));
    // The log is searched for the whole key in the hex form that Hex produces.
    const std::string key = Hex(SaveKey::Derive());
    for (const auto& entry : log.entries())
        EXPECT_THAT(entry.text, ::testing::Not(HasSubstr(key)));
}

// --- Failed and interrupted saves -------------------------------------------------------------

struct FailureCase {
    const char* name;
    std::size_t limit;  // bytes of the text that get through
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFileFailureTest : public SaveFileTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SaveFileFailureTest, AFailedSaveLeavesThePreviousFileReadable) {
    // A good file has to exist first; the test is about what remains of it.
    Saver("save").Save(SampleRecord());
    GameDataStore changed = SampleRecord();
    changed.currency = 9999;
    // Both the currency and the number of levels change, so a file that was even partly replaced
    // would show in one of the two checks.
    changed.completedLevels.emplace_back("L3", 1);

    // Lets the given number of bytes through and then fails as a full disk would. The exception
    // must reach the caller, so that a lost save is not taken for a finished one.
    FailingSaver failing(GetParam().limit, DiskFull);
    EXPECT_THROW(failing.Save(changed), engine::IOException);

    const std::optional<GameDataStore> loaded = Saver("save").Load();
    ASSERT_TRUE(loaded);
    // Still 250 and two levels: the new text goes to a temporary file, and the old save is not
    // touched until that is complete.
    EXPECT_EQ(loaded->currency, 250);
    EXPECT_EQ(loaded->completedLevels.size(), 2u);
    // The temporary file of the failed save must be gone as well, leaving only the old one.
    EXPECT_THAT(FilesIn(dataFolder.path()), ElementsAre("save"));
}

// The limits hit three stages: before the first byte, after 40 bytes of a text several times as
// long, and past the end of it. A limit of 1,000,000 is never reached while writing, so that
// failure comes when the file is closed.
INSTANTIATE_TEST_SUITE_P(Points, SaveFileFailureTest,
                         ::testing::Values(FailureCase{"BeforeTheText", 0},
                                           FailureCase{"HalfwayThroughTheText", 40},
                                           FailureCase{"AtTheClose", 1'000'000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, AFailedFirstSaveLeavesNoFile) {
    FailingSaver failing(20, DiskFull);
    EXPECT_THROW(failing.Save(SampleRecord()), engine::IOException);
    // With no earlier save to fall back on, the folder must be empty; a partial file under the
    // save's name would be taken for a record by the next load.
    EXPECT_THAT(FilesIn(dataFolder.path()), IsEmpty());
    EXPECT_FALSE(Saver("save").Load());
}

TEST_F(SaveFileTest, ASaveInterruptedByTheProcessEndingLeavesThePreviousFileReadable) {
    Saver("save").Save(SampleRecord());
    GameDataStore changed = SampleRecord();
    changed.currency = 9999;

    // The child works on the same folder as the parent, so what it leaves on disk can be examined
    // after it has ended.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The app dies halfway through writing the record.
        FailingSaver dying(40, [] { ::_exit(0); });
        // After 40 bytes the callback ends the child with _exit, which runs no destructors.
        // Nothing is tidied up, neither the temporary file nor the fixture's folder. If Save
        // returns instead, the exit code of 1 tells the parent that no interruption took place.
        dying.Save(changed);
        ::_exit(1);
    }
    int status = 0;
    // The parent must wait before loading, or it could read the folder while the child is still
    // writing.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save was not interrupted";

    const std::optional<GameDataStore> loaded = Saver("save").Load();
    ASSERT_TRUE(loaded);
    // The child wanted 9999, so 250 shows that the save's own name was never pointed at the
    // unfinished text.
    EXPECT_EQ(loaded->currency, 250);
    // The unfinished temporary file is all that is left of the interrupted write.
    for (const std::string& name : FilesIn(dataFolder.path())) {
        // The leftover is allowed but not required, so the loop also passes when the save is the
        // only file.
        if (name != "save") {
            // The name starts with a dot and ends in .tmp, so a leftover cannot be mistaken for
            // the save itself.
            EXPECT_THAT(name, ::testing::MatchesRegex("\\.save\\..*\\.tmp"));
        }
    }
}

}  // namespace
