/*
 * Checks with GoogleTest how a script is parsed into steps, what error a malformed line raises,
 * and how texts, name lists and summaries are shortened for display. A parsing test gives
 * ParseScenario a small script, stops if the number of steps is wrong, then reads the fields out
 * of the step's variant. FieldOr and the small readers over it return a default when a step lacks
 * the field, so one parameterised test can cover many kinds of step, while As reads a step whose
 * type is already known. The parameterised suites take their cases from tables, and the tests
 * share no mutable state.
 */
#include "Scenario.h"

#include "support/Throws.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <type_traits>
#include <variant>

namespace {

using app::ParseScenario;
using app::ScenarioError;
using app::StepName;
using engine::KeyCode;
namespace steps = app::steps;

/// A field of whichever step it is, read by `get`, or `fallback` for a step without it.
template <class T, class Get>
T FieldOr(const app::Step& step, T fallback, Get get) {
    // The visitor is instantiated for every type the variant can hold, and all instances must
    // return the same type, hence the explicit `-> T`. T is deduced from the fallback alone, so
    // the fallback's type decides what a caller gets back.
    return std::visit(
        [&](const auto& data) -> T {
            // The test works only because the lambdas passed as `get` name the field in their
            // trailing return type. For a step without that field the substitution fails, so the
            // lambda is simply not invocable and the fallback is returned. With a deduced return
            // type the compiler would have to instantiate the body to answer the question, and the
            // missing member would be a hard error.
            if constexpr (std::is_invocable_v<Get, decltype(data)>)
                return get(data);
            else
                return fallback;
        },
        step.action);
}

// KeyCode::None comes back for a step that has no `key`, so a table row that leaves its key out
// also checks that no key was read.
KeyCode KeyOf(const app::Step& step) {
    return FieldOr(step, KeyCode::None, [](const auto& s) -> decltype(s.key) { return s.key; });
}
// The fallback is written 0.0 so that T is double; a plain 0 would make it int and cut 4.5 down to
// 4.
double SecondsOf(const app::Step& step) {
    return FieldOr(step, 0.0, [](const auto& s) -> decltype(s.seconds) { return s.seconds; });
}
// Zero is outside the range the parser accepts for frames, 1 to 100000, so a 0 here means a step
// without a frame count.
int FramesOf(const app::Step& step) {
    return FieldOr(step, 0, [](const auto& s) -> decltype(s.frames) { return s.frames; });
}
// Reads a member called `point` and nothing else. The tower, upgrade and sell steps keep their
// position in `ground`, which their own test reads through As.
engine::Vector2 PointOf(const app::Step& step) {
    return FieldOr(step, engine::Vector2{},
                   [](const auto& s) -> decltype(s.point) { return s.point; });
}
// 0 is also the number of the left button, so this result alone can't tell a step on the left
// button from a step that has no button. The check of the step's name settles which it is.
int ButtonOf(const app::Step& step) {
    return FieldOr(step, 0, [](const auto& s) -> decltype(s.button) { return s.button; });
}
// Finger 0 is a valid finger and equals the fallback, so a row that expects 0 says little by
// itself; the rows with fingers 3 and 12 show that the number is really read.
int FingerOf(const app::Step& step) {
    return FieldOr(step, 0, [](const auto& s) -> decltype(s.finger) { return s.finger; });
}
// The `f` suffix makes T float, the type of the expected value in the table, so the two can be
// compared exactly.
float NotchesOf(const app::Step& step) {
    return FieldOr(step, 0.0f, [](const auto& s) -> decltype(s.notches) { return s.notches; });
}
// The fallback is a std::string and not "", because a literal would make T a const char*. The
// result is a copy, so it stays valid after the step is gone.
std::string ObjectOf(const app::Step& step) {
    return FieldOr(step, std::string(),
                   [](const auto& s) -> decltype(s.object) { return s.object; });
}
// Empty for a drag that ends at a point as well as for steps with no `target` at all.
std::string TargetOf(const app::Step& step) {
    return FieldOr(step, std::string(),
                   [](const auto& s) -> decltype(s.target) { return s.target; });
}

/// The data of the step, which must be a T.
template <class T>
const T& As(const app::Step& step) {
    // std::get throws std::bad_variant_access if the step holds another type, which GoogleTest
    // reports as a failure of the running test. The reference points into the step, so callers
    // keep the parsed scenario in a local variable while they use it.
    return std::get<T>(step.action);
}

// An aggregate filled by position, so a row can leave out only its last fields. To give `frames`,
// a row must also spell out the key and the seconds before it, as in {"Frames", "frames 12",
// "frames", "12", KeyCode::None, 0, 12}. Moving a field changes the meaning of the rows below.
struct StepCase {
    const char* name;
    const char* line;
    const char* kind;
    // The text after the step's name as the parser stores it, with outer blanks gone and inner
    // ones kept: "click   PlayButton  " gives "PlayButton".
    const char* argument;
    KeyCode key = KeyCode::None;
    double seconds = 0;
    int frames = 0;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as StepCase. Without it a failing case would be printed as raw bytes instead of its
// name.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

// The class is empty because the tests need no set-up; it exists to tie the TEST_P to its table
// and to the parameter type.
class ScenarioStepTest : public testing::TestWithParam<StepCase> {};

// Compares every field the table knows, including those the row left at their defaults, so a value
// that lands in the wrong field is caught too.
TEST_P(ScenarioStepTest, ReadsTheStepAndItsArgument) {
    const StepCase& c = GetParam();
    const app::Scenario scenario = ParseScenario(c.line);
    // ASSERT and not EXPECT, because indexing steps[0] below would be undefined behaviour on an
    // empty list.
    ASSERT_EQ(scenario.steps.size(), 1u);
    const app::Step& step = scenario.steps[0];
    EXPECT_EQ(StepName(step), c.kind);
    EXPECT_EQ(step.argument, c.argument);
    EXPECT_EQ(KeyOf(step), c.key);
    EXPECT_DOUBLE_EQ(SecondsOf(step), c.seconds);
    EXPECT_EQ(FramesOf(step), c.frames);
    // Lines are counted from 1, and a script of one line can only yield that number.
    EXPECT_EQ(step.line, 1);
}

// The closing lambda turns each row's name into the last part of the test's name, so names must be
// unique within the table and use only characters GoogleTest accepts there, with no blanks or
// hyphens. The rows with 3600 seconds and 100000 frames sit exactly on the upper limits; the
// values just past them are refused in the error table further down. "Level#2" shows that a hash
// inside a word does not start a comment.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ScenarioStepTest,
    testing::Values(
        StepCase{"ClickByLabel", "click Tap to Start", "click", "Tap to Start"},
        StepCase{"ClickWithBlanksAround", "click   PlayButton  ", "click", "PlayButton"},
        StepCase{"Key", "key Escape", "key", "Escape", KeyCode::Escape},
        StepCase{"Wait", "wait 4.5", "wait", "4.5", KeyCode::None, 4.5},
        StepCase{"Frames", "frames 12", "frames", "12", KeyCode::None, 0, 12},
        StepCase{"TheLongestWait", "wait 3600", "wait", "3600", KeyCode::None, 3600},
        StepCase{"TheMostFrames", "frames 100000", "frames", "100000", KeyCode::None, 0, 100000},
        StepCase{"Expect", "expect Loading progress", "expect", "Loading progress"},
        StepCase{"ExpectWithAHashInAWord", "expect Level#2", "expect", "Level#2"},
        StepCase{"ExpectScene", "expect-scene MainMenu", "expect-scene", "MainMenu"},
        StepCase{"TouchAfterATab", "touch\tFinishLine", "touch", "FinishLine"}),
    [](const auto& info) { return std::string(info.param.name); });

/// What an input step reads into; the rest of the step stays at its defaults.
struct InputStepCase {
    const char* name;
    const char* line;
    const char* kind;
    // Also the expected value for steps that carry no point, since PointOf falls back to the same
    // default.
    engine::Vector2 point{};
    int button = 0;
    int finger = 0;
    float notches = 0;
    KeyCode key = KeyCode::None;
    double seconds = 0;
    // Empty and not null, because it is compared with a std::string, and comparing that with a
    // null pointer is undefined behaviour.
    const char* object = "";
    const char* target = "";
};

// Prints the row's name when a case fails, as for StepCase; each case type needs an overload of
// its own.
void PrintTo(const InputStepCase& c, std::ostream* os) {
    *os << c.name;
}

class ScenarioInputStepTest : public testing::TestWithParam<InputStepCase> {};

// Checks all fields for each kind of step, so mixed-up numbers show. "finger-down 3 10 20" must
// give finger 3 and the point (10, 20) while the button stays 0; reading the words in another
// order would break at least one of the comparisons.
TEST_P(ScenarioInputStepTest, ReadsPointsButtonsFingersKeysAndNames) {
    const InputStepCase& c = GetParam();
    const app::Scenario scenario = ParseScenario(c.line);
    ASSERT_EQ(scenario.steps.size(), 1u);
    const app::Step& step = scenario.steps[0];
    EXPECT_EQ(StepName(step), c.kind);
    EXPECT_EQ(PointOf(step), c.point);
    EXPECT_EQ(ButtonOf(step), c.button);
    EXPECT_EQ(FingerOf(step), c.finger);
    // An exact comparison is enough, since the values in the table, such as -1.5, have an exact
    // binary form. A value like 0.1 would need the same float literal on both sides.
    EXPECT_EQ(NotchesOf(step), c.notches);
    EXPECT_EQ(KeyOf(step), c.key);
    EXPECT_DOUBLE_EQ(SecondsOf(step), c.seconds);
    EXPECT_EQ(ObjectOf(step), c.object);
    EXPECT_EQ(TargetOf(step), c.target);
}

// The drag rows show how the end of the line decides the meaning. "drag Handle Bin" ends in a
// name, so Bin becomes the target. "drag Handle 640 -8" ends in two numbers, so they become the
// point and the target stays empty. With two numbers at the end, the name may itself hold blanks:
// "drag Tap to Start  64 48" gives the object "Tap to Start". The mouse-move row shows that points
// outside the screen, even negative ones, are accepted.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ScenarioInputStepTest,
    testing::Values(
        InputStepCase{"MouseDown", "mouse-down 100 250.5", "mouse-down", {100, 250.5f}},
        InputStepCase{"MouseDownRight", "mouse-down 0 0 1", "mouse-down", {0, 0}, 1},
        InputStepCase{"MouseMoveOffTheScreen", "mouse-move -20 4000", "mouse-move", {-20, 4000}},
        InputStepCase{"MouseUp", "mouse-up", "mouse-up"},
        InputStepCase{"MouseUpMiddle", "mouse-up 2", "mouse-up", {}, 2},
        InputStepCase{"Wheel", "wheel -1.5", "wheel", {}, 0, 0, -1.5f},
        InputStepCase{"FingerDown", "finger-down 3 10 20", "finger-down", {10, 20}, 0, 3},
        InputStepCase{"FingerMove", "finger-move\t0\t5 6", "finger-move", {5, 6}},
        InputStepCase{"FingerUp", "finger-up 12", "finger-up", {}, 0, 12},
        InputStepCase{"Hold", "hold W 2.5", "hold", {}, 0, 0, 0, KeyCode::W, 2.5},
        InputStepCase{
            "Tap", "tap Tap to Start", "tap", {}, 0, 0, 0, KeyCode::None, 0, "Tap to Start"},
        InputStepCase{"DragToAnObject",
                      "drag Handle Bin",
                      "drag",
                      {},
                      0,
                      0,
                      0,
                      KeyCode::None,
                      0,
                      "Handle",
                      "Bin"},
        InputStepCase{"DragToAPoint",
                      "drag Handle 640 -8",
                      "drag",
                      {640, -8},
                      0,
                      0,
                      0,
                      KeyCode::None,
                      0,
                      "Handle"},
        InputStepCase{"DragANameWithBlanksToAPoint",
                      "drag Tap to Start  64 48",
                      "drag",
                      {64, 48},
                      0,
                      0,
                      0,
                      KeyCode::None,
                      0,
                      "Tap to Start"}),
    [](const auto& info) { return std::string(info.param.name); });

