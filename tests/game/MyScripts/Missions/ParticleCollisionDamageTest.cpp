// Particle damage: one damage message per particle that hits, to the receiver on the object hit
// or below it.

#include "Scripts/MyScripts/Missions/ParticleCollisionDamage.h"

#include "engine/packages/GameKit.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <vector>

namespace {
using engine::GameObject;
using testsupport::EngineTest;

// Checks that each particle that hits an object sends one damage message to a receiver on that
// object or below it. `Build` places a particle system and a target, and puts the receiver where
// the test asks. The tests emit particles and run one frame, and the receiver's listener collects
// what arrives in `messages`. Further tests make sure that neither a receiver above the target nor
// a target out of reach gets anything.
class ParticleCollisionDamageTest : public EngineTest {
protected:
    engine::ParticleSystem* fire = nullptr;
    ParticleCollisionDamage* damage = nullptr;
    GameObject* target = nullptr;
    std::vector<engine::gamekit::DamageMessage> messages;

    /// Where the target's damage receiver is: above it, its parent's, which a hit must not
    /// reach.
    enum class Receiver { OnTheObject, BelowIt, AboveIt };

    void Build(Receiver where) {
        LoadScene("Fire", [this, where] {
            GameObject& flames = GameObject::Create("Flames");
            fire = &flames.AddComponent<engine::ParticleSystem>();
            fire->collision.enabled = true;
            fire->collision.sendCollisionMessages = true;
            // Reach and distance belong together: the target stands 1 unit away, inside this
            // radius of 2, and the last test moves it to 10, well outside.
            fire->collision.radius = 2;
            damage = &flames.AddComponent<ParticleCollisionDamage>();
            damage->damageAmount = 3;
            GameObject* pack = where == Receiver::AboveIt ? &GameObject::Create("Pack") : nullptr;
            target = &GameObject::Create("Target", pack ? &pack->transform() : nullptr);
            target->transform().set_position({1, 0, 0});
            target->AddComponent<engine::SphereCollider>();
            // The receiver goes on a new child, on the parent, or on the target itself. `pack` is
            // set only for `AboveIt`, so the inner choice falls back to the target for
            // `OnTheObject`.
            GameObject* holder = where == Receiver::BelowIt
                                     ? &GameObject::Create("Body", &target->transform())
                                     : (pack ? pack : target);
            auto& receiver = holder->AddComponent<engine::gamekit::Damageable>();
            // Large enough that no test uses it up, so every hit can be counted in the remaining
            // points.
            receiver.maxHitPoints = 100;
            receiver.OnReceiveDamage.AddListener(
                [this](const engine::gamekit::DamageMessage& m) { messages.push_back(m); });
        });
    }
};

TEST_F(ParticleCollisionDamageTest, FindsItsParticleSystemAtStart) {
    Build(Receiver::OnTheObject);
    // `Build` leaves `part` unset, so the component has to find the system on its own object.
    EXPECT_EQ(damage->part.get(), fire);
}

TEST_F(ParticleCollisionDamageTest, FiveParticlesOnOneObjectSendFiveMessages) {
    Build(Receiver::OnTheObject);
    fire->Emit(5);
    // The hits are delivered while a frame runs, so nothing can be checked straight after `Emit`.
    Frames(1);
    ASSERT_EQ(messages.size(), 5u);
    for (const auto& message : messages) {
        EXPECT_EQ(message.damager, damage);
        EXPECT_EQ(message.amount, 3);
        EXPECT_EQ(message.direction, engine::Vector3(0, 1, 0));
        // The source is the position of the flames, which were never moved from the origin, and
        // not that of the target.
        EXPECT_EQ(message.damageSource, engine::Vector3(0, 0, 0));
        EXPECT_FALSE(message.throwing);
        EXPECT_FALSE(message.stopCamera);
    }
    // Five messages of 3 take 15 from 100.
    EXPECT_EQ(target->GetComponent<engine::gamekit::Damageable>()->currentHitPoints(), 85);
}

TEST_F(ParticleCollisionDamageTest, AReceiverBelowTheObjectHitTakesTheMessages) {
    Build(Receiver::BelowIt);
    fire->Emit(2);
    Frames(1);
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(ParticleCollisionDamageTest, AnObjectWithoutAReceiverIsLeftAlone) {
    Build(Receiver::AboveIt);
    fire->Emit(2);
    Frames(1);
    std::vector<engine::ParticleCollisionEvent> hits;
    // Confirms that there are two hits to report. Without this, an empty `messages` could simply
    // mean that the particles missed.
    ASSERT_EQ(fire->GetCollisionEvents(*target, hits), 2) << "the particles hit the target";
    // Called by hand as well, so the result does not depend only on the frame having delivered the
    // collision.
    damage->SendDamageMessage(*target);
    EXPECT_TRUE(messages.empty()) << "nothing reaches the receiver above the object hit";
}

TEST_F(ParticleCollisionDamageTest, NothingInReachIsNeverHit) {
    Build(Receiver::OnTheObject);
    // Moved before emitting, so no particle meets the target at its old place.
    target->transform().set_position({10, 0, 0});
    fire->Emit(4);
    Frames(1);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
