#pragma once
// The lifecycle of components and objects: creation (woken at once, or after the builder of a
// scene or a copy returns), switching on and off, the first-frame queue, the fixed, per-frame and
// late frame lists, and destruction (scheduled for the end of the frame, or at once). The engine
// owns one and runs its lists at their points of the frame.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace engine {
class Scene;

namespace detail {
class Scheduler;

class Lifecycle {
public:
    /// The per-frame lists, each a bit of Component's steps.
    enum FrameList : int { kFixed = 0, kUpdate = 1, kLate = 2 };

    /// Stops the routines of what is switched off or destroyed through `scheduler`.
    explicit Lifecycle(Scheduler& scheduler) : m_Scheduler(scheduler) {}
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Creation.
    /// A component was attached: it wakes now, or with the rest once the outermost build ends.
    void Attached(Component& c);
    /// While a build runs, components attached wait for AwakePending.
    void BeginBuild() { ++m_DeferAwake; }
    void EndBuild() { --m_DeferAwake; }
    /// Wakes the components attached during the builds, in creation order, once none is left
    /// running.
    void AwakePending();
    /// The components waiting to wake, and forgetting those attached since there were `count`
    /// (a template's, which are never created).
    std::size_t pendingAwakeCount() const { return m_PendingAwake.size(); }
    void ForgetPendingAwake(std::size_t count) { m_PendingAwake.resize(count); }

    // Switching on and off.
    void RefreshComponent(Component& c);
    void RefreshObjectTree(GameObject& object);
    /// The component's type has no step for this list: it leaves it.
    void RemoveFromFrameList(Component& c, FrameList list);

    // The frame.
    void RunStarts();
    void RunFixedSteps();
    void RunUpdates();
    void RunLateSteps();
    void RunScheduledDestruction();

    // Destruction.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    /// Takes the object out of its parent's children or its scene's roots.
    static std::unique_ptr<GameObject> Detach(GameObject& object);
    /// The engine ends: what was destroyed this frame is freed.
    void FreeDestroyed();

private:
    void AwakeComponent(Component& c);
    void AddToFrameLists(Component& c);
    void RemoveFromFrameLists(Component& c);
    template <int List>
    void RunFrameList();
    void CompactFrameList(int list);
    void TearDown(GameObject& object);
    void DestroyComponentNow(Component& c);

    Scheduler& m_Scheduler;

    int m_DeferAwake = 0;
    std::vector<Ref<Component>> m_PendingAwake;
    struct RefreshScratch {
        std::vector<Component*> components;
        std::vector<GameObject*> children;
    };
    // One per depth of the tree walk; a deque keeps each buffer in place as deeper ones come.
    std::deque<RefreshScratch> m_RefreshScratch;
    std::size_t m_RefreshDepth = 0;

    std::vector<Component*> m_FrameLists[3];
    bool m_FrameListDirty[3] = {false, false, false};
    std::vector<Ref<Component>> m_StartQueue;
    std::vector<Ref<Component>> m_StartBatch;

    std::vector<Ref<GameObject>> m_DestroyQueue;
    std::vector<Ref<Component>> m_DestroyComponentQueue;
    std::vector<Ref<GameObject>> m_DestroyingObjects;
    std::vector<Ref<Component>> m_DestroyingComponents;
    // Destroyed objects and components are freed at the end of the frame, so code that
    // destroyed its own object can still run to the end of its step.
    std::vector<std::unique_ptr<GameObject>> m_DeadObjects;
    std::vector<std::unique_ptr<Component>> m_DeadComponents;
};

}  // namespace detail
}  // namespace engine
