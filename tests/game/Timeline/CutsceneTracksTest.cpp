// The cutscene tracks: time-machine clips (markers, jumps to a time or a marker on a
// condition, pauses), their names and conditions, and script-control clips that switch the
// player's input.

#include "Timeline/CutsceneScriptControl/CutsceneScriptControlClip.h"
#include "Timeline/CutsceneScriptControl/CutsceneScriptControlMixerBehaviour.h"
#include "Timeline/CutsceneScriptControl/CutsceneScriptControlTrack.h"
#include "Timeline/TimeMachine/TimeMachineClip.h"
#include "Timeline/TimeMachine/TimeMachineMixerBehaviour.h"
#include "Timeline/TimeMachine/TimeMachineTrack.h"

#include "support/EngineTest.h"

#include "engine/animation/Timeline.h"
#include "engine/packages/animal/InputEvents.h"
#include "engine/packages/animal/Stats.h"
#include "engine/packages/animal/Variables.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::PlayableDirector;
using ::testing::ElementsAre;
using Action = TimeMachineClip::TimeMachineAction;
using Condition = TimeMachineClip::Condition;
using Comparison = TimeMachineClip::FloatVarCondition;

// Plays a timeline with one time-machine track on a director, and records each time jump as text
// such as "5 to 3". Tests add their clips after construction and before Play.
class CutsceneTest : public testsupport::EngineTest {
protected:
    // The member initializers below run before this body, so the timeline already exists when the
    // director is given it.
    CutsceneTest() {
        LoadScene("Cutscene", [this] {
            director = &GameObject::Create("Director").AddComponent<PlayableDirector>();
            director->playableAsset = timeline;
            input =
                &GameObject::Create("Player").AddComponent<engine::animal::InputEventListener>();
            // The script-control clips find the listener by this name, so it must match their
            // exposedName.
            director->SetReferenceValue("PlayerInput", engine::Ref<engine::Object>(input));
        });
        jumped = director->timeJumped.Subscribe([this](PlayableDirector&, double from, double to) {
            jumps.push_back(fmt::format("{:g} to {:g}", from, to));
        });
    }

    // Returns the clip for the test to fill in. Clips keep the order of these calls, which need
    // not be their order in time.
    TimeMachineClip& Clip(double start, double duration, Action action = Action::Marker) {
        auto& clip = flow.CreateClip<TimeMachineClip>(start, duration);
        clip.action = action;
        return clip;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const engine::TimelineClip& clip : flow.GetClips())
            names.push_back(clip.displayName);
        return names;
    }
    /// Plays and runs `frames` frames of 0.25 s.
    void Play(int frames) {
        // The first frame runs at time 0, so frame n stands at (n - 1) * 0.25 s: Play(5) ends at 1
        // s and Play(21) at 5 s.
        director->Play();
        Frames(frames, kFrame);
    }

    static constexpr double kFrame = 0.25;

    engine::TimelineAsset& timeline = engine.CreateAsset<engine::TimelineAsset>("Cutscene");
    // Must stay below timeline, since members are initialized in the order they are declared.
    TimeMachineTrack& flow = timeline.CreateTrack<TimeMachineTrack>("Flow");
    PlayableDirector* director = nullptr;
    engine::animal::InputEventListener* input = nullptr;
    engine::Subscription jumped;
    std::vector<std::string> jumps;
};

TEST_F(CutsceneTest, EachClipIsNamedByWhatItDoesWhenTheCutsceneIsBuilt) {
    Clip(0, 1).markerLabel = "Start";
    Clip(1, 1, Action::JumpToTime).timeToJumpTo = 2.5f;
    Clip(2, 1, Action::JumpToMarker).markerToJumpTo = "Start";
    Clip(3, 1, Action::Pause);
    Clip(4, 1, Action::JumpToTime).timeToJumpTo = 0;
    // Playing is enough to name the clips; no frame is run.
    director->Play();
    // The match is exact: a jump to a marker has a text-style selector after its arrow and two
    // spaces, while a jump to a time has one space and prints without trailing zeros.
    EXPECT_THAT(Names(),
                ElementsAre("\u25CF Start", "\u21A9 2.5", "\u21A9\uFE0E  Start", "||", "\u21A9 0"));
}

