// Destruction: scheduled, immediate, and keeping objects across loads.
#include "core/Lifecycle.h"

#include "core/EngineInternal.h"
#include "core/Scheduler.h"

#include <algorithm>

namespace engine::detail {

namespace {
// Destruction handlers may schedule more destruction, which the next round of the same frame takes
// up. After 16 rounds the loop stops even if handlers keep scheduling, and what is still queued
// waits for the next call.
constexpr int kMaxDestructionRounds = 16;
}  // namespace

// Only marks and queues: the object keeps running until RunScheduledDestruction. The flag drops
// repeated requests, so an object enters the queue once.
void Lifecycle::Destroy(GameObject& object) {
    if (!object.alive() || object.m_DestroyScheduled)
        return;
    object.m_DestroyScheduled = true;
    m_DestroyQueue.emplace_back(object);
}

void Lifecycle::Destroy(Component& component) {
    if (!component.alive() || component.m_DestroyScheduled)
        return;
    component.m_DestroyScheduled = true;
    if (m_DestroyComponentQueue.capacity() == 0) {
        // The first one: the lists it goes through start with room for a busy frame's (slowers
        // let go all over a crowded field), so a frame busier than any before rarely reaches
        // the heap.
        constexpr std::size_t kBusyFrame = 256;
        m_DestroyComponentQueue.reserve(kBusyFrame);
        // RunScheduledDestruction swaps this list with the queue, so both need room. With only the
        // queue reserved, the queue would come back with capacity 0 and this branch would run
        // again.
        m_DestroyingComponents.reserve(kBusyFrame);
        m_DeadComponents.reserve(kBusyFrame);
    }
    m_DestroyComponentQueue.emplace_back(component);
}

// Runs the handlers but frees nothing and leaves the object with its owner; DestroyImmediate
// detaches the root afterwards, and the rest of the tree goes along with it.
void Lifecycle::TearDown(GameObject& object) {
    // Every handle into the tree reads as missing before any handler runs; then the disable
    // steps, then the destruction steps.
    std::vector<GameObject*> tree;
    auto collect = [&](auto& self, GameObject& o) -> void {
        tree.push_back(&o);
        for (auto& child : o.m_Transform.m_Children)
            self(self, *child);
    };
    collect(collect, object);
    for (GameObject* o : tree) {
        o->MarkDestroyed();
        for (auto& c : o->m_Components) {
            // RefreshComponent never turns on a component with this flag, so no handler below can
            // switch a dying one back on.
            c->m_Destroying = true;
            c->MarkDestroyed();
        }
    }
    for (GameObject* o : tree) {
        // Walked by index with the size read again each time, because a handler may add components
        // and so move the list's storage. The reference to the component holds, since the list
        // owns components through pointers.
        for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
            Component& c = *o->m_Components[i];
            m_Scheduler.StopRoutinesOf(c);
            if (c.m_IsOn) {
                c.m_IsOn = false;
                RemoveFromFrameLists(c);
                Call(c, "OnDisable", [&c] { c.OnDisable(); });
            }
        }
    }
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
            Component& c = *o->m_Components[i];
            // A component that never awoke gets no OnDestroy. One added by a handler is still
            // alive here and is passed over; the last loop destroys it, so its handler runs once.
            if (c.m_Awoken && !c.alive())
                Call(c, "OnDestroy", [&c] { c.OnDestroy(); });
        }
    }
    // Components and children the handlers added to the dying tree go with it.
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
            if (o->m_Components[i]->alive())
                DestroyComponentNow(*o->m_Components[i]);
        }
        for (std::size_t i = 0; i < o->m_Transform.m_Children.size(); ++i) {
            if (o->m_Transform.m_Children[i]->alive())
                TearDown(*o->m_Transform.m_Children[i]);
        }
    }
}

void Lifecycle::DestroyImmediate(GameObject& object) {
    if (!object.alive())
        return;
    TearDown(object);
    // The handlers have run, but the memory is kept until the dead lists are cleared, so callers
    // further up the stack that still hold the object do not touch freed memory.
    m_DeadObjects.push_back(Detach(object));
}

// Leaves the component in its object's list, which lets TearDown call it while walking that list
// by index. Taking it out is up to the caller.
void Lifecycle::DestroyComponentNow(Component& c) {
    c.m_Destroying = true;
    c.MarkDestroyed();
    m_Scheduler.StopRoutinesOf(c);
    if (c.m_IsOn) {
        c.m_IsOn = false;
        RemoveFromFrameLists(c);
        Call(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c.m_Awoken)
        Call(c, "OnDestroy", [&c] { c.OnDestroy(); });
}

void Lifecycle::DestroyImmediate(Component& component) {
    if (!component.alive())
        return;
    DestroyComponentNow(component);
    auto& list = component.m_GameObject->m_Components;
    // Searched only after the handlers have run, since they may have changed the list.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        m_DeadComponents.push_back(std::move(*it));
        list.erase(it);
    }
}

std::unique_ptr<GameObject> Lifecycle::Detach(GameObject& object) {
    Transform* parent = object.m_Transform.m_Parent;
    auto& owner = parent ? parent->m_Children : object.m_Scene->m_Roots;
    auto it =
        std::find_if(owner.begin(), owner.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == owner.end())
        throw std::logic_error("scene object missing from its owner");
    // Ownership moves out before the erase, which would otherwise delete the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    owner.erase(it);
    object.m_Transform.m_Parent = nullptr;
    return owned;
}

void Lifecycle::RunScheduledDestruction() {
    // The queues trade storage with these, kept from frame to frame.
    std::vector<Ref<GameObject>>& objects = m_DestroyingObjects;
    std::vector<Ref<Component>>& components = m_DestroyingComponents;
    for (int round = 0; round < kMaxDestructionRounds; ++round) {
        if (m_DestroyQueue.empty() && m_DestroyComponentQueue.empty())
            break;
        // After the swap, handlers that call Destroy append to the emptied queues and not to the
        // lists being walked.
        objects.swap(m_DestroyQueue);
        components.swap(m_DestroyComponentQueue);
        for (const auto& c : components) {
            if (Component* p = c.get())
                DestroyImmediate(*p);
        }
        // If a parent and its child are both queued, tearing down the parent marks the child too,
        // so the child's entry reads as missing and is skipped.
        for (const auto& o : objects) {
            if (GameObject* p = o.get())
                DestroyImmediate(*p);
        }
        objects.clear();
        components.clear();
    }
    for (int list = 0; list < 3; ++list)
        CompactFrameList(list);
    m_DeadComponents.clear();
    m_DeadObjects.clear();
}

void Lifecycle::FreeDestroyed() {
    m_DeadObjects.clear();
    m_DeadComponents.clear();
}

}  // namespace engine::detail
