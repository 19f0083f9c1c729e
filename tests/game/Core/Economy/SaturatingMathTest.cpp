/*
 * Checks that saturating addition, subtraction and multiplication stop at INT_MAX or INT_MIN when
 * the true result does not fit in an int. A single test body calls the function named in each row
 * with two operands and compares the result, so the three operations share one table.
 */
#include "Scripts/Core/Economy/SaturatingMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace {
using namespace Core::Economy;

struct SumCase {
    const char* name;
    // A plain function pointer is enough, as the operations keep no state and share one signature.
    int (*op)(int, int);
    int a;
    int b;
    int result;
};

void PrintTo(const SumCase& c, std::ostream* os) {
    *os << c.name;
}

class SaturatingMathTest : public ::testing::TestWithParam<SumCase> {};

TEST_P(SaturatingMathTest, HoldsAtTheIntLimitsInsteadOfOverflowing) {
    const SumCase& c = GetParam();
    EXPECT_EQ(c.op(c.a, c.b), c.result);
}

// The rows sit on both sides of each limit. 214749 * 10000 is 2147490000, which is 6353 above
// INT_MAX, so it is held there. INT_MIN * -1 is just one too large, and -2 - INT_MAX is just one
// too small. INT_MAX - 1 + 1 reaches the limit exactly without passing it.
INSTANTIATE_TEST_SUITE_P(
    Sums, SaturatingMathTest,
    ::testing::Values(SumCase{"AddInRange", SaturatingAdd, 2245, 2997, 5242},
                      SumCase{"AddNegative", SaturatingAdd, 5, -7, -2},
                      SumCase{"AddToTheLargest", SaturatingAdd, INT_MAX - 10, 2997, INT_MAX},
                      SumCase{"AddTheLargestToItself", SaturatingAdd, INT_MAX, INT_MAX, INT_MAX},
                      SumCase{"AddExactlyToTheLargest", SaturatingAdd, INT_MAX - 1, 1, INT_MAX},
                      SumCase{"AddBelowTheSmallest", SaturatingAdd, INT_MIN + 1, -2, INT_MIN},
                      SumCase{"SubtractInRange", SaturatingSubtract, 3, 1, 2},
                      SumCase{"SubtractTheSmallest", SaturatingSubtract, 3, INT_MIN, INT_MAX},
                      SumCase{"SubtractBelowTheSmallest", SaturatingSubtract, -2, INT_MAX, INT_MIN},
                      SumCase{"SubtractToZero", SaturatingSubtract, INT_MIN, INT_MIN, 0},
                      SumCase{"MultiplyInRange", SaturatingMultiply, 3, 999, 2997},
                      SumCase{"MultiplyPastTheLargest", SaturatingMultiply, 214749, 10000, INT_MAX},
                      SumCase{"MultiplyTwoNegatives", SaturatingMultiply, INT_MIN, -1, INT_MAX},
                      SumCase{"MultiplyPastTheSmallest", SaturatingMultiply, -214749, 10000,
                              INT_MIN},
                      SumCase{"MultiplyByZero", SaturatingMultiply, INT_MAX, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
