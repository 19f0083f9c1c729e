/*
 * Runs the whole program in-process through app::RunProgram and judges it by its exit status,
 * standard output and standard error. ProgramTest plays small scripts on the test menu and covers
 * reading scripts, usage errors, quoting, data folders and quiet runs. GameProgramTest derives
 * from it and plays scenarios on the game's own scenes, mostly by looking for trace lines in a
 * given order. Each test has a temporary folder, and runs within one test normally share its data
 * folder, which is how what one run leaves behind is checked in the next. The helpers further down
 * cut the trace into plain or timed lines.
 */
#include "Program.h"

#include "Scenes.h"
#include "TestMenu.h"
#include "TraceLines.h"

#include "support/EngineTest.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// Runs the program on the test menu, with a scenario file of `script` unless the arguments
/// name another, in a fresh data folder.
class ProgramTest : public testing::Test {
protected:
    // Writes the script to scenario.txt and puts `extra` after the standard arguments. When an
    // option occurs twice the later one counts, so a test can replace the data folder or another
    // default by passing it again. The output streams are not cleared here: a second Run in the
    // same test appends to what the first one wrote.
    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        const std::string file = (folder.path() / "scenario.txt").string();
        // The temporary stream closes at the end of this statement, so the file is complete when
        // the program opens it.
        std::ofstream(file) << script;
        std::vector<std::string> args = {"--scenario", file, "--data-dir",  data(),
                                         "--seed",     "7",  "--device-id", "test-device"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunWith(args);
    }

    // Passes the arguments exactly as given, for tests about the command line itself. No
    // --data-dir is added, so a test that gets beyond the argument checks has to name one.
    int RunWith(const std::vector<std::string>& args) {
        // The program calls this once it is ready to set up scenes. It doubles as a probe: what it
        // records tells the test whether the set-up was reached and with which screen size.
        const app::Game game{[this](engine::Engine& engine) {
                                 registered = true;
                                 screen = {engine.screenWidth(), engine.screenHeight()};
                                 if (whileRegistering)
                                     whileRegistering();
                                 // Clicks in the test scenes are written into the fixture's
                                 // recorder, so a test can see which buttons really reacted rather
                                 // than rely on the trace alone.
                                 apptest::RegisterTestScenes(engine, clicks);
                             },
                             firstScene, scenes::kAppNames};
        return app::RunProgram(args, game, out, err);
    }

    std::string data() const { return (folder.path() / "data").string(); }

    // Holds the scenario file and the data folder of one test and is new for each test, so nothing
    // one test saves is seen by another.
    testsupport::TemporaryFolder folder;
    // Collects over all runs of a test; nothing in the fixture empties it between them.
    testsupport::Recorder clicks;
    /// The scene the run starts with.
    std::string firstScene = "Menu";
    // Set when the scenes are registered and not reset by a later run. False at the end of a test
    // therefore means that none of its runs got as far as the set-up.
    bool registered = false;
    std::pair<int, int> screen;
    /// Runs in the set-up, before any trace exists.
    std::function<void()> whileRegistering;
    // Stands in for standard output and receives the trace. Together with `err` it keeps growing
    // over several Run calls, so tests that compare whole texts empty it themselves.
    std::ostringstream out;
    std::ostringstream err;
};

// The plain success path: exit status zero, nothing on standard error, and a heading that names
// all that is needed to repeat the run. The default frame time of 1/30 s is printed to four
// decimals, as 0.0333.
TEST_F(ProgramTest, AScenarioThatRunsToItsEndExitsWithZero) {
    EXPECT_EQ(Run("expect-scene Menu\nclick Begin\nexpect Next page\n"), app::kExitPlayed);
    EXPECT_THAT(err.str(), IsEmpty());
    EXPECT_THAT(out.str(),
                HasSubstr("brackenholt: scenario " + (folder.path() / "scenario.txt").string() +
                          ", seed 7, frame time 0.0333 s, data folder " + data()));
    EXPECT_THAT(out.str(), HasSubstr("scenario finished"));
}

TEST_F(ProgramTest, AFailedStepExitsWithOneNamingTheLineAndWhatTheScreenShows) {
    EXPECT_EQ(Run("click Begin\n\nexpect Welcome  # gone with its page\n"), app::kExitStepFailed);
    EXPECT_THAT(err.str(),
                HasSubstr("scenario line 3: expect Welcome: no shown text shows 'Welcome'\n"
                          "  scene 'Menu' shows: 'Next page' | 'Quit' | 'Website' | 'Load'\n"
                          "  seed 7\n"));
}

// Registration already sees the final size, so scenes may lay themselves out from it. The second
// run overwrites the recorded pair, which shows that the option replaces the default of 1920 by
// 1080.
TEST_F(ProgramTest, TheGameRunsOnTheScreenSizeGiven) {
    ASSERT_EQ(Run("expect-scene Menu\n"), app::kExitPlayed);
    EXPECT_EQ(screen, std::make_pair(1920, 1080));
    ASSERT_EQ(Run("expect-scene Menu\n", {"--screen", "1080x2340"}), app::kExitPlayed);
    EXPECT_EQ(screen, std::make_pair(1080, 2340));
}

// The two runs share the streams on purpose: standard output must still be empty after the failed
// run too, while the failure itself reaches standard error.
TEST_F(ProgramTest, QuietLeavesOnlyTheFailure) {
    EXPECT_EQ(Run("click Begin\n", {"--quiet"}), app::kExitPlayed);
    EXPECT_THAT(out.str(), IsEmpty());
    EXPECT_EQ(Run("expect Goodbye\n", {"--quiet"}), app::kExitStepFailed);
    EXPECT_THAT(out.str(), IsEmpty());
    EXPECT_THAT(err.str(), HasSubstr("scenario line 1: expect Goodbye"));
}

// A game that quits ends the script early without making it a failure. The last step looks for a
// text that is on no page, so reaching it would turn the status into kExitStepFailed.
TEST_F(ProgramTest, AQuitEndsThePlayWithZero) {
    EXPECT_EQ(Run("click Begin\nclick Quit\nexpect never reached\n"), app::kExitPlayed);
    EXPECT_THAT(out.str(), HasSubstr("the game quit; scenario stopped"));
}

// A script the parser refuses. The message starts with the line number, which counts comment and
// blank lines as well.
struct UnreadableScript {
    const char* name;
    const char* script;
    const char* message;
};

void PrintTo(const UnreadableScript& c, std::ostream* os) {
    *os << c.name;
}

class ProgramScriptErrorTest : public ProgramTest,
                               public testing::WithParamInterface<UnreadableScript> {};

// The script is read to its end before the program starts anything. Most rows begin with a valid
// click, so an empty recorder shows that not even the steps ahead of the bad line were played.
TEST_P(ProgramScriptErrorTest, IsReportedWithItsLineBeforeAnythingRuns) {
    EXPECT_EQ(Run(GetParam().script), app::kExitUsage);
    EXPECT_THAT(err.str(), HasSubstr(GetParam().message));
    EXPECT_FALSE(registered);
    EXPECT_THAT(out.str(), IsEmpty());
    EXPECT_TRUE(clicks.calls.empty());
}

// Two rows are malformed steps; the others are well formed but beyond a limit. Seconds may go up
// to 3600, frames up to 100000 and coordinates up to 1000000 either way, and the message names the
// limit that was passed. In the last row the escape and bell bytes come back as \x1B and \x07, so
// a terminal showing the message does not obey them.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ProgramScriptErrorTest,
    testing::Values(UnreadableScript{"UnknownStep", "click Begin\n# then\njump 3\n",
                                     "scenario line 3: unknown step 'jump'"},
                    UnreadableScript{"MissingArgument", "click Begin\nwait\n",
                                     "scenario line 2: wait needs a number of seconds"},
                    // Each of these would have run for hours.
                    UnreadableScript{"AWaitOfAges", "click Begin\nwait 1e300\n",
                                     "scenario line 2: wait takes a number of seconds above 0 and "
                                     "at most 3600, not '1e300'"},
                    UnreadableScript{"AHoldOfAges", "click Begin\nhold Space 1000000000\n",
                                     "scenario line 2: hold takes a number of seconds above 0 and "
                                     "at most 3600, not '1000000000'"},
                    UnreadableScript{"FramesAsManyAsAnIntHolds", "frames 2147483647\n",
                                     "scenario line 1: frames takes a whole number from 1 to "
                                     "100000, not '2147483647'"},
                    // A finger this far off made the level camera no number at all.
                    UnreadableScript{"AFingerFarBeyondAnyScreen",
                                     "finger-down 1 900 540\nfinger-move 1 1e20 540\n",
                                     "scenario line 2: finger-move takes screen coordinates of at "
                                     "most 1000000 pixels either way, not '1e20'"},
                    UnreadableScript{"ControlBytes", "click Begin\n\x1b]0;owned\x07\n",
                                     "scenario line 2: unknown step '\\x1B]0;owned\\x07'\n"}),
    [](const auto& info) { return std::string(info.param.name); });

/// Scenario text a message could quote raw: an escape that clears the terminal, a NUL that
/// would cut the message, and five thousand characters.
const std::string kHostileWord = std::string("\x1B[2J\0", 5) + std::string(5000, 'x');
/// What a message may quote of it: sixty characters, escaped, then "...".
const std::string kHostileQuote = "\\x1B[2J\\x00" + std::string(55, 'x') + "...";

/// A line that quotes kHostileWord, put between `before` and `after`.
struct QuotingCase {
    // The rows differ only in where the hostile word lands: `before` holds the step and any
    // earlier arguments, `after` any later ones, each with the space that separates them.
    const char* name;
    const char* before;
    const char* after;
    // kExitUsage when reading the script already rejects the word, kExitStepFailed when only the
    // running scene can tell that nothing has such a name or value.
    int status;
};

void PrintTo(const QuotingCase& c, std::ostream* os) {
    *os << c.name;
}

// Three independent checks: the exact shortened quote is there, no raw escape or NUL byte slipped
// in elsewhere, and the message as a whole stays short. The hostile word has 5005 characters, so a
// single full quote would already break the limit of 1000. The sixty quoted characters are counted
// before escaping: five from the start of the word and 55 times 'x'.
void ExpectQuotedInPart(const std::string& message) {
    EXPECT_THAT(message, HasSubstr(kHostileQuote));
    // The length 2 is given because the NUL would otherwise end the literal, and only the escape
    // byte would be searched for.
    EXPECT_EQ(message.find_first_of(std::string("\x1B\0", 2)), std::string::npos) << message;
    EXPECT_LT(message.size(), 1000u) << message;
}

class ProgramQuotingTest : public ProgramTest, public testing::WithParamInterface<QuotingCase> {};

// Played on the Shop scene, which has the slider, dropdown and toggle that the rows for "set"
// address. Whichever stage rejects the word, the quote has to look the same.
TEST_P(ProgramQuotingTest, QuotesScenarioTextEscapedAndCut) {
    firstScene = "Shop";
    EXPECT_EQ(Run(GetParam().before + kHostileWord + GetParam().after + "\n"), GetParam().status);
    ExpectQuotedInPart(err.str());
}

