/*
 * Keeps a two-part health bar in step with one health record. Awake takes the record from the
 * behaviour's configuration, each health event rereads its normalised health and rescales both
 * parts, and every frame the bar turns to face against the camera's forward direction.
 */
#include "Scripts/Core/Health/HealthVisualizer.h"

#include "engine/core/Log.h"
#include "engine/rendering/Effects.h"

namespace Core::Health {

void HealthVisualizer::Awake() {
    if (DamageableBehaviour* behaviour = damageableBehaviour.get())
        AssignDamageable(behaviour->configuration);
}

void HealthVisualizer::Start() {
    if (engine::Camera* camera = engine::Camera::main())
        m_CameraToFace = camera->gameObject();
}

void HealthVisualizer::Update() {
    engine::GameObject* camera = m_CameraToFace.get();
    if (camera == nullptr) {
        // Said once: without a camera the bar keeps the way it faces.
        if (!m_ReportedNoCamera) {
            engine::Log::Error(DebugName() + " has no camera to face");
            m_ReportedNoCamera = true;
        }
        return;
    }
    transform().set_forward(-camera->transform().forward());
}

void HealthVisualizer::AssignDamageable(Damageable& damageable) {
    // Dropping the old subscription first ends the former record's events before m_Damageable
    // moves on. The bar is not redrawn here; its scales follow the next event.
    m_HealthChanged.Reset();
    m_Damageable = &damageable;
    m_HealthChanged = damageable.healthChanged.Subscribe(
        [this](const HealthChangeInfo& info) { OnHealthChanged(info); });
}

void HealthVisualizer::OnHealthChanged(const HealthChangeInfo&) {
    UpdateHealth(m_Damageable->normalisedHealth());
}

void HealthVisualizer::UpdateHealth(float normalizedHealth) {
    if (engine::GameObject* bar = healthBar.get())
        bar->transform().set_localScale({normalizedHealth, 1, 1});
    // At 0.25 health the bar scales to 0.25 and the background to 0.75, so the two always add up
    // to 1.
    if (engine::GameObject* background = backgroundBar.get())
        background->transform().set_localScale({1 - normalizedHealth, 1, 1});
    SetVisible(normalizedHealth < 1 || showWhenFull);
}

void HealthVisualizer::SetVisible(bool visible) {
    gameObject().SetActive(visible);
}

}  // namespace Core::Health
