// Pooled effects: what they switch on and off, the effect that follows a projectile and goes
// back when it is done, and the self-destroy timer that gives an effect back to its pool.
#include "Scripts/ActionGameFramework/Projectiles/IProjectile.h"
#include "Scripts/Core/Utilities/PoolManager.h"
#include "Scripts/Core/Utilities/Poolable.h"
#include "Scripts/TowerDefense/Effects/PoolableEffect.h"
#include "Scripts/TowerDefense/Effects/ProjectileEffect.h"
#include "Scripts/TowerDefense/Towers/SelfDestroyTimer.h"

#include "support/EngineTest.h"

#include "engine/rendering/Effects.h"
#include "engine/rendering/Renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Core::Utilities::PoolManager;
using TowerDefense::Effects::MobileParticleSelector;
using TowerDefense::Effects::PoolableEffect;
using TowerDefense::Effects::ProjectileEffect;
using TowerDefense::Towers::SelfDestroyTimer;

/// A projectile that only announces its firing.
class Shot : public engine::Component, public ActionGameFramework::Projectiles::IProjectile {
public:
    // All three ways of firing drop their arguments and raise the same event, so an effect's
    // position in these tests comes from a transform and not from the points passed in.
    void FireAtPoint(engine::Vector3, engine::Vector3) override { fired.Raise(); }
    void FireInDirection(engine::Vector3, engine::Vector3) override { fired.Raise(); }
    void FireAtVelocity(engine::Vector3, engine::Vector3) override { fired.Raise(); }
};

class PooledEffectsTest : public testsupport::EngineTest {
protected:
    /// An effect of a particle system that emits, one that does not, and a trail; with a timer
    /// of `seconds` when that is above 0.
    engine::Prefab& Effect(const std::string& name, float seconds) {
        return engine.CreateAsset<engine::Prefab>(name, [seconds](engine::GameObject& root) {
            root.AddComponent<engine::ParticleSystem>();
            engine::GameObject& quiet = engine::GameObject::Create("Quiet", &root.transform());
            // Emission is already off in the prefab, which marks this system as one the effect
            // must leave off when it switches the others on.
            quiet.AddComponent<engine::ParticleSystem>().set_emissionEnabled(false);
            engine::GameObject& trail = engine::GameObject::Create("Trail", &root.transform());
            trail.AddComponent<engine::TrailRenderer>();
            // The pool's first stock is 2 copies. The tests that count the manager's children rely
            // on this number.
            root.AddComponent<PoolableEffect>().initialPoolCapacity = 2;
            // With 0 no timer is added, which selects the other way back: the effect returns at
            // once when its projectile stops, without a fading time.
            if (seconds > 0)
                root.AddComponent<SelfDestroyTimer>().time = seconds;
        });
    }

    /// A scene with a pool manager for `effect` and a shot carrying a projectile effect.
    void BuildScene(engine::Prefab& effect, bool follow = false) {
        LoadScene("Effects", [&] {
            // The pool manager has to know the prefab, because the effect's way back in these
            // tests ends under the manager's transform.
            engine::GameObject::Create("Pools").AddComponent<PoolManager>().poolables = {effect};
            engine::GameObject& object = engine::GameObject::Create("Shot");
            shot = &object.AddComponent<Shot>();
            auto& projectileEffect = object.AddComponent<ProjectileEffect>();
            projectileEffect.effectPrefab = effect;
            if (follow) {
                engine::GameObject& nose = engine::GameObject::Create("Nose", &object.transform());
                // The offset of one unit up lets a test tell following the nose from following the
                // shot itself.
                nose.transform().set_localPosition({0, 1, 0});
                projectileEffect.followTransform = nose;
            }
            this->projectileEffect = &projectileEffect;
        });
    }

    // Both pointers are null until a scene is built and point into that scene. A test that builds
    // its own scene sets just the ones it uses.
    Shot* shot = nullptr;
    ProjectileEffect* projectileEffect = nullptr;
};