TEST_F(CutsceneTest, AMarkerDoesNothingAndAJumpGoesToTheEarliestMarkerOfItsLabelInTrackOrder) {
    Clip(3, 1).markerLabel = "Den";
    Clip(1, 1).markerLabel = "Den";  // later in the track, though earlier in time
    auto& jump = Clip(5, 1, Action::JumpToMarker);
    jump.markerToJumpTo = "Den";
    Play(21);  // 5 s on
    EXPECT_THAT(jumps, ElementsAre("5 to 3"));
}

TEST_F(CutsceneTest, AJumpBackRepeatsEachTimeThePlayheadComesBackWhileItsConditionHolds) {
    auto& jump = Clip(1, 0.5, Action::JumpToTime);
    jump.timeToJumpTo = 0.5f;
    // The frames stand at 0, 0.25, 0.5, 0.75 and 1, where it jumps to 0.5. After that come 0.75
    // and 1 again, twice over, which makes three jumps in nine frames.
    Play(9);  // at 1 s, then every other frame
    EXPECT_THAT(jumps, ElementsAre("1 to 0.5", "1 to 0.5", "1 to 0.5"));
}

TEST_F(CutsceneTest, AJumpWhoseConditionNeverHoldsIsIgnoredAndOneThatAlwaysDoesJumpsAtOnce) {
    auto& never = Clip(0, 1, Action::JumpToTime);
    never.condition = Condition::Never;
    never.timeToJumpTo = 3;
    auto& always = Clip(1.5, 1, Action::JumpToTime);
    always.timeToJumpTo = 4;
    // Carries the timeline on to 5 s, so the jump to 4 lands inside it.
    Clip(4, 1);
    Play(8);
    EXPECT_THAT(jumps, ElementsAre("1.5 to 4"));
}

TEST_F(CutsceneTest, AJumpToAMarkerNoClipRecordedStaysAndAnEmptyLabelFindsAnEmptyMarker) {
    auto& unknown = Clip(0, 1, Action::JumpToMarker);
    unknown.markerToJumpTo = "Nowhere";
    Play(5);
    EXPECT_TRUE(jumps.empty());

    // The empty label is a label like any other.
    Clip(1, 1, Action::JumpToMarker);
    // None of these clips is given a label, yet the jump passes over the jump clips at 0 and 1 and
    // goes to 3, so just the Marker clips are recorded as targets.
    Clip(3, 1);
    // Ends the first run, so the next Play starts from 0 and takes in the two clips just added.
    director->Stop();
    Play(6);
    EXPECT_THAT(jumps, ElementsAre("1 to 3"));
}

TEST_F(CutsceneTest, APauseStopsTheDirectorAndPausesAgainWhenResumedInside) {
    Clip(1, 1, Action::Pause);
    // Keeps the timeline going to 4 s, so the director can still be seen playing at 3.
    Clip(3, 1);
    Play(5);
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Paused);
    EXPECT_EQ(director->time(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Pause"));
    // Resuming moves one frame on, to 1.25 s, which is still inside the clip from 1 to 2, so it
    // pauses again.
    director->Resume();
    Frames(1, kFrame);
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Paused);
    EXPECT_EQ(director->time(), 1.25);
    // Moved past it, the cutscene goes on.
    director->set_time(2);
    director->Resume();
    Frames(4, kFrame);
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Playing);
    EXPECT_EQ(director->time(), 3);
}

TEST_F(CutsceneTest, TheConditionsVariablesAreResolvedThroughTheDirector) {
    auto& flag = engine.CreateAsset<engine::animal::BoolVar>("MetMother");
    auto& jump = Clip(0, 1, Action::JumpToTime);
    jump.timeToJumpTo = 3;
    jump.condition = Condition::MBoolVar;
    // The clip holds a name, not the variable; the director's table supplies the asset under that
    // name.
    jump.mBoolVar.exposedName = "Flag";
    jump.mBoolVarCompare = true;
    Clip(3, 1);
    director->SetReferenceValue("Flag", engine::Ref<engine::Object>(&flag));
    Play(2);
    EXPECT_TRUE(jumps.empty());
    flag.SetValue(true);  // read each frame
    // The frames at 0 and 0.25 s read false and stay. This one, at 0.5 s, is the first to read
    // true.
    Frames(1, kFrame);
    EXPECT_THAT(jumps, ElementsAre("0.5 to 3"));
}

