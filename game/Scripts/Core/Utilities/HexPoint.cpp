/*
 * Computes a hex point's distance from the origin, its hash and its text.
 */
#include "Scripts/Core/Utilities/HexPoint.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Core::Utilities {

// The largest coordinate equals the other two combined in size, so halving is exact: (2, -1, 1)
// gives 4 / 2 = 2 steps.
int HexPoint::magnitude() const {
    return (std::abs(x) + std::abs(y) + std::abs(z)) / 2;
}

int HexPoint::GetHashCode() const {
    const auto ux = static_cast<std::uint32_t>(x);
    const auto uy = static_cast<std::uint32_t>(y);
    return static_cast<int>((31u * uy) ^ (22447u * ux));
}

std::string HexPoint::ToString() const {
    return fmt::format("X: {0}, Y: {1}, Z: {2}", x, y, z);
}

}  // namespace Core::Utilities
