// The tower library: the build list by index and the lookup by name, two stores that only meet
// when the lookup is rebuilt.
#include "Scripts/TowerDefense/Towers/Data/TowerLibrary.h"
#include "Scripts/TowerDefense/Towers/Tower.h"

#include "support/EngineTest.h"
#include "support/Throws.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using testing::ElementsAre;
using TowerDefense::Towers::Tower;
using TowerDefense::Towers::Data::TowerLibrary;

// Checks a library that holds towers twice: an ordered list of prefabs, reached by index, and a
// map from name to tower, reached by string. The constructor fills the list and then calls
// OnAfterDeserialize, which builds the map from it; until that call a change to the list does not
// show in the map. The frost template is left out at first so that tests have a tower the library
// does not know.
class TowerLibraryTest : public testsupport::EngineTest {
protected:
    // The asset name and the tower's own name differ on purpose, so a lookup by the wrong one
    // would fail. `towerName` is captured by value because the builder can run after this function
    // has returned.
    engine::Prefab& TowerTemplate(const std::string& prefabName, const std::string& towerName) {
        return engine.CreateAsset<engine::Prefab>(
            prefabName, [towerName](engine::GameObject& root) {
                root.AddComponent<Tower>().towerName = towerName;
            });
    }

    TowerLibraryTest() {
        archer = &TowerTemplate("ArcherTower", "Archer");
        cannon = &TowerTemplate("CannonTower", "Cannon");
        frost = &TowerTemplate("FrostTower", "Frost");
        library = &engine.CreateAsset<TowerLibrary>("Library");
        library->configurations = {*archer, *cannon};
        library->OnAfterDeserialize();
    }

    // Accepts null, so a lookup that finds nothing fails as "none" in the comparison and does not
    // crash the test.
    static std::string NameOf(const Tower* tower) { return tower ? tower->towerName : "none"; }

    engine::Prefab* archer = nullptr;
    engine::Prefab* cannon = nullptr;
    engine::Prefab* frost = nullptr;
    TowerLibrary* library = nullptr;
};

TEST_F(TowerLibraryTest, TowersByIndexAndByName) {
    EXPECT_EQ(library->Count(), 2);
    EXPECT_FALSE(library->IsReadOnly());
    EXPECT_EQ(NameOf((*library)[0]), "Archer");
    EXPECT_EQ(NameOf((*library)[1]), "Cannon");
    EXPECT_EQ(NameOf((*library)["Cannon"]), "Cannon");
    EXPECT_TRUE(library->ContainsKey("Archer"));
    // A missing name gives null here, while the index operator further down throws for the same
    // name.
    EXPECT_EQ(library->TryGetValue("Frost"), nullptr);
    EXPECT_EQ(library->IndexOf(*(*library)[1]), 1);
    EXPECT_THAT(library->Keys(), ElementsAre("Archer", "Cannon"));

    using engine::ArgumentOutOfRangeException;
    // With two towers the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_TRUE(testsupport::Thrown<ArgumentOutOfRangeException>([&] { (*library)[2]; }));
    EXPECT_TRUE(testsupport::Thrown<ArgumentOutOfRangeException>([&] { (*library)[-1]; }));
    const auto missing =
        testsupport::Thrown<engine::KeyNotFoundException>([&] { (*library)["Frost"]; });
    ASSERT_TRUE(missing);
    EXPECT_THAT(missing->what(), testing::HasSubstr("'Frost'"));
}

TEST_F(TowerLibraryTest, APlacedCopyFindsItsTemplatesPlace) {
    LoadScene("Level", [] {});
    // The copy is a different object from the tower the library holds, so comparing addresses
    // would not find it.
    const Tower& copy = *engine::Instantiate(*cannon).GetComponent<Tower>();
    EXPECT_EQ(library->IndexOf(copy), 1);
    EXPECT_TRUE(library->Contains(copy));
    const Tower& stranger = *engine::Instantiate(*frost).GetComponent<Tower>();
    EXPECT_EQ(library->IndexOf(stranger), -1);
}

