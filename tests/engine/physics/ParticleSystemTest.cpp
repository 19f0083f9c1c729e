// A particle system that plays as its object comes on and switches its object off once played
// out, so each switch-on plays it again.

#include "support/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/Effects.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::ParticleSystem;

class ParticleSystemTest : public testsupport::EngineTest {
protected:
    ParticleSystem& Effect(bool loop) {
        GameObject& object = GameObject::Create("Splash");
        object.SetActive(false);
        auto& particles = object.AddComponent<ParticleSystem>();
        particles.duration = 1;
        particles.loop = loop;
        particles.playOnAwake = true;
        particles.stopAction = ParticleSystem::StopAction::Disable;
        return particles;
    }
};

TEST_F(ParticleSystemTest, PlaysEachTimeItComesOnAndGoesOffOncePlayedOut) {
    ParticleSystem& splash = Effect(false);
    GameObject& object = splash.gameObject();
    Frames(1, 0.25);
    EXPECT_EQ(splash.playCount, 0);  // off: not played
    for (int play = 1; play <= 2; ++play) {
        object.SetActive(true);
        EXPECT_EQ(splash.playCount, play);
        EXPECT_TRUE(splash.isPlaying());
        Frames(3, 0.25);
        EXPECT_TRUE(object.activeSelf()) << play;
        Frames(2, 0.25);
        EXPECT_FALSE(object.activeSelf()) << play;
    }
}

TEST_F(ParticleSystemTest, APlayAgainBeforeTheEndCountsFromTheLaterPlay) {
    ParticleSystem& splash = Effect(false);
    splash.gameObject().SetActive(true);
    Frames(3, 0.25);
    splash.Play();
    Frames(2, 0.25);  // the first play's second is over, not the second's
    EXPECT_TRUE(splash.gameObject().activeSelf());
    Frames(3, 0.25);
    EXPECT_FALSE(splash.gameObject().activeSelf());
}

TEST_F(ParticleSystemTest, ALoopingEffectStaysOn) {
    ParticleSystem& fire = Effect(true);
    fire.gameObject().SetActive(true);
    Frames(12, 0.25);
    EXPECT_TRUE(fire.gameObject().activeSelf());
    EXPECT_TRUE(fire.isPlaying());
}

}  // namespace
