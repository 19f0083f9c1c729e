// The level registry: one item set seen as a list and as a dictionary, read only, and the
// settings keys the options page stores.

#include "Scripts/Core/Game/LevelList.h"
#include "Scripts/MyScripts/GlobalDefines.h"
#include "support/EngineTest.h"
#include "support/Throws.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {
using Core::Game::LevelItem;
using Core::Game::LevelList;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using testsupport::Thrown;

// The list tests build a small set of levels through Make or Standard, then query it by position,
// by id and by scene name. Many checks compare addresses and not contents, because the list view
// and the dictionary view must lead to the same stored items. The parameterised read-only tests
// derive from this fixture, so each refused change starts from the same three levels. Warnings
// about bad ids are read from the log that comes with the engine fixture.
class LevelListTest : public testsupport::EngineTest {
protected:
    // The vector is taken by value so that a braced list can be passed in and moved on into the
    // new asset. Callers get a reference to an asset made by the engine and do not delete it.
    LevelList& Make(std::vector<LevelItem> items) {
        return engine.CreateAsset<LevelList>("Levels", std::move(items));
    }

    // Ids and scenes count from 1 but positions from 0, so "L2" sits at position 1 and loads
    // "Level2".
    LevelList& Standard() {
        return Make({{"L1", "Forest", "First steps", "Level1"},
                     {"L2", "River", "Across the water", "Level2"},
                     {"L3", "Peak", "The climb", "Level3"}});
    }

    // Walks the list with a range-based for, so the result keeps the stored order and any repeated
    // id. That makes it stricter than Keys(), which the tests compare without regard to order.
    static std::vector<std::string> Ids(const LevelList& list) {
        std::vector<std::string> ids;
        for (const LevelItem& item : list)
            ids.push_back(item.id);
        return ids;
    }
};

TEST_F(LevelListTest, TheListAndTheDictionaryShareOneItemSet) {
    const LevelList& list = Standard();

    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.IsReadOnly());
    EXPECT_THAT(Ids(list), ElementsAre("L1", "L2", "L3"));
    // Comparing addresses proves that both lookups reach one object; an equal copy held by the
    // dictionary would fail here.
    EXPECT_EQ(&list["L2"], &list[1]);
    EXPECT_EQ(list.TryGetValue("L3"), &list[2]);
    EXPECT_TRUE(list.ContainsKey("L1"));
    EXPECT_THAT(list.Keys(), UnorderedElementsAre("L1", "L2", "L3"));
    EXPECT_THAT(list.Values(), UnorderedElementsAre(&list[0], &list[1], &list[2]));
    EXPECT_TRUE(list.Contains(std::pair<const std::string, const LevelItem*>("L2", &list[1])));
    // Both the key and the item exist, but position 0 holds "L1". A pair counts as contained only
    // when its key leads to that very item.
    EXPECT_FALSE(list.Contains(std::pair<const std::string, const LevelItem*>("L2", &list[0])));
    EXPECT_EQ(list[0].name, "Forest");
    EXPECT_EQ(list[0].sceneName, "Level1");
}

TEST_F(LevelListTest, LookupsOutsideTheListAreErrorsOrEmpty) {
    const LevelList& list = Standard();

    EXPECT_FALSE(list.ContainsKey("L4"));
    EXPECT_FALSE(list.ContainsKey("l1"));  // ids are case sensitive
    // A missing id gives null here, while the index operator below throws for the same id.
    EXPECT_EQ(list.TryGetValue("L4"), nullptr);
    EXPECT_THROW(list["L4"], engine::KeyNotFoundException);
    // With three items the valid positions are 0 to 2, so 3 and -1 are the nearest invalid ones on
    // either side.
    EXPECT_THROW(list[3], engine::ArgumentException);
    EXPECT_THROW(list[-1], engine::ArgumentException);
}

TEST_F(LevelListTest, IndexOfFindsThatVeryItemNotAnEqualOne) {
    const LevelList& list = Standard();
    // The copy has equal fields but an address of its own, which is what the two failing lookups
    // below depend on.
    const LevelItem copy = list[1];

    EXPECT_EQ(list.IndexOf(&list[1]), 1);
    EXPECT_TRUE(list.Contains(&list[2]));
    EXPECT_EQ(list.IndexOf(&copy), -1);
    EXPECT_FALSE(list.Contains(&copy));
    // Null is treated like an item from elsewhere: the answer is -1 and nothing is thrown.
    EXPECT_EQ(list.IndexOf(nullptr), -1);
}

TEST_F(LevelListTest, TheLevelOfASceneIsTheFirstThatUsesIt) {
    // "Shared" is used at positions 0 and 2, so the search must stop at the first match and return
    // position 0.
    const LevelList& list =
        Make({{"A", "Dawn", "", "Shared"}, {"B", "Dusk", "", "Own"}, {"C", "Night", "", "Shared"}});

    EXPECT_EQ(list.GetLevelByScene("Shared"), &list[0]);
    EXPECT_EQ(list.GetLevelByScene("Own"), &list[1]);
    EXPECT_EQ(list.GetLevelByScene("shared"), nullptr);
    EXPECT_EQ(list.GetLevelByScene("Menu"), nullptr);
}