// The same step can fail at both stages. "drag" with the word alone lacks a target and is refused
// while reading; with " Den" behind it the step is complete and fails only when the scene has no
// such object. "set Volume" with the word as its value also waits for the run, since what counts
// as a value depends on the kind of control found.
INSTANTIATE_TEST_SUITE_P(
    Steps, ProgramQuotingTest,
    testing::Values(QuotingCase{"UnknownStep", "", "", app::kExitUsage},
                    QuotingCase{"Key", "key ", "", app::kExitUsage},
                    QuotingCase{"Wait", "wait ", "", app::kExitUsage},
                    QuotingCase{"Frames", "frames ", "", app::kExitUsage},
                    QuotingCase{"Ads", "ads ", "", app::kExitUsage},
                    QuotingCase{"Advance", "advance ", "", app::kExitUsage},
                    QuotingCase{"Lives", "lives ", "", app::kExitUsage},
                    QuotingCase{"RunnerCoins", "runner-coins ", "", app::kExitUsage},
                    QuotingCase{"MouseX", "mouse-down ", " 10", app::kExitUsage},
                    QuotingCase{"MouseY", "mouse-move 10 ", "", app::kExitUsage},
                    QuotingCase{"MouseWords", "mouse-move ", "", app::kExitUsage},
                    QuotingCase{"MouseButton", "mouse-down 1 2 ", "", app::kExitUsage},
                    QuotingCase{"MouseUp", "mouse-up ", "", app::kExitUsage},
                    QuotingCase{"Finger", "finger-down ", " 10 10", app::kExitUsage},
                    QuotingCase{"FingerPoint", "finger-move 0 ", " 10", app::kExitUsage},
                    QuotingCase{"HoldKey", "hold ", " 1", app::kExitUsage},
                    QuotingCase{"HoldSeconds", "hold Space ", "", app::kExitUsage},
                    QuotingCase{"Wheel", "wheel ", "", app::kExitUsage},
                    QuotingCase{"Drag", "drag ", "", app::kExitUsage},
                    QuotingCase{"SetWithoutAValue", "set ", "", app::kExitUsage},
                    QuotingCase{"Tower", "tower ", "", app::kExitUsage},
                    QuotingCase{"Click", "click ", "", app::kExitStepFailed},
                    QuotingCase{"Expect", "expect ", "", app::kExitStepFailed},
                    QuotingCase{"Touch", "touch ", "", app::kExitStepFailed},
                    QuotingCase{"Tap", "tap ", "", app::kExitStepFailed},
                    QuotingCase{"DragFrom", "drag ", " Den", app::kExitStepFailed},
                    QuotingCase{"SetControl", "set ", " 1", app::kExitStepFailed},
                    QuotingCase{"SetSlider", "set Volume ", "", app::kExitStepFailed},
                    QuotingCase{"SetDropdown", "set Quality ", "", app::kExitStepFailed},
                    QuotingCase{"SetToggle", "set Music ", "", app::kExitStepFailed}),
    [](const auto& info) { return std::string(info.param.name); });

// The trace quotes steps too, so it gets checks of its own. Only the first 40 characters of the
// quote are compared, which leaves the trace free to cut at another length than the error message;
// the last check then makes sure that a cut takes place, as no run of a hundred 'x' may appear.
TEST_F(ProgramTest, TheTraceQuotesTheStepEscapedAndCut) {
    firstScene = "Shop";
    EXPECT_EQ(Run("expect " + kHostileWord + "\n"), app::kExitStepFailed);
    const std::string trace = out.str();
    ASSERT_THAT(trace, HasSubstr("scenario line 1: expect " + kHostileQuote.substr(0, 40)));
    EXPECT_EQ(trace.find_first_of(std::string("\x1B\0", 2)), std::string::npos);
    EXPECT_EQ(trace.find(std::string(100, 'x')), std::string::npos);
}

