// The integer grid vector: its measures, text, hash and conversions.
#include "Scripts/Core/Utilities/HexPoint.h"
#include "Scripts/Core/Utilities/IntVector2.h"

#include <gtest/gtest.h>

#include <climits>
#include <unordered_set>

namespace {

using Core::Utilities::HexPoint;
using Core::Utilities::IntVector2;

// The squared length is 9 + 16 = 25, so the length is exactly 5, while the grid distance is 3 + 4
// = 7.
TEST(IntVector2Test, MeasuresAndTextOfThreeMinusFour) {
    const IntVector2 v(3, -4);
    EXPECT_EQ(v.sqrMagnitude(), 25);
    EXPECT_FLOAT_EQ(v.magnitude(), 5);
    EXPECT_EQ(v.manhattanDistance(), 7);
    EXPECT_EQ(v.ToString(), "X: 3, Y: -4");
}

TEST(IntVector2Test, ArithmeticAndConstants) {
    EXPECT_EQ(IntVector2(1, 2) + IntVector2(3, 4), IntVector2(4, 6));
    EXPECT_EQ(IntVector2(1, 2) - IntVector2(3, 4), IntVector2(-2, -2));
    EXPECT_EQ(-IntVector2(1, -2), IntVector2(-1, 2));
    EXPECT_EQ(IntVector2(1, 2) * 3, IntVector2(3, 6));
    EXPECT_EQ(3 * IntVector2(1, 2), IntVector2(3, 6));
    // Scaling by a float yields a float vector, so the half in (0.5, 1) is kept. Scaling by an int
    // stays on the grid.
    EXPECT_EQ(IntVector2(1, 2) * 0.5f, (engine::Vector2{0.5f, 1}));
    EXPECT_EQ(0.5f * IntVector2(1, 2), (engine::Vector2{0.5f, 1}));
    EXPECT_EQ(IntVector2::one, IntVector2(1, 1));
    EXPECT_EQ(IntVector2::zero, IntVector2(0, 0));
    EXPECT_NE(IntVector2(1, 2), IntVector2(2, 1));
}

// Truncation drops the fraction on both sides of zero: 1.9 becomes 1 and -1.9 becomes -1, where
// rounding down would give -2. Going to a hex point computes z = 2 + 5 = 7, and coming back drops
// z.
TEST(IntVector2Test, ConversionsTruncateTowardZeroAndCarryHexPoints) {
    const engine::Vector2 asFloat = IntVector2(2, -3);
    EXPECT_EQ(asFloat, (engine::Vector2{2, -3}));
    EXPECT_EQ(IntVector2(engine::Vector2{1.9f, -1.9f}), IntVector2(1, -1));
    const auto hex = static_cast<HexPoint>(IntVector2(2, 5));
    EXPECT_EQ(hex.z, 7);
    EXPECT_EQ(IntVector2(HexPoint(4, -1)), IntVector2(4, -1));
}

// The hash is x * 92821 XOR y * 31, so swapping the components normally changes it.
TEST(IntVector2Test, HashMixesBothComponentsAndWrapsForLargeValues) {
    EXPECT_EQ(IntVector2(1, 0).GetHashCode(), 92821);
    EXPECT_EQ(IntVector2(0, 1).GetHashCode(), 31);
    EXPECT_EQ(IntVector2(2, 3).GetHashCode(), (2 * 92821) ^ (3 * 31));
    // Products past the int range wrap as unsigned 32-bit values instead of overflowing.
    const auto wrapped = static_cast<int>(static_cast<unsigned>(INT_MAX) * 92821u ^
                                          static_cast<unsigned>(INT_MIN) * 31u);
    EXPECT_EQ(IntVector2(INT_MAX, INT_MIN).GetHashCode(), wrapped);
    // The last entry repeats {1, 0}, so four entries leave three cells. This needs equality and
    // hash to agree.
    const std::unordered_set<IntVector2> cells{{0, 0}, {1, 0}, {0, 1}, {1, 0}};
    EXPECT_EQ(cells.size(), 3u);
}

}  // namespace
