// Tweens: the eases, a uniform scale of a rectangle over game time, where in the frame tweens
// run, and what a scaled-shut panel shows.

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <vector>

namespace {
using engine::Ease;
using engine::GameObject;
using engine::Vector3;

TEST(EaseTest, InOutExpoStartsAndEndsExactlyAndIsSymmetricAboutTheMiddle) {
    // These are exact comparisons because a tween has to land on its end value, not merely near
    // it.
    EXPECT_EQ(engine::Evaluate(Ease::InOutExpo, 0), 0);
    EXPECT_EQ(engine::Evaluate(Ease::InOutExpo, 1), 1);
    EXPECT_EQ(engine::Evaluate(Ease::InOutExpo, 0.5f), 0.5f);
    // In the first half the curve is 2^(20t - 10) / 2, so at 0.25 it is 2^-5 / 2 = 1/64.
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InOutExpo, 0.25f), 1.0f / 64);
    // Out of range clamps to the ends.
    EXPECT_EQ(engine::Evaluate(Ease::InOutExpo, -1), 0);
    EXPECT_EQ(engine::Evaluate(Ease::InOutExpo, 2), 1);
    float before = 0;
    // Starts at step 1 because `before` already holds the value at 0. Each step has to be strictly
    // greater than the last, and the values at t and 1 - t have to add up to 1.
    for (int step = 1; step <= 20; ++step) {
        const float t = static_cast<float>(step) / 20;
        const float eased = engine::Evaluate(Ease::InOutExpo, t);
        EXPECT_GT(eased, before) << "at " << t;
        EXPECT_NEAR(eased + engine::Evaluate(Ease::InOutExpo, 1 - t), 1, 1e-6f) << "at " << t;
        before = eased;
    }
}

class TweenTest : public testsupport::EngineTest {
protected:
    // Members are initialized in the order they are declared, and the label is created under the
    // panel, so the panel has to stay first.
    engine::RectTransform& panel =
        GameObject::Create("Panel").AddComponent<engine::RectTransform>();
    engine::Text& label =
        GameObject::Create("Label", &panel.transform()).AddComponent<engine::Text>();

    Vector3 Scale() const { return panel.transform().localScale(); }
};

TEST_F(TweenTest, ScalesUniformlyFromWhereItStandsToTheEndOverGameTime) {
    // A different start on each axis shows that every axis runs from its own value to the common
    // end.
    panel.transform().set_localScale({0, 0.5f, 2});
    const engine::TweenHandle tween = engine::ScaleTo(panel, 1, 1, Ease::InOutExpo);
    EXPECT_TRUE(tween.isPlaying());
    EXPECT_EQ(Scale(), (Vector3{0, 0.5f, 2}));  // nothing moves before the next frame

    // Two frames of 0.25 make half of the one second, where the ease is exactly 0.5. Each axis is
    // then midway: (0 + 1) / 2 = 0.5, (0.5 + 1) / 2 = 0.75, (2 + 1) / 2 = 1.5.
    Frames(2, 0.25);
    EXPECT_EQ(Scale(), (Vector3{0.5f, 0.75f, 1.5f}));  // half way in time is half way
    EXPECT_TRUE(tween.isPlaying());

    Frames(2, 0.25);
    EXPECT_EQ(Scale(), Vector3::one());
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_EQ(engine.tweens().playingCount(), 0u);

    Frames(1, 0.25);  // an ended tween lets the scale be
    // If the ended tween still wrote to the panel, the next frame would set the scale back to 1.
    panel.transform().set_localScale({3, 3, 3});
    Frames(1, 0.25);
    EXPECT_EQ(Scale(), (Vector3{3, 3, 3}));
}

TEST_F(TweenTest, ALongFrameEndsItExactlyAtItsEnd) {
    const engine::TweenHandle tween = engine::ScaleTo(panel, 0, 1, Ease::InOutExpo);
    Frames(1, 0.9);
    EXPECT_TRUE(tween.isPlaying());
    // The time now adds up to 1.8 of 1 second. The progress has to be clamped, so the scale ends
    // at exactly 0 and doesn't run past it.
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
    // The thirty stopped frames must not count. Sixteen frames cover the half second when each
    // adds at least 0.5 / 16 = 0.03125 seconds.
    Frames(16);
    EXPECT_EQ(Scale(), Vector3::zero());
    EXPECT_FALSE(tween.isPlaying());
}

TEST_F(TweenTest, ANoTimeTweenEndsInTheNextFrame) {
    // With a duration of 0 there is no fraction of time to compute, so the tween has to go
    // straight to its end value.
    const engine::TweenHandle tween = engine::ScaleTo(panel, 2, 0, Ease::InOutExpo);
    Frames(1);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(tween.isPlaying());
}

TEST_F(TweenTest, ATweenWhoseTargetIsGoneIsDroppedQuietly) {
    const engine::TweenHandle early = engine::ScaleTo(panel, 0, 1, Ease::InOutExpo);
    // A few frames first, so the target disappears while the tween is under way.
    Frames(3);
    engine::DestroyImmediate(panel.gameObject());
    Frames(1);
    EXPECT_FALSE(early.isPlaying());

    // Gone before it ever ran.
    auto& other = GameObject::Create("Other").AddComponent<engine::RectTransform>();
    const engine::TweenHandle late = engine::ScaleTo(other, 0, 1, Ease::InOutExpo);
    // Here the target goes before the tween's first step. The tween must still leave the playing
    // count, and without logging an error.
    engine::Destroy(other.gameObject());
    Frames(2);
    EXPECT_FALSE(late.isPlaying());
    EXPECT_EQ(engine.tweens().playingCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

/// Starts a no-time tween in its per-frame step and reads the scale in its late step.
class TweenInUpdate : public engine::Component {
public:
    // Has to be set before frame 2, when Update dereferences it.
    engine::RectTransform* target = nullptr;
    std::vector<float> lateScales;
    void Update() override {
        // Only one frame matches, so the tween is started once.
        if (engine::Time::frameCount() == 2)
            engine::ScaleTo(*target, 0.25f, 0, Ease::InOutExpo);
    }
    void LateUpdate() override { lateScales.push_back(target->transform().localScale().x); }
};

TEST_F(TweenTest, RunAfterThePerFrameStepsAndBeforeTheLateSteps) {
    auto& probe = GameObject::Create("Probe").AddComponent<TweenInUpdate>();
    probe.target = &panel;
    // If tweens ran before Update or after LateUpdate, the second recorded scale would still be 1.
    Frames(2);
    // Frame 1 starts the probe; frame 2 starts the tween, which lands before the late step.
    EXPECT_THAT(probe.lateScales, ::testing::ElementsAre(1, 0.25f));
}

TEST_F(TweenTest, APanelScaledToNothingShowsNothingBelowIt) {
    struct Case {
        Vector3 scale;
        bool shown;
    };
    // One zero axis is enough to hide the panel, but a tiny scale still counts as shown: the rule
    // is about exactly zero, not about being too small to see.
    for (const Case& c : {Case{{0, 0, 0}, false}, Case{{1, 0, 1}, false},
                          Case{{0.001f, 0.001f, 0.001f}, true}, Case{{1, 1, 1}, true}}) {
        panel.transform().set_localScale(c.scale);
        // The label's own scale is never touched, so it can only be hidden through its parent.
        EXPECT_EQ(engine::IsShown(label), c.shown)
            << c.scale.x << ", " << c.scale.y << ", " << c.scale.z;
        EXPECT_EQ(engine::IsShown(panel), c.shown);
    }
}

}  // namespace
