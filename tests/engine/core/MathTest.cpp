// Planes and their ray tests, smooth damping, and rotations between directions.

#include "support/EngineTest.h"
#include "support/Near.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

namespace {

using engine::Mathf;
using engine::Plane;
using engine::Ray;
using engine::Vector3;

// Checks the math types against results worked out by hand or against properties that must hold in
// every frame. The plane and damping tests run tables of named cases; a damping run feeds each
// result and its velocity back into the next call, as a game would frame by frame. Just one test
// needs a running engine, to have a current frame time. This helper sets the default tolerance for
// comparing vectors.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    testsupport::ExpectNear(actual, expected, tolerance);
}

struct PlaneCase {
    const char* name;
    Plane plane;
    Ray ray;
    // Empty when the ray is expected to miss.
    std::optional<float> distance;
};

// GoogleTest finds this by argument lookup and shows the case's name in place of its raw bytes.
void PrintTo(const PlaneCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaneRaycast : public testing::TestWithParam<PlaneCase> {};

TEST_P(PlaneRaycast, MeetsThePlaneOnlyInFrontOfTheRay) {
    const PlaneCase& c = GetParam();
    const std::optional<float> distance = c.plane.Raycast(c.ray);
    // Hit or miss must agree first; after that an empty distance is an expected miss, with nothing
    // more to measure.
    ASSERT_EQ(distance.has_value(), c.distance.has_value());
    if (!distance)
        return;
    EXPECT_NEAR(*distance, *c.distance, 1e-4f);
    // The point that far along the ray lies on the plane.
    EXPECT_NEAR(c.plane.GetDistanceToPoint(c.ray.GetPoint(*distance)), 0, 1e-4f);
}

// Built from a normal and a point on the plane, unlike the ByOffset case below, which passes the
// offset itself.
const Plane kFloorAt2(Vector3::up(), Vector3{0, 2, 0});

// Slanted drops 4 while moving 4 forward, so the distance is 4 * sqrt(2), about 5.66; it would be
// 4 if the ray kept its direction at the given length. FromBelow shows that either side of the
// plane can be hit. A start on the plane counts as a miss, and so does a plane with no normal.
INSTANTIATE_TEST_SUITE_P(
    Plane, PlaneRaycast,
    testing::Values(PlaneCase{"StraightDown", kFloorAt2, Ray({3, 5, 1}, {0, -1, 0}), 3.0f},
                    PlaneCase{"Slanted", Plane(Vector3::up(), Vector3::zero()),
                              Ray({0, 4, -4}, {0, -1, 1}), 4 * std::sqrt(2.0f)},
                    PlaneCase{"FromBelow", kFloorAt2, Ray({0, -1, 0}, {0, 1, 0}), 3.0f},
                    PlaneCase{"PointingAway", kFloorAt2, Ray({0, 5, 0}, {0, 1, 0}), std::nullopt},
                    PlaneCase{"Parallel", kFloorAt2, Ray({0, 5, 0}, {1, 0, 0}), std::nullopt},
                    PlaneCase{"StartingOnIt", kFloorAt2, Ray({0, 2, 0}, {0, -1, 0}), std::nullopt},
                    // A plane given by its offset: the floor at height 2 has distance -2.
                    PlaneCase{"ByOffset", Plane(Vector3::up(), -2.0f), Ray({0, 7, 0}, {0, -1, 0}),
                              5.0f},
                    PlaneCase{"NoNormal", Plane(Vector3::zero(), Vector3::zero()),
                              Ray({0, 1, 0}, {0, -1, 0}), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaneTest, TheNormalIsMadeUnitAndTheOffsetFollowsThePoint) {
    const Plane plane(Vector3{0, 3, 0}, Vector3{5, 2, -1});
    ExpectNear(plane.normal, Vector3::up());
    // The offset is minus the dot product of the unit normal and the point: -(1 * 2) = -2. The
    // point's x and z play no part.
    EXPECT_FLOAT_EQ(plane.distance, -2);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({0, 5, 0}), 3);
    // The distance is signed: 5 - 2 = 3 above the plane, 0 - 2 = -2 below it.
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({0, 0, 0}), -2);
}

struct DampCase {
    const char* name;
    float from;
    float to;
    float smoothTime;
    float deltaTime;
};

void PrintTo(const DampCase& c, std::ostream* os) {
    *os << c.name;
}

class SmoothDamp : public testing::TestWithParam<DampCase> {};

TEST_P(SmoothDamp, ReachesTheTargetWithoutOvershootOrTurningBack) {
    const DampCase& c = GetParam();
    // Multiplying by this sign lets the same two assertions serve rising and falling cases.
    const float direction = c.to > c.from ? 1.0f : -1.0f;
    float value = c.from;
    // Passed by reference and updated by each call, so it must live across the loop; the vector
    // form needs one of its own.
    float velocity = 0;
    Vector3 point{c.from, 0, 0};
    Vector3 pointVelocity;
    // Ten smoothing times and ten frames more: about 100 frames for Up, 12 for LongFrames, and 10
    // for NoSmoothingTime, where the first term is zero.
    const int frames = static_cast<int>(std::ceil(10 * c.smoothTime / c.deltaTime)) + 10;
    for (int i = 0; i < frames; ++i) {
        const float next =
            Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, Mathf::Infinity, c.deltaTime);
        ASSERT_GE((next - value) * direction, 0) << "turned back in frame " << i;
        ASSERT_LE((next - c.to) * direction, 0) << "went past the target in frame " << i;
        // Has to come before the vector check, which compares with this frame's value.
        value = next;

        const Vector3 nextPoint = Vector3::SmoothDamp(point, {c.to, 0, 0}, pointVelocity,
                                                      c.smoothTime, Mathf::Infinity, c.deltaTime);
        ASSERT_LE((nextPoint.x - c.to) * direction, 0) << "went past the target in frame " << i;
        ASSERT_NEAR(nextPoint.x, value, 1e-5f) << "the vector form agrees along one axis";
        point = nextPoint;
    }
    // The tolerances grow with the distance travelled: for Up, 0.01 in value and 0.1 in velocity.
    EXPECT_NEAR(value, c.to, std::fabs(c.to - c.from) * 1e-3f);
    EXPECT_NEAR(velocity, 0, std::fabs(c.to - c.from) * 1e-2f);
}

