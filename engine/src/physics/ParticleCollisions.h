#pragma once
// The particle systems whose particles may hit colliders, stepped after each physics step and
// its contacts: each lands the particles emitted since, and its components hear of the object
// hit. The engine owns one, beside the collision world.

#include "engine/rendering/Effects.h"

#include <vector>

namespace engine::detail {

class ParticleCollisions {
public:
    ParticleCollisions() = default;
    ParticleCollisions(const ParticleCollisions&) = delete;
    ParticleCollisions& operator=(const ParticleCollisions&) = delete;

    /// The system is stepped from the next physics step on, until it has nothing to land.
    void Watch(ParticleSystem& system);
    /// After a physics step of `seconds`.
    void Step(float seconds);

private:
    std::vector<Ref<ParticleSystem>> m_Watched;
    std::vector<Ref<ParticleSystem>> m_Batch;
};

}  // namespace engine::detail
