/*
 * Computes launch angles, launch vectors, flight times and lead points for straight and ballistic
 * shots. Angles are passed and returned in degrees; height is measured along y and distance on the
 * horizontal plane. A ballistic shot that cannot reach its target shows as NaN from the angle
 * function, a zero vector from the fire vector functions and an empty optional from the lead
 * functions, so callers have to check. The overloads without a gravity parameter pass on
 * Gravity().
 */
#include "Scripts/ActionGameFramework/Helpers/Ballistics.h"

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

#include <cmath>
#include <limits>

namespace ActionGameFramework::Helpers {
namespace {

using engine::Vector3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

/// The engine's approximate equality of floats.
bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger value, with a tiny floor. For 1000 and 1000.0005
    // it is about 0.001, so they count as equal. Against 0 only the floor matters.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), engine::Mathf::Epsilon * 8);
}

Vector3 Horizontal(Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

float Ballistics::Gravity() {
    // The formulas below take gravity as a positive downward pull, so the sign is dropped: -10
    // becomes 10.
    return std::fabs(engine::Physics::gravity.y);
}

Vector3 Ballistics::TiltUpward(Vector3 horizontalDirection, float degrees) {
    // The order of the operands decides the sense of the turn. For (0, 0, 1) the axis is (-1, 0,
    // 0), and 90 degrees about it gives straight up; swapped, a positive angle would tilt down.
    // The direction must not be zero or vertical, as it then has no such axis.
    const Vector3 axis = Vector3::Cross(horizontalDirection, Vector3::up()).normalized();
    return engine::Quaternion::AngleAxis(degrees, axis) * horizontalDirection;
}

Vector3 Ballistics::CalculateLinearFireVector(Vector3 firePosition, Vector3 targetPosition,
                                              float launchSpeed) {
    // A speed of 0 would give a zero vector and lose the direction of fire.
    if (launchSpeed == 0)
        launchSpeed = 0.001f;
    return (targetPosition - firePosition).normalized() * launchSpeed;
}

float Ballistics::CalculateLinearFlightTime(Vector3 firePosition, Vector3 targetPosition,
                                            float launchSpeed, float acceleration) {
    const float d = (targetPosition - firePosition).magnitude();
    const float v = launchSpeed;
    // This is the positive root of d = v * t + acceleration * t² / 2, written so that an
    // acceleration of 0 gives d / v and not a division by zero. With d = 8, v = 2 and acceleration
    // 2 it is 16 / (6 + 2) = 2 seconds. A deceleration that stops the shot before d gives NaN.
    return 2 * d / (std::sqrt(v * v + 2 * acceleration * d) + v);
}

Vector3 Ballistics::CalculateLinearLeadingTargetPoint(Vector3 firePosition, Vector3 targetPosition,
                                                      Vector3 targetVelocity, float launchSpeed,
                                                      float acceleration, int precision) {
    Vector3 point = targetPosition;
    // Each pass aims where the target will be after the flight to the previous point. For a target
    // 10 away that recedes at 1, with a launch speed of 10 and no acceleration, the distance goes
    // 10, 11, 11.1. A precision of 0 returns the target's present position.
    for (int i = 0; i < precision; ++i) {
        const float t = CalculateLinearFlightTime(firePosition, point, launchSpeed, acceleration);
        point = targetPosition + targetVelocity * t;
    }
    return point;
}

float Ballistics::CalculateBallisticFireAngle(Vector3 firePosition, Vector3 targetPosition,
                                              float launchSpeed, ArcHeight arcHeight,
                                              float gravity) {
    const float d = Horizontal(targetPosition - firePosition).magnitude();
    const float h = targetPosition.y - firePosition.y;
    // Straight above or below, g * d would be a zero divisor, so the angle is chosen directly: up
    // for the high arcs, otherwise by the sign of h.
    if (Approximately(d, 0)) {
        if (arcHeight == ArcHeight::UseHigh || arcHeight == ArcHeight::PreferHigh)
            return 90;
        if (h > 0)
            return 90;
        if (h < 0)
            return -90;
    }
    const float v2 = launchSpeed * launchSpeed;
    const float g = gravity;
    // The root is NaN when launchSpeed is too low for the target, and both angles then become NaN.
    // With speed 20, gravity 10 and h = 0, d = 40 gives a root of 0 and 45 degrees for both arcs,
    // the limit of the range; d = 50 is out of reach.
    const float root = std::sqrt(v2 * v2 - g * (g * d * d + 2 * h * v2));
    const float high = std::atan((v2 + root) / (g * d));
    const float low = std::atan((v2 - root) / (g * d));
    if (std::isnan(high) && std::isnan(low))
        return kNaN;
    float chosen = kNaN;
    // The Use choices hand on a NaN of their own arc, while the Prefer choices fall back to the
    // other arc.
    switch (arcHeight) {
        case ArcHeight::UseHigh:
            chosen = high;
            break;
        case ArcHeight::UseLow:
            chosen = low;
            break;
        case ArcHeight::PreferHigh:
            chosen = std::isnan(high) ? low : high;
            break;
        case ArcHeight::PreferLow:
            chosen = std::isnan(low) ? high : low;
            break;
    }
    return chosen / engine::kDegreesToRadians;
}

float Ballistics::CalculateBallisticFireAngle(Vector3 firePosition, Vector3 targetPosition,
                                              float launchSpeed, ArcHeight arcHeight) {
    return CalculateBallisticFireAngle(firePosition, targetPosition, launchSpeed, arcHeight,
                                       Gravity());
}

Vector3 Ballistics::CalculateBallisticFireVectorFromVelocity(Vector3 firePosition,
                                                             Vector3 targetPosition,
                                                             float launchSpeed, ArcHeight arcHeight,
                                                             float gravity) {
    const float angle =
        CalculateBallisticFireAngle(firePosition, targetPosition, launchSpeed, arcHeight, gravity);
    // Without this test an unreachable target would give a vector of NaNs.
    if (!std::isfinite(angle))
        return Vector3::zero();
    const Vector3 across = Horizontal(targetPosition - firePosition);
    // With no horizontal distance there is nothing to normalize. Forward serves as well as another
    // direction, since a tilt of 90 or -90 degrees makes it vertical.
    const Vector3 direction =
        Approximately(across.magnitude(), 0) ? Vector3::forward() : across.normalized();
    return TiltUpward(direction, angle) * launchSpeed;
}

Vector3 Ballistics::CalculateBallisticFireVectorFromVelocity(Vector3 firePosition,
                                                             Vector3 targetPosition,
                                                             float launchSpeed,
                                                             ArcHeight arcHeight) {
    return CalculateBallisticFireVectorFromVelocity(firePosition, targetPosition, launchSpeed,
                                                    arcHeight, Gravity());
}

Vector3 Ballistics::CalculateBallisticFireVectorFromAngle(Vector3 firePosition,
                                                          Vector3 targetPosition, float launchAngle,
                                                          float gravity) {
    const Vector3 across = Horizontal(targetPosition - firePosition);
    const float d = across.magnitude();
    const float drop = firePosition.y - targetPosition.y;
    // The angle has to lie strictly between -90 and 90 degrees, as the speed below takes the root
    // of 1 / cos(theta).
    const float theta = launchAngle * engine::kDegreesToRadians;
    const float denominator = std::sqrt(2 * drop * std::cos(theta) + 2 * d * std::sin(theta));
    // No speed is enough when the straight line along the launch angle passes below the target: at
    // 30 degrees it rises only about 5.8 over a distance of 10. The root is then NaN, which the
    // negated comparison catches together with 0.
    if (!(denominator > 0))
        return Vector3::zero();
    // Solves the arc's equation for the speed. With gravity 10, d = 40, no drop and 45 degrees it
    // gives 20, which agrees with the example in CalculateBallisticFireAngle.
    const float speed = std::sqrt(gravity) * d * std::sqrt(1 / std::cos(theta)) / denominator;
    const Vector3 direction = across.normalized();
    // A target straight below passes the test above but leaves no direction to tilt.
    if (direction == Vector3::zero())
        return Vector3::zero();
    return TiltUpward(direction, launchAngle) * speed;
}

Vector3 Ballistics::CalculateBallisticFireVectorFromAngle(Vector3 firePosition,
                                                          Vector3 targetPosition,
                                                          float launchAngle) {
    return CalculateBallisticFireVectorFromAngle(firePosition, targetPosition, launchAngle,
                                                 Gravity());
}

float Ballistics::CalculateBallisticFlightTime(Vector3 firePosition, Vector3 targetPosition,
                                               float launchSpeed, float fireAngle, float gravity) {
    const float theta = fireAngle * engine::kDegreesToRadians;
    const float drop = firePosition.y - targetPosition.y;
    const float rise = launchSpeed * std::sin(theta);
    // The two times solve rise * t - gravity * t² / 2 = -drop, so they are when the shot is at the
    // target's height. If it never climbs that high, the root and both times are NaN.
    const float root = std::sqrt(rise * rise + 2 * gravity * drop);
    const float t1 = (rise - root) / gravity;
    const float t2 = (rise + root) / gravity;
    // When t1 is 0 or negative, only t2 lies ahead. A NaN also takes this way out and reaches the
    // caller as t2.
    if (!(t1 > 0))
        return t2;
    // Both meet the target's height: the one whose travel matches the distance is the arc's.
    const float d = Horizontal(targetPosition - firePosition).magnitude();
    const float across = launchSpeed * std::cos(theta);
    // With gravity 10, rise 15 and a target 10 higher, the times are 1 and 2. At 10 units per
    // second across, a target 20 away is met at 2, on the way down, and one 10 away at 1, on the
    // way up.
    return std::fabs(across * t1 - d) < std::fabs(across * t2 - d) ? t1 : t2;
}

float Ballistics::CalculateBallisticFlightTime(Vector3 firePosition, Vector3 targetPosition,
                                               float launchSpeed, float fireAngle) {
    return CalculateBallisticFlightTime(firePosition, targetPosition, launchSpeed, fireAngle,
                                        Gravity());
}

std::optional<Vector3> Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
    Vector3 firePosition, Vector3 targetPosition, Vector3 targetVelocity, float launchSpeed,
    ArcHeight arcHeight, float gravity, int precision) {
    // Fewer than two passes are not tried: the target's present position is returned, without lead
    // or a test of reach.
    if (precision < 2)
        return targetPosition;
    Vector3 point = targetPosition;
    for (int i = 0; i < precision; ++i) {
        const float angle =
            CalculateBallisticFireAngle(firePosition, point, launchSpeed, arcHeight, gravity);
        const float t =
            CalculateBallisticFlightTime(firePosition, point, launchSpeed, angle, gravity);
        // A predicted point out of reach in one pass fails the whole search, even if the target is
        // within reach now.
        if (std::isnan(angle) || std::isnan(t))
            return std::nullopt;
        // The offset is added to targetPosition and not to `point`, or the movement of earlier
        // passes would be counted again.
        point = targetPosition + targetVelocity * t;
    }
    return point;
}

std::optional<Vector3> Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
    Vector3 firePosition, Vector3 targetPosition, Vector3 targetVelocity, float launchSpeed,
    ArcHeight arcHeight, int precision) {
    return CalculateBallisticLeadingTargetPointWithSpeed(
        firePosition, targetPosition, targetVelocity, launchSpeed, arcHeight, Gravity(), precision);
}

