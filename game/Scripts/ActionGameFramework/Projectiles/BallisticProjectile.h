#pragma once
// A shell on a gravity arc. It ignores the level's scenery for its first moments of flight, so
// it clears the tower it leaves from.

#include "Scripts/ActionGameFramework/Projectiles/IProjectile.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

#include <vector>

namespace ActionGameFramework::Projectiles {

class BallisticProjectile : public engine::Component, public IProjectile {
public:
    BallisticArcHeight arcPreference = BallisticArcHeight::UseHigh;
    BallisticFireMode fireMode = BallisticFireMode::UseLaunchSpeed;
    /// Degrees: the fixed angle in UseLaunchAngle, the solved one in UseLaunchSpeed.
    float firingAngle = 0;
    /// The fixed speed in UseLaunchSpeed, the solved one in UseLaunchAngle.
    float startSpeed = 0;
    float collisionIgnoreTime = 0.35f;

    bool isFired() const { return m_Fired; }
    bool isIgnoringCollisions() const { return m_IgnoringCollsions; }

    void FireAtPoint(engine::Vector3 startPoint, engine::Vector3 targetPoint) override;
    void FireInDirection(engine::Vector3 startPoint, engine::Vector3 fireVector) override;
    void FireAtVelocity(engine::Vector3 startPoint, engine::Vector3 fireVelocity) override;
    /// Ignores collisions between these colliders and the projectile's own until
    /// `collisionIgnoreTime` has passed.
    void IgnoreCollision(const std::vector<engine::Ref<engine::Collider>>& colliders);

    void Awake() override;
    void Update() override;

protected:
    virtual void Fire(engine::Vector3 firingVector);

private:
    void StopIgnoring();

    bool m_Fired = false;
    bool m_IgnoringCollsions = false;
    float m_CollisionIgnoreCount = 0;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    std::vector<engine::Ref<engine::Collider>> m_CollidersIgnoring;
    std::vector<engine::Ref<engine::Collider>> m_Colliders;
};

}  // namespace ActionGameFramework::Projectiles
