// The targetter through real trigger volumes: who it accepts, which it acquires and keeps, how
// it loses a target, and how its turret aims and idles.

#include "Scripts/TowerDefense/Targetting/Targetter.h"

#include "game/support/WeaponsFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vector3;
using TowerDefense::Targetting::Targetter;

/// A targetter with a range of 5 at the origin, searching every frame, that aims a turret and
/// harms the enemies; what it raises goes to `events`.
class TargettingTest : public testsupport::WeaponsFixture {
protected:
    void Build() override {
        engine::GameObject& object = engine::GameObject::Create("Range");
        range = &object.AddComponent<engine::SphereCollider>();
        range->isTrigger = true;
        range->radius = 5;
        targetter = &object.AddComponent<Targetter>();
        targetter->attachedCollider = *range;
        targetter->alignment = &defenders;
        engine::GameObject& turret = engine::GameObject::Create("Turret", &object.transform());
        turret.transform().set_localPosition({0, 1, 0});
        targetter->turret = turret;
    }

    void Listen() {
        subscriptions.push_back(targetter->targetEntersRange.Subscribe(
            [this](Targetable& t) { events.push_back("enters " + t.gameObject().name()); }));
        subscriptions.push_back(targetter->targetExitsRange.Subscribe(
            [this](Targetable& t) { events.push_back("exits " + t.gameObject().name()); }));
        subscriptions.push_back(targetter->acquiredTarget.Subscribe(
            [this](Targetable& t) { events.push_back("acquired " + t.gameObject().name()); }));
        subscriptions.push_back(
            targetter->lostTarget.Subscribe([this] { events.push_back("lost"); }));
    }

    std::string Current() const {
        const Targetable* current = targetter->GetTarget();
        return current ? current->gameObject().name() : "none";
    }

