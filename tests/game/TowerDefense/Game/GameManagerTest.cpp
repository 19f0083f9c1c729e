// The save-data manager: loading and resetting the save file, the currencies and their limits,
// level completion against the level registry, and the mixer volumes.

#include "Scripts/TowerDefense/Game/GameManager.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"
#include "game/Core/Data/SaveFiles.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>

namespace {
using namespace savetests;
using Core::Game::LevelItem;
using Core::Game::LevelList;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;
using TowerDefense::Game::GameDataStore;
using TowerDefense::Game::GameManager;
using TowerDefense::Game::LevelSaveData;

/// A manager whose saver a test can swap, to make saves fail.
class InjectableGameManager : public GameManager {
public:
    // The old saver is destroyed by the assignment. Tests call this after the manager has loaded,
    // so the swap affects later saves and not the first load.
    void UseSaver(std::unique_ptr<Core::Data::JsonSaver<GameDataStore>> saver) {
        m_DataSaver = std::move(saver);
    }
};

// The mixer level for a volume of 0.5, on a scale where volume 0 gives -80 and volume 1 gives 0.
// The scale is not linear, or the middle would be -40.
constexpr float kHalfVolumeDb = -12.13f;

class GameManagerTest : public testsupport::EngineTest {
protected:
    // The parameters start at 5, outside the -80 to 0 that the manager sets, so a parameter it has
    // not touched can be recognised by its value.
    GameManagerTest() {
        mixer.Expose("MasterVolume", 5);
        mixer.Expose("SfxVolume", 5);
        mixer.Expose("MusicVolume", 5);
        // Records the text of each raise in order, so a test can check both how often the event
        // came and with what.
        currencyChanged.Response.AddListener([this](const std::string& v) { raised.push_back(v); });
    }

    /// A manager on an object of a fresh scene, wired as the game's scene data wires it.
    template <class T = GameManager>
    T& CreateManager(std::function<void(T&)> configure = {}, const std::string& scene = "Boot") {
        // Set inside the scene builder and returned after the scene has loaded. When a manager
        // already exists the new one is destroyed, so the returned reference must not be used
        // then; such a test takes a Ref through configure.
        T* made = nullptr;
        LoadScene(scene, [&] {
            T& manager = engine::GameObject::Create("GameManager").AddComponent<T>();
            manager.levelList = &levels;
            manager.gameMixer = &mixer;
            manager.masterVolumeParameter = "MasterVolume";
            manager.sfxVolumeParameter = "SfxVolume";
            manager.musicVolumeParameter = "MusicVolume";
            manager.CurrencyChanged = &currencyChanged;
            // Runs after the default wiring, so a test can replace or take out one field, such as
            // the level list or the mixer, and keep the rest.
            if (configure)
                configure(manager);
            made = &manager;
        });
        return *made;
    }

    std::filesystem::path SavePath() const { return dataFolder.path() / "save"; }
    // Writes a record as this device would have saved it. It has to come before CreateManager,
    // which loads the file.
    void Plant(std::string_view text) {
        WriteBytes(SavePath(), EncryptSave(text, KeyFor(kDeviceId)));
    }
    // Gives the exact JSON text, for checks of field order and number format, where OnDisk gives
    // the parsed record for checks of single values.
    std::string SavedText() { return DecryptSave(ReadBytes(SavePath()), KeyFor(kDeviceId)); }
    // Reads the file through a new saver, so the answer does not depend on what the manager holds
    // in memory. value() throws when there is no record, so a missing save cannot pass for default
    // values.
    GameDataStore OnDisk() { return Saver("save").Load().value(); }

    // Compares the whole text and the level. Where the end of a line varies, as with an error
    // reason, the tests use log.Contains with a fragment instead.
    bool Logged(LogLevel level, std::string_view text) const {
        for (const auto& entry : log.entries()) {
            if (entry.level == level && entry.text == text)
                return true;
        }
        return false;
    }

    float Mixer(const char* parameter) const { return mixer.GetFloat(parameter).value(); }

    /// What the data folder holds besides the preferences.
    std::vector<std::string> SaveFiles() const {
        std::vector<std::string> names = FilesIn(dataFolder.path());
        // The preferences file is left out because it is not the manager's, and its presence would
        // upset the exact lists the tests compare.
        std::erase(names, "preferences.json");
        return names;
    }

    // Counts the warnings containing the text, adding 1 for each match, where Logged tells just
    // whether there is one.
    int Warnings(std::string_view text) const {
        int count = 0;
        for (const auto& entry : log.entries())
            count += entry.level == LogLevel::Warning && entry.text.find(text) != std::string::npos;
        return count;
    }