// Has no name field: the instantiation names its tests from `ready`, which leaves room for one row
// per value. A second row with the same value would produce a duplicate test name, and GoogleTest
// rejects those.
struct AdsCase {
    const char* line;
    bool ready;
};

class ScenarioAdsTest : public testing::TestWithParam<AdsCase> {};

TEST_P(ScenarioAdsTest, ReadsWhetherAdsAreReady) {
    const app::Scenario scenario = ParseScenario(GetParam().line);
    ASSERT_EQ(scenario.steps.size(), 1u);
    EXPECT_EQ(StepName(scenario.steps[0]), "ads");
    // The step's name was only an EXPECT, so this line still runs after a mismatch; As then throws
    // if the step is of another type.
    EXPECT_EQ(As<steps::Ads>(scenario.steps[0]).ready, GetParam().ready);
}

INSTANTIATE_TEST_SUITE_P(Settings, ScenarioAdsTest,
                         testing::Values(AdsCase{"ads ready", true}, AdsCase{"ads none", false}),
                         [](const auto& info) { return info.param.ready ? "Ready" : "None"; });

// Neither a name nor a PrintTo goes with this type, so its cases are numbered from 0 in the order
// of the rows, and inserting a row renumbers those after it.
struct SetCase {
    const char* line;
    const char* control;
    const char* value;
};