// In LongFrames and QuickSpring a frame lasts longer than the smoothing time, where a simple
// integration step could overshoot. NoSmoothingTime passes zero, which must not end in a division
// by zero.
INSTANTIATE_TEST_SUITE_P(Springs, SmoothDamp,
                         testing::Values(DampCase{"Up", 0, 10, 0.3f, 1 / 30.0f},
                                         DampCase{"Down", 10, -5, 0.3f, 1 / 30.0f},
                                         DampCase{"LongFrames", 0, 10, 0.1f, 0.5f},
                                         DampCase{"QuickSpring", 2, 3, 0.01f, 1 / 60.0f},
                                         DampCase{"NoSmoothingTime", 0, 1, 0, 1 / 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmoothDampTest, TheSpeedLimitHoldsEveryFrame) {
    constexpr float kMaxSpeed = 20;
    constexpr float kFrame = 1 / 30.0f;
    float value = 0;
    float velocity = 0;
    for (int i = 0; i < 60; ++i) {
        const float next = Mathf::SmoothDamp(value, 100, velocity, 0.5f, kMaxSpeed, kFrame);
        // At most 20 / 30, about 0.67, in a frame; the factor leaves room for rounding.
        ASSERT_LE(next - value, kMaxSpeed * kFrame * 1.0001f) << "frame " << i;
        value = next;
    }
    // 60 frames at the limit cover no more than 40, so the target is still far off.
    EXPECT_LT(value, 100);
}

TEST(SmoothDampTest, AVectorMovesStraightTowardsItsTarget) {
    const Vector3 target{3, -4, 12};
    Vector3 point;
    Vector3 velocity;
    for (int i = 0; i < 200; ++i) {
        point = Vector3::SmoothDamp(point, target, velocity, 0.2f, Mathf::Infinity, 1 / 30.0f);
        // Always on the segment from the start to the target.
        ASSERT_NEAR(Vector3::Cross(point, target).magnitude(), 0, 1e-3f);
        // The cross product is also zero for points beyond the target. This dot product is
        // negative before the target, zero on it and positive past it, so it rules those out.
        ASSERT_LE(Vector3::Dot(point - target, target), 1e-4f);
    }
    ExpectNear(point, target, 1e-3f);
}

TEST(SmoothDampTest, NoTimePassingLeavesValueAndVelocity) {
    // Not zero, so that a call which reset the velocity would be noticed.
    float velocity = 4;
    // Compared exactly: with a time step of 0 nothing may change, and a velocity worked out by
    // dividing by that step would not be a number.
    EXPECT_EQ(Mathf::SmoothDamp(1, 10, velocity, 0.3f, Mathf::Infinity, 0), 1);
    EXPECT_EQ(velocity, 4);
    Vector3 pointVelocity{1, 0, 0};
    EXPECT_EQ(Vector3::SmoothDamp({1, 2, 3}, {9, 9, 9}, pointVelocity, 0.3f, Mathf::Infinity, 0),
              (Vector3{1, 2, 3}));
    EXPECT_EQ(pointVelocity, (Vector3{1, 0, 0}));
}

class SmoothDampFrameTest : public testsupport::EngineTest {};

TEST_F(SmoothDampFrameTest, WithoutAFrameTimeItUsesTheFramesGameTime) {
    // Gives the engine's clock a frame to report before deltaTime is read.
    Frames(1);
    float velocity = 0;
    // Separate from velocity because each call writes to its own; both must start at zero for the
    // results to be equal.
    float expectedVelocity = 0;
    const float expected = Mathf::SmoothDamp(0, 10, expectedVelocity, 0.3f, Mathf::Infinity,
                                             engine::Time::deltaTime());
    EXPECT_EQ(Mathf::SmoothDamp(0, 10, velocity, 0.3f), expected);
    EXPECT_EQ(velocity, expectedVelocity);
}

TEST(FromToRotationTest, TurnsTheFirstDirectionOntoTheSecond) {
    // The third pair has one direction with two lengths, so length must not matter. The last two
    // are opposites, whose cross product is zero and gives no axis; some perpendicular axis has to
    // be chosen, whichever way the pair points.
    const Vector3 cases[][2] = {{{0, 1, 0}, {0, 0, 1}},
                                {{1, 0, 0}, {0, 0.6f, -0.8f}},
                                {{0, 2, 0}, {0, 3, 0}},
                                {{0, 1, 0}, {0, -1, 0}},
                                {{1, 0, 0}, {-1, 0, 0}}};
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << from.x << "," << from.y << "," << from.z
                                          << " to " << to.x << "," << to.y << "," << to.z);
        ExpectNear(to.normalized(),
                   engine::Quaternion::FromToRotation(from, to) * from.normalized());
    }
    // A zero vector has no direction to turn from, so the result is no rotation.
    EXPECT_EQ(engine::Quaternion::FromToRotation({}, {0, 1, 0}), engine::Quaternion::identity());
}

TEST(SlerpTest, TurnsAtAnEvenSpeedAndKeepsToItsEnds) {
    const auto a = engine::Quaternion::identity();
    // A quarter turn about x, which carries up onto +z.
    const auto b = engine::Quaternion::AngleAxis(90, {1, 0, 0});
    const Vector3 up{0, 1, 0};
    ExpectNear(up, engine::Quaternion::Slerp(a, b, 0) * up);
    ExpectNear({0, 0, 1}, engine::Quaternion::Slerp(a, b, 1) * up);
    // Halfway is 45 degrees, whose sine and cosine are both sqrt(0.5), about 0.707.
    const float half = std::sqrt(0.5f);
    ExpectNear({0, half, half}, engine::Quaternion::Slerp(a, b, 0.5f) * up);
    // Outside 0 .. 1 the ends hold.
    ExpectNear({0, 0, 1}, engine::Quaternion::Slerp(a, b, 2) * up);
    ExpectNear(up, engine::Quaternion::Slerp(a, b, -1) * up);
}

}  // namespace
