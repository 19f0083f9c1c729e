/*
 * Holds the gainer that does the earning, together with the optional sound and particles that mark
 * a change in currency. The gainer is a plain member, so it lives exactly as long as the affector.
 */
#pragma once
// Earns level currency over time while it is switched on.

#include "Scripts/TowerDefense/Affectors/Affector.h"
#include "Scripts/TowerDefense/Economy/CurrencyGainer.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/Audio.h"
#include "engine/rendering/Effects.h"

#include <string>

namespace TowerDefense::Affectors {

class CurrencyAffector : public Affector {
public:
    Economy::CurrencyGainer currencyGainer;
    std::string descriptionFormat = "<b>Produces</b> {1} at {2} units per second";
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::ParticleSystem> currencyParticleSystem;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnCurrencyChanged(const Economy::CurrencyChangeInfo& info);

private:
    // Must be reset before the affector goes, because the handler it stands for captures this.
    engine::Subscription m_CurrencyChanged;
};

}  // namespace TowerDefense::Affectors
