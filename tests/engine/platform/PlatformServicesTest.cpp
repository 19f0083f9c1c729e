// The platform services' stand-ins: local notifications with their permission, the store's
// review flow, analytics start-up and tracking authorisation, quality levels, the build's
// names, toggles, dropdowns and the daily-reward calendar; each engine's own set of them.

#include "engine/packages/DailyRewards.h"
#include "engine/packages/VirtualCamera.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Store.h"
#include "engine/rendering/Lighting.h"
#include "engine/ui/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "support/EngineTest.h"
#include "support/LocalDate.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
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

// Keeps the order of the list it is given, so matching the ids with ElementsAre checks the order
// of the notifications as well as which ones are there.
std::vector<int> Ids(const std::vector<Notification>& notifications) {
    std::vector<int> ids;
    for (const Notification& n : notifications)
        ids.push_back(n.id);
    return ids;
}

class PlatformServicesTest : public testsupport::EngineTest {
protected:
    // Pins the clock to 10:00 on 1 May 2024, local time. The dates in the tests are chosen around
    // that moment, so changing it changes which notifications are due. The base fixture is built
    // first, so its engine already exists here.
    PlatformServicesTest() { engine.clock().SetNow(Local(2024, 5, 1, 10)); }
};

TEST_F(PlatformServicesTest, APermissionRequestIsPendingUntilTheNextFrame) {
    // Both answers are tried in one engine, which also shows that a later SetPermissionAnswer
    // replaces the earlier one for the next request.
    for (const PermissionStatus answer : {PermissionStatus::Allowed, PermissionStatus::Denied}) {
        SCOPED_TRACE(engine::notifications::ToString(answer));
        LocalNotifications::SetPermissionAnswer(answer);
        const auto request = LocalNotifications::RequestPermission();
        // The caller keeps the request and polls it: the same object reads pending now and holds
        // the answer after one frame.
        EXPECT_EQ(request->Status(), PermissionStatus::RequestPending);
        Frames(1);
        EXPECT_EQ(request->Status(), answer);
    }
}

TEST_F(PlatformServicesTest, ScheduledNotificationsAreAnnouncedAndKeptUntilCancelled) {
    LocalNotifications::Initialize({"default", "Notifications", "Main notifications"});
    EXPECT_EQ(LocalNotifications::channel().name, "Notifications");
    std::vector<std::string> announced;
    const engine::Subscription listening =
        LocalNotifications::scheduled.Subscribe([&](const Notification& n) {
            announced.push_back(n.title + " / " + n.text + " / " + n.fireTime.ToString());
        });

    // The three fire times lie 1, 24 and 48 hours after the fixture's clock. The returned ids are
    // kept because cancelling and listing both work by id.
    const int soon = LocalNotifications::Schedule("Soon", "in an hour", Local(2024, 5, 1, 11));
    const int later = LocalNotifications::Schedule("Later", "tomorrow", Local(2024, 5, 2, 10));
    const int last = LocalNotifications::Schedule("Last", "in two days", Local(2024, 5, 3, 10));
    EXPECT_THAT(announced, ElementsAre("Soon / in an hour / 2024-05-01 11:00:00",
                                       "Later / tomorrow / 2024-05-02 10:00:00",
                                       "Last / in two days / 2024-05-03 10:00:00"));
    EXPECT_THAT(Ids(LocalNotifications::Scheduled()), ElementsAre(soon, later, last));
    EXPECT_THAT(LocalNotifications::Delivered(), IsEmpty());

    // Once due, a notification counts as delivered.
    engine.clock().Advance(TimeSpan::FromParts(1, 0, 0));
    // The clock now stands at exactly 11:00, the first fire time, so a notification is due at its
    // moment and not just after it. No frame was run: moving the clock is enough.
    EXPECT_THAT(Ids(LocalNotifications::Delivered()), ElementsAre(soon));
    LocalNotifications::CancelScheduled(last);
    // Two are gone from this list for different reasons: one was cancelled and the other has been
    // delivered.
    EXPECT_THAT(Ids(LocalNotifications::Scheduled()), ElementsAre(later));
    LocalNotifications::CancelScheduled(soon);  // delivered, so not among the scheduled
    EXPECT_THAT(Ids(LocalNotifications::Delivered()), ElementsAre(soon));
    // Clears what is still to come and leaves delivered notifications alone; those need their own
    // cancel call, as below.
    LocalNotifications::CancelAllScheduled();
    EXPECT_THAT(LocalNotifications::Scheduled(), IsEmpty());
    EXPECT_THAT(Ids(LocalNotifications::Delivered()), ElementsAre(soon));
    LocalNotifications::CancelDelivered(soon);
    EXPECT_THAT(LocalNotifications::Delivered(), IsEmpty());
}

