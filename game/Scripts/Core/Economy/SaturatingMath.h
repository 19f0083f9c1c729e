#pragma once
// Sums of saved currencies (rewards, payments, star totals) hold at the int limits instead of
// overflowing: coins near the largest value that earn a reward keep the largest value, and a
// price that keeps doubling stays the largest price rather than turning negative.

#include <limits>

namespace Core::Economy {

constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

constexpr int SaturatingSubtract(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

constexpr int SaturatingMultiply(int a, int b) {
    int product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

/// The next price after an upgrade: twice the price, at most the largest int.
constexpr int DoublePrice(int price) {
    return SaturatingAdd(price, price);
}

}  // namespace Core::Economy