class ScenarioSetTest : public testing::TestWithParam<SetCase> {};

// The control is the first word and the value is everything after it, without outer blanks. "set
// Quality  Very High " therefore gives "Quality" and "Very High". It follows that a control's name
// with a blank in it would be split.
TEST_P(ScenarioSetTest, ReadsTheControlsNameAndTheRestAsItsValue) {
    const app::Scenario scenario = ParseScenario(GetParam().line);
    ASSERT_EQ(scenario.steps.size(), 1u);
    EXPECT_EQ(StepName(scenario.steps[0]), "set");
    EXPECT_EQ(As<steps::Set>(scenario.steps[0]).control, GetParam().control);
    // The value is compared as text: "0.5" and "off" stay as they were written, and the parser
    // does not turn them into a number or a flag.
    EXPECT_EQ(As<steps::Set>(scenario.steps[0]).value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Controls, ScenarioSetTest,
                         testing::Values(SetCase{"set MasterVolume 0.5", "MasterVolume", "0.5"},
                                         SetCase{"set Quality  Very High ", "Quality", "Very High"},
                                         SetCase{"set\tPostProcessing\toff", "PostProcessing",
                                                 "off"}));

// Pairs a line with the total the units must add up to, in seconds.
struct DurationCase {
    const char* line;
    double seconds;
};

class ScenarioAdvanceTest : public testing::TestWithParam<DurationCase> {};

TEST_P(ScenarioAdvanceTest, ReadsTheDurationInSeconds) {
    const app::Scenario scenario = ParseScenario(GetParam().line);
    ASSERT_EQ(scenario.steps.size(), 1u);
    EXPECT_EQ(StepName(scenario.steps[0]), "advance");
    EXPECT_DOUBLE_EQ(As<steps::Advance>(scenario.steps[0]).seconds, GetParam().seconds);
}

// Parts are added together: 2h30m is 2 * 3600 + 30 * 60 = 9000, and 1d0h1s is 86400 + 0 + 1 =
// 86401. The last one also shows that a part may be zero while the total is not; "advance 0h" is
// refused in the error table. Unlike a wait, an advance may go beyond 3600 seconds.
INSTANTIATE_TEST_SUITE_P(
    Durations, ScenarioAdvanceTest,
    testing::Values(DurationCase{"advance 6h", 21600}, DurationCase{"advance 30m", 1800},
                    DurationCase{"advance 1d", 86400}, DurationCase{"advance 90s", 90},
                    DurationCase{"advance 2h30m", 9000}, DurationCase{"advance 1d0h1s", 86401}));

// 0 and 10 are the ends of the accepted range and 4 lies between them. The error table has -1 and
// 11, the nearest values outside.
TEST(ScenarioTest, ReadsTheLivesToSet) {
    for (const int lives : {0, 4, 10}) {
        const app::Scenario scenario = ParseScenario("lives " + std::to_string(lives));
        ASSERT_EQ(scenario.steps.size(), 1u);
        EXPECT_EQ(StepName(scenario.steps[0]), "lives");
        EXPECT_EQ(As<steps::Lives>(scenario.steps[0]).lives, lives);
    }
}

// 0 and 1000000 are the ends of the accepted range. The digit separators exist only in the C++
// literal; std::to_string writes plain digits into the script.
TEST(ScenarioTest, ReadsTheRunnerCoinsToSet) {
    for (const int coins : {0, 60, 1'000'000}) {
        const app::Scenario scenario = ParseScenario("runner-coins " + std::to_string(coins));
        ASSERT_EQ(scenario.steps.size(), 1u);
        EXPECT_EQ(StepName(scenario.steps[0]), "runner-coins");
        EXPECT_EQ(As<steps::RunnerCoins>(scenario.steps[0]).coins, coins);
    }
}

// In a tower line the last two words are the ground point and everything between the step's name
// and them is the tower's name, so "tower Big Gun 1 2" gives "Big Gun". Upgrade and sell take the
// point alone.
TEST(ScenarioTest, ReadsTheTowerStepsNameAndGroundPoint) {
    const app::Scenario scenario =
        ParseScenario("tower Archer 3.5 -2\ntower Big Gun 1 2\nupgrade 3.5 -2\nsell -1 0.25\n");
    ASSERT_EQ(scenario.steps.size(), 4u);
    EXPECT_EQ(StepName(scenario.steps[0]), "tower");
    EXPECT_EQ(As<steps::Tower>(scenario.steps[0]).towerName, "Archer");
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(As<steps::Tower>(scenario.steps[0]).ground, (engine::Vector2{3.5f, -2}));
    EXPECT_EQ(As<steps::Tower>(scenario.steps[1]).towerName, "Big Gun");  // a name may hold blanks
    EXPECT_EQ(StepName(scenario.steps[2]), "upgrade");
    EXPECT_EQ(As<steps::Upgrade>(scenario.steps[2]).ground, (engine::Vector2{3.5f, -2}));
    EXPECT_EQ(StepName(scenario.steps[3]), "sell");
    EXPECT_EQ(As<steps::Sell>(scenario.steps[3]).ground, (engine::Vector2{-1, 0.25f}));
}

// The last word is the bound in seconds and everything before it is the text to wait for. The
// second line separates them with a tab and uses "2/3" as its text, which shows that digits in a
// text are not mistaken for the bound.
TEST(ScenarioTest, ReadsTheTextAWaitUntilWaitsForAndItsBound) {
    const app::Scenario scenario =
        ParseScenario("wait-until MEADOW HOLD COMPLETE! 120\nwait-until 2/3\t0.5\n");
    ASSERT_EQ(scenario.steps.size(), 2u);
    EXPECT_EQ(StepName(scenario.steps[0]), "wait-until");
    EXPECT_EQ(As<steps::WaitUntil>(scenario.steps[0]).shown,
              "MEADOW HOLD COMPLETE!");  // a text may hold blanks
    EXPECT_DOUBLE_EQ(As<steps::WaitUntil>(scenario.steps[0]).seconds, 120);
    EXPECT_EQ(As<steps::WaitUntil>(scenario.steps[1]).shown, "2/3");
    EXPECT_DOUBLE_EQ(As<steps::WaitUntil>(scenario.steps[1]).seconds, 0.5);
}

// A step type without a row could never be read or run, and two rows of one name would leave
// one of them unreachable.
TEST(ScenarioTest, EveryStepHasOneRowAndEveryNameOneStep) {
    // Holds the variant index each row reads into, so a repeated insert reveals a second row for
    // the same step type.
    std::set<std::size_t> actions;
    std::set<std::string_view> names;
    for (const app::StepRow& row : app::StepRows()) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_TRUE(actions.insert(row.action).second) << "a second row reads into this step";
        EXPECT_TRUE(names.insert(row.name).second) << "a second row of this name";
        // Both are called through the row when a step is read or run, so neither may be left
        // empty.
        EXPECT_TRUE(row.read && row.run);
    }
    // Goes over the variant's alternatives rather than the rows, because a missing row can't be
    // noticed by walking the rows. A type added to StepAction without a row fails here, with its
    // index in the message.
    for (std::size_t action = 0; action < std::variant_size_v<app::StepAction>; ++action)
        EXPECT_TRUE(actions.contains(action)) << "no row reads into step type " << action;
}