/// Command lines whose value is kHostileWord, put between `before` and `after`.
struct QuotedOption {
    // `before` and `after` are whole arguments, not text to be joined: the hostile word becomes an
    // argument of its own between them.
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

void PrintTo(const QuotedOption& c, std::ostream* os) {
    *os << c.name;
}

class ProgramQuotedOptionTest : public ProgramTest,
                                public testing::WithParamInterface<QuotedOption> {};

// An unusable value must stop the program before the scenes are registered, and its quote must be
// escaped and shortened just as in messages about scripts.
TEST_P(ProgramQuotedOptionTest, QuotesTheValueEscapedAndCut) {
    std::vector<std::string> args = GetParam().before;
    args.push_back(kHostileWord);
    args.insert(args.end(), GetParam().after.begin(), GetParam().after.end());
    EXPECT_EQ(RunWith(args), app::kExitUsage);
    ExpectQuotedInPart(err.str());
    EXPECT_FALSE(registered);
}

// The last row leaves both lists empty, so the hostile word is the entire command line and is met
// where an option is expected. For --scenario the word counts as a name that cannot be found,
// which still ends in a usage error.
INSTANTIATE_TEST_SUITE_P(Options, ProgramQuotedOptionTest,
                         testing::Values(QuotedOption{"Scenario", {"--scenario"}, {}},
                                         QuotedOption{"Seed", {"--seed"}, {}},
                                         QuotedOption{"Ads", {"--ads"}, {}},
                                         QuotedOption{"Screen", {"--screen"}, {}},
                                         QuotedOption{"Date", {"--date"}, {}},
                                         QuotedOption{"FrameTime", {"--frame-time"}, {}},
                                         QuotedOption{"UnexpectedArgument", {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// `step` is repeated word for word in the expected text, and `message` is the part that follows
// it.
struct NameNotFound {
    const char* name;
    const char* step;
    const char* message;
};

void PrintTo(const NameNotFound& c, std::ostream* os) {
    *os << c.name;
}

class ProgramNameNotFoundTest : public ProgramTest,
                                public testing::WithParamInterface<NameNotFound> {};

// The expected text is assembled from the step and the message and ends in a newline, so nothing
// may follow the list of alternatives on that line.
TEST_P(ProgramNameNotFoundTest, SaysWhatTheSceneOffersInstead) {
    firstScene = "Shop";
    EXPECT_EQ(Run(std::string(GetParam().step) + "\n"), app::kExitStepFailed);
    EXPECT_THAT(err.str(), HasSubstr(fmt::format("scenario line 1: {}: {}\n", GetParam().step,
                                                 GetParam().message)));
}

// What is listed depends on the step: touch names triggers, click names shown buttons, set names
// controls, and tap names both buttons and controls. A click inside an object that does not exist
// is the one row without a list.
INSTANTIATE_TEST_SUITE_P(
    Steps, ProgramNameNotFoundTest,
    testing::Values(
        NameNotFound{"Touch", "touch Berries", "no trigger named Berries (triggers: Pond, Den)"},
        NameNotFound{"Click", "click Sell",
                     "no shown button is labelled or named 'Sell' (shown buttons: Buy)"},
        NameNotFound{"ClickInAnObjectNotThere", "click Buy in Zebra",
                     "no shown button labelled or named 'Buy' is in an object named or showing "
                     "'Zebra'"},
        NameNotFound{"Set", "set Brightness 1",
                     "no shown slider, dropdown or toggle is named 'Brightness' (shown: Volume, "
                     "Quality, Music)"},
        NameNotFound{"Tap", "tap Berries",
                     "no object is named 'Berries' (shown buttons and controls: BuyButton, "
                     "Volume, Quality, Music)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The recorder names the object each click landed in, so equal labels cannot hide a wrong choice.
// "Collar" matches an object's name and "Golden Collar" a label shown in that same object, and
// both reach the same button. A plain "Buy" goes to the Antler's, the first one.
TEST_F(ProgramTest, ClickTellsButtonsThatShareALabelApartByWhatTheyAreIn) {
    firstScene = "Shop";
    // By the object's name or by a label it shows; a plain "Buy" is the first one.
    EXPECT_EQ(Run("click Buy in Collar\nclick Buy in Bone\nclick Buy in Golden Collar\n"
                  "click Buy\n"),
              app::kExitPlayed)
        << err.str();
    EXPECT_THAT(clicks.calls,
                testing::ElementsAre("Buy Collar", "Buy Bone", "Buy Collar", "Buy Antler"));
}

// A command line refused as a whole. The message need only be contained in the output, as the
// program adds its own prefix and a hint about --help.
struct BadCommandLine {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const BadCommandLine& c, std::ostream* os) {
    *os << c.name;
}

class ProgramUsageTest : public ProgramTest, public testing::WithParamInterface<BadCommandLine> {};

// Whatever is wrong, the hint about --help follows and the status is kExitUsage. No row names a
// data folder, which is fine because none gets far enough to register a scene.
TEST_P(ProgramUsageTest, ExitsWithTwoBeforeAnythingRuns) {
    EXPECT_EQ(RunWith(GetParam().args), app::kExitUsage);
    EXPECT_THAT(err.str(), HasSubstr(GetParam().message));
    EXPECT_THAT(err.str(), HasSubstr("Run 'brackenholt --help' for the options."));
    EXPECT_FALSE(registered);
}

// The first row spells out all shipped scenario names up to the closing bracket, so adding or
// renaming a scenario means changing this text. The order counts as well: open-world comes after
// its dashed variants and tutorial after its own. The other rows check that errors from parsing
// the options reach the user through the program.
INSTANTIATE_TEST_SUITE_P(
    Options, ProgramUsageTest,
    testing::Values(
        BadCommandLine{
            "UnknownScenario",
            {"--scenario", "no-such-scenario"},
            "no scenario 'no-such-scenario': no such file, and no shipped scenario of "
            "that name (shipped: clock-end, cutscene, daily-prize, defense-blocked, defense-build, "
            "defense-camera, defense-loss, defense-missiles, defense-pause, defense-super, "
            "defense-weapons, defense-win, dialogue, lives-refill, mission-bear, "
            "mission-loss, mission-pause, mission-race, mission-restart, mission-tasks, "
            "mission-win, open-world-level-up, open-world-pause, open-world-shop, "
            "open-world-thirst, open-world, "
            "options, roster-kept, "
            "roster-unlock, runner-run, runner-unlock, shop, story-text, tutorial-half, "
            "tutorial-resume, "
            "tutorial-skip, tutorial)"},
        BadCommandLine{"BadSeed", {"--seed", "many"}, "--seed takes a whole number"},
        BadCommandLine{"AFrameTimeOfNoTime",
                       {"--frame-time", "1e-46"},
                       "--frame-time takes a number of seconds from 0.0001 to 1, not '1e-46'"},
        BadCommandLine{"UnknownOption", {"--fast"}, "unknown option '--fast'"},
        // Not a scenario named "--help", nor the help.
        BadCommandLine{"AnOptionForTheScenario",
                       {"--scenario", "--help"},
                       "--scenario needs a value, not the option '--help'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Four million characters stay below the 4 MiB limit for a script, which is 4194304 bytes, so the
// line really reaches the parser instead of being refused for the file's size. The whole of
// standard error is compared: sixty characters of the line, three dots and nothing more.
TEST_F(ProgramTest, AVeryLongBadLineIsQuotedOnlyInPart) {
    EXPECT_EQ(Run("click Begin\n" + std::string(4'000'000, 'z') + "\n"), app::kExitUsage);
    EXPECT_EQ(err.str(),
              fmt::format("brackenholt: {}: scenario line 2: unknown step '{}...'\n",
                          (folder.path() / "scenario.txt").string(), std::string(60, 'z')));
}

TEST_F(ProgramTest, AByteOrderMarkBeforeTheFirstStepIsSkipped) {
    // The literal is split after the mark because a hexadecimal escape takes in each hex digit
    // that follows. Written together, the 'e' of "expect-scene" would become part of the last
    // byte's escape.
    EXPECT_EQ(Run("\xEF\xBB\xBF"
                  "expect-scene Menu\nclick Begin\n"),
              app::kExitPlayed)
        << err.str();
    EXPECT_THAT(clicks.calls, testing::ElementsAre("StartButton"));
}

// On Linux a folder can be opened like a file and only fails on reading, so the program has to
// check for one to give this reason. The scenario is passed through RunWith, because Run would put
// its own script first.
TEST_F(ProgramTest, AFolderGivenAsTheScenarioIsSaidToBeOne) {
    const std::string scenarios = (folder.path() / "scenarios").string();
    std::filesystem::create_directories(scenarios);
    EXPECT_EQ(RunWith({"--scenario", scenarios, "--data-dir", data()}), app::kExitUsage);
    EXPECT_THAT(err.str(), HasSubstr("the scenario '" + scenarios + "' is a folder, not a file"));
    EXPECT_FALSE(registered);
}

// A --scenario argument that names something other than a readable script. It is produced by a
// function because paths inside the test's folder are not known when the table is built.
struct UnreadableSource {
    const char* name;
    /// Makes the source inside the test's folder; returns the --scenario to give.
    std::function<std::string(const std::filesystem::path&)> make;
    /// The reason after the quoted source.
    const char* message;
};

void PrintTo(const UnreadableSource& c, std::ostream* os) {
    *os << c.name;
}

class ProgramScenarioSourceTest : public ProgramTest,
                                  public testing::WithParamInterface<UnreadableSource> {};

// Each of these read without end, blocked for ever or ran as an empty scenario.
TEST_P(ProgramScenarioSourceTest, StopsTheRunWithTheReasonBeforeAnythingRuns) {
    // Made before the program starts and kept, as the expected message quotes the same path.
    const std::string source = GetParam().make(folder.path());
    EXPECT_EQ(RunWith({"--scenario", source, "--data-dir", data()}), app::kExitUsage);
    // The reason follows the closing quote directly and the newline ends it, so the text has to
    // match to its last character.
    EXPECT_THAT(err.str(), HasSubstr(fmt::format("'{}' {}\n", source, GetParam().message)));
    EXPECT_FALSE(registered);
    EXPECT_THAT(out.str(), IsEmpty());
}

// The rows fail at different points. The devices and the pipe are refused by their file type,
// before a read that would not end. /proc/self/mem passes as a regular file, but reading it from
// the start gives an input/output error. The last file is an ordinary one whose size alone is at
// fault.
INSTANTIATE_TEST_SUITE_P(
    Sources, ProgramScenarioSourceTest,
    testing::Values(
        UnreadableSource{"TheZeroDevice", [](const auto&) { return std::string("/dev/zero"); },
                         "is a character device, not a regular file"},
        UnreadableSource{"TheRandomDevice", [](const auto&) { return std::string("/dev/urandom"); },
                         "is a character device, not a regular file"},
        UnreadableSource{"ANamedPipe",
                         [](const std::filesystem::path& in) {
                             const std::string pipe = (in / "pipe").string();
                             // Nobody opens the pipe for writing, so simply opening it for reading
                             // would block the test. A failure to create it is reported here
                             // instead of showing up later as a puzzling message.
                             EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
                             return pipe;
                         },
                         "is a named pipe, not a regular file"},
        UnreadableSource{"AReadError", [](const auto&) { return std::string("/proc/self/mem"); },
                         "whole: Input/output error"},
        UnreadableSource{"LargerThanAnyScript",
                         [](const std::filesystem::path& in) {
                             const std::string file = (in / "huge.txt").string();
                             // 4 << 20 is 4194304, and one byte more makes the smallest file that
                             // is too large. Filled with '#', it would be a single harmless
                             // comment, so nothing but its size can be the reason for refusing it.
                             std::ofstream(file) << std::string((4 << 20) + 1, '#');
                             return file;
                         },
                         "is larger than 4 MiB, more than any script needs"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, AScriptOfCarriageReturnsReadsAsLines) {
    EXPECT_EQ(Run("# old editor\rexpect-scene Menu\rclick Begin\r\rexpect Next page\r"),
              app::kExitPlayed)
        << err.str();
    EXPECT_THAT(clicks.calls, testing::ElementsAre("StartButton"));
    EXPECT_EQ(Run("# old editor\rclick Begin\r\njump\r"), app::kExitUsage);
    EXPECT_THAT(err.str(), HasSubstr("scenario line 3: unknown step 'jump'"));
}

// A --data-dir value the program cannot work with, and the reason it must give.
struct UnusableFolder {
    const char* name;
    /// Makes the folder unusable inside the test's folder; returns the --data-dir to give.
    std::function<std::string(const std::filesystem::path&)> make;
    // The end of the message after the quoted path. It is compared as part of the whole output, so
    // it must be complete.
    const char* reason;
};

void PrintTo(const UnusableFolder& c, std::ostream* os) {
    *os << c.name;
}

class ProgramDataFolderTest : public ProgramTest,
                              public testing::WithParamInterface<UnusableFolder> {};

// The unusable folder is passed in `extra`, after the fixture's own --data-dir, and the message
// shows that the later one counted. Comparing the whole of standard error makes sure that --quiet
// does not hide the reason and that no second complaint joins it.
TEST_P(ProgramDataFolderTest, StopsTheRunBeforeAnythingPlaysEvenWhenQuiet) {
    const std::string dataDir = GetParam().make(folder.path());
    EXPECT_EQ(Run("click Begin\n", {"--data-dir", dataDir, "--quiet"}), app::kExitUsage);
    EXPECT_EQ(err.str(), fmt::format("brackenholt: the data folder '{}' cannot be used: {}\n",
                                     dataDir, GetParam().reason));
    EXPECT_FALSE(registered);
    EXPECT_TRUE(clicks.calls.empty());
}

// A plain file and a device give the same reason, since neither is a folder. A path below a file
// fails with the system's own wording. The dangling link gets a reason that names its target,
// because "does not exist" alone would puzzle someone who sees the link in a listing.
INSTANTIATE_TEST_SUITE_P(Folders, ProgramDataFolderTest,
                         testing::Values(UnusableFolder{"AFile",
                                                        [](const std::filesystem::path& in) {
                                                            std::ofstream(in / "notes") << "kept";
                                                            return (in / "notes").string();
                                                        },
                                                        "it is not a folder"},
                                         UnusableFolder{"TheNullDevice",
                                                        [](const std::filesystem::path&) {
                                                            return std::string("/dev/null");
                                                        },
                                                        "it is not a folder"},
                                         UnusableFolder{"APathUnderAFile",
                                                        [](const std::filesystem::path& in) {
                                                            std::ofstream(in / "notes") << "kept";
                                                            return (in / "notes" / "data").string();
                                                        },
                                                        "Not a directory"},
                                         UnusableFolder{"ADanglingLink",
                                                        [](const std::filesystem::path& in) {
                                                            // The target is relative and so is looked up beside
                                                            // the link, where nothing called "gone" exists. It
                                                            // appears in the message as written in the link, not
                                                            // as a full path.
                                                            std::filesystem::create_symlink(
                                                                "gone", in / "data");
                                                            return (in / "data").string();
                                                        },
                                                        "it is a link to 'gone', which does not "
                                                        "exist"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, ASecondRunOnAFolderInUseStopsAtOnceAndTouchesNothing) {
    // The test itself plays the first run by holding the lock. The optional builds it in place and
    // allows it to be released in the middle of the test, with reset().
    std::optional<engine::DataFolderLock> firstRun(std::in_place, data());
    EXPECT_EQ(Run("click Begin\n", {"--quiet"}), app::kExitUsage);
    EXPECT_EQ(err.str(),
              fmt::format("brackenholt: the data folder '{}' is in use by another run\n", data()));
    EXPECT_FALSE(registered);
    // Counts the entries of the folder. The one left is the lock file, so the refused run created
    // no save, preference file or anything else beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data()),
                            std::filesystem::directory_iterator()),
              1)
        << "only the lock file";

    // With the lock released the same command succeeds, which shows that the lock was the only
    // obstacle and that a lock file left behind does not block a later run. The error text is
    // cleared so that a failure here prints only what this run said.
    firstRun.reset();
    err.str("");
    EXPECT_EQ(Run("click Begin\n", {"--quiet"}), app::kExitPlayed) << err.str();
}

TEST_F(ProgramTest, WarningsOfTheSetUpReachStandardErrorEvenWhenQuiet) {
    // Logged during the set-up, when there is no trace yet to carry it.
    whileRegistering = [] { engine::Log::Warning("the save file is keyed to a fixed one"); };
    for (const bool quiet : {true, false}) {
        SCOPED_TRACE(quiet ? "quiet" : "traced");
        err.str("");
        out.str("");
        EXPECT_EQ(Run("click Begin\n",
                      quiet ? std::vector<std::string>{"--quiet"} : std::vector<std::string>{}),
                  app::kExitPlayed);
        // Compared as a whole, so the warning appears exactly once, with the program's prefix, in
        // both modes. The next check keeps it out of the trace, where it would be a second copy.
        EXPECT_EQ(err.str(), "brackenholt: warning: the save file is keyed to a fixed one\n");
        EXPECT_THAT(out.str(), testing::Not(HasSubstr("fixed one")));
    }
}

// Both options answer and exit with the status of a played run, without registering a scene. No
// data folder is named either, so neither needs one.
TEST_F(ProgramTest, HelpAndTheListOfScenariosRunNoGame) {
    EXPECT_EQ(RunWith({"--help"}), app::kExitPlayed);
    EXPECT_THAT(out.str(), HasSubstr("--scenario NAME|FILE"));
    out.str("");
    EXPECT_EQ(RunWith({"--list-scenarios"}), app::kExitPlayed);
    // The trailing space belongs to the column that separates a name from its description; it also
    // keeps a longer name starting the same way from matching.
    EXPECT_THAT(out.str(), HasSubstr("mission-win "));
    EXPECT_FALSE(registered);
}

// The list shows a scenario's first comment paragraph as one line. This paragraph is wrapped in
// its script, so the text up to the newline proves that the parts were joined and nothing was cut.
TEST_F(ProgramTest, TheListOfScenariosShowsEachDescriptionWhole) {
    ASSERT_EQ(RunWith({"--list-scenarios"}), app::kExitPlayed);
    // Its first comment paragraph runs over two lines.
    EXPECT_THAT(out.str(), HasSubstr("\ndefense-camera   The tower-defense camera panned and "
                                     "zoomed by mouse, keys and fingers: the view stays inside "
                                     "the map however far it is pushed, and a pinch thrown far off "
                                     "the screen leaves it taking taps.\n"));
}

/// Runs the program on the game's own scenes, in the fixture's data folder, with a fixed seed
/// and device.
class GameProgramTest : public ProgramTest {
protected:
    // Clears both streams, unlike Run, so the checks after it concern the latest run. The scenes
    // are the game's own, and `extra` comes last, which lets a test replace the seed or the data
    // folder. The data folder stays, so a second Play goes on from what the first one saved.
    int Play(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--data-dir", data(),        "--seed",
                                         "1",          "--device-id", "test-device"};
        args.insert(args.end(), extra.begin(), extra.end());
        const app::Game game{scenes::RegisterAll, scenes::kFirstScene, scenes::kAppNames};
        out.str("");
        err.str("");
        return app::RunProgram(args, game, out, err);
    }

    /// The trace's lines without their time stamps.
    std::vector<std::string> Lines() const { return apptest::TraceLines(out.str()); }

    // Lines that begin with "coins " report the whole currency: coins, gems, lives and stars.
    // Other lines that mention coins, such as "runner coins 3", start differently and are left
    // out.
    std::vector<std::string> CurrencyLines() const {
        std::vector<std::string> found;
        for (const std::string& line : Lines()) {
            if (line.starts_with("coins "))
                found.push_back(line);
        }
        return found;
    }
};

/// A test name from the case's scenario name, which may hold dashes.
const auto ScenarioTestName = [](const auto& info) {
    std::string name = info.param.scenario;
    // GoogleTest allows letters, digits and underscores in a test name, so "mission-win" becomes
    // "missionwin". The lambda is generic and reads only the parameter's `scenario`, which lets
    // other parameter types with that field share it.
    std::erase(name, '-');
    return name;
};

// The lines are an extract of the trace, not all of it: others may stand between them, but their
// order has to hold for each seed played. A line that depends on the seed does not belong here.
struct ShippedCase {
    const char* scenario;
    /// Lines the trace shows, in this order, whatever the seed.
    std::vector<std::string> lines;
    /// The scenario played first on the same data folder, for one that goes on from it.
    const char* after = nullptr;
};

void PrintTo(const ShippedCase& c, std::ostream* os) {
    *os << c.scenario;
}

class ShippedScenarioProgramTest : public GameProgramTest,
                                   public testing::WithParamInterface<ShippedCase> {};

// Three seeds guard against a scenario that passes by the luck of one. Each plays to its end with
// nothing on standard error, shows the listed lines in order and finishes with "scenario
// finished".
TEST_P(ShippedScenarioProgramTest, PlaysToItsEndWhateverTheSeed) {
    // The program picks a fresh seed by default, so a few of them, each on a fresh data folder.
    for (const int seed : {1, 2, 3}) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        const std::string dataDir = (folder.path() / fmt::format("seed{}", seed)).string();
        // Play's own --seed and --data-dir are overridden by the ones given here. The lambda keeps
        // both the same for the preparing scenario and the one under test, so the second finds
        // what the first saved.
        const auto play = [&](const char* scenario) {
            return Play(
                {"--scenario", scenario, "--seed", std::to_string(seed), "--data-dir", dataDir});
        };
        if (GetParam().after) {
            ASSERT_EQ(play(GetParam().after), app::kExitPlayed) << err.str();
        }
        ASSERT_EQ(play(GetParam().scenario), app::kExitPlayed) << err.str();
        EXPECT_THAT(err.str(), IsEmpty());
        const std::vector<std::string> lines = Lines();
        // `at` carries the position from one expected line to the next, so a text that occurs
        // earlier in the trace does not count. A line reading "scene 'MainMenu' loaded" from the
        // start of a run, for example, cannot stand for the return to the menu after a win.
        auto at = lines.begin();
        for (const std::string& line : GetParam().lines) {
            at = std::find(at, lines.end(), line);
            ASSERT_NE(at, lines.end()) << "no '" << line << "' in order in\n" << out.str();
        }
        // The trace must end here: a game that quit midway would also exit with zero, but it would
        // not leave this as its last line.
        EXPECT_EQ(lines.back(), "scenario finished");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Game, ShippedScenarioProgramTest,
    testing::Values(
        ShippedCase{"mission-win",
                    {"scene 'Mission1' loaded", "analytics: start Mission1", "level completed: WIN",
                     "analytics: complete Mission1", "scene 'MainMenu' loaded"}},
        ShippedCase{
            "mission-loss",
            {"scene 'Mission1' loaded", "level failed: LOSS", "ad: rewarded ad asked: ready",
             "analytics: fail Mission1", "ad: rewarded ad shown", "ad: rewarded ad completed",
             "scene 'MainMenu' loaded"}},
        // The pointer and the keys alone: purchases the currency cannot pay refused by key, on
        // the sidebar, by a click and on the panel; towers bought from the sidebar and by
        // digit, placed by tap and confirm, by click and by drag, sold and upgraded through the
        // panel; the level won with the base untouched and three stars.
        ShippedCase{"defense-build",
                    {"scene 'Defense1' loaded",
                     "scenario line 20: key Alpha2",
                     "tower 'Cannon' not bought: 20 of 30",
                     "scenario line 21: tap Cannon",
                     "tower 'Cannon' not bought: 20 of 30",
                     "interface Normal -> BuildingWithDrag",
                     "scenario line 26: mouse-down 466 172",
                     "tower 'Cannon' not bought: 20 of 30",
                     "interface BuildingWithDrag -> Normal",
                     "scenario line 31: tap Archer",
                     "interface Normal -> Building",
                     "ghost of 'Archer' can be placed",
                     "page 'ConfirmButtons' shown: Confirm | Cancel",
                     "tower 'Archer' on 'SpotFork' at X: 0, Y: 0 placed, level 1 of 3",
                     "interface Building -> Normal",
                     "selected 'Archer' at level 1",
                     "page 'TowerPanel' shown: Archer | Strikes one enemy at a time. | 1 | 15.00 | "
                     "STRIKES HARDER AND FASTER. | Upgrade | 15 | Sell | 20",
                     "tower 'Archer' on 'SpotFork' at X: 0, Y: 0 not upgraded: 0 of 15",
                     "scenario line 43: key Alpha4",
                     "ghost of 'Mint' can be placed",
                     "tower 'Mint' on 'TowerGrid' at X: 1, Y: 0 placed, level 1 of 2",
                     "scenario line 47: drag Archer SpotBase",
                     "interface Normal -> BuildingWithDrag",
                     "interface BuildingWithDrag -> Building",
                     "tower 'Archer' on 'SpotBase' at X: 0, Y: 0 placed, level 1 of 3",
                     "selected 'Mint' at level 1",
                     "tower 'Mint' on 'TowerGrid' at X: 1, Y: 0 sold for 5",
                     "selected 'Archer' at level 1",
                     "tower 'Archer' on 'SpotFork' at X: 0, Y: 0 upgraded to level 2 of 3",
                     "selection cleared",
                     "defense level won",
                     "end screen 'MEADOW HOLD COMPLETE!', 3 of 3 stars",
                     "interface Normal -> GameOver",
                     "scene 'MainMenu' loaded"}},
        // Escape cancels, then pauses and resumes in the next frame; an armed confirmation
        // goes with the menu; the Pause button takes a ghost and a selection away; the pause
        // menu restarts the level, where the first key after the fingers builds.
        ShippedCase{"defense-pause",
                    {"scene 'Defense1' loaded",
                     "interface Normal -> Building",
                     "interface Building -> Normal",
                     "time scale 0",
                     "interface Normal -> Paused",
                     "pause menu opened: Meadow Hold",
                     "scenario line 21: key Escape",
                     "interface Paused -> Normal",
                     "pause menu closed",
                     "interface Normal -> Paused",
                     "page 'Restart Level' shown: Restart Level",
                     "scenario line 27: key Escape",
                     "interface Paused -> Normal",
                     "page 'Restart Level' hidden",
                     "scenario line 30: tap Pause",
                     "interface Building -> Normal",
                     "interface Building -> Paused",
                     "page 'BuildInfo' hidden",
                     "interface Paused -> Normal",
                     "selected 'Archer' at level 1",
                     "scenario line 35: tap Pause",
                     "selection cleared",
                     "interface Normal -> Paused",
                     "page 'TowerPanel' hidden",
                     "page 'Restart Level' shown: Restart Level",
                     "time scale 1",
                     "scene 'Defense1' loaded",
                     "scenario line 42: key Alpha1",
                     "interface Normal -> Building"}},
        // Left without towers, the base takes the walkers' and flyers' hits until it falls.
        ShippedCase{
            "defense-loss",
            {"scene 'Defense1' loaded", "defense state Intro, currency 20, home bases' health 100",
             "defense state Intro -> Building", "defense state Building -> SpawningEnemies",
             "wave 1 of 3 started", "enemy Walker spawned, 1 alive", "wave 1 completed",
             "wave 2 of 3 started", "enemy Flyer spawned, 4 alive", "wave 2 completed",
             "wave 3 of 3 started", "home base 'Base' health 80", "enemy Walker removed, 6 alive",
             "all waves spawned", "home base 'Base' health 0",
             "defense state AllEnemiesSpawned -> Lose", "defense level lost"}},
        // Keys, the wheel, the mouse's buttons and edges and a finger pan and zoom the view,
        // which stops at the map's edges however long it is pushed; a pinch with a finger
        // thrown far off the screen leaves it a number, and taps still reach the sidebar.
        ShippedCase{
            "defense-camera",
            {"scene 'Defense1' loaded", "camera looks at (16.00, 0.00, 0.00), zoom 25.00",
             "scenario line 14: hold D 3", "camera looks at (27.75, 0.00, 0.00), zoom 25.00",
             "camera looks at (27.75, 0.00, 5.00), zoom 25.00",
             "camera looks at (4.25, 0.00, 5.00), zoom 25.00",
             "camera looks at (4.25, 0.00, 5.00), zoom 19.00", "scenario line 19: wheel -20",
             "camera looks at (5.05, 0.00, 3.96), zoom 25.00",
             "camera looks at (27.75, 0.00, 5.00), zoom 25.00",
             "camera looks at (27.75, 0.00, -3.22), zoom 25.00",
             "camera looks at (4.25, 0.00, -3.22), zoom 25.00",
             "scenario line 31: finger-down 0 960 540",
             "scenario line 37: finger-move 1 1000000 540",
             "camera looks at (39.40, 0.00, -25.45), zoom 12.50", "scenario line 42: tap Archer",
             "interface Normal -> Building"}},
        // Escape opens and closes the mission's pause menu, and time stands while it is open;
        // its restart asks first.
        ShippedCase{
            "mission-pause",
            {"scene 'Mission1' loaded", "scenario line 15: key Escape", "time scale 0",
             "pause menu opened: Forest Trail", "scenario line 19: expect 0m 28s",
             "scenario line 20: key Escape", "time scale 1", "pause menu closed",
             "page 'Restart Level' shown: Restart Level", "page 'Restart Level' hidden",
             "time scale 1", "pause menu closed", "page 'Leave Level' shown: Leave Level",
             "scenario line 33: click Restart Level", "hub state GameOver (was Playing)",
             "time scale 1", "scene 'Mission1' loaded", "page 'Hud' shows: 2 | 3 | 0m 29s "}},
        // At the clock's end the lives timer is due once and the daily prize pays once.
        ShippedCase{"clock-end",
                    {"scenario line 8: advance 2147483647d",
                     "date stored: QORVA_NEXT_DAILY_REWARD_TIME = 9999-12-31 23:59:59",
                     "info: 10/10", "scenario line 11: expect Your prize is ready!",
                     "coins 150, gems 10, lives 10, stars 0", "scenario line 15: advance 1d",
                     "scenario line 17: expect Next prize in"}},
        // Towers bought, one upgraded and one sold while the waves run: the base stands.
        ShippedCase{"defense-win",
                    {"scene 'Defense1' loaded", "defense state Intro -> Building",
                     "scenario line 12: tower Archer 3.5 0", "level currency 0",
                     "tower 'Archer' on 'SpotFork' at X: 0, Y: 0 placed, level 1 of 3",
                     "defense state Building -> SpawningEnemies",
                     "tower 'Mint' on 'TowerGrid' at X: 0, Y: 0 placed, level 1 of 2",
                     "tower 'Archer' on 'SpotNorth' at X: 0, Y: 0 placed, level 1 of 3",
                     "tower 'Archer' on 'SpotFork' at X: 0, Y: 0 upgraded to level 2 of 3",
                     "defense state SpawningEnemies -> AllEnemiesSpawned",
                     "tower 'Mint' on 'TowerGrid' at X: 0, Y: 0 sold for 5",
                     "defense state AllEnemiesSpawned -> Win", "defense level won"}},
        // The Frost slows every enemy passing the fork, its chill going back to its pool once
        // the slow lets go; the Cannon's shells burst over them and their smoke goes back too.
        ShippedCase{"defense-weapons",
                    {"tower 'Frost' on 'SpotFork' at X: 0, Y: 0 placed, level 1 of 2",
                     "defense state Building -> SpawningEnemies", "enemy Walker slowed to 60%",
                     "enemy Walker at full speed again", "effect FrostChill back in its pool",
                     "tower 'Cannon' on 'SpotNorth' at X: 0, Y: 0 placed, level 1 of 2",
                     "CannonTower fires ballistic", "CannonShell bursts, 1 enemy hit",
                     "effect ShellSmoke back in its pool", "defense level lost"}},
        // The Rocket's missiles weave, then turn and home onto their enemy and burst; upgraded,
        // it sends the heavier ones.
        ShippedCase{"defense-missiles",
                    {"tower 'Rocket' on 'SpotFork' at X: 0, Y: 0 placed, level 1 of 2",
                     "RocketTower fires homing", "RocketMissile done weaving, turns towards Walker",
                     "RocketMissile bursts, 1 enemy hit", "effect MissileTrail back in its pool",
                     "tower 'Rocket' on 'SpotFork' at X: 0, Y: 0 upgraded to level 2 of 2",
                     "RocketTower fires homing", "RocketHeavyMissile bursts, 1 enemy hit"}},
        // Each volley of the Super tower throws a missile high, which homes onto an enemy.
        ShippedCase{"defense-super",
                    {"tower 'Super' on 'SpotFork' at X: 0, Y: 0 placed, level 1 of 1",
                     "SuperTower fires super", "SuperMissile bursts, 1 enemy hit",
                     "effect MissileTrail back in its pool", "defense level won"}},
        // A Mint in the gate shuts the walkers' way: they bite it down, then take the base.
        ShippedCase{
            "defense-blocked",
            {"tower 'Mint' on 'SpotGate' at X: 0, Y: 0 placed, level 1 of 2",
             "defense state Building -> SpawningEnemies", "Walker fires hitscan",
             "tower 'Mint' on 'SpotGate' at X: 0, Y: 0 hit for 10, health 30",
             "effect BoltSpark back in its pool", "Walker fires hitscan",
             "tower 'Mint' on 'SpotGate' at X: 0, Y: 0 hit for 10, health 0",
             "tower 'Mint' on 'SpotGate' at X: 0, Y: 0 destroyed",
             "sound 'base-alarm' started at volume 1.00", "sound 'base-hit' started at volume 1.00",
             "home base 'Base' health 0", "defense level lost"}},
        // The second game over of a fresh install asks for a review.
        ShippedCase{"mission-restart",
                    {"scene 'Mission1' loaded", "level completed: WIN", "scene 'Mission1' loaded",
                     "hub state GameOver (was Playing)", "review: review flow requested: granted",
                     "level completed: WIN", "scene 'Mission2' loaded"}},
        // Held by the countdown, one gate out of order, then the course in order to a win.
        ShippedCase{
            "mission-race",
            {"scene 'Mission2' loaded", "page 'Countdown' shown: 3", "page 'Countdown' shows: 2",
             "page 'Countdown' shows: 1", "page 'Countdown' shows: GO!",
             "page 'Countdown' shows nothing", "gate 'Gate1' passed: right",
             "page 'Hud' shows: Gates 1/4", "gate passed: wrong (expected 'Gate2')",
             "page 'Hud' shows: Wrong gate!", "gate 'Gate2' passed: right",
             "gate 'Gate3' passed: right", "level completed: WIN", "analytics: complete Mission2",
             "gate 'Gate4' passed: right",
             "page 'EndGameScreen' shown: RIVER CROSSING COMPLETE! | Main Menu | Restart"}},
        // The den wins only once the chain is done; the shown task follows the chain.
        ShippedCase{
            "mission-tasks",
            {"scene 'Mission3' loaded", "page 'Hud' shown: Task: Find the fallen log | Show Task",
             "scenario line 27: touch Den", "info: Task 'Find the fallen log' completed!",
             "page 'Hud' shows: Task: Drink at the pool | Show Task",
             "info: Task 'Drink at the pool' completed!",
             "page 'Hud' shows: Task: Scent the ridge | Show Task",
             "info: Task 'Scent the ridge' completed!",
             "page 'Hud' shows: All tasks completed! | Show Task", "scenario line 37: touch Den",
             "level completed: WIN", "analytics: complete Mission3",
             "page 'EndGameScreen' shown: MOUNTAIN PASS COMPLETE! | Main Menu | Restart"}},
        // The fire burns through the player's receiver, then two bites of the level 5 bear
        // take the rest of the wolf's health.
        ShippedCase{"mission-bear",
                    {"scene 'Mission3' loaded", "scenario line 26: touch Flames",
                     "stat Health of 'GreyWolf' now 195", "'Player' took 5 damage",
                     "page 'DamageNumber' shown: -5", "scenario line 28: expect -5",
                     "scenario line 30: touch BearBite", "stat Health of 'GreyWolf' now 70",
                     "scenario line 32: touch BearBite", "stat Health of 'GreyWolf' now 0",
                     "level failed: LOSS", "analytics: fail Mission3",
                     "page 'EndGameScreen' shown: MOUNTAIN PASS FAILED! | Main Menu | Restart"}},
        ShippedCase{"options",
                    {"scene 'MainMenu' loaded", "quality level 0 (Very Low)",
                     "page 'OptionsMenu' shown: Options | Master 100% | Effects 100% | Music 100% "
                     "| Look Sensitivity 5.0 | Quality | Medium | Post Processing | Back",
                     "quality level 3 (High)", "wrote save (160 bytes)",
                     "page 'OptionsMenu' shown: Options | Master 50% | Effects 25% | Music 0% | "
                     "Look Sensitivity 5.0 | Quality | High | Post Processing | Back"}},
        ShippedCase{"shop",
                    {"coins 100, gems 10, lives 4, stars 0", "coins 1350, gems 6, lives 4, stars 0",
                     "info: 1250", "coins 1350, gems 3, lives 9, stars 0", "info: 5 life added",
                     // A pack at 9 lives costs its full price and fills only to 10.
                     "coins 1350, gems 0, lives 10, stars 0", "info: 5 life added",
                     "page 'ModelWindow' shown: OPS! YOU CAN NOT PURCHASE LIFE YOUR LIVES ARE FULL "
                     "| SHOP | MAIN MENU",
                     "page 'ModelWindow' shown: YOU DO NOT HAVE ENOUGH GEMS TO PURCHASE THIS ITEM! "
                     "| SHOP | BACK",
                     "page 'ModelWindow' hidden"}},
        ShippedCase{"lives-refill",
                    {"info: 10/10", "coins 100, gems 10, lives 0, stars 0", "info: 05:59:59",
                     "scenario line 11: advance 6h", "coins 100, gems 10, lives 10, stars 0",
                     "info: 10/10"}},
        ShippedCase{"daily-prize",
                    {"coins 150, gems 10, lives 10, stars 0", "scenario line 12: advance 23h",
                     "scenario line 14: advance 1h", "coins 150, gems 15, lives 10, stars 0"}},
        ShippedCase{"open-world",
                    {"scene 'OpenWorld' loaded", "spawned 10 food, 5 chests, 0 enemies",
                     "page 'OpenWorldHud' shown: Eat | Drink | Sleep | Stand | 1 | Task: Drink at "
                     "the lake | Follow Task",
                     "Wolf state Eat", "preference CurrentXP = 10", "Wolf state Drink",
                     "info: Level Up! New level: 2", "Wolf takes the shape WolfLevel2",
                     "level 2 reached, experience 0 of 60", "preference CurrentLevel = 2",
                     "night falls at 18.00 h", "Wolf state Sleep", "preference CurrentXP = 10"}},
        ShippedCase{
            "open-world-pause",
            {"scene 'OpenWorld' loaded", "camera 'FollowCamera' looks at pan 0.0°, tilt 0.0°",
             "scenario line 11: mouse-move 300 0",
             "camera 'FollowCamera' looks at pan 90.0°, tilt 0.0°",
             "camera 'FollowCamera' looks at pan 90.0°, tilt -15.0°",
             "camera 'FollowCamera' looks at pan 60.0°, tilt -15.0°",
             "scenario line 17: key Escape", "pause menu opened: Paused",
             "scenario line 20: key Escape", "pause menu closed", "scenario line 22: key Escape",
             "pause menu opened: Paused", "page 'Leave Level' shown: Leave Level",
             "scene 'MainMenu' loaded"}},
        ShippedCase{"open-world-thirst",
                    {"scene 'OpenWorld' loaded", "info: Task 'Drink at the lake' completed!",
                     "Thirst critical (health 100.0)", "scenario line 13: touch Lake",
                     "splash at (30.0, 0.0, 70.0)", "Wolf state Drink",
                     "Thirst no longer critical (health 96.7)", "scenario line 18: touch Lake",
                     "splash at (30.0, 0.0, 70.0)"}},
        ShippedCase{"open-world-shop",
                    {"spawned 10 food, 5 chests, 3 enemies", "scenario line 12: touch Shop",
                     "page 'ShopPanel' shown: Trading Post | Bone | 60 | Buy | Antler | 150 | Buy "
                     "| Golden Collar | 500 | Buy | Close",
                     "scenario line 15: click Buy in Antler", "scenario line 16: click Buy in Bone",
                     "bought Bone for 60, 40 coins left", "scenario line 17: click Buy in Bone",
                     "scenario line 18: click Close", "page 'ShopPanel' hidden"}},
        ShippedCase{"roster-unlock",
                    {"preference FirstOpen = 1",
                     "page 'ModelWindow' shown: YOU DO NOT HAVE ENOUGH "
                     "COINS TO PURCHASE THIS ITEM! | SHOP | BACK",
                     "player animal GreyWolf in CoatAsh: Health 200, Stamina 100, Attack 10, "
                     "RegenerateRate 2",
                     "preference LockedPlayer1 = 1", "preference SelectedWolf = 1",
                     "preference StaminaPrice1 = 420", "preference StaminaPrice1 = 840",
                     "preference LockedWolfColor1 = 1", "preference WolfColor = 1",
                     "player animal TimberWolf in CoatEmber: Health 220, Stamina 130, Attack 12, "
                     "RegenerateRate 2",
                     "page 'AnimalBadge' shown: Timber Wolf"}},
        ShippedCase{"runner-run",
                    {"scene 'Runner' loaded",
                     "page 'RunnerHud' shown: Score 0 | Best 0 | Coins 0 | Drag to steer | Fly",
                     "hub state Playing (was Prepare)",
                     "runner score 0",
                     "runner coins 1",
                     "runner coins 3",
                     "runner speed item collected (1 so far)",
                     "runner score 45",
                     "runner craft Swift crashed at z 49.0",
                     "hub state GameOver (was Playing)",
                     "runner new high score 45",
                     "picture of the crash taken: 1920 x 1080 RGB",
                     "scene 'Runner' loaded",
                     "hub state Playing (was Prepare)",
                     "runner score 0",
                     "page 'RunnerHud' shown: Score 0 | Best 45 | Coins 3",
                     "runner score 30",
                     "runner craft Swift crashed at z 34.0",
                     "hub state GameOver (was Playing)",
                     "picture of the crash taken: 1920 x 1080 RGB"}},
        ShippedCase{"runner-unlock",
                    {"preference QORVA_COINS = 100", "scene 'RunnerSelect' loaded",
                     "page 'RunnerSelectMenu' shown: Choose a Craft | 100 | Select | Play | "
                     "Circle View | Back",
                     "runner character 0 chosen (SWIFT)", "sound 'tick' played at volume 1.00",
                     "page 'RunnerSelectMenu' shows: Choose a Craft | 100 | 60 | Unlock | Play | "
                     "Circle View | Back",
                     "preference KESTREL = 1", "preference QORVA_COINS = 40", "runner coins 40",
                     "sound 'unlock' played at volume 1.00",
                     "runner character KESTREL bought for 60 coins, 40 left",
                     "preference QORVA_CURRENT_CHARACTER = 1",
                     "runner character 1 chosen (KESTREL)", "scene 'RunnerSelectCircle' loaded",
                     "runner character 1 chosen (KESTREL)", "scene 'Runner' loaded",
                     "page 'RunnerHud' shown: Score 0 | Best 0 | Coins 40 | Drag to steer | Fly"}},
        ShippedCase{"story-text",
                    {"scene 'baby_wolf1' loaded", "music muted",
                     "page 'Story' shows: Spring. A cub leaves the den for the first time.",
                     "scenario line 15: touch OldStone", "page 'Story' shows nothing",
                     "page 'Story' shows: W", "page 'Story' shows: Wo",
                     "page 'Story' shows: Wolves crossed here long ago.", "level completed: WIN",
                     "scene 'MainMenu' loaded", "music unmuted"}},
        ShippedCase{"tutorial",
                    {"scene 'Intro' loaded",
                     "page 'Credits' shows: Brackenholt",
                     "page 'Credits' shows nothing",
                     "page 'Credits' shows: A Vantrel game",
                     "page 'Credits' shows nothing",
                     "scene 'baby_wolf1' loaded",
                     "preference TUTORIAL_STEP_SAVE_KEY = 0",
                     "preference FirstLoadGameKey = 1",
                     "page 'TutorialPopup' shown: Welcome, little wolf! Before you leave the den, "
                     "let's learn how to move through the forest. | Start",
                     "tutorial entry 0 started: Joystick",
                     "preference TUTORIAL_STEP_SAVE_KEY = 1",
                     "tutorial entry 0 completed: Joystick",
                     "tutorial entry 3 started: Waiting",
                     "tutorial entry 3 completed: Waiting",
                     "tutorial entry 4 started: Jump",
                     "page 'Tutorial' shows: Skip | Jump",
                     "preference TUTORIAL_STEP_SAVE_KEY = 10",
                     "tutorial entry 9 completed: FireMode",
                     "page 'TutorialPopup' shown: Well done! Now you are ready. Follow the river "
                     "and find your mother. | Finish",
                     "page 'Tutorial' hidden",
                     "level completed: WIN",
                     "page 'EndGameScreen' shown: FIRST STEPS COMPLETE! | 1 | 1 | Main Menu | "
                     "Restart"}},
        ShippedCase{"tutorial-half",
                    {"scene 'baby_wolf1' loaded", "tutorial entry 4 completed: Jump",
                     "tutorial entry 5 started: Fly"}},
        // Those two go on from the data folder the first one left.
        ShippedCase{"tutorial-resume",
                    {"tutorial entry 5 started: Fly", "preference TUTORIAL_STEP_SAVE_KEY = 6",
                     "tutorial entry 9 completed: FireMode",
                     "page 'TutorialPopup' shown: Well done! Now you are ready. Follow the river "
                     "and find your mother. | Finish"},
                    "tutorial-half"},
        ShippedCase{"roster-kept",
                    {"scenario line 12: expect 840", "scene 'Mission1' loaded",
                     "player animal TimberWolf in CoatEmber: Health 220, Stamina 110, Attack 12, "
                     "RegenerateRate 2",
                     "page 'AnimalBadge' shown: Timber Wolf"},
                    "roster-unlock"},
        ShippedCase{
            "tutorial-skip",
            {"scene 'baby_wolf1' loaded", "scenario line 13: click Skip",
             "preference TUTORIAL_STEP_SAVE_KEY = 10", "page 'Tutorial' hidden",
             "page 'Messages' shows: The river runs fast here.", "page 'Messages' shows nothing",
             "page 'Messages' shows: Cross only where the stones break the water.",
             "page 'RiverSign' hidden",
             "page 'EndGameScreen' shown: FIRST STEPS COMPLETE! | 1 | 1 | Main Menu | "
             "Restart"}},
        // Typed a character a frame with the game standing still.
        ShippedCase{"dialogue",
                    {"info: There you are, little one.",
                     "info: The den is past the ferns. Stay close and follow me.", "time scale 0",
                     "page 'DialoguePopup' shown: Mother Wolf | T | Continue",
                     "page 'DialoguePopup' shows: Mother Wolf | There you are, little one. | "
                     "Continue",
                     "scenario line 19: click Continue",
                     "page 'DialoguePopup' shows: Mother Wolf | The den is past the ferns. Stay "
                     "close and follow me. | Continue",
                     "time scale 1", "info: End of Conversation", "page 'DialoguePopup' hidden"}},
        ShippedCase{"cutscene",
                    {"info: End of Conversation", "cutscene 'DenCutscene' playing at 0.000 s",
                     "cutscene 'DenCutscene' at 0.000 s: clip 'Input off'", "player input off",
                     "cutscene 'DenCutscene' at 0.000 s: clip '● Arrive'",
                     "page 'CutsceneCaption' shown: Your mother leads the way to the den. | Follow",
                     "cutscene 'DenCutscene' jumped from 0.500 s to 3.000 s",
                     "cutscene 'DenCutscene' at 3.033 s: clip '● Den'", "info: Pause",
                     "cutscene 'DenCutscene' paused at 4.000 s", "scenario line 22: click Follow",
                     "cutscene 'DenCutscene' jumped from 4.000 s to 4.500 s",
                     "cutscene 'DenCutscene' at 5.000 s: clip 'Input on'", "player input on",
                     "page 'CutsceneCaption' hidden", "cutscene 'DenCutscene' stopped",
                     "scenario line 24: touch RiverBank"}}),
    ScenarioTestName);

// Checks that progress is kept between runs. Only the second run's trace is left to look at,
// because Play empties the streams. The heads-up display must open at level 2 right away, and
// experience must go on from 10, giving 20, 30 and 40.
TEST_F(GameProgramTest, ASecondOpenWorldRunKeepsTheLevelAndExperience) {
    ASSERT_EQ(Play({"--scenario", "open-world"}), app::kExitPlayed) << err.str();
    ASSERT_EQ(Play({"--scenario", "open-world"}), app::kExitPlayed) << err.str();
    const std::vector<std::string> lines = Lines();
    auto at = lines.begin();
    // Level 2 with 10 experience, as the first run left it: three more actions make 40 of 60.
    for (const char* line :
         {"Wolf takes the shape WolfLevel2",
          "page 'OpenWorldHud' shown: Eat | Drink | Sleep | Stand | 2 | Task: "
          "Drink at the lake | Follow Task",
          "preference CurrentXP = 20", "preference CurrentXP = 30", "preference CurrentXP = 40"}) {
        at = std::find(at, lines.end(), line);
        ASSERT_NE(at, lines.end()) << "no '" << line << "' in order in\n" << out.str();
    }
    // The level needs 60 experience and the run ends at 40, so a message here would mean that the
    // first run's level had been lost and earned again.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("info: Level Up!"); }),
              0);
}

// The wolf has 100 coins and a Bone costs 60. The first purchase leaves 40, which is too little
// for the second, so just one line may begin with "bought ". The Antler, tried before either at a
// price of 150, must leave none.
TEST_F(GameProgramTest, TheShopRefusesTheSecondBoneForWantOfCoins) {
    ASSERT_EQ(Play({"--scenario", "open-world-shop"}), app::kExitPlayed) << err.str();
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("bought "); }),
              1)
        << out.str();
}

// The scenario changes the options itself, so only the first time the second run shows the page
// proves anything: it has to show the values kept from the first run, before any step alters them.
TEST_F(GameProgramTest, ASecondRunShowsTheOptionsTheFirstSet) {
    ASSERT_EQ(Play({"--scenario", "options"}), app::kExitPlayed) << err.str();
    ASSERT_EQ(Play({"--scenario", "options"}), app::kExitPlayed) << err.str();
    const std::vector<std::string> lines = Lines();
    // Takes the first showing of the page. The scenario opens the page again after changing the
    // settings, and those later lines would show the same values even if nothing had been kept.
    const auto shown = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("page 'OptionsMenu' shown");
    });
    ASSERT_NE(shown, lines.end()) << out.str();
    // The whole line is compared. On a fresh data folder the same page starts with all volumes at
    // 100% and the quality at Medium, so none of the changed values can come from the defaults.
    EXPECT_EQ(*shown,
              "page 'OptionsMenu' shown: Options | Master 50% | Effects 25% | Music 0% | Look "
              "Sensitivity 5.0 | Quality | High | Post Processing | Back");
    // Showing the page applied the kept level.
    EXPECT_NE(std::find(lines.begin(), shown, "quality level 3 (High)"), shown);
}

// Real dates can be expected here because --date fixes where the clock starts. All of them follow
// from 10:00 on 1 May: the install date is the start itself, one reminder comes 12 hours later at
// 22:00, and the daily reward's reminders come one second past 10:00 on the next two days.
// Changing the start moves every one of them.
TEST_F(GameProgramTest, TheClockStartsAtTheDateGivenAndTheTraceShowsTheDatesAndReminders) {
    ASSERT_EQ(Play({"--scenario", "daily-prize", "--date", "2024-05-01T10:00"}), app::kExitPlayed)
        << err.str();
    // The clock is the last item of the heading, as the newline shows.
    EXPECT_THAT(out.str(), HasSubstr(", clock 2024-05-01 10:00:00\n"));
    const std::vector<std::string> lines = Lines();
    auto at = lines.begin();
    for (const char* line :
         {"date stored: QORVA_INSTALL_TIMESTAMP = 2024-05-01 10:00:00",
          "notification scheduled: 'Brackenholt' 'Comeback your wolf is waiting for you.' at "
          "2024-05-01 22:00:00",
          "analytics: started", "info: Permission result: Allowed",
          "date stored: QORVA_NEXT_DAILY_REWARD_TIME = 2024-05-01 16:00:00",
          "notification scheduled: '\xF0\x9F\x90\xBA Brackenholt Alert!' 'Your Daily Reward is "
          "ready to collect!' at 2024-05-02 10:00:01",
          "notification scheduled: '\xF0\x9F\x90\xBA Brackenholt Alert!' 'Your Daily Reward is "
          "ready to collect!' at 2024-05-03 10:00:01"}) {
        at = std::find(at, lines.end(), line);
        ASSERT_NE(at, lines.end()) << "no '" << line << "' in order in\n" << out.str();
    }
}

// No scenario is named, so the heading has to show the default one; winning it is part of its own
// steps, which would otherwise end the run with a failure.
TEST_F(GameProgramTest, WithoutAScenarioTheFirstMissionIsWon) {
    ASSERT_EQ(Play({}), app::kExitPlayed) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("brackenholt: scenario mission-win, seed 1"));
}

// The reward is not a fixed number, so the test reads it from the offer's text and checks the sum
// instead: the coins after collecting must be the coins before plus that reward.
TEST_F(GameProgramTest, TheRewardCollectedAfterALossIsAddedToTheCoins) {
    ASSERT_EQ(Play({"--scenario", "mission-loss"}), app::kExitPlayed) << err.str();
    const std::string text = out.str();
    const std::string offer = "You Have Been Rewarded With ";
    const std::size_t at = text.find(offer);
    ASSERT_NE(at, std::string::npos) << text;
    // Starts right behind the offer's wording; std::stoi reads the digits and stops at the first
    // character that is not one, so whatever follows the number does no harm.
    const int reward = std::stoi(text.substr(at + offer.size()));

    // The coins before the collect click and the coins it leaves.
    int before = -1;
    // Both start at -1, which no count of coins equals. If no line came after the collect step,
    // the final comparison would fail instead of passing by accident.
    int after = -1;
    bool collected = false;
    for (const std::string& line : Lines()) {
        // Stays true once the collect step was seen. Until then each currency line overwrites
        // `before`, so it ends up with the latest amount ahead of the click; the first one
        // afterwards sets `after` and ends the loop, so later earnings cannot disturb the sum.
        collected = collected || line.ends_with("click Collect");
        if (line.starts_with("coins ")) {
            // Six is the length of "coins ", so the number starts there and std::stoi stops at the
            // comma behind it.
            const int coins = std::stoi(line.substr(6));
            (collected ? after : before) = coins;
            if (collected)
                break;
        }
    }
    EXPECT_EQ(after, before + reward) << text;
}

// What the first run showed last must be what the second shows first, before it earns anything.
// The whole currency line is compared, so coins, gems, lives and stars all have to survive.
TEST_F(GameProgramTest, ASecondRunOnTheSameDataStartsWithWhatTheFirstSaved) {
    ASSERT_EQ(Play({"--scenario", "mission-win"}), app::kExitPlayed) << err.str();
    const std::string saved = CurrencyLines().back();
    // Makes sure the comparison means something: the win has earned three stars by then, so the
    // saved line differs from that of a fresh game.
    EXPECT_THAT(saved, testing::EndsWith("stars 3"));

    ASSERT_EQ(Play({"--scenario", "mission-win"}), app::kExitPlayed) << err.str();
    EXPECT_EQ(CurrencyLines().front(), saved);
}

/// The coins of the first currency line after each step that ends with `step`, or -1 when a
/// step changed no currency.
std::vector<int> CoinsAfter(const std::vector<std::string>& lines, const std::string& step) {
    std::vector<int> coins;
    // True from a matching step until its currency line or the next step, whichever comes first.
    // Currency lines outside that stretch are ignored, and only the first one after a step is
    // taken.
    bool waiting = false;
    for (const std::string& line : lines) {
        if (line.starts_with("scenario line")) {
            // A new step begins and the earlier match had no currency line, so it is recorded as
            // -1. This keeps the result aligned with the steps: the entry at index n belongs to
            // the match number n, even when one of them paid nothing.
            if (waiting)
                coins.push_back(-1);
            waiting = line.ends_with(step);
        } else if (waiting && line.starts_with("coins ")) {
            coins.push_back(std::stoi(line.substr(6)));
            waiting = false;
        }
    }
    // A match that is still waiting when the trace ends adds no entry, so callers check the size
    // before they use an index.
    return coins;
}

// Compares amounts of coins rather than messages: each purchase must lower the total by its price
// exactly once. The chain runs from the unlocked wolf to the first stamina upgrade at 210, the
// second at 420 and the coat at 10, and each step is measured against the one before it.
TEST_F(GameProgramTest, TheRosterRunPaysEachPriceOnce) {
    ASSERT_EQ(Play({"--scenario", "roster-unlock"}), app::kExitPlayed) << err.str();
    const std::vector<std::string> lines = Lines();
    // The first stamina upgrade finds 100 coins short of its 210: nothing is paid.
    const std::vector<int> upgrades = CoinsAfter(lines, "click Upgrade Stamina");
    // ASSERT, because the checks below index into the list. Three clicks are expected, the first
    // of them refused.
    ASSERT_EQ(upgrades.size(), 3u) << out.str();
    EXPECT_EQ(upgrades[0], -1);
    const std::vector<int> unlocks = CoinsAfter(lines, "click Unlock");
    ASSERT_EQ(unlocks.size(), 2u) << out.str();
    EXPECT_EQ(upgrades[1], unlocks[0] - 210);  // the wolf's 60 are gone by then
    // The price doubled after the first upgrade, from 210 to 420. Paying 210 again, or 420 twice,
    // would miss this amount.
    EXPECT_EQ(upgrades[2], upgrades[1] - 420);
    EXPECT_EQ(unlocks[1], upgrades[2] - 10);  // the Ember coat
}

// The first run pays and chooses, the second only looks. Each part of the roster that is kept must
// read back, while a value held in memory alone must return to its start.
TEST_F(GameProgramTest, ASecondRunFindsTheRostersUnlocksPricesAndChoicesKept) {
    ASSERT_EQ(Play({"--scenario", "roster-unlock"}), app::kExitPlayed) << err.str();
    ASSERT_EQ(Play({"--scenario", "roster-kept"}), app::kExitPlayed) << err.str();
    EXPECT_THAT(err.str(), IsEmpty());
    const std::vector<std::string> lines = Lines();
    // No roster key is written again: they read back as the first run left them. The
    // abilities live in memory only, so the stamina the first run raised is back at its start.
    for (const std::string& line : lines) {
        // These are fragments, not full names: "Price" also covers StaminaPrice1, and
        // "LockedPlayer" covers it for each animal's number. A new key that contains one of them
        // falls under the check as well.
        for (const char* key : {"FirstOpen", "Price", "LockedPlayer", "SelectedWolf",
                                "LockedWolfColor", "WolfColor"}) {
            // Other preferences may be written. Only a line that is a preference write and also
            // names a roster key counts as a failure.
            EXPECT_FALSE(line.starts_with("preference ") && line.find(key) != std::string::npos)
                << line;
        }
    }
    const auto animal = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("player animal");
    });
    ASSERT_NE(animal, lines.end()) << out.str();
    // Stamina tells kept from unkept: the first run raised it to 130 and this one starts at 110
    // again, while the animal and its coat are still the ones chosen there.
    EXPECT_EQ(*animal,
              "player animal TimberWolf in CoatEmber: Health 220, Stamina 110, Attack 12, "
              "RegenerateRate 2");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "page 'AnimalBadge' shown: Timber Wolf"),
              lines.end());
}

/// The tutorial lines of the trace: entries, and the saved step.
std::vector<std::string> TutorialLines(const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        // Keeps three kinds of line, in the order of the trace: the tutorial entries, the saved
        // step and the first-load mark. Their mutual order is what the tests rely on, so nothing
        // is sorted or merged.
        if (line.starts_with("tutorial ") || line.starts_with("preference TUTORIAL") ||
            line.starts_with("preference FirstLoad"))
            found.push_back(line);
    }
    return found;
}