    // Ids and scene names differ on purpose of the lookups: completion goes by id, such as L2, and
    // the active scene is matched by scene name, such as Level2.
    LevelList& levels = engine.CreateAsset<LevelList>(
        "Levels", std::vector<LevelItem>{{"L1", "Forest", "The first level", "Level1"},
                                         {"L2", "River", "The second level", "Level2"},
                                         {"L3", "Peak", "The third level", "Level3"}});
    engine::AudioMixer& mixer = engine.CreateAsset<engine::AudioMixer>("Mixer");
    engine::animal::TextEvent& currencyChanged =
        engine.CreateAsset<engine::animal::TextEvent>("CurrencyChanged");
    // The texts raised by the change event, oldest first. Tests that check several steps clear it
    // before each.
    std::vector<std::string> raised;
    int saveWrites = 0;
    // Counts finished writes of the file named exactly save; copies such as save.unreadable are
    // not counted. The subscription is declared after the counter, so it is destroyed before the
    // counter its callback changes.
    engine::Subscription writes = engine::AtomicFileWriter::fileWritten.Subscribe(
        [this](const std::filesystem::path& file, std::size_t) {
            if (file.filename() == "save")
                ++saveWrites;
        });
};

// --- Loading --------------------------------------------------------------------------------

TEST_F(GameManagerTest, WithoutAFileAFreshRecordIsWrittenAndNothingLogged) {
    // A missing file is the normal first run, so it must not pass through the warning path of an
    // unreadable one. The 100 coins, 10 gems, 10 lives and 0 stars are the fresh values that later
    // tests compare against.
    GameManager& manager = CreateManager();

    EXPECT_EQ(SavedText(), kFreshRecordJson);
    EXPECT_EQ(saveWrites, 1);
    EXPECT_THAT(log.entries(), IsEmpty());
    EXPECT_EQ(manager.coinsCurrency(), 100);
    EXPECT_EQ(manager.gemsCurrency(), 10);
    EXPECT_EQ(manager.lifeCurrency(), 10);
    EXPECT_EQ(manager.starsCurrency(), 0);
    EXPECT_EQ(GameManager::instance(), &manager);
}

TEST_F(GameManagerTest, ASaveCutShortByACrashLeavesNoTemporaryBehindOnTheNextRun) {
    // The unnamed stream is closed at the end of this statement, so the leftover is complete on
    // disk before the manager starts.
    std::ofstream(dataFolder.path() / ".save.00000000deadbeef.tmp") << "half a save";
    CreateManager();
    EXPECT_EQ(SavedText(), kFreshRecordJson);
    // The exact list shows that the leftover was removed and not merely ignored.
    EXPECT_THAT(FilesIn(dataFolder.path()), ElementsAre("save"));
}

TEST_F(GameManagerTest, ASavedRecordIsLoadedAndTheMixerFollowsItsVolumes) {
    // Each value differs from a fresh record's, so none of the checks below can pass on defaults.
    Plant(R"({"masterVolume":0.5,"sfxVolume":1.5,"musicVolume":0,"currency":250,)"
          R"("gemCurrency":7,"lifeCurrency":3,"starCurrency":5,"completedLevels":)"
          R"([{"id":"L1","numberOfStars":2},{"id":"L2","numberOfStars":3}]})");
    GameManager& manager = CreateManager();

    EXPECT_EQ(manager.coinsCurrency(), 250);
    EXPECT_EQ(manager.gemsCurrency(), 7);
    EXPECT_EQ(manager.lifeCurrency(), 3);
    EXPECT_EQ(manager.starsCurrency(), 5);
    EXPECT_TRUE(manager.IsLevelCompleted("L1"));
    EXPECT_EQ(manager.GetStarsForLevel("L2"), 3);
    EXPECT_FALSE(manager.IsLevelCompleted("L3"));
    const Core::Data::Volumes volumes = manager.GetVolumes();
    EXPECT_EQ(volumes.master, 0.5f);
    // The record keeps 1.5 as it was stored. The limit applies on the way to the mixer, where the
    // same volume arrives as 0 dB.
    EXPECT_EQ(volumes.sfx, 1.5f);
    EXPECT_EQ(volumes.music, 0.0f);

    // The first frame applies them, clamped, and writes nothing.
    EXPECT_THAT(Mixer("MasterVolume"), FloatNear(kHalfVolumeDb, 0.01f));
    EXPECT_THAT(Mixer("SfxVolume"), FloatNear(0, 0.001f));
    EXPECT_EQ(Mixer("MusicVolume"), -80.0f);
    // Loading a good file must not save it back; applying the volumes at start must not either.
    EXPECT_EQ(saveWrites, 0);
    EXPECT_THAT(log.entries(), IsEmpty());
}

struct UnreadableCase {
    const char* name;
    // A function rather than ready bytes, because the table is built before a test's fixture
    // exists and some cases need the running engine and its device id.
    std::function<Bytes()> file;
};

// Gives googletest a readable name for the case; without it a failure would print the struct's raw
// bytes.
void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

// The device id the fixture runs under.
constexpr const char* kThisDevice = "test-device-0001";

// The fixture's Plant is out of reach of the table's captureless lambdas, so the encryption is
// repeated here for the same device.
Bytes Encrypted(std::string_view text) {
    return EncryptSave(text, KeyFor(kThisDevice));
}

// 777 coins and a completed L1 are both unlike a fresh record, so a file that was partly read
// would be noticed in the checks.
Bytes AValidSave() {
    return Encrypted(R"({"currency":777,"completedLevels":[{"id":"L1","numberOfStars":3}]})");
}

// The fixture already derives from the test base class, so just the parameter interface is added.
class GameManagerUnreadableTest : public GameManagerTest,
                                  public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(GameManagerUnreadableTest, AnUnreadableFileIsKeptAsideAndReplacedByAFreshRecord) {
    // Building the bytes may change the save and the engine for a moment, so it comes first; the
    // write on the next line then settles what the manager will find.
    const Bytes damaged = GetParam().file();
    WriteBytes(SavePath(), damaged);
    // A case may have saved through the real saver while making its bytes. Resetting here leaves
    // just the manager's own write to be counted.
    saveWrites = 0;
    GameManager& manager = CreateManager();

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to load data, resetting"));
    EXPECT_EQ(manager.coinsCurrency(), 100);
    EXPECT_FALSE(manager.IsLevelCompleted("L1"));
    EXPECT_EQ(SavedText(), kFreshRecordJson);
    EXPECT_EQ(saveWrites, 1);
    // The copy must equal the damaged file byte for byte. Comparing inside EXPECT_TRUE keeps a
    // failure from printing both byte lists.
    EXPECT_TRUE(ReadBytes(dataFolder.path() / "save.unreadable") == damaged)
        << "the unreadable bytes were not kept aside";
    EXPECT_THAT(FilesIn(dataFolder.path()), ElementsAre("save", "save.unreadable"));
    // A reset that worked is reported as a warning; errors are kept for files that could not be
    // read or kept aside.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The first cases are damaged or foreign bytes. From Null on, the text decrypts well but is no
// usable record: wrong JSON types, cut JSON, or numbers that do not fit, such as 3000000000 above
// the int limit of 2147483647, or 1e39 above the float limit of about 3.4e38. All of them must
// take the same path, without a half-loaded record.
INSTANTIATE_TEST_SUITE_P(
    Files, GameManagerUnreadableTest,
    ::testing::Values(
        UnreadableCase{"AnotherDevice",
                       [] {
                           engine::Engine& e = engine::Engine::Current();
                           // The saver derives its key from the current device id, so saving under
                           // another id gives a file that is whole but that this device cannot
                           // read.
                           e.set_deviceUniqueIdentifier("another-device-0002");
                           Saver("save").Save(GameDataStore());
                           const Bytes bytes = ReadBytes(
                               std::filesystem::path(Saver::GetFinalSaveFilename("save")));
                           // The id must be put back before the manager loads, or the manager
                           // would be able to read the file.
                           e.set_deviceUniqueIdentifier(kThisDevice);
                           return bytes;
                       }},
        UnreadableCase{"AnotherSalt",
                       [] {
                           // Same device, other salt: the key differs through the salt alone.
                           const Bytes salt(32, 0x42);
                           return EncryptSave(R"({"currency":5})", KeyFor(kThisDevice, salt));
                       }},
        UnreadableCase{"RandomBytes", [] { return RandomBytes(64, 11); }},
        UnreadableCase{"TruncatedMidBlock",
                       [] {
                           Bytes b = AValidSave();
                           // Five bytes less leave the last 16-byte block incomplete.
                           b.erase(b.end() - 5, b.end());
                           return b;
                       }},
        UnreadableCase{"OneBlockMissing",
                       [] {
                           Bytes b = AValidSave();
                           // A whole block less keeps the length a multiple of 16, so the length
                           // alone does not show the damage.
                           b.erase(b.end() - 16, b.end());
                           return b;
                       }},
        UnreadableCase{"OnlyTheVector",
                       [] {
                           Bytes b = AValidSave();
                           // The first 16 bytes are the vector; keeping just those leaves no
                           // encrypted text behind it.
                           b.erase(b.begin() + 16, b.end());
                           return b;
                       }},
        UnreadableCase{"ShorterThanTheVector", [] { return RandomBytes(10, 12); }},
        UnreadableCase{"EmptyFile", [] { return Bytes(); }},
        UnreadableCase{"Null", [] { return Encrypted("null"); }},
        UnreadableCase{"EmptyList", [] { return Encrypted("[]"); }},
        UnreadableCase{"EmptyText", [] { return Encrypted(""); }},
        UnreadableCase{"ANumber", [] { return Encrypted("42"); }},
        UnreadableCase{"NotJson", [] { return Encrypted("currency=100"); }},
        UnreadableCase{"CutJson", [] { return Encrypted(R"({"currency":10)"); }},
        UnreadableCase{"TextForANumber", [] { return Encrypted(R"({"currency":"lots"})"); }},
        UnreadableCase{"Fraction", [] { return Encrypted(R"({"currency":1.5})"); }},
        UnreadableCase{"BeyondInt", [] { return Encrypted(R"({"currency":3000000000})"); }},
        UnreadableCase{"BeyondInt64",
                       [] { return Encrypted(R"({"currency":18446744073709551615})"); }},
        UnreadableCase{"BeyondFloat", [] { return Encrypted(R"({"masterVolume":1e39})"); }},
        UnreadableCase{"LevelsNotAList",
                       [] { return Encrypted(R"({"completedLevels":{"id":"L1"}})"); }},
        UnreadableCase{"LevelNotAnObject",
                       [] { return Encrypted(R"({"completedLevels":["L1"]})"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, ASecondCopyReadsTheFileAgainAndGoes) {
    engine::Ref<engine::AudioSource> music;
    LoadScene("Splash", [&] {
        engine::GameObject& object = engine::GameObject::Create("SoundManager");
        auto& sound = object.AddComponent<_Vantrel::SoundManager>();
        music = &object.AddComponent<engine::AudioSource>();
        sound.bgmSource = music;
        sound.sfxSource = &object.AddComponent<engine::AudioSource>();
        sound.specialSfxSource = &object.AddComponent<engine::AudioSource>();
    });
    // The two damaged files differ in length and content, so each kept copy can be matched to the
    // load that made it.
    const Bytes first = RandomBytes(48, 21);
    WriteBytes(SavePath(), first);
    GameManager& kept = CreateManager();
    kept.set_coinsCurrency(555);
    // Muted by hand, so that the check after the second manager's arrival can show the mute being
    // lifted.
    music->set_mute(true);

    const Bytes second = RandomBytes(80, 22);
    WriteBytes(SavePath(), second);
    // Clears the warning of the first load, so the one checked below must come from the newcomer.
    log.Clear();
    engine::Ref<GameManager> newcomer;
    // The newcomer is caught in a Ref through configure, because it destroys itself while the
    // scene loads and the returned reference would then point at nothing.
    CreateManager<GameManager>([&](GameManager& m) { newcomer = &m; }, "Level1");

    EXPECT_EQ(GameManager::instance(), &kept);
    EXPECT_FALSE(newcomer);
    EXPECT_FALSE(music->mute());
    // The newcomer reset the unreadable file and kept it aside beside the first one.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to load data, resetting"));
    EXPECT_EQ(SavedText(), kFreshRecordJson);
    // The first copy keeps its name and content; the second goes to the next free number.
    EXPECT_TRUE(ReadBytes(dataFolder.path() / "save.unreadable") == first);
    EXPECT_TRUE(ReadBytes(dataFolder.path() / "save.unreadable.1") == second);
    std::vector<std::string> saveFiles = FilesIn(dataFolder.path());
    std::erase(saveFiles, "preferences.json");
    EXPECT_THAT(saveFiles, ElementsAre("save", "save.unreadable", "save.unreadable.1"));
    // The kept copy still holds its own record and writes it at the next change.
    EXPECT_EQ(kept.coinsCurrency(), 555);
    // A save writes the whole record, not just the changed field. Changing the gems therefore also
    // brings the 555 coins back over the newcomer's fresh record.
    kept.set_gemsCurrency(12);
    EXPECT_EQ(OnDisk().currency, 555);
}

TEST_F(GameManagerTest, EveryUnreadableFileKeepsItsOwnCopySoNoRecordIsLost) {
    GameManager& manager = CreateManager();
    // Gives the first record a value worth losing; 2245 is looked for again at the end.
    manager.set_coinsCurrency(2245);
    const Bytes good = ReadBytes(SavePath());

    // The device identifier changes twice: each run finds the last one's file unreadable.
    engine.set_deviceUniqueIdentifier("another-device-0002");
    // LoadData can be called again on a living manager. Under the new id the file's key no longer
    // fits, so the good file is moved to a copy and a fresh record is saved with the new key.
    manager.LoadData();
    const Bytes freshOfTheSecond = ReadBytes(SavePath());
    engine.set_deviceUniqueIdentifier("a-third-device-0003");
    manager.LoadData();

    EXPECT_THAT(SaveFiles(), ElementsAre("save", "save.unreadable", "save.unreadable.1"));
    // The good record must still be in the first copy after the second reset. A single copy name,
    // written over each time, would have lost it here.
    EXPECT_TRUE(ReadBytes(dataFolder.path() / "save.unreadable") == good);
    EXPECT_TRUE(ReadBytes(dataFolder.path() / "save.unreadable.1") == freshOfTheSecond);

    // Back on the first device, the good record comes back from its copy.
    engine.set_deviceUniqueIdentifier(kThisDevice);
    // The second device's save is still in place, and copy_file fails on an existing target unless
    // told to overwrite.
    std::filesystem::copy_file(dataFolder.path() / "save.unreadable", SavePath(),
                               std::filesystem::copy_options::overwrite_existing);
    manager.LoadData();
    EXPECT_EQ(manager.coinsCurrency(), 2245);
}

TEST_F(GameManagerTest, ACopyNameAlreadyTakenIsPassedOverAndLeftAlone) {
    // The three taken names are of three kinds, a file, a folder and a link, so the search for a
    // free name must treat all of them as taken.
    std::ofstream(dataFolder.path() / "save.unreadable") << "an earlier copy";
    std::filesystem::create_directory(dataFolder.path() / "save.unreadable.1");
    // The link's target does not exist. A check that follows links, as std::filesystem::exists
    // does, would call this name free.
    std::filesystem::create_symlink("nowhere", dataFolder.path() / "save.unreadable.2");
    const Bytes damaged = RandomBytes(64, 41);
    WriteBytes(SavePath(), damaged);
    CreateManager();

    EXPECT_EQ(ToText(ReadBytes(dataFolder.path() / "save.unreadable")), "an earlier copy");
    EXPECT_TRUE(std::filesystem::is_directory(dataFolder.path() / "save.unreadable.1"));
    EXPECT_TRUE(std::filesystem::is_symlink(dataFolder.path() / "save.unreadable.2"));
    // save.unreadable, .1 and .2 are taken, so the copy lands on .3.
    EXPECT_TRUE(ReadBytes(dataFolder.path() / "save.unreadable.3") == damaged);
    // The log names the copy's full path, so that a player's record can be found again.
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "was kept as '" + (dataFolder.path() / "save.unreadable.3").string()));
    EXPECT_EQ(SavedText(), kFreshRecordJson);
}

// --- Values out of their range --------------------------------------------------------------

struct OutOfRangeCase {
    const char* name;
    /// Holds one field out of range; its musicVolume of 0.25 shows the record was loaded.
    std::string json;
    // Reads the limited field back through the manager's public getter.
    std::function<int(GameManager&)> field;
    int loaded;
    // The complete warning line, with the field's name in the file, the stored value and the value
    // loaded instead.
    std::string warning;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* os) {
    *os << c.name;
}

class GameManagerOutOfRangeTest : public GameManagerTest,
                                  public ::testing::WithParamInterface<OutOfRangeCase> {};

// One bad number must not cost the player the whole record: it is limited and the rest is kept,
// unlike the unreadable files, which are reset.
TEST_P(GameManagerOutOfRangeTest, IsBroughtIntoTheRangeOfItsSetterWithAWarningNamingIt) {
    Plant(GetParam().json);
    saveWrites = 0;
    GameManager& manager = CreateManager();

    EXPECT_EQ(GetParam().field(manager), GetParam().loaded);
    // 0.25 comes from the file, where a fresh record has 1, so this tells a corrected load from a
    // reset.
    EXPECT_EQ(manager.GetVolumes().music, 0.25f);
    // Exactly one entry: one warning for the one bad field, and none about a reset.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.entries()[0].text, GetParam().warning);
    // The correction lives in memory and reaches the file with the next save.
    EXPECT_EQ(saveWrites, 0);
}

// The ends of the int range, where adding or subtracting without a limit first would overflow.
constexpr int kLargest = std::numeric_limits<int>::max();
constexpr int kSmallest = std::numeric_limits<int>::min();

int Coins(GameManager& m) {
    return m.coinsCurrency();
}
int Gems(GameManager& m) {
    return m.gemsCurrency();
}
int Lives(GameManager& m) {
    return m.lifeCurrency();
}
int Stars(GameManager& m) {
    return m.starsCurrency();
}

// The limits on load match the setters: coins and gems start at 0, lives run from 0 to 10, the
// star total from 0 to 45, the stars of a level from 0 to 3. So 11 lives load as 10. For a level
// the warning gives its position counted from 0 and its id, so L2, second in the list, is
// completed level 1.
INSTANTIATE_TEST_SUITE_P(
    Fields, GameManagerOutOfRangeTest,
    ::testing::Values(
        OutOfRangeCase{"CoinsBelowZero", R"({"musicVolume":0.25,"currency":-5})", Coins, 0,
                       R"([GAME] The save's "currency" was -5, loaded as 0)"},
        OutOfRangeCase{"CoinsAtTheSmallest", R"({"musicVolume":0.25,"currency":-2147483648})",
                       Coins, 0, R"([GAME] The save's "currency" was -2147483648, loaded as 0)"},
        OutOfRangeCase{"GemsBelowZero", R"({"musicVolume":0.25,"gemCurrency":-1})", Gems, 0,
                       R"([GAME] The save's "gemCurrency" was -1, loaded as 0)"},
        OutOfRangeCase{"LivesAboveTen", R"({"musicVolume":0.25,"lifeCurrency":11})", Lives, 10,
                       R"([GAME] The save's "lifeCurrency" was 11, loaded as 10)"},
        OutOfRangeCase{"LivesAtTheLargest", R"({"musicVolume":0.25,"lifeCurrency":2147483647})",
                       Lives, 10,
                       R"([GAME] The save's "lifeCurrency" was 2147483647, loaded as 10)"},
        OutOfRangeCase{"LivesBelowZero", R"({"musicVolume":0.25,"lifeCurrency":-3})", Lives, 0,
                       R"([GAME] The save's "lifeCurrency" was -3, loaded as 0)"},
        OutOfRangeCase{"StarsAbove45", R"({"musicVolume":0.25,"starCurrency":46})", Stars, 45,
                       R"([GAME] The save's "starCurrency" was 46, loaded as 45)"},
        OutOfRangeCase{"StarsAtTheLargest", R"({"musicVolume":0.25,"starCurrency":2147483647})",
                       Stars, 45,
                       R"([GAME] The save's "starCurrency" was 2147483647, loaded as 45)"},
        OutOfRangeCase{"StarsBelowZero", R"({"musicVolume":0.25,"starCurrency":-1})", Stars, 0,
                       R"([GAME] The save's "starCurrency" was -1, loaded as 0)"},
        OutOfRangeCase{
            "LevelStarsAboveThree",
            R"({"musicVolume":0.25,"completedLevels":[{"id":"L1","numberOfStars":4}]})",
            [](GameManager& m) { return m.GetStarsForLevel("L1"); }, 3,
            R"([GAME] The save's "numberOfStars" of completed level 0 ("L1") was 4, loaded as 3)"},
        OutOfRangeCase{
            "LevelStarsAtTheSmallest",
            R"({"musicVolume":0.25,"completedLevels":[{"id":"L1","numberOfStars":2},)"
            R"({"id":"L2","numberOfStars":-2147483648}]})",
            [](GameManager& m) { return m.GetStarsForLevel("L2"); }, 0,
            R"([GAME] The save's "numberOfStars" of completed level 1 ("L2") was -2147483648, )"
            R"(loaded as 0)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The limits themselves are allowed values and must not warn: 45 stars and 10 lives are in range,
// 46 and 11 are not. Volumes have no range on load at all, since they are limited when they go to
// the mixer.
TEST_F(GameManagerTest, ValuesAtTheEdgesOfTheirRangesAndAnyVolumesLoadAsStoredWithoutAWarning) {
    Plant(R"({"masterVolume":-2,"sfxVolume":7.5,"musicVolume":1e30,"currency":2147483647,)"
          R"("gemCurrency":0,"lifeCurrency":10,"starCurrency":45,"completedLevels":[)"
          R"({"id":"L1","numberOfStars":0},{"id":"L2","numberOfStars":3}]})");
    GameManager& manager = CreateManager();

    EXPECT_EQ(manager.GetVolumes().master, -2.0f);
    EXPECT_EQ(manager.GetVolumes().sfx, 7.5f);
    EXPECT_EQ(manager.GetVolumes().music, 1e30f);
    EXPECT_EQ(manager.coinsCurrency(), kLargest);
    EXPECT_EQ(manager.gemsCurrency(), 0);
    EXPECT_EQ(manager.lifeCurrency(), 10);
    EXPECT_EQ(manager.starsCurrency(), 45);
    EXPECT_EQ(manager.GetStarsForLevel("L1"), 0);
    EXPECT_EQ(manager.GetStarsForLevel("L2"), 3);
    EXPECT_THAT(log.entries(), IsEmpty());
}

// The star values left out of a row's JSON are those of a fresh record, and the two expected
// numbers are what must hold after the completion, not after the load.
struct PlayOnCase {
    const char* name;
    std::string json;
    const char* id;
    int stars;
    int bestForLevel;
    int starsCurrency;
};

void PrintTo(const PlayOnCase& c, std::ostream* os) {
    *os << c.name;
}

class GameManagerPlayOnTest : public GameManagerTest,
                              public ::testing::WithParamInterface<PlayOnCase> {};

// Without the range kept on load, these completions overflow.
TEST_P(GameManagerPlayOnTest, ALevelCompletedAfterAnOutOfRangeLoadKeepsTheStarsInRange) {
    const PlayOnCase& c = GetParam();
    Plant(c.json);
    GameManager& manager = CreateManager();
    manager.CompleteLevel(c.id, c.stars);

    EXPECT_EQ(manager.GetStarsForLevel(c.id), c.bestForLevel);
    EXPECT_EQ(manager.starsCurrency(), c.starsCurrency);
    EXPECT_EQ(OnDisk().starCurrency, c.starsCurrency);
}

// A rating of -2147483648 loads as 0, so 3 stars add 3 and the total goes from 2 to 5; the raw
// value would make 3 minus it overflow. The largest rating loads as 3, so 3 stars are no
// improvement and the total stays 2. A total loaded as 45 stays 45.
INSTANTIATE_TEST_SUITE_P(
    Loads, GameManagerPlayOnTest,
    ::testing::Values(
        PlayOnCase{
            "LevelRatedTheSmallest",
            R"({"starCurrency":2,"completedLevels":[{"id":"L1","numberOfStars":-2147483648}]})",
            "L1", 3, 3, 5},
        PlayOnCase{
            "LevelRatedTheLargest",
            R"({"starCurrency":2,"completedLevels":[{"id":"L1","numberOfStars":2147483647}]})",
            "L1", 3, 3, 2},
        PlayOnCase{"StarsAtTheLargest", R"({"starCurrency":2147483647})", "L1", 3, 3, 45}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A save file that cannot be read at all -------------------------------------------------

struct UnreachableCase {
    const char* name;
    /// Puts what cannot be read in the save's place; false when this machine cannot.
    std::function<bool(const std::filesystem::path& save)> make;
    /// Whether the save's place still holds what `make` put there.
    std::function<bool(const std::filesystem::path& save)> untouched;
};

void PrintTo(const UnreachableCase& c, std::ostream* os) {
    *os << c.name;
}

class GameManagerUnreachableTest : public GameManagerTest,
                                   public ::testing::WithParamInterface<UnreachableCase> {};

// An unreadable file can be moved aside and replaced, but one that cannot be read might be a good
// save. So the manager refuses to save from then on rather than replace it.
TEST_P(GameManagerUnreachableTest, IsNeverWrittenOverAndPlayGoesOnWithAFreshRecord) {
    // Where the obstacle does not work, the test is skipped, since a pass would prove nothing.
    if (!GetParam().make(SavePath()))
        GTEST_SKIP() << "this machine cannot make a " << GetParam().name << " save";
    saveWrites = 0;
    GameManager& manager = CreateManager();

    // The text ends at the bracket because the reason inside it differs from case to case.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[GAME] Could not read the save file ("));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Failed to load data, resetting"));
    EXPECT_TRUE(manager.savingRefused());
    EXPECT_EQ(manager.coinsCurrency(), 100);
    EXPECT_FALSE(manager.IsLevelCompleted("L1"));

    // Play goes on in memory; each save is refused with its own line.
    log.Clear();
    // Changes the record twice more in memory. Setters and completion must behave as usual, events
    // included, although nothing reaches the disk.
    manager.set_coinsCurrency(2245);
    manager.CompleteLevel("L1", 3);
    EXPECT_EQ(manager.coinsCurrency(), 2245);
    EXPECT_EQ(manager.starsCurrency(), 3);
    EXPECT_THAT(raised, ElementsAre("2245", "3"));
    // Three refusals: one for the coins and two for CompleteLevel, which saves twice.
    EXPECT_EQ(Warnings(fmt::format("[GAME] Not saved: '{}' is left as it was found",
                                   SavePath().string())),
              3);
    EXPECT_EQ(saveWrites, 0);
    // Compares the place itself, not just the write count, so a replaced folder, link or pipe
    // would be noticed.
    EXPECT_TRUE(GetParam().untouched(SavePath()));
    // No save.unreadable may appear: nothing was read, so there is nothing to keep aside.
    EXPECT_THAT(SaveFiles(), ElementsAre("save"));
}

// The inner file matters: a folder that was removed and made again would be empty.
bool IsFolderWithItsFile(const std::filesystem::path& save) {
    return std::filesystem::is_directory(save) && std::filesystem::exists(save / "inside");
}

// Each row pairs a way to make the save unreadable with a check that it was left alone. The pipe
// is a special danger: opening one for reading normally waits for a writer, so a loader that
// simply opened it would hang.
INSTANTIATE_TEST_SUITE_P(
    Places, GameManagerUnreachableTest,
    ::testing::Values(
        UnreachableCase{"Folder",
                        [](const std::filesystem::path& save) {
                            std::filesystem::create_directories(save);
                            std::ofstream(save / "inside") << "kept";
                            return true;
                        },
                        IsFolderWithItsFile},
        UnreachableCase{"LoopOfLinks",
                        [](const std::filesystem::path& save) {
                            // The link points at itself, so following it fails. The check uses
                            // read_symlink, which looks at the link and does not follow it.
                            std::filesystem::create_symlink("save", save);
                            return true;
                        },
                        [](const std::filesystem::path& save) {
                            return std::filesystem::is_symlink(save) &&
                                   std::filesystem::read_symlink(save) == "save";
                        }},
        UnreachableCase{
            "Pipe",
            [](const std::filesystem::path& save) { return ::mkfifo(save.c_str(), 0600) == 0; },
            [](const std::filesystem::path& save) { return std::filesystem::is_fifo(save); }},
        // A good save the run may not read. Permissions do not stop root: skipped there.
        UnreachableCase{"NoPermission",
                        [](const std::filesystem::path& save) {
                            WriteBytes(save, AValidSave());
                            std::filesystem::permissions(save, std::filesystem::perms::none);
                            // Reports whether taking the permissions away had any effect for the
                            // user running the test.
                            return ::access(save.c_str(), R_OK) != 0;
                        },
                        [](const std::filesystem::path& save) {
                            // The test has to give itself the right to read again before it can
                            // compare the content.
                            std::filesystem::permissions(save, std::filesystem::perms::owner_read);
                            return ReadBytes(save) == AValidSave();
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

/// While it lives, writes past `bytes` bytes into any file fail as on a full disk. Root is
/// held to it too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error the code can handle, so this must come before the limit is
        // lowered.
        m_Previous = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &m_Old) == 0) {
            rlimit limited = m_Old;
            // Just the soft limit is lowered. The hard limit stays, which lets the destructor
            // raise the soft one again without special rights.
            limited.rlim_cur = bytes;
            m_Set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
        }
    }
    // Undoes the constructor in reverse: the limit goes up first, while the signal is still
    // ignored, and then the old handler returns.
    ~FileSizeLimit() {
        if (m_Set)
            ::setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_Previous);
    }
    // A copy would restore the limit when it is destroyed, while the first object still counts on
    // it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool set() const { return m_Set; }

private:
    rlimit m_Old{};
    // True just when the limit was really lowered. The destructor restores nothing otherwise, and
    // the test uses it to tell that the obstacle is in place.
    bool m_Set = false;
    void (*m_Previous)(int) = nullptr;
};

struct NoCopyCase {
    const char* name;
    /// Stops the copy; what it returns is held while the manager loads.
    std::function<std::shared_ptr<void>(const std::filesystem::path& folder)> block;
    // The part of the error line that tells this cause from the other.
    std::string error;
};

void PrintTo(const NoCopyCase& c, std::ostream* os) {
    *os << c.name;
}

class GameManagerNoCopyTest : public GameManagerTest,
                              public ::testing::WithParamInterface<NoCopyCase> {};

TEST_P(GameManagerNoCopyTest, AnUnreadableFileThatCannotBeKeptAsideIsNotWrittenOver) {
    // Longer than a fresh record, so a reset would still fit where the copy does not.
    const Bytes damaged = RandomBytes(4096, 51);
    WriteBytes(SavePath(), damaged);
    saveWrites = 0;
    // A pointer, because the manager is made inside the block below and checked after it.
    GameManager* manager = nullptr;
    std::vector<std::string> before;
    {
        // Holds the obstacle for as long as the block runs, whatever its type: shared_ptr<void>
        // still calls the right destructor. It is released before the checks, which then read the
        // folder under normal conditions.
        const std::shared_ptr<void> blocked = GetParam().block(dataFolder.path());
        ASSERT_TRUE(blocked) << "the copy could not be stopped";
        // Taken after the obstacle is set up, since that may itself create files, and before the
        // manager starts.
        before = SaveFiles();
        manager = &CreateManager();
        // The value must change in memory and be refused on disk, which gives the single warning
        // counted below.
        manager->set_coinsCurrency(500);
    }

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to load data, resetting"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error));
    EXPECT_TRUE(manager->savingRefused());
    EXPECT_EQ(manager->coinsCurrency(), 500);
    EXPECT_EQ(Warnings("[GAME] Not saved: "), 1);
    EXPECT_EQ(saveWrites, 0);
    EXPECT_TRUE(ReadBytes(SavePath()) == damaged);
    EXPECT_EQ(SaveFiles(), before) << "no copy, whole or partial, is left";
}

// The two causes are a copy that starts and fails, and one that cannot start for want of a name.
// Both must leave the save as it was.
INSTANTIATE_TEST_SUITE_P(
    Causes, GameManagerNoCopyTest,
    ::testing::Values(
        NoCopyCase{"TheDiskIsFull",
                   [](const std::filesystem::path&) -> std::shared_ptr<void> {
                       auto limit = std::make_shared<FileSizeLimit>(1024);
                       // A null result tells the test that the limit could not be set, and its
                       // ASSERT stops there.
                       return limit->set() ? limit : nullptr;
                   },
                   "[GAME] The unreadable save could not be kept aside (Could not write '"},
        NoCopyCase{"EveryNameIsTaken",
                   [](const std::filesystem::path& folder) -> std::shared_ptr<void> {
                       std::ofstream(folder / "save.unreadable") << "copy";
                       // The name without a number counts as one copy, so the loop starts at 1 and
                       // stops below the maximum: save.unreadable and .1 to .999 make the 1000 of
                       // the message.
                       for (int i = 1; i < GameManager::k_MaxUnreadableCopies; ++i)
                           std::ofstream(folder / fmt::format("save.unreadable.{}", i)) << "copy";
                       // There is nothing to undo here, but a null result would mean failure, so
                       // some object has to be returned.
                       return std::make_shared<int>(0);
                   },
                   "[GAME] The unreadable save could not be kept aside: 1000 copies are kept "
                   "already"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Failed saves ---------------------------------------------------------------------------

TEST_F(GameManagerTest, AFailedSaveIsLoggedAndTheGameGoesOn) {
    auto& manager = CreateManager<InjectableGameManager>();
    // A save that works, so the disk holds a known 300 before the saver is swapped.
    manager.set_coinsCurrency(300);

    manager.UseSaver(std::make_unique<FailingSaver>(40, DiskFull));
    manager.set_coinsCurrency(999);
    EXPECT_TRUE(Logged(LogLevel::Error, "[GAME] Failed to save data: No space left on device"));
    EXPECT_EQ(manager.coinsCurrency(), 999);
    // The event comes for both values: listeners follow the value in memory, whether or not it
    // could be saved.
    EXPECT_THAT(raised, ElementsAre("300", "999"));
    // The failed save must leave the previous file whole, and no temporary file beside it.
    EXPECT_EQ(OnDisk().currency, 300);
    EXPECT_THAT(FilesIn(dataFolder.path()), ElementsAre("save"));

    // The value goes out with the next save that works.
    manager.UseSaver(std::make_unique<Saver>("save"));
    // Another currency is set on purpose. The 999 reaches the disk because the whole record is
    // written at each save.
    manager.set_gemsCurrency(11);
    EXPECT_EQ(OnDisk().currency, 999);
    EXPECT_EQ(OnDisk().gemCurrency, 11);
}

TEST_F(GameManagerTest, AVanishedDataFolderIsLoggedAndTheGameGoesOn) {
    GameManager& manager = CreateManager();
    // The folder goes after the first save, so the load was normal and the failures below belong
    // to later saves.
    std::filesystem::remove_all(dataFolder.path());

    manager.CompleteLevel("L1", 3);
    manager.set_lifeCurrency(4);
    // CompleteLevel saves twice and the lives once, which makes three errors. A failed first save
    // must not stop the second or the completion itself.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[GAME] Failed to save data: "));
    EXPECT_EQ(manager.starsCurrency(), 3);
    EXPECT_EQ(manager.GetStarsForLevel("L1"), 3);
    EXPECT_EQ(manager.lifeCurrency(), 4);
    EXPECT_THAT(raised, ElementsAre("3", "4"));
}

// --- Currencies -----------------------------------------------------------------------------

struct CurrencyCase {
    const char* name;
    // Filled with the address of a member function; std::function calls it on its first argument,
    // so one test body can drive all four currencies.
    std::function<void(GameManager&, int)> set;
    std::function<int(const GameManager&)> get;
    // Reads the field from a loaded record, past the manager, so the getter and the file are
    // checked apart.
    std::function<int(const GameDataStore&)> saved;
};

// The four descriptions have to outlive the tables that refer to them by reference or pointer, so
// they are constants of the file.
const CurrencyCase kCoins{"coins", &GameManager::set_coinsCurrency, &GameManager::coinsCurrency,
                          [](const GameDataStore& r) { return r.currency; }};
const CurrencyCase kGems{"gems", &GameManager::set_gemsCurrency, &GameManager::gemsCurrency,
                         [](const GameDataStore& r) { return r.gemCurrency; }};
const CurrencyCase kLives{"lives", &GameManager::set_lifeCurrency, &GameManager::lifeCurrency,
                          [](const GameDataStore& r) { return r.lifeCurrency; }};
const CurrencyCase kStars{"stars", &GameManager::set_starsCurrency, &GameManager::starsCurrency,
                          [](const GameDataStore& r) { return r.starCurrency; }};

// The limit is applied before anything else, so the getter, the file and the event agree. Setting
// lives to 12 stores 10, saves 10 and raises the text 10. Coins and gems have no upper limit short
// of int, and the text has no separators, so 123456 gems are raised as plain digits.
TEST_F(GameManagerTest, EachAssignmentStoresTheLimitedValueSavesItAndRaisesItAsText) {
    struct Assignment {
        const CurrencyCase& currency;
        int value;
        int stored;
    };
    const Assignment assignments[] = {
        {kCoins, -1, 0},
        {kCoins, 250, 250},
        {kCoins, 2'000'000'000, 2'000'000'000},
        {kGems, -5, 0},
        {kGems, 123'456, 123'456},
        {kLives, 12, 10},
        {kLives, -3, 0},
        {kLives, 4, 4},
        {kStars, 50, 45},
        {kStars, -1, 0},
        {kStars, 17, 17},
    };
    GameManager& manager = CreateManager();
    for (const Assignment& a : assignments) {
        SCOPED_TRACE(fmt::format("{} = {}", a.currency.name, a.value));
        // Taken afresh for each assignment, so the check says one write per assignment rather than
        // a total.
        const int writesBefore = saveWrites;
        raised.clear();

        a.currency.set(manager, a.value);
        EXPECT_EQ(a.currency.get(manager), a.stored);
        EXPECT_EQ(a.currency.saved(OnDisk()), a.stored);
        EXPECT_EQ(saveWrites, writesBefore + 1);
        EXPECT_THAT(raised, ElementsAre(std::to_string(a.stored)));
    }
}

// There is no shortcut for an unchanged value. One added to a setter would keep a listener from
// being told again, and this test would fail.
TEST_F(GameManagerTest, AssigningTheSameValueStillSavesAndRaises) {
    GameManager& manager = CreateManager();
    for (const CurrencyCase* currency : {&kCoins, &kGems, &kLives, &kStars}) {
        SCOPED_TRACE(currency->name);
        const int writesBefore = saveWrites;
        raised.clear();
        const int current = currency->get(manager);

        currency->set(manager, current);
        EXPECT_EQ(saveWrites, writesBefore + 1);
        EXPECT_THAT(raised, ElementsAre(std::to_string(current)));
    }
}

// Fixes the order of save, then raise. From the fresh 10 gems the listener must read 15 in the
// file; if the event came first it would read 10.
TEST_F(GameManagerTest, AListenerOfTheChangeFindsTheValueAlreadySaved) {
    GameManager& manager = CreateManager();
    std::vector<int> onDiskWhenRaised;
    currencyChanged.Response.AddListener(
        [&](const std::string&) { onDiskWhenRaised.push_back(OnDisk().gemCurrency); });

    manager.set_gemsCurrency(manager.gemsCurrency() + 5);
    EXPECT_THAT(onDiskWhenRaised, ElementsAre(15));
}

// The event is optional: without it the setter must still reach the save and log nothing.
TEST_F(GameManagerTest, WithoutTheChangeEventTheValueIsStillSaved) {
    GameManager& manager =
        CreateManager<GameManager>([](GameManager& m) { m.CurrencyChanged = nullptr; });
    manager.set_coinsCurrency(42);
    EXPECT_EQ(OnDisk().currency, 42);
    EXPECT_THAT(raised, IsEmpty());
    EXPECT_THAT(log.entries(), IsEmpty());
}

// --- Levels ---------------------------------------------------------------------------------

TEST_F(GameManagerTest, CompletingALevelKeepsTheBestStarsAndAddsOnlyTheImprovement) {
    struct Completion {
        const char* id;
        int stars;
        int bestForLevel;
        int starsCurrency;
    };
    // The total grows by the gain over the level's best. L1 with 2 and then 3 stars adds 2 and 1,
    // the run with 1 adds nothing, L2 with 0 adds nothing, and L3 adds 3, for 6 in all. The rows
    // build on one another, so their order matters.
    const Completion completions[] = {
        {"L1", 2, 2, 2},  // first completion: the entry and its stars
        {"L1", 3, 3, 3},  // an improvement adds the difference
        {"L1", 1, 3, 3},  // a worse run changes nothing but still saves
        {"L2", 0, 0, 3},  // no stars still completes the level
        {"L3", 3, 3, 6},
    };
    GameManager& manager = CreateManager();
    for (const Completion& c : completions) {
        SCOPED_TRACE(fmt::format("{} with {} stars", c.id, c.stars));
        const int writesBefore = saveWrites;
        raised.clear();

        manager.CompleteLevel(c.id, c.stars);
        EXPECT_TRUE(manager.IsLevelCompleted(c.id));
        EXPECT_EQ(manager.GetStarsForLevel(c.id), c.bestForLevel);
        EXPECT_EQ(manager.starsCurrency(), c.starsCurrency);
        // Two writes for each completion, also when nothing improved: the star total is saved
        // through its setter, and the level's entry with a save of its own.
        EXPECT_EQ(saveWrites, writesBefore + 2);
        // One event for each completion, carrying the total and not the gain, even when the gain
        // is 0.
        EXPECT_THAT(raised, ElementsAre(std::to_string(c.starsCurrency)));
        const GameDataStore saved = OnDisk();
        EXPECT_EQ(saved.GetNumberOfStarForLevel(c.id), c.bestForLevel);
        EXPECT_EQ(saved.starCurrency, c.starsCurrency);
    }
    // The exact text shows one entry per level, in the order of first completion: the better run
    // on L1 changed its entry in place.
    EXPECT_EQ(SavedText(),
              R"({"masterVolume":1.0,"sfxVolume":1.0,"musicVolume":1.0,"currency":100,)"
              R"("gemCurrency":10,"lifeCurrency":10,"starCurrency":6,"completedLevels":[)"
              R"({"id":"L1","numberOfStars":3},{"id":"L2","numberOfStars":0},)"
              R"({"id":"L3","numberOfStars":3}]})");
    EXPECT_THAT(log.entries(), IsEmpty());
}

// 44 + 3 would be 47, so the total stops at 45. The level still keeps its full 3 stars, because
// the two limits are separate.
TEST_F(GameManagerTest, TheStarsCurrencyStopsAt45) {
    GameManager& manager = CreateManager();
    manager.set_starsCurrency(44);
    manager.CompleteLevel("L1", 3);
    EXPECT_EQ(manager.starsCurrency(), 45);
    EXPECT_EQ(manager.GetStarsForLevel("L1"), 3);
}

// The rating is limited before it is compared with the best, so the ends of the int range cannot
// overflow the subtraction. L1 rated 7 counts as 3 and adds 3; L2 rated the smallest int counts as
// 0 and leaves its best of 3 alone; L3 goes from 0 to 2 and brings the total to 8.
TEST_F(GameManagerTest, ARatingOutsideZeroToThreeIsRecordedWithinItWithAWarning) {
    struct Completion {
        const char* id;
        int stars;
        int bestForLevel;
        int starsCurrency;
        // Null for a rating within 0 to 3, which must log nothing.
        const char* warning;
    };
    const Completion completions[] = {
        {"L1", -5, 0, 0, "[GAME] Level L1 was rated -5 stars; recorded as 0"},
        {"L1", 7, 3, 3, "[GAME] Level L1 was rated 7 stars; recorded as 3"},
        {"L2", kLargest, 3, 6, "[GAME] Level L2 was rated 2147483647 stars; recorded as 3"},
        {"L2", kSmallest, 3, 6, "[GAME] Level L2 was rated -2147483648 stars; recorded as 0"},
        {"L3", kSmallest, 0, 6, "[GAME] Level L3 was rated -2147483648 stars; recorded as 0"},
        {"L3", 2, 2, 8, nullptr},
    };
    GameManager& manager = CreateManager();
    for (const Completion& c : completions) {
        SCOPED_TRACE(fmt::format("{} with {} stars", c.id, c.stars));
        log.Clear();
        manager.CompleteLevel(c.id, c.stars);
        EXPECT_EQ(manager.GetStarsForLevel(c.id), c.bestForLevel);
        EXPECT_EQ(manager.starsCurrency(), c.starsCurrency);
        if (c.warning) {
            EXPECT_TRUE(Logged(LogLevel::Warning, c.warning));
            // One warning per completion; no second one may come from the setter of the total.
            EXPECT_EQ(log.entries().size(), 1u);
        } else {
            EXPECT_THAT(log.entries(), IsEmpty());
        }
    }
}

struct UnknownLevelCase {
    const char* name;
    // False takes the registry away, in which case each id counts as unknown.
    bool withLevelList;
    std::function<int(GameManager&)> ask;  // the answer, or -1 for none
    int answer;
    std::string warning;
};

void PrintTo(const UnknownLevelCase& c, std::ostream* os) {
    *os << c.name;
}

class GameManagerUnknownLevelTest : public GameManagerTest,
                                    public ::testing::WithParamInterface<UnknownLevelCase> {};

// The registry decides, not the file: a level it does not list cannot be completed or asked about,
// even when the save has an entry for it.
TEST_P(GameManagerUnknownLevelTest, AnIdOutsideTheRegistryIsWarnedAboutAndChangesNothing) {
    // The file remembers a level the registry no longer lists.
    Plant(R"({"starCurrency":3,"completedLevels":[{"id":"Retired","numberOfStars":3}]})");
    GameManager& manager = CreateManager<GameManager>([&](GameManager& m) {
        if (!GetParam().withLevelList)
            m.levelList = nullptr;
    });

    EXPECT_EQ(GetParam().ask(manager), GetParam().answer);
    EXPECT_TRUE(Logged(LogLevel::Warning, GetParam().warning)) << GetParam().warning;
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(saveWrites, 0);
    // The total of 3 was earned on the retired level and is kept, although the level itself can no
    // longer be asked about.
    EXPECT_EQ(manager.starsCurrency(), 3);
    EXPECT_THAT(raised, IsEmpty());
}

// Questions get 0 as their answer, and completions return nothing, which the table writes as -1.
// Ids are compared with their case, so l1 is not L1. Asking for stars gives the same warning as
// asking for completion, and a missing registry the same as an id it lacks.
INSTANTIATE_TEST_SUITE_P(
    Ids, GameManagerUnknownLevelTest,
    ::testing::Values(
        UnknownLevelCase{"CompleteUnknown", true,
                         [](GameManager& m) {
                             m.CompleteLevel("Nope", 3);
                             return -1;
                         },
                         -1, "[GAME] Cannot complete level with id = Nope. Not in level list"},
        UnknownLevelCase{"CompleteOtherCase", true,
                         [](GameManager& m) {
                             m.CompleteLevel("l1", 3);
                             return -1;
                         },
                         -1, "[GAME] Cannot complete level with id = l1. Not in level list"},
        UnknownLevelCase{
            "IsCompletedUnknown", true,
            [](GameManager& m) { return m.IsLevelCompleted("Nope") ? 1 : 0; }, 0,
            "[GAME] Cannot check if level with id = Nope is completed. Not in level list"},
        UnknownLevelCase{
            "IsCompletedRetired", true,
            [](GameManager& m) { return m.IsLevelCompleted("Retired") ? 1 : 0; }, 0,
            "[GAME] Cannot check if level with id = Retired is completed. Not in level list"},
        UnknownLevelCase{
            "StarsOfRetired", true, [](GameManager& m) { return m.GetStarsForLevel("Retired"); }, 0,
            "[GAME] Cannot check if level with id = Retired is completed. Not in level list"},
        UnknownLevelCase{"CompleteWithoutRegistry", false,
                         [](GameManager& m) {
                             m.CompleteLevel("L1", 3);
                             return -1;
                         },
                         -1, "[GAME] Cannot complete level with id = L1. Not in level list"},
        UnknownLevelCase{
            "StarsWithoutRegistry", false, [](GameManager& m) { return m.GetStarsForLevel("L1"); },
            0, "[GAME] Cannot check if level with id = L1 is completed. Not in level list"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, TheLevelOfTheActiveSceneIsLookedUpByItsSceneName) {
    GameManager& manager = CreateManager();
    // The manager's own scene, Boot, belongs to no level, so there is nothing to find yet.
    EXPECT_EQ(manager.GetLevelForCurrentScene(), nullptr);

    // The manager lives on through this scene change, so the same reference can be asked again.
    LoadScene("Level2", [] {});
    // The result points at the registry's own item, index 1 for the second level, and is not a
    // copy.
    EXPECT_EQ(manager.GetLevelForCurrentScene(), &levels[1]);

    manager.levelList = nullptr;
    EXPECT_EQ(manager.GetLevelForCurrentScene(), nullptr);
}

// --- Volumes --------------------------------------------------------------------------------

struct VolumeCase {
    const char* name;
    // The volumes as a caller passes them, in or out of the 0 to 1 range.
    float master, sfx, music;
    // The level each mixer parameter must end at, after limiting and conversion.
    float masterDb, sfxDb, musicDb;
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.name;
}

class GameManagerVolumeTest : public GameManagerTest,
                              public ::testing::WithParamInterface<VolumeCase> {};

// The two destinations differ: the mixer gets limited values in decibels, while the getter and the
// file keep what was passed in, even 1.5 or -1.
TEST_P(GameManagerVolumeTest, TheMixerGetsClampedDecibelsAndTheRecordTheVolumesAsGiven) {
    const VolumeCase& c = GetParam();
    GameManager& manager = CreateManager();
    manager.SetVolumes(c.master, c.sfx, c.music, true);

    EXPECT_THAT(Mixer("MasterVolume"), FloatNear(c.masterDb, 0.01f));
    EXPECT_THAT(Mixer("SfxVolume"), FloatNear(c.sfxDb, 0.01f));
    EXPECT_THAT(Mixer("MusicVolume"), FloatNear(c.musicDb, 0.01f));
    const Core::Data::Volumes volumes = manager.GetVolumes();
    EXPECT_EQ(volumes.master, c.master);
    EXPECT_EQ(volumes.sfx, c.sfx);
    EXPECT_EQ(volumes.music, c.music);
    const GameDataStore saved = OnDisk();
    EXPECT_EQ(saved.masterVolume, c.master);
    EXPECT_EQ(saved.sfxVolume, c.sfx);
    EXPECT_EQ(saved.musicVolume, c.music);
    // Setting three volumes costs one write, not three.
    EXPECT_EQ(saveWrites, 2);  // the fresh record, then the volumes
}

// 1.5 sounds like 1, at 0 dB, and -1 like 0, at -80 dB. The out-of-range row also gives each
// parameter a different result from the first row, so swapped parameters would be noticed.
INSTANTIATE_TEST_SUITE_P(
    Volumes, GameManagerVolumeTest,
    ::testing::Values(VolumeCase{"InRange", 1, 0.5f, 0, 0, kHalfVolumeDb, -80},
                      VolumeCase{"OutOfRange", 1.5f, -1, 0.5f, 0, -80, kHalfVolumeDb},
                      VolumeCase{"Slider", 0.3f, 0.8f, 0.1f, -20.95f, -3.918f, -39.24f}),
    [](const auto& info) { return std::string(info.param.name); });

// With the last argument false the volumes are a preview: the mixer moves to 0.5, while the record
// keeps 1 and the one write is the fresh record's.
TEST_F(GameManagerTest, VolumesNotToBeSavedOnlyReachTheMixer) {
    GameManager& manager = CreateManager();
    manager.SetVolumes(0.5f, 0.5f, 0.5f, false);

    EXPECT_THAT(Mixer("SfxVolume"), FloatNear(kHalfVolumeDb, 0.01f));
    EXPECT_EQ(manager.GetVolumes().sfx, 1.0f);
    EXPECT_EQ(saveWrites, 1);
}

// Without a mixer the call ends before the record is touched, so asking for a save changes
// nothing. The parameters keep the 5 they were given at the start.
TEST_F(GameManagerTest, WithoutAMixerSetVolumesDoesNothing) {
    GameManager& manager =
        CreateManager<GameManager>([](GameManager& m) { m.gameMixer = nullptr; });
    manager.SetVolumes(0.2f, 0.3f, 0.4f, true);

    EXPECT_EQ(Mixer("MasterVolume"), 5.0f);
    EXPECT_EQ(manager.GetVolumes().master, 1.0f);
    EXPECT_EQ(OnDisk().masterVolume, 1.0f);
    EXPECT_EQ(saveWrites, 1);
    EXPECT_THAT(log.entries(), IsEmpty());
}

// An empty name skips that parameter in the mixer alone: the effects stay at 5 there, while their
// volume of 0 is still saved and the other two parameters go to -80.
TEST_F(GameManagerTest, AParameterWithoutANameIsLeftAlone) {
    GameManager& manager =
        CreateManager<GameManager>([](GameManager& m) { m.sfxVolumeParameter.clear(); });
    manager.SetVolumes(0, 0, 0, true);

    EXPECT_EQ(Mixer("MasterVolume"), -80.0f);
    EXPECT_EQ(Mixer("SfxVolume"), 5.0f);
    EXPECT_EQ(Mixer("MusicVolume"), -80.0f);
    EXPECT_EQ(OnDisk().sfxVolume, 0.0f);
}

}  // namespace
