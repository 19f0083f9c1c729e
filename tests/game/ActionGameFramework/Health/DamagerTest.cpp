// Damage dealt on contact: colliders and triggers that hand a damager's damage to their
// damageable, the damager hearing of it, and the effect a collision may leave.

#include "Scripts/ActionGameFramework/Health/DamageCollider.h"
#include "Scripts/ActionGameFramework/Health/DamageTrigger.h"
#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"
#include "Scripts/ActionGameFramework/Health/Damager.h"
#include "Scripts/Core/Health/SimpleAlignment.h"
#include "Scripts/Core/Utilities/PoolManager.h"
#include "Scripts/Core/Utilities/Poolable.h"

#include "engine/Effects.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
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
using engine::ContactPoint;
using engine::GameObject;
using engine::Physics;
using engine::SphereCollider;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::EngineTest;

class DamagerTest : public EngineTest {
protected:
    DamagerTest() {
        player.opponents = {enemies};
        enemy = &GameObject::Create("Enemy");
        enemy->transform().set_position({10, 0, 0});
        enemyCollider = &enemy->AddComponent<SphereCollider>();
        damageable = &enemy->AddComponent<DamageableBehaviour>();
        damageable->configuration.SetMaxHealth(100);
        damageable->configuration.Init();
        damageable->configuration.alignment.objectReference = &enemies;
        m_Hit = damageable->hit.Subscribe([this](const HitInfo& h) { hits.push_back(h); });

        projectile = &GameObject::Create("Arrow");
        projectileCollider = &projectile->AddComponent<SphereCollider>();
        damager = &projectile->AddComponent<Damager>();
        damager->damage = 20;
        damager->alignment.objectReference = &player;
        m_Damaged = damager->hasDamaged.Subscribe([this](Vector3 p) { reported.push_back(p); });
    }

    float health() const { return damageable->configuration.currentHealth(); }

    SimpleAlignment& player = engine.CreateAsset<SimpleAlignment>("Player");
    SimpleAlignment& enemies = engine.CreateAsset<SimpleAlignment>("Enemies");
    GameObject* enemy;
    SphereCollider* enemyCollider;
    DamageableBehaviour* damageable;
    GameObject* projectile;
    SphereCollider* projectileCollider;
    Damager* damager;
    std::vector<HitInfo> hits;
    std::vector<Vector3> reported;

private:
    engine::Subscription m_Hit;
    engine::Subscription m_Damaged;
};

struct ContactCase {
    const char* name;
    bool trigger;
    float damageScale;
    bool friendlyFire;
    std::vector<ContactPoint> contacts;
    float health;
    Vector3 hitPoint;
};

class ContactDamageTest : public DamagerTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactDamageTest, AZoneHandsTheScaledDamageOnAndTheDamagerHearsOfIt) {
    const ContactCase& c = GetParam();
    DamageZone* zone = nullptr;
    if (c.trigger) {
        enemyCollider->isTrigger = true;
        zone = &enemy->AddComponent<DamageTrigger>();
    } else {
        zone = &enemy->AddComponent<DamageCollider>();
    }
    zone->damageScale = c.damageScale;
    if (c.friendlyFire)
        damager->alignment.objectReference = &enemies;
    // The arrow's sphere sits beside its object, so the point nearest the arrow is on its rim.
    projectile->transform().set_position({7, 0, 0});
    projectileCollider->center = {2, 0, 0};
    projectileCollider->radius = 0.5f;

    if (c.trigger)
        Physics::EnterTrigger(*enemyCollider, *projectileCollider);
    else
        Physics::Collide(*projectileCollider, *enemyCollider, c.contacts);
    EXPECT_EQ(health(), 100) << "contacts arrive in the next physics step";
    Frames(1);

