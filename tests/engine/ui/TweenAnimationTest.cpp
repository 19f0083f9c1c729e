// Editor-configured tweens: made once and played, made again only when asked or when the last
// one is over, waiting paused when made without playing, and on their own object or a target.

#include "engine/core/Engine.h"
#include "engine/ui/TweenAnimation.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {
using engine::GameObject;
using engine::TweenAnimation;
using engine::Vector3;

class TweenAnimationTest : public testsupport::EngineTest {
protected:
    TweenAnimationTest() {
        LoadScene("Play", [this] {
            GameObject& object = GameObject::Create("Badge");
            badge = &object.AddComponent<TweenAnimation>();
            badge->endValue = {2, 2, 2};
            badge->duration = 1;
            badge->ease = engine::Ease::Linear;
            badge->onComplete.AddListener([this] { ++completed; });
        });
    }

    Vector3 Scale() const { return badge->transform().localScale(); }

    TweenAnimation* badge = nullptr;
    int completed = 0;
};

TEST_F(TweenAnimationTest, PlaysItsTweenOnItsOwnObjectAndSaysWhenItIsDone) {
    EXPECT_FALSE(badge->tween().isActive());  // nothing before it is made
    badge->CreateTween();
    Frames(2, 0.25);
    EXPECT_EQ(Scale(), (Vector3{1.5f, 1.5f, 1.5f}));
    Frames(2, 0.25);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenAnimationTest, AnActiveTweenIsNotMadeAgainUnlessAsked) {
    badge->CreateTween();
    Frames(2, 0.25);
    badge->CreateTween(false, true);
    EXPECT_EQ(engine.tweens().playingCount(), 1u);
    Frames(2, 0.25);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2}));  // the first one ran on undisturbed

    // Over: the next one is made afresh, from where the object stands.
    badge->CreateTween();
    EXPECT_TRUE(badge->tween().isActive());
    badge->endValue = Vector3::one();
    badge->CreateTween(true, true);  // made again: the old one is killed
    Frames(1, 0.25);
    EXPECT_EQ(engine.tweens().playingCount(), 1u);
    EXPECT_EQ(Scale(), (Vector3{1.75f, 1.75f, 1.75f}));
}

TEST_F(TweenAnimationTest, MadeWithoutPlayingItWaitsForPlay) {
    badge->delay = 0.5f;
    badge->CreateTween(false, false);
    Frames(4, 0.25);
    EXPECT_EQ(Scale(), Vector3::one());
    badge->Play();
    Frames(2, 0.25);  // the delay
    EXPECT_EQ(Scale(), Vector3::one());
    Frames(2, 0.25);
    EXPECT_EQ(Scale(), (Vector3{1.5f, 1.5f, 1.5f}));
}

TEST_F(TweenAnimationTest, MovesItsTargetInLoops) {
    GameObject& target = GameObject::Create("Target");
    badge->target = target;
    badge->kind = TweenAnimation::Kind::LocalMove;
    badge->endValue = {0, 4, 0};
    badge->loops = 2;
    badge->loopType = engine::LoopType::Yoyo;
    badge->CreateTween();
    Frames(6, 0.25);
    EXPECT_EQ(target.transform().localPosition(), (Vector3{0, 2, 0}));  // on the way back
    EXPECT_EQ(Scale(), Vector3::one());
    Frames(2, 0.25);
    EXPECT_EQ(target.transform().localPosition(), Vector3::zero());
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenAnimationTest, ALostTargetMakesNoTweenAndSaysSo) {
    GameObject& target = GameObject::Create("Target");
    badge->target = target;
    engine::DestroyImmediate(target);
    badge->CreateTween();
    EXPECT_FALSE(badge->tween().isActive());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has lost its target"));
    badge->Play();  // nothing to play
}

TEST_F(TweenAnimationTest, ItsTweenGoesWithIt) {
    badge->CreateTween();
    Frames(1, 0.25);
    engine::DestroyImmediate(*badge);
    Frames(1, 0.25);
    EXPECT_EQ(engine.tweens().playingCount(), 0u);
    EXPECT_EQ(completed, 0);
}

}  // namespace