// The saved number is that of the entry to start with, not of the last one done. Leaving after
// entry 4 stores 5, and the second run, on the same data folder, begins with entry 5.
TEST_F(GameProgramTest, ATutorialLeftHalfWayResumesAtTheFirstEntryNotDone) {
    ASSERT_EQ(Play({"--scenario", "tutorial-half"}), app::kExitPlayed) << err.str();
    std::vector<std::string> lines = TutorialLines(Lines());
    ASSERT_FALSE(lines.empty()) << out.str();
    EXPECT_EQ(lines.back(), "tutorial entry 5 started: Fly");
    // The last three lines are the save, then "entry 4 completed", then "entry 5 started", so the
    // save is third from the end. The step is thus stored before the completion is announced.
    EXPECT_EQ(lines[lines.size() - 3], "preference TUTORIAL_STEP_SAVE_KEY = 5");

    ASSERT_EQ(Play({"--scenario", "tutorial-resume"}), app::kExitPlayed) << err.str();
    EXPECT_THAT(err.str(), IsEmpty());
    lines = TutorialLines(Lines());
    // No first-run reset: the welcome, then the fly step.
    ASSERT_GE(lines.size(), 2u) << out.str();
    // Being the first tutorial line at all, this also rules out that the run reset the saved step
    // or set the first-load mark, which a fresh install does before its first entry.
    EXPECT_EQ(lines[0], "tutorial entry 5 started: Fly");
    // Saved when entry 5 is done, again naming the entry that comes next.
    EXPECT_EQ(lines[1], "preference TUTORIAL_STEP_SAVE_KEY = 6");
    EXPECT_EQ(lines.back(), "tutorial entry 9 completed: FireMode");
    EXPECT_THAT(out.str(), HasSubstr("page 'TutorialPopup' shown: Well done!"));
}

