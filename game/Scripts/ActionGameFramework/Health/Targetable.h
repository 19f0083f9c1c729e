#pragma once
// A damageable that attackers aim at: a point to aim for and the velocity it moves with,
// measured over the physics steps.

#include "Scripts/ActionGameFramework/Health/DamageableBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace ActionGameFramework::Health {

class Targetable : public Core::Health::DamageableBehaviour {
public:
    /// The object whose transform attackers aim at; this object's own when empty.
    engine::Ref<engine::GameObject> targetTransform;

    engine::Transform& targetableTransform() const;
    /// The world position of targetableTransform.
    engine::Vector3 position() const override;
    /// Units per second over the last physics step.
    virtual engine::Vector3 velocity() const { return m_Velocity; }

    void Awake() override;
    void FixedUpdate() override;

protected:
    virtual void set_velocity(engine::Vector3 value) { m_Velocity = value; }
    /// Forgets the movement so far: the next step reports only what comes after.
    void ResetPositionData();

    engine::Vector3 m_CurrentPosition{};
    engine::Vector3 m_PreviousPosition{};

private:
    engine::Vector3 m_Velocity{};
};

}  // namespace ActionGameFramework::Health
