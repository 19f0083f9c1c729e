// The menu's exchange: coin and life packs for gems, their prices and refusals with the popups
// that lead on, the reward grants, and the reward button that offers 500 coins after an
// interstitial.

#include "Scripts/MyScripts/Rewards/CurrencyConverter.h"

#include "Scripts/MyScripts/Rewards/RewardVideoButton.h"
#include "_Vantrel/Scripts/Services/AdDisplayer.h"

#include "engine/platform/Ads.h"
#include "game/support/MenuFixture.h"

#include <gmock/gmock.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::LogLevel;
using engine::ads::AdManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays the shopper in a working menu, buying from the exchange and watching the saved currencies,
// the log, the open page and the popup. The base fixture builds the menu, the exchange and the ad
// service and leaves the player in the shop. Table-driven tests then set a wallet, make one
// purchase and compare the outcome, with one table for sales and one for refusals. The tests after
// them answer the popups with Accept or Decline to see where each choice leads. The reward button
// tests add a button and a listener for ad events to the same scene.
constexpr const char* kNotEnoughGems =
    "YOU DO NOT HAVE ENOUGH GEMS TO PURCHASE THIS ITEM! | SHOP | BACK";
constexpr const char* kLivesFull =
    "OPS! YOU CAN NOT PURCHASE LIFE YOUR LIVES ARE FULL | SHOP | MAIN MENU";

class ExchangeTest : public gametests::MenuFixture {
protected:
    ExchangeTest() {
        // SetReady is static, so the ad state can be set before an AdManager exists. The first
        // flag is for the interstitial and the second for the rewarded ad.
        AdManager::SetReady(true, true);
        LoadMenu([this] {
            exchange = &GameObject::Create("Exchange").AddComponent<CurrencyConverter>();
            exchange->mainMenu = menu;
            exchange->UpdateCurrencyText.AddListener([this] { ++updates; });
            auto& ads = GameObject::Create("AdDisplayer");
            // The right side of the assignment is evaluated first, so the AdManager is already on
            // the object when the AdDisplayer is added and pointed at it.
            ads.AddComponent<_Vantrel::AdDisplayer>().adManager = ads.AddComponent<AdManager>();
        });
        // The player is in the shop, come from the main page.
        menu->ShowMainMenuScreen();
        menu->ShowShopMenu();
    }

    // Writes to the save data directly, past the exchange, so `updates` stays at 0 until the
    // operation under test runs.
    void Wallet(int coins, int gems, int lives) {
        save().set_coinsCurrency(coins);
        save().set_gemsCurrency(gems);
        save().set_lifeCurrency(lives);
    }

    // Puts the three currencies in one string, so a single comparison also catches a change to a
    // currency that should have stayed as it was.
    std::string Currencies() {
        return std::to_string(save().coinsCurrency()) + " coins, " +
               std::to_string(save().gemsCurrency()) + " gems, " +
               std::to_string(save().lifeCurrency()) + " lives";
    }

    // Compares the whole line, not a part of it: the gold packs log a bare number, and "1250"
    // would also be found inside a longer one.
    bool Logged(const std::string& line) const {
        for (const auto& entry : log.entries()) {
            if (entry.level == LogLevel::Info && entry.text == line)
                return true;
        }
        return false;
    }

    CurrencyConverter* exchange = nullptr;
    int updates = 0;
};

/// An exchange operation taking a price.
using Buy = std::function<void(CurrencyConverter&, int)>;

