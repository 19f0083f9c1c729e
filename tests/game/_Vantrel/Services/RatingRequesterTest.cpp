// Start-up services: the review requester's rules by games and by days, its request and its
// record, the review entry point, the timed review request, the launch counter and the
// analytics start-up.

#include "_Vantrel/Scripts/Services/RatingRequester.h"

#include "Scripts/MyScripts/Services/MyScript.h"
#include "Scripts/MyScripts/Services/RatingScript.h"
#include "Scripts/MyScripts/Services/Reviews.h"
#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Services/Utilities.h"

#include "engine/core/Clock.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Store.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
using _Vantrel::GameState;
using _Vantrel::RatingRequester;
using _Vantrel::Utilities;
using engine::DateTime;
using engine::DateTimeKind;
using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::TimeSpan;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using RequestMode = RatingRequester::RequestMode;

// The fixed moment the day-based cases count back from. The star takes the value out of the
// result, so the parts must form a valid date.
const DateTime kNow = *DateTime::FromParts(2024, 5, 15, 10, 0, 0, DateTimeKind::Local);

class ReviewTest : public testsupport::EngineTest {
protected:
    ReviewTest() {
        // Set before any scene loads, since a requester stores the install time from this clock
        // when it starts.
        engine.clock().SetNow(kNow);
        listening = engine::store::ReviewManager::reviewEvent.Subscribe(
            [this](const std::string& what) { reviews.push_back(what); });
    }

    /// A scene with a requester (and a review entry point unless told not to), past its
    /// first frame.
    RatingRequester& LoadRequester(RequestMode mode = RequestMode::GameBased,
                                   bool withEntryPoint = true) {
        RatingRequester* made = nullptr;
        // The counter gives each load a scene name of its own, Start1 then Start2, so one test can
        // load twice.
        LoadScene("Start" + std::to_string(++scenes), [&] {
            made = &GameObject::Create("RatingRequester").AddComponent<RatingRequester>();
            made->requestMode = mode;
            if (withEntryPoint)
                GameObject::Create("Reviews").AddComponent<Reviews>();
        });
        return *made;
    }

    // Raises the static event directly, so the scene needs no GameManager. Both arguments carry
    // the same state, so nothing here tests the state left behind.
    static void Raise(GameState now) { _Vantrel::GameManager::GameStateChanged.Raise(now, now); }

    /// One game: play starts, then ends.
    void PlayAGame() {
        // Playing adds one to the count and GameOver decides whether to ask, so the game just
        // ended is already counted.
        Raise(GameState::Playing);
        Raise(GameState::GameOver);
    }

    // Matches the start of the text, so granted and refused requests both count while the later
    // launch entries do not.
    int Requests() const {
        int count = 0;
        for (const std::string& what : reviews)
            count += what.starts_with("review flow requested") ? 1 : 0;
        return count;
    }

    std::vector<std::string> reviews;
    // Declared after reviews, so it ends before the list its callback writes to is destroyed.
    engine::Subscription listening;
    int scenes = 0;
};

// One stored state of the game counts; an empty lastRequestAt leaves the key unset, as before the
// first request.
struct GamesCase {
    const char* name;
    int played;
    std::optional<int> lastRequestAt;
    bool canRequest;
};

// Found by googletest through the argument's namespace, so a failing case is reported by name
// instead of raw bytes.
void PrintTo(const GamesCase& c, std::ostream* os) {
    *os << c.name;
}

class GameBasedRuleTest : public ReviewTest, public testing::WithParamInterface<GamesCase> {};

TEST_P(GameBasedRuleTest, AsksAfterTwoGamesAndThenEveryTen) {
    RatingRequester& requester = LoadRequester();
    // The counts are written after the load, so CanRequestNow must read the stored values when it
    // is called.
    PlayerPrefs::SetInt(RatingRequester::GAMES_PLAYED_PPK, GetParam().played);
    if (GetParam().lastRequestAt)
        PlayerPrefs::SetInt(RatingRequester::LAST_REQUEST_GAMES_PLAYED_PPK,
                            *GetParam().lastRequestAt);
    EXPECT_EQ(requester.CanRequestNow(), GetParam().canRequest);
}