// The skip happens in the first run. The second uses a script written here that walks through the
// menus into the same level and proves, by the jump button, that the level is playable without the
// tutorial.
TEST_F(GameProgramTest, ASkippedTutorialIsNotOfferedAgain) {
    ASSERT_EQ(Play({"--scenario", "tutorial-skip"}), app::kExitPlayed) << err.str();
    const std::string script = (folder.path() / "again.txt").string();
    std::ofstream(script) << "frames 30\nclick Tap to Start\nclick Play\nclick Baby Wolf\n"
                             "click First Steps\nframes 40\nexpect-scene baby_wolf1\n"
                             "expect Jump\n";
    ASSERT_EQ(Play({"--scenario", script}), app::kExitPlayed) << err.str();
    // The ordinary display appears, so the missing tutorial is not just a level that failed to
    // open.
    EXPECT_THAT(out.str(), HasSubstr("page 'Hud' shown"));
    EXPECT_THAT(out.str(), Not(HasSubstr("page 'TutorialPopup'")));
    // Not even the saved step is written again: a skipped tutorial leaves no line of its own in a
    // later run.
    EXPECT_THAT(TutorialLines(Lines()), IsEmpty());
}

/// The road into Meadow Hold, to the building phase after its intro, with 20 coins.
constexpr const char* kIntoMeadowHold =
    "frames 30\nclick Tap to Start\nclick Play\nclick Meadow Hold\nframes 30\nwait 1.5\n";

