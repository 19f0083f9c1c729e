/*
 * Checks how a list of command-line words becomes an app::Options, and which message each refused
 * list gives. ParseOptions is called directly, so no program, file or scene is involved. The TEST
 * cases cover the defaults, one command line that uses each option at once, and the accepted
 * limits of the frame time and the date. The refusals are a table of BadArguments that
 * OptionsErrorTest runs row by row, comparing the whole text of the UsageError.
 */
#include "Options.h"

#include "support/Throws.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using app::ParseOptions;
using app::UsageError;

// Pins the defaults a bare command line gives. A change to one of them changes what a run without
// arguments plays, so this test is meant to fail with it.
TEST(OptionsTest, NoArgumentsPlayTheFirstMissionsWinAtThirtyFramesASecondWithAdsReady) {
    const app::Options options = ParseOptions({});
    EXPECT_EQ(options.scenario, "mission-win");
    EXPECT_TRUE(options.adsReady);
    EXPECT_DOUBLE_EQ(options.frameTime, 1.0 / 30.0);
    EXPECT_FALSE(options.seed);
    // A folder or identifier that was not given converts to false, which a plain string could not
    // do. The caller can thus tell "not given" from a value and choose one of its own.
    EXPECT_FALSE(options.dataDir);
    EXPECT_FALSE(options.deviceId);
    EXPECT_FALSE(options.quiet || options.help || options.listScenarios);
    EXPECT_EQ(options.screenWidth, 1920);
    EXPECT_EQ(options.screenHeight, 1080);
}

TEST(OptionsTest, ReadsEveryOption) {
    // Options with a value and flags without one are mixed on purpose: after --quiet the next word
    // must be read as an option again, not swallowed as its value. 4294967295 is the largest
    // 32-bit unsigned number, so a seed read through a signed int would not survive.
    const std::vector<std::string> args = {
        "--scenario", "walk.txt",         "--data-dir", "/tmp/bh",         "--device-id",
        "phone-7",    "--seed",           "4294967295", "--frame-time",    "0.02",
        "--quiet",    "--list-scenarios", "--help",     "--ads",           "none",
        "--screen",   "1080x2340",        "--date",     "2024-05-01T10:00"};
    const app::Options options = ParseOptions(args);
    EXPECT_EQ(options.scenario, "walk.txt");
    EXPECT_EQ(options.dataDir, "/tmp/bh");
    EXPECT_EQ(options.deviceId, "phone-7");
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_DOUBLE_EQ(options.frameTime, 0.02);
    EXPECT_TRUE(options.quiet && options.listScenarios && options.help);
    EXPECT_FALSE(options.adsReady);
    EXPECT_EQ(options.screenWidth, 1080);
    EXPECT_EQ(options.screenHeight, 2340);
    // An ASSERT, because the next line dereferences the date and must not run without one.
    ASSERT_TRUE(options.date);
    EXPECT_EQ(options.date->ToString(), "2024-05-01 10:00:00");
}

// Both bounds are inclusive, and the shortest time is accepted in plain and in exponent notation:
// "0.0001" and "1e-4" are the same number. The refusals just outside the range, 0.0000999 and 1.5,
// stand in the table below.
TEST(OptionsTest, TheFrameTimeMayBeEitherOfItsBounds) {
    for (const char* seconds : {"0.0001", "1e-4", "1"}) {
        SCOPED_TRACE(seconds);
        const std::vector<std::string> args = {"--frame-time", seconds};
        // The expected value is read from the same text with std::stod, so the frame time must be
        // the double nearest to what was typed, with no detour through a narrower type.
        EXPECT_DOUBLE_EQ(ParseOptions(args).frameTime, std::stod(seconds));
    }
}

// Parts left out of the time read as zero: "2024-05-01T10:30" gives 10:30:00 and a date alone
// gives midnight. 29 February is accepted here because 2024 is a leap year; the same day of 2023
// is among the refusals.
TEST(OptionsTest, TheDateIsALocalDateWithAnOptionalTime) {
    struct Case {
        const char* text;
        const char* read;
    };
    for (const Case c : {Case{"2024-05-01", "2024-05-01 00:00:00"},
                         Case{"2024-05-01T10:30", "2024-05-01 10:30:00"},
                         Case{"2024-02-29T23:59:59", "2024-02-29 23:59:59"}}) {
        const std::vector<std::string> args = {"--date", c.text};
        const app::Options options = ParseOptions(args);
        ASSERT_TRUE(options.date) << c.text;
        EXPECT_EQ(options.date->ToString(), c.read);
        // The kind is checked apart from the text, since ToString prints nothing that would tell a
        // local time from another kind.
        EXPECT_EQ(options.date->kind(), engine::DateTimeKind::Local);
    }
    // Without --date there is no value at all, rather than some default date.
    EXPECT_FALSE(ParseOptions({}).date);
}

// One refused command line. The name becomes the test's suffix, so it must be unique in the table
// and made of letters, digits or underscores; the message is the complete expected text.
struct BadArguments {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const BadArguments& c, std::ostream* os) {
    *os << c.name;
}

class OptionsErrorTest : public testing::TestWithParam<BadArguments> {};

TEST_P(OptionsErrorTest, NamesTheArgumentAtFault) {
    // GetParam is a static member of the test class, so the lambda can call it without capturing
    // anything. The result tests false when no UsageError came out, and the ASSERT then stops
    // before the dereference.
    const auto error = testsupport::Thrown<UsageError>([] { ParseOptions(GetParam().args); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), GetParam().message);
}

