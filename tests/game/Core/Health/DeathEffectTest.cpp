// The particle effect started where a damageable dies.

#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"
#include "Scripts/Core/Health/DeathEffect.h"
#include "Scripts/Core/Utilities/Poolable.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/Effects.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <vector>

namespace {
using Core::Health::DamageableBehaviour;
using Core::Health::DeathEffect;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;
using ::testing::IsEmpty;
using testsupport::EngineTest;

// Each test here damages an enemy or a boss and then searches the engine's objects for active
// explosions. The constructor builds an enemy with 10 health and points its death effect at that
// health and at the explosion prefab. Tests then clear the template or move the effect to another
// record to see what a death shows.
class DeathEffectTest : public EngineTest {
protected:
    DeathEffectTest() {
        LoadScene("Level", [this] {
            GameObject& enemy = GameObject::Create("Enemy");
            enemy.transform().set_position({1, 0, 2});
            damageable = &enemy.AddComponent<DamageableBehaviour>();
            damageable->configuration.SetMaxHealth(10);
            effect = &enemy.AddComponent<DeathEffect>();
            effect->damageableBehaviour = *damageable;
            effect->deathParticleSystemPrefab = explosion;
            effect->deathEffectOffset = {0, 1, 0};
        });
    }

    // Matches by the name the prefab gives its root object, so the two must stay the same.
    // Inactive objects with that name are not counted.
    std::vector<ParticleSystem*> Explosions() {
        std::vector<ParticleSystem*> found;
        engine.ForEachObject([&](GameObject& o) {
            if (o.name() == "Explosion" && o.activeInHierarchy())
                found.push_back(o.GetComponent<ParticleSystem>());
        });
        return found;
    }

    // Initialised before the constructor body runs, which is where the effect is given this
    // prefab.
    engine::Prefab& explosion = engine.CreateAsset<engine::Prefab>("Explosion", [](GameObject& r) {
        r.set_name("Explosion");
        r.AddComponent<ParticleSystem>();
        r.AddComponent<Core::Utilities::Poolable>();
    });
    DamageableBehaviour* damageable = nullptr;
    DeathEffect* effect = nullptr;
};

TEST_F(DeathEffectTest, DeathStartsTheEffectAboveTheBody) {
    // Four damage leaves 6 of 10, so nothing may appear yet; the next hit of 6 is exactly fatal.
    damageable->TakeDamage(4, {}, nullptr);
    EXPECT_THAT(Explosions(), IsEmpty());

    damageable->TakeDamage(6, {}, nullptr);

    const auto explosions = Explosions();
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_TRUE(explosions[0]->isPlaying());
    // The body stands at (1, 0, 2) and the offset is (0, 1, 0), which adds up to (1, 1, 2).
    EXPECT_EQ(explosions[0]->transform().position(), (Vector3{1, 1, 2}));
}

TEST_F(DeathEffectTest, WithoutATemplateDeathShowsNothing) {
    // The template is optional: a death without one starts no effect and logs no error.
    effect->deathParticleSystemPrefab.reset();

    damageable->TakeDamage(10, {}, nullptr);

    EXPECT_THAT(Explosions(), IsEmpty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(DeathEffectTest, AnotherRecordReplacesTheOneWatched) {
    GameObject& boss = GameObject::Create("Boss");
    auto& bossHealth = boss.AddComponent<DamageableBehaviour>();
    bossHealth.configuration.SetMaxHealth(10);
    bossHealth.configuration.Init();

    // Assigning replaces the watched record and does not add a second one, so the enemy's death
    // now shows nothing and only the boss's does.
    effect->AssignDamageable(bossHealth.configuration);
    damageable->TakeDamage(10, {}, nullptr);
    EXPECT_THAT(Explosions(), IsEmpty());

    bossHealth.TakeDamage(10, {}, nullptr);
    EXPECT_EQ(Explosions().size(), 1u);
}

}  // namespace