TEST(ScenarioTest, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers) {
    const app::Scenario scenario = ParseScenario(
        "# the road\n"
        "\n"
        "click Play   # the main page\r\n"
        "   \t\n"
        "    # indented comment\n"
        "expect Forest Trail#1\n");
    ASSERT_EQ(scenario.steps.size(), 2u);
    EXPECT_EQ(scenario.steps[0].line, 3);
    EXPECT_EQ(scenario.steps[0].text, "click Play");
    EXPECT_EQ(scenario.steps[1].line, 6);
    EXPECT_EQ(scenario.steps[1].argument, "Forest Trail#1");
}

// With no blank before it, the hash belongs to the word, so the argument is "3#x", which is not a
// whole number. Cutting the line at any hash would quietly accept it as 3 frames.
TEST(ScenarioTest, ALineWhoseNumberRunsIntoACommentWithoutABlankIsMalformed) {
    const auto error = testsupport::Thrown<ScenarioError>([] { ParseScenario("frames 3#x"); });
    ASSERT_TRUE(error);
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
    // addresses.
    EXPECT_STREQ(error->what(),
                 "scenario line 1: frames takes a whole number from 1 to 100000, not '3#x'");
}

// A script that must be refused, with the line to blame and the complete message. Since messages
// are compared whole, any change to their wording in the parser has to be repeated in the table.
struct BadScript {
    const char* name;
    const char* script;
    // Checked against the error's own line() as well as being part of the message, so the two
    // can't drift apart.
    int line;
    const char* message;
};

void PrintTo(const BadScript& c, std::ostream* os) {
    *os << c.name;
}

class ScenarioErrorTest : public testing::TestWithParam<BadScript> {};

