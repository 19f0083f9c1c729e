#pragma once
// The engine's seedable random generator, and its static face for game code.

#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0x5EED) { InitState(seed); }
    void InitState(std::uint32_t seed) { m_Engine.seed(seed); }

    /// An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    /// A float in [min, max].
    float Range(float min, float max);
    /// A float in [0, 1].
    float value();
    /// A point inside the unit sphere.
    Vector3 insideUnitSphere();

private:
    std::mt19937 m_Engine;
};

/// The current engine's generator.
struct Random {
    static void InitState(std::uint32_t seed);
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float value();
    static Vector3 insideUnitSphere();
};

}  // namespace engine
