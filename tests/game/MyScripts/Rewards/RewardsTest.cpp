// Four small sources of saved currency: the lives label that refills the lives on their timer,
// coin pickups, the reward chest and the daily prize of the reward calendar.

#include "Scripts/MyScripts/Rewards/AddLifeOverTime.h"
#include "Scripts/MyScripts/Rewards/ChestReward.h"
#include "Scripts/MyScripts/Rewards/Coin.h"
#include "Scripts/MyScripts/Rewards/DailyPrizeGrant.h"
#include "Scripts/MyScripts/Services/NotificationScheduler.h"
#include "_Vantrel/Scripts/Services/AdDisplayer.h"
#include "_Vantrel/Scripts/Services/DailyRewardController.h"
#include "_Vantrel/Scripts/Services/Utilities.h"

#include "engine/core/Clock.h"
#include "engine/packages/DailyRewards.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Notifications.h"
#include "game/support/MenuFixture.h"

#include <gmock/gmock.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace {
using _Vantrel::DailyRewardController;
using engine::DateTime;
using engine::DateTimeKind;
using engine::GameObject;
using engine::LogLevel;
using engine::TimeSpan;
using engine::ads::AdManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs each reward source in a small scene and checks what it adds to the saved currencies. The
// lives label and the daily prize depend on time, so their fixtures set the engine clock to this
// fixed moment before the scene loads, and their tests then advance it by hand. Coins need only
// the save data, and the chest only an ad service, which its loader can leave out. Because the
// start is fixed, due times and reminder times can be compared exactly.
const DateTime kTen = *DateTime::FromParts(2024, 5, 1, 10, 0, 0, DateTimeKind::Local);

// By the time the constructor ends, the label has had its first update: the timer was found due,
// was restarted, and the text reads "10/10". The tests start from that state.
class LivesLabelTest : public gametests::MenuFixture {
protected:
    LivesLabelTest() {
        engine.clock().SetNow(kTen);
        LoadMenu([this] {
            GameObject::Create("Timer").AddComponent<DailyRewardController>();
            auto& label = GameObject::Create("Lives").AddComponent<engine::Text>();
            label.gameObject().AddComponent<AddLifeOverTime>().dailyRewardBtnText = label;
            text = &label;
        });
    }

    DailyRewardController& timer() { return *DailyRewardController::Instance(); }

    /// The timer due `left` from now.
    void DueIn(TimeSpan left) {
        // Overwrites the stored due time instead of moving the clock. The timer follows it without
        // a reload, as the countdown test shows.
        _Vantrel::Utilities::StoreTime(DailyRewardController::NextRewardTimePPK,
                                       DateTime::Now() + left);
    }

    engine::Text* text = nullptr;
};

// The refill text stands for a single frame. On the next one the timer is no longer due and the
// lives are 10, so the label turns to "FULL".
TEST_F(LivesLabelTest, TheFirstFrameFindsTheTimerDueAndStartsIt) {
    EXPECT_EQ(text->text(), "10/10");
    EXPECT_EQ(save().lifeCurrency(), 10);
    EXPECT_FALSE(timer().CanRewardNow());
    Frames(1);
    EXPECT_EQ(text->text(), "FULL");
}

// The half second shows that the countdown drops fractions: 2:05:09.5 reads "02:05:09". Advancing
// by 2:05:10 then passes the due time by half a second, so the next frame refills the lives and
// starts a new wait of six hours.
TEST_F(LivesLabelTest, WithNoLivesTheLabelCountsDownAndTheLivesRefillWhenTheTimerComesDue) {
    save().set_lifeCurrency(0);
    DueIn(TimeSpan::FromParts(2, 5, 9) + TimeSpan::FromSeconds(0.5));
    Frames(1, 0.0);  // a frame that takes no time, so the clock stands
    EXPECT_EQ(text->text(), "02:05:09");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "02:05:09"));

    engine.clock().Advance(TimeSpan::FromParts(2, 5, 10));
    Frames(1);
    EXPECT_EQ(text->text(), "10/10");
    EXPECT_EQ(save().lifeCurrency(), 10);
    EXPECT_EQ((timer().NextRewardTime() - DateTime::Now()).Hours(), 6);  // a new interval
    Frames(1);
    EXPECT_EQ(text->text(), "FULL");
}

