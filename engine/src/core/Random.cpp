/*
 * Turns the raw draws of one engine into integers, floats and points, so results depend on the
 * order of calls.
 */
#include "engine/core/Random.h"

namespace engine {

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    // Widened first, as the span of two ints can exceed an int. For Range(0, 10), a draw of
    // 2147483648 gives 5.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Multiply-shift keeps draws the same on every standard library.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(m_Engine()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(scaled));
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * value();
}

float RandomGenerator::value() {
    return static_cast<float>(static_cast<double>(m_Engine()) / 4294967295.0);
}

Vector3 RandomGenerator::insideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Corners of the cube are redrawn, so the number of draws used varies.
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

}  // namespace engine
