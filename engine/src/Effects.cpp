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

Camera* Camera::main() {
    Camera* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (found || !o.alive() || !o.activeInHierarchy() || !o.CompareTag("MainCamera"))
            return;
        if (auto* camera = o.GetComponent<Camera>(); camera && camera->enabled())
            found = camera;
    });
    return found;
}

}  // namespace engine
