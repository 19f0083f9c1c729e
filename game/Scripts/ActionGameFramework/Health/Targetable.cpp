/*
 * Finds the point to aim at and, in each physics step, derives a velocity from how far that point
 * has moved since the step before.
 */
#include "Scripts/ActionGameFramework/Health/Targetable.h"

#include "engine/core/Engine.h"

namespace ActionGameFramework::Health {

engine::Transform& Targetable::targetableTransform() const {
    if (engine::GameObject* target = targetTransform.get())
        return target->transform();
    return transform();
}

engine::Vector3 Targetable::position() const {
    return targetableTransform().position();
}

void Targetable::Awake() {
    DamageableBehaviour::Awake();
    ResetPositionData();
}

void Targetable::ResetPositionData() {
    // Both positions are set alike, so the first step does not count the distance from the origin
    // as movement.
    m_CurrentPosition = position();
    m_PreviousPosition = m_CurrentPosition;
}

void Targetable::FixedUpdate() {
    m_CurrentPosition = position();
    set_velocity((m_CurrentPosition - m_PreviousPosition) / engine::Engine::kFixedDeltaTime);
    m_PreviousPosition = m_CurrentPosition;
}

}  // namespace ActionGameFramework::Health
