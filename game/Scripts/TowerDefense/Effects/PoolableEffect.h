#pragma once
// A pooled particle effect: it remembers which of its particle systems and trails were meant to
// show, switches them all off when it goes back to its pool (and when fresh) and on when used.

#include "Scripts/Core/Utilities/Poolable.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/rendering/Effects.h"
#include "engine/rendering/Renderer.h"

#include <vector>

namespace TowerDefense::Effects {

class PoolableEffect : public Core::Utilities::Poolable {
public:
    void TurnOnAllSystems();
    void TurnOffAllSystems();
    /// The particles fade out; the emission switch is left as it is.
    void StopAll();
    void Repool() override;

    void Awake() override;

    bool effectsEnabled() const { return m_EffectsEnabled; }

    /// Every effect given back to its pool, for the trace.
    static inline engine::Event<PoolableEffect&> repooled;

protected:
    std::vector<engine::Ref<engine::ParticleSystem>> m_Systems;
    std::vector<engine::Ref<engine::TrailRenderer>> m_Trails;
    bool m_EffectsEnabled = true;

private:
    void Switch(bool on);
};

/// Keeps only the phone variant of a particle system switched on.
class MobileParticleSelector : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> defaultParticles;
    engine::Ref<engine::ParticleSystem> mobileParticles;

    void Awake() override;
};

}  // namespace TowerDefense::Effects
