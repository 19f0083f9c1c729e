// The timeline sequencer: a director plays a timeline on game time, hands each track's mixer
// its clips with their weights, tells clips when the playhead enters and leaves them, pauses,
// jumps, stops at the end, resolves scene references and keeps going when a clip throws.

#include "engine/animation/Timeline.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"
#include "support/Throws.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {
using engine::GameObject;
using engine::PlayableDirector;
using ::testing::ElementsAre;

using Journal = std::vector<std::string>;

/// Writes each call it gets into the journal, with the playhead's time.
class RecordingBehaviour : public engine::PlayableBehaviour {
public:
    RecordingBehaviour(Journal& journal, std::string name)
        : m_Journal(&journal), m_Name(std::move(name)) {}

    void OnBehaviourPlay(engine::Playable& playable, const engine::FrameData&) override {
        Write(playable, "enter");
    }
    void OnBehaviourPause(engine::Playable& playable, const engine::FrameData&) override {
        Write(playable, "leave");
    }
    void ProcessFrame(engine::Playable& playable, const engine::FrameData& info,
                      engine::Object*) override {
        // Written before the hook runs, so the entry is there even when the hook throws, stops the
        // director or destroys it.
        Write(playable, fmt::format("frame {:g}", info.deltaTime));
        if (onFrame)
            onFrame(playable);
    }
    std::function<void(engine::Playable&)> onFrame;

private:
    // The time is the director's own, reached through the graph, and not the time within the clip.
    // It is read at the moment of the call, so an entry made after a jump shows the new time.
    void Write(engine::Playable& playable, const std::string& what) {
        m_Journal->push_back(
            fmt::format("{} {} at {:.2f}", m_Name, what, playable.GetGraph().GetResolver().time()));
    }
    Journal* m_Journal;
    std::string m_Name;
};

/// A clip that plays a recording behaviour.
class RecordingClip : public engine::PlayableAsset {
public:
    // Has to be set before the director plays, as CreatePlayable dereferences it; the fixture's
    // Clip() does so.
    Journal* journal = nullptr;
    std::string name;
    std::function<void(engine::Playable&)> onFrame;
    engine::ExposedReference<GameObject> reference;
    GameObject* resolved = nullptr;

    // Runs when Play builds the graph. The hook is copied into the behaviour and the reference is
    // resolved here, so a test has to set both on the clip before it calls Play.
    std::unique_ptr<engine::PlayableBehaviour> CreatePlayable(engine::PlayableGraph& graph,
                                                              GameObject&) override {
        resolved = reference.Resolve(graph);
        auto behaviour = std::make_unique<RecordingBehaviour>(*journal, name);
        behaviour->onFrame = onFrame;
        return behaviour;
    }
};

/// A mixer that writes the weights it is handed.
class WeightsMixer : public engine::PlayableBehaviour {
public:
    explicit WeightsMixer(Journal& journal) : m_Journal(&journal) {}
    void ProcessFrame(engine::Playable& playable, const engine::FrameData&,
                      engine::Object*) override {
        std::string weights;
        // One weight for each input, in input order and split by spaces: two clips with the
        // playhead in the first give "1 0".
        for (int i = 0; i < playable.GetInputCount(); ++i)
            weights += fmt::format("{}{:g}", i ? " " : "", playable.GetInputWeight(i));
        m_Journal->push_back("weights " + weights);
    }

private:
    Journal* m_Journal;
};

class WeightsTrack : public engine::TrackAsset {
public:
    using engine::TrackAsset::TrackAsset;
    Journal* journal = nullptr;
    // Stays -1 until a mixer is asked for, which keeps "not called" apart from a track with 0
    // inputs.
    int inputCountGiven = -1;
    std::unique_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableGraph&, GameObject&,
                                                                int inputCount) override {
        inputCountGiven = inputCount;
        return std::make_unique<WeightsMixer>(*journal);
    }
};

// One timeline with one track, and a scene whose director plays it. Tests add their clips first
// and then call Play, as the graph with its mixer inputs is built at that point.
class TimelineTest : public testsupport::EngineTest {
protected:
    // The member initializers below have run by now, so the timeline and the journal exist, and
    // the null defaults can't overwrite the pointers set here.
    TimelineTest() {
        track = &timeline.CreateTrack<WeightsTrack>("Track");
        track->journal = &journal;
        LoadScene("Cutscene", [this] {
            director = &GameObject::Create("Director").AddComponent<PlayableDirector>();
            director->playableAsset = timeline;
        });
    }

