// Tweens: the eases, a uniform scale of a rectangle over game time, where in the frame tweens
// run, and what a scaled-shut panel shows; delays, loops, completion, pausing and killing, and
// the height and position tweens.

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Tween.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
using engine::Ease;
using engine::GameObject;
using engine::Vector3;

// The ends are compared exactly because the bare curve, 2^(20t - 10) / 2 for the first half, gives
// 1/2048 at 0 and not 0. At 0.25 it gives 2^-5 / 2, which is 1/64.
TEST(EaseTest, InOutExpoStartsAndEndsExactlyAndIsSymmetricAboutTheMiddle) {
    EXPECT_EQ(engine::Evaluate(Ease::InOutExpo, 0), 0);
    EXPECT_EQ(engine::Evaluate(Ease::InOutExpo, 1), 1);
    EXPECT_EQ(engine::Evaluate(Ease::InOutExpo, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InOutExpo, 0.25f), 1.0f / 64);
    // Out of range clamps to the ends.
    EXPECT_EQ(engine::Evaluate(Ease::InOutExpo, -1), 0);
    EXPECT_EQ(engine::Evaluate(Ease::InOutExpo, 2), 1);
    float before = 0;
    // Steps of 0.05 must each rise strictly, the first one above 0. The values at t and 1 - t must
    // add up to 1, so the second half mirrors the first.
    for (int step = 1; step <= 20; ++step) {
        const float t = static_cast<float>(step) / 20;
        const float eased = engine::Evaluate(Ease::InOutExpo, t);
        EXPECT_GT(eased, before) << "at " << t;
        EXPECT_NEAR(eased + engine::Evaluate(Ease::InOutExpo, 1 - t), 1, 1e-6f) << "at " << t;
        before = eased;
    }
}

// One point on one ease's curve: at is the share of the time gone, expected the share of the way
// covered, which may lie outside 0 to 1.
struct EaseCase {
    Ease ease;
    const char* name;
    float at;
    float expected;
};

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name << " at " << c.at;
}

class EaseValueTest : public testing::TestWithParam<EaseCase> {};

// The ends must be exact so that a finished tween lands on its end value; between them a small
// rounding error is allowed.
TEST_P(EaseValueTest, StartsAtZeroEndsAtOneAndPassesItsKnownPoint) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(engine::Evaluate(c.ease, 0), 0);
    EXPECT_EQ(engine::Evaluate(c.ease, 1), 1);
    EXPECT_NEAR(engine::Evaluate(c.ease, c.at), c.expected, 1e-5f);
}

// OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75. OutBounce has a separate parabola for each bounce, so
// 0.5 and 0.9 check different pieces of it.
INSTANTIATE_TEST_SUITE_P(Eases, EaseValueTest,
                         testing::Values(EaseCase{Ease::Linear, "Linear", 0.3f, 0.3f},
                                         EaseCase{Ease::OutQuad, "OutQuad", 0.5f, 0.75f},
                                         // It draws back below the start before it goes.
                                         EaseCase{Ease::InBack, "InBack", 0.2f, -0.0464506f},
                                         EaseCase{Ease::InBack, "InBack", 0.8f, 0.2941978f},
                                         // The first fall lands at 1 / 2.75, then the bounces.
                                         EaseCase{Ease::OutBounce, "OutBounce", 1 / 2.75f, 1},
                                         EaseCase{Ease::OutBounce, "OutBounce", 0.5f, 0.765625f},
                                         EaseCase{Ease::OutBounce, "OutBounce", 0.9f, 0.988125f}),
                         [](const auto& info) {
                             // An ease may have several rows and test names must be unique, so the
                             // row index is added: InBack2 and InBack3.
                             return std::string(info.param.name) + std::to_string(info.index);
                         });