TEST_F(PlatformServicesTest, CancellingEveryDeliveredNotificationLeavesThoseToCome) {
    // 9:00 is an hour before the fixture's clock, so this one counts as delivered as soon as it is
    // scheduled, while the one for 12:00 waits.
    const int due = LocalNotifications::Schedule("Due", "", Local(2024, 5, 1, 9));
    const int coming = LocalNotifications::Schedule("Coming", "", Local(2024, 5, 1, 12));
    EXPECT_THAT(Ids(LocalNotifications::Delivered()), ElementsAre(due));
    LocalNotifications::CancelAllDelivered();
    EXPECT_THAT(Ids(LocalNotifications::Scheduled()), ElementsAre(coming));
    EXPECT_THAT(LocalNotifications::Delivered(), IsEmpty());
}

class ReviewFlowTest : public PlatformServicesTest {
protected:
    ReviewFlowTest() {
        listening = engine::store::ReviewManager::reviewEvent.Subscribe(
            [this](const std::string& what) { events.push_back(what); });
    }
    // Declared before the subscription so that it is destroyed after it: the listener writes into
    // this vector.
    std::vector<std::string> events;
    engine::Subscription listening;
};

TEST_F(ReviewFlowTest, AGrantedRequestAnswersNextFrameWithATicketThatLaunchesTheFlow) {
    using engine::store::ReviewManager;
    const auto request = ReviewManager::RequestReviewFlow();
    // The result is worth reading only once the request is done, which takes a frame; the
    // assertion below guards that order.
    EXPECT_FALSE(request->isDone());
    Frames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->hasError());
    // Launching is a second operation with its own wait. It takes the ticket from the first one's
    // result, so the request has to be finished before this call.
    const auto flow = ReviewManager::LaunchReviewFlow(request->result());
    EXPECT_FALSE(flow->isDone());
    Frames(1);
    EXPECT_TRUE(flow->isDone());
    EXPECT_FALSE(flow->hasError());
    // The ticket's id is taken from the result instead of being written out, so the test does not
    // depend on how tickets are numbered.
    EXPECT_THAT(events,
                ElementsAre("review flow requested: granted",
                            "review flow " + std::to_string(request->result().id) + " launched"));
}

TEST_F(ReviewFlowTest, ARefusedRequestAnswersWithAnErrorAndNoTicketLaunches) {
    using engine::store::ReviewManager;
    // Has to come before the request, which announces whether it was granted or refused.
    ReviewManager::SetAvailable(false);
    const auto request = ReviewManager::RequestReviewFlow();
    Frames(1);
    EXPECT_TRUE(request->hasError());
    // The refused request's result can still be passed on. The launch does not throw; it reports
    // its failure through hasError after a frame, like the request did.
    const auto flow = ReviewManager::LaunchReviewFlow(request->result());
    Frames(1);
    EXPECT_TRUE(flow->hasError());
    EXPECT_THAT(events, ElementsAre("review flow requested: refused",
                                    "review flow launched without a ticket: refused"));
}