    // Takes a start and a length, not a start and an end: Clip("B", 2, 1) covers 2 to 3. The
    // returned clip lets a test add a hook or a reference before Play.
    RecordingClip& Clip(const std::string& name, double start, double duration) {
        auto& clip = track->CreateClip<RecordingClip>(start, duration, name);
        clip.journal = &journal;
        clip.name = name;
        return clip;
    }

    /// The journal's entries since the last call.
    Journal Take() { return std::exchange(journal, {}); }

    // A quarter has an exact binary form, so sums of frames can be compared with EXPECT_EQ.
    static constexpr double kFrame = 0.25;

    engine::TimelineAsset& timeline = engine.CreateAsset<engine::TimelineAsset>("Scene");
    WeightsTrack* track = nullptr;
    PlayableDirector* director = nullptr;
    Journal journal;
};

TEST_F(TimelineTest, ItsLengthIsTheEndOfItsLastClip) {
    EXPECT_EQ(timeline.duration(), 0);
    // The clip with the latest end is added first: A ends at 1 + 0.5 = 1.5 and B at 0.75, so the
    // length can't come from the clip added last.
    Clip("A", 1, 0.5);
    Clip("B", 0, 0.75);
    EXPECT_EQ(timeline.duration(), 1.5);
    EXPECT_EQ(director->duration(), 1.5);
}

TEST_F(TimelineTest, ClipsHearTheirStartEachFrameInsideAndTheirEndAndTheMixerTheirWeights) {
    Clip("A", 0, 0.5);
    Clip("B", 0.5, 0.5);
    director->Play();
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Playing);
    // Play has already built the graph and asked for the mixer, though no clip has been evaluated
    // yet.
    EXPECT_EQ(track->inputCountGiven, 2);
    EXPECT_THAT(Take(), testing::IsEmpty());  // the first evaluation is the next frame's

    Frames(1, kFrame);  // at 0, moving nowhere yet
    EXPECT_THAT(Take(), ElementsAre("A enter at 0.00", "A frame 0 at 0.00", "weights 1 0"));
    Frames(1, kFrame);
    EXPECT_THAT(Take(), ElementsAre("A frame 0.25 at 0.25", "weights 1 0"));
    Frames(1, kFrame);  // a clip ends where the next begins: the playhead is in one
    // The clip that ends is told before the one that begins. A clip holds its start but not its
    // end, so at 0.5 only B has weight.
    EXPECT_THAT(Take(), ElementsAre("A leave at 0.50", "B enter at 0.50", "B frame 0.25 at 0.50",
                                    "weights 0 1"));
    // This frame stands at 0.75, inside B, and its entries are thrown away so that the next check
    // sees only the stop.
    Frames(1, kFrame);
    Take();
    Frames(1, kFrame);  // past the end: it stops, and the clip it was in hears it leave
    // The clip hears it leave while the time still reads 1.00; only afterwards is the time back at
    // 0 and the graph gone. A stop that reset the time first would write 0.00 here.
    EXPECT_THAT(Take(), ElementsAre("B leave at 1.00"));
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Stopped);
    EXPECT_EQ(director->time(), 0);
    EXPECT_EQ(director->playableGraph(), nullptr);
}

TEST_F(TimelineTest, ItMovesOnGameTimeAndStandsStillWithTime) {
    Clip("A", 0, 2);
    director->Play();
    // The first frame evaluates at 0 without moving, so three frames reach 2 * 0.25 = 0.5.
    Frames(3, kFrame);
    EXPECT_EQ(director->time(), 0.5);
    engine::Time::set_timeScale(0);
    Frames(4, kFrame);
    EXPECT_EQ(director->time(), 0.5);
    engine::Time::set_timeScale(2);
    // At double speed a frame of 0.25 moves the playhead by 0.5, from 0.5 to 1.
    Frames(1, kFrame);
    EXPECT_EQ(director->time(), 1);
}

