/*
 * Launches a shell on the gravity arc solved by Ballistics, or at a given velocity, then turns it
 * to face along its flight. The three firing methods place the shell first and then meet in Fire,
 * which sets rotation and velocity and gives back collision pairs left from an earlier flight.
 * Scenery to pass through must therefore be handed over after firing, not before. Update runs the
 * timer that restores those pairs, and does nothing until the first shot.
 */
#include "Scripts/ActionGameFramework/Projectiles/BallisticProjectile.h"

#include "Scripts/ActionGameFramework/Helpers/Ballistics.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace ActionGameFramework::Projectiles {
namespace {

// Walks the object and its whole subtree depth first, appending to the list, so the caller clears
// it beforehand.
void CollectColliders(const engine::GameObject& object,
                      std::vector<engine::Ref<engine::Collider>>& into) {
    for (engine::Collider* collider : object.GetComponents<engine::Collider>())
        into.emplace_back(collider);
    const engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        CollectColliders(t.GetChild(i).gameObject(), into);
}

}  // namespace

void BallisticProjectile::Awake() {
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    m_Colliders.clear();
    // The own colliders are gathered once here; one added to a child later takes no part in the
    // ignoring.
    CollectColliders(gameObject(), m_Colliders);
}

void BallisticProjectile::FireAtPoint(engine::Vector3 startPoint, engine::Vector3 targetPoint) {
    transform().set_position(startPoint);
    using Helpers::Ballistics;
    engine::Vector3 velocity;
    // The mode decides which of speed and angle is given and which is solved; the solved one is
    // written back to its public field, replacing what was there.
    switch (fireMode) {
        case BallisticFireMode::UseLaunchSpeed:
            velocity = Ballistics::CalculateBallisticFireVectorFromVelocity(
                startPoint, targetPoint, startSpeed, arcPreference);
            firingAngle = Ballistics::CalculateBallisticFireAngle(startPoint, targetPoint,
                                                                  startSpeed, arcPreference);
            break;
        case BallisticFireMode::UseLaunchAngle:
            velocity = Ballistics::CalculateBallisticFireVectorFromAngle(startPoint, targetPoint,
                                                                         firingAngle);
            // The angle is fixed, so the speed is the length of the solved velocity: (3, 4, 0)
            // gives 5.
            startSpeed = velocity.magnitude();
            break;
        default:
            throw engine::ArgumentOutOfRangeException("fireMode");
    }
    Fire(velocity);
}

void BallisticProjectile::FireInDirection(engine::Vector3 startPoint, engine::Vector3 fireVector) {
    transform().set_position(startPoint);
    // Only the direction of the vector counts; its length is replaced by startSpeed.
    Fire(fireVector.normalized() * startSpeed);
}

void BallisticProjectile::FireAtVelocity(engine::Vector3 startPoint, engine::Vector3 fireVelocity) {
    transform().set_position(startPoint);
    startSpeed = fireVelocity.magnitude();
    Fire(fireVelocity);
}

void BallisticProjectile::Fire(engine::Vector3 firingVector) {
    transform().set_rotation(engine::Quaternion::LookRotation(firingVector));
    m_Rigidbody.Require().set_velocity(firingVector);
    m_Fired = true;
    // A copy reused before its last flight's timer ran out gives those pairs back first; the
    // launcher ignores the scenery again straight after firing, before any physics step.
    StopIgnoring();
    // Raised after the old pairs are cleared, so a listener that calls IgnoreCollision here keeps
    // its new ones.
    fired.Raise();
}

void BallisticProjectile::IgnoreCollision(
    const std::vector<engine::Ref<engine::Collider>>& colliders) {
    // A zero or negative time turns the feature off; written this way, the test rejects
    // not-a-number too.
    if (!(collisionIgnoreTime > 0))
        return;
    m_IgnoringCollsions = true;
    // Each call restarts the one shared timer, which also prolongs the ignoring of colliders added
    // by earlier calls.
    m_CollisionIgnoreCount = 0;
    for (const auto& other : colliders) {
        engine::Collider* scenery = other.get();
        if (scenery == nullptr)
            continue;
        // A collider is listed once, however often it is passed in.
        const bool already = std::any_of(m_CollidersIgnoring.begin(), m_CollidersIgnoring.end(),
                                         [&](const auto& c) { return c.Is(scenery); });
        if (already)
            continue;
        for (const auto& own : m_Colliders) {
            if (engine::Collider* mine = own.get())
                engine::Physics::IgnoreCollision(*scenery, *mine, true);
        }
        m_CollidersIgnoring.emplace_back(scenery);
    }
}

void BallisticProjectile::StopIgnoring() {
    // Undoes each scenery and own pair; colliders destroyed in the meantime come back null and are
    // skipped.
    for (const auto& other : m_CollidersIgnoring) {
        engine::Collider* scenery = other.get();
        if (scenery == nullptr)
            continue;
        for (const auto& own : m_Colliders) {
            if (engine::Collider* mine = own.get())
                engine::Physics::IgnoreCollision(*scenery, *mine, false);
        }
    }
    m_CollidersIgnoring.clear();
    m_IgnoringCollsions = false;
}

void BallisticProjectile::Update() {
    if (!m_Fired)
        return;
    if (m_IgnoringCollsions) {
        m_CollisionIgnoreCount += engine::Time::deltaTime();
        // With 0.35 seconds and frames of 0.02, the pairs return on the 18th frame, as 17 frames
        // make only 0.34.
        if (m_CollisionIgnoreCount >= collisionIgnoreTime)
            StopIgnoring();
    }
    const engine::Vector3 velocity = m_Rigidbody.Require().velocity();
    // A zero velocity has no direction to face, so the last rotation stays.
    if (velocity.sqrMagnitude() > 0)
        transform().set_rotation(engine::Quaternion::LookRotation(velocity));
}

}  // namespace ActionGameFramework::Projectiles
