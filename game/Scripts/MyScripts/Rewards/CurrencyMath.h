#pragma once
// Currency sums that stop at the ends of a 32-bit count instead of overflowing.

#include <algorithm>
#include <climits>
#include <cstdint>

inline int SaturatingAdd(int current, int amount) {
    const std::int64_t sum = std::int64_t{current} + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}
