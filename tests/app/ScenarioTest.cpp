#include "Scenario.h"

#include "support/Throws.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using app::ParseScenario;
using app::ScenarioError;
using app::StepKind;
using engine::KeyCode;

struct StepCase {
    const char* name;
    const char* line;
    StepKind kind;
    const char* argument;
    KeyCode key = KeyCode::None;
    double seconds = 0;
    int frames = 0;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class ScenarioStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(ScenarioStepTest, ReadsTheStepAndItsArgument) {
    const StepCase& c = GetParam();
    const app::Scenario scenario = ParseScenario(c.line);
    ASSERT_EQ(scenario.steps.size(), 1u);
    const app::Step& step = scenario.steps[0];
    EXPECT_EQ(step.kind, c.kind);
    EXPECT_EQ(step.argument, c.argument);
    EXPECT_EQ(step.key, c.key);
    EXPECT_DOUBLE_EQ(step.seconds, c.seconds);
    EXPECT_EQ(step.frames, c.frames);
    EXPECT_EQ(step.line, 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ScenarioStepTest,
    testing::Values(
        StepCase{"ClickByLabel", "click Tap to Start", StepKind::Click, "Tap to Start"},
        StepCase{"ClickWithBlanksAround", "click   PlayButton  ", StepKind::Click, "PlayButton"},
        StepCase{"Key", "key Escape", StepKind::Key, "Escape", KeyCode::Escape},
        StepCase{"Wait", "wait 4.5", StepKind::Wait, "4.5", KeyCode::None, 4.5},
        StepCase{"Frames", "frames 12", StepKind::Frames, "12", KeyCode::None, 0, 12},
        StepCase{"Expect", "expect Loading progress", StepKind::Expect, "Loading progress"},
        StepCase{"ExpectWithAHashInAWord", "expect Level#2", StepKind::Expect, "Level#2"},
        StepCase{"ExpectScene", "expect-scene MainMenu", StepKind::ExpectScene, "MainMenu"},
        StepCase{"TouchAfterATab", "touch\tFinishLine", StepKind::Touch, "FinishLine"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AdsCase {
    const char* line;
    bool ready;
};

class ScenarioAdsTest : public testing::TestWithParam<AdsCase> {};

TEST_P(ScenarioAdsTest, ReadsWhetherAdsAreReady) {
    const app::Scenario scenario = ParseScenario(GetParam().line);
    ASSERT_EQ(scenario.steps.size(), 1u);
    EXPECT_EQ(scenario.steps[0].kind, StepKind::Ads);
    EXPECT_EQ(scenario.steps[0].adsReady, GetParam().ready);
}

INSTANTIATE_TEST_SUITE_P(Settings, ScenarioAdsTest,
                         testing::Values(AdsCase{"ads ready", true}, AdsCase{"ads none", false}),
                         [](const auto& info) { return info.param.ready ? "Ready" : "None"; });

struct SetCase {
    const char* line;
    const char* control;
    const char* value;
};

class ScenarioSetTest : public testing::TestWithParam<SetCase> {};

TEST_P(ScenarioSetTest, ReadsTheControlsNameAndTheRestAsItsValue) {
    const app::Scenario scenario = ParseScenario(GetParam().line);
    ASSERT_EQ(scenario.steps.size(), 1u);
    EXPECT_EQ(scenario.steps[0].kind, StepKind::Set);
    EXPECT_EQ(scenario.steps[0].control, GetParam().control);
    EXPECT_EQ(scenario.steps[0].value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Controls, ScenarioSetTest,
                         testing::Values(SetCase{"set MasterVolume 0.5", "MasterVolume", "0.5"},
                                         SetCase{"set Quality  Very High ", "Quality", "Very High"},
                                         SetCase{"set\tPostProcessing\toff", "PostProcessing",
                                                 "off"}));

struct DurationCase {
    const char* line;
    double seconds;
};

class ScenarioAdvanceTest : public testing::TestWithParam<DurationCase> {};

TEST_P(ScenarioAdvanceTest, ReadsTheDurationInSeconds) {
    const app::Scenario scenario = ParseScenario(GetParam().line);
    ASSERT_EQ(scenario.steps.size(), 1u);
    EXPECT_EQ(scenario.steps[0].kind, StepKind::Advance);
    EXPECT_DOUBLE_EQ(scenario.steps[0].seconds, GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Durations, ScenarioAdvanceTest,
    testing::Values(DurationCase{"advance 6h", 21600}, DurationCase{"advance 30m", 1800},
                    DurationCase{"advance 1d", 86400}, DurationCase{"advance 90s", 90},
                    DurationCase{"advance 2h30m", 9000}, DurationCase{"advance 1d0h1s", 86401}));

TEST(ScenarioTest, ReadsTheLivesToSet) {
    for (const int lives : {0, 4, 10}) {
        const app::Scenario scenario = ParseScenario("lives " + std::to_string(lives));
        ASSERT_EQ(scenario.steps.size(), 1u);
        EXPECT_EQ(scenario.steps[0].kind, StepKind::Lives);
        EXPECT_EQ(scenario.steps[0].lives, lives);
    }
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

TEST(ScenarioTest, ALineWhoseNumberRunsIntoACommentWithoutABlankIsMalformed) {
    const auto error = testsupport::Thrown<ScenarioError>([] { ParseScenario("frames 3#x"); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "scenario line 1: frames takes a positive whole number, not '3#x'");
}

struct BadScript {
    const char* name;
    const char* script;
    int line;
    const char* message;
};

void PrintTo(const BadScript& c, std::ostream* os) {
    *os << c.name;
}

class ScenarioErrorTest : public testing::TestWithParam<BadScript> {};

TEST_P(ScenarioErrorTest, NamesTheLineAndWhatIsWrong) {
    const BadScript& c = GetParam();
    const auto error = testsupport::Thrown<ScenarioError>([&] { ParseScenario(c.script); });
    ASSERT_TRUE(error) << c.script;
    EXPECT_EQ(error->line(), c.line);
    EXPECT_STREQ(error->what(), c.message);
}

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
        BadScript{"WaitForWords", "wait soon", 1,
                  "scenario line 1: wait takes a positive number of seconds, not 'soon'"},
        BadScript{"WaitForNothing", "wait 0", 1,
                  "scenario line 1: wait takes a positive number of seconds, not '0'"},
        BadScript{"WaitForever", "wait inf", 1,
                  "scenario line 1: wait takes a positive number of seconds, not 'inf'"},
        BadScript{"WaitWithAUnit", "wait 2s", 1,
                  "scenario line 1: wait takes a positive number of seconds, not '2s'"},
        BadScript{"FramesInParts", "frames 2.5", 1,
                  "scenario line 1: frames takes a positive whole number, not '2.5'"},
        BadScript{"NegativeFrames", "frames -1", 1,
                  "scenario line 1: frames takes a positive whole number, not '-1'"},
        BadScript{"ExpectWithoutAText", "expect", 1, "scenario line 1: expect needs a text"},
        BadScript{"ExpectSceneWithoutAName", "expect-scene", 1,
                  "scenario line 1: expect-scene needs a scene name"},
        BadScript{"TouchWithoutAName", "touch", 1, "scenario line 1: touch needs an object name"},
        BadScript{"AdsWithoutASetting", "ads", 1, "scenario line 1: ads needs 'ready' or 'none'"},
        BadScript{"AdsOfAnotherKind", "ads rewarded", 1,
                  "scenario line 1: ads takes 'ready' or 'none', not 'rewarded'"},
        BadScript{"AdsSettingsAreLowerCase", "ads Ready", 1,
                  "scenario line 1: ads takes 'ready' or 'none', not 'Ready'"},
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
        // The first bad line is the one reported.
        BadScript{"TheFirstBadLineIsReported", "frames 1\nwait x\njump\n", 2,
                  "scenario line 2: wait takes a positive number of seconds, not 'x'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedScenarioTest, EveryShippedScenarioReads) {
    ASSERT_NE(app::FindShippedScenario("mission-win"), nullptr);
    for (const app::ShippedScenario& shipped : app::ShippedScenarios()) {
        SCOPED_TRACE(std::string(shipped.name));
        EXPECT_FALSE(ParseScenario(shipped.text).steps.empty());
        EXPECT_FALSE(app::ScenarioSummary(shipped.text).empty()) << "a first-line summary";
    }
}

}  // namespace