// `step` is one line of a script, played after an Archer was built; `error` is the part of the
// message that explains the refusal.
struct RefusedTowerStep {
    const char* name;
    const char* step;
    const char* error;
};

// The Super tower's turret turns towards the enemy it tracks: at each volley it faces it, a few
// degrees off at most, as the enemy walks on within the frame.
TEST_F(GameProgramTest, TheSuperTowersTurretFacesItsEnemyAtEachVolley) {
    ASSERT_EQ(Play({"--scenario", "defense-super"}), app::kExitPlayed) << err.str();
    const std::vector<std::string> lines = Lines();
    // Counted so that the last check can tell a turret that aims well from one that never fired,
    // in which case the loop would check nothing.
    int volleys = 0;
    // Starts at 1 because each volley is judged by the line before it, which holds the turret's
    // aim.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] != "SuperTower fires super")
            continue;
        ++volleys;
        std::array<char, 32> enemy{};
        int off = -1;
        // The name is whatever stands before the comma, at most 31 characters, which with the
        // closing NUL fills the array. Two conversions must succeed; a line of another shape gives
        // fewer and stops the test before stale values are checked.
        ASSERT_EQ(std::sscanf(lines[i - 1].c_str(), "SuperTower turret aims at %31[^,], %d",
                              enemy.data(), &off),
                  2)
            << lines[i - 1];
        EXPECT_THAT(std::string(enemy.data()), testing::AnyOf("Walker", "Flyer"));
        EXPECT_LE(off, 5) << lines[i - 1];
    }
    EXPECT_GT(volleys, 0) << out.str();
}