TEST_F(PlatformServicesTest, AnalyticsStartAndTrackingIsAnsweredAtOnce) {
    int started = 0;
    const engine::Subscription onStart = engine::Analytics::started.Subscribe([&] { ++started; });
    engine::Analytics::Initialize();
    // No frame has run, so the event was raised inside Initialize itself.
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(engine::Analytics::initialized());

    using engine::TrackingAuthorizationStatus;
    for (const auto answer :
         {TrackingAuthorizationStatus::NotDetermined, TrackingAuthorizationStatus::Restricted,
          TrackingAuthorizationStatus::Denied, TrackingAuthorizationStatus::Authorized}) {
        engine::TrackingAuthorization::SetAnswer(answer);
        // A fresh list for each answer, so the match below also shows that the callback ran
        // exactly once, and before Request returned.
        std::vector<TrackingAuthorizationStatus> heard;
        engine::TrackingAuthorization::Request(
            [&](TrackingAuthorizationStatus status) { heard.push_back(status); });
        EXPECT_THAT(heard, ElementsAre(answer)) << engine::ToString(answer);
    }
}

TEST_F(PlatformServicesTest, AQualityLevelOutsideTheListIsLoggedAndTheNearestTaken) {
    using engine::QualitySettings;
    // The rest relies on six levels, numbered 0 to 5, so the test stops here if that ever changes.
    ASSERT_EQ(QualitySettings::names().size(), 6u);
    std::vector<int> levels;
    const engine::Subscription listening =
        QualitySettings::levelSet.Subscribe([&](int level) { levels.push_back(level); });
    QualitySettings::SetQualityLevel(3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Listeners hear the level actually taken, not the one asked for: -1 becomes 0 and 99 becomes
    // 5. Each of the two calls logs one warning, while the valid 3 before them logged none.
    QualitySettings::SetQualityLevel(-1);
    QualitySettings::SetQualityLevel(99);
    EXPECT_THAT(levels, ElementsAre(3, 0, 5));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "There is no quality level 99; level 5 (Ultra)"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(PlatformServicesTest, TheBuildsNamesAndPlatformAreSettings) {
    using engine::Application;
    // Read before anything is set, so this is the platform a fresh engine reports.
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::Android);
    Application::SetBuildNames("Game", "Maker", "2.3");
    Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Application::productName(), "Game");
    EXPECT_EQ(Application::companyName(), "Maker");
    EXPECT_EQ(Application::version(), "2.3");
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::IPhonePlayer);
}

TEST_F(PlatformServicesTest, AToggleAnnouncesOnlyChanges) {
    auto& toggle = GameObject::Create("Toggle").AddComponent<engine::Toggle>();
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    // A new toggle is on, so setting it on again is silent. Of the four calls below, the second
    // and the fourth change the value, which gives {false, true}.
    EXPECT_TRUE(toggle.isOn());
    toggle.set_isOn(true);
    toggle.set_isOn(false);
    toggle.set_isOn(false);
    toggle.set_isOn(true);
    EXPECT_THAT(heard, ElementsAre(false, true));
}

TEST_F(PlatformServicesTest, ADropdownClampsItsChoiceAndItsCaptionShowsTheEntry) {
    auto& object = GameObject::Create("Dropdown");
    auto& dropdown = object.AddComponent<engine::Dropdown>();
    dropdown.options = {"Low", "Medium", "High"};
    dropdown.captionText =
        GameObject::Create("Caption", &object.transform()).AddComponent<engine::Text>();
    std::vector<int> heard;
    dropdown.onValueChanged.AddListener([&](int index) { heard.push_back(index); });

    dropdown.set_value(2);
    EXPECT_EQ(dropdown.captionText->text(), "High");
    dropdown.set_value(7);  // past the end: the last entry, already chosen
    // Below the start the choice is pulled up to entry 0, just as 7 was pulled down to 2.
    dropdown.set_value(-3);
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(dropdown.captionText->text(), "Low");
    // Moves the value and the caption but keeps the listeners out of it.
    dropdown.SetValueWithoutNotify(1);
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(dropdown.captionText->text(), "Medium");
    // Four calls, two announcements: 2 is new, 7 clamps to the 2 already chosen, -3 clamps to a
    // new 0, and the last one was made without notifying.
    EXPECT_THAT(heard, ElementsAre(2, 0));
    EXPECT_EQ(dropdown.IndexOf("High"), 2);
    EXPECT_EQ(dropdown.IndexOf("Ultra"), -1);

    // With no entries there is no valid index to clamp to; the value falls back to 0 and the
    // caption goes blank.
    dropdown.options.clear();
    dropdown.set_value(1);
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(dropdown.captionText->text(), "");
}

