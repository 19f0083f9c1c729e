// Smooth damping: the critically damped spring, with the exponential decay approximated by a
// polynomial that stays stable for long frames.
#include "engine/Math.h"

#include "engine/Time.h"

#include <algorithm>

namespace engine {
namespace {

// Below this a smoothing time would make the spring's stiffness blow up.
constexpr float kShortestSmoothTime = 0.0001f;

struct Spring {
    float omega;
    float decay;
};

Spring SpringFor(float smoothTime, float deltaTime) {
    const float omega = 2 / std::max(kShortestSmoothTime, smoothTime);
    const float x = omega * deltaTime;
    return {omega, 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0))
        return current;
    const Spring spring = SpringFor(smoothTime, deltaTime);
    const float maxChange = std::max(maxSpeed, 0.0f) * std::max(kShortestSmoothTime, smoothTime);
    const float change = std::min(std::max(current - target, -maxChange), maxChange);
    // The target as far as the speed limit lets the spring reach in one go.
    const float reachable = current - change;
    const float step = (currentVelocity + spring.omega * change) * deltaTime;
    currentVelocity = (currentVelocity - spring.omega * step) * spring.decay;
    float output = reachable + (change + step) * spring.decay;
    if ((target - current > 0) == (output > target)) {
        output = target;
        currentVelocity = 0;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0))
        return current;
    const Spring spring = SpringFor(smoothTime, deltaTime);
    const float maxChange = std::max(maxSpeed, 0.0f) * std::max(kShortestSmoothTime, smoothTime);
    Vector3 change = current - target;
    if (change.sqrMagnitude() > maxChange * maxChange)
        change = change / change.magnitude() * maxChange;
    const Vector3 reachable = current - change;
    const Vector3 step = (currentVelocity + spring.omega * change) * deltaTime;
    currentVelocity = (currentVelocity - spring.omega * step) * spring.decay;
    Vector3 output = reachable + (change + step) * spring.decay;
    if (Dot(target - current, output - target) > 0) {
        output = target;
        currentVelocity = zero();
    }
    return output;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    if (dot < 0) {
        to = {-to.x, -to.y, -to.z, -to.w};
        dot = -dot;
    }
    float a = 1 - t, b = t;
    if (dot < 0.9995f) {
        const float angle = std::acos(dot);
        const float sine = std::sin(angle);
        a = std::sin((1 - t) * angle) / sine;
        b = std::sin(t * angle) / sine;
    }
    Quaternion q{a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z,
                 a * from.w + b * to.w};
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace engine
