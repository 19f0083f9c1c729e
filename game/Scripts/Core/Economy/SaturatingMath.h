#pragma once
// Price and currency sums that stop at the ends of the 32-bit range instead of wrapping, so a
// price that keeps doubling stays the largest price rather than turning negative.

#include <cstdint>
#include <limits>

namespace Core::Economy {

constexpr int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

/// The next price after an upgrade: twice the price, at most the largest int.
constexpr int DoublePrice(int price) {
    return SaturatingAdd(price, price);
}

}  // namespace Core::Economy
