/*
 * Checks a hexagon grid point whose third coordinate is kept as z = x + y. Single operations are
 * run from a table on one sample point, (2, -1), each compared with a result worked out by hand.
 * Further tests check rules that must hold between operations, such as six left turns giving the
 * start again or a reflection undoing itself. Equality ignores z, so a separate helper or a direct
 * check covers that coordinate.
 */
#include "Scripts/Core/Utilities/HexPoint.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace Core::Utilities {
// Readable failures.
void PrintTo(const HexPoint& p, std::ostream* os) {
    *os << p.ToString();
}
}  // namespace Core::Utilities

namespace {
using Core::Utilities::HexPoint;

// Needed next to an equality check, because two points compare equal even when their z differs.
// Note the sign: here z is the sum of x and y, not its negative as in the common form where all
// three add up to zero.
void ExpectCube(const HexPoint& p) {
    EXPECT_EQ(p.z, p.x + p.y) << p.ToString();
}

TEST(HexPointTest, ConstructionKeepsZTheSumOfXAndY) {
    const HexPoint origin;
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    EXPECT_EQ(origin.z, 0);

    const HexPoint p(1, 2);
    EXPECT_EQ(p.z, 3);
    EXPECT_EQ(p.magnitude(), 3);

    // The missing coordinate follows from z = x + y: y = 1 - 4 = -3 for the first pair and x = 5 -
    // (-2) = 7 for the second.
    EXPECT_EQ(HexPoint::FromXZ(4, 1), HexPoint(4, -3));
    EXPECT_EQ(HexPoint::FromXZ(4, 1).z, 1);
    EXPECT_EQ(HexPoint::FromYZ(-2, 5), HexPoint(7, -2));
    EXPECT_EQ(HexPoint::FromYZ(-2, 5).z, 5);
}

// Because z is the sum of the other two, the largest absolute coordinate equals the other two
// added together. The total is therefore even and halving it loses nothing.
TEST(HexPointTest, MagnitudeIsHalfTheSumOfAbsoluteCoordinates) {
    EXPECT_EQ(HexPoint(2, -1).magnitude(), 2);   // 2 + 1 + 1
    EXPECT_EQ(HexPoint(-3, -4).magnitude(), 7);  // 3 + 4 + 7
    EXPECT_EQ(HexPoint(5, -5).magnitude(), 5);   // 5 + 5 + 0
}

TEST(HexPointTest, EqualityAndHashReadXAndYOnly) {
    HexPoint odd(1, 2);
    // Writing z directly breaks the sum on purpose. Equality and hash must both ignore it, since
    // equal points need equal hashes to work in hashed containers.
    odd.z = 99;
    EXPECT_TRUE(odd.Equals(HexPoint(1, 2)));
    EXPECT_TRUE(odd == HexPoint(1, 2));
    EXPECT_FALSE(odd != HexPoint(1, 2));
    EXPECT_TRUE(HexPoint(1, 2) != HexPoint(2, 1));
    EXPECT_EQ(odd.GetHashCode(), HexPoint(1, 2).GetHashCode());
}

// The values match x * 22447 XOR y * 31. For (1, 2) that is 22447 XOR 62 = 22417. For x = 100000
// the product 2244700000 exceeds the int range, so the last case pins the wrap to 32 bits.
TEST(HexPointTest, HashMixesYAndXIn32BitArithmetic) {
    EXPECT_EQ(HexPoint(1, 2).GetHashCode(), 22417);
    EXPECT_EQ(HexPoint(-1, 0).GetHashCode(), -22447);
    EXPECT_EQ(HexPoint(0, -1).GetHashCode(), -31);
    EXPECT_EQ(HexPoint(-7, 3).GetHashCode(), -157078);
    EXPECT_EQ(HexPoint(100000, 100000).GetHashCode(), -2048644608);
}

TEST(HexPointTest, TextFormNamesAllThreeCoordinates) {
    EXPECT_EQ(HexPoint(1, -3).ToString(), "X: 1, Y: -3, Z: -2");
}

struct TransformCase {
    const char* name;
    std::function<HexPoint(HexPoint)> apply;
    HexPoint expected;  // for (2, -1), whose z is 1
};

// Cases print as their names in test listings.
void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

class HexPointTransformTest : public ::testing::TestWithParam<TransformCase> {};

// `expected` is built from x and y alone and equality skips z, so the cube check is what catches
// an operation that forgets to update z.
TEST_P(HexPointTransformTest, MapsTheSamplePointAndKeepsTheCubeForm) {
    const HexPoint result = GetParam().apply(HexPoint(2, -1));
    EXPECT_EQ(result, GetParam().expected);
    ExpectCube(result);
}

// The line reflections mirror one coordinate about the given value n as 2n - c. ReflectX with 1
// takes y from -1 to 3, ReflectY with 3 takes x from 2 to 4, and ReflectZ with 2 takes z from 1 to
// 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexPointTransformTest,
    ::testing::Values(
        TransformCase{"RotateLeft", [](HexPoint p) { return HexPoint::RotateLeft(p); }, {1, 1}},
        TransformCase{"RotateRight", [](HexPoint p) { return HexPoint::RotateRight(p); }, {1, -2}},
        TransformCase{
            "RotateLeft120", [](HexPoint p) { return HexPoint::RotateLeft120(p); }, {-1, 2}},
        TransformCase{
            "RotateRight120", [](HexPoint p) { return HexPoint::RotateRight120(p); }, {-1, -1}},
        TransformCase{"Rotate180", [](HexPoint p) { return HexPoint::Rotate180(p); }, {-2, 1}},
        TransformCase{"RotateLeftAboutPivot",
                      [](HexPoint p) {
                          // Relative to the pivot the point is (1, -2). A left turn makes that (2,
                          // -1), and adding the pivot back gives (3, 0).
                          return HexPoint::RotateLeft(p, {1, 1});
                      },
                      {3, 0}},
        TransformCase{"RotateRightAboutPivot",
                      [](HexPoint p) {
                          // The same offset (1, -2) turned right is (-1, -1), which lands on the
                          // origin once the pivot is added.
                          return HexPoint::RotateRight(p, {1, 1});
                      },
                      {0, 0}},
        TransformCase{"Rotate180AboutPivot",
                      [](HexPoint p) {
                          // The offset (1, -2) is negated to (-1, 2), and the pivot brings it to
                          // (0, 3).
                          return HexPoint::Rotate180(p, {1, 1});
                      },
                      {0, 3}},
        TransformCase{"ReflectX", [](HexPoint p) { return HexPoint::ReflectX(p); }, {1, 1}},
        TransformCase{"ReflectY", [](HexPoint p) { return HexPoint::ReflectY(p); }, {-2, 1}},
        TransformCase{"ReflectZ", [](HexPoint p) { return HexPoint::ReflectZ(p); }, {1, -2}},
        TransformCase{
            "ReflectXAcrossLine", [](HexPoint p) { return HexPoint::ReflectX(p, 1); }, {0, 3}},
        TransformCase{
            "ReflectYAcrossLine", [](HexPoint p) { return HexPoint::ReflectY(p, 3); }, {4, -2}},
        TransformCase{
            "ReflectZAcrossLine", [](HexPoint p) { return HexPoint::ReflectZ(p, 2); }, {3, 0}},
        TransformCase{"Negate", [](HexPoint p) { return -p; }, {-2, 1}},
        TransformCase{"Add", [](HexPoint p) { return p + HexPoint(3, 4); }, {5, 3}},
        TransformCase{"Subtract", [](HexPoint p) { return p - HexPoint(3, 4); }, {-1, -5}},
        TransformCase{"ScaleRight", [](HexPoint p) { return p * 3; }, {6, -3}},
        TransformCase{"ScaleLeft", [](HexPoint p) { return -2 * p; }, {-4, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// One step is a sixth of a full turn, so six steps return to the start, two make a 120 degree turn
// and three a half turn, which equals negation.
TEST(HexPointTest, RotationsComposeAroundTheHexagon) {
    for (const HexPoint p : {HexPoint(1, 2), HexPoint(2, -1), HexPoint(-4, 3)}) {
        HexPoint turned = p;
        for (int i = 0; i < 6; ++i)
            turned = HexPoint::RotateLeft(turned);
        EXPECT_EQ(turned, p);

        EXPECT_EQ(HexPoint::RotateLeft(HexPoint::RotateLeft(p)), HexPoint::RotateLeft120(p));
        EXPECT_EQ(HexPoint::RotateRight(HexPoint::RotateRight(p)), HexPoint::RotateRight120(p));
        EXPECT_EQ(HexPoint::RotateLeft(HexPoint::RotateLeft120(p)), HexPoint::Rotate180(p));
        EXPECT_EQ(HexPoint::RotateRight(HexPoint::RotateLeft(p)), p);
        EXPECT_EQ(HexPoint::Rotate180(p), -p);
        EXPECT_EQ(HexPoint::Rotate180(p).z, -p.z);
    }
}

// The offset of the pivot from itself is the origin, which no rotation moves, so adding the pivot
// back must give the pivot again.
TEST(HexPointTest, RotationsAboutAPointLeaveThatPointInPlace) {
    const HexPoint pivot(-2, 5);
    EXPECT_EQ(HexPoint::RotateLeft(pivot, pivot), pivot);
    EXPECT_EQ(HexPoint::RotateRight(pivot, pivot), pivot);
    EXPECT_EQ(HexPoint::RotateLeft120(pivot, pivot), pivot);
    EXPECT_EQ(HexPoint::RotateRight120(pivot, pivot), pivot);
    EXPECT_EQ(HexPoint::Rotate180(pivot, pivot), pivot);
}

// Mirroring twice must restore the point, also when the line does not pass through the origin.
TEST(HexPointTest, ReflectionsUndoThemselves) {
    for (const HexPoint p : {HexPoint(1, 2), HexPoint(2, -1), HexPoint(-4, 3)}) {
        EXPECT_EQ(HexPoint::ReflectX(HexPoint::ReflectX(p)), p);
        EXPECT_EQ(HexPoint::ReflectY(HexPoint::ReflectY(p)), p);
        EXPECT_EQ(HexPoint::ReflectZ(HexPoint::ReflectZ(p)), p);
        EXPECT_EQ(HexPoint::ReflectX(HexPoint::ReflectX(p, 3), 3), p);
        EXPECT_EQ(HexPoint::ReflectY(HexPoint::ReflectY(p, -2), -2), p);
        EXPECT_EQ(HexPoint::ReflectZ(HexPoint::ReflectZ(p, 5), 5), p);
        // The line through the origin is the plain reflection.
        EXPECT_EQ(HexPoint::ReflectX(p, 0), HexPoint::ReflectX(p));
        EXPECT_EQ(HexPoint::ReflectY(p, 0), HexPoint::ReflectY(p));
        EXPECT_EQ(HexPoint::ReflectZ(p, 0), HexPoint::ReflectZ(p));
        EXPECT_EQ(HexPoint::ReflectZ(p).z, -p.z);
    }
}

}  // namespace
