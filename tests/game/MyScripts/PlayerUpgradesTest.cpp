// The roster page: the first open's keys, stepping through the animals, unlocking for coins
// or gems, ability upgrades at doubling prices up to their caps, the popups and their
// buttons, the choice to play and the upgrade panel's tween.

#include "Scripts/MyScripts/PlayerUpgrades.h"

#include "ShopMenu.h"
#include "engine/platform/Preferences.h"

#include <gmock/gmock.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using engine::animal::FloatVar;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kNotEnoughCoins = "YOU DO NOT HAVE ENOUGH COINS TO PURCHASE THIS ITEM!";
constexpr const char* kFullyUpgraded = "YOU HAVE FULLY UPGRADED THIS ONE!";

// The four variables of one animal. Keeping them as members of a struct lets AbilityCase pick one
// by a pointer to member.
struct Abilities {
    FloatVar* health;
    FloatVar* stamina;
    FloatVar* attack;
    FloatVar* regenerateRate;
};

// Open builds the roster page on top of variables made in the constructor. The variables therefore
// keep their values through a second Open, while roster then points at a new component.
class PlayerUpgradesTest : public gametests::ShopMenuTest {
protected:
    // The start values of 200, 100, 10 and 2 come back as the start column of the ability cases,
    // so the two have to change together.
    PlayerUpgradesTest() {
        for (int k = 0; k < 3; ++k) {
            const std::string name = std::to_string(k);
            abilities.push_back({&Variable("Health" + name, 200), &Variable("Stamina" + name, 100),
                                 &Variable("Attack" + name, 10),
                                 &Variable("RegenerateRate" + name, 2)});
        }
    }

    FloatVar& Variable(const std::string& name, float value) {
        FloatVar& variable = engine.CreateAsset<FloatVar>(name);
        variable.SetValue(value);
        return variable;
    }

    /// The roster of three: one free, one for 500 coins, one for 20 gems.
    void Open(int coins = 100, int gems = 10) {
        // Tests that store a key or record changes before Open have called this once already; what
        // they stored has to survive the second call.
        LoadServices(coins, gems);
        LoadMenu("PlayerSelection", [this](Core::UI::SimpleMainMenuPage& p, Menu& m) {
            engine::Transform& at = p.transform();
            GameObject& object = GameObject::Create("Roster", &at);
            roster = &object.AddComponent<PlayerUpgrades>();
            PlayerUpgrades& r = *roster;
            const char* names[] = {"Grey Wolf", "Timber Wolf", "Arctic Wolf"};
            const int prices[] = {0, 500, 20};
            for (int k = 0; k < 3; ++k) {
                GameObject& body = GameObject::Create(std::string("Body") + names[k], &at);
                // Switched off at first, so the body that is on after Open is the one the roster
                // chose. A second Open adds three more to the list, and BodiesShown would then
                // return six flags.
                body.SetActive(false);
                bodies.push_back(&body);
                const Abilities& a = abilities[static_cast<std::size_t>(k)];
                // The last field makes the price count in gems: the third animal costs 20 gems,
                // the second 500 coins.
                r.Character.push_back({body, names[k], std::string("About ") + names[k], prices[k],
                                       *a.health, *a.stamina, *a.attack, *a.regenerateRate,
                                       k == 2});
            }
            r.nameField = scenes::MakeText(at, "Name", "");
            r.desField = scenes::MakeText(at, "Description", "");
            r.priceField = scenes::MakeText(at, "UnlockPrice", "");
            r.PlayBtn = GameObject::Create("Select", &at);
            r.UnlockPlayerBtn = GameObject::Create("Unlock", &at);
            GameObject& panel = GameObject::Create("Abilities", &at);
            // Scale zero is the shut state of the panel, so the first toggle opens it.
            panel.transform().set_localScale(engine::Vector3::zero());
            r.UpgradeMenu = panel.AddComponent<engine::RectTransform>();
            r.ShopHealthPriceText = scenes::MakeText(panel.transform(), "HealthPrice", "");
            r.ShopStaminaPriceText = scenes::MakeText(panel.transform(), "StaminaPrice", "");
            r.ShopAttackPriceText = scenes::MakeText(panel.transform(), "AttackPrice", "");
            r.ShopRegenerateRatePriceText =
                scenes::MakeText(panel.transform(), "RegenerateRatePrice", "");
            // The page's sliders are float variables too. They start at 0, so a 200 read from one
            // later was put there by the roster.
            r.HealthSlider = Variable("HealthSlider", 0);
            r.StaminaSlider = Variable("StaminaSlider", 0);
            r.AttackSlider = Variable("AttackSlider", 0);
            r.RegenerateRateSlider = Variable("RegenerateRateSlider", 0);
            // Counts how often the roster announces a changed balance; refused purchases are
            // expected to leave the count alone.
            r.UpdateCurrency.AddListener([this] { ++currencyUpdates; });
            r.mainMenu = m;
        });
    }