class DefenseTowerStepTest : public GameProgramTest,
                             public testing::WithParamInterface<RefusedTowerStep> {};

// The refused step has to end the run with kExitStepFailed and explain itself, rather than be
// passed over like a tap in the game that buys nothing.
TEST_P(DefenseTowerStepTest, ARefusedStepFailsSayingWhy) {
    // In the building phase, with the 20 coins the level starts with and an Archer at the fork.
    const std::string script = (folder.path() / "towers.txt").string();
    std::ofstream(script) << kIntoMeadowHold << "tower Archer 3.5 0\n" << GetParam().step << "\n";
    ASSERT_EQ(Play({"--scenario", script}), app::kExitStepFailed);
    EXPECT_THAT(err.str(), HasSubstr(GetParam().error));
}

// The level currency is 0 in each row, yet only two of them blame it. A wrong name, a point
// without an area, a taken spot or a footprint over the edge is reported first, so the reason for
// the place comes before the one for the price. The Cannon at the grid's edge shows this: it could
// not have been paid for either.
INSTANTIATE_TEST_SUITE_P(
    Steps, DefenseTowerStepTest,
    testing::Values(
        RefusedTowerStep{"UnknownTower", "tower Ballista 3.5 0",
                         "the tower library has no tower 'Ballista' (it has Archer, Cannon, "
                         "Frost, Mint, Rocket, Super)"},
        RefusedTowerStep{"NoArea", "tower Mint 0 5", "no placement area is at (0, 5)"},
        RefusedTowerStep{"TakenSpot", "tower Mint 3.5 0",
                         "Mint at (3.5, 0) on 'SpotFork' (cell X: 0, Y: 0) not built: the "
                         "footprint overlaps a tower"},
        RefusedTowerStep{"OffTheGridsEdge", "tower Cannon 12 -9",
                         "not built: the footprint is out of the area's bounds"},
        RefusedTowerStep{"NoMoney", "tower Mint 4.5 -9.25",
                         "not built: the level currency cannot afford it"},
        RefusedTowerStep{"NothingToUpgrade", "upgrade 4.5 -9.25",
                         "no tower stands on 'TowerGrid' at (4.5, -9.25) (cell X: 0, Y: 0)"},
        RefusedTowerStep{"UpgradeWithoutMoney", "upgrade 3.5 0",
                         "Archer at (3.5, 0) not upgraded: the level currency cannot afford it"}),
    [](const auto& info) { return std::string(info.param.name); });

// The test looks at the panel text for one tower after another. Spots are used again, so each
// tower but the last is sold before the next one is built.
TEST_F(GameProgramTest, TheTowerPanelOffersWhatTheUpgradeBuys) {
    // Each tower at its first level, the Archer at its second too: the panel shows the next
    // level's upgrade text, which differs from level to level.
    const std::string script = (folder.path() / "panel.txt").string();
    // Frost and Mint are built before the wave starts, when a sale returns the full price and the
    // 20 coins can be spent twice. The dearer steps come after Start Wave, with waits in between.
    // The Archer stays and is upgraded, so its panel is opened at both levels.
    std::ofstream(script) << kIntoMeadowHold
                          << "tower Frost 3.5 0\ntap FrostTower\nsell 3.5 0\n"
                             "tower Mint 3.5 0\ntap MintTower\nsell 3.5 0\n"
                             "click Start Wave\nwait 4.5\n"
                             "tower Cannon 4.5 -9.25\ntap CannonTower\nsell 4.5 -9.25\n"
                             "wait 2.5\ntower Archer 3.5 0\ntap ArcherTower\n"
                             "wait 6\nupgrade 3.5 0\ntap ArcherTower\n";
    ASSERT_EQ(Play({"--scenario", script}), app::kExitPlayed) << err.str();
    std::vector<std::string> panels;
    for (const std::string& line : Lines()) {
        // A panel that opens is traced as "shown" and one whose text changes as "shows". Both are
        // gathered, because an upgrade or a new selection may do either.
        if (line.starts_with("page 'TowerPanel' shown: ") ||
            line.starts_with("page 'TowerPanel' shows: "))
            panels.push_back(line.substr(line.find(": ") + 2));
    }
    // Builds a matcher for one panel line: the tower's name first, its level as a field of its own
    // between bars, and the upgrade text directly before the Upgrade button. The damage and the
    // prices in between are left open.
    const auto offers = [](const char* tower, const char* level, const char* text) {
        return testing::AllOf(testing::StartsWith(std::string(tower) + " | "),
                              HasSubstr(fmt::format(" | {} | ", level)),
                              HasSubstr(fmt::format(" | {} | Upgrade", text)));
    };
    // ElementsAre also fixes the number of lines at five, so a panel that was traced twice or
    // opened unasked fails the test.
    EXPECT_THAT(panels, testing::ElementsAre(offers("Frost", "1", "SLOWS WHAT PASSES TO 40%."),
                                             offers("Mint", "1", "EARNS 5 COINS EVERY 2 SECONDS."),
                                             offers("Cannon", "1", "BIGGER SHELLS, WIDER BURSTS."),
                                             offers("Archer", "1", "STRIKES HARDER AND FASTER."),
                                             offers("Archer", "2", "STRIKES HARDEST AND FARTHER.")))
        << out.str();
}

