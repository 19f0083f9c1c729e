// Smooth damping: the critically damped spring, with the exponential decay approximated by a
// polynomial that stays stable for long frames.
#include "engine/core/Math.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

// Below this a smoothing time would make the spring's stiffness blow up.
constexpr float kShortestSmoothTime = 0.0001f;

struct Spring {
    float omega;
    float decay;
};

// The polynomial stands in for exp(-x). With smoothTime 1 and deltaTime 0.5, omega is 2 and x is
// 1, so decay is 1 / 2.715 = 0.368, the same as exp(-1) to three places.
Spring SpringFor(float smoothTime, float deltaTime) {
    const float omega = 2 / std::max(kShortestSmoothTime, smoothTime);
    const float x = omega * deltaTime;
    return {omega, 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

// From 0 towards 10 at rest, with smoothTime 1, deltaTime 0.5 and no effective speed limit, change
// is -10 and step is -10; the velocity becomes 20 * 0.368 = 7.37 and the result 10 - 20 * 0.368 =
// 2.63. The caller must hand the same currentVelocity back on the next call, since it carries the
// motion.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // Written as a negation so that NaN also ends here; the velocity is left as it was.
    if (!(deltaTime > 0))
        return current;
    const Spring spring = SpringFor(smoothTime, deltaTime);
    const float maxChange = std::max(maxSpeed, 0.0f) * std::max(kShortestSmoothTime, smoothTime);
    // With maxSpeed 5 and smoothTime 1, a gap of -10 is cut to -5, and the spring pulls towards 5
    // instead of 10.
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
    // Shortens the gap but keeps its direction. A zero gap never gets here, so there is no
    // division by zero.
    if (change.sqrMagnitude() > maxChange * maxChange)
        change = change / change.magnitude() * maxChange;
    const Vector3 reachable = current - change;
    const Vector3 step = (currentVelocity + spring.omega * change) * deltaTime;
    currentVelocity = (currentVelocity - spring.omega * step) * spring.decay;
    Vector3 output = reachable + (change + step) * spring.decay;
    // A positive dot product means the step went past the target; it stops there, at rest, instead
    // of swinging back.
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

}  // namespace engine