    /// Keys and values the preference store was changed to from now on.
    void RecordPreferenceChanges() {
        // Starts from an empty list, so only writes after this call are compared. Tests call it
        // after their own SetInt calls to keep those out of the result.
        changes.clear();
        // The subscription is held in a member so that recording goes on after this method
        // returns.
        recording = engine.preferences().changed.Subscribe(
            [this](const std::string& key, const std::string& value) {
                changes.push_back(key + "=" + value);
            });
    }

    std::vector<bool> BodiesShown() const {
        std::vector<bool> shown;
        for (const GameObject* body : bodies)
            shown.push_back(body->activeSelf());
        return shown;
    }
    bool PlayShown() const { return roster->PlayBtn->activeSelf(); }
    bool UnlockShown() const { return roster->UnlockPlayerBtn->activeSelf(); }
    bool UnlockPriceShown() const { return roster->priceField->gameObject().activeSelf(); }
    std::string Name() const { return roster->nameField->text(); }
    std::string HealthPrice() const { return roster->ShopHealthPriceText->text(); }

    std::vector<Abilities> abilities;
    std::vector<GameObject*> bodies;
    PlayerUpgrades* roster = nullptr;
    int currencyUpdates = 0;
    std::vector<std::string> changes;
    engine::Subscription recording;
};

// Services come first, because the preference store has to exist before recording starts, and
// recording comes before Open, because the keys are written while the page starts.
TEST_F(PlayerUpgradesTest, TheFirstOpenWritesEveryKeyOnceAndFreesTheFirstAnimal) {
    LoadServices(100, 10);
    RecordPreferenceChanges();
    Open();
    // Six keys per animal, in the order they are written. Three animals give 18 writes, and the
    // two added below bring the list to 20.
    const std::pair<const char*, int> keys[] = {
        {"HealthPrice", 250},         {"StaminaPrice", 210},        {"AttackPrice", 270},
        {"RegenerateRatePrice", 300}, {"RegenerateTimePrice", 350}, {"LockedPlayer", 0}};
    std::vector<std::string> expected;
    for (const char* k : {"0", "1", "2"}) {
        for (const auto& [key, value] : keys)
            expected.push_back(std::string(key) + k + "=" + std::to_string(value));
    }
    // "LockedPlayer0" appears twice: first as 0 with the other keys, then as 1 when the first
    // animal is freed. 1 means unlocked. The comparison covers the order as well as the values.
    expected.push_back("FirstOpen=1");
    expected.push_back("LockedPlayer0=1");
    EXPECT_EQ(changes, expected);

    // Saved at once, not only when the engine ends.
    std::ifstream file(dataFolder.path() / "preferences.json");
    // The empty braces make the default iterator, which marks the end of the stream, so the whole
    // file ends up in the string.
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_THAT(text, HasSubstr("\"RegenerateTimePrice2\":350"));

    // The first animal is on display, free and unlocked; the others show their price.
    EXPECT_EQ(Name(), "Grey Wolf");
    EXPECT_EQ(roster->desField->text(), "About Grey Wolf");
    EXPECT_TRUE(PlayShown());
    EXPECT_FALSE(UnlockShown());
    EXPECT_FALSE(UnlockPriceShown());
    EXPECT_EQ(HealthPrice(), "250");
    EXPECT_EQ(roster->ShopStaminaPriceText->text(), "210");
    EXPECT_EQ(roster->ShopAttackPriceText->text(), "270");
    EXPECT_EQ(roster->ShopRegenerateRatePriceText->text(), "300");
    roster->NextPlayer();
    EXPECT_EQ(roster->priceField->text(), "500 COINS TO UNLOCK");
    EXPECT_TRUE(UnlockShown());
    EXPECT_TRUE(UnlockPriceShown());
    EXPECT_FALSE(PlayShown());
    roster->NextPlayer();
    EXPECT_EQ(roster->priceField->text(), "20 GEMS TO UNLOCK");
}

