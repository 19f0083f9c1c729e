// The object selector and the small components around selection keys: what the selector
// shows, unlocks for coins and upgrades for gems; the enabler, the preference writer and the
// material loader that carry a choice into a play scene.

#include "Scripts/MyScripts/LoadMaterial.h"
#include "Scripts/MyScripts/ObjectEnabler.h"
#include "Scripts/MyScripts/ObjectSelector.h"
#include "Scripts/MyScripts/PlayerPrefIntSet.h"

#include "ShopMenu.h"
#include "engine/platform/Preferences.h"
#include "engine/rendering/Renderer.h"

#include <gmock/gmock.h>

#include <climits>
#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::LogLevel;
using engine::Material;
using engine::Ref;
using engine::animal::MaterialChanger;
using ::testing::ElementsAre;

constexpr const char* kNotEnoughCoins = "YOU DO NOT HAVE ENOUGH COINS TO PURCHASE THIS ITEM!";
constexpr const char* kFullyUpgraded = "YOU HAVE FULLY UPGRADED THIS ONE!";
// Stands in the tables for a key that is not stored: the tests then skip SetInt. It has to differ
// from the indices the tables do store, such as 2, 3 and -4.
constexpr int kNoKey = -1000;

// Open builds a menu page with a selector on it and points selector and renderer at the new
// objects. Tests change stats, prices or preferences before Open when the selector has to meet
// them at its start.
class ObjectSelectorTest : public gametests::ShopMenuTest {
protected:
    /// Three coats under the key "Coat": Ash (free), Ember (40 coins), Frost (150 coins).
    void Open(int coins = 100, int gems = 10) {
        // Some tests have called this already, to store a key before the page exists. The second
        // call sets the balances and has to keep the stored keys, or the start tests would see
        // none.
        LoadServices(coins, gems);
        LoadMenu("Coats", [this](Core::UI::SimpleMainMenuPage& p, Menu& m) {
            engine::Transform& at = p.transform();
            selector = &GameObject::Create("Selector", &at).AddComponent<ObjectSelector>();
            ObjectSelector& s = *selector;
            Material* materials[] = {&ash, &ember, &frost};
            const int prices[] = {0, 40, 150};
            for (int k = 0; k < 3; ++k) {
                GameObject& worn = GameObject::Create("Worn" + std::to_string(k), &at);
                worn.SetActive(false);
                inGame.push_back(&worn);
                // The index k ties the lists together: entry 1 is Ember, costs 40, upgrades the
                // asset upgrades[1] and keeps its state under "LockedCoat1".
                s.Object.push_back({*materials[k], worn, prices[k], *upgrades[k]});
            }
            GameObject& preview = GameObject::Create("Preview", &at);
            renderer = &preview.AddComponent<engine::Renderer>();
            // Two slots, both Ash, let the stepping test see that the second slot is recoloured
            // along with the first.
            renderer->sharedMaterials = {Ref<Material>(ash), Ref<Material>(ash)};
            s.mc = preview.AddComponent<MaterialChanger>();
            s.mc->materialList = {{"Coat", *renderer, {ash, ember, frost}}};
            s.UnlockPlayerBtn = GameObject::Create("Unlock", &at);
            s.PlayBtn = GameObject::Create("Select", &at);
            s.UpgradeBtn = GameObject::Create("Upgrade", &at);
            // The highest stat a test reads back from a slider is 10, so the range goes that far.
            // The test with halves takes a stat to 12.5 but reads it from the asset.
            for (engine::Ref<engine::Slider>* slider :
                 {&s.TopSpeed, &s.Acceleration, &s.Braking, &s.Durability}) {
                *slider = GameObject::Create("Stat", &at).AddComponent<engine::Slider>();
                (*slider)->maxValue = 10;
            }
            s.UnlockPlayerText = scenes::MakeText(at, "UnlockPrice", "");
            s.UpgradePriceText = scenes::MakeText(at, "UpgradePrice", "");
            // The stem of the preference keys: "Coat" holds the chosen index and "LockedCoat0" the
            // state of entry 0.
            s.ObjectName = "Coat";
            s.OnObjectUnlock.AddListener([this] { ++unlocks; });
            s.mainMenu = m;
        });
    }