// The conditions, read on a behaviour as a clip makes it.

class ConditionTest : public CutsceneTest {
protected:
    ConditionTest() {
        stats = &GameObject::Create("Cub").AddComponent<engine::animal::Stats>();
        stats->stats = {{"Stamina", 50, nullptr}};
    }
    // Fills in every reference whatever the condition, so the condition alone decides which one is
    // read.
    TimeMachineBehaviour Behaviour(Condition condition) {
        TimeMachineBehaviour behaviour;
        behaviour.condition = condition;
        behaviour.mStats = stats;
        behaviour.mStatID = "Stamina";
        behaviour.mBoolVar = boolVar;
        behaviour.mFloatVar = floatVar;
        behaviour.mStringVar = stringVar;
        return behaviour;
    }

    engine::animal::Stats* stats = nullptr;
    engine::animal::BoolVar& boolVar = engine.CreateAsset<engine::animal::BoolVar>("Bool");
    engine::animal::FloatVar& floatVar = engine.CreateAsset<engine::animal::FloatVar>("Float");
    engine::animal::StringVar& stringVar = engine.CreateAsset<engine::animal::StringVar>("Text");
};

// One comparison against the value 50, with the right-hand operand and the expected result.
struct ComparisonCase {
    Comparison comparison;
    float with;
    bool met;
};

TEST_F(ConditionTest, AStatOrAFloatIsComparedWithItsValueOnTheLeft) {
    // The stat also stands at 50, so one table serves both conditions.
    floatVar.SetValue(50);
    // Each operator has a row that holds and one that fails, mostly at the boundary. The last two
    // are outside the enum and must read false; against 0 a fallback to Greater would hold, and
    // against 100 a fallback to Less would.
    const ComparisonCase cases[] = {
        {Comparison::Less, 60, true},           {Comparison::Less, 50, false},
        {Comparison::LessOrEqual, 50, true},    {Comparison::LessOrEqual, 40, false},
        {Comparison::Equal, 50, true},          {Comparison::Equal, 50.5f, false},
        {Comparison::Greater, 40, true},        {Comparison::Greater, 50, false},
        {Comparison::GreaterOrEqual, 50, true}, {Comparison::GreaterOrEqual, 51, false},
        {static_cast<Comparison>(5), 0, false}, {static_cast<Comparison>(-1), 100, false},
    };
    for (const ComparisonCase& c : cases) {
        TimeMachineBehaviour stat = Behaviour(Condition::MStatCompare);
        stat.mStatCompareCondition = c.comparison;
        stat.mStatCompareValue = c.with;
        EXPECT_EQ(stat.ConditionMet(), c.met) << static_cast<int>(c.comparison) << " " << c.with;
        TimeMachineBehaviour value = Behaviour(Condition::MFloatVar);
        value.floatVarCompareCondition = c.comparison;
        value.mFloatVarCompare = c.with;
        EXPECT_EQ(value.ConditionMet(), c.met) << static_cast<int>(c.comparison) << " " << c.with;
    }
}

TEST_F(ConditionTest, EqualComparesExactlyWithNoTolerance) {
    floatVar.SetValue(0.1f + 0.2f);
    TimeMachineBehaviour value = Behaviour(Condition::MFloatVar);
    value.floatVarCompareCondition = Comparison::Equal;
    value.mFloatVarCompare = 0.1f + 0.2f;
    EXPECT_TRUE(value.ConditionMet());
    // The next float up is not equal, however close.
    value.mFloatVarCompare = std::nextafter(0.1f + 0.2f, 1.0f);
    EXPECT_FALSE(value.ConditionMet());
}