TEST_F(TowerLibraryTest, ListAndLookupChangeApartUntilTheLookupIsRebuilt) {
    // Adding a prefab touches the list alone, and removing by name touches the map alone, so after
    // both calls the two stores disagree in both directions.
    library->Add(*frost);
    EXPECT_EQ(library->Count(), 3);
    EXPECT_FALSE(library->ContainsKey("Frost"));
    library->Remove("Archer");
    EXPECT_EQ(NameOf((*library)[0]), "Archer");
    EXPECT_FALSE(library->ContainsKey("Archer"));

    // The rebuild starts from the list: Archer comes back because it never left it, and Frost
    // appears.
    library->OnAfterDeserialize();
    EXPECT_THAT(library->Keys(), ElementsAre("Archer", "Cannon", "Frost"));

    // The list becomes Frost, Archer, Cannon, Frost; removing index 3 drops the second Frost and
    // leaves three.
    library->Insert(0, *frost);
    library->RemoveAt(3);
    EXPECT_THAT(library->Towers(), testing::SizeIs(3));
    EXPECT_EQ(NameOf((*library)[0]), "Frost");
    EXPECT_TRUE(library->Remove(*cannon));
    EXPECT_FALSE(library->Remove(*cannon));
    EXPECT_EQ(library->Count(), 2);
    library->Clear();
    EXPECT_EQ(library->Count(), 0);
    // Clear empties the list but not the map, so a name is still found with a count of 0.
    EXPECT_TRUE(library->ContainsKey("Cannon"));
}

TEST_F(TowerLibraryTest, PairsMatchByExactNameAndTower) {
    Tower* archerTower = (*library)[0];
    Tower* cannonTower = (*library)[1];
    EXPECT_TRUE(library->Contains(TowerLibrary::Pair{"Archer", archerTower}));
    // The name exists but belongs to another tower, so the pair does not match.
    EXPECT_FALSE(library->Contains(TowerLibrary::Pair{"Archer", cannonTower}));
    // Removal by a pair goes by its name only.
    EXPECT_TRUE(library->Remove(TowerLibrary::Pair{"Cannon", archerTower}));
    EXPECT_FALSE(library->ContainsKey("Cannon"));
    // The key given here wins over the tower's own name, which stays "Cannon".
    library->Add(TowerLibrary::Pair{"Big Gun", cannonTower});
    EXPECT_EQ(NameOf((*library)["Big Gun"]), "Cannon");
    // A name already in the map is refused with an exception and not overwritten.
    EXPECT_TRUE(testsupport::Thrown<engine::ArgumentException>(
        [&] { library->Add("Archer", engine::Ref<engine::Prefab>(*cannon)); }));
}

TEST_F(TowerLibraryTest, CopyToALongerArrayCopiesTheListsOwnCount) {
    std::array<TowerLibrary::Pair, 4> pairs{};
    // Marks the slot after the copied range, so writing too far would be noticed.
    pairs[3] = {"kept", nullptr};
    library->CopyTo(pairs, 1);
    EXPECT_EQ(pairs[0].first, "");
    EXPECT_EQ(pairs[1].first, "Archer");
    EXPECT_EQ(pairs[2].first, "Cannon");
    EXPECT_EQ(pairs[3].first, "kept");
    // Starting at 3 leaves one slot for two towers, which is refused.
    EXPECT_TRUE(testsupport::Thrown<engine::ArgumentException>([&] { library->CopyTo(pairs, 3); }));

    std::array<Tower*, 2> towers{};
    library->CopyTo(towers, 0);
    EXPECT_EQ(NameOf(towers[1]), "Cannon");
}

TEST_F(TowerLibraryTest, UnnamedAndDuplicateNamesAreLoggedAndLeftOutOfTheLookup) {
    engine::Prefab& unnamed = TowerTemplate("Unnamed", "");
    engine::Prefab& twin = TowerTemplate("Twin", "Archer");
    // Three of the five entries can't be looked up: one without a name, one whose name is taken
    // and one null. That matches the three errors expected below.
    library->configurations = {*archer, unnamed, twin, *frost, nullptr};
    library->OnAfterDeserialize();
    EXPECT_THAT(library->Keys(), ElementsAre("Archer", "Frost"));
    // The first tower with a name keeps it; the later twin does not replace it.
    EXPECT_EQ(library->TryGetValue("Archer")->gameObject().sourcePrefab(), archer);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the name 'Archer' is taken"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

}  // namespace