    // Gives one flag per worn object, in the order Open made them. Open appends to inGame, so a
    // test that opens twice clears the list in between, or it would get six flags instead of
    // three.
    std::vector<bool> InGameShown() const {
        std::vector<bool> shown;
        for (const GameObject* object : inGame)
            shown.push_back(object->activeSelf());
        return shown;
    }
    // Unlocked and Locked both check all four controls, so neither is the plain negation of the
    // other: a page with the play and the unlock button on at once fails both.
    bool Unlocked() const {
        return selector->PlayBtn->activeSelf() && selector->UpgradeBtn->activeSelf() &&
               !selector->UnlockPlayerBtn->activeSelf() &&
               !selector->UnlockPlayerText->gameObject().activeSelf();
    }
    bool Locked() const {
        return !selector->PlayBtn->activeSelf() && !selector->UpgradeBtn->activeSelf() &&
               selector->UnlockPlayerBtn->activeSelf() &&
               selector->UnlockPlayerText->gameObject().activeSelf();
    }
    std::vector<float> Sliders() const {
        return {selector->TopSpeed->value(), selector->Acceleration->value(),
                selector->Braking->value(), selector->Durability->value()};
    }
    std::string UpgradeLabel() const { return selector->UpgradePriceText->text(); }

    // The assets are made with the fixture and not in Open, so a test can give them other values
    // first, and a second Open uses the same ones.
    Material& ash = engine.CreateAsset<Material>("Ash");
    Material& ember = engine.CreateAsset<Material>("Ember");
    Material& frost = engine.CreateAsset<Material>("Frost");
    ObjectUpgrades* upgrades[3] = {&engine.CreateAsset<ObjectUpgrades>("AshStats"),
                                   &engine.CreateAsset<ObjectUpgrades>("EmberStats"),
                                   &engine.CreateAsset<ObjectUpgrades>("FrostStats")};
    ObjectSelector* selector = nullptr;
    engine::Renderer* renderer = nullptr;
    std::vector<GameObject*> inGame;
    int unlocks = 0;
};

// One start of the page: stored is the index under "Coat", or kNoKey, and shown holds the expected
// state of the worn objects by entry.
struct StoredChoice {
    const char* name;
    int stored;
    std::vector<bool> shown;
    bool warned;
};

// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// instead of the bytes of the struct.
void PrintTo(const StoredChoice& c, std::ostream* os) {
    *os << c.name;
}

class ObjectSelectorStartTest : public ObjectSelectorTest,
                                public testing::WithParamInterface<StoredChoice> {};

// Two things are kept apart here: the worn object follows the stored index, while the page's own
// data starts at entry 0. With 2 stored, Frost's object is on and the price still reads "0".
TEST_P(ObjectSelectorStartTest, SwitchesOnTheStoredChoiceWithinTheListAndShowsTheFirst) {
    LoadServices(100, 10);
    if (GetParam().stored != kNoKey)
        engine::PlayerPrefs::SetInt("Coat", GetParam().stored);
    Open();
    EXPECT_EQ(InGameShown(), GetParam().shown);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "\"Coat\""), GetParam().warned);
    // In these keys 1 means unlocked, whatever the name suggests. Entry 0 has it straight after
    // the start, without a purchase.
    EXPECT_EQ(Pref("LockedCoat0"), 1);
    EXPECT_EQ(selector->UnlockPlayerText->text(), "0");  // entry 0's data, whatever is stored
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(Sliders(), (std::vector<float>{2, 1, 3, 4}));
    EXPECT_EQ(UpgradeLabel(), "Upgrade  100");
}