// "FirstOpen" is stored by the first Open, so the second must not write the starting prices again:
// 1000 stays and does not go back to 250.
TEST_F(PlayerUpgradesTest, ALaterOpenKeepsWhatIsStored) {
    Open();
    engine::PlayerPrefs::SetInt("HealthPrice0", 1000);
    engine::PlayerPrefs::SetInt("LockedPlayer0", 0);
    RecordPreferenceChanges();
    Open();
    EXPECT_THAT(changes, ElementsAre("LockedPlayer0=1"));  // the first is freed at every start
    EXPECT_EQ(HealthPrice(), "1000");
}

// The steps go from 0 back to 2, on to 0 and on to 1. Just one body is on after a step, so the
// roster switches the old one off as well as the new one on.
TEST_F(PlayerUpgradesTest, SteppingWrapsBothWaysAndSwapsTheModelOnDisplay) {
    Open();
    EXPECT_EQ(BodiesShown(), (std::vector<bool>{true, false, false}));
    roster->PreviousPlayer();
    EXPECT_EQ(Name(), "Arctic Wolf");
    EXPECT_EQ(BodiesShown(), (std::vector<bool>{false, false, true}));
    roster->NextPlayer();
    EXPECT_EQ(Name(), "Grey Wolf");
    roster->NextPlayer();
    EXPECT_EQ(Name(), "Timber Wolf");
    EXPECT_EQ(BodiesShown(), (std::vector<bool>{false, true, false}));
    // The page's sliders show the animal on display.
    abilities[1].stamina->SetValue(130);
    // The raised stamina is read after stepping away and back, since showing an animal is what
    // fills the sliders from its variables.
    roster->NextPlayer();
    roster->PreviousPlayer();
    EXPECT_EQ(roster->StaminaSlider->Value(), 130);
    EXPECT_EQ(roster->HealthSlider->Value(), 200);
}

struct StoredSelection {
    const char* name;
    int stored;  // -1000: no key
    std::vector<bool> shown;
    bool warned;
};

void PrintTo(const StoredSelection& c, std::ostream* os) {
    *os << c.name;
}

class PlayerUpgradesSelectionTest : public PlayerUpgradesTest,
                                    public testing::WithParamInterface<StoredSelection> {};

// Body and data have different sources at the start: with 2 stored the Arctic Wolf's body is on
// while the name reads "Grey Wolf".
TEST_P(PlayerUpgradesSelectionTest, TheModelShownAtStartFollowsTheStoredPlayerWithinTheRoster) {
    LoadServices(100, 10);
    if (GetParam().stored != -1000)
        engine::PlayerPrefs::SetInt("SelectedPlayer", GetParam().stored);
    Open();
    EXPECT_EQ(BodiesShown(), GetParam().shown);
    EXPECT_EQ(Name(), "Grey Wolf");  // the data on display always starts at the first
    EXPECT_EQ(log.Contains(LogLevel::Warning, "\"SelectedPlayer\""), GetParam().warned);
}