TEST_F(TimelineTest, PausedItStandsAndResumedItGoesOnFromThere) {
    Clip("A", 0, 2);
    std::vector<std::string> told;
    const auto played =
        director->played.Subscribe([&](PlayableDirector&) { told.push_back("played"); });
    const auto paused =
        director->paused.Subscribe([&](PlayableDirector&) { told.push_back("paused"); });
    const auto stopped =
        director->stopped.Subscribe([&](PlayableDirector&) { told.push_back("stopped"); });
    director->Play();
    director->Play();  // already playing
    Frames(2, kFrame);
    director->Pause();
    // These frames must not add up and be made good on resuming.
    Frames(3, kFrame);
    EXPECT_EQ(director->time(), 0.25);
    Take();
    director->Resume();
    // Unlike the first frame after Play, the first one after Resume moves at once: 0.25 + 0.25 =
    // 0.5.
    Frames(1, kFrame);
    EXPECT_EQ(director->time(), 0.5);
    EXPECT_THAT(Take(), ElementsAre("A frame 0.25 at 0.50", "weights 1"));  // no second start
    director->Stop();
    director->Stop();
    // Resuming is announced as "played" again, while the second Play and the second Stop change no
    // state and so announce nothing.
    EXPECT_THAT(told, ElementsAre("played", "paused", "played", "stopped"));
}

TEST_F(TimelineTest, AJumpMovesThePlayheadAndIsAnnounced) {
    Clip("A", 0, 1);
    Clip("B", 2, 1);
    std::vector<std::string> jumps;
    const auto jumped =
        director->timeJumped.Subscribe([&](PlayableDirector&, double from, double to) {
            jumps.push_back(fmt::format("{:g} to {:g}", from, to));
        });
    std::vector<std::string> started;
    const auto entered =
        director->clipStarted.Subscribe([&](PlayableDirector&, const engine::TimelineClip& clip) {
            started.push_back(clip.displayName);
        });
    director->Play();
    // Two frames bring the playhead to 0.25, where the first jump starts from.
    Frames(2, kFrame);
    director->set_time(2);
    director->set_time(2);  // no move, no jump
    Frames(1, kFrame);      // it goes on from the new time
    EXPECT_EQ(director->time(), 2.25);
    // A negative time is clamped to 0 before the jump is announced, so listeners hear "2.25 to 0"
    // and not -3.
    director->set_time(-3);
    EXPECT_EQ(director->time(), 0);
    EXPECT_THAT(jumps, ElementsAre("0.25 to 2", "2.25 to 0"));
    // A is listed once although the playhead is back at 0: clips are entered by an evaluation, and
    // no frame runs after the last jump.
    EXPECT_THAT(started, ElementsAre("A", "B"));
}

TEST_F(TimelineTest, AJumpInTheMiddleOfAnEvaluationCountsFromTheNextFrame) {
    // The hook moves the playhead while the frame at 0 is being evaluated. The weights of that
    // frame stay 1 and 0, as they belong to the time it began with.
    Clip("A", 0, 0.5).onFrame = [](engine::Playable& playable) {
        playable.GetGraph().GetResolver().set_time(1);
    };
    Clip("B", 1, 1);
    director->Play();
    Frames(1, kFrame);
    // B, where the playhead now stands, waits for the next frame.
    EXPECT_THAT(Take(), ElementsAre("A enter at 0.00", "A frame 0 at 0.00", "weights 1 0"));
    // The next frame moves on from the new time, 1 + 0.25 = 1.25, so A's leaving is also written
    // with 1.25, a time it never played at.
    Frames(1, kFrame);
    EXPECT_THAT(Take(), ElementsAre("A leave at 1.25", "B enter at 1.25", "B frame 0.25 at 1.25",
                                    "weights 0 1"));
}

TEST_F(TimelineTest, AnEmptyTimelineStopsAtItsFirstFrameAndNoTimelineIsSaidToBeMissing) {
    director->Play();
    // The length is 0, so the playhead is at the end in the very first frame.
    Frames(1, kFrame);
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Stopped);

    director->playableAsset = nullptr;
    // Without a timeline Play doesn't throw: it logs a warning and the director stays stopped.
    director->Play();
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Stopped);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no timeline to play"));
}

TEST_F(TimelineTest, ABehaviourThatStopsTheDirectorLetsTheFrameEndFirst) {
    Clip("A", 0, 1).onFrame = [](engine::Playable& playable) {
        // Stop is called while the graph is being walked, so tearing it down has to wait until the
        // walk is over.
        playable.GetGraph().GetResolver().Stop();
    };
    Clip("B", 0, 1);
    director->Play();
    Frames(1, kFrame);
    // B and the mixer still get their frame after A asked for the stop; only then do both clips
    // hear that they are left.
    EXPECT_THAT(Take(), ElementsAre("A enter at 0.00", "A frame 0 at 0.00", "B enter at 0.00",
                                    "B frame 0 at 0.00", "weights 1 1", "A leave at 0.00",
                                    "B leave at 0.00"));
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Stopped);
}

