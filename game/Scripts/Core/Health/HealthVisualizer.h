#pragma once
// A world-space health bar: it scales to the share of health left, faces the camera, and hides
// at full health unless told to show then too.

#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"
#include "Scripts/Core/Health/Damageable.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Core::Health {

class HealthVisualizer : public engine::Component {
public:
    engine::Ref<DamageableBehaviour> damageableBehaviour;
    /// The objects whose transforms are scaled to the health left and to the health lost;
    /// either may be empty.
    engine::Ref<engine::GameObject> healthBar;
    engine::Ref<engine::GameObject> backgroundBar;
    bool showWhenFull = false;

    void Update() override;
    void Awake() override;
    void Start() override;

    /// Shows the record from now on, in place of the one before.
    void AssignDamageable(Damageable& damageable);
    /// `normalizedHealth` is the share of health left.
    void UpdateHealth(float normalizedHealth);
    /// Switches the bar's whole object; a hidden bar keeps listening.
    void SetVisible(bool visible);

protected:
    void OnHealthChanged(const HealthChangeInfo& info);

    /// The object of the camera the bar turns to.
    engine::Ref<engine::GameObject> m_CameraToFace;
    Damageable* m_Damageable = nullptr;

private:
    engine::Subscription m_HealthChanged;
    bool m_ReportedNoCamera = false;
};

}  // namespace Core::Health