// A roster of three takes 0 to 2. 3 and -1 show the first body and warn, and a missing key does
// the same without a warning.
INSTANTIATE_TEST_SUITE_P(
    Stored, PlayerUpgradesSelectionTest,
    testing::Values(StoredSelection{"Missing", -1000, {true, false, false}, false},
                    StoredSelection{"Last", 2, {false, false, true}, false},
                    StoredSelection{"PastTheEnd", 3, {true, false, false}, true},
                    StoredSelection{"Negative", -1, {true, false, false}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One purchase attempt: the balances before it, whether it goes through, whether the popup comes
// up, and the balances after it.
struct UnlockCase {
    const char* name;
    int character;  // 1: 500 coins, 2: 20 gems
    int coins;
    int gems;
    bool unlocked;
    bool popup;
    int coinsAfter;
    int gemsAfter;
};

void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerUpgradesUnlockTest : public PlayerUpgradesTest,
                                 public testing::WithParamInterface<UnlockCase> {};

TEST_P(PlayerUpgradesUnlockTest, UnlocksWhenThePriceIsThere) {
    const UnlockCase& c = GetParam();
    Open(c.coins, c.gems);
    // The page starts at animal 0, so the case's index is also the number of steps needed to reach
    // it.
    for (int k = 0; k < c.character; ++k)
        roster->NextPlayer();
    roster->UnlockPlayer();
    const std::string key = "LockedPlayer" + std::to_string(c.character);
    // A refused unlock leaves 0 and not -1, because the first open has already written the key for
    // each animal.
    EXPECT_EQ(Pref(key), c.unlocked ? 1 : 0);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Gems(), c.gemsAfter);
    EXPECT_EQ(currencyUpdates, c.unlocked ? 1 : 0);
    EXPECT_EQ(PlayShown(), c.unlocked);
    EXPECT_EQ(UnlockShown(), !c.unlocked);
    EXPECT_EQ(WindowShown(), c.popup);
    if (c.popup) {
        EXPECT_THAT(WindowTexts(), ElementsAre(kNotEnoughCoins, "SHOP", "BACK"));
    }
}

// The price comes off one currency only: 900 coins less 500 leave 400, with the gems still at 10.
// In the last row 100000 coins do not help with a price in gems.
INSTANTIATE_TEST_SUITE_P(
    Prices, PlayerUpgradesUnlockTest,
    testing::Values(UnlockCase{"CoinsEqualToThePrice", 1, 500, 10, true, false, 0, 10},
                    UnlockCase{"MoreCoins", 1, 900, 10, true, false, 400, 10},
                    UnlockCase{"TooFewCoinsAsksForTheShop", 1, 499, 10, false, true, 499, 10},
                    UnlockCase{"GemsEqualToThePrice", 2, 100, 20, true, false, 100, 0},
                    // A gem shortfall says nothing.
                    UnlockCase{"TooFewGemsIsSilent", 2, 100000, 19, false, false, 100000, 19}),
    [](const auto& info) { return std::string(info.param.name); });

// The upgrade to call is a plain function pointer, which the lambdas in the table convert to
// because they capture nothing. priceKey lacks the animal's index; the test adds the 0.
struct AbilityCase {
    const char* name;
    void (*upgrade)(PlayerUpgrades&);
    FloatVar* Abilities::*ability;
    const char* priceKey;
    int firstPrice;
    float start;
    float cap;
    float step;
};

void PrintTo(const AbilityCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerUpgradesAbilityTest : public PlayerUpgradesTest,
                                  public testing::WithParamInterface<AbilityCase> {};

// Traced for health: the first step costs 250 and the second 500, together 3 * 250, and the price
// then stands at 1000. The third, taken at the cap, costs that 1000 and leaves the price at 2000.
TEST_P(PlayerUpgradesAbilityTest, PricesDoubleAndTheCapLetsOneLastStepThrough) {
    const AbilityCase& c = GetParam();
    Open(100000, 10);
    // The pointer to member picks one of the first animal's four variables, so the same test body
    // serves all the abilities.
    FloatVar& ability = *(abilities[0].*c.ability);
    const std::string key = std::string(c.priceKey) + "0";

    c.upgrade(*roster);
    EXPECT_EQ(ability.Value(), c.start + c.step);
    EXPECT_EQ(Pref(key), 2 * c.firstPrice);
    c.upgrade(*roster);
    EXPECT_EQ(Pref(key), 4 * c.firstPrice);
    EXPECT_EQ(Coins(), 100000 - 3 * c.firstPrice);
    EXPECT_EQ(currencyUpdates, 2);

    // At the cap one more step goes through; above it, the fully-upgraded popup.
    ability.SetValue(c.cap);
    c.upgrade(*roster);
    // The cap is compared with "above", so health at exactly 300 still rises to 310. Only the next
    // attempt finds it over the cap and is refused.
    EXPECT_EQ(ability.Value(), c.cap + c.step);
    EXPECT_EQ(Pref(key), 8 * c.firstPrice);
    EXPECT_FALSE(WindowShown());
    const int coins = Coins();
    c.upgrade(*roster);
    EXPECT_EQ(ability.Value(), c.cap + c.step);
    EXPECT_EQ(Pref(key), 8 * c.firstPrice);
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(WindowShown());
    EXPECT_THAT(WindowTexts(), ElementsAre(kFullyUpgraded, "SHOP", "BACK"));
    // Two steps below the cap and one at it make three; the refused one must not announce a
    // change.
    EXPECT_EQ(currencyUpdates, 3);
}

// The first price has to match what the first open stores, and start the value set in the
// fixture's constructor. A third step costs four times the first price, 1200 at most, so 100000
// coins cover every row.
INSTANTIATE_TEST_SUITE_P(
    Abilities, PlayerUpgradesAbilityTest,
    testing::Values(AbilityCase{"Health", [](PlayerUpgrades& r) { r.UpgradeHealth(); },
                                &Abilities::health, "HealthPrice", 250, 200, 300, 10},
                    AbilityCase{"Stamina", [](PlayerUpgrades& r) { r.UpgradeStamina(); },
                                &Abilities::stamina, "StaminaPrice", 210, 100, 300, 10},
                    AbilityCase{"Attack", [](PlayerUpgrades& r) { r.UpgradeAttack(); },
                                &Abilities::attack, "AttackPrice", 270, 10, 150, 2},
                    AbilityCase{"RegenerateRate",
                                [](PlayerUpgrades& r) { r.UpgradeRegenerateRate(); },
                                &Abilities::regenerateRate, "RegenerateRatePrice", 300, 2, 30, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerUpgradesTest, CoinsEqualToThePriceAreEnoughAndOneShortAsksForTheShop) {
    Open(249, 10);
    roster->UpgradeHealth();
    EXPECT_TRUE(WindowShown());
    EXPECT_THAT(WindowTexts(), ElementsAre(kNotEnoughCoins, "SHOP", "BACK"));
    EXPECT_EQ(abilities[0].health->Value(), 200);
    EXPECT_EQ(currencyUpdates, 0);

    window->declineButton->OnPointerClick();
    // Exactly the stored price of 250, after 249 was refused. The purchase empties the balance and
    // doubles the price to 500, and the label follows at once.
    Save::instance()->set_coinsCurrency(250);
    roster->UpgradeHealth();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Pref("HealthPrice0"), 500);
    EXPECT_EQ(abilities[0].health->Value(), 210);
    EXPECT_EQ(HealthPrice(), "500");
}

// The label has a limit of its own, apart from the cap of 300 at which health upgrades end. 1000
// itself still shows the price, 1000.5 reads "FULL".
TEST_F(PlayerUpgradesTest, APriceLabelReadsFullOnlyAboveAThousand) {
    Open();
    abilities[0].health->SetValue(1000);
    // Changes to the variable come from outside the roster here, so Initialize is called to write
    // the labels again.
    roster->Initialize();
    EXPECT_EQ(HealthPrice(), "250");
    abilities[0].health->SetValue(1000.5f);
    roster->Initialize();
    EXPECT_EQ(HealthPrice(), "FULL");
}

TEST_F(PlayerUpgradesTest, OddStoredPricesNeitherWrapNorPay) {
    Open(INT_MAX, 10);
    // An animal added after the first open has no prices: its upgrades are free, and stay so.
    engine::PlayerPrefs::DeleteKey("AttackPrice0");
    // The missing key reads as a price of 0, and twice 0 is 0. The upgrade writes that back, which
    // is why the key then gives 0 and not the -1 of a missing one.
    roster->UpgradeAttack();
    EXPECT_EQ(abilities[0].attack->Value(), 12);
    EXPECT_EQ(Pref("AttackPrice0"), 0);
    EXPECT_EQ(Coins(), INT_MAX);

    // Doubling stops at the largest price.
    engine::PlayerPrefs::SetInt("HealthPrice0", (1 << 30) + 5);
    // Twice (1 << 30) + 5 is 11 more than INT_MAX, so the doubled price has to stop there. The
    // price before doubling is what comes off the balance, leaving 1073741818 coins.
    roster->UpgradeHealth();
    EXPECT_EQ(Pref("HealthPrice0"), INT_MAX);
    EXPECT_EQ(Coins(), INT_MAX - (1 << 30) - 5);

    // A negative price would pay the player: refused with a warning.
    engine::PlayerPrefs::SetInt("StaminaPrice0", -50);
    const int coins = Coins();
    // Subtracting -50 would add 50 coins, so the upgrade has to stop before it touches the
    // balance, the ability or the key. It also shows no popup, unlike a shortfall.
    roster->UpgradeStamina();
    EXPECT_EQ(abilities[0].stamina->Value(), 100);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Pref("StaminaPrice0"), -50);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"StaminaPrice0\" is negative"));
    EXPECT_FALSE(WindowShown());
}

TEST_F(PlayerUpgradesTest, TheShortfallPopupLeadsToTheShopAndBackToTheRoster) {
    Open(0, 10);
    ASSERT_EQ(CurrentPage(), "PlayerSelection");
    roster->UpgradeHealth();
    ASSERT_EQ(CurrentPage(), "ModelWindow");
    window->acceptButton->OnPointerClick();
    EXPECT_EQ(CurrentPage(), "Shop");
    EXPECT_FALSE(WindowShown());
    // The window is used again for the next popup. Listeners left on its buttons would run a
    // second time there, so both buttons have to be cleared whichever one was pressed.
    EXPECT_EQ(window->acceptButton->onClick.listenerCount(), 0);
    EXPECT_EQ(window->declineButton->onClick.listenerCount(), 0);
    // The popup must not lie between the shop and the roster, so a single step back is enough.
    menu->Back();  // the shop's back button
    EXPECT_EQ(CurrentPage(), "PlayerSelection");

    roster->UpgradeHealth();
    window->declineButton->OnPointerClick();
    EXPECT_EQ(CurrentPage(), "PlayerSelection");
    EXPECT_EQ(window->acceptButton->onClick.listenerCount(), 0);
}

TEST_F(PlayerUpgradesTest, TheInfoPopupShowsTheDescriptionAndBothAnswersGoBack) {
    Open();
    // Moves off the first animal, so the text has to come from the one on display.
    roster->NextPlayer();
    // The popup opens twice in a row, once for each answer, so the second round also shows that
    // the first left nothing behind.
    for (bool accept : {true, false}) {
        roster->InfoButtonClicked();
        EXPECT_EQ(CurrentPage(), "ModelWindow");
        EXPECT_THAT(WindowTexts(), ElementsAre("About Timber Wolf", "OK", "BACK"));
        (accept ? window->acceptButton : window->declineButton)->OnPointerClick();
        EXPECT_EQ(CurrentPage(), "PlayerSelection");
        EXPECT_EQ(window->acceptButton->onClick.listenerCount(), 0);
        EXPECT_EQ(window->declineButton->onClick.listenerCount(), 0);
    }
}

TEST_F(PlayerUpgradesTest, TheChoiceToPlayIsStoredAndSavedAtOnce) {
    Open();
    roster->NextPlayer();
    roster->NextPlayer();
    roster->SelectPlayerToPlay();
    EXPECT_EQ(Pref("SelectedWolf"), 2);
    // Reads the file through a store of its own, so the choice must already be on disk and not
    // only in memory. The enabler tests in ObjectSelectorTest.cpp look for the object to switch on
    // under this same key.
    EXPECT_EQ(
        engine::PreferenceStore(dataFolder.path() / "preferences.json").GetInt("SelectedWolf"), 2);
    EXPECT_EQ(Pref("SelectedPlayer"), -1);  // the start's model key is not written
}

// Thirty frames make up the second. After 15 the scale is near 0.5, and after 30 it has to be
// exactly one or zero, so the tween must set its end value rather than come close to it.
TEST_F(PlayerUpgradesTest, TheUpgradePanelScalesOpenAndShutOverASecond) {
    Open();
    engine::Transform& panel = roster->UpgradeMenu->transform();
    // At scale zero the price text does not count as shown, although nothing has switched it off.
    EXPECT_FALSE(engine::IsShown(*roster->ShopHealthPriceText));
    roster->ToggleUpgradeMenu();
    Frames(15);
    EXPECT_NEAR(panel.localScale().x, 0.5f, 0.01f);
    EXPECT_TRUE(engine::IsShown(*roster->ShopHealthPriceText));
    Frames(15);
    EXPECT_EQ(panel.localScale(), engine::Vector3::one());
    roster->ToggleUpgradeMenu();
    Frames(30);
    EXPECT_EQ(panel.localScale(), engine::Vector3::zero());
    EXPECT_FALSE(engine::IsShown(*roster->ShopHealthPriceText));
}

// UpgradeBody(i) switches on the body after i and switches none off. 0 adds the second, 2 wraps to
// the first, which is on already, and 1 adds the third, so all three end up on.
TEST_F(PlayerUpgradesTest, UpgradeBodyShowsTheNextModelWithinTheRoster) {
    Open();
    roster->UpgradeBody(0);
    EXPECT_EQ(BodiesShown(), (std::vector<bool>{true, true, false}));
    roster->UpgradeBody(2);  // after the last comes the first
    roster->UpgradeBody(1);
    EXPECT_EQ(BodiesShown(), (std::vector<bool>{true, true, true}));
    // The roster has indices 0 to 2, so 3 and -1 are the nearest values outside. Both are refused,
    // with one warning for each call.
    for (int index : {3, -1})
        roster->UpgradeBody(index);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UpgradeBody(3) names no character"));
}

TEST_F(PlayerUpgradesTest, AnEmptyRosterDoesNothingButSaySo) {
    LoadServices(100, 10);
    // No field of the component is set, neither texts nor buttons nor the menu, so the calls below
    // have to return before they use one of them.
    LoadMenu("PlayerSelection", [this](Core::UI::SimpleMainMenuPage& p, Menu&) {
        roster = &p.gameObject().AddComponent<PlayerUpgrades>();
    });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no characters to show"));
    roster->NextPlayer();
    roster->UpgradeHealth();
    roster->UnlockPlayer();
    roster->UpgradeBody(0);
    // Without characters the first open is not marked as done, so a later open with a filled
    // roster can still write the starting prices.
    EXPECT_EQ(Pref("FirstOpen"), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