// The same refusal is provoked in three ways, and each must be traced as "20 of 30", coins held
// against price. The upgrade comes last, when the Archer has used up the coins, and reads "0 of
// 15".
TEST_F(GameProgramTest, EachPurchaseTheCurrencyCannotPayIsNamedWithThePriceAndTheCoinsHeld) {
    // With the 20 coins the level starts with, the Cannon (30) asked for by key, on the
    // sidebar and by a click on the grid after dragging it off the sidebar with the mouse; then
    // an Archer (20) whose upgrade (15) its panel offers with nothing left.
    const std::string script = (folder.path() / "refused.txt").string();
    std::ofstream(script) << kIntoMeadowHold
                          << "mouse-move 466 172\nkey Alpha2\ntap Cannon\n"
                             "mouse-down 1800 770\nmouse-move 1500 600\nmouse-move 466 172\n"
                             "mouse-up\nmouse-down 466 172\nmouse-up\n"
                             "mouse-down 466 172 1\nmouse-up 1\n"
                             "tower Archer 3.5 0\ntap ArcherTower\ntap Upgrade\n";
    ASSERT_EQ(Play({"--scenario", script}), app::kExitPlayed) << err.str();
    const std::vector<std::string> lines = Lines();
    auto at = lines.begin();
    for (const std::string line :
         {"scenario line 8: key Alpha2", "tower 'Cannon' not bought: 20 of 30",
          "scenario line 9: tap Cannon", "tower 'Cannon' not bought: 20 of 30",
          "scenario line 14: mouse-down 466 172", "tower 'Cannon' not bought: 20 of 30",
          "interface BuildingWithDrag -> Normal", "level currency 0",
          "tower 'Archer' on 'SpotFork' at X: 0, Y: 0 placed, level 1 of 3",
          // The upgrade's price stands on its button, the sale's on its own.
          "page 'TowerPanel' shown: Archer | Strikes one enemy at a time. | 1 | 15.00 | STRIKES "
          "HARDER AND FASTER. | Upgrade | 15 | Sell | 20",
          "scenario line 20: tap Upgrade",
          "tower 'Archer' on 'SpotFork' at X: 0, Y: 0 not upgraded: 0 of 15",
          "scenario finished"}) {
        // The search goes on from the previous match. The Cannon's refusal reads the same all
        // three times, so the step lines between them are what ties each one to its own cause.
        at = std::find(at, lines.end(), line);
        ASSERT_NE(at, lines.end()) << "no '" << line << "' in order in\n" << out.str();
    }
    // Nothing was paid for what was refused.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("level currency"); }),
              1)
        << out.str();
}

// The tower's name is checked only when the step runs, against the library of the loaded level, so
// this message is made in another place than those of the parser and needs its own check. The list
// of known towers still follows the shortened quote.
TEST_F(GameProgramTest, AnUnknownTowersNameIsQuotedEscapedAndCut) {
    const std::string script = (folder.path() / "towers.txt").string();
    std::ofstream(script) << "frames 30\nclick Tap to Start\nclick Play\nclick Meadow Hold\n"
                             "frames 30\nwait 1.5\ntower "
                          << kHostileWord << " 3.5 0\n";
    ASSERT_EQ(Play({"--scenario", script}), app::kExitStepFailed);
    EXPECT_THAT(err.str(), HasSubstr("the tower library has no tower '" + kHostileQuote +
                                     "' (it has Archer, Cannon, Frost, Mint, Rocket, Super)"));
    ExpectQuotedInPart(err.str());
}

// The full price comes back as long as no wave has started. The Archer takes all 20 coins, its
// sale restores the 20, and the Mint that follows can only be built with money from that sale.
TEST_F(GameProgramTest, SellingBeforeTheFirstWaveReturnsEveryCoinPaid) {
    const std::string script = (folder.path() / "sell.txt").string();
    std::ofstream(script) << kIntoMeadowHold
                          << "tower Archer 3.5 0\nsell 3.5 0\n"
                             "tower Mint 6 -7.75\n";
    ASSERT_EQ(Play({"--scenario", script}), app::kExitPlayed) << err.str();
    const std::vector<std::string> lines = Lines();
    auto at = lines.begin();
    // The new total is traced before the sale is, so the two lines have to stand in this order.
    // The Mint's point (6, -7.75) falls into cell X: 2, Y: 1 of the grid.
    for (const std::string line :
         {"tower 'Archer' on 'SpotFork' at X: 0, Y: 0 placed, level 1 of 3", "level currency 20",
          "tower 'Archer' on 'SpotFork' at X: 0, Y: 0 sold for 20",
          "tower 'Mint' on 'TowerGrid' at X: 2, Y: 1 placed, level 1 of 2"}) {
        at = std::find(at, lines.end(), line);
        ASSERT_NE(at, lines.end()) << "no '" << line << "' in order in\n" << out.str();
    }
}

// One trace line taken apart: the game time of its stamp in seconds, and the text behind the
// stamp.
struct TimedLine {
    double time;
    std::string text;
};

/// The trace's lines with the game time of their stamps.
std::vector<TimedLine> TimedLines(const std::string& trace) {
    std::vector<TimedLine> lines;
    std::istringstream in(trace);
    for (std::string text; std::getline(in, text);) {
        const std::size_t end = text.find("] ");
        // The stamp opens the line with '[', and its number ends at the first 's'. For "[1.5s] go"
        // the find gives 4, the four characters from index 1 are "1.5s", and std::stod stops at
        // the letter. Lines without a stamp, such as the heading, are skipped.
        if (text.starts_with("[") && end != std::string::npos)
            lines.push_back({std::stod(text.substr(1, text.find('s'))), text.substr(end + 2)});
    }
    return lines;
}

/// The game time of the first trace line that is `line`, after its stamp; -1 when none is.
double TimeOfLine(const std::string& trace, const std::string& line) {
    // The whole text has to be equal, not just its start. A missing line gives -1, which is no
    // game time: callers that test for a value above 0 stop there, and in a difference it lands
    // far outside the tolerance.
    for (const TimedLine& timed : TimedLines(trace)) {
        if (timed.text == line)
            return timed.time;
    }
    return -1;
}

// All times are measured from the moment the level is reached, so the test does not depend on how
// long the scenario takes to get there.
TEST_F(GameProgramTest, AnOpenWorldLevelSoundsAtOnceAndItsBadgeComesAt3sAndGoesAt5s) {
    ASSERT_EQ(Play({"--scenario", "open-world-level-up"}), app::kExitPlayed) << err.str();
    const double level = TimeOfLine(out.str(), "level 2 reached, experience 0 of 60");
    ASSERT_GT(level, 0) << out.str();
    // Exactly equal: the sound starts in the frame that reaches the level, and lines of one frame
    // carry the same stamp.
    EXPECT_EQ(TimeOfLine(out.str(), "sound 'success-fanfare' played at volume 1.00"), level);
    // Shown 3 s on; its shrink starts at 5 s and takes the picture off half a second later.
    EXPECT_NEAR(TimeOfLine(out.str(), "picture 'LevelUpBadge' shown") - level, 3, 0.04);
    // A frame lasts 1/30 s, about 0.033 s, so a tolerance of 0.04 allows for one frame of delay
    // but not for two. The title and the picture are measured separately and have to come
    // together.
    EXPECT_NEAR(TimeOfLine(out.str(), "page 'LevelUpMessage' shows: Level Up!") - level, 3, 0.04);
    // 5 s until the shrink begins plus half a second of shrinking gives 5.5 s.
    EXPECT_NEAR(TimeOfLine(out.str(), "picture 'LevelUpBadge' removed") - level, 5.5, 0.04);
}

// `damage` is the full trace line of the hit and `number` the text that must float up for it. The
// field called `scenario` also supplies the test's name through ScenarioTestName.
struct DamageNumberCase {
    const char* scenario;
    const char* damage;
    const char* number;
};

void PrintTo(const DamageNumberCase& c, std::ostream* os) {
    *os << c.scenario;
}

class DamageNumberProgramTest : public GameProgramTest,
                                public testing::WithParamInterface<DamageNumberCase> {};

// Follows one hit through three lines: the damage, its number appearing and the number going away.
// Each search begins where the one before it ended, so numbers of earlier hits are not mistaken
// for this one.
TEST_P(DamageNumberProgramTest, AHitFloatsItsNumberUpForASecond) {
    ASSERT_EQ(Play({"--scenario", GetParam().scenario}), app::kExitPlayed) << err.str();
    const std::vector<TimedLine> lines = TimedLines(out.str());
    // The first such hit is used. The lambda needs no capture, as GetParam is static.
    const auto hit = std::find_if(lines.begin(), lines.end(), [](const TimedLine& line) {
        return line.text == GetParam().damage;
    });
    ASSERT_NE(hit, lines.end()) << out.str();
    // Looks for any number rather than the expected one, so a wrong amount is reported by the
    // comparison below with both texts instead of as a missing line.
    const auto shown = std::find_if(hit, lines.end(), [](const TimedLine& line) {
        return line.text.starts_with("page 'DamageNumber' shown");
    });
    ASSERT_NE(shown, lines.end()) << out.str();
    EXPECT_EQ(shown->text, std::string("page 'DamageNumber' shown: ") + GetParam().number);
    // Shown in the very frame of the hit, hence the same stamp and an exact comparison.
    EXPECT_EQ(shown->time, hit->time);
    const auto gone = std::find_if(shown, lines.end(), [](const TimedLine& line) {
        return line.text == "page 'DamageNumber' hidden";
    });
    ASSERT_NE(gone, lines.end()) << out.str();
    // One second with room for a single frame of 0.033 s on either side.
    EXPECT_NEAR(gone->time - shown->time, 1, 0.04);
}

// A hit on the player in a mission and a hit on an enemy in the tower defense are traced in
// different words, yet both must give the same kind of number.
INSTANTIATE_TEST_SUITE_P(
    Scenes, DamageNumberProgramTest,
    testing::Values(DamageNumberCase{"mission-bear", "'Player' took 5 damage", "-5"},
                    DamageNumberCase{"defense-win", "enemy Walker hit for 10, health 20", "-10"}),
    ScenarioTestName);

// Times count from the loading of the intro scene. The second credit is due after 3 s. The level
// is due at 11 s: 3 s for each of two credits, 2 s of waiting and 3 s of video. The tolerances are
// wider than one frame because each fade adds a little, and the longer stretch gathers more of it.
TEST_F(GameProgramTest, TheCreditsRollALineEvery3sAndTheIntroVideoEndsThemIn8s) {
    ASSERT_EQ(Play({"--scenario", "tutorial"}), app::kExitPlayed) << err.str();
    const double intro = TimeOfLine(out.str(), "scene 'Intro' loaded");
    ASSERT_GT(intro, 0) << out.str();
    // Each fade ends in the frame after its time is up, so each line runs a few frames over.
    EXPECT_NEAR(TimeOfLine(out.str(), "page 'Credits' shows: A Vantrel game") - intro, 3, 0.12);
    // 2 s after the last line the video plays for 3 s, then the level loads.
    EXPECT_NEAR(TimeOfLine(out.str(), "scene 'baby_wolf1' loaded") - intro, 11, 0.2);
}

// Measures from the first letter to the complete sentence, so the delay before typing starts plays
// no part.
TEST_F(GameProgramTest, TheStoryStoneTypesACharacterEveryTenthOfASecond) {
    ASSERT_EQ(Play({"--scenario", "story-text"}), app::kExitPlayed) << err.str();
    const double first = TimeOfLine(out.str(), "page 'Story' shows: W");
    ASSERT_GT(first, 0) << out.str();
    // The sentence has 29 characters, so 28 steps of 0.1 s lie between the first and the last,
    // which makes 2.8 s. Changing the sentence changes this number.
    EXPECT_NEAR(TimeOfLine(out.str(), "page 'Story' shows: Wolves crossed here long ago.") - first,
                2.8, 0.04);
}

}  // namespace
