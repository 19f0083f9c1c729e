// Damage dealt on contact, found by the physics step: colliders and triggers that hand a damager's
// damage to their damageable, the damager hearing of it, and the effect a collision may leave.

#include "Scripts/ActionGameFramework/Health/DamageCollider.h"
#include "Scripts/ActionGameFramework/Health/DamageTrigger.h"
#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"
#include "Scripts/ActionGameFramework/Health/Damager.h"
#include "Scripts/Core/Health/SimpleAlignment.h"
#include "Scripts/Core/Utilities/PoolManager.h"
#include "Scripts/Core/Utilities/Poolable.h"
#include "support/Near.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Effects.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using ActionGameFramework::Health::DamageCollider;
using ActionGameFramework::Health::Damager;
using ActionGameFramework::Health::DamageTrigger;
using ActionGameFramework::Health::DamageZone;
using Core::Health::DamageableBehaviour;
using Core::Health::HitInfo;
using Core::Health::SimpleAlignment;
using engine::GameObject;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::EngineTest;

/// Checks a point to within what Bullet's contact finding leaves.
using testsupport::ExpectNear;

// An enemy's sphere at x = 10 and an arrow: a dynamic body without gravity whose sphere sits 2
// ahead of its object, so the arrow's point nearest its object is on the sphere's back.
class DamagerTest : public EngineTest {
protected:
    // Sets up both sides of a contact without any damage zone; the tests add the zone they need.
    // Listing `enemies` as opponents of `player` is what lets the arrow's damage through by
    // default.
    DamagerTest() {
        player.opponents = {enemies};
        enemy = &GameObject::Create("Enemy");
        // Both objects start far apart, so nothing touches until a test moves the arrow.
        enemy->transform().set_position({10, 0, 0});
        enemyCollider = &enemy->AddComponent<SphereCollider>();
        damageable = &enemy->AddComponent<DamageableBehaviour>();
        damageable->configuration.SetMaxHealth(100);
        damageable->configuration.Init();
        damageable->configuration.alignment.objectReference = &enemies;
        m_Hit = damageable->hit.Subscribe([this](const HitInfo& h) { hits.push_back(h); });

        projectile = &GameObject::Create("Arrow");
        projectile->transform().set_position({-20, 0, 0});
        projectileCollider = &projectile->AddComponent<SphereCollider>();
        projectileCollider->center = {2, 0, 0};
        body = &projectile->AddComponent<Rigidbody>();
        // Without gravity the arrow stays on its line, so the contact points can be worked out
        // along x alone.
        body->useGravity = false;
        damager = &projectile->AddComponent<Damager>();
        damager->damage = 20;
        damager->alignment.objectReference = &player;
        m_Damaged = damager->hasDamaged.Subscribe([this](Vector3 p) { reported.push_back(p); });
    }

    float health() const { return damageable->configuration.currentHealth(); }

    /// Puts the arrow's sphere 0.2 into a sphere of radius 0.5 centred at `target`, from the
    /// left.
    void PlaceArrowInto(Vector3 target) {
        // The sphere's centre sits 2 ahead of the object and so ends 0.8 left of the target. The
        // two radii add up to 1, which leaves an overlap of 0.2.
        projectile->transform().set_position(target - Vector3{2.8f, 0, 0});
    }

    // The alignments are created by their initializers, before the constructor's body links them.
    SimpleAlignment& player = engine.CreateAsset<SimpleAlignment>("Player");
    SimpleAlignment& enemies = engine.CreateAsset<SimpleAlignment>("Enemies");
    GameObject* enemy;
    SphereCollider* enemyCollider;
    DamageableBehaviour* damageable;
    GameObject* projectile;
    SphereCollider* projectileCollider;
    Rigidbody* body;
    Damager* damager;
    // What the enemy was told, against `reported`, the points the damager was told. The
    // subscriptions below are declared later and so are destroyed before these lists.
    std::vector<HitInfo> hits;
    std::vector<Vector3> reported;

private:
    engine::Subscription m_Hit;
    engine::Subscription m_Damaged;
};

// `trigger` chooses the kind of zone, `friendlyFire` gives the arrow the enemy's own alignment,
// and `health` and `hitPoint` are the values expected afterwards.
struct ContactCase {
    const char* name;
    bool trigger;
    float damageScale;
    bool friendlyFire;
    float health;
    Vector3 hitPoint;
};

class ContactDamageTest : public DamagerTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactDamageTest, AnArrowFlyingInHandsTheScaledDamageOnOnceAndTheDamagerHearsOfIt) {
    const ContactCase& c = GetParam();
    // Both kinds of zone share this base, so the damage scale is set the same way for either.
    DamageZone* zone = nullptr;
    if (c.trigger) {
        // The collider has to become a trigger for the physics step to report an entry instead of
        // a collision.
        enemyCollider->isTrigger = true;
        zone = &enemy->AddComponent<DamageTrigger>();
    } else {
        zone = &enemy->AddComponent<DamageCollider>();
    }
    zone->damageScale = c.damageScale;
    if (c.friendlyFire)
        damager->alignment.objectReference = &enemies;
    // 0.2 a step: the sphere's centre goes 8.1, 8.3, ... and first touches at 9.1, its object
    // then at 7.1.
    projectile->transform().set_position({6.1f, 0, 0});
    body->set_velocity({10, 0, 0});