// The script is printed if nothing was thrown, because there is then no message to show what the
// parser made of it.
TEST_P(ScenarioErrorTest, NamesTheLineAndWhatIsWrong) {
    const BadScript& c = GetParam();
    const auto error = testsupport::Thrown<ScenarioError>([&] { ParseScenario(c.script); });
    ASSERT_TRUE(error) << c.script;
    EXPECT_EQ(error->line(), c.line);
    EXPECT_STREQ(error->what(), c.message);
}

// Missing arguments ("needs ...") and wrong ones ("takes ..., not '...'") have separate messages,
// so many steps have a row for each. Limits are tested just past the edge, such as 100001 frames;
// 99999999999 also goes beyond what an int holds and must give the same message. A wrong word
// count quotes the whole argument ('1 2 0'), while a bad coordinate or button quotes only that
// word ('left'). Some literals are split because a hex escape swallows every hex digit after it:
// "\xBF" directly followed by "frames" would take in the f.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ScenarioErrorTest,
    testing::Values(
        BadScript{"UnknownStep", "click Play\n# fine so far\njump 3\n", 3,
                  "scenario line 3: unknown step 'jump'"},
        BadScript{"StepNamesAreLowerCase", "Click Play", 1,
                  "scenario line 1: unknown step 'Click'"},
        BadScript{"ClickWithoutALabel", "\n\nclick   # nothing to click\n", 3,
                  "scenario line 3: click needs a button's label or name"},
        BadScript{"KeyWithoutAName", "key", 1, "scenario line 1: key needs a key name"},
        BadScript{"UnknownKey", "key Jump", 1, "scenario line 1: unknown key 'Jump'"},
        BadScript{"WaitWithoutSeconds", "wait", 1,
                  "scenario line 1: wait needs a number of seconds"},
        BadScript{
            "WaitForWords", "wait soon", 1,
            "scenario line 1: wait takes a number of seconds above 0 and at most 3600, not 'soon'"},
        BadScript{
            "WaitForNothing", "wait 0", 1,
            "scenario line 1: wait takes a number of seconds above 0 and at most 3600, not '0'"},
        BadScript{
            "WaitForever", "wait inf", 1,
            "scenario line 1: wait takes a number of seconds above 0 and at most 3600, not 'inf'"},
        BadScript{
            "WaitWithAUnit", "wait 2s", 1,
            "scenario line 1: wait takes a number of seconds above 0 and at most 3600, not '2s'"},
        // Hours of frames for a slip of the keyboard.
        BadScript{"WaitPastAnHour", "wait 3600.5", 1,
                  "scenario line 1: wait takes a number of seconds above 0 and at most 3600, not "
                  "'3600.5'"},
        BadScript{"WaitForAges", "wait 1e300", 1,
                  "scenario line 1: wait takes a number of seconds above 0 and at most 3600, not "
                  "'1e300'"},
        BadScript{"WaitUntilWithoutAnything", "wait-until", 1,
                  "scenario line 1: wait-until needs a text and a number of seconds"},
        BadScript{"WaitUntilWithoutSeconds", "wait-until Ready", 1,
                  "scenario line 1: wait-until takes a text and a number of seconds above 0 and "
                  "at most 3600, not 'Ready'"},
        BadScript{"WaitUntilWithoutAText", "wait-until 30", 1,
                  "scenario line 1: wait-until takes a text and a number of seconds above 0 and "
                  "at most 3600, not '30'"},
        BadScript{"WaitUntilForNothing", "wait-until Ready 0", 1,
                  "scenario line 1: wait-until takes a text and a number of seconds above 0 and "
                  "at most 3600, not 'Ready 0'"},
        BadScript{"WaitUntilPastAnHour", "wait-until Ready 3600.5", 1,
                  "scenario line 1: wait-until takes a text and a number of seconds above 0 and "
                  "at most 3600, not 'Ready 3600.5'"},
        BadScript{"FramesPastTheMost", "frames 100001", 1,
                  "scenario line 1: frames takes a whole number from 1 to 100000, not '100001'"},
        BadScript{"FramesAsManyAsAnIntHolds", "frames 2147483647", 1,
                  "scenario line 1: frames takes a whole number from 1 to 100000, not "
                  "'2147483647'"},
        BadScript{"FramesBeyondAnInt", "frames 99999999999", 1,
                  "scenario line 1: frames takes a whole number from 1 to 100000, not "
                  "'99999999999'"},
        // What a message quotes is escaped, so the message stays one readable line.
        BadScript{"AStepOfControlBytes", "ju\x01mp\x7f\x1b[2J", 1,
                  "scenario line 1: unknown step 'ju\\x01mp\\x7F\\x1B[2J'"},
        BadScript{"AKeyOfRawBytes",
                  "key \xff\xfe"
                  "A\xc3",
                  1, "scenario line 1: unknown key '\\xFF\\xFEA\\xC3'"},
        // Only at the very start is a byte-order mark skipped.
        BadScript{"AByteOrderMarkOnALaterLine",
                  "frames 1\n\xEF\xBB\xBF"
                  "frames 1",
                  2,
                  "scenario line 2: unknown step '\xEF\xBB\xBF"
                  "frames'"},
        BadScript{"FramesInParts", "frames 2.5", 1,
                  "scenario line 1: frames takes a whole number from 1 to 100000, not '2.5'"},
        BadScript{"NegativeFrames", "frames -1", 1,
                  "scenario line 1: frames takes a whole number from 1 to 100000, not '-1'"},
        BadScript{"ExpectWithoutAText", "expect", 1, "scenario line 1: expect needs a text"},
        BadScript{"ExpectSceneWithoutAName", "expect-scene", 1,
                  "scenario line 1: expect-scene needs a scene name"},
        BadScript{"TouchWithoutAName", "touch", 1, "scenario line 1: touch needs an object name"},
        BadScript{"AdsWithoutASetting", "ads", 1, "scenario line 1: ads needs 'ready' or 'none'"},
        BadScript{"AdsOfAnotherKind", "ads rewarded", 1,
                  "scenario line 1: ads takes 'ready' or 'none', not 'rewarded'"},
        BadScript{"AdsSettingsAreLowerCase", "ads Ready", 1,
                  "scenario line 1: ads takes 'ready' or 'none', not 'Ready'"},
        BadScript{"MouseDownWithoutAPoint", "mouse-down", 1,
                  "scenario line 1: mouse-down needs a screen point X Y"},
        BadScript{"MouseDownWithOneCoordinate", "mouse-down 100", 1,
                  "scenario line 1: mouse-down takes X Y and an optional button, not '100'"},
        BadScript{"MouseDownInWords", "mouse-down left top", 1,
                  "scenario line 1: mouse-down takes screen coordinates in pixels, not 'left'"},
        BadScript{"MouseDownAtInfinity", "mouse-down 10 inf", 1,
                  "scenario line 1: mouse-down takes screen coordinates in pixels, not 'inf'"},
        BadScript{"MouseDownWithAFourthButton", "mouse-down 10 10 3", 1,
                  "scenario line 1: the mouse buttons are 0 (left), 1 (right) and 2 (middle), "
                  "not '3'"},
        BadScript{"MouseMoveWithAButton", "mouse-move 1 2 0", 1,
                  "scenario line 1: mouse-move takes X Y, not '1 2 0'"},
        BadScript{"MouseUpByName", "mouse-up left", 1,
                  "scenario line 1: the mouse buttons are 0 (left), 1 (right) and 2 (middle), "
                  "not 'left'"},
        BadScript{"MouseUpTwoButtons", "mouse-up 0 1", 1,
                  "scenario line 1: mouse-up takes an optional button, not '0 1'"},
        BadScript{"WheelWithoutNotches", "wheel", 1,
                  "scenario line 1: wheel needs a number of notches"},
        BadScript{"WheelStandingStill", "wheel 0", 1,
                  "scenario line 1: wheel takes a number of notches other than 0, not '0'"},
        BadScript{"WheelInWords", "wheel up", 1,
                  "scenario line 1: wheel takes a number of notches other than 0, not 'up'"},
        BadScript{"FingerDownWithoutAPoint", "finger-down 1", 1,
                  "scenario line 1: finger-down takes a finger and X Y, not '1'"},
        BadScript{"ANegativeFinger", "finger-down -1 5 5", 1,
                  "scenario line 1: a finger is a whole number from 0 up, not '-1'"},
        BadScript{"AFingerInParts", "finger-up 1.5", 1,
                  "scenario line 1: a finger is a whole number from 0 up, not '1.5'"},
        BadScript{"FingerMoveInWords", "finger-move 0 x 5", 1,
                  "scenario line 1: finger-move takes screen coordinates in pixels, not 'x'"},
        BadScript{"AFingerFarBeyondAnyScreen", "finger-move 0 1e20 5", 1,
                  "scenario line 1: finger-move takes screen coordinates of at most 1000000 "
                  "pixels either way, not '1e20'"},
        BadScript{"AMouseJustBeyondTheFarthestPoint", "mouse-move 10 -1000001", 1,
                  "scenario line 1: mouse-move takes screen coordinates of at most 1000000 "
                  "pixels either way, not '-1000001'"},
        BadScript{"FingerUpWithoutAFinger", "finger-up", 1,
                  "scenario line 1: finger-up needs a finger"},
        BadScript{"HoldWithoutSeconds", "hold Space", 1,
                  "scenario line 1: hold takes a key name and a number of seconds, not 'Space'"},
        BadScript{"HoldAnUnknownKey", "hold Jump 1", 1, "scenario line 1: unknown key 'Jump'"},
        BadScript{"HoldForNothing", "hold Space 0", 1,
                  "scenario line 1: hold takes a number of seconds above 0 and at most 3600, not "
                  "'0'"},
        BadScript{"HoldPastAnHour", "hold Space 3601", 1,
                  "scenario line 1: hold takes a number of seconds above 0 and at most 3600, not "
                  "'3601'"},
        BadScript{"TapWithoutAName", "tap", 1, "scenario line 1: tap needs an object name"},
        BadScript{"DragWithoutATarget", "drag Handle", 1,
                  "scenario line 1: drag takes an object name and another object's name or X "
                  "Y, not 'Handle'"},
        BadScript{"DragBetweenThreeNames", "drag Handle Bin Box", 1,
                  "scenario line 1: drag takes an object name and another object's name or X "
                  "Y, not 'Handle Bin Box'"},
        BadScript{"DragToAPointWithoutAName", "drag 10 20", 1,
                  "scenario line 1: drag takes an object name and another object's name or X "
                  "Y, not '10 20'"},
        BadScript{"SetWithoutAnything", "set", 1,
                  "scenario line 1: set needs a control's name and a value"},
        BadScript{"SetWithoutAValue", "set MasterVolume", 1,
                  "scenario line 1: set MasterVolume needs a value"},
        BadScript{
            "AdvanceWithoutAUnit", "advance 6", 1,
            "scenario line 1: advance takes a duration such as 6h, 30m, 1d or 2h30m, not '6'"},
        BadScript{
            "AdvanceByAnUnknownUnit", "advance 2w", 1,
            "scenario line 1: advance takes a duration such as 6h, 30m, 1d or 2h30m, not '2w'"},
        BadScript{
            "AdvanceByNothing", "advance 0h", 1,
            "scenario line 1: advance takes a duration such as 6h, 30m, 1d or 2h30m, not '0h'"},
        BadScript{
            "AdvanceBack", "advance -1h", 1,
            "scenario line 1: advance takes a duration such as 6h, 30m, 1d or 2h30m, not '-1h'"},
        BadScript{"AdvanceWithASpace", "advance 1h 30m", 1,
                  "scenario line 1: advance takes a duration such as 6h, 30m, 1d or 2h30m, not "
                  "'1h 30m'"},
        BadScript{"LivesAboveTen", "lives 11", 1,
                  "scenario line 1: lives takes a whole number from 0 to 10, not '11'"},
        BadScript{"NegativeLives", "lives -1", 1,
                  "scenario line 1: lives takes a whole number from 0 to 10, not '-1'"},
        BadScript{"NegativeRunnerCoins", "runner-coins -5", 1,
                  "scenario line 1: runner-coins takes a whole number from 0 to 1000000, not "
                  "'-5'"},
        BadScript{"RunnerCoinsInWords", "runner-coins many", 1,
                  "scenario line 1: runner-coins takes a whole number from 0 to 1000000, not "
                  "'many'"},
        BadScript{"TowerWithoutAPoint", "tower Archer", 1,
                  "scenario line 1: tower takes a tower's name and a ground point X Z, not "
                  "'Archer'"},
        BadScript{"TowerWithoutAName", "tower 1 2", 1,
                  "scenario line 1: tower takes a tower's name and a ground point X Z, not '1 2'"},
        BadScript{"UpgradeByName", "upgrade Archer", 1,
                  "scenario line 1: upgrade takes a ground point X Z, not 'Archer'"},
        BadScript{"SellAtThreeNumbers", "sell 1 2 3", 1,
                  "scenario line 1: sell takes a ground point X Z, not '1 2 3'"},
        BadScript{"SellWithNothing", "sell", 1, "scenario line 1: sell needs a ground point X Z"},
        // The first bad line is the one reported.
        BadScript{
            "TheFirstBadLineIsReported", "frames 1\nwait x\njump\n", 2,
            "scenario line 2: wait takes a number of seconds above 0 and at most 3600, not 'x'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The mark's three bytes are dropped before the first line is read, so "frames" is recognised and
// the line numbers don't shift. The same bytes on a later line become part of the step's name, as
// a row of the error table shows.
TEST(ScenarioTest, AByteOrderMarkAtTheStartIsSkipped) {
    const app::Scenario scenario = ParseScenario(
        "\xEF\xBB\xBF"
        "frames 2\nexpect Play\n");
    ASSERT_EQ(scenario.steps.size(), 2u);
    EXPECT_EQ(StepName(scenario.steps[0]), "frames");
    EXPECT_EQ(scenario.steps[0].line, 1);
    EXPECT_EQ(scenario.steps[1].line, 2);
}

// The line is ten million characters long, yet the message holds only the first 60 and three dots,
// so the size of an error doesn't grow with the size of the script.
TEST(ScenarioTest, AVeryLongLineIsQuotedOnlyInPart) {
    const std::string step(10'000'000, 'x');
    const auto error = testsupport::Thrown<ScenarioError>([&] { ParseScenario(step); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->what(), "scenario line 1: unknown step '" + std::string(60, 'x') + "...'");
}

// Uses std::string for the texts because one of them contains a NUL, at which a C string would
// end.
struct ExcerptCase {
    const char* name;
    std::string text;
    std::string excerpt;
};

void PrintTo(const ExcerptCase& c, std::ostream* os) {
    *os << c.name;
}

class ExcerptTest : public testing::TestWithParam<ExcerptCase> {};

// Calls Excerpt directly, so the escaping and cutting that the parser's messages display can be
// tested without building a malformed script around each text.
TEST_P(ExcerptTest, QuotesAShortEscapedPiece) {
    EXPECT_EQ(app::Excerpt(GetParam().text), GetParam().excerpt);
}

// Well-formed UTF-8 letters pass through, while bytes that don't form one are escaped one by one:
// a lone continuation byte, a sequence cut short, an overlong form, a surrogate (ED A0 80 is
// U+D800) or a value above U+10FFFF (F4 90 80 80 is U+110000). C2 85 is valid UTF-8 but encodes
// the control character U+0085, so it is escaped as well. The limit is 60 characters: 60 stay
// whole and 61 are cut. In the last row 59 letters and one escaped byte fill it, so "\x02" gives
// way to the dots.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExcerptTest,
    testing::Values(ExcerptCase{"PlainText", "Tap to Start", "Tap to Start"},
                    ExcerptCase{"Empty", "", ""},
                    ExcerptCase{"ATabAndANul", std::string("a\tb\0c", 5), "a\\x09b\\x00c"},
                    ExcerptCase{"DeleteAndEscape", "\x7f\x1b", "\\x7F\\x1B"},
                    // A backslash is escaped too, so "\\x41" in a message is always one byte.
                    ExcerptCase{"ABackslash", "C:\\x41", "C:\\\\x41"},
                    // Letters beyond ASCII stay as they are.
                    ExcerptCase{"Utf8Letters", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\xBA",
                                "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\xBA"},
                    ExcerptCase{"AC1Control", "a\xC2\x85z", "a\\xC2\\x85z"},
                    ExcerptCase{"AStrayContinuationByte", "a\x80z", "a\\x80z"},
                    ExcerptCase{"ACutShortSequence", "a\xE2\x82", "a\\xE2\\x82"},
                    ExcerptCase{"AnOverlongSlash", "\xC0\xAF", "\\xC0\\xAF"},
                    ExcerptCase{"ASurrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
                    ExcerptCase{"BeyondUnicode", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
                    ExcerptCase{"SixtyCharactersWhole", std::string(60, 'a'), std::string(60, 'a')},
                    ExcerptCase{"SixtyOneCut", std::string(61, 'a'), std::string(60, 'a') + "..."},
                    // Characters are counted, not bytes, and an escaped byte counts as one.
                    ExcerptCase{"SixtyLettersOfTwoBytes",
                                std::string(30, 'x') +
                                    [] {
                                        // Built in a loop because std::string can repeat only a
                                        // single char, and this letter takes two bytes.
                                        std::string e;
                                        // 30 plus 40 letters make 70 characters in 110 bytes,
                                        // which is past the limit of 60 characters.
                                        for (int i = 0; i < 40; ++i)
                                            e += "\xC3\xA9";
                                        return e;
                                    }(),
                                std::string(30, 'x') +
                                    [] {
                                        std::string e;
                                        // 30 plus 30 letters are the 60 that remain, 90 bytes in
                                        // all. Counting bytes would have stopped after only 15 of
                                        // the two-byte letters.
                                        for (int i = 0; i < 30; ++i)
                                            e += "\xC3\xA9";
                                        return e + "...";
                                    }()},
                    ExcerptCase{"ControlBytesCountAsOne", std::string(59, 'a') + "\x01\x02",
                                std::string(59, 'a') + "\\x01..."}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds a whole list of names and the single string they must be joined into.
struct NameListCase {
    const char* name;
    std::vector<std::string> names;
    std::string list;
};

void PrintTo(const NameListCase& c, std::ostream* os) {
    *os << c.name;
}

class NameListTest : public testing::TestWithParam<NameListCase> {};

// The list is built without quotation marks; each name is escaped and shortened in the same way as
// an excerpt, and the names are joined with a comma and a blank.
TEST_P(NameListTest, ListsAFewNamesQuotedAndCountsTheRest) {
    EXPECT_EQ(app::NameList(GetParam().names), GetParam().list);
}

// Ten names are the most that are written out: ten appear whole, and of twelve the last two become
// "and 2 more", with no comma before it. An empty list gives the word "none" and not an empty
// string. The last row checks that the 60-character limit applies to each name and not to the
// joined text.
INSTANTIATE_TEST_SUITE_P(
    Names, NameListTest,
    testing::Values(NameListCase{"None", {}, "none"},
                    NameListCase{"AFew", {"Pond", "Den", "Buy"}, "Pond, Den, Buy"},
                    NameListCase{"TenWhole",
                                 {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
                                 "a, b, c, d, e, f, g, h, i, j"},
                    NameListCase{"TwelveCut",
                                 {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"},
                                 "a, b, c, d, e, f, g, h, i, j and 2 more"},
                    NameListCase{"EachQuotedInPart",
                                 {"\x1B[2J", std::string(61, 'x')},
                                 "\\x1B[2J, " + std::string(60, 'x') + "..."}),
    [](const auto& info) { return std::string(info.param.name); });

// The script is the complete text, steps included, since what stands before the first step decides
// the summary.
struct SummaryCase {
    const char* name;
    const char* script;
    const char* summary;
};

void PrintTo(const SummaryCase& c, std::ostream* os) {
    *os << c.name;
}

class ScenarioSummaryTest : public testing::TestWithParam<SummaryCase> {};

// Works on the raw script, because the parsed steps no longer contain its comments.
TEST_P(ScenarioSummaryTest, IsTheFirstCommentParagraphJoined) {
    EXPECT_EQ(app::ScenarioSummary(GetParam().script), GetParam().summary);
}

// The hash and the blanks after it are removed from each line, and the lines are joined with one
// blank, whether they end in \n, \r\n or \r. A blank line, a hash with nothing after it or a step
// ends the paragraph. When a step comes first the summary is empty, even if a comment follows.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScenarioSummaryTest,
    testing::Values(SummaryCase{"OneLine", "# The road.\nframes 1\n", "The road."},
                    SummaryCase{"Lines", "# The road, won\n#   and kept.\r\nframes 1\n",
                                "The road, won and kept."},
                    SummaryCase{"CarriageReturns", "# The road,\r# won.\r", "The road, won."},
                    SummaryCase{"UpToABlankLine", "# The road.\n\n# How.\n", "The road."},
                    SummaryCase{"UpToAnEmptyComment", "# The road.\n#\n# How.\n", "The road."},
                    SummaryCase{"UpToAStep", "# The road.\nframes 1\n# How.\n", "The road."},
                    SummaryCase{"NoComment", "frames 1\n# The road.\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedScenarioTest, EveryShippedScenarioReads) {
    // The loop below would pass on an empty list without checking anything, so one known name is
    // looked up first.
    ASSERT_NE(app::FindShippedScenario("mission-win"), nullptr);
    for (const app::ShippedScenario& shipped : app::ShippedScenarios()) {
        // Adds the scenario's name to any expectation that fails in this pass; without it the
        // failure would not say which script was meant.
        SCOPED_TRACE(std::string(shipped.name));
        // A script that can't be parsed makes ParseScenario throw, which ends the test there and
        // leaves the later scripts unchecked. The expectation itself catches a script that parses
        // but holds only comments and blank lines.
        EXPECT_FALSE(ParseScenario(shipped.text).steps.empty());
        // A shipped script must therefore open with a comment before its first step, as the
        // summary would otherwise be empty.
        EXPECT_FALSE(app::ScenarioSummary(shipped.text).empty()) << "a first-line summary";
    }
}

}  // namespace
