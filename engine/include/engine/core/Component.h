#pragma once
// A behaviour attached to a scene object. The engine calls its steps at fixed points of the
// frame (see Engine::Step): creation, enable, first frame, fixed, per-frame, late, disable,
// destruction. Each step runs inside a guard, so an exception is logged and the frame goes on.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>

namespace engine {

class Collider;
struct Collision;
class Engine;
namespace detail {
class Lifecycle;
class SceneSystem;
}  // namespace detail
class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;

    // Components come from the component heap (SlabHeap.h), so those made together lie
    // together and a frame-list walk reads memory in order. Over-aligned types go to the
    // global heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept;

    GameObject& gameObject() const { return *m_GameObject; }
    Transform& transform() const;

    bool enabled() const { return m_Enabled; }
    void set_enabled(bool value);
    /// Enabled, created and on an object active in its hierarchy.
    bool isActiveAndEnabled() const { return m_IsOn; }

    template <class T>
    T* GetComponent() const;

    /// Starts a routine on this component: it runs at once up to its first wait and ends when
    /// it returns, when stopped, or when this object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Calls `step` once `delaySeconds` of game time have passed; `name` identifies it for
    /// CancelInvoke and IsInvoking. Cancelled when this component is destroyed.
    void Invoke(std::string name, float delaySeconds, std::function<void()> step);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

    /// "TypeName on 'object name'", for log lines.
    std::string DebugName() const;

    // The steps. The base per-frame, late and fixed steps only tell the engine that the type
    // has none, so it stops calling them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Another collider entered or left a trigger on this object, or this object's collider
    /// entered or left another's trigger.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// This object's collider began to touch another.
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    /// Particles of a particle system on this object hit `other` in the last physics step.
    virtual void OnParticleCollision(GameObject& /*other*/) {}

private:
    friend class detail::Lifecycle;
    friend class GameObject;

    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_IsOn = false;
    bool m_StartQueued = false;
    bool m_DestroyScheduled = false;
    bool m_Destroying = false;
    // Which per-frame lists the type may still need (bit per FrameList), and its index in each.
    std::uint8_t m_Steps = 0b111;
    std::int32_t m_ListIndex[3] = {-1, -1, -1};
};

}  // namespace engine