    engine::SphereCollider* range = nullptr;
    Targetter* targetter = nullptr;
    std::vector<std::string> events;
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(TargettingTest, TheNearerOfTwoIsAcquiredAndANewcomerNearerStillDoesNotDisplaceIt) {
    Listen();
    MakeTarget("Far", {4, 0, 0}, &enemies);
    MakeTarget("Near", {2, 0, 0}, &enemies);
    Frames(2);
    EXPECT_EQ(Current(), "Near");
    MakeTarget("Nearest", {1, 0, 0}, &enemies);
    Frames(3);
    EXPECT_EQ(Current(), "Near");
    EXPECT_THAT(events, testing::ElementsAre("enters Far", "enters Near", "acquired Near",
                                             "enters Nearest"));
    EXPECT_EQ(targetter->GetAllTargets().size(), 3u);
}

TEST_F(TargettingTest, ATargetLeavingRaisesExitThenLostAndTheNextIsAcquiredAtTheNextSearch) {
    Listen();
    Targetable& near = MakeTarget("Near", {2, 0, 0}, &enemies);
    MakeTarget("Far", {4, 0, 0}, &enemies);
    Frames(2);
    ASSERT_EQ(Current(), "Near");
    events.clear();
    near.transform().set_position({20, 0, 0});
    // The physics step hears of the exit; the search timer ran out meanwhile, so the frame's
    // own step takes the nearest left.
    Frames(1);
    EXPECT_EQ(Current(), "Far");
    EXPECT_THAT(events, testing::ElementsAre("exits Near", "lost", "acquired Far"));
}

TEST_F(TargettingTest, ATargetRemovedInRangeLeavesWithoutAnExit) {
    Listen();
    Targetable& current = MakeTarget("Current", {2, 0, 0}, &enemies);
    Targetable& other = MakeTarget("Other", {4, 0, 0}, &enemies);
    Frames(2);
    ASSERT_EQ(Current(), "Current");
    events.clear();
    other.Remove();
    EXPECT_EQ(targetter->GetAllTargets().size(), 1u);
    current.Remove();
    EXPECT_THAT(events, testing::ElementsAre("lost"));
    EXPECT_TRUE(targetter->GetAllTargets().empty());
    EXPECT_EQ(Current(), "none");
}

// Watches given up when targets leave are taken again by the next ones to enter.
TEST_F(TargettingTest, TargetsComingAndGoingAreDroppedWhenRemovedInRangeAndOnlyThen) {
    Listen();
    Targetable& first = MakeTarget("First", {2, 0, 0}, &enemies);
    Frames(2);
    first.transform().set_position({20, 0, 0});
    Frames(1);
    Targetable& second = MakeTarget("Second", {3, 0, 0}, &enemies);
    Frames(2);
    first.transform().set_position({4, 0, 0});
    Frames(1);
    ASSERT_EQ(Current(), "Second");

    second.Remove();
    EXPECT_EQ(targetter->GetAllTargets().size(), 1u);
    Frames(1);
    EXPECT_EQ(Current(), "First");
    first.transform().set_position({20, 0, 0});
    Frames(1);
    first.Remove();

    EXPECT_THAT(events,
                testing::ElementsAre("enters First", "acquired First", "exits First", "lost",
                                     "enters Second", "acquired Second", "enters First", "lost",
                                     "acquired First", "exits First", "lost"));
    EXPECT_TRUE(targetter->GetAllTargets().empty());
    EXPECT_EQ(Current(), "none");
}

TEST_F(TargettingTest, OfTwoAtTheSameDistanceTheOneThatEnteredLaterIsAcquired) {
    MakeTarget("First", {3, 0, 0}, &enemies);
    Frames(1);
    targetter->searchRate = 10;  // no search until both are in
    MakeTarget("Second", {-3, 0, 0}, &enemies);
    Frames(1);
    targetter->searchRate = 0;
    // The search that ran at the first frame found First alone; start again with both in range.
    targetter->ResetTargetter();
    targetter->alignment = &defenders;
    for (const char* name : {"First", "Second"})
        targetter->OnTriggerEnter(
            *engine::GameObject::Find(name)->GetComponent<engine::Collider>());
    Frames(1);
    EXPECT_EQ(Current(), "Second");
}

TEST_F(TargettingTest, OnlyWhatItsAlignmentMayHarmIsTaken) {
    Listen();
    MakeTarget("Friend", {2, 0, 0}, &defenders);
    MakeTarget("Stranger", {3, 0, 0}, nullptr);
    MakeTarget("Enemy", {4, 0, 0}, &enemies);
    Frames(2);
    EXPECT_THAT(events,
                testing::ElementsAre("enters Stranger", "enters Enemy", "acquired Stranger"));
    // Without an alignment of its own it takes everyone.
    targetter->alignment = nullptr;
    MakeTarget("Second friend", {1, 0, 0}, &defenders);
    Frames(1);
    EXPECT_EQ(targetter->GetAllTargets().size(), 3u);
}

TEST_F(TargettingTest, TheTurretAimsAtItsTargetWithinItsPitchRangeAndLevelWhenAskedTo) {
    Targetable& target = MakeTarget("High", {3, 4, 0}, &enemies);
    Frames(2);
    ASSERT_EQ(Current(), "High");
    engine::Transform& turret = targetter->turret->transform();
    // Up to the target (from y 1 to 4, 3 across): 45 degrees above level; pitch is free.
    targetter->turretXRotationRange = {-90, 90};
    Frames(1);
    EXPECT_NEAR(turret.forward().x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(turret.forward().y, std::sqrt(0.5f), 1e-3f);
    targetter->onlyYTurretRotation = true;
    Frames(1);
    EXPECT_NEAR(turret.forward().x, 1, 1e-3f);
    EXPECT_NEAR(turret.forward().y, 0, 1e-3f);
    // A pitch range that allows no looking up holds it level.
    targetter->onlyYTurretRotation = false;
    targetter->turretXRotationRange = {0, 0};
    Frames(1);
    EXPECT_NEAR(turret.forward().y, 0, 1e-3f);
    target.Remove();
}

TEST_F(TargettingTest, WithoutATargetTheTurretWaitsThenSweepsAtARandomSpeedWithinItsLimit) {
    engine::Transform& turret = targetter->turret->transform();
    // Idle for the wait (2 s): no turn.
    Frames(55);
    EXPECT_NEAR(turret.rotation().eulerAngles().y, 0, 1e-3f);
    Frames(10);
    const float before = turret.rotation().eulerAngles().y;
    Frames(30);
    float turned = Targetter::Wrap180(turret.rotation().eulerAngles().y - before);
    EXPECT_LE(std::fabs(turned), 39 * 1.0f + 1e-2f);
    EXPECT_GT(std::fabs(turned), 0);
}

TEST(TargetterWrap, Wrap180KeepsTheSignOfTheRemainderAndFoldsPastAHalfTurn) {
    struct Case {
        float angle, wrapped;
    };
    for (const Case c : {Case{0, 0}, Case{90, 90}, Case{180, 180}, Case{190, -170}, Case{359, -1},
                         Case{-190, 170}, Case{720, 0}, Case{-540, -180}, Case{370, 10}}) {
        EXPECT_FLOAT_EQ(Targetter::Wrap180(c.angle), c.wrapped) << c.angle;
    }
}

TEST_F(TargettingTest, TheEffectRadiusIsTheRangeShapesOwnRadius) {
    EXPECT_FLOAT_EQ(targetter->effectRadius(), 5);
    range->transform().set_localScale({3, 3, 3});
    EXPECT_FLOAT_EQ(targetter->effectRadius(), 5);
    auto& capsule = targetter->gameObject().AddComponent<engine::CapsuleCollider>();
    capsule.radius = 2;
    targetter->attachedCollider = capsule;
    EXPECT_FLOAT_EQ(targetter->effectRadius(), 2);
    targetter->attachedCollider = targetter->gameObject().AddComponent<engine::BoxCollider>();
    EXPECT_FLOAT_EQ(targetter->effectRadius(), 0);
}

}  // namespace
