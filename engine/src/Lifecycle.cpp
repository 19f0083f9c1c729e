// Component lifecycle: creation, switching on and off.
#include "EngineInternal.h"
#include "Scheduler.h"

namespace engine {

void Engine::AwakeComponent(Component& c) {
    if (c.m_Awoken || !c.alive())
        return;
    c.m_Awoken = true;
    detail::Call(c, "Awake", [&c] { c.Awake(); });
    RefreshComponent(c);
}

void Engine::RefreshComponent(Component& c) {
    const bool want = c.m_Awoken && c.m_Enabled && !c.m_Destroying && c.alive() &&
                      c.m_GameObject->activeInHierarchy();
    if (want == c.m_IsOn)
        return;
    c.m_IsOn = want;
    if (want) {
        detail::Call(c, "OnEnable", [&c] { c.OnEnable(); });
        if (!c.m_IsOn)
            return;  // its enable step turned it off again
        if (c.m_Started) {
            AddToFrameLists(c);
        } else if (!c.m_StartQueued) {
            c.m_StartQueued = true;
            m_StartQueue.emplace_back(c);
        }
    } else {
        RemoveFromFrameLists(c);
        detail::Call(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

void Engine::RefreshObjectTree(GameObject& object) {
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
        if (wasActive && !object.m_ActiveInHierarchy)
            m_Scheduler->StopRoutinesOf(*c);
    }
    for (GameObject* child : scratch.children)
        RefreshObjectTree(*child);
    --m_RefreshDepth;
}

}  // namespace engine
