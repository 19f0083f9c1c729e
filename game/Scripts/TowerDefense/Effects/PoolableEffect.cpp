/*
 * Collects the particle systems and trails under an effect once, in Awake, and from then on
 * switches that fixed set on and off together. The public switches act only on a change of state,
 * which m_EffectsEnabled records, and share Switch for the work. The selector at the end chooses
 * between two particle systems by activating their objects.
 */
#include "Scripts/TowerDefense/Effects/PoolableEffect.h"

#include "engine/core/GameObject.h"

namespace TowerDefense::Effects {
namespace {

// Walks the object and its children depth first. The test sees only each component and its own
// object, so one below an inactive parent can still be kept.
template <class T, class Keep>
void Collect(engine::GameObject& object, std::vector<engine::Ref<T>>& found, Keep keep) {
    for (T* component : object.GetComponents<T>()) {
        if (keep(*component))
            found.emplace_back(component);
    }
    for (int i = 0; i < object.transform().childCount(); ++i)
        Collect(object.transform().GetChild(i).gameObject(), found, keep);
}

}  // namespace

void PoolableEffect::Awake() {
    // Set first, because TurnOffAllSystems does nothing while this is false. The collecting must
    // also come before the switch-off, or the emission and enabled tests would reject everything.
    m_EffectsEnabled = true;
    m_Systems.clear();
    m_Trails.clear();
    Collect(gameObject(), m_Systems, [](const engine::ParticleSystem& system) {
        return system.emissionEnabled() && system.gameObject().activeSelf();
    });
    Collect(gameObject(), m_Trails, [](const engine::TrailRenderer& trail) {
        return trail.enabled() && trail.gameObject().activeSelf();
    });
    TurnOffAllSystems();
}

// Clearing before the switch keeps old particles and trail segments from showing in the next use.
// Anything that was off in Awake is not in the lists, so it stays off here.
void PoolableEffect::Switch(bool on) {
    for (const engine::Ref<engine::ParticleSystem>& system : m_Systems) {
        if (engine::ParticleSystem* live = system.get()) {
            live->Clear();
            live->set_emissionEnabled(on);
        }
    }
    for (const engine::Ref<engine::TrailRenderer>& trail : m_Trails) {
        if (engine::TrailRenderer* live = trail.get()) {
            live->Clear();
            live->set_enabled(on);
        }
    }
    m_EffectsEnabled = on;
}

void PoolableEffect::TurnOffAllSystems() {
    if (m_EffectsEnabled)
        Switch(false);
}

void PoolableEffect::TurnOnAllSystems() {
    if (!m_EffectsEnabled)
        Switch(true);
}

void PoolableEffect::StopAll() {
    for (const engine::Ref<engine::ParticleSystem>& system : m_Systems) {
        if (engine::ParticleSystem* live = system.get())
            live->Stop();
    }
}

void PoolableEffect::Repool() {
    Poolable::Repool();
    TurnOffAllSystems();
    // Raised last, so listeners see the effect already switched off.
    repooled.Raise(*this);
}

void MobileParticleSelector::Awake() {
    engine::ParticleSystem* mobile = mobileParticles.get();
    if (mobile)
        mobile->gameObject().SetActive(true);
    // The comparison keeps the system on when both references name the same one.
    if (engine::ParticleSystem* fallback = defaultParticles.get())
        fallback->gameObject().SetActive(fallback == mobile);
}

}  // namespace TowerDefense::Effects
