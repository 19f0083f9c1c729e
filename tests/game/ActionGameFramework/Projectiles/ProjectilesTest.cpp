// The aiming mathematics against the closed forms of straight and ballistic flight, and the
// projectiles' paths through the physics step: straight, homing, wobbling and on an arc.

#include "Scripts/ActionGameFramework/Helpers/Ballistics.h"
#include "Scripts/ActionGameFramework/Projectiles/BallisticProjectile.h"
#include "Scripts/ActionGameFramework/Projectiles/LinearProjectile.h"
#include "support/Near.h"

#include "engine/core/Random.h"
#include "game/support/WeaponsFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

namespace {

using ActionGameFramework::Helpers::Ballistics;
using ActionGameFramework::Projectiles::BallisticArcHeight;
using ActionGameFramework::Projectiles::BallisticFireMode;
using ActionGameFramework::Projectiles::BallisticProjectile;
using ActionGameFramework::Projectiles::HomingLinearProjectile;
using ActionGameFramework::Projectiles::LinearProjectile;
using ActionGameFramework::Projectiles::WobblingHomingProjectile;
using engine::Vector3;

// Downward acceleration in the tests' own formulas; it has to match the value the aiming code
// uses, or the expected arcs would drift from the computed ones.
constexpr float kG = 9.81f;
constexpr float kDegrees = 180.0f / 3.14159265358979f;

using testsupport::ExpectNear;

/// The height a shot of velocity `v` from `fire` has when it has come `across` horizontally.
float HeightAt(Vector3 fire, Vector3 v, float across) {
    // The ground speed gives the time, and the time gives the height. From a height of 1 with v =
    // (10, 5, 0), coming 10 across takes 1 s and ends at 1 + 5 - 4.905 = 1.095. The velocity must
    // have a horizontal part, as a vertical shot would divide by zero.
    const float horizontal = std::hypot(v.x, v.z);
    const float t = across / horizontal;
    return fire.y + v.y * t - kG * t * t / 2;
}

// ---------------------------------------------------------------------------------------------
// Straight flight

TEST(LinearAim, TheFlightTimeSolvesTheDistanceUnderAcceleration) {
    // The time is checked by putting it back into distance = speed * t + acceleration * t² / 2.
    // For 10, 5 and 2 the time is about 1.53 s: 7.66 from the speed and 2.34 from the
    // acceleration. The first case has no acceleration, where the quadratic form would divide by
    // zero and the time is simply 10 / 5.
    struct Case {
        float distance, speed, acceleration;
    };
    for (const Case c : {Case{10, 5, 0}, Case{10, 5, 2}, Case{30, 12, 4}, Case{8, 0.5f, 1}}) {
        const float t = Ballistics::CalculateLinearFlightTime({0, 0, 0}, {0, 0, c.distance},
                                                              c.speed, c.acceleration);
        EXPECT_NEAR(c.speed * t + c.acceleration * t * t / 2, c.distance, 1e-3f) << c.distance;
    }
    // The distance is the straight line through all axes: 3 and 4 give 5, and 5 / 2 = 2.5.
    EXPECT_FLOAT_EQ(Ballistics::CalculateLinearFlightTime({0, 0, 0}, {3, 4, 0}, 2, 0), 2.5f);
}

TEST(LinearAim, TheFireVectorPointsAtTheTargetAndAZeroSpeedStillPointsThere) {
    // The way to the target is (0, 3, 4) with length 5; scaled to a speed of 10 it becomes (0, 6,
    // 8). A speed of zero is replaced by 0.001, which keeps a direction that can still be read
    // from the vector.
    ExpectNear(Ballistics::CalculateLinearFireVector({1, 0, 0}, {1, 3, 4}, 10), {0, 6, 8}, 1e-4f);
    ExpectNear(Ballistics::CalculateLinearFireVector({0, 0, 0}, {0, 0, 5}, 0), {0, 0, 0.001f},
               1e-7f);
}

TEST(LinearAim, ALeadingPointAppliesTheFlightTimeOncePerPassFromTheTargetsCurrentPosition) {
    const Vector3 fire{0, 0, 0};
    const Vector3 target{20, 0, 0};
    const Vector3 velocity{0, 0, 5};
    const float speed = 10;
    // No passes means no lead, so the target's present position comes back unchanged.
    EXPECT_EQ(Ballistics::CalculateLinearLeadingTargetPoint(fire, target, velocity, speed, 0, 0),
              target);
    // Pass 1: 2 s to the target, so 10 along z. Pass 2: the time to that point.
    const float t1 = 2;
    // After the first pass the point is (20, 0, 10), about 22.36 away, so the second pass uses
    // 2.236 s and leads by about 11.18. The lead is measured from the target's current position
    // again; adding it to the first lead would overshoot to about 21.
    const float t2 = std::sqrt(20.0f * 20 + 10 * 10) / speed;
    ExpectNear(Ballistics::CalculateLinearLeadingTargetPoint(fire, target, velocity, speed, 0, 1),
               target + velocity * t1, 1e-4f);
    ExpectNear(Ballistics::CalculateLinearLeadingTargetPoint(fire, target, velocity, speed, 0, 2),
               target + velocity * t2, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// Ballistic flight

TEST(BallisticAim, TheTwoArcsBothLandOnTheTargetAndEachFormChoosesItsOwn) {
    const Vector3 fire{0, 1, 0};
    const Vector3 target{12, 0, 5};
    // The ground distance: 12 and 5 along x and z give 13.
    const float across = 13;
    const float speed = 15;
    const float high =
        Ballistics::CalculateBallisticFireAngle(fire, target, speed, BallisticArcHeight::UseHigh);
    const float low =
        Ballistics::CalculateBallisticFireAngle(fire, target, speed, BallisticArcHeight::UseLow);
    // Stops here if the arcs are swapped or the same, since the comparisons below rely on having
    // two different ones.
    ASSERT_GT(high, low);
    // The closed form: tan θ = (v² ± √(v⁴ − g(g d² + 2 h v²))) / (g d).
    const float h = target.y - fire.y;
    // Here h = -1, and the root comes to about 196.9. That puts the tangents at about 3.31 and
    // 0.22, so the high arc leaves at about 73 degrees and the low one at about 12.
    const float root =
        std::sqrt(std::pow(speed, 4.0f) - kG * (kG * across * across + 2 * h * speed * speed));
    EXPECT_NEAR(high, std::atan((speed * speed + root) / (kG * across)) * kDegrees, 1e-3f);
    EXPECT_NEAR(low, std::atan((speed * speed - root) / (kG * across)) * kDegrees, 1e-3f);
    // With both arcs within reach, a preference gives the same angle as the matching strict
    // choice.
    EXPECT_FLOAT_EQ(
        Ballistics::CalculateBallisticFireAngle(fire, target, speed, BallisticArcHeight::PreferLow),
        low);
    EXPECT_FLOAT_EQ(Ballistics::CalculateBallisticFireAngle(fire, target, speed,
                                                            BallisticArcHeight::PreferHigh),
                    high);
    // The vector form is checked by flying it: the speed must be kept, the heading must point at
    // the target, and the height after 13 across must be the target's. The flight time is then
    // compared with ground distance over ground speed.
    for (const BallisticArcHeight arc : {BallisticArcHeight::UseHigh, BallisticArcHeight::UseLow}) {
        const Vector3 v =
            Ballistics::CalculateBallisticFireVectorFromVelocity(fire, target, speed, arc);
        EXPECT_NEAR(v.magnitude(), speed, 1e-3f);
        EXPECT_NEAR(v.z / v.x, 5.0f / 12, 1e-4f);  // straight at it across the ground
        EXPECT_NEAR(HeightAt(fire, v, across), target.y, 1e-2f) << static_cast<int>(arc);
        const float angle = Ballistics::CalculateBallisticFireAngle(fire, target, speed, arc);
        const float t = Ballistics::CalculateBallisticFlightTime(fire, target, speed, angle);
        EXPECT_NEAR(t, across / std::hypot(v.x, v.z), 1e-3f);
    }
}

// With no way across, the usual tangent would divide by zero, so this is a case of its own. The
// high forms give 90 degrees whether the target is above or below; the low forms shoot straight
// down at a target below.
TEST(BallisticAim, StraightAboveOnlyTheLowFormsLookAtTheHeight) {
    const Vector3 fire{2, 0, 2};
    struct Case {
        BallisticArcHeight arc;
        float above, below;
    };
    for (const Case c :
         {Case{BallisticArcHeight::UseHigh, 90, 90}, Case{BallisticArcHeight::PreferHigh, 90, 90},
          Case{BallisticArcHeight::UseLow, 90, -90},
          Case{BallisticArcHeight::PreferLow, 90, -90}}) {
        EXPECT_FLOAT_EQ(Ballistics::CalculateBallisticFireAngle(fire, {2, 5, 2}, 20, c.arc),
                        c.above);
        EXPECT_FLOAT_EQ(Ballistics::CalculateBallisticFireAngle(fire, {2, -5, 2}, 20, c.arc),
                        c.below);
    }
    // Straight up at the world's forward when there is no way across.
    ExpectNear(Ballistics::CalculateBallisticFireVectorFromVelocity(fire, {2, 5, 2}, 20,
                                                                    BallisticArcHeight::UseHigh),
               {0, 20, 0}, 1e-3f);
}

// On level ground a speed of 10 carries at most 100 / 9.81, about 10.2, so 100 is far out of
// reach. The failure looks different per function: not a number for the angle, the zero vector for
// the velocity and an empty optional for the leading point, so callers must test for the right
// one.
TEST(BallisticAim, OutOfReachThereIsNoAngleNoVectorAndNoLeadingPoint) {
    const Vector3 fire{0, 0, 0};
    const Vector3 far{100, 0, 0};
    EXPECT_TRUE(std::isnan(
        Ballistics::CalculateBallisticFireAngle(fire, far, 10, BallisticArcHeight::PreferLow)));
    EXPECT_EQ(Ballistics::CalculateBallisticFireVectorFromVelocity(fire, far, 10,
                                                                   BallisticArcHeight::PreferLow),
              Vector3::zero());
    EXPECT_FALSE(Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
        fire, far, {0, 0, 1}, 10, BallisticArcHeight::PreferLow, 4));
    // At a fixed angle, a point above the line of fire cannot be reached.
    EXPECT_EQ(Ballistics::CalculateBallisticFireVectorFromAngle(fire, {5, 10, 0}, 30),
              Vector3::zero());
    EXPECT_FALSE(Ballistics::CalculateBallisticLeadingTargetPointWithAngle(
        fire, {5, 10, 0}, {0, 0, 1}, 30, BallisticArcHeight::UseLow, 4));
}

// The angle is given and the speed is the unknown. The target is 10 across (6 and 8) and 2 below
// the muzzle, so the shot must keep its angle and be at height 0 after 10.
TEST(BallisticAim, AFixedAngleFindsTheSpeedThatLandsOnTheTarget) {
    const Vector3 fire{0, 2, 0};
    for (const float angle : {20.0f, 45.0f, 70.0f}) {
        const Vector3 target{-6, 0, 8};
        const Vector3 v = Ballistics::CalculateBallisticFireVectorFromAngle(fire, target, angle);
        EXPECT_NEAR(std::atan2(v.y, std::hypot(v.x, v.z)) * kDegrees, angle, 1e-3f);
        EXPECT_NEAR(HeightAt(fire, v, 10), 0, 1e-2f) << angle;
    }
}

TEST(BallisticAim, ALeadingPointIsWhereTheTargetIsWhenTheShellLands) {
    const Vector3 fire{0, 0, 0};
    const Vector3 target{15, 0, 0};
    const Vector3 velocity{0, 0, 2};
    // Below two passes there is no lead.
    EXPECT_EQ(*Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
                  fire, target, velocity, 20, BallisticArcHeight::UseLow, 1),
              target);
    // The optional can be dereferenced because 15 is well within the reach of about 40 at this
    // speed. Eight passes are enough for the point and the flight time to settle on each other.
    const Vector3 lead = *Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
        fire, target, velocity, 20, BallisticArcHeight::UseLow, 8);
    const float angle =
        Ballistics::CalculateBallisticFireAngle(fire, lead, 20, BallisticArcHeight::UseLow);
    const float t = Ballistics::CalculateBallisticFlightTime(fire, lead, 20, angle);
    // The condition for a settled lead: flying to the point takes as long as the target needs to
    // get there.
    ExpectNear(lead, target + velocity * t, 1e-3f);
    const Vector3 byAngle = *Ballistics::CalculateBallisticLeadingTargetPointWithAngle(
        fire, target, velocity, 30, BallisticArcHeight::UseLow, 8);
    // At a fixed angle the speed depends on the point aimed at, so it is worked out for the
    // leading point before the flight time is taken.
    const float speed =
        Ballistics::CalculateBallisticFireVectorFromAngle(fire, byAngle, 30).magnitude();
    ExpectNear(
        byAngle,
        target + velocity * Ballistics::CalculateBallisticFlightTime(fire, byAngle, speed, 30),
        1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Paths through the physics step

class ProjectilePathTest : public testsupport::WeaponsFixture {
protected:
    /// A projectile of type P on a body without gravity (with it, for a shell).
    template <class P>
    P& Make(bool gravity = false) {
        // The body and the collider are added before the projectile, so both are present when that
        // component is created.
        engine::GameObject& object = engine::GameObject::Create("Projectile");
        object.AddComponent<engine::Rigidbody>().useGravity = gravity;
        object.AddComponent<engine::SphereCollider>().radius = 0.1f;
        return object.AddComponent<P>();
    }
    static Vector3 Velocity(const engine::Component& c) {
        return c.GetComponent<engine::Rigidbody>()->velocity();
    }
    /// Runs whole frames until `seconds` of fixed steps have passed, returning how many did.
    float RunFor(float seconds) {
        const float start = engine::Time::time();
        // The small allowance keeps a rounding error from adding a frame. Whole frames can still
        // overshoot the time asked for, which is why the time that passed is returned.
        while (engine::Time::time() - start < seconds - 1e-4f)
            Frames(1);
        return engine::Time::time() - start;
    }
};

TEST_F(ProjectilePathTest, AStraightShotFliesItsFiringLineAtItsSpeedAndAccelerates) {
    auto& shot = Make<LinearProjectile>();
    shot.startSpeed = 10;
    shot.FireAtPoint({0, 1, 0}, {6, 1, 8});
    // The target is 6 and 8 away on the ground, a distance of 10, so at a speed of 10 the velocity
    // equals that offset.
    ExpectNear(Velocity(shot), {6, 0, 8}, 1e-4f);
    ExpectNear(shot.transform().forward(), {0.6f, 0, 0.8f}, 1e-4f);
    RunFor(0.6f);
    const float steps = engine::Time::fixedDeltaTime();
    const Vector3 at = shot.transform().position();
    // The ratio of the offsets shows that the shot is still on its line, and the unchanged height
    // that nothing pulls it down.
    EXPECT_NEAR(at.z / at.x, 8.0f / 6, 1e-4f);
    EXPECT_NEAR(at.y, 1, 1e-5f);
    // 0.6 s at a speed of 10 gives 6. The tolerance is the way flown in two steps, as the time
    // runs in whole frames.
    EXPECT_NEAR(Vector3::Distance(at, {0, 1, 0}), 6, 10 * steps * 2);

    auto& faster = Make<LinearProjectile>();
    faster.acceleration = 5;
    faster.startSpeed = 2;
    // The direction has a length of 3, but only its heading counts: 2 + 5 * 1 gives 7 after a
    // second.
    faster.FireInDirection({0, 0, 0}, {0, 0, 3});
    RunFor(1);
    EXPECT_NEAR(Velocity(faster).z, 7, 0.2f);
    // A velocity given whole sets the speed.
    auto& given = Make<LinearProjectile>();
    // The speed is the length of the vector, 5 for (3, 4, 0), and replaces the start speed set
    // before.
    given.FireAtVelocity({0, 0, 0}, {3, 4, 0});
    EXPECT_FLOAT_EQ(given.startSpeed, 5);
}

TEST_F(ProjectilePathTest, AHomingShotTurnsOntoItsTargetKeepingItsSpeed) {
    Targetable& target = MakeTarget("Target", {0, 0, 20}, nullptr);
    auto& missile = Make<HomingLinearProjectile>();
    missile.startSpeed = 8;
    missile.SetHomingTarget(&target);
    missile.FireInDirection({0, 0, 0}, {1, 0, 0});  // off to the side at first
    Frames(1);
    // One frame is enough to turn fully onto the target. The turn changes the heading only; the
    // speed stays at 8.
    ExpectNear(Velocity(missile).normalized(),
               (target.position() - missile.transform().position()).normalized(), 1e-3f);
    EXPECT_NEAR(Velocity(missile).magnitude(), 8, 1e-3f);
    // Without a target it keeps flying the way it goes.
    auto& lost = Make<HomingLinearProjectile>();
    lost.FireInDirection({0, 0, 0}, {1, 0, 0});
    // With no homing target set, the call logs this error and leaves the projectile unfired.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Homing target has not been specified. Aborting fire."));
    EXPECT_FALSE(lost.isFired());
}

TEST_F(ProjectilePathTest, ALeadingHomingShotAimsWhereItsTargetWillBe) {
    Targetable& target = MakeTarget("Runner", {20, 0, 0}, nullptr, {0, 0, 5});
    // The runner is in motion before the missile exists, so that there is movement for its
    // velocity to be measured from.
    Frames(2);
    auto& missile = Make<HomingLinearProjectile>();
    missile.startSpeed = 10;
    missile.leadTarget = true;
    missile.SetHomingTarget(&target);
    missile.FireInDirection({0, 0, 0}, {1, 0, 0});
    Frames(2);  // a physics step samples the target's velocity
    const Vector3 here = missile.transform().position();
    // The expected heading is built from the missile's present position with two passes and no
    // acceleration, and the target's known velocity stands for the measured one.
    const Vector3 lead =
        Ballistics::CalculateLinearLeadingTargetPoint(here, target.position(), {0, 0, 5}, 10, 0, 2);
    // Compares headings by their dot product, which is 1 when they agree; the tolerance allows an
    // angle of about 3.6 degrees, since both bodies moved in the last step.
    EXPECT_NEAR(Vector3::Dot(Velocity(missile).normalized(), (lead - here).normalized()), 1, 2e-3f);
}

// Setting a new target must end the interest in the old one. Otherwise the removal of the first
// target would clear the second, at which the missile is now flying.
TEST_F(ProjectilePathTest, AReusedHomingShotForgetsOnlyTheTargetThatIsRemoved) {
    Targetable& first = MakeTarget("First", {0, 0, 20}, nullptr);
    Targetable& second = MakeTarget("Second", {20, 0, 0}, nullptr);
    auto& missile = Make<HomingLinearProjectile>();
    missile.startSpeed = 5;
    missile.SetHomingTarget(&first);
    missile.FireInDirection({0, 0, 0}, {0, 0, 1});
    // Back from its pool and fired at another before the first is gone.
    missile.SetHomingTarget(&second);
    missile.FireInDirection({0, 0, 0}, {1, 0, 0});
    first.Remove();
    EXPECT_EQ(missile.homingTarget(), &second);
    // Removing the current target does clear it. The missile then has nothing to steer by and must
    // hold both velocity and heading.
    second.Remove();
    EXPECT_EQ(missile.homingTarget(), nullptr);
    const Vector3 going = Velocity(missile);
    Frames(2);
    ExpectNear(Velocity(missile), going, 1e-4f);
    ExpectNear(missile.transform().forward(), going.normalized(), 1e-4f);
}

TEST_F(ProjectilePathTest, AWobblingShotWobblesThenTurnsThenHomesAtAnUnchangedSpeed) {
    // The wobble is random, so a fixed seed keeps its path and its length the same in every run.
    engine::Random::InitState(7);
    Targetable& target = MakeTarget("Target", {0, 0, 40}, nullptr);
    auto& missile = Make<WobblingHomingProjectile>();
    missile.startSpeed = 6;
    missile.SetHomingTarget(&target);
    missile.FireInDirection({0, 0, 0}, {0, 0, 1});
    using State = WobblingHomingProjectile::State;
    EXPECT_EQ(missile.state(), State::Wobbling);
    float wobbled = 0;
    float largestTurn = 0;
    // The limit of 3 s ends the loop even if the state never changes; the bounds below then report
    // the failure. The turning loop has a limit for the same reason.
    while (missile.state() == State::Wobbling && wobbled < 3) {
        Frames(1);
        wobbled += static_cast<float>(kFrameTime);
        EXPECT_NEAR(Velocity(missile).magnitude(), 6, 1e-3f);
        // The shot was fired along z, so this is 0 while it flies straight and grows as it swings
        // away.
        largestTurn = std::max(largestTurn, 1 - Velocity(missile).normalized().z);
    }
    // The wobble should last between 1 and 2 s. Time is counted in whole frames, so the upper
    // bound allows one more.
    EXPECT_GE(wobbled, 1 - 1e-3f);
    EXPECT_LE(wobbled, 2 + kFrameTime);
    EXPECT_GT(largestTurn, 0);  // it did leave the straight line
    float turning = 0;
    while (missile.state() == State::Turning && turning < 2) {
        Frames(1);
        turning += static_cast<float>(kFrameTime);
    }
    // Turning takes half a second, again to within one frame.
    EXPECT_NEAR(turning, 0.5f, kFrameTime + 1e-3f);
    EXPECT_EQ(missile.state(), State::Targeting);
    // The state has only just changed, so one more frame lets the homing set the heading before it
    // is compared.
    Frames(1);
    ExpectNear(Velocity(missile).normalized(),
               (target.position() - missile.transform().position()).normalized(), 1e-3f);
    EXPECT_NEAR(Velocity(missile).magnitude(), 6, 1e-3f);
    // Its target gone mid-flight, it flies straight on.
    target.Remove();
    const Vector3 going = Velocity(missile);
    Frames(3);
    ExpectNear(Velocity(missile), going, 1e-4f);
}

// Each mode fixes one quantity and derives the other: a launch speed of 14 yields the angle, while
// a launch angle of 35 degrees yields the speed. Both are set for both modes, so the checks show
// which one was replaced.
TEST_F(ProjectilePathTest, AShellFollowsTheArcItWasAimedAlongAndIgnoresTheSceneryOnlyAtFirst) {
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    auto& scenery = wall.AddComponent<engine::BoxCollider>();
    for (const BallisticFireMode mode :
         {BallisticFireMode::UseLaunchSpeed, BallisticFireMode::UseLaunchAngle}) {
        auto& shell = Make<BallisticProjectile>(true);
        shell.fireMode = mode;
        shell.startSpeed = 14;
        shell.firingAngle = 35;
        shell.arcPreference = BallisticArcHeight::UseLow;
        const Vector3 fire{0, 1, 0};
        const Vector3 target{12, 0, 0};
        shell.FireAtPoint(fire, target);
        // Called after firing, so that the period of ignoring counts from the launch.
        shell.IgnoreCollision({scenery});
        EXPECT_TRUE(shell.isIgnoringCollisions());
        // Taken before the first frame, this is the launch velocity from which the expected arc is
        // drawn.
        const Vector3 v = Velocity(shell);
        if (mode == BallisticFireMode::UseLaunchSpeed) {
            EXPECT_NEAR(shell.firingAngle,
                        Ballistics::CalculateBallisticFireAngle(fire, target, 14,
                                                                BallisticArcHeight::UseLow),
                        1e-4f);
        } else {
            EXPECT_NEAR(shell.startSpeed, v.magnitude(), 1e-4f);
        }
        // Sampled along the flight, it stays on the arc (the step's integration lags a little).
        for (int i = 0; i < 15; ++i) {
            Frames(1);
            const Vector3 at = shell.transform().position();
            // The shot flies along x from x = 0, so its x is the distance come across.
            EXPECT_NEAR(at.y, HeightAt(fire, v, at.x), 0.1f) << i;
            // The shell turns with its path, nose up while it climbs and down as it falls.
            ExpectNear(shell.transform().forward(), Velocity(shell).normalized(), 1e-3f);
        }
        EXPECT_FALSE(shell.isIgnoringCollisions());  // 0.35 s are long gone
        // Removes the shell before the next mode is tried, so that the two cannot meet.
        engine::Destroy(shell.gameObject());
    }
}

TEST_F(ProjectilePathTest, AShellWithAFireModeOutsideTheKindsRefusesToFly) {
    auto& shell = Make<BallisticProjectile>(true);
    // The value 5 matches none of the fire modes, so neither way of aiming applies. The call
    // throws instead of picking one, and the projectile is not left marked as fired.
    shell.fireMode = static_cast<BallisticFireMode>(5);
    EXPECT_THROW(shell.FireAtPoint({0, 0, 0}, {5, 0, 0}), engine::ArgumentOutOfRangeException);
    EXPECT_FALSE(shell.isFired());
}

}  // namespace