// The rows sit on either side of a rule where they can. A following word that starts with two
// dashes is refused as a value, while "-1" has one dash, is taken as the seed's value and then
// fails the range check. 4294967296 is one more than the largest seed. An empty string counts as a
// given value, so it gets a message of its own instead of "needs a value".
INSTANTIATE_TEST_SUITE_P(
    BadCommandLines, OptionsErrorTest,
    testing::Values(
        BadArguments{"AnOptionOfOldDays", {"--frames", "10"}, "unknown option '--frames'"},
        BadArguments{"AStrayArgument", {"default"}, "unexpected argument 'default'"},
        BadArguments{"AMissingValue", {"--quiet", "--scenario"}, "--scenario needs a value"},
        BadArguments{"AnOptionForAValue",
                     {"--scenario", "--help"},
                     "--scenario needs a value, not the option '--help'"},
        BadArguments{"AnOptionForADataFolder",
                     {"--data-dir", "--quiet"},
                     "--data-dir needs a value, not the option '--quiet'"},
        BadArguments{
            "AnEmptyScenario", {"--scenario", ""}, "--scenario needs a scenario name or file"},
        BadArguments{"AnEmptyDataFolder", {"--data-dir", ""}, "--data-dir needs a folder"},
        BadArguments{"AnEmptyDeviceId", {"--device-id", ""}, "--device-id needs an identifier"},
        BadArguments{"ANegativeSeed",
                     {"--seed", "-1"},
                     "--seed takes a whole number from 0 to 4294967295, not '-1'"},
        BadArguments{"ASeedTooLarge",
                     {"--seed", "4294967296"},
                     "--seed takes a whole number from 0 to 4294967295, not '4294967296'"},
        BadArguments{"NoFrameTime",
                     {"--frame-time", "0"},
                     "--frame-time takes a number of seconds from 0.0001 to 1, not '0'"},
        // As a 32-bit float it is no time at all: the first wait would never end.
        BadArguments{"AFrameTimeThatRoundsToNothing",
                     {"--frame-time", "1e-46"},
                     "--frame-time takes a number of seconds from 0.0001 to 1, not '1e-46'"},
        BadArguments{"AFrameTimeJustBelowTheShortest",
                     {"--frame-time", "0.0000999"},
                     "--frame-time takes a number of seconds from 0.0001 to 1, not '0.0000999'"},
        BadArguments{"AFrameTimeTooLong",
                     {"--frame-time", "1.5"},
                     "--frame-time takes a number of seconds from 0.0001 to 1, not '1.5'"},
        BadArguments{"AFrameTimeNotANumber",
                     {"--frame-time", "nan"},
                     "--frame-time takes a number of seconds from 0.0001 to 1, not 'nan'"},
        BadArguments{"AdsWithoutASetting", {"--ads"}, "--ads needs a value"},
        BadArguments{
            "AdsOfAnotherKind", {"--ads", "some"}, "--ads takes 'ready' or 'none', not 'some'"},
        BadArguments{"AScreenInWords",
                     {"--screen", "large"},
                     "--screen takes WIDTHxHEIGHT in whole pixels from 1 to 16384, such as "
                     "1920x1080, not 'large'"},
        BadArguments{"AScreenWithoutAHeight",
                     {"--screen", "1920x"},
                     "--screen takes WIDTHxHEIGHT in whole pixels from 1 to 16384, such as "
                     "1920x1080, not '1920x'"},
        BadArguments{"AScreenWithNoWidth",
                     {"--screen", "0x1080"},
                     "--screen takes WIDTHxHEIGHT in whole pixels from 1 to 16384, such as "
                     "1920x1080, not '0x1080'"},
        BadArguments{"AScreenTooLarge",
                     {"--screen", "1920x20000"},
                     "--screen takes WIDTHxHEIGHT in whole pixels from 1 to 16384, such as "
                     "1920x1080, not '1920x20000'"},
        BadArguments{"AScreenOfThreeSides",
                     {"--screen", "10x10x10"},
                     "--screen takes WIDTHxHEIGHT in whole pixels from 1 to 16384, such as "
                     "1920x1080, not '10x10x10'"},
        BadArguments{"AScreenInParts",
                     {"--screen", "1920.5x1080"},
                     "--screen takes WIDTHxHEIGHT in whole pixels from 1 to 16384, such as "
                     "1920x1080, not '1920.5x1080'"},
        BadArguments{"ADateWithoutAValue", {"--date"}, "--date needs a value"},
        BadArguments{"ADateThatIsNoDay",
                     {"--date", "2023-02-29"},
                     "--date takes a date and time as YYYY-MM-DD[THH:MM[:SS]], not '2023-02-29'"},
        BadArguments{"ADateWithASpace",
                     {"--date", "2024-05-01 10:00"},
                     "--date takes a date and time as YYYY-MM-DD[THH:MM[:SS]], not '2024-05-01 "
                     "10:00'"},
        BadArguments{"ADateWithSigns",
                     {"--date", "+024-05-01"},
                     "--date takes a date and time as YYYY-MM-DD[THH:MM[:SS]], not '+024-05-01'"},
        BadArguments{"ADateAtTwentyFour",
                     {"--date", "2024-05-01T24:00"},
                     "--date takes a date and time as YYYY-MM-DD[THH:MM[:SS]], not "
                     "'2024-05-01T24:00'"},
        BadArguments{"AFrameTimeInWords",
                     {"--frame-time", "fast"},
                     "--frame-time takes a number of seconds from 0.0001 to 1, not 'fast'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
