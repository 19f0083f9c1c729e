// Component lifecycle: creation, switching on and off, the first-frame queue and the frame lists.
#include "core/Lifecycle.h"

#include "core/EngineInternal.h"
#include "core/Scheduler.h"

namespace engine::detail {

// While a build is under way the component waits in m_PendingAwake, so its Awake runs only once
// the outermost build is done.
void Lifecycle::Attached(Component& c) {
    if (m_DeferAwake > 0) {
        m_PendingAwake.emplace_back(c);
    } else {
        AwakeComponent(c);
    }
}

void Lifecycle::AwakePending() {
    if (m_DeferAwake > 0)
        return;  // the outermost build wakes everything, in creation order
    // Awake handlers may attach components or start another build, which would change
    // m_PendingAwake during the walk, so the walk runs over a list of its own. The handles skip
    // components destroyed by an earlier Awake.
    std::vector<Ref<Component>> pending;
    pending.swap(m_PendingAwake);
    for (const auto& ref : pending) {
        if (Component* c = ref.get())
            AwakeComponent(*c);
    }
}

void Lifecycle::AwakeComponent(Component& c) {
    if (c.m_Awoken || !c.alive())
        return;
    // Set before the handler runs, so a nested call cannot run Awake a second time.
    c.m_Awoken = true;
    Call(c, "Awake", [&c] { c.Awake(); });
    RefreshComponent(c);
}

// Compares the wanted state with m_IsOn and acts only on a difference, so it may be called after
// any change that could matter, and repeated calls run no handler twice.
void Lifecycle::RefreshComponent(Component& c) {
    const bool want = c.m_Awoken && c.m_Enabled && !c.m_Destroying && c.alive() &&
                      c.m_GameObject->activeInHierarchy();
    if (want == c.m_IsOn)
        return;
    c.m_IsOn = want;
    if (want) {
        Call(c, "OnEnable", [&c] { c.OnEnable(); });
        if (!c.m_IsOn)
            return;  // its enable step turned it off again
        // The first time on, a component goes through the start queue, so Start runs before its
        // first frame step; later it rejoins the lists directly. Switched off and on before Start,
        // it keeps its one queue entry.
        if (c.m_Started) {
            AddToFrameLists(c);
        } else if (!c.m_StartQueued) {
            c.m_StartQueued = true;
            m_StartQueue.emplace_back(c);
        }
    } else {
        RemoveFromFrameLists(c);
        Call(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

void Lifecycle::RefreshObjectTree(GameObject& object) {
    if (!object.alive())
        return;
    const bool wasActive = object.m_ActiveInHierarchy;
    const Transform* parent = object.m_Transform.m_Parent;
    object.m_ActiveInHierarchy =
        object.m_ActiveSelf && (!parent || parent->gameObject().m_ActiveInHierarchy);
    // The handlers may destroy components and children at once, which takes them out of these
    // lists: walk copies. What is destroyed stays in memory until the end of the frame. The
    // copies live in buffers kept per depth, so switching objects on and off allocates nothing.
    if (m_RefreshDepth == m_RefreshScratch.size())
        m_RefreshScratch.emplace_back();
    // A deeper call may grow m_RefreshScratch while this one still walks its buffers, so the
    // container must keep references valid when it grows.
    RefreshScratch& scratch = m_RefreshScratch[m_RefreshDepth++];
    scratch.components.clear();
    for (const auto& c : object.m_Components)
        scratch.components.push_back(c.get());
    scratch.children.clear();
    for (const auto& child : object.m_Transform.m_Children)
        scratch.children.push_back(child.get());
    for (Component* c : scratch.components) {
        if (!c->alive())
            continue;
        RefreshComponent(*c);
        // Routines stop only when the object itself goes from active to inactive; switching off
        // just the component leaves them running.
        if (wasActive && !object.m_ActiveInHierarchy)
            m_Scheduler.StopRoutinesOf(*c);
    }
    for (GameObject* child : scratch.children)
        RefreshObjectTree(*child);
    --m_RefreshDepth;
}

template <int List>
void Lifecycle::RunFrameList() {
    auto& list = m_FrameLists[List];
    // The count is fixed up front, so components added during the walk wait for the next run.
    // Those removed during it leave null entries, which are skipped.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c)
            continue;
        static constexpr const char* kNames[] = {"FixedUpdate", "Update", "LateUpdate"};
        Call(*c, kNames[List], [c] {
            if constexpr (List == kFixed)
                c->FixedUpdate();
            if constexpr (List == kUpdate)
                c->Update();
            if constexpr (List == kLate)
                c->LateUpdate();
        });
    }
    CompactFrameList(List);
}

void Lifecycle::RunFixedSteps() {
    RunFrameList<kFixed>();
}
void Lifecycle::RunUpdates() {
    RunFrameList<kUpdate>();
}
void Lifecycle::RunLateSteps() {
    RunFrameList<kLate>();
}

// Closes the gaps and keeps the order: [A, null, C] becomes [A, C], and C's stored index goes from
// 2 to 1. It must not run during a walk, which would then skip entries.
void Lifecycle::CompactFrameList(int list) {
    if (!m_FrameListDirty[list])
        return;
    auto& items = m_FrameLists[list];
    std::size_t out = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (Component* c = items[i]) {
            c->m_ListIndex[list] = static_cast<std::int32_t>(out);
            items[out++] = c;
        }
    }
    items.resize(out);
    m_FrameListDirty[list] = false;
}

void Lifecycle::AddToFrameLists(Component& c) {
    for (int list = 0; list < 3; ++list) {
        // Bit n of m_Steps stands for list n, so a value of 6 (binary 110) joins lists 1 and 2. An
        // index of 0 or more means the component is already in, which keeps it from being added
        // twice.
        if ((c.m_Steps & (1u << list)) && c.m_ListIndex[list] < 0) {
            c.m_ListIndex[list] = static_cast<std::int32_t>(m_FrameLists[list].size());
            m_FrameLists[list].push_back(&c);
        }
    }
}

void Lifecycle::RemoveFromFrameList(Component& c, FrameList list) {
    if (c.m_ListIndex[list] < 0)
        return;
    // Nulled and not erased, so a walk in progress and the indices stored in other components stay
    // right.
    m_FrameLists[list][static_cast<std::size_t>(c.m_ListIndex[list])] = nullptr;
    c.m_ListIndex[list] = -1;
    m_FrameListDirty[list] = true;
}

void Lifecycle::RemoveFromFrameLists(Component& c) {
    for (int list = 0; list < 3; ++list)
        RemoveFromFrameList(c, static_cast<FrameList>(list));
}

void Lifecycle::RunStarts() {
    // Components switched on by a Start handler go into the other list and start in the next
    // frame.
    std::swap(m_StartQueue, m_StartBatch);
    for (const Ref<Component>& ref : m_StartBatch) {
        Component* c = ref.get();
        if (!c)
            continue;
        // Cleared before the checks, so a component that is off now can queue again when it is
        // next switched on.
        c->m_StartQueued = false;
        if (!c->m_IsOn || c->m_Started)
            continue;
        // One due for destruction, itself or through a parent, never gets a Start.
        if (c->m_DestroyScheduled || IsDoomed(*c->m_GameObject))
            continue;
        c->m_Started = true;
        Call(*c, "Start", [c] { c->Start(); });
        // Start may have switched the component off; RefreshComponent then adds it to the lists
        // when it comes back on.
        if (c->m_IsOn)
            AddToFrameLists(*c);
    }
    m_StartBatch.clear();
}

}  // namespace engine::detail