TEST(EaseTest, TheDefaultEaseIsOutQuad) {
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

// A panel with a label as its child. The objects are made by member initializers, which run after
// the base fixture is built.
class TweenTest : public testsupport::EngineTest {
protected:
    engine::RectTransform& panel =
        GameObject::Create("Panel").AddComponent<engine::RectTransform>();
    // Must stay declared after panel, whose transform it takes as parent: members are initialized
    // in order of declaration.
    engine::Text& label =
        GameObject::Create("Label", &panel.transform()).AddComponent<engine::Text>();

    Vector3 Scale() const { return panel.transform().localScale(); }
};

TEST_F(TweenTest, ScalesUniformlyFromWhereItStandsToTheEndOverGameTime) {
    // A different start on each axis shows that each runs its own way to 1: half way, y is 0.5 +
    // 0.25 and z is 2 - 0.5.
    panel.transform().set_localScale({0, 0.5f, 2});
    const engine::TweenHandle tween = engine::ScaleTo(panel, 1, 1, Ease::InOutExpo);
    EXPECT_TRUE(tween.isPlaying());
    EXPECT_EQ(Scale(), (Vector3{0, 0.5f, 2}));  // nothing moves before the next frame

    // Quarter seconds add up without rounding in binary, so the scales here can be compared
    // exactly.
    Frames(2, 0.25);
    EXPECT_EQ(Scale(), (Vector3{0.5f, 0.75f, 1.5f}));  // half way in time is half way
    EXPECT_TRUE(tween.isPlaying());

    Frames(2, 0.25);
    EXPECT_EQ(Scale(), Vector3::one());
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_EQ(engine.tweens().playingCount(), 0u);

    // This frame runs before the scale is set by hand and the next one after it, so a late write
    // by the ended tween would show.
    Frames(1, 0.25);  // an ended tween lets the scale be
    panel.transform().set_localScale({3, 3, 3});
    Frames(1, 0.25);
    EXPECT_EQ(Scale(), (Vector3{3, 3, 3}));
}

TEST_F(TweenTest, ALongFrameEndsItExactlyAtItsEnd) {
    const engine::TweenHandle tween = engine::ScaleTo(panel, 0, 1, Ease::InOutExpo);
    Frames(1, 0.9);
    EXPECT_TRUE(tween.isPlaying());
    // The time reaches 1.8 s of a 1 s tween; the surplus must not carry the scale past zero.
    Frames(1, 0.9);
    EXPECT_EQ(Scale(), Vector3::zero());
    EXPECT_FALSE(tween.isPlaying());
}

TEST_F(TweenTest, WaitsWhileTheTimeScaleIsZero) {
    const engine::TweenHandle tween = engine::ScaleTo(panel, 0, 0.5f, Ease::InOutExpo);
    engine::Time::set_timeScale(0);
    Frames(30);
    EXPECT_EQ(Scale(), Vector3::one());
    EXPECT_TRUE(tween.isPlaying());
    engine::Time::set_timeScale(1);
    // Sixteen default frames have to cover the whole 0.5 s, so a much shorter default step would
    // break this test.
    Frames(16);
    EXPECT_EQ(Scale(), Vector3::zero());
    EXPECT_FALSE(tween.isPlaying());
}

TEST_F(TweenTest, ANoTimeTweenEndsInTheNextFrame) {
    // With a duration of 0 there is nothing to divide the elapsed time by, so the tween has to go
    // straight to its end value.
    const engine::TweenHandle tween = engine::ScaleTo(panel, 2, 0, Ease::InOutExpo);
    Frames(1);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(tween.isPlaying());
}

TEST_F(TweenTest, ATweenWhoseTargetIsGoneIsDroppedQuietly) {
    const engine::TweenHandle early = engine::ScaleTo(panel, 0, 1, Ease::InOutExpo);
    Frames(3);
    // The panel goes while its tween is under way. The fixture's panel reference must not be used
    // after this.
    engine::DestroyImmediate(panel.gameObject());
    Frames(1);
    EXPECT_FALSE(early.isPlaying());

    // Gone before it ever ran.
    auto& other = GameObject::Create("Other").AddComponent<engine::RectTransform>();
    const engine::TweenHandle late = engine::ScaleTo(other, 0, 1, Ease::InOutExpo);
    engine::Destroy(other.gameObject());
    Frames(2);
    EXPECT_FALSE(late.isPlaying());
    EXPECT_EQ(engine.tweens().playingCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

/// Starts a no-time tween in its per-frame step and reads the scale in its late step.
class TweenInUpdate : public engine::Component {
public:
    // Not owned. It must be set before the first frame, because the late step reads through it
    // every time.
    engine::RectTransform* target = nullptr;
    std::vector<float> lateScales;
    void Update() override {
        // Equality with one frame number starts a single tween, and leaves frame 1 to record the
        // untouched scale.
        if (engine::Time::frameCount() == 2)
            engine::ScaleTo(*target, 0.25f, 0, Ease::InOutExpo);
    }
    void LateUpdate() override { lateScales.push_back(target->transform().localScale().x); }
};

// The second value tells the order: had tweens run before the per-frame steps or after the late
// ones, frame 2 would still record 1.
TEST_F(TweenTest, RunAfterThePerFrameStepsAndBeforeTheLateSteps) {
    auto& probe = GameObject::Create("Probe").AddComponent<TweenInUpdate>();
    probe.target = &panel;
    Frames(2);
    // Frame 1 starts the probe; frame 2 starts the tween, which lands before the late step.
    EXPECT_THAT(probe.lateScales, ::testing::ElementsAre(1, 0.25f));
}

TEST_F(TweenTest, APanelScaledToNothingShowsNothingBelowIt) {
    struct Case {
        Vector3 scale;
        bool shown;
    };
    // One flat axis is enough to hide the panel and the label below it, while a scale of 0.001
    // still counts as shown: the check is for zero, not for small.
    for (const Case& c : {Case{{0, 0, 0}, false}, Case{{1, 0, 1}, false},
                          Case{{0.001f, 0.001f, 0.001f}, true}, Case{{1, 1, 1}, true}}) {
        panel.transform().set_localScale(c.scale);
        EXPECT_EQ(engine::IsShown(label), c.shown)
            << c.scale.x << ", " << c.scale.y << ", " << c.scale.z;
        EXPECT_EQ(engine::IsShown(panel), c.shown);
    }
}

// The delay takes 0.5 s, then nothing from eight frames at time scale 0, then the last 0.5 s. Half
// way is 1 because the start is read when the delay ends; a start read at creation would give 1.5.
TEST_F(TweenTest, ADelayWaitsOnGameTimeAndTheTweenStartsFromWhereTheTargetStandsThen) {
    engine::TweenHandle tween =
        engine::ScaleTo(panel.transform(), Vector3{2, 2, 2}, 1, Ease::Linear);
    tween.SetDelay(1);
    Frames(2, 0.25);
    EXPECT_EQ(Scale(), Vector3::one());
    panel.transform().set_localScale(Vector3::zero());  // moved while it waits
    engine::Time::set_timeScale(0);
    Frames(8, 0.25);
    EXPECT_EQ(Scale(), Vector3::zero());
    engine::Time::set_timeScale(1);
    Frames(2, 0.25);  // the delay is over at the end of this frame
    EXPECT_EQ(Scale(), Vector3::zero());
    Frames(2, 0.25);
    EXPECT_EQ(Scale(), (Vector3{1, 1, 1}));  // half way from zero
    Frames(2, 0.25);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(tween.isActive());
}

TEST_F(TweenTest, WhatIsLeftOfAFrameAfterTheDelayRunsTheTween) {
    // Of the 0.75 s frame the delay uses 0.25, and the other 0.5 s takes the scale half way from 1
    // to 0.
    engine::ScaleTo(panel.transform(), Vector3::zero(), 1, Ease::Linear).SetDelay(0.25f);
    Frames(1, 0.75);
    EXPECT_EQ(Scale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

struct LoopCase {
    const char* name;
    engine::LoopType type;
    // How many times to run in all, not how many repeats; -1 goes on without end.
    int loops;
    /// The x scale at the end of each of eight frames of 0.25 s (a loop takes 1 s, 0 to 1).
    std::vector<float> scales;
    // Also settles the completion count: a tween still active has not completed, an ended one has
    // done so once.
    bool activeAfter;
};

// TweenTest already brings in testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second copy of that base.
class TweenLoopTest : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, GoesRoundAsOftenAsAsked) {
    const LoopCase& c = GetParam();
    panel.transform().set_localScale(Vector3::zero());
    int completed = 0;
    engine::TweenHandle tween = engine::ScaleTo(panel.transform(), Vector3::one(), 1, Ease::Linear);
    // Set before the first frame, so the loop count and the callback are in place when time starts
    // to run.
    tween.SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
    std::vector<float> scales;
    for (int i = 0; i < 8; ++i) {
        Frames(1, 0.25);
        scales.push_back(Scale().x);
    }
    EXPECT_THAT(scales, testing::ElementsAreArray(c.scales));
    EXPECT_EQ(tween.isActive(), c.activeAfter);
    EXPECT_EQ(completed, c.activeAfter ? 0 : 1);
}

// The fourth frame ends exactly on a loop boundary, which belongs to the next loop: RestartTwice
// reads 0 there, not 1. Only the last loop rests on its own end. The two Yoyo rows have equal
// scales and differ in whether the tween is still active.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    testing::Values(
        LoopCase{"Once", engine::LoopType::Restart, 1, {0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1}, false},
        LoopCase{"RestartTwice",
                 engine::LoopType::Restart,
                 2,
                 {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1},
                 false},
        // Back the same way it came.
        LoopCase{"YoyoTwice",
                 engine::LoopType::Yoyo,
                 2,
                 {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0},
                 false},
        LoopCase{"YoyoForEver",
                 engine::LoopType::Yoyo,
                 -1,
                 {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0},
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ALongFrameRunsSeveralLoopsAndEndsOnTheLast) {
    panel.transform().set_localScale(Vector3::zero());
    int completed = 0;
    engine::ScaleTo(panel.transform(), Vector3::one(), 0.5f, Ease::Linear)
        .SetLoops(3, engine::LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    Frames(1, 1.25);  // two loops and a half: half way up the third
    EXPECT_FLOAT_EQ(Scale().x, 0.5f);
    // The 5 s would hold ten more loops, but the count stops at three and completion is still
    // reported once.
    Frames(1, 5);
    EXPECT_EQ(Scale().x, 1);  // the third loop goes up again
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, APausedTweenStandsAndPlaysOnWhereItStood) {
    panel.transform().set_localScale(Vector3::zero());
    engine::TweenHandle tween = engine::ScaleTo(panel.transform(), Vector3::one(), 1, Ease::Linear);
    Frames(1, 0.25);
    tween.Pause();
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_TRUE(tween.isActive());
    // These four frames would have finished the tween, so a scale still at 0.25 shows that paused
    // time is not counted, and the 0.5 after Play that it is not made up later. A paused tween is
    // active but not playing.
    Frames(4, 0.25);
    EXPECT_EQ(Scale().x, 0.25f);
    tween.Play();
    EXPECT_TRUE(tween.isPlaying());
    Frames(1, 0.25);
    EXPECT_EQ(Scale().x, 0.5f);
}

TEST_F(TweenTest, AKilledTweenStopsWhereItStandsWithoutCompleting) {
    panel.transform().set_localScale(Vector3::zero());
    bool completed = false;
    engine::TweenHandle tween = engine::ScaleTo(panel.transform(), Vector3::one(), 1, Ease::Linear);
    tween.OnComplete([&] { completed = true; });
    Frames(1, 0.25);
    tween.Kill();
    // Two seconds, more than the tween had left, so a kill that only delayed it would show in the
    // scale or the flag.
    Frames(8, 0.25);
    EXPECT_EQ(Scale().x, 0.25f);
    EXPECT_FALSE(tween.isActive());
    EXPECT_FALSE(completed);
    // A handle of a tween that is gone changes nothing.
    tween.SetDelay(1).SetLoops(3).OnComplete([&] { completed = true; });
    tween.Play();
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ACompletionThatThrowsIsLoggedAndTheTweenEnds) {
    engine::TweenHandle tween = engine::ScaleTo(panel, 0, 0.25f, Ease::Linear);
    tween.OnComplete([] { throw std::runtime_error("no"); });
    // The tween ends in the first frame and its exception must not leave Frames. The second frame
    // shows that the callback is not tried again, as the error count stays at 1.
    Frames(2, 0.25);
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(TweenTest, TheHeightTweenLeavesTheOtherAxesToWhateverMovesThem) {
    panel.transform().set_localScale({2, 1, 3});
    engine::ScaleYTo(panel.transform(), 0, 1, Ease::Linear);
    Frames(2, 0.25);
    // Changes x half way and puts back the y the tween has reached. A tween that wrote the whole
    // scale from its start would return x to 2.
    panel.transform().set_localScale({5, panel.transform().localScale().y, 3});
    Frames(2, 0.25);
    EXPECT_EQ(Scale(), (Vector3{5, 0, 3}));
}

TEST_F(TweenTest, MovesAnObjectRelativeToItsParent) {
    label.transform().set_localPosition({1, 0, 0});
    // Each axis covers its own distance: half way, y has gone 2 of 4 and z -1 of -2, while x
    // starts at its end value and stays at 1.
    engine::LocalMoveTo(label.transform(), {1, 4, -2}, 1, Ease::Linear);
    Frames(2, 0.25);
    EXPECT_EQ(label.transform().localPosition(), (Vector3{1, 2, -1}));
    Frames(2, 0.25);
    EXPECT_EQ(label.transform().localPosition(), (Vector3{1, 4, -2}));
}

}  // namespace
