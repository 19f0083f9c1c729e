// The app's static helpers: dates kept in the preference store, the store, social and support
// links per platform with their escaping, shuffled indices, a real-time wait and scene loads.

#include "_Vantrel/Scripts/Services/Utilities.h"

#include "_Vantrel/Scripts/Services/AppInfo.h"

#include "engine/core/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {
using _Vantrel::AppInfo;
using _Vantrel::Utilities;
using engine::DateTime;
using engine::DateTimeKind;
using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::RuntimePlatform;
using engine::TimeSpan;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

DateTime Local(int year, int month, int day, int hour = 0) {
    return *DateTime::FromParts(year, month, day, hour, 0, 0, DateTimeKind::Local);
}

const DateTime kNotSet = *DateTime::FromParts(1970, 1, 1);

class StoredDateTest : public testsupport::EngineTest {
protected:
    StoredDateTest() { engine.clock().set_utcOffset(TimeSpan::FromParts(2, 0, 0)); }

    std::string PreferencesFile() const {
        std::ifstream file(dataFolder.path() / "preferences.json");
        return std::string((std::istreambuf_iterator<char>(file)), {});
    }
};

TEST_F(StoredDateTest, ADateIsStoredAsItsBinaryTextAndWrittenToDiskAtOnce) {
    std::vector<std::string> stored;
    const engine::Subscription listening =
        Utilities::TimeStored.Subscribe([&](const std::string& key, const DateTime& time) {
            stored.push_back(key + " " + time.ToString());
        });
    Utilities::StoreTime("WHEN", Local(2024, 5, 1, 10));
    // UTC 08:00 with the local flag: the top bit set, so a negative number.
    EXPECT_EQ(PlayerPrefs::GetString("WHEN"), "-8584870564854775808");
    EXPECT_THAT(PreferencesFile(), HasSubstr(R"("WHEN":"-8584870564854775808")"));
    EXPECT_THAT(stored, ElementsAre("WHEN 2024-05-01 10:00:00"));
}

TEST_F(StoredDateTest, LocalAndUnspecifiedDatesReadBackAsStored) {
    for (const DateTime date : {Local(2024, 5, 1, 10), *DateTime::FromParts(1970, 1, 1)}) {
        Utilities::StoreTime("WHEN", date);
        const DateTime read = Utilities::GetTime("WHEN", Local(2000, 1, 1));
        EXPECT_EQ(read.ticks(), date.ticks()) << date.ToString();
        EXPECT_EQ(read.kind(), date.kind()) << date.ToString();
    }
}

struct StoredText {
    const char* name;
    const char* text;
    bool logged;
};

void PrintTo(const StoredText& c, std::ostream* os) {
    *os << c.name;
}

class NotADateTest : public StoredDateTest, public testing::WithParamInterface<StoredText> {};