    // The arrow needs five steps from 8.1 to 9.1. Checking after a single frame shows that the
    // damage waits for the contact.
    Frames(1);
    EXPECT_EQ(health(), 100) << "the arrow is still on its way";
    // These frames reach well past the first touch, so the single hit and single report below also
    // show that a contact is not counted again while it goes on.
    Frames(12);

    // The arrow's 20 is multiplied by the zone's scale: 1.5 leaves 70 and 0.5 leaves 90. A refused
    // hit leaves 100 but must still give one hit and one report.
    EXPECT_FLOAT_EQ(health(), c.health);
    ASSERT_EQ(hits.size(), 1u);
    ExpectNear(hits[0].damagePoint(), c.hitPoint);
    ASSERT_EQ(reported.size(), 1u);
    ExpectNear(reported[0], c.hitPoint);
}

// A collider reports the contact itself. A trigger has no contact points, so the point of the
// arrow's sphere nearest its object is used: the centre at 9.1 less the radius of 0.5 gives 8.6.
INSTANTIATE_TEST_SUITE_P(
    Zones, ContactDamageTest,
    ::testing::Values(
        // Midway between the arrow's front (9.6) and the enemy's surface (9.5).
        ContactCase{"ColliderAtTheContact", false, 1, false, 80, {9.55f, 0, 0}},
        ContactCase{"ColliderScalesTheDamage", false, 1.5f, false, 70, {9.55f, 0, 0}},
        ContactCase{"ColliderRefusesFriendlyFireButReportsIt", false, 1, true, 100, {9.55f, 0, 0}},
        ContactCase{
            "TriggerAtTheEnteringPointNearestTheDamager", true, 0.5f, false, 90, {8.6f, 0, 0}},
        ContactCase{"TriggerRefusesFriendlyFireButReportsIt", true, 1, true, 100, {8.6f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagerTest, AColliderHitsAtTheAverageOfTheContactPoints) {
    // A brick resting 0.05 into the top of a crate touches it at the four corners of its base.
    GameObject& crate = GameObject::Create("Crate");
    // The crate is 2 high around y = -1, so its top lies at y = 0.
    crate.transform().set_position({0, -1, 0});
    crate.AddComponent<engine::BoxCollider>().size = {4, 2, 4};
    // The crate has no damageable of its own, so the enemy's is named to receive the damage.
    crate.AddComponent<DamageCollider>().damageableBehaviour = *damageable;
    GameObject& brick = GameObject::Create("Brick");
    // Half the brick's height is 0.5, so its base lies at -0.05.
    brick.transform().set_position({1, 0.45f, 1});
    brick.AddComponent<engine::BoxCollider>();
    brick.AddComponent<Rigidbody>().useGravity = false;
    auto& thrower = brick.AddComponent<Damager>();
    thrower.damage = 20;
    thrower.alignment.objectReference = &player;

    Frames(1);

    EXPECT_EQ(health(), 80);
    ASSERT_EQ(hits.size(), 1u);
    // The corners lie 0.5 to either side of the brick's centre and average out to x = 1 and z = 1.
    // The height is midway between the crate's top at 0 and the brick's base at -0.05.
    ExpectNear(hits[0].damagePoint(), {1, -0.025f, 1});
}

TEST_F(DamagerTest, ACollisionWithoutContactPointsHitsAtTheOrigin) {
    auto& zone = enemy->AddComponent<DamageCollider>();
    // The callback is called directly with an empty list of contacts. An average over no points
    // must not divide by zero; the damage is still dealt, with the zero vector as its point.
    engine::Collision collision{projectileCollider, {}, {}};
    zone.OnCollisionEnter(collision);

    EXPECT_EQ(health(), 80);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damagePoint(), Vector3::zero());
}

TEST_F(DamagerTest, AContactWithoutADamagerDoesNothing) {
    enemy->AddComponent<DamageCollider>();
    GameObject& rock = GameObject::Create("Rock");
    // The rock overlaps the enemy by half a unit, so there is a contact. It carries no Damager,
    // and so the zone has no damage to hand on.
    rock.transform().set_position({9.5f, 0, 0});
    rock.AddComponent<SphereCollider>();
    rock.AddComponent<Rigidbody>().useGravity = false;

    Frames(1);

    EXPECT_EQ(health(), 100);
    EXPECT_THAT(hits, IsEmpty());
}

TEST_F(DamagerTest, AZoneMayHandDamageToADamageableElsewhere) {
    GameObject& shield = GameObject::Create("Shield");
    // Placed at y = 5, the shield is clear of the enemy, so the loss of health can come only
    // through the zone's reference.
    shield.transform().set_position({0, 5, 0});
    shield.AddComponent<SphereCollider>();
    auto& zone = shield.AddComponent<DamageCollider>();
    zone.damageableBehaviour = *damageable;
    PlaceArrowInto({0, 5, 0});

    Frames(1);

    EXPECT_EQ(health(), 80);
}

TEST_F(DamagerTest, AZoneWithoutADamageableReportsIt) {
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().set_position({0, 5, 0});
    wall.AddComponent<SphereCollider>();
    wall.AddComponent<DamageCollider>();
    PlaceArrowInto({0, 5, 0});

    Frames(1);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no DamageableBehaviour"));
    // With nobody to receive the damage, the damager is not told of a hit either.
    EXPECT_THAT(reported, IsEmpty());
}

// A negative amount leaves the old value of 20 in place, while zero is accepted as a real setting.
TEST_F(DamagerTest, SetDamageIgnoresNegativeAmounts) {
    damager->SetDamage(-5);
    EXPECT_EQ(damager->damage, 20);
    damager->SetDamage(0);
    EXPECT_EQ(damager->damage, 0);
    damager->SetDamage(35);
    EXPECT_EQ(damager->damage, 35);
}

// The effect template a collision starts: a particle system, poolable when a pool manager runs.
class CollisionEffectTest : public DamagerTest {
protected:
    // The name given to the root is how the tests find the copies later. The Poolable lets a pool
    // manager take the template over, with two copies made in advance.
    engine::Prefab& sparks = engine.CreateAsset<engine::Prefab>("Sparks", [](GameObject& root) {
        root.set_name("Sparks");
        root.AddComponent<engine::ParticleSystem>();
        root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 2;
    });

    std::vector<engine::ParticleSystem*> PlayingSparks() {
        std::vector<engine::ParticleSystem*> found;
        engine.ForEachObject([&](GameObject& o) {
            // Copies waiting in a pool are inactive and bear the same name, so they must be left
            // out.
            if (o.name() != "Sparks" || !o.activeInHierarchy())
                return;
            if (auto* p = o.GetComponent<engine::ParticleSystem>(); p && p->isPlaying())
                found.push_back(p);
        });
        return found;
    }
};

// The enemy has no damage zone here, so the effect comes from the damager's own collision and does
// not depend on damage being dealt.
TEST_F(CollisionEffectTest, EveryCollisionStartsTheEffectAtTheDamager) {
    damager->collisionParticles = sparks;
    PlaceArrowInto(enemy->transform().position());

    Frames(1);

    const auto playing = PlayingSparks();
    ASSERT_EQ(playing.size(), 1u);
    // The arrow is where the step left it, pushed back out of the enemy.
    EXPECT_EQ(playing[0]->transform().position(), projectile->transform().position());
    // The arrow was placed at 10 - 2.8 = 7.2, so a smaller x shows that the step moved it and that
    // the effect uses the position after that move.
    EXPECT_LT(projectile->transform().position().x, 7.2f);
}

TEST_F(CollisionEffectTest, TheEffectComesFromThePoolWhenTheSceneHasOne) {
    damager->collisionParticles = sparks;
    GameObject::Create("Pools").AddComponent<Core::Utilities::PoolManager>();
    // One frame passes before the collision so that the pool manager is already running when the
    // effect is asked for.
    Frames(1);

    PlaceArrowInto(enemy->transform().position());
    Frames(1);

    const auto playing = PlayingSparks();
    ASSERT_EQ(playing.size(), 1u);
    // The copy knows the pool it came from; one created directly would have none.
    EXPECT_NE(playing[0]->GetComponent<Core::Utilities::Poolable>()->pool.lock(), nullptr);
}

TEST_F(CollisionEffectTest, ANoChanceCollisionStartsNothing) {
    damager->collisionParticles = sparks;
    // The arrow and the enemy collide as in the tests above, and only the chance differs.
    damager->chanceToSpawnCollisionPrefab = -1;

    PlaceArrowInto(enemy->transform().position());
    Frames(1);

    EXPECT_THAT(PlayingSparks(), IsEmpty());
}

TEST_F(CollisionEffectTest, AnEffectWithoutParticlesIsReportedAndGivenBack) {
    damager->collisionParticles =
        engine.CreateAsset<engine::Prefab>("Bare", [](GameObject& root) { root.set_name("Bare"); });

    PlaceArrowInto(enemy->transform().position());
    // The extra frame leaves time for the rejected copy to be gone before it is looked for by
    // name.
    Frames(2);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "carries no ParticleSystem"));
    EXPECT_EQ(GameObject::Find("Bare"), nullptr);
}

}  // namespace