// The clock cannot move past its last second, so a timer restarted there has no later moment to
// wait for. It must not count as due again at once, or each frame would hand out ten lives.
// Setting the lives to 0 makes such a refill visible.
TEST_F(LivesLabelTest, AtTheEndOfTheClockTheLivesRefillOnceAndThenNeverAgain) {
    Frames(1);
    engine.clock().Advance(TimeSpan::FromSeconds(1e300));  // to the clock's last second
    Frames(1);
    EXPECT_EQ(text->text(), "10/10");
    save().set_lifeCurrency(0);
    for (int i = 0; i < 10; ++i) {
        engine.clock().Advance(TimeSpan::FromParts(24, 0, 0));
        Frames(1);
        EXPECT_NE(text->text(), "10/10");
    }
    EXPECT_EQ(save().lifeCurrency(), 0);
}

// The countdown is written at 0 lives and "FULL" at 10. With 4 lives and no refill due, nothing
// writes the label, so the old "FULL" stays.
TEST_F(LivesLabelTest, WithSomeLivesLeftTheLabelKeepsItsLastText) {
    Frames(1);
    save().set_lifeCurrency(4);
    Frames(5);
    EXPECT_EQ(text->text(), "FULL");
    EXPECT_EQ(save().lifeCurrency(), 4);
}

// The timer was started during loading, so six hours later it is due again. The label shows
// "10/10" for one frame although no life was added.
TEST_F(LivesLabelTest, ATimerDueAtFullLivesOnlyRestarts) {
    engine.clock().Advance(TimeSpan::FromParts(6, 0, 0));
    Frames(1);
    EXPECT_EQ(text->text(), "10/10");
    EXPECT_EQ(save().lifeCurrency(), 10);
    EXPECT_FALSE(timer().CanRewardNow());
    Frames(1);
    EXPECT_EQ(text->text(), "FULL");
}

// Seven hours is past the six-hour wait, so an enabled timer would have refilled the lives. The
// "10/10" is left over from loading; no countdown replaces it even at 0 lives.
TEST_F(LivesLabelTest, ADisabledTimerIsIgnoredAndItsButtonHidden) {
    auto& button = GameObject::Create("LivesButton").AddComponent<engine::Button>();
    text->GetComponent<AddLifeOverTime>()->dailyRewardBtn = button;
    timer().disable = true;
    save().set_lifeCurrency(0);
    engine.clock().Advance(TimeSpan::FromParts(7, 0, 0));
    Frames(3);
    EXPECT_EQ(save().lifeCurrency(), 0);
    EXPECT_EQ(text->text(), "10/10");
    EXPECT_FALSE(button.gameObject().activeSelf());
}

// Calls the grab directly, without waiting for the timer: 9 lives become 10, and the timer is left
// waiting.
TEST_F(LivesLabelTest, GrabbingFillsOnlyLivesBelowTen) {
    save().set_lifeCurrency(9);
    text->GetComponent<AddLifeOverTime>()->GrabDailyReward();
    EXPECT_EQ(save().lifeCurrency(), 10);
    EXPECT_FALSE(timer().CanRewardNow());
}

// Three frames run without the timer but log one error between them, so a missing timer does not
// flood the log.
TEST_F(LivesLabelTest, WithoutTheTimerTheLabelSaysSoOnce) {
    engine::DestroyImmediate(timer().gameObject());
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "needs the lives timer and the save-data manager"));
}

// Coins.

struct CoinCase {
    // `before` and `after` are the saved coins around one pickup; `big` selects the larger coin.
    const char* name;
    bool big;
    int before;
    int after;
};

void PrintTo(const CoinCase& c, std::ostream* os) {
    *os << c.name;
}

class CoinTest : public gametests::MenuFixture, public testing::WithParamInterface<CoinCase> {};

TEST_P(CoinTest, APickupAddsItsCoins) {
    LoadMenu();
    save().set_coinsCurrency(GetParam().before);
    auto& coin = GameObject::Create("Coin").AddComponent<Coin>();
    coin.isBigCoin = GetParam().big;
    coin.onCollectCoin();
    EXPECT_EQ(save().coinsCurrency(), GetParam().after);
}

