#pragma once
// Effects without pictures: particle systems that keep track of what they were asked, and whose
// particles can hit colliders. The scene's cameras live in Camera.h.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Color.h"

#include <vector>

namespace engine {

class Collider;
namespace detail {
class ParticleCollisions;
}

/// Where one particle met a collider.
struct ParticleCollisionEvent {
    Vector3 intersection;
    /// The collider's surface normal there, towards the particle system.
    Vector3 normal;
    Collider* colliderComponent = nullptr;
};

class ParticleSystem : public Component {
public:
    /// What a system that does not loop does with its object once it has played out.
    enum class StopAction { None, Disable };

    float duration = 1;
    bool loop = false;
    /// Plays whenever its object comes on.
    bool playOnAwake = false;
    /// With Disable, an effect that ends by itself switches its object off, so switching it on
    /// plays it again.
    StopAction stopAction = StopAction::None;
    /// Particles emitted each second while playing with emission on.
    float rateOverTime = 0;
    /// The colour new particles start with.
    Color startColor;

    /// With `enabled`, each particle, in the physics step after it is emitted, hits the collider
    /// nearest the system within `radius` on the `collidesWith` layers (the system's own object
    /// and those below it excepted); a particle with none in reach hits nothing. With
    /// `sendCollisionMessages`, the system's components hear of each object hit through
    /// OnParticleCollision, once per physics step.
    struct CollisionModule {
        bool enabled = false;
        bool sendCollisionMessages = false;
        int collidesWith = ~0;
        float radius = 1;
    } collision;

    void OnEnable() override;
    void Play();
    void Stop() { m_Playing = false; }
    void Clear() { ++clearCount; }
    /// Emits `count` particles at once (a negative count emits none).
    void Emit(int count);
    /// Playing since the last Play, until Stop or, unless looping, until `duration` has passed.
    bool isPlaying() const;
    bool emissionEnabled() const { return m_Emission; }
    void set_emissionEnabled(bool enabled) { m_Emission = enabled; }

    /// The last physics step's collisions of this system's particles with `other`, written to
    /// `events` (cleared first); returns how many.
    int GetCollisionEvents(const GameObject& other,
                           std::vector<ParticleCollisionEvent>& events) const;

    // What it was asked, for tests and the trace.
    int playCount = 0;
    int clearCount = 0;

private:
    friend class detail::ParticleCollisions;
    /// Lets the engine step this system's particles after each physics step.
    void Watch();
    /// One physics step of `seconds`: the particles emitted since land. Returns whether the
    /// system still needs stepping.
    bool StepCollisions(float seconds);
    Collider* NearestTarget() const;
    Routine DisableWhenPlayedOut();

    bool m_Playing = false;
    bool m_Emission = true;
    bool m_Watched = false;
    double m_StartedAt = 0;
    int m_Pending = 0;
    float m_Emitted = 0;
    // The last step's collisions, all with one collider.
    std::vector<ParticleCollisionEvent> m_Collisions;
    Ref<Collider> m_Target;
};

}  // namespace engine
