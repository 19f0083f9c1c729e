/*
 * Tracks whether a particle system plays from its start time and duration; a looping one doesn't
 * run out.
 */
#include "engine/Effects.h"

#include "engine/Engine.h"

namespace engine {

void ParticleSystem::Play() {
    m_Playing = true;
    m_StartedAt = Engine::Current().time();
    ++playCount;
}

bool ParticleSystem::isPlaying() const {
    return m_Playing && (loop || Engine::Current().time() - m_StartedAt < duration);
}

}  // namespace engine
