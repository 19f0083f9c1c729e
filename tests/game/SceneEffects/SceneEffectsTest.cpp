// The scene effect helpers: a group of tweens started together, an object hidden after a
// delay, and an effect copied where the spawner stands before the spawner goes.

#include "Scripts/SceneEffects/HideObjectWithDelay.h"
#include "Scripts/SceneEffects/SpawnParticleSpawn.h"
#include "Scripts/SceneEffects/TweenAnimationGroup.h"

#include "support/EngineTest.h"

#include "engine/core/Time.h"
#include "engine/ui/TweenAnimation.h"

#include <gmock/gmock.h>

#include <vector>

namespace {
using engine::GameObject;
using engine::Vector3;

class SceneEffectsTest : public testsupport::EngineTest {
protected:
    // A quarter second is exact in binary, so whole numbers of frames add up to exact times: four
    // frames are 1 s.
    static constexpr double kFrame = 0.25;
};

TEST_F(SceneEffectsTest, AGroupMakesAndPlaysEachTweenOnceWhileItRuns) {
    auto& group = GameObject::Create("Group").AddComponent<TweenAnimationGroup>();
    group.PlayAllAnimations();  // none: nothing happens
    group.RecreateAllAniamtions();
    EXPECT_EQ(engine.tweens().playingCount(), 0u);

    std::vector<GameObject*> stars;
    for (const float end : {2.0f, 3.0f}) {
        GameObject& star = GameObject::Create("Star");
        auto& tween = star.AddComponent<engine::TweenAnimation>();
        tween.endValue = {end, end, end};
        tween.duration = 1;
        tween.ease = engine::Ease::Linear;
        group.tweenAnimations.emplace_back(tween);
        stars.push_back(&star);
    }
    // One made paused elsewhere is played too.
    group.tweenAnimations[1]->CreateTween(false, false);
    group.PlayAllAnimations();
    EXPECT_EQ(engine.tweens().playingCount(), 2u);
    Frames(2, kFrame);
    // Both tweens are halfway at 0.5 s. One started over here would be short of its end value when
    // the scales are checked at 1 s.
    group.PlayAllAnimations();  // no second tween for either
    EXPECT_EQ(engine.tweens().playingCount(), 2u);
    Frames(2, kFrame);
    EXPECT_EQ(stars[0]->transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(stars[1]->transform().localScale(), (Vector3{3, 3, 3}));
}

TEST_F(SceneEffectsTest, AGroupLeavesOutATweenThatIsGone) {
    auto& group = GameObject::Create("Group").AddComponent<TweenAnimationGroup>();
    GameObject& star = GameObject::Create("Star");
    group.tweenAnimations.emplace_back(star.AddComponent<engine::TweenAnimation>());
    // Destroyed at once, with no frame in between, so the group still has an entry at index 0
    // whose tween is gone. The warning names that index.
    engine::DestroyImmediate(star);
    group.PlayAllAnimations();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "tween 0 is missing"));
}

// Loads a scene with a hider whose delay is 1 s, or four frames, and two objects to hide. The
// hidden counter goes up once per onHidingObject event.
class HideWithDelayTest : public SceneEffectsTest {
protected:
    HideWithDelayTest() {
        LoadScene("Play", [this] {
            hider = &GameObject::Create("Hider").AddComponent<HideObjectWithDelay>();
            hider->delay = 1;
            hider->onHidingObject.AddListener([this] { ++hidden; });
            sign = &GameObject::Create("Sign");
            other = &GameObject::Create("Other");
        });
    }

    HideObjectWithDelay* hider = nullptr;
    GameObject* sign = nullptr;
    GameObject* other = nullptr;
    int hidden = 0;
};

TEST_F(HideWithDelayTest, HidesTheObjectAfterTheDelayAndSaysSoForEachCall) {
    hider->HideObject(*sign);
    Frames(2, kFrame);
    // The second call comes at 0.5 s and runs on its own timer: the sign goes at 1 s and the other
    // at 1.5 s, and neither call restarts or cancels the other.
    hider->HideObject(*other);
    Frames(1, kFrame);
    EXPECT_TRUE(sign->activeSelf());
    Frames(1, kFrame);
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    EXPECT_EQ(hidden, 1);
    Frames(2, kFrame);
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(hidden, 2);
}

TEST_F(HideWithDelayTest, AnObjectAlreadyHiddenStillCountsAndOneDestroyedDoesNot) {
    sign->SetActive(false);
    hider->HideObject(*sign);
    hider->HideObject(*other);
    engine::Destroy(*other);
    // Five frames are 1.25 s, past both delays. The single event is the sign's, which was inactive
    // from the start; the destroyed object raises none.
    Frames(5, kFrame);
    EXPECT_EQ(hidden, 1);
}

TEST_F(HideWithDelayTest, WithTimeStoppedTheHideWaits) {
    hider->delay = 5;  // the default
    hider->HideObject(*sign);
    engine::Time::set_timeScale(0);
    // Forty frames would be 10 s, twice the delay, if time were running. The 20 frames after it
    // restarts are the full 5 s.
    Frames(40, kFrame);
    EXPECT_TRUE(sign->activeSelf());
    engine::Time::set_timeScale(1);
    Frames(20, kFrame);
    EXPECT_FALSE(sign->activeSelf());
}

TEST_F(SceneEffectsTest, ASpawnerPlacesCopiesWhereItStandsAndGoesSixSecondsAfterTheFirst) {
    auto& sparkle = engine.CreateAsset<engine::Prefab>(
        "Sparkle", [](GameObject& root) { root.set_tag("Effect"); });
    SpawnParticleSpawn* spawner = nullptr;
    LoadScene("Play", [&] {
        GameObject& object = GameObject::Create("Spawner");
        object.transform().set_position({1, 2, 3});
        object.transform().set_rotation(engine::Quaternion::Euler({0, 90, 0}));
        spawner = &object.AddComponent<SpawnParticleSpawn>();
        spawner->particalTemplate = sparkle;
    });
    // The spawner destroys its own object, so the end is watched through a Ref, which tests false
    // once the object is gone.
    const engine::Ref<GameObject> object(spawner->gameObject());
    spawner->Spawn();
    Frames(8, kFrame);
    spawner->Spawn();  // 2 s later: another copy, the same end
    std::vector<GameObject*> copies;
    // Looks through the scene's root objects, so a copy parented to the spawner would not be found
    // here. Standing apart is what lets the copies outlive it.
    for (const auto& root : engine.activeScene().rootObjects()) {
        if (root->CompareTag("Effect"))
            copies.push_back(root.get());
    }
    ASSERT_EQ(copies.size(), 2u);
    for (GameObject* copy : copies) {
        EXPECT_EQ(copy->transform().position(), (Vector3{1, 2, 3}));
        EXPECT_EQ(copy->transform().rotation(), object->transform().rotation());
    }
    // 8 + 15 = 23 frames are 5.75 s after the first Spawn, and one more makes 6 s. Had the second
    // call restarted the wait, the spawner would last until 8 s.
    Frames(15, kFrame);
    EXPECT_TRUE(object);
    Frames(1, kFrame);  // 6 s after the first
    EXPECT_FALSE(object);
    EXPECT_TRUE(copies[0]->alive());
}

}  // namespace