// The price is part of the case because the exchange takes it as an argument; the pack's size is
// fixed by the method called. `coins`, `gems` and `lives` are the wallet before the purchase,
// `after` the wallet as Currencies() writes it.
struct Purchase {
    const char* name;
    Buy buy;
    int price;
    int coins, gems, lives;
    const char* after;
    const char* logLine;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Purchase. Without it a failing case would be printed as raw bytes.
void PrintTo(const Purchase& c, std::ostream* os) {
    *os << c.name;
}

class PurchaseTest : public ExchangeTest, public testing::WithParamInterface<Purchase> {};

TEST_P(PurchaseTest, SpendsThePriceAndPaysThePack) {
    const Purchase& p = GetParam();
    Wallet(p.coins, p.gems, p.lives);
    p.buy(*exchange, p.price);
    EXPECT_EQ(Currencies(), p.after);
    // A sale changes two currencies, the gems and what was bought, but notifies once.
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(Logged(p.logLine));
    EXPECT_EQ(CurrentPage(), "ShopMenu");
}

// Gold1200 starts at 100 coins and 25 gems: 100 + 1250 = 1350 coins and 25 - 10 = 15 gems.
// FiveLivesAtSeven would reach 12 lives and is held at 10, yet still logs the pack's nominal 5.
// The case names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Packs, PurchaseTest,
                         testing::Values(
                             // Each pack pays a little more than its name says.
                             Purchase{"Gold1200", &CurrencyConverter::Purchase1200Gold, 10, 100, 25,
                                      10, "1350 coins, 15 gems, 10 lives", "1250"},
                             Purchase{"Gold7000", &CurrencyConverter::Purchase7000Gold, 20, 0, 20,
                                      10, "7875 coins, 0 gems, 10 lives", "7875"},
                             Purchase{"Gold16000", &CurrencyConverter::Purchase16000Gold, 40, 5, 41,
                                      10, "16505 coins, 1 gems, 10 lives", "16500"},
                             Purchase{"Gold37000", &CurrencyConverter::Purchase37000Gold, 80, 0,
                                      100, 10, "37500 coins, 20 gems, 10 lives", "37500"},
                             Purchase{"FiveLives", &CurrencyConverter::Purchase5Life, 3, 0, 10, 2,
                                      "0 coins, 7 gems, 7 lives", "5 life added"},
                             Purchase{"TenLives", &CurrencyConverter::Purchase10Life, 5, 0, 5, 0,
                                      "0 coins, 0 gems, 10 lives", "10 life added"},
                             // At 6 to 9 lives a pack costs its full price and fills only to 10.
                             Purchase{"FiveLivesAtSeven", &CurrencyConverter::Purchase5Life, 3, 0,
                                      3, 7, "0 coins, 0 gems, 10 lives", "5 life added"},
                             Purchase{"TenLivesAtNine", &CurrencyConverter::Purchase10Life, 5, 0, 9,
                                      9, "0 coins, 4 gems, 10 lives", "10 life added"},
                             // Coins stop at the top of the count.
                             Purchase{"CoinsAtTheTop", &CurrencyConverter::Purchase37000Gold, 1,
                                      INT_MAX - 10, 1, 10, "2147483647 coins, 0 gems, 10 lives",
                                      "37500"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Has no field for coins, since neither refusal depends on them; the test gives each case 100.
struct Refusal {
    const char* name;
    Buy buy;
    int price;
    int gems, lives;
    const char* popup;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class RefusalTest : public ExchangeTest, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, OpensItsPopupAndLeavesTheCurrencies) {
    const Refusal& r = GetParam();
    Wallet(100, r.gems, r.lives);
    const std::string before = Currencies();
    r.buy(*exchange, r.price);
    EXPECT_EQ(Currencies(), before);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(CurrentPage(), "ModelWindow");
    EXPECT_EQ(Popup(), r.popup);
    // Two handlers wait while the popup is open. The tests below expect none once it has been
    // answered.
    EXPECT_EQ(Handlers(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    testing::Values(
        Refusal{"OneGemShort", &CurrencyConverter::Purchase1200Gold, 10, 9, 10, kNotEnoughGems},
        Refusal{"NoGems", &CurrencyConverter::Purchase7000Gold, 1, 0, 10, kNotEnoughGems},
        Refusal{"LivesShortOfGems", &CurrencyConverter::Purchase5Life, 3, 2, 4, kNotEnoughGems},
        // Full lives are refused first, however few the gems.
        Refusal{"LivesFull", &CurrencyConverter::Purchase10Life, 5, 100, 10, kLivesFull},
        Refusal{"LivesFullAndShortOfGems", &CurrencyConverter::Purchase5Life, 3, 0, 10,
                kLivesFull}),
    [](const auto& info) { return std::string(info.param.name); });

// The shop is also the page under the popup here, so both answers end on ShopMenu; the handler
// count shows that each answer also cleans up.
TEST_F(ExchangeTest, FromTheGemsPopupShopLeadsToTheShopAndBackToThePageBefore) {
    Wallet(0, 0, 10);
    exchange->Purchase1200Gold(5);
    Accept();
    EXPECT_EQ(CurrentPage(), "ShopMenu");
    EXPECT_EQ(Handlers(), 0);

    exchange->NotEnoughGems();
    Decline();
    EXPECT_EQ(CurrentPage(), "ShopMenu");
    EXPECT_EQ(Handlers(), 0);
}

TEST_F(ExchangeTest, FromTheLivesPopupMainMenuLeadsToTheMainPage) {
    exchange->YourLifesAreFull();
    EXPECT_EQ(Popup(), kLivesFull);
    Decline();
    EXPECT_EQ(CurrentPage(), "MainMenuPage");
    EXPECT_EQ(Handlers(), 0);
}

// Had the gems popup left its handlers behind, the second Decline would run its "back" step as
// well as the step to the main menu.
TEST_F(ExchangeTest, ALaterPopupRunsOnlyItsOwnHandlers) {
    exchange->NotEnoughGems();
    Accept();  // to the shop
    exchange->YourLifesAreFull();
    Decline();
    EXPECT_EQ(CurrentPage(), "MainMenuPage");
    EXPECT_EQ(Handlers(), 0);
}

// The first three grants each notify once, which makes 3. The fourth finds 10 lives, so it opens
// the popup for full lives and the count stays at 3.
TEST_F(ExchangeTest, TheRewardGrantsAddALifeAGemOrAHundredCoins) {
    Wallet(100, 10, 9);
    exchange->Purchase1LifeForRewardVideo();
    exchange->Purchase1GemForRewardVideo();
    exchange->Purchase100CoinsForRewardVideo();
    EXPECT_EQ(Currencies(), "200 coins, 11 gems, 10 lives");
    EXPECT_EQ(updates, 3);

    exchange->Purchase1LifeForRewardVideo();  // at 10 lives
    EXPECT_EQ(Currencies(), "200 coins, 11 gems, 10 lives");
    EXPECT_EQ(Popup(), kLivesFull);
    EXPECT_EQ(updates, 3);
}

// Subtracting a price of -5 would raise the gems from 10 to 15, so the price is refused before
// anything is paid. The lives stand at 5 so that the refusal for full lives cannot answer first.
TEST_F(ExchangeTest, ANegativePriceIsBadSceneDataAndSellsNothing) {
    Wallet(100, 10, 5);
    exchange->Purchase1200Gold(-5);
    exchange->Purchase5Life(-1);
    EXPECT_EQ(Currencies(), "100 coins, 10 gems, 5 lives");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a price of -5 gems is not a price"));
}

// Each of the two calls logs its own error, and neither opens a popup: the shop stays the current
// page.
TEST_F(ExchangeTest, WithoutTheSaveDataManagerNothingChangesAndItIsLogged) {
    engine::DestroyImmediate(save().gameObject());
    exchange->Purchase1200Gold(1);
    exchange->Purchase1GemForRewardVideo();
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(CurrentPage(), "ShopMenu");
}

// The reward button.

class RewardButtonTest : public ExchangeTest {
protected:
    // The base constructor has already run, so `menu` exists and can be handed to the button.
    RewardButtonTest() {
        auto& object = GameObject::Create("RewardButton");
        button = &object.AddComponent<RewardVideoButton>();
        button->mainMenu = menu;
        listening =
            AdManager::adEvent.Subscribe([this](const std::string& e) { ads.push_back(e); });
    }
    RewardVideoButton* button = nullptr;
    std::vector<std::string> ads;
    // Declared after `ads`, so it is destroyed before the vector that its callback writes to.
    engine::Subscription listening;
};

// The rewarded ad is ready, but the button asks for an interstitial, so that does not help.
TEST_F(RewardButtonTest, WithNoInterstitialReadyNothingHappens) {
    AdManager::SetReady(false, true);
    button->WatchRewardAd();
    EXPECT_EQ(CurrentPage(), "ShopMenu");
    EXPECT_THAT(ads, ElementsAre("interstitial asked: none ready"));
}

// The popup opens within the WatchRewardAd() call, with no frame run in between. The first Accept
// makes 100 + 500 = 600 coins, and the second must not make it 1100.
TEST_F(RewardButtonTest, CollectAddsFiveHundredCoinsOnceAndReturnsToThePageBelow) {
    Wallet(100, 0, 10);
    button->WatchRewardAd();
    EXPECT_THAT(ads, ElementsAre("interstitial asked: ready", "interstitial shown"));
    EXPECT_EQ(CurrentPage(), "ModelWindow");
    EXPECT_EQ(Popup(), "YOU HAVE BEEN REWARED WITH 500 COINS | Collect | Leave");
    Accept();
    Accept();  // its handlers are gone: nothing more
    EXPECT_EQ(save().coinsCurrency(), 600);
    EXPECT_EQ(CurrentPage(), "ShopMenu");
}

// Opens the reward popup directly, without an ad. The coins are paid on Collect and not when the
// popup appears, so leaving keeps the 100.
TEST_F(RewardButtonTest, LeaveReturnsWithoutCoins) {
    Wallet(100, 0, 10);
    button->GiveRewardCoins();
    Decline();
    EXPECT_EQ(save().coinsCurrency(), 100);
    EXPECT_EQ(CurrentPage(), "ShopMenu");
    EXPECT_EQ(Handlers(), 0);
}

// This query follows the second flag, the rewarded ad, while WatchRewardAd() depends on the
// interstitial. With the AdDisplayer destroyed the answer is false, even though the flag is still
// set.
TEST_F(RewardButtonTest, TellsWhetherARewardedAdIsReady) {
    AdManager::SetReady(true, false);
    EXPECT_FALSE(button->CanShowRewardedAd());
    AdManager::SetReady(false, true);
    EXPECT_TRUE(button->CanShowRewardedAd());
    engine::DestroyImmediate(_Vantrel::AdDisplayer::Instance()->gameObject());
    EXPECT_FALSE(button->CanShowRewardedAd());
    button->WatchRewardAd();  // no service: nothing
    EXPECT_EQ(CurrentPage(), "ShopMenu");
}

}  // namespace