TEST_F(ConditionTest, ABoolOrATextMustEqualItsValueTextsCaseAndAll) {
    TimeMachineBehaviour flag = Behaviour(Condition::MBoolVar);
    EXPECT_TRUE(flag.ConditionMet());  // false equals false
    flag.mBoolVarCompare = true;
    EXPECT_FALSE(flag.ConditionMet());
    boolVar.SetValue(true);
    EXPECT_TRUE(flag.ConditionMet());

    stringVar.SetValue("Den");
    // A text that differs just in the case of its first letter must fail.
    TimeMachineBehaviour text = Behaviour(Condition::MStringVar);
    text.mStringVarCompare = "den";
    EXPECT_FALSE(text.ConditionMet());
    text.mStringVarCompare = "Den";
    EXPECT_TRUE(text.ConditionMet());

    EXPECT_TRUE(Behaviour(Condition::Always).ConditionMet());
    EXPECT_FALSE(Behaviour(Condition::Never).ConditionMet());
}

// A condition and the words its warning must contain when the reference behind it is null.
struct MissingCase {
    Condition condition;
    const char* missing;
};

TEST_F(ConditionTest, AMissingReferenceReadsFalseAndIsLoggedOnce) {
    const MissingCase cases[] = {{Condition::MStatCompare, "no stats"},
                                 {Condition::MBoolVar, "no bool variable"},
                                 {Condition::MFloatVar, "no float variable"},
                                 {Condition::MStringVar, "no text variable"}};
    for (const MissingCase& c : cases) {
        // Cleared for each case, so the count of one covers this behaviour alone.
        log.Clear();
        TimeMachineBehaviour behaviour = Behaviour(c.condition);
        behaviour.mStats = nullptr;
        behaviour.mBoolVar = nullptr;
        behaviour.mFloatVar = nullptr;
        behaviour.mStringVar = nullptr;
        behaviour.mStringVarCompare = "";  // what an empty variable would hold
        behaviour.mStatCompareCondition = Comparison::LessOrEqual;
        EXPECT_FALSE(behaviour.ConditionMet());
        // Asked twice, as it would be on successive frames: the answer stays false, but the
        // warning must not be repeated.
        EXPECT_FALSE(behaviour.ConditionMet());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.missing;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.missing)) << c.missing;
    }
    // A holder without the stat is no jump either.
    log.Clear();
    TimeMachineBehaviour stat = Behaviour(Condition::MStatCompare);
    stat.mStatID = "Mana";
    stat.mStatCompareCondition = Comparison::LessOrEqual;
    // A missing stat read as 0 would meet 0 <= 1000, so a false result shows that it is not
    // treated as zero.
    stat.mStatCompareValue = 1000;
    EXPECT_FALSE(stat.ConditionMet());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no stat 'Mana'"));
}

TEST_F(CutsceneTest, AClipCopiesEveryValueIntoItsBehaviour) {
    auto& stats = GameObject::Create("Cub").AddComponent<engine::animal::Stats>();
    auto& text = engine.CreateAsset<engine::animal::StringVar>("Text");
    // Built on its own, outside any track, so CreatePlayable is tested without a running timeline.
    TimeMachineClip clip;
    clip.action = Action::JumpToMarker;
    clip.condition = Condition::MStringVar;
    clip.markerToJumpTo = "Den";
    clip.markerLabel = "Here";
    clip.timeToJumpTo = 2;
    // The two references arrive by different routes: the stats by name through the director, the
    // text variable as the default value with no name set.
    clip.mStats.exposedName = "Cub";
    clip.mStatID = "Health";
    clip.mStatCompareValue = 7;
    clip.mStatCompareCondition = Comparison::Greater;
    clip.mStringVar.defaultValue = text;
    clip.mStringVarCompare = "yes";
    clip.mFloatVarCompare = 0.5f;
    clip.floatVarCompareCondition = Comparison::Equal;
    clip.mBoolVarCompare = true;
    director->SetReferenceValue("Cub", engine::Ref<engine::Object>(&stats));
    engine::PlayableGraph graph(*director);
    const auto made = clip.CreatePlayable(graph, director->gameObject());
    // The cast to a reference throws if the clip made another type, which fails the test.
    const auto& b = dynamic_cast<const TimeMachineBehaviour&>(*made);
    EXPECT_EQ(b.action, Action::JumpToMarker);
    EXPECT_EQ(b.condition, Condition::MStringVar);
    EXPECT_EQ(b.markerToJumpTo, "Den");
    EXPECT_EQ(b.markerLabel, "Here");
    EXPECT_EQ(b.timeToJumpTo, 2);
    EXPECT_EQ(b.mStats.get(), &stats);
    EXPECT_EQ(b.mStatID, "Health");
    EXPECT_EQ(b.mStatCompareValue, 7);
    EXPECT_EQ(b.mStatCompareCondition, Comparison::Greater);
    EXPECT_EQ(b.mStringVar.get(), &text);
    EXPECT_EQ(b.mStringVarCompare, "yes");
    EXPECT_EQ(b.mFloatVarCompare, 0.5f);
    EXPECT_EQ(b.floatVarCompareCondition, Comparison::Equal);
    EXPECT_TRUE(b.mBoolVarCompare);
    // A reference with neither a name nor a default comes out null.
    EXPECT_EQ(b.mBoolVar.get(), nullptr);
}

