#pragma once
// Starts a particle effect where a damageable dies.

#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"
#include "Scripts/Core/Health/Damageable.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Core::Health {

class DeathEffect : public engine::Component {
public:
    engine::Ref<DamageableBehaviour> damageableBehaviour;
    /// A particle-effect template; may be empty.
    engine::Ref<engine::Prefab> deathParticleSystemPrefab;
    engine::Vector3 deathEffectOffset{};

    void Awake() override;
    /// Watches the record from now on, in place of the one before.
    void AssignDamageable(Damageable& damageable);

protected:
    /// A pooled copy of the effect at this component's position plus the offset, started; it is
    /// not given back here.
    void OnDied(const HealthChangeInfo& info);

    Damageable* m_Damageable = nullptr;

private:
    engine::Subscription m_Died;
};

}  // namespace Core::Health