// With no earlier request two games suffice. After one, the gap counts: 11 - 2 = 9 is too few and
// 12 - 2 = 10 is enough. In the last case the gap is 4294967295, which does not fit a 32-bit int
// and would wrap to -1, less than ten.
INSTANTIATE_TEST_SUITE_P(Games, GameBasedRuleTest,
                         testing::Values(GamesCase{"NoGames", 0, std::nullopt, false},
                                         GamesCase{"OneGame", 1, std::nullopt, false},
                                         GamesCase{"TwoGames", 2, std::nullopt, true},
                                         GamesCase{"NineSinceTheLast", 11, 2, false},
                                         GamesCase{"TenSinceTheLast", 12, 2, true},
                                         // Far apart counts do not overflow.
                                         GamesCase{"CountsFarApart", 2147483647, -2147483647 - 1,
                                                   true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both spans reach back from kNow; an empty one leaves its key absent.
struct DaysCase {
    const char* name;
    std::optional<TimeSpan> installedAgo;
    std::optional<TimeSpan> lastRequestAgo;
    bool canRequest;
};

void PrintTo(const DaysCase& c, std::ostream* os) {
    *os << c.name;
}

class TimeBasedRuleTest : public ReviewTest, public testing::WithParamInterface<DaysCase> {};

TEST_P(TimeBasedRuleTest, AsksFourteenWholeDaysAfterInstallAndThenEveryFourteen) {
    RatingRequester& requester = LoadRequester(RequestMode::TimeBased);
    // The requester stored an install time when it started, so the key has to be removed after the
    // load for the case without a date.
    PlayerPrefs::DeleteKey(RatingRequester::INSTALL_TIMESTAMP_PPK);
    if (GetParam().installedAgo)
        Utilities::StoreTime(RatingRequester::INSTALL_TIMESTAMP_PPK,
                             kNow - *GetParam().installedAgo);
    if (GetParam().lastRequestAgo)
        Utilities::StoreTime(RatingRequester::LAST_REQUEST_TIME_PPK,
                             kNow - *GetParam().lastRequestAgo);
    EXPECT_EQ(requester.CanRequestNow(), GetParam().canRequest);
}

// Builds the span from hours: Days(13, 23) is 335 of them, one short of the 336 in fourteen days.
constexpr TimeSpan Days(int days, int hours = 0) {
    return TimeSpan::FromParts(days * 24 + hours, 0, 0);
}

// The cases of 13 days and 23 hours show that a part day is not rounded up, neither after the
// install nor after a request.
INSTANTIATE_TEST_SUITE_P(
    Days, TimeBasedRuleTest,
    testing::Values(DaysCase{"NoInstallDate", std::nullopt, std::nullopt, false},
                    DaysCase{"ThirteenDaysAndTwentyThreeHours", Days(13, 23), std::nullopt, false},
                    DaysCase{"FourteenDays", Days(14), std::nullopt, true},
                    DaysCase{"LastRequestThirteenDaysAgo", Days(40), Days(13, 23), false},
                    DaysCase{"LastRequestFourteenDaysAgo", Days(40), Days(14), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviewTest, AFreshInstallAsksAtTheSecondGameOverAndRecordsItThreeSecondsLater) {
    LoadRequester();
    PlayAGame();
    EXPECT_EQ(PlayerPrefs::GetInt(RatingRequester::GAMES_PLAYED_PPK), 1);
    EXPECT_EQ(Requests(), 0);

    PlayAGame();
    // The request is made within the game over event itself; the launch needs the frames that
    // follow.
    EXPECT_EQ(Requests(), 1);
    Frames(2);
    EXPECT_THAT(reviews, ElementsAre("review flow requested: granted",
                                     ::testing::MatchesRegex("review flow [0-9]+ launched")));
    // Reading with -1 as the default tells an absent key from a stored count: nothing is recorded
    // until the wait is over.
    EXPECT_EQ(PlayerPrefs::GetInt(RatingRequester::LAST_REQUEST_GAMES_PLAYED_PPK, -1), -1);
    Frames(90);  // three seconds
    EXPECT_EQ(PlayerPrefs::GetInt(RatingRequester::LAST_REQUEST_GAMES_PLAYED_PPK), 2);

    // The next request comes at the game over once the count reaches 12.
    for (int game = 3; game <= 11; ++game)
        PlayAGame();
    // The last request was at 2, so game 11 makes a gap of 9 and game 12 the gap of 10 that asks
    // again.
    EXPECT_EQ(Requests(), 1);
    PlayAGame();
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(RatingRequester::GAMES_PLAYED_PPK), 12);
}

TEST_F(ReviewTest, OtherStatesNeitherCountNorAsk) {
    LoadRequester();
    // Five games would be enough to ask, so silence here comes from the states and not from the
    // count.
    PlayerPrefs::SetInt(RatingRequester::GAMES_PLAYED_PPK, 5);
    for (const GameState state : {GameState::Prepare, GameState::Paused, GameState::PreGameOver})
        Raise(state);
    EXPECT_EQ(PlayerPrefs::GetInt(RatingRequester::GAMES_PLAYED_PPK), 5);
    EXPECT_EQ(Requests(), 0);
}

TEST_F(ReviewTest, ATimeBasedRequestRecordsWhenItWasMade) {
    LoadRequester(RequestMode::TimeBased);
    // Replaces the install time stored at load, which was today, with one 20 days back so that the
    // fourteen days have passed.
    Utilities::StoreTime(RatingRequester::INSTALL_TIMESTAMP_PPK, kNow - Days(20));
    Raise(GameState::GameOver);
    EXPECT_EQ(Requests(), 1);
    Frames(91);
    const DateTime recorded = Utilities::GetTime(RatingRequester::LAST_REQUEST_TIME_PPK, {});
    // The stamp is taken when the wait ends, three seconds after the request, not when the request
    // was made.
    EXPECT_EQ((recorded - kNow).Seconds(), 3);
    Raise(GameState::GameOver);  // asked today: not again for 14 days
    EXPECT_EQ(Requests(), 1);
}

TEST_F(ReviewTest, TheInstallDateIsStoredOnTheFirstStartOnly) {
    LoadRequester(RequestMode::TimeBased);
    const DateTime installed = Utilities::GetTime(RatingRequester::INSTALL_TIMESTAMP_PPK, {});
    EXPECT_EQ(installed.ToString(), kNow.ToString());
    EXPECT_EQ(installed.kind(), DateTimeKind::Local);

    engine.clock().Advance(Days(3));
    // The first requester has to go at once: while it lives, a later one is discarded and the
    // second start would not be tested.
    engine::DestroyImmediate(RatingRequester::Instance()->gameObject());
    LoadRequester(RequestMode::TimeBased);
    EXPECT_EQ(Utilities::GetTime(RatingRequester::INSTALL_TIMESTAMP_PPK, {}), installed);
}

TEST_F(ReviewTest, ALaterRequesterIsDestroyedAtTheEndOfItsFrameAndCountsNothing) {
    RatingRequester& first = LoadRequester();
    engine::Ref<RatingRequester> second;
    engine.RegisterScene(
        "Later", [&] { second = GameObject::Create("Second").AddComponent<RatingRequester>(); });
    engine.LoadScene("Later");
    engine.Step(kFrameTime);
    EXPECT_FALSE(second);
    EXPECT_EQ(RatingRequester::Instance(), &first);
    // A single count shows that the destroyed requester no longer listens; two listeners would
    // give 2.
    Raise(GameState::Playing);
    EXPECT_EQ(PlayerPrefs::GetInt(RatingRequester::GAMES_PLAYED_PPK), 1);
}

TEST_F(ReviewTest, ARequestStillRecordsWhenItsSceneChangesDuringTheWait) {
    LoadRequester();
    PlayerPrefs::SetInt(RatingRequester::GAMES_PLAYED_PPK, 2);
    Raise(GameState::GameOver);
    // The change falls within the three-second wait, so the requester and its wait must outlive
    // the scene that made them.
    LoadScene("Elsewhere", [] {});
    Frames(90);
    EXPECT_EQ(PlayerPrefs::GetInt(RatingRequester::LAST_REQUEST_GAMES_PLAYED_PPK), 2);
}

TEST_F(ReviewTest, WithoutAnEntryPointTheRequestIsSkippedButCountedAsMade) {
    LoadRequester(RequestMode::GameBased, false);
    PlayerPrefs::SetInt(RatingRequester::GAMES_PLAYED_PPK, 2);
    Raise(GameState::GameOver);
    Frames(91);
    EXPECT_THAT(reviews, IsEmpty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "No review entry point"));
    // The count is recorded though nothing was requested, so the next attempt has to wait for ten
    // more games.
    EXPECT_EQ(PlayerPrefs::GetInt(RatingRequester::LAST_REQUEST_GAMES_PLAYED_PPK), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ReviewTest, TheLastEntryPointCreatedRunsTheFlow) {
    Reviews* first = nullptr;
    Reviews* second = nullptr;
    LoadScene("Two", [&] {
        first = &GameObject::Create("First").AddComponent<Reviews>();
        second = &GameObject::Create("Second").AddComponent<Reviews>();
    });
    EXPECT_EQ(Reviews::instance(), second);
    // The flow runs on its entry point: gone with it, it launches nothing.
    Reviews::RequestGooglePlayReview();
    // Destroyed after the request but before the frames that would launch it, so the list below
    // holds the request alone.
    engine::DestroyImmediate(second->gameObject());
    Frames(2);
    EXPECT_THAT(reviews, ElementsAre("review flow requested: granted"));
    EXPECT_TRUE(engine::Ref<Reviews>(first));
    // The older entry point still exists but is not put back as the instance.
    EXPECT_EQ(Reviews::instance(), nullptr);
}

TEST_F(ReviewTest, AStoreThatRefusesEndsTheFlowSilently) {
    LoadRequester();
    engine::store::ReviewManager::SetAvailable(false);
    Reviews::RequestGooglePlayReview();
    Frames(3);
    EXPECT_THAT(reviews, ElementsAre("review flow requested: refused"));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(ReviewTest, TheTimedRequestAsksAfterFiveMinutesOfGameTime) {
    LoadScene("Menu", [] {
        GameObject& object = GameObject::Create("Reviews");
        object.AddComponent<Reviews>();
        object.AddComponent<ReviewRequestOverTime>();
    });
    // 299 seconds at 30 frames a second stop just short of five minutes; the 31 frames after them
    // pass 300 with one to spare.
    Frames(299 * 30);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Review Request"));
    Frames(31);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Review Request"));
    EXPECT_EQ(Requests(), 1);
}

TEST_F(ReviewTest, TheNativeIPhoneReviewOnlyLogs) {
    IOSReviewRequest::RequestReview();
    EXPECT_TRUE(
        log.Contains(LogLevel::Info,
                     "Native iOS review request wasn't performed due to incompatible platform."));
    EXPECT_THAT(reviews, IsEmpty());
}

using StartupTest = testsupport::EngineTest;

TEST_F(StartupTest, EachStartOfTheLaunchCounterAddsOne) {
    for (int launch = 1; launch <= 3; ++launch) {
        // Each pass loads a new scene with a new counter object, so the count grows through the
        // stored preference.
        LoadScene("Launch" + std::to_string(launch),
                  [] { GameObject::Create("LaunchCounter").AddComponent<RatingScript>(); });
        EXPECT_EQ(PlayerPrefs::GetInt(RatingScript::kGameOpenedKey), launch);
    }
}

TEST_F(StartupTest, AnalyticsStartAtOnceOffAnIPhone) {
    std::vector<std::string> heard;
    const engine::Subscription started =
        engine::Analytics::started.Subscribe([&] { heard.push_back("started"); });
    // Listens so that a tracking question would show in the list; off an iPhone there must be
    // none.
    const engine::Subscription asked = engine::TrackingAuthorization::answered.Subscribe(
        [&](engine::TrackingAuthorizationStatus) { heard.push_back("asked"); });
    LoadScene("Start", [] { GameObject::Create("Analytics").AddComponent<MyScript>(); });
    EXPECT_THAT(heard, ElementsAre("started"));
}

TEST_F(StartupTest, OnAnIPhoneEveryTrackingAnswerStartsAnalytics) {
    using engine::TrackingAuthorizationStatus;
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    for (const auto answer :
         {TrackingAuthorizationStatus::NotDetermined, TrackingAuthorizationStatus::Restricted,
          TrackingAuthorizationStatus::Denied, TrackingAuthorizationStatus::Authorized}) {
        SCOPED_TRACE(engine::ToString(answer));
        engine::TrackingAuthorization::SetAnswer(answer);
        // The list and its listeners are made anew for each answer, and the listeners end first,
        // so no entry carries over.
        std::vector<std::string> heard;
        const engine::Subscription started =
            engine::Analytics::started.Subscribe([&] { heard.push_back("started"); });
        const engine::Subscription asked = engine::TrackingAuthorization::answered.Subscribe(
            [&](TrackingAuthorizationStatus status) {
                heard.push_back(std::string("asked: ") + engine::ToString(status));
            });
        LoadScene(std::string("Start") + engine::ToString(answer),
                  [] { GameObject::Create("Analytics").AddComponent<MyScript>(); });
        // Order counts: the answer is heard before analytics start, and a refusal starts them as
        // much as a consent.
        EXPECT_THAT(heard,
                    ElementsAre(std::string("asked: ") + engine::ToString(answer), "started"));
    }
}

}  // namespace