    EXPECT_FLOAT_EQ(health(), c.health);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damagePoint(), c.hitPoint);
    EXPECT_THAT(reported, ElementsAre(c.hitPoint));
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ContactDamageTest,
    ::testing::Values(
        ContactCase{"ColliderAtTheAverageContact",
                    false,
                    1,
                    false,
                    {{{9, 0, 0}, {}}, {{9, 2, 0}, {}}},
                    80,
                    {9, 1, 0}},
        ContactCase{
            "ColliderScalesTheDamage", false, 1.5f, false, {{{9, 0, 0}, {}}}, 70, {9, 0, 0}},
        ContactCase{"ColliderWithoutContactsHitsAtTheOrigin", false, 1, false, {}, 80, {}},
        ContactCase{"ColliderRefusesFriendlyFireButReportsIt",
                    false,
                    1,
                    true,
                    {{{9, 0, 0}, {}}},
                    100,
                    {9, 0, 0}},
        ContactCase{
            "TriggerAtTheEnteringPointNearestTheDamager", true, 0.5f, false, {}, 90, {8.5f, 0, 0}},
        ContactCase{
            "TriggerRefusesFriendlyFireButReportsIt", true, 1, true, {}, 100, {8.5f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagerTest, AContactWithoutADamagerDoesNothing) {
    enemy->AddComponent<DamageCollider>();
    GameObject& rock = GameObject::Create("Rock");
    auto& rockCollider = rock.AddComponent<SphereCollider>();

    Physics::Collide(rockCollider, *enemyCollider, {{{9, 0, 0}, {}}});
    Frames(1);

    EXPECT_EQ(health(), 100);
    EXPECT_THAT(hits, IsEmpty());
}

TEST_F(DamagerTest, AZoneMayHandDamageToADamageableElsewhere) {
    GameObject& shield = GameObject::Create("Shield");
    auto& shieldCollider = shield.AddComponent<SphereCollider>();
    auto& zone = shield.AddComponent<DamageCollider>();
    zone.damageableBehaviour = *damageable;

    Physics::Collide(*projectileCollider, shieldCollider, {{{1, 0, 0}, {}}});
    Frames(1);

    EXPECT_EQ(health(), 80);
}

TEST_F(DamagerTest, AZoneWithoutADamageableReportsIt) {
    GameObject& wall = GameObject::Create("Wall");
    auto& wallCollider = wall.AddComponent<SphereCollider>();
    wall.AddComponent<DamageCollider>();

    Physics::Collide(*projectileCollider, wallCollider, {{{1, 0, 0}, {}}});
    Frames(1);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no DamageableBehaviour"));
    EXPECT_THAT(reported, IsEmpty());
}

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
    engine::Prefab& sparks = engine.CreateAsset<engine::Prefab>("Sparks", [](GameObject& root) {
        root.set_name("Sparks");
        root.AddComponent<engine::ParticleSystem>();
        root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 2;
    });

    std::vector<engine::ParticleSystem*> PlayingSparks() {
        std::vector<engine::ParticleSystem*> found;
        engine.ForEachObject([&](GameObject& o) {
            if (o.name() != "Sparks" || !o.activeInHierarchy())
                return;
            if (auto* p = o.GetComponent<engine::ParticleSystem>(); p && p->isPlaying())
                found.push_back(p);
        });
        return found;
    }
};

TEST_F(CollisionEffectTest, EveryCollisionStartsTheEffectAtTheDamager) {
    damager->collisionParticles = sparks;
    projectile->transform().set_position({4, 5, 6});

    Physics::Collide(*projectileCollider, *enemyCollider);
    Frames(1);

    const auto playing = PlayingSparks();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->transform().position(), (Vector3{4, 5, 6}));
}

TEST_F(CollisionEffectTest, TheEffectComesFromThePoolWhenTheSceneHasOne) {
    damager->collisionParticles = sparks;
    GameObject::Create("Pools").AddComponent<Core::Utilities::PoolManager>();
    Frames(1);

    Physics::Collide(*projectileCollider, *enemyCollider);
    Frames(1);

    const auto playing = PlayingSparks();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_NE(playing[0]->GetComponent<Core::Utilities::Poolable>()->pool.lock(), nullptr);
}

TEST_F(CollisionEffectTest, ANoChanceCollisionStartsNothing) {
    damager->collisionParticles = sparks;
    damager->chanceToSpawnCollisionPrefab = -1;

    Physics::Collide(*projectileCollider, *enemyCollider);
    Frames(1);

    EXPECT_THAT(PlayingSparks(), IsEmpty());
}

TEST_F(CollisionEffectTest, AnEffectWithoutParticlesIsReportedAndGivenBack) {
    damager->collisionParticles =
        engine.CreateAsset<engine::Prefab>("Bare", [](GameObject& root) { root.set_name("Bare"); });

    Physics::Collide(*projectileCollider, *enemyCollider);
    Frames(2);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "carries no ParticleSystem"));
    EXPECT_EQ(GameObject::Find("Bare"), nullptr);
}

}  // namespace