// The daily-reward calendar.

class DailyRewardsTest : public PlatformServicesTest {
protected:
    // Builds a calendar with three prizes in a scene of its own and returns it. The pointer is
    // filled in by the scene's builder, so LoadScene has to run that before it returns. A second
    // call loads another scene under a new name (Calendar1, then Calendar2), which is how tests
    // imitate a later visit.
    engine::DailyRewards& Calendar() {
        engine::DailyRewards* made = nullptr;
        LoadScene("Calendar" + std::to_string(++scenes), [&] {
            auto& object = GameObject::Create("DailyRewards");
            made = &object.AddComponent<engine::DailyRewards>();
            made->rewards = {{"Coins", 50, {}}, {"Gems", 5, {}}, {"Coins", 100, {}}};
            made->claimButton =
                GameObject::Create("Claim", &object.transform()).AddComponent<engine::Button>();
            made->statusText =
                GameObject::Create("Status", &object.transform()).AddComponent<engine::Text>();
            // The listener is told the day, counted from 1, not an index into rewards.
            made->onClaimPrize.AddListener([this](int day) { claimed.push_back(day); });
        });
        return *made;
    }

    // Belongs to the fixture and not to a calendar, so prizes claimed from successive calendars
    // collect in one list.
    std::vector<int> claimed;
    int scenes = 0;
};

TEST_F(DailyRewardsTest, TheFirstPrizeIsDueAtOnceAndTheNextAfterTheInterval) {
    engine::DailyRewards& calendar = Calendar();
    // Nothing has been stored yet, so there is no earlier claim to wait for.
    EXPECT_TRUE(calendar.CanClaim());
    EXPECT_EQ(calendar.statusText->text(), "Your prize is ready!");
    EXPECT_TRUE(calendar.claimButton->interactable());

    ASSERT_TRUE(calendar.Claim());
    EXPECT_FALSE(calendar.Claim());  // once a day
    // The claim counts at once, but the button and the text are brought up to date by a frame.
    Frames(1);
    EXPECT_THAT(claimed, ElementsAre(1));
    EXPECT_FALSE(calendar.claimButton->interactable());
    EXPECT_THAT(calendar.statusText->text(), HasSubstr("Next prize in 23:59:59"));

    // 23:59 plus the minute added below makes the full 24 hours, so the prize is checked on both
    // sides of the moment it falls due.
    engine.clock().Advance(TimeSpan::FromParts(23, 59, 0));
    Frames(1);
    EXPECT_FALSE(calendar.CanClaim());
    engine.clock().Advance(TimeSpan::FromParts(0, 1, 0));
    Frames(1);
    EXPECT_TRUE(calendar.claimButton->interactable());
    ASSERT_TRUE(calendar.Claim());
    EXPECT_THAT(claimed, ElementsAre(1, 2));
}

TEST_F(DailyRewardsTest, AtTheEndOfTheClockOnePrizeIsPaidAndNoMore) {
    // The calendar is made after this jump, so its claim is stamped at the end of the clock's
    // range, where the next due time, a day later, cannot be reached.
    engine.clock().Advance(TimeSpan::FromSeconds(1e300));  // to the clock's last second
    engine::DailyRewards& calendar = Calendar();
    ASSERT_TRUE(calendar.Claim());
    // Adding days no longer moves the clock past its end. Repeating the attempt shows that neither
    // waiting nor running frames pays a second prize.
    for (int day = 0; day < 5; ++day) {
        engine.clock().Advance(TimeSpan::FromParts(24, 0, 0));
        Frames(1);
        EXPECT_FALSE(calendar.Claim());
        EXPECT_FALSE(calendar.claimButton->interactable());
    }
    EXPECT_THAT(claimed, ElementsAre(1));
}