std::optional<Vector3> Ballistics::CalculateBallisticLeadingTargetPointWithAngle(
    Vector3 firePosition, Vector3 targetPosition, Vector3 targetVelocity, float launchAngle,
    ArcHeight, float gravity, int precision) {
    if (precision < 2)
        return targetPosition;
    Vector3 point = targetPosition;
    for (int i = 0; i < precision; ++i) {
        // Only the angle is fixed here, so each pass finds the speed that reaches the current
        // point and times the flight with it.
        const Vector3 velocity =
            CalculateBallisticFireVectorFromAngle(firePosition, point, launchAngle, gravity);
        const float speed = velocity.magnitude();
        const float t =
            CalculateBallisticFlightTime(firePosition, point, speed, launchAngle, gravity);
        // No speed reaches the point at this angle: there is no arc to lead along.
        if (!(speed > 0) || std::isnan(t))
            return std::nullopt;
        point = targetPosition + targetVelocity * t;
    }
    return point;
}

std::optional<Vector3> Ballistics::CalculateBallisticLeadingTargetPointWithAngle(
    Vector3 firePosition, Vector3 targetPosition, Vector3 targetVelocity, float launchAngle,
    ArcHeight arcHeight, int precision) {
    // Gravity is read once here, so all passes work with the same value.
    return CalculateBallisticLeadingTargetPointWithAngle(
        firePosition, targetPosition, targetVelocity, launchAngle, arcHeight, Gravity(), precision);
}

}  // namespace ActionGameFramework::Helpers