TEST_P(NotADateTest, ReadsAsNotSet) {
    PlayerPrefs::SetString("WHEN", GetParam().text);
    EXPECT_EQ(Utilities::GetTime("WHEN", kNotSet), kNotSet);
    EXPECT_EQ(log.Count(LogLevel::Warning), GetParam().logged ? 1 : 0);
    if (GetParam().logged) {
        EXPECT_TRUE(log.Contains(
            LogLevel::Warning,
            std::string("The stored date 'WHEN' is not a date ('") + GetParam().text + "')"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NotADateTest,
    testing::Values(StoredText{"Empty", "", false}, StoredText{"Word", "yesterday", true},
                    StoredText{"TrailingText", "638501472000000000x", true},
                    StoredText{"LeadingSpace", " 638501472000000000", true},
                    StoredText{"TooLong", "99999999999999999999999", true},
                    StoredText{"BeyondTheCalendar", "4000000000000000000", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredDateTest, AMissingKeyOrOneOfAnotherKindReadsAsNotSet) {
    EXPECT_EQ(Utilities::GetTime("NEVER", kNotSet), kNotSet);
    PlayerPrefs::SetInt("NUMBER", 7);
    EXPECT_EQ(Utilities::GetTime("NUMBER", kNotSet), kNotSet);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Links.

class LinksTest : public testsupport::EngineTest {
protected:
    LinksTest() {
        listening = engine::Application::urlOpened.Subscribe(
            [this](const std::string& url) { opened.push_back(url); });
    }

    /// An app-info holder with its ids, past its first frame.
    AppInfo& Holder() {
        AppInfo* made = nullptr;
        LoadScene("Links", [&] {
            made = &GameObject::Create("AppInfo").AddComponent<AppInfo>();
            made->APP_NAME = "Wolf Den";
            made->APPSTORE_ID = "123";
            made->BUNDLE_ID = "com.example.den";
            made->FACEBOOK_ID = "denpage";
            made->TWITTER_NAME = "den";
            made->SUPPORT_EMAIL = "help@example.org";
            made->YOUTUBE_PAGE_LINK = "https://youtube.example/den";
            made->INSTAGRAM_PAGE_LINK = "https://instagram.example/den";
            made->APPSTORE_HOMEPAGE = "https://apps.example/maker";
            made->PLAYSTORE_HOMEPAGE = "https://play.example/maker";
        });
        return *made;
    }

    std::vector<std::string> opened;
    engine::Subscription listening;
};

struct PlatformLinks {
    const char* name;
    RuntimePlatform platform;
    std::vector<std::string> rateAndMoreGames;
};

void PrintTo(const PlatformLinks& c, std::ostream* os) {
    *os << c.name;
}

class PlatformLinksTest : public LinksTest, public testing::WithParamInterface<PlatformLinks> {};

TEST_P(PlatformLinksTest, TheStorePagesArePerPlatform) {
    Holder();
    engine::Application::set_platform(GetParam().platform);
    Utilities::RateApp();
    Utilities::ShowMoreGames();
    EXPECT_EQ(opened, GetParam().rateAndMoreGames);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, PlatformLinksTest,
    testing::Values(PlatformLinks{"Android",
                                  RuntimePlatform::Android,
                                  {"market://details?id=com.example.den",
                                   "https://play.example/maker"}},
                    PlatformLinks{"IPhone",
                                  RuntimePlatform::IPhonePlayer,
                                  {"https://itunes.apple.com/app/id123?action=write-review",
                                   "https://apps.example/maker"}},
                    PlatformLinks{"Desktop", RuntimePlatform::LinuxPlayer, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinksTest, TheSocialPagesOpenOnEveryPlatform) {
    Holder();
    engine::Application::set_platform(RuntimePlatform::LinuxPlayer);
    Utilities::OpenFacebookPage();
    Utilities::OpenTwitterPage();
    Utilities::OpenYouTubePage();
    Utilities::OpenInstagramPage();
    EXPECT_THAT(opened,
                ElementsAre("https://facebook.com/denpage", "https://twitter.com/den",
                            "https://youtube.example/den", "https://instagram.example/den"));
}

TEST_F(LinksTest, WithoutAnAppInfoHolderNothingOpens) {
    Utilities::RateApp();
    Utilities::ShowMoreGames();
    Utilities::OpenFacebookPage();
    Utilities::OpenTwitterPage();
    Utilities::OpenYouTubePage();
    Utilities::OpenInstagramPage();
    Utilities::ContactUs();
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(LinksTest, TheSupportMailNamesTheAppAndItsVersionWithEverySpaceEncoded) {
    Holder();
    engine::Application::SetBuildNames("Wolf Den", "Maker", "1.2 beta");
    Utilities::ContactUs();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              "mailto:help@example.org?subject=Wolf%20Den%20%5B1.2%20beta%5D%20Support&body=");
    EXPECT_THAT(opened[0], Not(HasSubstr("+")));
}

TEST_F(LinksTest, TheIdsAreAppendedOnceAndALaterHolderIsGoneBeforeItsFirstFrame) {
    AppInfo& first = Holder();
    EXPECT_EQ(first.PLAYSTORE_SHARE_LINK,
              "https://play.google.com/store/apps/details?id=com.example.den");
    engine::Ref<AppInfo> second;
    LoadScene("Later", [&] { second = GameObject::Create("AppInfo").AddComponent<AppInfo>(); });
    EXPECT_FALSE(second);
    EXPECT_EQ(AppInfo::Instance(), &first);
    EXPECT_EQ(first.FACEBOOK_LINK, "https://facebook.com/denpage");
}

struct Escape {
    const char* text;
    const char* escaped;
};

void PrintTo(const Escape& c, std::ostream* os) {
    *os << c.text;
}

class EscapeUrlTest : public testing::TestWithParam<Escape> {};

TEST_P(EscapeUrlTest, EncodesAQueryValue) {
    EXPECT_EQ(Utilities::EscapeURL(GetParam().text), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(Texts, EscapeUrlTest,
                         testing::Values(Escape{"", ""}, Escape{"plain", "plain"},
                                         Escape{"two words", "two%20words"}, Escape{"a+b", "a%2Bb"},
                                         Escape{"[1.0]", "%5B1.0%5D"},
                                         Escape{"x=1&y=2?", "x%3D1%26y%3D2%3F"},
                                         Escape{"kept-_.!*()", "kept-_.!*()"},
                                         Escape{"caf\xC3\xA9", "caf%C3%A9"},
                                         Escape{"\xF0\x9F\x90\xBA", "%F0%9F%90%BA"}));

// The rest.

using UtilitiesTest = testsupport::EngineTest;

TEST_F(UtilitiesTest, ShuffledIndicesHoldEveryIndexOnce) {
    for (const int n : {1, 2, 7, 50}) {
        std::vector<int> indices = Utilities::GenerateShuffleIndices(n);
        std::sort(indices.begin(), indices.end());
        std::vector<int> expected(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            expected[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(indices, expected) << n;
    }
    EXPECT_THAT(Utilities::GenerateShuffleIndices(0), IsEmpty());
    EXPECT_THAT(Utilities::GenerateShuffleIndices(-3), IsEmpty());

    engine.random().InitState(5);
    const std::vector<int> first = Utilities::GenerateShuffleIndices(10);
    engine.random().InitState(5);
    EXPECT_EQ(Utilities::GenerateShuffleIndices(10), first);
}

class Waiter : public engine::Component {
public:
    void Start() override { StartRoutine(Wait()); }
    bool done = false;

private:
    engine::Routine Wait() {
        engine::Until wait = Utilities::CRWaitForRealSeconds(0.5f);
        co_await wait;
        done = true;
    }
};

TEST_F(UtilitiesTest, TheRealTimeWaitEndsWhileGameTimeStands) {
    Waiter* waiter = nullptr;
    LoadScene("Wait", [&] { waiter = &GameObject::Create("Waiter").AddComponent<Waiter>(); });
    engine.set_timeScale(0);
    Frames(14, 1.0 / 30.0);
    EXPECT_FALSE(waiter->done);
    Frames(3, 1.0 / 30.0);
    EXPECT_TRUE(waiter->done);
}

TEST_F(UtilitiesTest, GoToSceneLoadsTheSceneByName) {
    engine.RegisterScene("Elsewhere", [] { GameObject::Create("Marker"); });
    Utilities::GoToScene("Elsewhere");
    Frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Elsewhere");
}

}  // namespace
