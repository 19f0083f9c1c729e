// The listener that hands health events to scene-data handlers, and the world-space health bar.

#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"
#include "Scripts/Core/Health/DamageableListener.h"
#include "Scripts/Core/Health/HealthVisualizer.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/Effects.h"
#include "support/EngineTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>

namespace {
using Core::Health::DamageableBehaviour;
using Core::Health::DamageableListener;
using Core::Health::HealthChangeInfo;
using Core::Health::HealthVisualizer;
using Core::Health::HitInfo;
using engine::GameObject;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::EngineTest;
using testsupport::Recorder;

// Health changes are made on a damageable, and the tests check what reaches the outside: calls
// forwarded by a listener, or the size, visibility and direction of a bar. Listener handlers write
// to one shared recorder, so the order between events can be compared. The bar tests derive from
// this fixture and reuse its damageable builder.
class HealthPresentationTest : public EngineTest {
protected:
    // The maximum must be set before Init, which then starts the record at full health.
    DamageableBehaviour& MakeDamageable(GameObject& object, float health) {
        auto& behaviour = object.AddComponent<DamageableBehaviour>();
        behaviour.configuration.SetMaxHealth(health);
        behaviour.configuration.Init();
        return behaviour;
    }

    DamageableListener& MakeListener(GameObject& object) {
        auto& listener = object.AddComponent<DamageableListener>();
        // Builds one handler per event name. The name is kept as a pointer, which is fine for the
        // string literals passed below.
        auto change = [this](const char* name) {
            return [this, name](const HealthChangeInfo& i) {
                calls(fmt::format("{} {}>{}", name, i.oldHealth, i.newHealth));
            };
        };
        listener.damaged.AddListener(change("damaged"));
        listener.healed.AddListener(change("healed"));
        listener.healthChanged.AddListener(change("healthChanged"));
        listener.died.AddListener([this] { calls("died"); });
        listener.reachedMaxHealth.AddListener([this] { calls("reachedMaxHealth"); });
        // Only the x coordinate is recorded, so tests give each hit its own x to tell them apart.
        listener.hit.AddListener(
            [this](const HitInfo& h) { calls(fmt::format("hit at {}", h.damagePoint().x)); });
        return listener;
    }

    Recorder calls;
};

TEST_F(HealthPresentationTest, AListenerForwardsTheEventsOfTheDamageableOnItsObject) {
    // The damageable goes onto the object before the listener, and no reference is assigned: the
    // listener has to find it on its own object.
    GameObject& enemy = GameObject::Create("Enemy");
    DamageableBehaviour& damageable = MakeDamageable(enemy, 20);
    MakeListener(enemy);

    damageable.TakeDamage(5, {7, 0, 0}, nullptr);
    damageable.configuration.IncreaseHealth(5);
    // A hit is reported after the health events it causes, so "hit at 8" comes even after "died".
    damageable.TakeDamage(20, {8, 0, 0}, nullptr);

    // The damageable removes itself (health set to 0 again) before the listener hears of death.
    EXPECT_THAT(calls.calls, ElementsAre("healthChanged 20>15", "damaged 20>15", "hit at 7",
                                         "healthChanged 15>20", "healed 15>20", "reachedMaxHealth",
                                         "healthChanged 20>0", "damaged 20>0", "healthChanged 0>0",
                                         "died", "hit at 8"));
}

TEST_F(HealthPresentationTest, AListenerForwardsNothingWhileDisabled) {
    DamageableBehaviour* damageable = nullptr;
    DamageableListener* listener = nullptr;
    LoadScene("Level", [&] {
        damageable = &MakeDamageable(GameObject::Create("Enemy"), 20);
        listener = &MakeListener(GameObject::Create("Display"));
        // The listener sits on a different object here, so it needs the explicit reference.
        listener->damageableBehaviour = *damageable;
    });

    // Disabling the listener does not protect the damageable: health still falls from 20 to 15.
    // The next recorded change therefore starts at 15, and the missed one is not repeated on
    // enabling.
    listener->set_enabled(false);
    damageable->TakeDamage(5, {}, nullptr);
    EXPECT_THAT(calls.calls, IsEmpty());

    listener->set_enabled(true);
    damageable->TakeDamage(5, {}, nullptr);
    EXPECT_THAT(calls.calls, ElementsAre("healthChanged 15>10", "damaged 15>10", "hit at 0"));
}

TEST_F(HealthPresentationTest, AListenerWithNothingToListenToSaysSo) {
    GameObject& display = GameObject::Create("Display");
    // Nothing is assigned and the object has no damageable. The error is expected without running
    // a frame.
    MakeListener(display);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no DamageableBehaviour"));
}

class HealthBarTest : public HealthPresentationTest {
protected:
    // The halves are assigned before the visualizer gets its record, so they are in place for
    // whatever change comes first. It watches the configuration directly, not the component.
    HealthBarTest() {
        // The bar is built under the enemy, with its two halves under the bar.
        GameObject& enemy = GameObject::Create("Enemy");
        damageable = &MakeDamageable(enemy, 100);
        bar = &GameObject::Create("HealthBar", &enemy.transform());
        health = &GameObject::Create("Health", &bar->transform());
        background = &GameObject::Create("Background", &bar->transform());
        visualizer = &bar->AddComponent<HealthVisualizer>();
        visualizer->healthBar = *health;
        visualizer->backgroundBar = *background;
        visualizer->AssignDamageable(damageable->configuration);
    }

