/*
 * Tracks the targets inside a trigger volume, settles on one and turns a turret towards it.
 * Trigger events fill and empty m_TargetsInRange, while a matching entry in m_Watched listens for
 * each target's removal. Update first searches when there is no current target, then aims. A
 * target can be lost by leaving the range or by being removed, and both ways end in
 * OnTargetRemoved, which raises lostTarget and clears the current target.
 */
#include "Scripts/TowerDefense/Targetting/Targetter.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace TowerDefense::Targetting {

// The lists and the current target are dropped without raising targetExitsRange or lostTarget, and
// listeners have to subscribe again afterwards. The search and wait timers keep their values.
void Targetter::ResetTargetter() {
    m_TargetsInRange.clear();
    m_Watched.clear();
    m_CurrrentTargetable.reset();
    targetEntersRange.RemoveAllListeners();
    targetExitsRange.RemoveAllListeners();
    acquiredTarget.RemoveAllListeners();
    lostTarget.RemoveAllListeners();
    if (engine::GameObject* aim = turret.get())
        aim->transform().set_localRotation(engine::Quaternion::identity());
}

float Targetter::effectRadius() const {
    // With no collider attached both casts give null, so the radius is 0.
    const engine::Collider* range = attachedCollider.get();
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(range))
        return sphere->radius;
    if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(range))
        return capsule->radius;
    return 0;
}

float Targetter::Wrap180(float angle) {
    // fmod keeps the sign of its input, so one correction either way is enough: 350 becomes -10
    // and -270 becomes 90. Both 180 and -180 stay as they are.
    angle = std::fmod(angle, 360.0f);
    if (angle < -180)
        angle += 360;
    else if (angle > 180)
        angle -= 360;
    return angle;
}

void Targetter::Start() {
    // The first search waits a full interval, even if a target is already in range.
    m_SearchTimer = searchRate;
    m_WaitTimer = idleWaitTime;
}

void Targetter::Update() {
    m_SearchTimer -= engine::Time::deltaTime();
    // The timer keeps running below zero while nothing is found or a target is held, so once the
    // interval has passed a newcomer or a replacement is picked on the next update.
    if (m_SearchTimer <= 0 && !m_CurrrentTargetable && !m_TargetsInRange.empty()) {
        if (Targetable* nearest = GetNearestTargetable()) {
            // Set before the event, so that listeners calling GetTarget already see the new
            // target.
            m_CurrrentTargetable = engine::Ref<Targetable>(nearest);
            acquiredTarget.Raise(*nearest);
            m_SearchTimer = searchRate;
        }
    }
    // Aiming comes after the search, so a new target is faced in the same frame.
    AimTurret();
    m_HadTarget = static_cast<bool>(m_CurrrentTargetable);
}

void Targetter::OnTriggerEnter(engine::Collider& other) {
    auto* target = other.gameObject().GetComponent<Targetable>();
    if (!IsTargetableValid(target))
        return;
    // Watched and listed before the event is raised, so listeners find the target in GetAllTargets
    // and its removal is already followed.
    Watch(*target);
    m_TargetsInRange.emplace_back(*target);
    targetEntersRange.Raise(*target);
}

void Targetter::OnTriggerExit(engine::Collider& other) {
    auto* target = other.gameObject().GetComponent<Targetable>();
    if (!IsTargetableValid(target))
        return;
    const auto found = std::find_if(m_TargetsInRange.begin(), m_TargetsInRange.end(),
                                    [&](const auto& t) { return t.Is(target); });
    if (found != m_TargetsInRange.end())
        m_TargetsInRange.erase(found);
    targetExitsRange.Raise(*target);
    // For the current target, targetExitsRange therefore comes before lostTarget. OnTargetRemoved
    // does its own Unwatch, so only other targets need it here.
    if (m_CurrrentTargetable.Is(target))
        OnTargetRemoved(*target);
    else
        Unwatch(*target);
}

void Targetter::OnDestroy() {
    // The callbacks capture this targetter, so their subscriptions must not outlive it.
    m_Watched.clear();
}

bool Targetter::IsTargetableValid(Targetable* targetable) const {
    if (targetable == nullptr)
        return false;
    Core::Health::IAlignmentProvider* theirs = targetable->configuration.alignmentProvider();
    // If either side has no alignment, the target is accepted; CanHarm decides only when both have
    // one.
    if (alignment == nullptr || theirs == nullptr)
        return true;
    return alignment->CanHarm(theirs);
}

