/*
 * Provides integer vector arithmetic with conversions to the engine's float vector and to hex
 * points. Widening to floats is implicit, while conversions from other types must be spelled out.
 * Equality and hashing both depend on exactly x and y, which is what lets the std::hash
 * specialisation at the end serve unordered containers.
 */
#pragma once
// An integer 2D vector: grid cells and tower footprints.

#include "Scripts/Core/Utilities/HexPoint.h"

#include "engine/core/Math.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace Core::Utilities {

struct IntVector2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const IntVector2 one;
    static const IntVector2 zero;

    constexpr IntVector2() = default;
    constexpr IntVector2(std::int32_t x, std::int32_t y) : x(x), y(y) {}
    /// Truncates each component toward zero.
    explicit IntVector2(engine::Vector2 v)
        : x(static_cast<std::int32_t>(v.x)), y(static_cast<std::int32_t>(v.y)) {}
    /// The hexagonal point's x and y; its third coordinate follows from them.
    explicit IntVector2(HexPoint p) : x(p.x), y(p.y) {}

    // The sum must fit in an int: (30000, 30000) gives 1,800,000,000, still under the limit of
    // 2,147,483,647.
    int sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
    int manhattanDistance() const { return std::abs(x) + std::abs(y); }

    bool Equals(const IntVector2& other) const { return x == other.x && y == other.y; }
    friend bool operator==(const IntVector2& a, const IntVector2& b) { return a.Equals(b); }
    /// Products wrap as unsigned 32-bit values, so large cells hash without overflow.
    int GetHashCode() const {
        const auto ux = static_cast<std::uint32_t>(x);
        const auto uy = static_cast<std::uint32_t>(y);
        // Different multipliers keep swapped coordinates apart: (1, 2) hashes to 92843 and (2, 1)
        // to 185653.
        return static_cast<int>((ux * 92821u) ^ (uy * 31u));
    }
    std::string ToString() const;

    // Exact up to 16,777,216 in size; beyond that a float can't hold every integer.
    operator engine::Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    explicit operator HexPoint() const { return HexPoint(x, y); }

    friend IntVector2 operator+(IntVector2 a, IntVector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend IntVector2 operator-(IntVector2 a, IntVector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend IntVector2 operator-(IntVector2 a) { return {-a.x, -a.y}; }
    friend IntVector2 operator*(IntVector2 a, int s) { return {a.x * s, a.y * s}; }
    friend IntVector2 operator*(int s, IntVector2 a) { return a * s; }
    // Stays in floats so that fractions survive: (1, 3) * 0.5f is (0.5, 1.5), whereas an int
    // factor picks the integer overload.
    friend engine::Vector2 operator*(IntVector2 a, float s) {
        return {static_cast<float>(a.x) * s, static_cast<float>(a.y) * s};
    }
    friend engine::Vector2 operator*(float s, IntVector2 a) { return a * s; }
};

// Being inline, these can be defined in a header that several source files include.
inline constexpr IntVector2 IntVector2::one{1, 1};
inline constexpr IntVector2 IntVector2::zero{0, 0};

}  // namespace Core::Utilities

template <>
struct std::hash<Core::Utilities::IntVector2> {
    std::size_t operator()(const Core::Utilities::IntVector2& v) const noexcept {
        // Going through uint32_t stops a negative hash from being sign-extended into a wider
        // size_t: -1 becomes 4294967295.
        return static_cast<std::size_t>(static_cast<std::uint32_t>(v.GetHashCode()));
    }
};
