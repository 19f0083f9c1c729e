#pragma once
// Averages over sets of components. Empty and destroyed entries add nothing but still count in
// the divisor, so an empty set gives not-a-number.

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

#include <limits>
#include <vector>

namespace Core::Utilities {

struct VectorHelper {
    template <class C>
    static engine::Vector3 FindAveragePosition(const std::vector<engine::Ref<C>>& components) {
        engine::Vector3 sum{};
        for (const auto& c : components) {
            if (c)
                sum += c->transform().position();
        }
        return Divide(sum, components.size());
    }

    template <class C>
    static engine::Vector3 FindAverageVelocity(const std::vector<engine::Ref<C>>& components) {
        engine::Vector3 sum{};
        for (const auto& c : components) {
            if (!c)
                continue;
            if (auto* body = c->template GetComponent<engine::Rigidbody>())
                sum += body->velocity();
        }
        return Divide(sum, components.size());
    }

private:
    static engine::Vector3 Divide(engine::Vector3 sum, std::size_t count) {
        if (count == 0) {
            const float nan = std::numeric_limits<float>::quiet_NaN();
            return {nan, nan, nan};
        }
        return sum / static_cast<float>(count);
    }
};

}  // namespace Core::Utilities
