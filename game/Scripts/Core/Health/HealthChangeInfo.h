#pragma once
// What one change of a health record did, passed with every health event.

#include <cmath>

namespace Core::Health {

class Damageable;
class IAlignmentProvider;

struct HealthChangeInfo {
    /// The record whose health changed.
    Damageable* damageable = nullptr;
    float oldHealth = 0;
    float newHealth = 0;
    /// The alignment of the damage's source; nullptr for none.
    IAlignmentProvider* damageAlignment = nullptr;

    /// Negative for damage.
    float healthDifference() const { return newHealth - oldHealth; }
    float absHealthDifference() const { return std::abs(healthDifference()); }
};

}  // namespace Core::Health
