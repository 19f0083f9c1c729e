// A damageable in a scene: hits at a point, death and removal with their events in order, and
// the velocity a targetable measures over the physics steps.

#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"
#include "Scripts/ActionGameFramework/Health/Targetable.h"
#include "Scripts/Core/Health/SimpleAlignment.h"

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {
using ActionGameFramework::Health::Targetable;
using Core::Health::DamageableBehaviour;
using Core::Health::HealthChangeInfo;
using Core::Health::HitInfo;
using Core::Health::SimpleAlignment;
using engine::GameObject;
using engine::Vector3;
using ::testing::ElementsAre;
using testsupport::EngineTest;
using testsupport::Recorder;

// Writes a change as "event old>new", for example "damaged 30>0", the form the expected lists use.
std::string Describe(const char* event, const HealthChangeInfo& info) {
    return fmt::format("{} {}>{}", event, info.oldHealth, info.newHealth);
}

// Exposes the kill that owners use.
class KillableBehaviour : public DamageableBehaviour {
public:
    using DamageableBehaviour::Kill;
};

// Builds a damageable that is ready to be hit and writes its events into one list, so that a test
// can compare both which events came and in what order across the record and the behaviour.
class DamageableBehaviourTest : public EngineTest {
protected:
    // Works for DamageableBehaviour and for types derived from it. The object is moved before the
    // component is added, so the component is created at the given position. MakeDamageable(30)
    // leaves a current health of 30.
    template <class T = DamageableBehaviour>
    T& MakeDamageable(float health, Vector3 position = {}) {
        GameObject& object = GameObject::Create("Enemy");
        object.transform().set_position(position);
        T& behaviour = object.AddComponent<T>();
        // Values as scene data sets them, then the creation step reads them.
        behaviour.configuration.SetMaxHealth(health);
        behaviour.configuration.Init();
        return behaviour;
    }

    // Only events after this call are recorded, so tests call it once their setup is done. The
    // record and the behaviour both have a `died` event; the record's is written as "record died"
    // to tell them apart.
    void Record(DamageableBehaviour& b) {
        auto& r = b.configuration;
        subs.push_back(r.healthChanged.Subscribe(
            [this](const HealthChangeInfo& i) { calls(Describe("healthChanged", i)); }));
        subs.push_back(r.damaged.Subscribe(
            [this](const HealthChangeInfo& i) { calls(Describe("damaged", i)); }));
        subs.push_back(r.died.Subscribe(
            [this](const HealthChangeInfo& i) { calls(Describe("record died", i)); }));
        subs.push_back(b.hit.Subscribe([this](const HitInfo& h) {
            calls(fmt::format("{} at {},{},{}", Describe("hit", h.healthChangeInfo()),
                              h.damagePoint().x, h.damagePoint().y, h.damagePoint().z));
        }));
        subs.push_back(b.died.Subscribe([this](DamageableBehaviour&) { calls("died"); }));
        subs.push_back(b.removed.Subscribe([this](DamageableBehaviour&) { calls("removed"); }));
    }

    Recorder calls;
    // Holds the subscriptions for the length of the test. Being declared after `calls`, it is
    // destroyed first, while the recorder its callbacks write to still exists.
    std::vector<engine::Subscription> subs;
};

TEST_F(DamageableBehaviourTest, TheCreationStepStartsAtTheStartingHealth) {
    // During a load, creation runs after the builder has set the values.
    DamageableBehaviour* behaviour = nullptr;
    // The maximum is 50 and the starting health 20, so a result of 20 shows that the starting
    // value was used and not the maximum.
    LoadScene("Level", [&] {
        behaviour = &GameObject::Create("Tower").AddComponent<DamageableBehaviour>();
        behaviour->configuration.maxHealth = 50;
        behaviour->configuration.startingHealth = 20;
    });
    EXPECT_EQ(behaviour->configuration.currentHealth(), 20);
    EXPECT_FALSE(behaviour->isDead());
}

// The health drops from 30 to 0 and is announced as changed and damaged. The behaviour then reacts
// to the record's death by raising its own death and removing itself. Removal sets the health to
// zero once more, hence "0>0". Only then does the recorder hear the record's death, and the hit
// comes last.
TEST_F(DamageableBehaviourTest, AHitThatKillsRaisesDeathThenRemoval) {
    DamageableBehaviour& enemy = MakeDamageable(30);
    Record(enemy);

    enemy.TakeDamage(30, {1, 2, 3}, nullptr);

    // The behaviour heard of the record's death first, having subscribed at its creation.
    EXPECT_TRUE(enemy.isDead());
    EXPECT_THAT(calls.calls,
                ElementsAre("healthChanged 30>0", "damaged 30>0", "died", "healthChanged 0>0",
                            "removed", "record died 30>0", "hit 30>0 at 1,2,3"));
}

TEST_F(DamageableBehaviourTest, ARefusedHitIsStillAnnounced) {
    SimpleAlignment& enemies = engine.CreateAsset<SimpleAlignment>("Enemies");
    SimpleAlignment& friends = engine.CreateAsset<SimpleAlignment>("Friends");
    DamageableBehaviour& enemy = MakeDamageable(30);
    enemy.configuration.alignment.objectReference = &enemies;
    Record(enemy);

    // The attacker's alignment has no opponents listed, so the damage is refused. The health stays
    // at 30 and neither a change nor damage is raised, but the hit still reports 30>30 with its
    // point.
    enemy.TakeDamage(10, {4, 0, 0}, &friends);

    EXPECT_EQ(enemy.configuration.currentHealth(), 30);
    EXPECT_THAT(calls.calls, ElementsAre("hit 30>30 at 4,0,0"));
}

// Removal takes the health to zero without raising damage or either death event, so listeners to
// death do not count it as a kill.
TEST_F(DamageableBehaviourTest, RemovalWithoutDeathOnlyZeroesHealth) {
    DamageableBehaviour& enemy = MakeDamageable(30);
    Record(enemy);

    enemy.Remove();

    EXPECT_THAT(calls.calls, ElementsAre("healthChanged 30>0", "removed"));
}

TEST_F(DamageableBehaviourTest, AKillPassesEveryAlignmentAndIsNoHit) {
    SimpleAlignment& enemies = engine.CreateAsset<SimpleAlignment>("Enemies");
    auto& enemy = MakeDamageable<KillableBehaviour>(30);
    enemy.configuration.alignment.objectReference = &enemies;
    // A null alignment gets through although the enemy has one of its own, which leaves 30 - 12 =
    // 18. Recording starts afterwards, so this hit is not in the list.
    enemy.TakeDamage(12, {}, nullptr);
    Record(enemy);

    enemy.Kill();

    // The same chain as a deadly blow, but without a closing "hit" entry, as a kill has no damage
    // point.
    EXPECT_THAT(calls.calls, ElementsAre("healthChanged 18>0", "damaged 18>0", "died",
                                         "healthChanged 0>0", "removed", "record died 18>0"));
}

TEST_F(DamageableBehaviourTest, ATargetableIsAimedAtItsTargetTransform) {
    auto& enemy = MakeDamageable<Targetable>(10, {5, 0, 0});
    // Without a target transform, the aim falls back to the object's own position.
    EXPECT_EQ(enemy.position(), (Vector3{5, 0, 0}));

    // The head is a child placed 2 above the enemy at x = 5, so its world position becomes 5, 2,
    // 0.
    GameObject& head = GameObject::Create("Head", &enemy.transform());
    head.transform().set_localPosition({0, 2, 0});
    enemy.targetTransform = head;

    EXPECT_EQ(enemy.position(), (Vector3{5, 2, 0}));
    EXPECT_EQ(&enemy.targetableTransform(), &head.transform());
}

TEST_F(DamageableBehaviourTest, ATargetableMeasuresItsVelocityPerPhysicsStep) {
    auto& enemy = MakeDamageable<Targetable>(10, {1, 0, 0});

    // One fixed step per frame.
    Frames(1, engine::Engine::kFixedDeltaTime);
    // The first step must not take the distance from the origin to the starting position for
    // movement.
    EXPECT_EQ(enemy.velocity(), Vector3::zero());

    enemy.transform().set_position({1, 0, 0.5f});
    Frames(1, engine::Engine::kFixedDeltaTime);
    // Velocity is the move since the last step divided by the step's length: 0.5 / 0.02 = 25.
    EXPECT_NEAR(enemy.velocity().z, 25, 1e-3);
    EXPECT_EQ(enemy.velocity().x, 0);

    // A step without movement brings the velocity straight back to zero; it does not fade out.
    Frames(1, engine::Engine::kFixedDeltaTime);
    EXPECT_EQ(enemy.velocity(), Vector3::zero());
}

}  // namespace
