/*
 * Moves projectiles that fly straight, home in on a target, or wobble and turn before homing.
 * Firing places the object and goes through the virtual Fire, where each class adds its own setup
 * before calling its base. From then on the rigidbody's velocity holds the speed, and the steering
 * steps read its magnitude, pick a new rotation and write the velocity back along forward. A
 * homing target has to be set before firing, since Fire refuses to start without one and
 * subscribes to its removal.
 */
#include "Scripts/ActionGameFramework/Projectiles/LinearProjectile.h"

#include "Scripts/ActionGameFramework/Helpers/Ballistics.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace ActionGameFramework::Projectiles {
namespace {

using engine::Quaternion;
using engine::Vector3;

/// The normalised linear blend of two rotations, along the shorter way.
Quaternion Nlerp(Quaternion from, Quaternion to, float t) {
    const float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    // A quaternion and its negation are the same rotation, so a negative dot means the other sign
    // is nearer. From w = 1 to w = -1 the flip leaves the blend at 1; without it, the halfway
    // blend would have length zero.
    const float sign = dot < 0 ? -1.0f : 1.0f;
    const Quaternion blend{from.x + (to.x * sign - from.x) * t, from.y + (to.y * sign - from.y) * t,
                           from.z + (to.z * sign - from.z) * t,
                           from.w + (to.w * sign - from.w) * t};
    const float length =
        std::sqrt(blend.x * blend.x + blend.y * blend.y + blend.z * blend.z + blend.w * blend.w);
    if (!(length > 0))
        return to;
    return {blend.x / length, blend.y / length, blend.z / length, blend.w / length};
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void LinearProjectile::Awake() {
    m_Rigidbody = GetComponent<engine::Rigidbody>();
}

void LinearProjectile::FireAtPoint(Vector3 startPoint, Vector3 targetPoint) {
    transform().set_position(startPoint);
    Fire(Helpers::Ballistics::CalculateLinearFireVector(startPoint, targetPoint, startSpeed));
}

void LinearProjectile::FireInDirection(Vector3 startPoint, Vector3 fireVector) {
    transform().set_position(startPoint);
    // A zero speed would lose the direction, as the velocity is also what the rotation is taken
    // from.
    if (startSpeed == 0)
        startSpeed = 0.001f;
    Fire(fireVector.normalized() * startSpeed);
}

void LinearProjectile::FireAtVelocity(Vector3 startPoint, Vector3 fireVelocity) {
    transform().set_position(startPoint);
    // Kept as the new startSpeed, so a later FireInDirection uses this speed as well.
    startSpeed = fireVelocity.magnitude();
    Fire(fireVelocity);
}

void LinearProjectile::Fire(Vector3 firingVector) {
    m_Fired = true;
    transform().set_rotation(Quaternion::LookRotation(firingVector));
    body().set_velocity(firingVector);
    fired.Raise();
}

void LinearProjectile::Accelerate() {
    if (acceleration == 0)
        return;
    // Acts along forward, so the rotation must already match the flight direction. An acceleration
    // of 10 over a 0.02 second frame adds 0.2 to the speed.
    body().set_velocity(body().velocity() +
                        transform().forward() * (acceleration * engine::Time::deltaTime()));
}

void LinearProjectile::Update() {
    if (m_Fired)
        Accelerate();
}

// Drops the old subscription before switching; the new target's removal is only subscribed to in
// Fire. Null is accepted and clears the target.
void HomingLinearProjectile::SetHomingTarget(Targetable* target) {
    m_TargetRemoved.Reset();
    m_HomingTarget = engine::Ref<Targetable>(target);
    // Sampled at once so that leading has a velocity before the first FixedUpdate.
    m_TargetVelocity = target ? target->velocity() : Vector3::zero();
}

void HomingLinearProjectile::Fire(Vector3 firingVector) {
    Targetable* target = m_HomingTarget.get();
    if (target == nullptr) {
        engine::Log::Error("Homing target has not been specified. Aborting fire.");
        // Returning before the base call leaves m_Fired, rotation and velocity as they were,
        // though the caller has already moved the object to its start point.
        return;
    }
    m_TargetRemoved = target->removed.Subscribe(
        [this](Core::Health::DamageableBehaviour& removed) { OnTargetRemoved(removed); });
    LinearProjectile::Fire(firingVector);
}

void HomingLinearProjectile::OnTargetRemoved(Core::Health::DamageableBehaviour& target) {
    // Only the target itself going counts: a pooled copy may still hear of an earlier one.
    if (!m_HomingTarget.Is(dynamic_cast<Targetable*>(&target)))
        return;
    m_TargetRemoved.Reset();
    // With the target gone, the next HomingUpdate takes its no-target branch and the projectile
    // flies on.
    m_HomingTarget.reset();
}

void HomingLinearProjectile::FixedUpdate() {
    if (Targetable* target = m_HomingTarget.get())
        m_TargetVelocity = target->velocity();
}

Vector3 HomingLinearProjectile::GetHeading() const {
    Targetable* target = m_HomingTarget.get();
    if (target == nullptr)
        return Vector3::zero();
    const Vector3 here = transform().position();
    Vector3 aim = target->position();
    if (leadTarget) {
        // Leads with the current speed rather than startSpeed, because acceleration changes it
        // during flight.
        aim = Helpers::Ballistics::CalculateLinearLeadingTargetPoint(
            here, aim, m_TargetVelocity, body().velocity().magnitude(), acceleration,
            leadingPrecision);
    }
    return (aim - here).normalized();
}

void HomingLinearProjectile::HomingUpdate() {
    engine::Rigidbody& rigidbody = body();
    if (!m_HomingTarget) {
        // Without a target the velocity is left alone, so the course holds and acceleration no
        // longer applies.
        transform().set_rotation(Quaternion::LookRotation(rigidbody.velocity()));
        return;
    }
    // Read before the velocity is overwritten: homing changes the direction and keeps the speed.
    const float speed = rigidbody.velocity().magnitude();
    transform().set_rotation(Quaternion::LookRotation(GetHeading()));
    rigidbody.set_velocity(transform().forward() * speed);
    // Comes last because it adds to the velocity just written, along the new forward.
    Accelerate();
}

void HomingLinearProjectile::Update() {
    if (m_Fired)
        HomingUpdate();
}

Vector3 WobblingHomingProjectile::RandomWobble() const {
    const float x = engine::Random::Range(-wobbleMagnitude, wobbleMagnitude);
    const float y = engine::Random::Range(-wobbleMagnitude, wobbleMagnitude);
    // Pitch and yaw only; a roll would not be part of the sideways meandering.
    return {x, y, 0};
}

void WobblingHomingProjectile::Fire(Vector3 firingVector) {
    m_TargetWobbleVector = RandomWobble();
    m_WobbleDuration = engine::Random::Range(wobbleTimeRange.x, wobbleTimeRange.y);
    // A copy back from its pool starts its wobble afresh.
    m_WobbleVector = Vector3::zero();
    m_WobbleChangeTime = 0;
    HomingLinearProjectile::Fire(firingVector);
    m_State = State::Wobbling;
    m_CurrentWobbleTime = 0;
}

void WobblingHomingProjectile::Update() {
    // Until fired there is no flight to steer; after that, a lost target ends wobbling and turning
    // alike and leaves plain flight.
    if (!m_Fired)
        return;
    if (!m_HomingTarget) {
        HomingUpdate();
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Rigidbody& rigidbody = body();
    switch (m_State) {
        case State::Wobbling: {
            m_CurrentWobbleTime += dt;
            if (m_CurrentWobbleTime >= m_WobbleDuration) {
                // The rest of this case still runs, so one last wobble step is applied before
                // turning starts next frame.
                m_CurrentTurnTime = 0;
                m_State = State::Turning;
                wobbleEnded.Raise(*this);
            }
            // Runs from 0 to 1 for each wobble target: at a change speed of 4, a target lasts
            // about a quarter of a second.
            m_WobbleChangeTime += dt * wobbleDirectionChangeSpeed;
            if (m_WobbleChangeTime >= 1) {
                m_WobbleChangeTime = 0;
                m_TargetWobbleVector = RandomWobble();
                // Each new wobble grows from zero again instead of blending over from the previous
                // one.
                m_WobbleVector = Vector3::zero();
            }
            m_WobbleVector = Lerp(m_WobbleVector, m_TargetWobbleVector,
                                  std::clamp(m_WobbleChangeTime, 0.0f, 1.0f));
            // The angles turn the current velocity, not the original one, so the deflection builds
            // up from frame to frame while the speed stays the same.
            const Vector3 velocity = Quaternion::Euler(m_WobbleVector) * rigidbody.velocity();
            rigidbody.set_velocity(velocity);
            transform().set_rotation(Quaternion::LookRotation(velocity));
            break;
        }
        case State::Turning: {
            m_CurrentTurnTime += dt;
            // The blend starts from the current rotation each frame while t grows, so the turn
            // speeds up. With a turningTime of 0.5 and frames of 0.1, t is 0.2, 0.4, 0.6, and
            // about 0.19 of the turn is left after three frames. At t = 1 it faces the heading
            // exactly.
            const float t = std::clamp(m_CurrentTurnTime / turningTime, 0.0f, 1.0f);
            const float speed = rigidbody.velocity().magnitude();
            transform().set_rotation(
                Nlerp(transform().rotation(), Quaternion::LookRotation(GetHeading()), t));
            // Velocity follows the partly turned rotation, so the path curves; acceleration is not
            // applied in this state.
            rigidbody.set_velocity(transform().forward() * speed);
            if (m_CurrentTurnTime >= turningTime)
                m_State = State::Targeting;
            break;
        }
        case State::Targeting:
            HomingUpdate();
            break;
    }
}

}  // namespace ActionGameFramework::Projectiles
