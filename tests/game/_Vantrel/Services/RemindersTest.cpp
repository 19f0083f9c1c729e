// Time outside play: the notification scheduler and its permission, the come-back reminder
// scheduled at each launch, and the lives timer against the clock.

#include "_Vantrel/Scripts/Services/DailyRewardController.h"

#include "Scripts/MyScripts/Services/NotificationScheduler.h"
#include "_Vantrel/Scripts/Services/PremiumFeaturesManager.h"

#include "engine/core/Clock.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"
#include "support/LocalDate.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
using _Vantrel::DailyRewardController;
using _Vantrel::PremiumFeaturesManager;
using engine::DateTime;
using engine::GameObject;
using engine::LogLevel;
using engine::TimeSpan;
using engine::notifications::LocalNotifications;
using engine::notifications::Notification;
using engine::notifications::PermissionStatus;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testsupport::Local;

// Pins the clock to 2024-05-01 10:00 local time before a test body runs, so fire times can be
// compared as fixed text. Derived fixtures start from the same moment.
class RemindersTest : public testsupport::EngineTest {
protected:
    RemindersTest() {
        engine.clock().SetNow(Local(2024, 5, 1, 10));
        listening = LocalNotifications::scheduled.Subscribe([this](const Notification& n) {
            scheduled.push_back(n.title + " | " + n.text + " | " + n.fireTime.ToString());
        });
    }

    // Compares the whole text of an entry, whatever its level, so a longer line that merely
    // contains the wanted one does not count.
    int Count(const std::string& line) const {
        int count = 0;
        for (const auto& entry : log.entries())
            count += entry.text == line ? 1 : 0;
        return count;
    }

    // One "title | text | fire time" line per scheduling, in call order. Lines stay after a cancel
    // or a delivery, unlike LocalNotifications::Scheduled(), which shows what is still pending.
    std::vector<std::string> scheduled;
    // Declared after the vector so that it is destroyed before it; the callback writes into that
    // vector through this.
    engine::Subscription listening;
};

TEST_F(RemindersTest, TheSchedulerSetsUpItsChannelAndLogsThePermissionAnswerAFrameLater) {
    // Has to be set before the scene loads, because the scheduler asks for the permission during
    // the load.
    LocalNotifications::SetPermissionAnswer(PermissionStatus::Denied);
    LoadScene("Start",
              [] { GameObject::Create("Scheduler").AddComponent<NotificationScheduler>(); });
    EXPECT_EQ(LocalNotifications::channel().id, "default");
    EXPECT_EQ(LocalNotifications::channel().name, "Notifications");
    EXPECT_EQ(LocalNotifications::channel().description, "Main notifications");
    EXPECT_EQ(Count("InitializeNotifications"), 1);
    // The request was made in the load, but its answer takes one more frame; a count of 1 here
    // would mean it was logged too early.
    EXPECT_EQ(Count("Permission result: Denied"), 0);
    Frames(1);
    EXPECT_EQ(Count("Permission result: Denied"), 1);

    // A denied permission is only logged: scheduling goes on.
    NotificationScheduler::Instance()->ScheduleNotifications("Title", "Text", 90);
    // The delay is in minutes: 10:00 plus 90 gives 11:30.
    EXPECT_THAT(scheduled, ElementsAre("Title | Text | 2024-05-01 11:30:00"));
}

TEST_F(RemindersTest, ALaterSchedulerAsksForThePermissionBeforeItGoesAndItsAnswerIsLogged) {
    NotificationScheduler* first = nullptr;
    LoadScene("Start",
              [&] { first = &GameObject::Create("First").AddComponent<NotificationScheduler>(); });
    Frames(1);
    // A Ref reads as empty once its object is destroyed, which a plain pointer could not show. The
    // pointer to the first scheduler is used just for comparing addresses.
    engine::Ref<NotificationScheduler> second;
    LoadScene("Menu",
              [&] { second = GameObject::Create("Second").AddComponent<NotificationScheduler>(); });
    // The second copy got as far as its own set-up line before it was destroyed, yet it never
    // replaced the first as the instance.
    EXPECT_EQ(Count("InitializeNotifications"), 2);
    EXPECT_FALSE(second);
    EXPECT_EQ(NotificationScheduler::Instance(), first);
    Frames(2);
    // The doomed copy's answer came after it went: the kept scheduler logged it.
    EXPECT_EQ(Count("Permission result: Allowed"), 2);
}