// The clear counts are traced from creation: going off clears once, the first TurnOnAllSystems
// clears again and makes 2, and the repeated call must not make 3. The quiet system stays at 0
// because neither switch touches it.
TEST_F(PooledEffectsTest, AFreshEffectIsOffAndSwitchesOnlyWhatWasMeantToShow) {
    engine::Prefab& prefab = Effect("Spark", 0);
    LoadScene("Effects", [] {});
    engine::GameObject& copy = engine::Instantiate(prefab);
    auto& effect = *copy.GetComponent<PoolableEffect>();
    auto& emitter = *copy.GetComponent<engine::ParticleSystem>();
    auto& quiet =
        *copy.transform().Find("Quiet")->gameObject().GetComponent<engine::ParticleSystem>();
    auto& trail =
        *copy.transform().Find("Trail")->gameObject().GetComponent<engine::TrailRenderer>();
    EXPECT_FALSE(effect.effectsEnabled());
    EXPECT_FALSE(emitter.emissionEnabled());
    EXPECT_FALSE(trail.enabled());

    effect.TurnOnAllSystems();
    effect.TurnOnAllSystems();  // already on: no second clear
    EXPECT_TRUE(emitter.emissionEnabled());
    EXPECT_TRUE(trail.enabled());
    EXPECT_EQ(emitter.clearCount, 2);  // once going off at creation, once coming on
    EXPECT_EQ(trail.clearCount, 2);
    EXPECT_FALSE(quiet.emissionEnabled());  // never meant to emit
    EXPECT_EQ(quiet.clearCount, 0);

    // Playing and emitting are separate states. The system is started first, so that StopAll has
    // something to stop.
    emitter.Play();
    effect.StopAll();
    EXPECT_FALSE(emitter.isPlaying());
    EXPECT_TRUE(emitter.emissionEnabled());  // stopping leaves the emission switch alone
}

TEST_F(PooledEffectsTest, AFiredProjectileTakesAnEffectThatFollowsItAndGoesBackWhenItStops) {
    engine::Prefab& prefab = Effect("Spark", 0);
    BuildScene(prefab);
    shot->transform().set_position({2, 3, 4});
    shot->FireAtPoint({}, {});
    engine::GameObject* effect = projectileEffect->spawnedEffect();
    ASSERT_NE(effect, nullptr);
    // The effect has no parent: it follows by having its position set, and switching the shot off
    // therefore does not switch it off through the hierarchy.
    EXPECT_EQ(effect->transform().parent(), nullptr);
    EXPECT_EQ(effect->transform().position(), (engine::Vector3{2, 3, 4}));
    EXPECT_TRUE(effect->GetComponent<PoolableEffect>()->effectsEnabled());

    shot->transform().set_position({5, 3, 4});
    // The copy catches up with the shot's new place during a frame, so one must run before the
    // position is compared.
    Frames(1);
    EXPECT_EQ(effect->transform().position(), (engine::Vector3{5, 3, 4}));

    // Without a timer it goes back the moment the projectile is switched off.
    shot->gameObject().SetActive(false);
    // No frame is run between switching off and these checks, so the return has to happen within
    // SetActive itself.
    EXPECT_EQ(projectileEffect->spawnedEffect(), nullptr);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(effect->GetComponent<PoolableEffect>()->effectsEnabled());
    EXPECT_EQ(effect->transform().parent(), &PoolManager::instance()->transform());
}

// The shot stands at the origin, so the nose is at (0, 1, 0) in the world. No frame has run since
// the firing: the effect must be placed correctly from the start.
TEST_F(PooledEffectsTest, AnEffectFollowsItsFollowTransformWhenSet) {
    engine::Prefab& prefab = Effect("Spark", 0);
    BuildScene(prefab, true);
    shot->FireAtPoint({}, {});
    ASSERT_NE(projectileEffect->spawnedEffect(), nullptr);
    EXPECT_EQ(projectileEffect->spawnedEffect()->transform().position(),
              (engine::Vector3{0, 1, 0}));
}

TEST_F(PooledEffectsTest, AnEffectWithATimerFadesAndGoesBackToItsPoolWhenTheTimeIsUp) {
    engine::Prefab& prefab = Effect("Smoke", 0.5f);
    BuildScene(prefab);
    int deaths = 0;
    shot->FireAtPoint({}, {});
    engine::GameObject* effect = projectileEffect->spawnedEffect();
    ASSERT_NE(effect, nullptr);
    auto* timer = effect->GetComponent<SelfDestroyTimer>();
    timer->death.AddListener([&] { ++deaths; });
    EXPECT_FALSE(timer->enabled());  // no count while it follows
    // Frames last 1/30 s here, so 30 of them make 1 s, twice the timer's 0.5 s. The effect is
    // still out because the disabled timer does not count during flight.
    Frames(30);
    EXPECT_TRUE(effect->activeSelf());

    // The system is started by hand so that the stop on release can be seen.
    effect->GetComponent<engine::ParticleSystem>()->Play();
    shot->gameObject().SetActive(false);
    EXPECT_TRUE(timer->enabled());
    EXPECT_FALSE(effect->GetComponent<engine::ParticleSystem>()->isPlaying());  // fading
    EXPECT_TRUE(effect->activeSelf());
    Frames(12);  // 0.4 s
    EXPECT_TRUE(effect->activeSelf());
    // Four more frames bring the count to 16, about 0.53 s, which is past the 0.5 s; after 12 it
    // was 0.4 s and the effect had to be there still.
    Frames(4);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(effect->transform().parent(), &PoolManager::instance()->transform());
}

