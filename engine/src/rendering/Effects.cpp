/*
 * Times a particle system and works out its collisions by count, without tracking single
 * particles. Play and Emit sign the system up through Watch; StepCollisions then turns elapsed
 * time and pending bursts into a number of particles, all of which hit the nearest collider in
 * reach. The hits stay readable through GetCollisionEvents until the next step clears them.
 */
#include "engine/rendering/Effects.h"

#include "core/EngineInternal.h"
#include "physics/ParticleCollisions.h"

#include "engine/physics/Physics.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

void ParticleSystem::OnEnable() {
    if (playOnAwake)
        Play();
}

// Calling it while playing starts the clock again, so the duration counts from the latest call.
void ParticleSystem::Play() {
    m_Playing = true;
    m_StartedAt = detail::EngineOf(*this).time();
    ++playCount;
    if (rateOverTime > 0)
        Watch();
    if (stopAction == StopAction::Disable && !loop && isActiveAndEnabled())
        StartRoutine(DisableWhenPlayedOut());
}

Routine ParticleSystem::DisableWhenPlayedOut() {
    co_await Seconds(duration);
    // Played again meanwhile: the later play's wait decides.
    if (!isPlaying())
        gameObject().SetActive(false);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0)
        return;
    m_Pending += count;
    Watch();
}

// m_Playing alone does not end a play; the clock does. Started at 10 with a duration of 2, a
// system that does not loop plays until just before 12.
bool ParticleSystem::isPlaying() const {
    return m_Playing && (loop || detail::EngineOf(*this).time() - m_StartedAt < duration);
}

// A step records hits on one collider only, so any object but that collider's own gets an empty
// list.
int ParticleSystem::GetCollisionEvents(const GameObject& other,
                                       std::vector<ParticleCollisionEvent>& events) const {
    events.clear();
    const Collider* target = m_Target.get();
    if (target && &target->gameObject() == &other)
        events = m_Collisions;
    return static_cast<int>(events.size());
}

void ParticleSystem::Watch() {
    detail::EngineOf(*this).particleCollisions().Watch(*this);
}

// Returns whether the system still emits by rate. A burst from Emit counts for one step and does
// not make the result true.
bool ParticleSystem::StepCollisions(float seconds) {
    m_Collisions.clear();
    m_Target = nullptr;
    if (!isActiveAndEnabled()) {
        // Bursts asked for before the system was disabled are dropped, not saved for when it is
        // enabled again.
        m_Pending = 0;
        return false;
    }
    const bool emitting = isPlaying() && m_Emission && rateOverTime > 0;
    if (emitting) {
        // The fraction is carried over: 10 a second over 0.25 s makes 2.5, so this step gives 2
        // and the next 3.
        m_Emitted += rateOverTime * seconds;
        const float whole = std::floor(m_Emitted);
        m_Emitted -= whole;
        m_Pending += static_cast<int>(whole);
    }
    // Emptied even when nothing is hit, so missed particles do not pile up for a later step.
    const int particles = std::exchange(m_Pending, 0);
    if (particles > 0 && collision.enabled) {
        if (Collider* target = NearestTarget()) {
            const Vector3 from = transform().position();
            const Vector3 point = target->ClosestPoint(from);
            const Vector3 away = from - point;
            // When the system sits inside the collider the closest point may be its own position,
            // which leaves no direction to normalize; up stands in.
            const Vector3 normal = away.magnitude() > 0 ? away.normalized() : Vector3{0, 1, 0};
            m_Collisions.assign(static_cast<std::size_t>(particles), {point, normal, target});
            m_Target = target;
        }
    }
    return emitting;
}

Collider* ParticleSystem::NearestTarget() const {
    const Vector3 from = transform().position();
    const LayerMask mask{collision.collidesWith};
    Collider* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    // Takes itself as a parameter because a lambda has no name to call itself by.
    auto visit = [&](auto& self, GameObject& object) -> void {
        // The system's own object and what it carries are never in the way.
        if (!object.alive() || !object.activeInHierarchy() || &object == &gameObject())
            return;
        // The mask rules out only this object's colliders; its children are still visited and
        // judged by their own layers.
        if (mask.Contains(object.layer())) {
            // Walked in place: a list of the colliders would be made every physics step.
            for (const auto& component : object.components()) {
                auto* collider =
                    component->alive() ? dynamic_cast<Collider*>(component.get()) : nullptr;
                if (!collider || !collider->enabled())
                    continue;
                const float distance = (collider->ClosestPoint(from) - from).magnitude();
                // The strict comparison keeps the first found of two equally near colliders.
                if (distance <= collision.radius && distance < nearestDistance) {
                    nearest = collider;
                    nearestDistance = distance;
                }
            }
        }
        const Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i)
            self(self, t.GetChild(i).gameObject());
    };
    Engine& engine = detail::EngineOf(*this);
    for (Scene* scene : {&engine.activeScene(), &engine.keptScene()}) {
        for (const auto& root : scene->rootObjects())
            visit(visit, *root);
    }
    return nearest;
}

}  // namespace engine