TEST_F(DailyRewardsTest, AfterTheLastDayTheCalendarStartsOver) {
    engine::DailyRewards& calendar = Calendar();
    // Four claims against three prizes give days 1, 2, 3 and 1 again. No frame runs in between, so
    // Claim consults the clock itself and does not depend on a refreshed button.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(calendar.Claim());
        engine.clock().Advance(TimeSpan::FromParts(24, 0, 0));
    }
    EXPECT_THAT(claimed, ElementsAre(1, 2, 3, 1));
    // Days count from 1, so 2 is the second entry. Day 0 and day 4 lie just outside the three
    // prizes and give null.
    EXPECT_EQ(calendar.GetReward(2)->unit, "Gems");
    EXPECT_EQ(calendar.GetReward(0), nullptr);
    EXPECT_EQ(calendar.GetReward(4), nullptr);
}

TEST_F(DailyRewardsTest, TheLastClaimIsWrittenAtOnceAndReadByTheNextCalendar) {
    ASSERT_TRUE(Calendar().Claim());
    // The file is read straight after the claim, with no save call or further frame, so it is the
    // claim that has to write it.
    std::ifstream file(dataFolder.path() / "preferences.json");
    // The empty second argument is the end-of-stream iterator, so the whole file is taken.
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_THAT(text, HasSubstr(engine::DailyRewards::kLastClaimKey));

    engine.clock().Advance(TimeSpan::FromParts(24, 0, 0));
    // This is a new component in a new scene, with only the stored preferences to tell it that day
    // 1 was paid. Reaching day 2 shows that it read them.
    ASSERT_TRUE(Calendar().Claim());
    EXPECT_THAT(claimed, ElementsAre(1, 2));
}

TEST_F(DailyRewardsTest, AStoredClaimThatIsNotADateIsLoggedAndAPrizeIsDue) {
    // Stored before the calendar exists, because the value is read, and the warning logged, while
    // the calendar is being set up.
    engine::PlayerPrefs::SetString(engine::DailyRewards::kLastClaimKey, "yesterday");
    engine::DailyRewards& calendar = Calendar();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'yesterday' is not a date"));
    EXPECT_TRUE(calendar.CanClaim());
}

TEST_F(DailyRewardsTest, AHugeStoredClaimIsQuotedCutShort) {
    engine::PlayerPrefs::SetString(engine::DailyRewards::kLastClaimKey,
                                   std::string(8'000'000, '9'));
    // The text is eight million digits long, yet the warning quotes its first 60 and an ellipsis,
    // which keeps the entry below 200 characters.
    Calendar();
    // Must hold before the next line, which takes the last log entry and needs one to be there.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_LT(log.entries().back().text.size(), 200u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'" + std::string(60, '9') + "...' is not a date"));
}

TEST_F(DailyRewardsTest, ACalendarWithoutPrizesPaysNothing) {
    engine::DailyRewards& calendar = Calendar();
    // The prizes vanish after the calendar was set up with them, so both the claim and the
    // button's refresh have to look at the list as it is now.
    calendar.rewards.clear();
    EXPECT_FALSE(calendar.Claim());
    Frames(1);
    EXPECT_FALSE(calendar.claimButton->interactable());
    EXPECT_THAT(claimed, IsEmpty());
}