TEST_F(RemindersTest, SchedulingKeepsWhatWasScheduledAndTheCancelsClearIt) {
    LoadScene("Start",
              [] { GameObject::Create("Scheduler").AddComponent<NotificationScheduler>(); });
    NotificationScheduler& scheduler = *NotificationScheduler::Instance();
    scheduler.ScheduleNotifications("A", "first", 60);
    scheduler.ScheduleNotifications("B", "second", 120);
    // A copy of the list, so both ids stay at hand after the entries have been cancelled or
    // delivered.
    const std::vector<Notification> both = LocalNotifications::Scheduled();
    ASSERT_EQ(both.size(), 2u);
    scheduler.CancelAllScheduledNotifications(both[0].id);
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].title, "B");
    // Three hours pass B's delay of 120 minutes, so B moves from the scheduled list to the
    // delivered one. The cancel that follows must leave it there.
    engine.clock().Advance(TimeSpan::FromParts(3, 0, 0));
    scheduler.CancelAllScheduledNotifications();
    EXPECT_EQ(LocalNotifications::Delivered().size(), 1u);  // B fired; it was delivered
    // The id given at scheduling still identifies the notification after its delivery.
    scheduler.CancelAllDeliveredNotifications(both[1].id);
    EXPECT_THAT(LocalNotifications::Delivered(), IsEmpty());
    scheduler.ScheduleNotifications("C", "third", 1);
    // C was due after one minute, so two minutes make sure it has fired and the cancel without an
    // id has something to clear.
    engine.clock().Advance(TimeSpan::FromParts(0, 2, 0));
    scheduler.CancelAllDeliveredNotifications();
    EXPECT_THAT(LocalNotifications::Delivered(), IsEmpty());
}

/// The start-up scene of one app run: the scheduler, then the come-back reminder.
void BuildLaunch() {
    // The scheduler is created first so that it exists when the reminder is made; without one the
    // reminder has nothing to schedule through.
    GameObject::Create("Scheduler").AddComponent<NotificationScheduler>();
    GameObject::Create("Reminder").AddComponent<PremiumFeaturesManager>();
}

TEST_F(RemindersTest, EachLaunchSchedulesOneMoreComeBackReminderTwelveHoursAhead) {
    // The first name comes back as the title of the reminders checked below.
    engine::Application::SetBuildNames("Brackenholt", "Vantrel", "1.0");
    for (int launch = 0; launch < 3; ++launch) {
        LoadScene("Splash" + std::to_string(launch), BuildLaunch);
        // A later scene that holds them again schedules nothing more in this run.
        LoadScene("Menu" + std::to_string(launch), BuildLaunch);
        // The app ends: its long-lived objects go with it.
        engine::DestroyImmediate(NotificationScheduler::Instance()->gameObject());
        // Both instances have to go before the next turn. While they live, a newly loaded pair
        // schedules nothing, as the Menu load has just shown, and the loop would yield one
        // reminder instead of three.
        engine::DestroyImmediate(PremiumFeaturesManager::Instance()->gameObject());
        engine.clock().Advance(TimeSpan::FromMinutes(20));
    }
    const std::string text = "Comeback your wolf is waiting for you.";
    // Launches happen at 10:00, 10:20 and 10:40, and twelve hours on gives 22:00, 22:20 and 22:40.
    // A new launch does not replace the reminder of an earlier one.
    EXPECT_THAT(scheduled, ElementsAre("Brackenholt | " + text + " | 2024-05-01 22:00:00",
                                       "Brackenholt | " + text + " | 2024-05-01 22:20:00",
                                       "Brackenholt | " + text + " | 2024-05-01 22:40:00"));
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 3u);
}

