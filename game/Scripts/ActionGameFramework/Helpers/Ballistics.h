#pragma once
// Aiming: fire vectors, flight times, arc angles, and where a moving target will be when the
// shot arrives. Angles are degrees; g is a gravity magnitude; the forms without it use the
// engine's.

#include "Scripts/ActionGameFramework/Projectiles/IProjectile.h"

#include "engine/core/Math.h"

#include <optional>

namespace ActionGameFramework::Helpers {

struct Ballistics {
    using ArcHeight = Projectiles::BallisticArcHeight;
    using Vector3 = engine::Vector3;

    /// The magnitude of the engine's vertical gravity.
    static float Gravity();

    /// Towards the target at `launchSpeed` (0 counts as 0.001).
    static Vector3 CalculateLinearFireVector(Vector3 firePosition, Vector3 targetPosition,
                                             float launchSpeed);
    static float CalculateLinearFlightTime(Vector3 firePosition, Vector3 targetPosition,
                                           float launchSpeed, float acceleration);
    /// The target moved on by the flight time, refined `precision` times.
    static Vector3 CalculateLinearLeadingTargetPoint(Vector3 firePosition, Vector3 targetPosition,
                                                     Vector3 targetVelocity, float launchSpeed,
                                                     float acceleration, int precision);

    /// The launch angle that reaches the target at `launchSpeed`; not a number when it is out
    /// of reach.
    static float CalculateBallisticFireAngle(Vector3 firePosition, Vector3 targetPosition,
                                             float launchSpeed, ArcHeight arcHeight, float gravity);
    static float CalculateBallisticFireAngle(Vector3 firePosition, Vector3 targetPosition,
                                             float launchSpeed, ArcHeight arcHeight);
    /// The firing velocity at a fixed speed; zero when out of reach.
    static Vector3 CalculateBallisticFireVectorFromVelocity(Vector3 firePosition,
                                                            Vector3 targetPosition,
                                                            float launchSpeed, ArcHeight arcHeight,
                                                            float gravity);
    static Vector3 CalculateBallisticFireVectorFromVelocity(Vector3 firePosition,
                                                            Vector3 targetPosition,
                                                            float launchSpeed, ArcHeight arcHeight);
    /// The firing velocity at a fixed angle; zero when no speed reaches the target.
    static Vector3 CalculateBallisticFireVectorFromAngle(Vector3 firePosition,
                                                         Vector3 targetPosition, float launchAngle,
                                                         float gravity);
    static Vector3 CalculateBallisticFireVectorFromAngle(Vector3 firePosition,
                                                         Vector3 targetPosition, float launchAngle);
    static float CalculateBallisticFlightTime(Vector3 firePosition, Vector3 targetPosition,
                                              float launchSpeed, float fireAngle, float gravity);
    static float CalculateBallisticFlightTime(Vector3 firePosition, Vector3 targetPosition,
                                              float launchSpeed, float fireAngle);
    /// Where the target will be when a shot at a fixed speed arrives; nothing when out of reach,
    /// the target itself for a precision below 2.
    static std::optional<Vector3> CalculateBallisticLeadingTargetPointWithSpeed(
        Vector3 firePosition, Vector3 targetPosition, Vector3 targetVelocity, float launchSpeed,
        ArcHeight arcHeight, float gravity, int precision);
    static std::optional<Vector3> CalculateBallisticLeadingTargetPointWithSpeed(
        Vector3 firePosition, Vector3 targetPosition, Vector3 targetVelocity, float launchSpeed,
        ArcHeight arcHeight, int precision);
    /// The same for a shot at a fixed angle (the arc height is not used).
    static std::optional<Vector3> CalculateBallisticLeadingTargetPointWithAngle(
        Vector3 firePosition, Vector3 targetPosition, Vector3 targetVelocity, float launchAngle,
        ArcHeight arcHeight, float gravity, int precision);
    static std::optional<Vector3> CalculateBallisticLeadingTargetPointWithAngle(
        Vector3 firePosition, Vector3 targetPosition, Vector3 targetVelocity, float launchAngle,
        ArcHeight arcHeight, int precision);

    /// `direction`'s horizontal part turned `degrees` upward (about direction x up).
    static Vector3 TiltUpward(Vector3 horizontalDirection, float degrees);
};

}  // namespace ActionGameFramework::Helpers