// No fixture: the test makes two engines one after another, as tests sharing a process do.
TEST(PlatformStateTest, ANewEngineStartsWithThePlatformAsAFreshlyLaunchedApp) {
    using engine::Application;
    using engine::Input;
    using engine::KeyCode;
    using engine::QualitySettings;
    using engine::RenderSettings;
    using engine::ads::AdManager;
    // Created before both engines and destroyed after them, so the error count at the end covers
    // the first one's shutdown as well.
    const engine::LogCapture log;
    {
        // The inner scope destroys this engine before the next is made. Each setting below is
        // moved off its starting value, so anything that survived would show in the checks on the
        // second engine.
        engine::Engine first;
        AdManager::SetReady(false, false);
        Application::Quit();
        Application::SetBuildNames("Game", "Maker", "2.3");
        Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
        QualitySettings::SetQualityLevel(4);
        engine::Analytics::Initialize();
        engine::TrackingAuthorization::SetAnswer(engine::TrackingAuthorizationStatus::Denied);
        engine::store::ReviewManager::SetAvailable(false);
        LocalNotifications::Initialize({"default", "Notifications", "Main notifications"});
        LocalNotifications::SetPermissionAnswer(PermissionStatus::Denied);
        // Due an hour ahead, so it is still waiting when the engine goes; it also uses up an id,
        // which matters for the numbering check later.
        LocalNotifications::Schedule("Come back", "Your den misses you",
                                     first.clock().Now() + TimeSpan::FromMinutes(60));
        Input::SetHeld(KeyCode::A, true);
        Input::SetMouseButton(Input::kLeftButton, true);
        Input::SetMousePosition({10, 20, 0});
        Input::SetMousePresent(false);
        Input::set_simulateMouseWithTouches(false);
        ASSERT_TRUE(Input::PressTouch(1, {5, 5}));
        // A constant 7 from the hook cannot be mistaken for a resting mouse, which reads 0.
        engine::CameraInput::SetInputAxisHook([](std::string_view) { return 7.0f; });
        RenderSettings::set_ambientLight({1, 0, 0, 1});
        RenderSettings::set_fogColor({0, 1, 0, 1});
        // The light lives in this engine's world, so a sun carried over would refer to an object
        // that is gone.
        RenderSettings::set_sun(GameObject::Create("Sun").AddComponent<engine::Light>());
        // Turns the fed input into state that can be read. The two assertions below confirm it
        // took hold, so the later checks really test that it was cleared.
        first.Step(0.02);
        ASSERT_TRUE(Input::GetKey(KeyCode::A));
        ASSERT_EQ(Input::touchCount(), 1);
    }

    engine::Engine second;
    // Without this step, leftover input still waiting for a frame would go unnoticed.
    second.Step(0.02);
    EXPECT_TRUE(AdManager{}.IsInterstitialReady());
    EXPECT_TRUE(AdManager{}.IsRewardedReady());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::productName(), "");
    EXPECT_EQ(Application::companyName(), "DefaultCompany");
    EXPECT_EQ(Application::version(), "0.1");
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::Android);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_FALSE(engine::Analytics::initialized());
    std::vector<engine::TrackingAuthorizationStatus> answers;
    // The answer is observed by making a request: Authorized is the starting value, where the
    // first engine had been set to Denied.
    engine::TrackingAuthorization::Request(
        [&](engine::TrackingAuthorizationStatus answer) { answers.push_back(answer); });
    EXPECT_THAT(answers, ElementsAre(engine::TrackingAuthorizationStatus::Authorized));
    EXPECT_FALSE(engine::store::ReviewManager::RequestReviewFlow()->hasError());
    EXPECT_EQ(LocalNotifications::channel().name, "");
    EXPECT_THAT(LocalNotifications::Scheduled(), IsEmpty());
    EXPECT_THAT(LocalNotifications::Delivered(), IsEmpty());
    // Numbering starts again at 1, although the first engine had already handed out an id.
    EXPECT_EQ(LocalNotifications::Schedule("First", "again", second.clock().Now()), 1);
    const auto request = LocalNotifications::RequestPermission();
    // Permission is answered on the next step, so the status is read after it.
    second.Step(0.02);
    EXPECT_EQ(request->Status(), PermissionStatus::Allowed);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetMouseButton(Input::kLeftButton));
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_TRUE(Input::simulateMouseWithTouches());
    EXPECT_EQ(Input::touchCount(), 0);
    // Finger 1 was still down when the first engine ended; had that been kept, this press would be
    // refused.
    EXPECT_TRUE(Input::PressTouch(1, {5, 5}));
    EXPECT_EQ(engine::CameraInput::GetInputAxis("Mouse X"), 0);
    EXPECT_EQ(RenderSettings::ambientLight(), (engine::Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(RenderSettings::fogColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(RenderSettings::sun());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