Targetter::Targetable* Targetter::GetNearestTargetable() {
    const engine::Vector3 here = transform().position();
    Targetable* nearest = nullptr;
    float nearestDistance = 0;
    // Walking backwards lets entries be erased on the way: removing index 1 of 3 moves only index
    // 2, which has already been looked at.
    for (int i = static_cast<int>(m_TargetsInRange.size()) - 1; i >= 0; --i) {
        Targetable* target = m_TargetsInRange[static_cast<std::size_t>(i)].get();
        if (target == nullptr || target->isDead()) {
            m_TargetsInRange.erase(m_TargetsInRange.begin() + i);
            continue;
        }
        const float distance = engine::Vector3::Distance(here, target->position());
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = target;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void Targetter::AimTurret() {
    engine::GameObject* aim = turret.get();
    if (aim == nullptr)
        return;
    engine::Transform& pivot = aim->transform();
    const float dt = engine::Time::deltaTime();
    if (Targetable* target = m_CurrrentTargetable.get()) {
        // Refilled on every frame with a target, so the idle wait counts from the moment the
        // target is lost.
        m_WaitTimer = idleWaitTime;
        // Raising or lowering the point to the pivot's own height leaves no pitch, only a turn
        // about the vertical axis.
        engine::Vector3 point = target->position();
        if (onlyYTurretRotation)
            point.y = pivot.position().y;
        const engine::Vector3 euler =
            engine::Quaternion::LookRotation(point - pivot.position()).eulerAngles();
        // The pitch is wrapped before clamping so that 350 is compared as -10, which fits a range
        // of -45 to 45. The range's x must not exceed its y, as std::clamp requires.
        const float pitch =
            std::clamp(Wrap180(euler.x), turretXRotationRange.x, turretXRotationRange.y);
        pivot.set_rotation(engine::Quaternion::Euler({pitch, euler.y, euler.z}));
        return;
    }
    if (m_WaitTimer > 0) {
        m_WaitTimer -= dt;
        // One sweep speed is drawn as the wait runs out and kept for the whole sweep. A draw of
        // 0.25 with the default 39 gives -19.5 degrees per second; the sign sets the direction.
        if (m_WaitTimer <= 0)
            m_CurrentRotationSpeed = (engine::Random::value() * 2 - 1) * idleRotationSpeed;
        return;
    }
    const engine::Vector3 euler = pivot.rotation().eulerAngles();
    // Wrapped so that levelling takes the short way: 350 rises from -10 to 0.
    const float pitch = Wrap180(euler.x);
    const float previous = m_XRotationCorrectionTime;
    m_XRotationCorrectionTime = std::clamp((previous + dt) / idleCorrectionTime, 0.0f, 1.0f);
    // The pitch moves towards level by the previous fraction, so 20 degrees with 0.25 becomes 15,
    // and the first frame after a loss, with 0, leaves it unchanged.
    pivot.set_rotation(
        engine::Quaternion::Euler({pitch + (0 - pitch) * std::clamp(previous, 0.0f, 1.0f),
                                   euler.y + m_CurrentRotationSpeed * dt, euler.z}));
}

void Targetter::OnTargetRemoved(Core::Health::DamageableBehaviour& target) {
    Unwatch(target);
    Targetable* current = m_CurrrentTargetable.get();
    // The event hands over the base type, so the two are matched by the address of their
    // configuration.
    if (current != nullptr && &current->configuration == &target.configuration) {
        // Raised before the reset below, so GetTarget still returns the lost target inside the
        // listeners.
        lostTarget.Raise();
        m_HadTarget = false;
        const auto found = std::find_if(m_TargetsInRange.begin(), m_TargetsInRange.end(),
                                        [&](const auto& t) { return t.Is(current); });
        if (found != m_TargetsInRange.end())
            m_TargetsInRange.erase(found);
        m_CurrrentTargetable.reset();
        // Starts the levelling of the pitch afresh for the next idle sweep.
        m_XRotationCorrectionTime = 0;
        return;
    }
    const auto found =
        std::find_if(m_TargetsInRange.begin(), m_TargetsInRange.end(), [&](const auto& t) {
            // Entries whose target is already gone give null here and are passed over.
            const Targetable* live = t.get();
            return live != nullptr && &live->configuration == &target.configuration;
        });
    if (found != m_TargetsInRange.end())
        m_TargetsInRange.erase(found);
}

void Targetter::Watch(Targetable& target) {
    m_Watched.push_back(
        {&target, target.removed.Subscribe([this](auto& removed) { OnTargetRemoved(removed); })});
}

void Targetter::Unwatch(const Core::Health::DamageableBehaviour& target) {
    // Erases one entry at most, and does nothing for a target that is not watched.
    const auto found = std::find_if(m_Watched.begin(), m_Watched.end(),
                                    [&](const Watched& w) { return w.target == &target; });
    if (found != m_Watched.end())
        m_Watched.erase(found);
}

}  // namespace TowerDefense::Targetting