// The player's input.

class ScriptControlTest : public CutsceneTest {
protected:
    // Adds a clip that asks for the player's input to be on or off, found under the name the base
    // fixture registered.
    CutsceneScriptControlClip& InputClip(double start, double duration, bool enabled) {
        auto& clip = control.CreateClip<CutsceneScriptControlClip>(start, duration);
        clip.playerInput.exposedName = "PlayerInput";
        clip.template_.playerInputEnabled = enabled;
        return clip;
    }

    // Added after the base constructor has loaded the scene, but before Play, which is when the
    // tracks are built.
    CutsceneScriptControlTrack& control = timeline.CreateTrack<CutsceneScriptControlTrack>("Input");
};

TEST_F(ScriptControlTest, AClipTakesTheInputAwayAndNothingGivesItBackButAnotherClip) {
    InputClip(0, 1, false);
    InputClip(2, 0.5, true);
    InputClip(3, 0.5, false);
    // Runs the timeline to 6 s, well past the last input clip, to show that the state holds and
    // outlasts the cutscene.
    Clip(5, 1);
    Play(1);
    EXPECT_FALSE(input->enabled());
    // From 0 to 1.5 s, in the gap between clips. The later steps reach 2.25 s, inside the clip
    // that switches on, and 3.25 s, inside the one that switches off.
    Frames(6, kFrame);  // past the first clip: still off
    EXPECT_FALSE(input->enabled());
    Frames(3, kFrame);
    EXPECT_TRUE(input->enabled());
    Frames(4, kFrame);
    EXPECT_FALSE(input->enabled());  // the last clip at full weight decides
    // Twelve frames from 3.25 s go past the end at 6 s, so the director stops; stopping does not
    // restore the input.
    Frames(12, kFrame);
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Stopped);
    EXPECT_FALSE(input->enabled());
}

TEST_F(ScriptControlTest, OnlyAClipAtFullWeightSwitchesTheInput) {
    CutsceneScriptControlBehaviour off;
    off.playerInput = input;
    // The mixer is built by hand and its ProcessFrame called directly, because this test needs to
    // choose the input weight itself.
    engine::PlayableGraph graph(*director);
    engine::Playable& mixer = graph.Create(std::make_unique<CutsceneScriptControlMixerBehaviour>());
    mixer.AddInput(graph.Create(std::make_unique<CutsceneScriptControlBehaviour>(off)), 0.5f);
    auto& behaviour = *mixer.GetBehaviour();
    behaviour.ProcessFrame(mixer, {}, nullptr);
    EXPECT_TRUE(input->enabled());  // blending in
    // Just under 1 and still distinct from it as a float, so the check for full weight must allow
    // a small tolerance.
    mixer.SetInputWeight(0, 1 - 1e-7f);
    behaviour.ProcessFrame(mixer, {}, nullptr);
    EXPECT_FALSE(input->enabled());
}

TEST_F(ScriptControlTest, AClipWithoutThePlayersInputSaysSoOnce) {
    InputClip(0, 2, false).playerInput.exposedName = "Nobody";
    // All four frames fall inside the clip, so a warning per frame would count four.
    Play(4);
    EXPECT_TRUE(input->enabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no player input to switch"));
}

}  // namespace