TEST_F(LevelListTest, CopyToFillsFromTheIndexAndRefusesAShortArray) {
    const LevelList& list = Standard();
    // Three items copied from index 1 fill slots 1 to 3 exactly, and slot 0 stays as it was.
    std::vector<LevelItem> target(4);
    list.CopyTo(target, 1);
    EXPECT_EQ(target[0].id, "");
    EXPECT_EQ(target[1].id, "L1");
    EXPECT_EQ(target[3].id, "L3");

    // Three slots are enough for the items alone, but starting at index 1 leaves room for only two
    // of them.
    std::vector<LevelItem> tooShort(3);
    EXPECT_THROW(list.CopyTo(tooShort, 1), engine::ArgumentException);
    EXPECT_THROW(list.CopyTo(tooShort, -1), engine::ArgumentException);
}

struct ChangeCase {
    const char* name;
    std::function<void(LevelList&)> change;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LevelListReadOnlyTest : public LevelListTest,
                              public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LevelListReadOnlyTest, EveryChangeIsRefusedAndNothingChanges) {
    LevelList& list = Standard();

    // The exception is captured so that its message can be checked too. The assertion after it
    // must be fatal, because the error is dereferenced next.
    const auto error = Thrown<engine::NotSupportedException>([&] { GetParam().change(list); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Level List is read only");
    // A change that altered the items or the dictionary before throwing would show up in these
    // checks, which cover order, keys, contents and shared addresses.
    EXPECT_THAT(Ids(list), ElementsAre("L1", "L2", "L3"));
    EXPECT_THAT(list.Keys(), UnorderedElementsAre("L1", "L2", "L3"));
    EXPECT_EQ(list["L1"].name, "Forest");
    EXPECT_EQ(&list["L3"], &list[2]);
}

// Its id is not in the standard list, so the adding cases cannot be refused merely for a duplicate
// key.
const LevelItem kNewLevel{"L9", "Cave", "", "Level9"};

// Changes by position, by id and by item are each listed, since every overload has to refuse on
// its own. The case names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Changes, LevelListReadOnlyTest,
    ::testing::Values(ChangeCase{"SetByPosition", [](LevelList& l) { l.Set(0, kNewLevel); }},
                      ChangeCase{"SetById", [](LevelList& l) { l.Set("L1", kNewLevel); }},
                      ChangeCase{"Insert", [](LevelList& l) { l.Insert(1, kNewLevel); }},
                      ChangeCase{"RemoveAt", [](LevelList& l) { l.RemoveAt(0); }},
                      ChangeCase{"Add", [](LevelList& l) { l.Add(kNewLevel); }},
                      ChangeCase{"AddWithId", [](LevelList& l) { l.Add("L9", kNewLevel); }},
                      ChangeCase{"Clear", [](LevelList& l) { l.Clear(); }},
                      ChangeCase{"RemoveItem", [](LevelList& l) { l.Remove(&l[0]); }},
                      ChangeCase{"RemoveId", [](LevelList& l) { l.Remove(std::string("L2")); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelListTest, ARepeatedIdStaysInTheListAndTheDictionaryKeepsTheFirst) {
    const LevelList& list = Make({{"L1", "Forest", "", "Level1"},
                                  {"L2", "River", "", "Level2"},
                                  {"L1", "Forest again", "", "Level1b"}});

    // The list counts all three entries while the dictionary has two keys, so Count() and the
    // number of keys may differ.
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[2].name, "Forest again");
    EXPECT_EQ(&list["L1"], &list[0]);
    EXPECT_THAT(list.Keys(), UnorderedElementsAre("L1", "L2"));
    // The second "L1" cannot be reached by id, but its position and its scene still find it.
    EXPECT_EQ(list.GetLevelByScene("Level1b"), &list[2]);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'L1'"));
}

TEST_F(LevelListTest, ALevelWithoutAnIdStaysInTheListWithAWarning) {
    const LevelList& list =
        Make({{"L1", "Forest", "", "Level1"}, {"", "Unnamed trail", "", "Trail"}});

    EXPECT_EQ(list.Count(), 2);
    // A level the dictionary cannot offer under a usable id is still found by scene and by
    // position. The warning identifies it by its display name.
    EXPECT_EQ(list.GetLevelByScene("Trail"), &list[1]);
    EXPECT_EQ(list.IndexOf(&list[1]), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Unnamed trail'"));
}

TEST_F(LevelListTest, AnEmptyListAnswersEverythingEmpty) {
    // Lookups in a list without items answer null or false and do not throw, and building such a
    // list logs no warning.
    const LevelList& list = Make({});
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetLevelByScene(""), nullptr);
    EXPECT_FALSE(list.ContainsKey(""));
    EXPECT_THAT(list.Keys(), ::testing::IsEmpty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// The options page stores settings under these names; renaming one loses every player's
// choice.
TEST(GlobalDefinesTest, SettingsKeysKeepTheirStoredNames) {
    const std::pair<const char*, const char*> keys[] = {
        {GlobalDefines::KEY_PLAYER_GOLD, "KEY_PLAYER_GOLD"},
        {GlobalDefines::KEY_PLAYER_BEST_COUNT, "KEY_PLAYER_BEST_COUNT"},
        {GlobalDefines::KEY_SOUND, "SoundVol"},
        {GlobalDefines::KEY_MUSIC, "MusicVol"},
        {GlobalDefines::KEY_SENSITIVITY, "LookSensitivity"},
        {GlobalDefines::KEY_POSTPROCESSING, "PostProcessing"},
        {GlobalDefines::KEY_QUAILITY, "Quality"},
    };
    // The strings are compared by their characters; a plain equality check on two char pointers
    // would compare addresses.
    for (const auto& [key, stored] : keys)
        EXPECT_STREQ(key, stored);
}

}  // namespace
