// Particle collisions, after each physics step.
#include "physics/ParticleCollisions.h"

#include "core/EngineInternal.h"

#include "engine/physics/Physics.h"

#include <utility>

namespace engine::detail {

void ParticleCollisions::Watch(ParticleSystem& system) {
    if (system.m_Watched)
        return;
    system.m_Watched = true;
    m_Watched.emplace_back(system);
}

void ParticleCollisions::Step(float seconds) {
    if (m_Watched.empty())
        return;
    // A handler may emit or play: those systems join the list for the next step.
    std::swap(m_Watched, m_Batch);
    for (const Ref<ParticleSystem>& ref : m_Batch) {
        ParticleSystem* system = ref.get();
        if (!system)
            continue;
        system->m_Watched = false;
        if (system->StepCollisions(seconds))
            Watch(*system);
        if (!system->m_Target || !system->collision.sendCollisionMessages)
            continue;
        // Every particle of a step hits one object, so the object hears of it once.
        const Ref<GameObject> hit(system->m_Target->gameObject());
        std::vector<Component*> components;
        for (const auto& c : system->gameObject().components())
            components.push_back(c.get());
        for (Component* c : components) {
            if (!c->alive() || !hit)
                continue;
            Call(*c, "OnParticleCollision", [&] { c->OnParticleCollision(*hit); });
        }
    }
    m_Batch.clear();
}

}  // namespace engine::detail