// After each shot 8 frames pass, about 0.27 s, which is longer than the timer's 0.2 s. The effect
// is thus back before the next shot, and 20 shots need no copy beyond the first 2.
TEST_F(PooledEffectsTest, ShotAfterShotTheSameFewEffectsAreUsedAgain) {
    engine::Prefab& prefab = Effect("Smoke", 0.2f);
    BuildScene(prefab);
    for (int i = 0; i < 20; ++i) {
        shot->gameObject().SetActive(true);
        shot->FireAtPoint({}, {});
        Frames(2);
        shot->gameObject().SetActive(false);
        Frames(8);
    }
    const engine::Transform& pools = PoolManager::instance()->transform();
    // Every copy made is back under the manager, and no more were made than the pool's first.
    EXPECT_EQ(pools.childCount(), 2);
    for (int i = 0; i < pools.childCount(); ++i)
        EXPECT_FALSE(pools.GetChild(i).gameObject().activeSelf());
}

TEST_F(PooledEffectsTest, FiringAgainBeforeTheProjectileStopsLetsTheLastEffectGo) {
    engine::Prefab& prefab = Effect("Spark", 0);
    BuildScene(prefab);
    shot->FireAtPoint({}, {});
    // The pointer stays good for the comparison because going back switches the copy off and keeps
    // it, rather than destroying it.
    engine::GameObject* first = projectileEffect->spawnedEffect();
    shot->FireAtPoint({}, {});
    // The first went back and, last in, is the one handed out again: one copy out, not two.
    EXPECT_EQ(projectileEffect->spawnedEffect(), first);
    // Of the pool's 2 copies one is out with the shot and has no parent, which leaves 1 under the
    // manager.
    EXPECT_EQ(PoolManager::instance()->transform().childCount(), 1);
}

// This scene has no pool manager, so the timer has no pool to give the copy to and destroys it
// instead.
TEST_F(PooledEffectsTest, ATimerOnAPlainCopyDestroysItAndAnUnfiredShotLetsNothingGo) {
    engine::Prefab& prefab = Effect("Spark", 0.1f);
    LoadScene("Effects", [&] {
        engine::GameObject& object = engine::GameObject::Create("Shot");
        shot = &object.AddComponent<Shot>();
        object.AddComponent<ProjectileEffect>().effectPrefab = prefab;
    });
    shot->gameObject().SetActive(false);  // never fired: nothing to let go
    // A Ref turns false when its object is destroyed, which a plain pointer could not show.
    const engine::Ref<engine::GameObject> copy(engine::Instantiate(prefab));
    // Five frames are about 0.17 s, past the timer's 0.1 s.
    Frames(5);
    EXPECT_FALSE(copy);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PooledEffectsTest, TheMobileParticlesAreTheOnesSwitchedOn) {
    LoadScene("Effects", [] {
        engine::GameObject& root = engine::GameObject::Create("Fire");
        auto& standard = engine::GameObject::Create("Default", &root.transform())
                             .AddComponent<engine::ParticleSystem>();
        engine::GameObject& phone = engine::GameObject::Create("Mobile", &root.transform());
        // The mobile branch starts off and the default one on, so both checks below show a change
        // made by the selector and not the starting state.
        phone.SetActive(false);
        auto& selector = root.AddComponent<MobileParticleSelector>();
        selector.defaultParticles = standard;
        selector.mobileParticles = phone.AddComponent<engine::ParticleSystem>();
    });
    const engine::Transform& root = engine::GameObject::Find("Fire")->transform();
    EXPECT_FALSE(root.Find("Default")->gameObject().activeSelf());
    EXPECT_TRUE(root.Find("Mobile")->gameObject().activeSelf());
}

}  // namespace