TEST_F(RemindersTest, WithoutASchedulerTheComeBackReminderSchedulesNothing) {
    LoadScene("Splash",
              [] { GameObject::Create("Reminder").AddComponent<PremiumFeaturesManager>(); });
    EXPECT_THAT(scheduled, IsEmpty());
    // The component is there with its flag on, so the empty list is not down to a missing
    // reminder.
    EXPECT_TRUE(PremiumFeaturesManager::Instance()->enablePremiumFeatures);
}

// The lives timer.

class LivesTimerTest : public RemindersTest {
protected:
    // Loads a fresh scene holding one timer. The timer belongs to that scene, so do not use the
    // reference from an earlier call after calling this again.
    DailyRewardController& LoadTimer() {
        DailyRewardController* made = nullptr;
        LoadScene("Menu" + std::to_string(++scenes), [&] {
            made = &GameObject::Create("Timer").AddComponent<DailyRewardController>();
        });
        return *made;
    }
    int scenes = 0;
};

TEST_F(LivesTimerTest, IsDueAtOnceUntilResetAndThenAfterSixHours) {
    DailyRewardController& timer = LoadTimer();
    EXPECT_TRUE(timer.CanRewardNow());
    // With nothing stored, the due moment reads as the present one, which is why the timer is due
    // at once.
    EXPECT_EQ(timer.NextRewardTime().ToString(), "2024-05-01 10:00:00");

    // Puts the clock exactly on 10:00 again before the reset, since the checks below compare ticks
    // and a slight drift would break them.
    engine.clock().SetNow(Local(2024, 5, 1, 10));
    timer.ResetNextRewardTime();
    EXPECT_EQ(timer.NextRewardTime().ToString(), "2024-05-01 16:00:00");
    engine.clock().SetNow(Local(2024, 5, 1, 15, 59, 30));
    EXPECT_FALSE(timer.CanRewardNow());
    EXPECT_EQ(timer.TimeUntilReward().ticks, TimeSpan::FromParts(0, 0, 30).ticks);
    // The due moment itself counts as due, not just the time after it.
    engine.clock().SetNow(Local(2024, 5, 1, 16));
    EXPECT_TRUE(timer.CanRewardNow());
    engine.clock().Advance(TimeSpan::FromMinutes(5));
    // The wait is not held at zero: at 16:05, for a timer due at 16:00, it is minus five minutes.
    EXPECT_EQ(timer.TimeUntilReward().ticks, -TimeSpan::FromMinutes(5).ticks);
}

TEST_F(LivesTimerTest, AtTheEndOfTheClockAResetTimerIsNeverDueAgain) {
    DailyRewardController& timer = LoadTimer();
    // Without an offset, local time can run up to 23:59:59 on the last day, the value checked in
    // the loop.
    engine.clock().set_utcOffset({});
    engine.clock().SetNow(Local(9999, 12, 31, 20));
    timer.ResetNextRewardTime();  // six hours on lies past the clock's end
    for (int year = 0; year < 3; ++year) {
        engine.clock().Advance(TimeSpan::FromParts(24 * 365, 0, 0));
        EXPECT_EQ(DateTime::Now().ToString(), "9999-12-31 23:59:59");
        EXPECT_FALSE(timer.CanRewardNow());
        // A due moment merely held at the clock's end would leave a wait of zero and count as due,
        // so the wait must stay above zero however far the clock is pushed.
        EXPECT_GT(timer.TimeUntilReward(), TimeSpan{});
    }
}

TEST_F(LivesTimerTest, MovingTheDeviceClockMovesTheWait) {
    DailyRewardController& timer = LoadTimer();
    timer.ResetNextRewardTime();
    engine.clock().SetNow(Local(2024, 5, 1, 8));  // moved back two hours
    // The reset stored a fixed moment, 16:00, not a running countdown. From 08:00 that is 8 hours
    // away, and from 13:00 it is 3.
    EXPECT_EQ(timer.TimeUntilReward().Hours(), 8);
    engine.clock().SetNow(Local(2024, 5, 1, 13));  // and forward
    EXPECT_EQ(timer.TimeUntilReward().Hours(), 3);
}

