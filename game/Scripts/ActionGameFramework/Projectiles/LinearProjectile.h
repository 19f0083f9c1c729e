#pragma once
// Projectiles that fly straight, home onto a target, or wobble before they home.

#include "Scripts/ActionGameFramework/Health/Targetable.h"
#include "Scripts/ActionGameFramework/Projectiles/IProjectile.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

namespace ActionGameFramework::Projectiles {

/// Flies straight along its firing vector, speeding up by `acceleration` each second.
class LinearProjectile : public engine::Component, public IProjectile {
public:
    float acceleration = 0;
    float startSpeed = 0;

    bool isFired() const { return m_Fired; }

    void FireAtPoint(engine::Vector3 startPoint, engine::Vector3 targetPoint) override;
    void FireInDirection(engine::Vector3 startPoint, engine::Vector3 fireVector) override;
    void FireAtVelocity(engine::Vector3 startPoint, engine::Vector3 fireVelocity) override;

    void Awake() override;
    void Update() override;

protected:
    virtual void Fire(engine::Vector3 firingVector);
    /// The acceleration along the flight direction for this frame.
    void Accelerate();
    engine::Rigidbody& body() const { return m_Rigidbody.Require(); }

    bool m_Fired = false;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
};

/// Turns towards its target every frame, optionally aiming at where the target will be.
class HomingLinearProjectile : public LinearProjectile {
public:
    using Targetable = Health::Targetable;

    int leadingPrecision = 2;
    bool leadTarget = false;

    /// The target to home onto; a copy reused from its pool drops the previous one first.
    void SetHomingTarget(Targetable* target);
    Targetable* homingTarget() const { return m_HomingTarget.get(); }

    void FixedUpdate() override;
    void Update() override;

protected:
    void Fire(engine::Vector3 firingVector) override;
    /// The unit direction to the (led) target; zero without a target.
    engine::Vector3 GetHeading() const;
    /// The plain homing step: along the heading at the current speed, then the acceleration.
    void HomingUpdate();
    void OnTargetRemoved(Core::Health::DamageableBehaviour& target);

    engine::Ref<Targetable> m_HomingTarget;
    engine::Vector3 m_TargetVelocity{};

private:
    engine::Subscription m_TargetRemoved;
};

/// Meanders for a while, turns towards its target, then homes.
class WobblingHomingProjectile : public HomingLinearProjectile {
public:
    enum class State { Wobbling = 0, Turning = 1, Targeting = 2 };

    /// Shortest and longest wobble, seconds.
    engine::Vector2 wobbleTimeRange{1, 2};
    /// New wobble targets per second.
    float wobbleDirectionChangeSpeed = 4;
    /// Largest wobble angle about x and about y, degrees.
    float wobbleMagnitude = 7;
    float turningTime = 0.5f;

    WobblingHomingProjectile() { leadingPrecision = 2; }

    State state() const { return m_State; }

    /// Every projectile that is done wobbling and turns towards its target, for the trace.
    static inline engine::Event<WobblingHomingProjectile&> wobbleEnded;

    void Update() override;

protected:
    void Fire(engine::Vector3 firingVector) override;

private:
    engine::Vector3 RandomWobble() const;

    State m_State = State::Wobbling;
    float m_CurrentWobbleTime = 0;
    float m_WobbleDuration = 0;
    float m_CurrentTurnTime = 0;
    float m_WobbleChangeTime = 0;
    engine::Vector3 m_WobbleVector{};
    engine::Vector3 m_TargetWobbleVector{};
};

}  // namespace ActionGameFramework::Projectiles
