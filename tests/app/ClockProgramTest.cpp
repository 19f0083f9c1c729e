// The wall clock through the whole program: its timers at the end of its range, and `--date`
// near either end of the range in a time zone far from UTC.

#include "Program.h"

#include "Scenes.h"

#include "support/EngineTest.h"
#include "support/LocalDate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::Not;

// Runs the whole program on a written scenario and checks what it printed. Each test has its own
// folder and streams, so no save is carried from one test to another.
class ClockProgramTest : public testing::Test {
protected:
    // Returns the program's exit status. The seed and the device id are fixed so that runs repeat,
    // and `extra` goes after the standard arguments, as with {"--date", "0001-01-01"}.
    int Play(const std::string& script, std::vector<std::string> extra = {}) {
        const std::filesystem::path file = folder.path() / "clock.txt";
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the program opens it.
        std::ofstream(file) << script;
        std::vector<std::string> args = {"--data-dir",  (folder.path() / "data").string(),
                                         "--seed",      "1",
                                         "--device-id", "test-device",
                                         "--scenario",  file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const app::Game game{scenes::RegisterAll, scenes::kFirstScene, scenes::kAppNames};
        return app::RunProgram(args, game, out, err);
    }

    /// How many trace lines end with `text`.
    int Lines(const std::string& text) const {
        // Matching the "] " that ends the time stamp ties `text` to the whole message: "more info:
        // 10/10" would not count as "info: 10/10".
        int count = 0;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            count += line.ends_with("] " + text) ? 1 : 0;
        return count;
    }

    testsupport::TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

constexpr const char* kToTheMenu = "expect-scene Splash\nframes 30\nclick Tap to Start\n";

// The advance is the largest 32-bit signed number of days, more than five million years, so the
// clock must stop at its last second instead of overflowing. One more day then changes nothing,
// and the lives set to 0 stay at 0.
TEST_F(ClockProgramTest, AtTheEndOfTheClockTheDailyPrizeAndTheLivesPayOnceAndNoMore) {
    const testsupport::TimeZone utc("UTC0");
    // The day that passed pays once; a day after the clock's end never comes.
    ASSERT_EQ(Play(std::string(kToTheMenu) +
                   "click Claim\nexpect You got 50 Coins!\nclick Close\n"
                   "advance 2147483647d\nframes 2\nexpect Your prize is ready!\n"
                   "click Claim\nexpect You got 5 Gems!\nclick Close\n"
                   "advance 1d\nframes 60\nexpect Next prize in\n"
                   "lives 0\nframes 60\nexpect 00:00:00\n"),
              app::kExitPlayed)
        << err.str();
    EXPECT_THAT(out.str(),
                HasSubstr("date stored: QORVA_NEXT_DAILY_REWARD_TIME = 9999-12-31 23:59:59"));
    // Once on the menu's first frame, once as the clock reached its end; never again.
    EXPECT_EQ(Lines("info: 10/10"), 2);
    // Another payment of 100 coins would bring this message and lift the total below from 150 to
    // 250.
    EXPECT_THAT(out.str(), Not(HasSubstr("You got 100 Coins!")));
    EXPECT_THAT(out.str(), HasSubstr("coins 150, gems 15, lives 0, stars 0"));
}

// The clock has no later value to move to, so a timer due at the end of the range stays due in all
// 120 frames. It must still pay only once.
TEST_F(ClockProgramTest, StartedOnItsLastSecondTheLivesTimerPaysOnce) {
    const testsupport::TimeZone utc("UTC0");
    ASSERT_EQ(Play(std::string(kToTheMenu) + "frames 120\nexpect FULL\n",
                   {"--date", "9999-12-31T23:59:59"}),
              app::kExitPlayed)
        << err.str();
    EXPECT_THAT(out.str(), HasSubstr("clock 9999-12-31 23:59:59\n"));
    EXPECT_EQ(Lines("info: 10/10"), 1);
}

struct FarZoneCase {
    const char* name;
    // A POSIX time zone string, whose sign runs the other way round: "<+14>-14" is 14 hours ahead
    // of UTC.
    const char* zone;
    const char* date;
    /// The start the trace shows, or nothing when the date is refused.
    const char* start;
    // Looked for as a part of the error output, so a case may give the message from its start or
    // only its tail. It is read only when `start` is nothing.
    const char* refusal;
};

// GoogleTest finds this by its argument's namespace and prints the name instead of the struct's
// raw bytes.
void PrintTo(const FarZoneCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockStartTest : public ClockProgramTest, public testing::WithParamInterface<FarZoneCase> {};

TEST_P(ClockStartTest, StartsAtTheLocalTimeGivenOrRefusesItWithTheReason) {
    const testsupport::TimeZone zone(GetParam().zone);
    const int status = Play("frames 1\n", {"--date", GetParam().date});
    if (*GetParam().start) {
        ASSERT_EQ(status, app::kExitPlayed) << err.str();
        EXPECT_THAT(out.str(), HasSubstr(std::string("clock ") + GetParam().start + "\n"));
    } else {
        EXPECT_EQ(status, app::kExitUsage);
        EXPECT_THAT(err.str(), HasSubstr(GetParam().refusal));
        // The date has to be checked before anything is written, so a refused start leaves no data
        // folder behind.
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "data"));
    }
}

// The clock must stay within years 1 to 9999 both in UTC and in local time. At UTC+14 the first
// UTC second is 14:00 local, so midnight is refused and 14:00 is taken. At UTC-12 the last UTC
// second is 11:59:59 local, so 23:59:59 is refused, while local midnight on the first day is noon
// in UTC and fits.
INSTANTIATE_TEST_SUITE_P(
    Zones, ClockStartTest,
    testing::Values(
        FarZoneCase{"FirstDayInUtc", "UTC0", "0001-01-01", "0001-01-01 00:00:00", ""},
        FarZoneCase{"LastSecondInUtc", "UTC0", "9999-12-31T23:59:59", "9999-12-31 23:59:59", ""},
        FarZoneCase{"FirstDayFourteenHoursAhead", "<+14>-14", "0001-01-01", "",
                    "brackenholt: --date 0001-01-01 00:00:00: the clock cannot start there in "
                    "this time zone (UTC+14:00), where it runs from 0001-01-01 14:00:00 to "
                    "9999-12-31 23:59:59 local time"},
        FarZoneCase{"FirstHoursFourteenHoursAhead", "<+14>-14", "0001-01-01T14:00",
                    "0001-01-01 14:00:00", ""},
        FarZoneCase{"LastSecondTwelveHoursBehind", "<-12>12", "9999-12-31T23:59:59", "",
                    "the clock cannot start there in this time zone (UTC-12:00), where it runs "
                    "from 0001-01-01 00:00:00 to 9999-12-31 11:59:59 local time"},
        FarZoneCase{"LastDayTwelveHoursBehind", "<-12>12", "9999-12-31T11:59:59",
                    "9999-12-31 11:59:59", ""},
        FarZoneCase{"FirstDayTwelveHoursBehind", "<-12>12", "0001-01-01", "0001-01-01 00:00:00",
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