TEST_F(LivesTimerTest, ResettingWritesTheDueMomentToDiskAtOnce) {
    DailyRewardController& timer = LoadTimer();
    timer.rewardIntervalHours = 1;
    timer.rewardIntervalMinutes = 30;
    timer.rewardIntervalSeconds = 15;
    timer.ResetNextRewardTime();
    // Reads the file itself rather than PlayerPrefs, so a value held just in memory would fail the
    // test.
    std::ifstream file(dataFolder.path() / "preferences.json");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_THAT(text, HasSubstr(DailyRewardController::NextRewardTimePPK));
    // 10:00:00 plus 1 h 30 min 15 s; the three interval fields add up and replace the default of
    // six hours.
    EXPECT_EQ(timer.NextRewardTime().ToString(), "2024-05-01 11:30:15");
}

TEST_F(LivesTimerTest, LivesInItsSceneAndTheTimerOfALaterSceneTakesOver) {
    DailyRewardController& first = LoadTimer();
    first.ResetNextRewardTime();
    engine::Ref<DailyRewardController> second;
    engine.RegisterScene("Same", [] {});
    // Two in one scene: the later one goes at the end of its frame.
    engine::Ref<DailyRewardController> doomed =
        GameObject::Create("Doomed").AddComponent<DailyRewardController>();
    Frames(1);
    EXPECT_FALSE(doomed);
    EXPECT_EQ(DailyRewardController::Instance(), &first);

    DailyRewardController& next = LoadTimer();
    EXPECT_EQ(DailyRewardController::Instance(), &next);
    EXPECT_EQ(next.NextRewardTime().ToString(), "2024-05-01 16:00:00");  // kept on disk
}

TEST_F(LivesTimerTest, AStoredDueMomentThatIsNotADateMakesTheTimerDue) {
    DailyRewardController& timer = LoadTimer();
    engine::PlayerPrefs::SetString(DailyRewardController::NextRewardTimePPK, "soon");
    // Text that cannot be read as a date counts as due, so a damaged entry cannot lock the player
    // out of the reward; the warning quotes the text.
    EXPECT_TRUE(timer.CanRewardNow());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a date ('soon')"));
}

TEST_F(LivesTimerTest, AHugeStoredTextIsQuotedCutShortAndEscaped) {
    DailyRewardController& timer = LoadTimer();
    // A control character followed by eight million digits checks that the warning neither copies
    // the raw character nor grows with the stored text.
    engine::PlayerPrefs::SetString(DailyRewardController::NextRewardTimePPK,
                                   "\x1b[2J" + std::string(8'000'000, '7'));
    EXPECT_TRUE(timer.CanRewardNow());
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    const std::string& warning = log.entries().back().text;
    EXPECT_LT(warning.size(), 200u);
    // The control character must show up as the four plain characters \x1B, and the three dots
    // before the closing quote mark the cut.
    EXPECT_THAT(warning, HasSubstr("('\\x1B[2J777"));
    EXPECT_THAT(warning, HasSubstr("...')"));
}

TEST_F(LivesTimerTest, TheRandomRewardLiesBetweenItsBoundsBothIncluded) {
    DailyRewardController& timer = LoadTimer();
    timer.minRewardValue = 3;
    timer.maxRewardValue = 5;
    // Seven counters cover 0 to 6, one value and more on both sides of the range 3 to 5, so a draw
    // just outside it shows up in seen[2] or seen[6].
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 300; ++i)
        ++seen[static_cast<std::size_t>(timer.GetRandomReward())];
    EXPECT_EQ(seen[2] + seen[6], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[5], 0);
    // The upper bound is the largest int, so one more than it does not fit in an int. The test
    // pins the result at this edge to the lower bound.
    timer.minRewardValue = 2147483646;
    timer.maxRewardValue = 2147483647;
    EXPECT_EQ(timer.GetRandomReward(), 2147483646);
}

}  // namespace