// A small coin adds 2 and a big one 10. AtTheTop starts 3 below INT_MAX, so adding 10 would
// overflow; the count stops at INT_MAX instead.
INSTANTIATE_TEST_SUITE_P(Pickups, CoinTest,
                         testing::Values(CoinCase{"Small", false, 100, 102},
                                         CoinCase{"Big", true, 100, 110},
                                         CoinCase{"AtTheTop", true, INT_MAX - 3, INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reward chest.

class ChestTest : public testsupport::EngineTest {
protected:
    // Call SetReady before this, because the chest's visibility is settled while the scene loads.
    // A second call builds a new scene and replaces `chest` and `chestReward`, but `rewards` keeps
    // counting.
    void LoadChest(bool withAds) {
        LoadScene("Menu", [this, withAds] {
            if (withAds) {
                auto& ads = GameObject::Create("AdDisplayer");
                ads.AddComponent<_Vantrel::AdDisplayer>().adManager = ads.AddComponent<AdManager>();
            }
            chest = GameObject::Create("Chest");
            auto& reward = GameObject::Create("ChestReward").AddComponent<ChestReward>();
            reward.Chest = chest;
            reward.invokeAfterWatchingVideo.AddListener([this] { ++rewards; });
            chestReward = &reward;
        });
    }
    engine::Ref<GameObject> chest;
    ChestReward* chestReward = nullptr;
    int rewards = 0;
};

// Loads the scene anew for each state, since the check is made directly after loading.
TEST_F(ChestTest, TheChestShowsOnlyWhileAnInterstitialIsReady) {
    for (const bool ready : {true, false}) {
        AdManager::SetReady(ready, true);
        LoadChest(true);
        EXPECT_EQ(chest->activeSelf(), ready);
    }
}

// The chest is created active and nothing hides it, unlike when a service reports that no
// interstitial is ready. Trying to open it pays nothing.
TEST_F(ChestTest, WithoutAnAdServiceTheChestKeepsItsState) {
    AdManager::SetReady(false, false);
    LoadChest(false);
    EXPECT_TRUE(chest->activeSelf());
    chestReward->WatchVideoToOpenChest();
    EXPECT_EQ(rewards, 0);
}

TEST_F(ChestTest, OpeningShowsTheInterstitialAndPaysAtOnceOnlyWhenOneIsReady) {
    std::vector<std::string> ads;
    const engine::Subscription listening =
        AdManager::adEvent.Subscribe([&](const std::string& e) { ads.push_back(e); });
    AdManager::SetReady(true, true);
    LoadChest(true);
    // Drops whatever was reported during loading, so the list holds only the events of the opening
    // itself.
    ads.clear();
    chestReward->WatchVideoToOpenChest();
    // No frame runs between the call and this check: the reward is paid inside the call, once the
    // interstitial has been shown.
    EXPECT_EQ(rewards, 1);
    EXPECT_THAT(ads, ElementsAre("interstitial asked: ready", "interstitial shown"));
    AdManager::SetReady(false, true);
    chestReward->WatchVideoToOpenChest();
    EXPECT_EQ(rewards, 1);
}

// The daily prize.

struct PrizeCase {
    const char* name;
    engine::DailyRewards::Reward prize;
    const char* text;
    int coins;
    int gems;
};

void PrintTo(const PrizeCase& c, std::ostream* os) {
    *os << c.name;
}

class DailyPrizeTest : public gametests::MenuFixture,
                       public testing::WithParamInterface<PrizeCase> {
protected:
    // Without a scheduler the prize has nothing to plan a reminder with, and the tests use that to
    // check that it is paid all the same.
    void LoadCalendar(bool withScheduler) {
        engine.clock().SetNow(kTen);
        LoadMenu([this, withScheduler] {
            if (withScheduler)
                GameObject::Create("Scheduler").AddComponent<NotificationScheduler>();
            auto& object = GameObject::Create("DailyPrize");
            calendar = &object.AddComponent<engine::DailyRewards>();
            panel = GameObject::Create("Panel", &object.transform());
            calendar->panelReward = panel;
            calendar->panelRewardText =
                GameObject::Create("Text", &panel->transform()).AddComponent<engine::Text>();
            calendar->panelRewardImage = panel->AddComponent<engine::Image>();
            // Hidden at the start, so that finding it active later proves that the claim opened
            // it.
            panel->SetActive(false);
            grant = &object.AddComponent<DailyPrizeGrant>();
            grant->dailyRewards = *calendar;
        });
        // Subscribes after the scene has loaded, so `reminders` holds only what is scheduled from
        // here on.
        listening = engine::notifications::LocalNotifications::scheduled.Subscribe(
            [this](const engine::notifications::Notification& n) {
                reminders.push_back(n.title + " | " + n.text + " | " + n.fireTime.ToString());
            });
        save().set_coinsCurrency(100);
        save().set_gemsCurrency(10);
    }

    engine::DailyRewards* calendar = nullptr;
    DailyPrizeGrant* grant = nullptr;
    engine::Ref<GameObject> panel;
    std::vector<std::string> reminders;
    engine::Subscription listening;
};

TEST_P(DailyPrizeTest, ShowsThePrizeAddsItAndSchedulesTheNextDaysReminder) {
    LoadCalendar(true);
    engine::Sprite& picture = engine.CreateAsset<engine::Sprite>("Prize");
    // Works on a copy because the parameter is const, and because the sprite is an asset of this
    // test's engine, which does not exist yet when the table is built.
    engine::DailyRewards::Reward prize = GetParam().prize;
    prize.sprite = picture;
    calendar->rewards = {prize};
    // Days count from 1, so day 1 is the first entry of `rewards`.
    grant->OnClaimPrize(1);

    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(calendar->panelRewardText->text(), GetParam().text);
    EXPECT_EQ(calendar->panelRewardImage->sprite.get(), &picture);
    EXPECT_EQ(save().coinsCurrency(), GetParam().coins);
    EXPECT_EQ(save().gemsCurrency(), GetParam().gems);
    EXPECT_THAT(reminders, ElementsAre("\xF0\x9F\x90\xBA Brackenholt Alert! | Your Daily Reward is "
                                       "ready to collect! | 2024-05-02 10:00:00"));
}

// A name containing "Coins" pays coins, so "Gold Coins" gives 100 + 3 = 103. Other names pay gems:
// "coins" in lower case gives 10 + 4 = 14. With an amount of 0 the text leaves out the number and
// both totals stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Prizes, DailyPrizeTest,
    testing::Values(
        PrizeCase{"Coins", {"Coins", 50, {}}, "You got 50 Coins!", 150, 10},
        PrizeCase{"Gems", {"Gems", 5, {}}, "You got 5 Gems!", 100, 15},
        PrizeCase{"CoinsInALongerName", {"Gold Coins", 3, {}}, "You got 3 Gold Coins!", 103, 10},
        // Only "Coins" as written goes to the coins.
        PrizeCase{"LowerCaseCoins", {"coins", 4, {}}, "You got 4 coins!", 100, 14},
        PrizeCase{"NoAmount", {"Mystery Egg", 0, {}}, "You got Mystery Egg!", 100, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// A TEST_F on this fixture has no parameter, so it must not call GetParam(). The first claim pays
// day 1, 100 + 50 coins; a day later the second pays day 2, 10 + 5 gems.
TEST_F(DailyPrizeTest, ClaimingThroughTheCalendarPaysThatDaysPrize) {
    LoadCalendar(false);
    calendar->rewards = {{"Coins", 50, {}}, {"Gems", 5, {}}};
    const engine::Ref<DailyPrizeGrant> ref(*grant);
    calendar->onClaimPrize.AddListener([ref](int day) { ref->OnClaimPrize(day); });
    ASSERT_TRUE(calendar->Claim());
    EXPECT_EQ(save().coinsCurrency(), 150);
    EXPECT_FALSE(calendar->Claim());  // not again today
    engine.clock().Advance(TimeSpan::FromParts(24, 0, 0));
    ASSERT_TRUE(calendar->Claim());
    EXPECT_EQ(save().gemsCurrency(), 15);
    EXPECT_THAT(reminders, IsEmpty());  // no scheduler, no reminder
}

// The calendar has one entry, so day 3 lies past its end. The scheduler is present, which shows
// that a failed claim plans no reminder either.
TEST_F(DailyPrizeTest, ADayTheCalendarDoesNotHaveIsLoggedAndPaysNothing) {
    LoadCalendar(true);
    calendar->rewards = {{"Coins", 50, {}}};
    grant->OnClaimPrize(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The calendar has no prize for day 3"));
    EXPECT_EQ(save().coinsCurrency(), 100);
    EXPECT_THAT(reminders, IsEmpty());
}

}  // namespace