TEST_F(TimelineTest, ADirectorDestroyedFromItsOwnEvaluationFinishesTheFrameQuietly) {
    Clip("A", 0, 1).onFrame = [](engine::Playable& playable) {
        // B and the mixer run after this, and Write still reads the time through GetResolver().
        // The director and its graph therefore have to stay readable until the evaluation ends.
        engine::DestroyImmediate(playable.GetGraph().GetResolver().gameObject());
    };
    Clip("B", 0, 1);
    director->Play();
    Frames(2, kFrame);
    // Neither clip hears a leave, unlike after Stop, and the second frame adds nothing.
    EXPECT_THAT(Take(), ElementsAre("A enter at 0.00", "A frame 0 at 0.00", "B enter at 0.00",
                                    "B frame 0 at 0.00", "weights 1 1"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TimelineTest, AClipThatThrowsIsLoggedAndTheOthersPlayOn) {
    Clip("A", 0, 1).onFrame = [](engine::Playable&) { throw std::runtime_error("broken"); };
    Clip("B", 0, 1);
    director->Play();
    Frames(2, kFrame);
    // The clip throws in both frames and each is logged, so one failure doesn't take it out of
    // later frames.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the clip 'A' of track 'Track'"));
    // A comes before B on the track, so this entry shows that the rest of the frame goes on after
    // the throw.
    EXPECT_THAT(Take(), testing::Contains("B frame 0.25 at 0.25"));
}

TEST_F(TimelineTest, SceneReferencesResolveThroughThePlayingDirector) {
    GameObject& held = GameObject::Create("Held");
    GameObject& fallback = GameObject::Create("Fallback");
    auto& byName = Clip("ByName", 0, 1);
    byName.reference.exposedName = "Hero";
    byName.reference.defaultValue = fallback;
    auto& unknown = Clip("Unknown", 0, 1);
    // No object is set under this name on the director, so the reference falls back to its
    // default.
    unknown.reference.exposedName = "Nobody";
    unknown.reference.defaultValue = fallback;
    auto& none = Clip("None", 0, 1);
    none.reference.exposedName = "Gone";
    GameObject& gone = GameObject::Create("Gone");
    director->SetReferenceValue("Hero", held);
    director->SetReferenceValue("Gone", gone);
    // Has to happen before Play, which is when references are resolved. The name is still known to
    // the director but its object is gone, and with no default given the result is null.
    engine::DestroyImmediate(gone);

    director->Play();
    // Checked without running a frame, as Play alone resolves the references.
    EXPECT_EQ(byName.resolved, &held);
    EXPECT_EQ(unknown.resolved, &fallback);
    EXPECT_EQ(none.resolved, nullptr);
    EXPECT_EQ(director->GetReferenceValue("Gone"), nullptr);
}

TEST_F(TimelineTest, APlayableSaysWhichInputsItHas) {
    // Built by hand with the director as its resolver, so playables can be tested without a
    // timeline or Play.
    engine::PlayableGraph graph(*director);
    engine::Playable& mixer = graph.Create(nullptr);
    engine::Playable& input = graph.Create(nullptr);
    // Inputs are numbered in the order they are added, starting at 0.
    mixer.AddInput(input, 0.5f);
    EXPECT_EQ(mixer.GetInputCount(), 1);
    EXPECT_EQ(&mixer.GetInput(0), &input);
    EXPECT_EQ(mixer.GetInputWeight(0), 0.5f);
    mixer.SetInputWeight(0, 1);
    EXPECT_EQ(mixer.GetInputWeight(0), 1);
    EXPECT_NE(mixer.GetBehaviour(), nullptr);  // one that does nothing
    // Valid inputs run from 0 to the count less one, so with one input, 1 is already out of range.
    // The setter below refuses a negative index in the same way.
    const auto thrown = testsupport::Thrown<engine::ArgumentException>([&] { mixer.GetInput(1); });
    ASSERT_TRUE(thrown);
    EXPECT_STREQ(thrown->what(), "A playable of 1 inputs has no input 1");
    EXPECT_THROW(mixer.SetInputWeight(-1, 1), engine::ArgumentException);
}

}  // namespace