    // These pointers have no initial value; the constructor must assign every one before a test
    // uses them.
    DamageableBehaviour* damageable;
    GameObject* bar;
    GameObject* health;
    GameObject* background;
    HealthVisualizer* visualizer;
};

TEST_F(HealthBarTest, AFullBarIsHiddenAndTheFirstDamageShowsItScaled) {
    // At 100 of 100 the bar must be hidden, because showWhenFull has not been turned on.
    damageable->configuration.SetHealth(100);
    EXPECT_FALSE(bar->activeSelf());

    damageable->TakeDamage(30, {}, nullptr);

    EXPECT_TRUE(bar->activeSelf());
    // 70 of 100 gives 0.7 for the health half, and the background takes the remaining 0.3. Only x
    // is scaled; y stays at 1.
    EXPECT_FLOAT_EQ(health->transform().localScale().x, 0.7f);
    EXPECT_FLOAT_EQ(background->transform().localScale().x, 0.3f);
    EXPECT_EQ(health->transform().localScale().y, 1);
}

TEST_F(HealthBarTest, AFullBarStaysWhenItShowsWhenFull) {
    visualizer->showWhenFull = true;
    damageable->TakeDamage(30, {}, nullptr);

    // Back to 100 of 100: the halves become 1 and 0, but the bar stays visible because of the
    // flag.
    damageable->configuration.IncreaseHealth(30);

    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(health->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(background->transform().localScale().x, 0);
}

TEST_F(HealthBarTest, ABarWithoutHalvesOnlyShowsAndHides) {
    // Both halves are optional. Without them there is nothing to scale, but the bar still appears
    // on damage and disappears at full health.
    visualizer->healthBar.reset();
    visualizer->backgroundBar.reset();

    damageable->TakeDamage(30, {}, nullptr);
    EXPECT_TRUE(bar->activeSelf());
    damageable->configuration.IncreaseHealth(30);
    EXPECT_FALSE(bar->activeSelf());
}

TEST_F(HealthBarTest, TheBarFacesTheMainCamera) {
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.set_tag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().set_forward({1, 0, 0});

    // The bar turns during a frame, so at least one must run after the camera is placed.
    Frames(1);

    const Vector3 forward = bar->transform().forward();
    // The bar looks against the camera's direction: a camera facing +x gives a bar facing -x. The
    // tolerance absorbs rounding in the rotation.
    EXPECT_NEAR(forward.x, -1, 1e-5);
    EXPECT_NEAR(forward.y, 0, 1e-5);
    EXPECT_NEAR(forward.z, 0, 1e-5);
}

TEST_F(HealthBarTest, WithoutACameraTheBarSaysSoOnce) {
    // Three frames without a camera must produce one error in total, not one for each frame.
    Frames(3);

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no camera to face"));
}

}  // namespace