// Three entries make 0 to 2 the valid range. 3 and -4 lie outside it, fall back to entry 0 and
// warn; a missing key falls back to entry 0 without a warning.
INSTANTIATE_TEST_SUITE_P(
    Stored, ObjectSelectorStartTest,
    testing::Values(StoredChoice{"Missing", kNoKey, {true, false, false}, false},
                    StoredChoice{"Third", 2, {false, false, true}, false},
                    StoredChoice{"PastTheEnd", 3, {true, false, false}, true},
                    StoredChoice{"Negative", -4, {true, false, false}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// From entry 0 a step back wraps to 2, which costs 150. Two steps on wrap to 0 and then reach 1,
// which costs 40.
TEST_F(ObjectSelectorTest, SteppingRecoloursThePreviewAndWraps) {
    Open();
    selector->ShowPreviousObject();
    EXPECT_EQ(renderer->sharedMaterials[0], Ref<Material>(frost));
    EXPECT_EQ(renderer->sharedMaterials[1], Ref<Material>(frost));
    EXPECT_EQ(selector->UnlockPlayerText->text(), "150");
    EXPECT_TRUE(Locked());
    selector->ShowNextObject();
    selector->ShowNextObject();
    EXPECT_EQ(renderer->sharedMaterial(), &ember);
    EXPECT_EQ(selector->UnlockPlayerText->text(), "40");
}

TEST_F(ObjectSelectorTest, UnlocksForCoinsEqualToThePriceAndAsksForTheShopWhenShort) {
    Open(39, 10);
    selector->ShowNextObject();
    selector->UnlockPlayer();
    EXPECT_TRUE(WindowShown());
    EXPECT_THAT(WindowTexts(), ElementsAre(kNotEnoughCoins, "SHOP", "BACK"));
    // Pref gives -1 for a key that is not there, so the refused purchase wrote nothing, not even a
    // 0.
    EXPECT_EQ(Pref("LockedCoat1"), -1);
    EXPECT_EQ(unlocks, 0);

    window->declineButton->OnPointerClick();
    EXPECT_EQ(CurrentPage(), "Coats");
    // Exactly the price of 40, where 39 was refused, so the comparison lets an equal balance
    // through and leaves 0.
    Save::instance()->set_coinsCurrency(40);
    selector->UnlockPlayer();
    EXPECT_EQ(Pref("LockedCoat1"), 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(Unlocked());
}

// An upgrade adds 1 to all four stats and doubles the price. From 2, 1, 3 and 4, six upgrades give
// 8, 7, 9 and 10, and the durability of 10 marks the asset as full.
TEST_F(ObjectSelectorTest, GemUpgradesDoubleUntilAStatReachesTen) {
    Open(100, 100 + 200 + 400 + 800 + 1600 + 3200);
    std::vector<int> paid;
    for (int upgrade = 0; upgrade < 6; ++upgrade) {
        const int before = Gems();
        selector->UpGradeObject();
        paid.push_back(before - Gems());
    }
    EXPECT_THAT(paid, ElementsAre(100, 200, 400, 800, 1600, 3200));
    EXPECT_EQ(Gems(), 0);  // equal to the last price was enough
    EXPECT_EQ(Sliders(), (std::vector<float>{8, 7, 9, 10}));
    EXPECT_TRUE(upgrades[0]->FullyUpgraded);
    EXPECT_EQ(UpgradeLabel(), "FULL");
    EXPECT_FALSE(WindowShown());
    // The last log entry has to be "True", so the selector may log nothing more after the upgrade
    // that fills the asset.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "False"));
    EXPECT_EQ(log.entries().back().text, "True");

    // With this many gems the next popup can only come from the full asset, not from a shortfall,
    // and the unchanged balance shows that nothing was charged.
    Save::instance()->set_gemsCurrency(100000);
    selector->UpGradeObject();
    EXPECT_TRUE(WindowShown());
    EXPECT_THAT(WindowTexts(), ElementsAre(kFullyUpgraded, "SHOP", "BACK"));
    EXPECT_EQ(Gems(), 100000);
}

TEST_F(ObjectSelectorTest, AGemShortfallAsksForTheShopInTheWordsOfCoins) {
    // One gem short of the price of 100, with coins to spare: coins must not stand in for gems.
    Open(100000, 99);
    selector->UpGradeObject();
    EXPECT_TRUE(WindowShown());
    EXPECT_THAT(WindowTexts(), ElementsAre(kNotEnoughCoins, "SHOP", "BACK"));
    EXPECT_EQ(Gems(), 99);
    EXPECT_EQ(upgrades[0]->UpgradePrice, 100);
    window->acceptButton->OnPointerClick();
    EXPECT_EQ(CurrentPage(), "Shop");
    // Back from the shop leads to the page itself; the popup that led there does not come up
    // again.
    menu->Back();
    EXPECT_EQ(CurrentPage(), "Coats");
}

// The asset fills when a stat equals 10. Durability goes from 9.5 to 10.5 and passes it by, so all
// eight upgrades go through and the price reaches 100 * 256 = 25600.
TEST_F(ObjectSelectorTest, StatsThatAreNeverWholeNeverFillTheAsset) {
    ObjectUpgrades& halves = *upgrades[0];
    halves.TopSpeed = 2.5f;
    halves.Acceleration = 1.5f;
    halves.Braking = 3.5f;
    halves.Durability = 4.5f;
    Open(100, INT_MAX);
    for (int upgrade = 0; upgrade < 8; ++upgrade)
        selector->UpGradeObject();
    EXPECT_FALSE(upgrades[0]->FullyUpgraded);
    EXPECT_EQ(upgrades[0]->Durability, 12.5f);
    EXPECT_EQ(UpgradeLabel(), "Upgrade  25600");
}

TEST_F(ObjectSelectorTest, TheStoredStatsAreSharedByEveryEntry) {
    LoadServices(100, 10);
    engine::PlayerPrefs::SetFloat("Braking", 9.5f);
    Open();
    selector->ShowNextObject();
    EXPECT_EQ(upgrades[0]->Braking, 9.5f);
    EXPECT_EQ(upgrades[1]->Braking, 9.5f);
    EXPECT_EQ(selector->Braking->value(), 9.5f);
}

// Twice (1 << 30) + 5 is 2147483658, which is 11 more than an int can hold, so the price has to
// stop at INT_MAX rather than wrap to a negative number.
TEST_F(ObjectSelectorTest, ADoublingPriceStopsAtTheLargestAndANegativeOneIsRefused) {
    upgrades[0]->UpgradePrice = (1 << 30) + 5;
    upgrades[1]->UpgradePrice = -1;
    Open(100, INT_MAX);
    selector->UpGradeObject();
    EXPECT_EQ(upgrades[0]->UpgradePrice, INT_MAX);

    selector->ShowNextObject();
    // Marks entry 1 as unlocked without a purchase, so the balances stay as they are and the
    // negative price is what the next call meets.
    engine::PlayerPrefs::SetInt("LockedCoat1", 1);
    const int gems = Gems();
    selector->UpGradeObject();
    EXPECT_EQ(Gems(), gems);
    // Still the default: neither the refused upgrade nor the paid one on entry 0 has raised this
    // asset's stat.
    EXPECT_EQ(upgrades[1]->TopSpeed, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is negative (-1)"));
}

TEST_F(ObjectSelectorTest, TheChoiceGoesUnderTheKeyAndTheNextStartFollowsIt) {
    Open();
    selector->ShowNextObject();
    selector->ShowNextObject();
    selector->SelectPlayerToPlay();
    EXPECT_EQ(Pref("Coat"), 2);
    // A second store reads the file from disk, so this passes only if the selector has saved the
    // choice and not just set it in memory.
    EXPECT_EQ(engine::PreferenceStore(dataFolder.path() / "preferences.json").GetInt("Coat"), 2);

    inGame.clear();
    Open();
    EXPECT_EQ(InGameShown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(selector->UnlockPlayerText->text(), "0");
}

// -------------------------------------------------------------------------------------------
// Carrying the choice into a play scene

class SelectionKeysTest : public testsupport::EngineTest {
protected:
    // Leaves the key out altogether for kNoKey, because a missing key and a stored one out of
    // range differ in whether they warn.
    static void Store(const char* key, int value) {
        if (value != kNoKey)
            engine::PlayerPrefs::SetInt(key, value);
    }
};

struct EnablerCase {
    const char* name;
    int stored;
    std::vector<bool> active;
    bool warned;
};

void PrintTo(const EnablerCase& c, std::ostream* os) {
    *os << c.name;
}

class ObjectEnablerTest : public SelectionKeysTest,
                          public testing::WithParamInterface<EnablerCase> {};

// The enabler only switches objects on. The third wolf is on beforehand and has to stay on, so it
// is true in all the rows, whatever index is stored.
TEST_P(ObjectEnablerTest, SwitchesOnTheStoredObjectWithinTheListAndNothingOff) {
    Store("SelectedWolf", GetParam().stored);
    std::vector<GameObject*> wolves;
    LoadScene("Play", [&] {
        auto& enabler = GameObject::Create("Enabler").AddComponent<ObjectEnabler>();
        enabler.PlayerPrefStringOfTheObject = "SelectedWolf";
        for (int k = 0; k < 3; ++k) {
            GameObject& wolf = GameObject::Create("Wolf" + std::to_string(k));
            wolf.SetActive(k == 2);  // one already on stays on
            wolves.push_back(&wolf);
            enabler.ObjectsToEnable.emplace_back(wolf);
        }
    });
    std::vector<bool> active;
    for (const GameObject* wolf : wolves)
        active.push_back(wolf->activeSelf());
    EXPECT_EQ(active, GetParam().active);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "\"SelectedWolf\""), GetParam().warned);
}

// With index 1 the first wolf stays off; it comes on only as the fallback for a missing key or for
// 3 and -1, which lie outside the three objects.
INSTANTIATE_TEST_SUITE_P(Stored, ObjectEnablerTest,
                         testing::Values(EnablerCase{"Missing", kNoKey, {true, false, true}, false},
                                         EnablerCase{"Second", 1, {false, true, true}, false},
                                         EnablerCase{"PastTheEnd", 3, {true, false, true}, true},
                                         EnablerCase{"Negative", -1, {true, false, true}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionKeysTest, AnEnablerWithNothingToEnableSaysSo) {
    LoadScene("Play", [] {
        GameObject::Create("Enabler").AddComponent<ObjectEnabler>().PlayerPrefStringOfTheObject =
            "SelectedWolf";
    });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no objects to enable"));
}

// The writer takes the value as it comes, even -7, and the second check reads the file to show
// that it is saved at once.
TEST_F(SelectionKeysTest, TheIntegerWriterStoresWhatTheControlSaysAndSavesIt) {
    auto& writer = GameObject::Create("Colour").AddComponent<PlayerPrefIntSet>();
    writer.prefParameter = "WolfColor";
    writer.ValueChange(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WolfColor"), 2);
    writer.ValueChange(-7);  // the reader checks it
    EXPECT_EQ(engine::PreferenceStore(dataFolder.path() / "preferences.json").GetInt("WolfColor"),
              -7);
}

struct ColourCase {
    const char* name;
    int stored;
    const char* material;
    bool warned;
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadMaterialTest : public SelectionKeysTest,
                         public testing::WithParamInterface<ColourCase> {};

// An index counts as valid only if all parts have a material for it. The body has three and the
// tail four, so 3 falls back to Ash on both, and the two never differ in colour.
TEST_P(LoadMaterialTest, AppliesTheStoredColourThatEveryPartHas) {
    Store("WolfColor", GetParam().stored);
    Material& ash = engine.CreateAsset<Material>("Ash");
    Material& ember = engine.CreateAsset<Material>("Ember");
    Material& frost = engine.CreateAsset<Material>("Frost");
    engine::Renderer* body = nullptr;
    engine::Renderer* tail = nullptr;
    LoadMaterial* loader = nullptr;
    LoadScene("Play", [&] {
        GameObject& wolf = GameObject::Create("Wolf");
        body = &wolf.AddComponent<engine::Renderer>();
        // Gives the renderer one empty slot for the loader to fill; a slot still null after the
        // load means that no material was applied.
        body->sharedMaterials.resize(1);
        tail = &GameObject::Create("Tail", &wolf.transform()).AddComponent<engine::Renderer>();
        tail->sharedMaterials.resize(1);
        auto& changer = wolf.AddComponent<MaterialChanger>();
        changer.materialList = {{"Body", *body, {ash, ember, frost}},
                                {"Tail", *tail, {ash, ember, frost, ash}}};
        loader = &wolf.AddComponent<LoadMaterial>();
        loader->mc = changer;
    });
    // An ASSERT, because the next line reads through this pointer and the test has to stop here if
    // it is null.
    ASSERT_NE(body->sharedMaterial(), nullptr);
    EXPECT_EQ(body->sharedMaterial()->name(), GetParam().material);
    EXPECT_EQ(tail->sharedMaterial()->name(), GetParam().material);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "\"WolfColor\""), GetParam().warned);
    // The index has to be checked before a part is recoloured: trying 3 on the body first would
    // bring up this warning.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "has no material"), false);
}

INSTANTIATE_TEST_SUITE_P(Stored, LoadMaterialTest,
                         testing::Values(ColourCase{"Missing", kNoKey, "Ash", false},
                                         ColourCase{"Third", 2, "Frost", false},
                                         // The tail has a fourth material, the body has not.
                                         ColourCase{"NotOnEveryPart", 3, "Ash", true},
                                         ColourCase{"Negative", -2, "Ash", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The changer is there but its material list is empty, so the loader has no index it could apply
// and has to warn instead.
TEST_F(SelectionKeysTest, AMaterialLoaderWithNothingToRecolourSaysSo) {
    LoadScene("Play", [] {
        GameObject& wolf = GameObject::Create("Wolf");
        wolf.AddComponent<LoadMaterial>().mc = wolf.AddComponent<MaterialChanger>();
    });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no materials to apply"));
}

}  // namespace
