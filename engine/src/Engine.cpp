#include "engine/Engine.h"

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Time.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Engine* Engine::s_Current = nullptr;

namespace {
// Float frame times add up with rounding; a wait due within this much counts as due.
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxDestructionRounds = 16;

bool IsDoomed(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().destroyScheduled())
            return true;
    }
    return false;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

Engine::Engine()
    : m_ActiveScene(std::make_unique<Scene>("")),
      m_KeptScene(std::make_unique<Scene>("DontDestroyOnLoad")),
      m_TemplateScene(std::make_unique<Scene>("Templates")) {
    if (s_Current)
        throw std::logic_error("Only one engine may run at a time");
    s_Current = this;
}

Engine::~Engine() {
    for (Scene* scene : {m_ActiveScene.get(), m_KeptScene.get(), m_TemplateScene.get()}) {
        for (int guard = 0; !scene->m_Roots.empty() && guard < 1'000'000; ++guard) {
            DestroyImmediate(*scene->m_Roots.front());
        }
    }
    for (auto& e : m_Routines) {
        if (e->handle)
            e->handle.destroy();
    }
    m_Routines.clear();
    m_DelayedCalls.clear();
    m_DeadObjects.clear();
    m_DeadComponents.clear();
    m_Assets.clear();
    if (m_Preferences) {
        Guarded("saving the preferences", [&] { m_Preferences->Save(); });
    }
    s_Current = nullptr;
}

Engine& Engine::Current() {
    if (!s_Current)
        throw InvalidOperationException("No engine is running");
    return *s_Current;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::Step(double realDeltaSeconds) {
    // 1. Time.
    const double real = realDeltaSeconds > 0 ? realDeltaSeconds : 0;
    ++m_FrameCount;
    m_UnscaledDeltaTime = static_cast<float>(real);
    m_DeltaTime = static_cast<float>(real * m_TimeScale);
    m_Time += m_DeltaTime;
    m_RealTime += real;

    // 2. Scene loads.
    FinishSceneLoads();

    // 3. First-frame steps.
    RunStarts();

    // 4. Fixed steps.
    m_FixedAccumulator += m_DeltaTime;
    int fixedSteps = 0;
    while (m_FixedAccumulator + kTimeEpsilon >= kFixedDeltaTime &&
           fixedSteps < kMaxFixedStepsPerFrame) {
        m_FixedAccumulator -= kFixedDeltaTime;
        ++fixedSteps;
        m_InFixedStep = true;
        RunFrameList<kFixed>();
        m_InFixedStep = false;
    }
    if (m_FixedAccumulator >= kFixedDeltaTime)
        m_FixedAccumulator = 0;  // no spiral after a long frame
    // The physics step: trigger contacts.
    DeliverContacts();

    // 5. Per-frame steps.
    RunFrameList<kUpdate>();

    // 6. Routines and delayed calls.
    ResumeRoutines(false);
    RunDelayedCalls();

    // 7. Late steps.
    RunFrameList<kLate>();

    // 8. End-of-frame routines.
    m_InEndOfFrame = true;
    ResumeRoutines(true);
    m_InEndOfFrame = false;

    // 9. End-of-frame destruction.
    RunScheduledDestruction();
}

template <class F>
void Engine::Call(Component& c, const char* step, F&& f) {
    try {
        f();
    } catch (...) {
        ReportException(fmt::format("{} of {}", step, c.DebugName()), std::current_exception());
    }
}

template <int List>
void Engine::RunFrameList() {
    auto& list = m_FrameLists[List];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c)
            continue;
        try {
            if constexpr (List == kFixed)
                c->FixedUpdate();
            if constexpr (List == kUpdate)
                c->Update();
            if constexpr (List == kLate)
                c->LateUpdate();
        } catch (...) {
            static constexpr const char* kNames[] = {"FixedUpdate", "Update", "LateUpdate"};
            ReportException(fmt::format("{} of {}", kNames[List], c->DebugName()),
                            std::current_exception());
        }
    }
    CompactFrameList(List);
}

void Engine::CompactFrameList(int list) {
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

void Engine::AddToFrameLists(Component& c) {
    for (int list = 0; list < 3; ++list) {
        if ((c.m_Steps & (1u << list)) && c.m_ListIndex[list] < 0) {
            c.m_ListIndex[list] = static_cast<std::int32_t>(m_FrameLists[list].size());
            m_FrameLists[list].push_back(&c);
        }
    }
}

void Engine::RemoveFromFrameList(Component& c, int list) {
    if (c.m_ListIndex[list] < 0)
        return;
    m_FrameLists[list][static_cast<std::size_t>(c.m_ListIndex[list])] = nullptr;
    c.m_ListIndex[list] = -1;
    m_FrameListDirty[list] = true;
}

void Engine::RemoveFromFrameLists(Component& c) {
    for (int list = 0; list < 3; ++list)
        RemoveFromFrameList(c, list);
}

void Engine::RunStarts() {
    std::swap(m_StartQueue, m_StartBatch);
    for (const Ref<Component>& ref : m_StartBatch) {
        Component* c = ref.get();
        if (!c)
            continue;
        c->m_StartQueued = false;
        if (!c->m_IsOn || c->m_Started)
            continue;
        if (c->m_DestroyScheduled || IsDoomed(*c->m_GameObject))
            continue;
        c->m_Started = true;
        Call(*c, "Start", [c] { c->Start(); });
        if (c->m_IsOn)
            AddToFrameLists(*c);
    }
    m_StartBatch.clear();
}

void Engine::QueueContact(ContactKind kind, Collider& a, Collider& b,
                          std::vector<ContactPoint> points, Vector3 relativeVelocity) {
    m_Contacts.push_back(
        {kind, Ref<Collider>(a), Ref<Collider>(b), std::move(points), relativeVelocity});
}

void Engine::DeliverContacts() {
    if (m_Contacts.empty())
        return;
    std::swap(m_Contacts, m_ContactBatch);
    for (const Contact& contact : m_ContactBatch) {
        // Each side hears of the other, on every component of its object; the other side sees
        // the relative velocity reversed.
        const std::pair<Ref<Collider>, Ref<Collider>> sides[] = {{contact.a, contact.b},
                                                                 {contact.b, contact.a}};
        for (std::size_t side = 0; side < 2; ++side) {
            const auto& [self, other] = sides[side];
            if (!self || !other || !self->gameObject().activeInHierarchy())
                continue;
            GameObject& object = self->gameObject();
            const std::vector<Component*> components = [&] {
                std::vector<Component*> list;
                for (auto& c : object.m_Components)
                    list.push_back(c.get());
                return list;
            }();
            for (Component* c : components) {
                Collider* with = other.get();
                if (!c->alive() || !with)
                    continue;
                switch (contact.kind) {
                    case ContactKind::TriggerEnter:
                        Call(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*with); });
                        break;
                    case ContactKind::TriggerExit:
                        Call(*c, "OnTriggerExit", [&] { c->OnTriggerExit(*with); });
                        break;
                    case ContactKind::CollisionEnter: {
                        Collision collision{
                            with, contact.points,
                            side == 0 ? contact.relativeVelocity : -contact.relativeVelocity};
                        Call(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
                        break;
                    }
                }
            }
        }
    }
    m_ContactBatch.clear();
}

// ---------------------------------------------------------------------------------------------
// Component lifecycle

void Engine::AwakeComponent(Component& c) {
    if (c.m_Awoken || !c.alive())
        return;
    c.m_Awoken = true;
    Call(c, "Awake", [&c] { c.Awake(); });
    RefreshComponent(c);
}

void Engine::RefreshComponent(Component& c) {
    const bool want = c.m_Awoken && c.m_Enabled && !c.m_Destroying && c.alive() &&
                      c.m_GameObject->activeInHierarchy();
    if (want == c.m_IsOn)
        return;
    c.m_IsOn = want;
    if (want) {
        Call(c, "OnEnable", [&c] { c.OnEnable(); });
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
        Call(c, "OnDisable", [&c] { c.OnDisable(); });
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
            StopRoutinesOf(*c);
    }
    for (GameObject* child : scratch.children)
        RefreshObjectTree(*child);
    --m_RefreshDepth;
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::Destroy(GameObject& object) {
    if (!object.alive() || object.m_DestroyScheduled)
        return;
    object.m_DestroyScheduled = true;
    m_DestroyQueue.emplace_back(object);
}

void Engine::Destroy(Component& component) {
    if (!component.alive() || component.m_DestroyScheduled)
        return;
    component.m_DestroyScheduled = true;
    m_DestroyComponentQueue.emplace_back(component);
}

void Engine::TearDown(GameObject& object) {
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
            c->m_Destroying = true;
            c->MarkDestroyed();
        }
    }
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
            Component& c = *o->m_Components[i];
            StopRoutinesOf(c);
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

void Engine::DestroyImmediate(GameObject& object) {
    if (!object.alive())
        return;
    TearDown(object);
    m_DeadObjects.push_back(Detach(object));
}

void Engine::DestroyComponentNow(Component& c) {
    c.m_Destroying = true;
    c.MarkDestroyed();
    StopRoutinesOf(c);
    if (c.m_IsOn) {
        c.m_IsOn = false;
        RemoveFromFrameLists(c);
        Call(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c.m_Awoken)
        Call(c, "OnDestroy", [&c] { c.OnDestroy(); });
}

void Engine::DestroyImmediate(Component& component) {
    if (!component.alive())
        return;
    DestroyComponentNow(component);
    auto& list = component.m_GameObject->m_Components;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        m_DeadComponents.push_back(std::move(*it));
        list.erase(it);
    }
}

std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
    Transform* parent = object.m_Transform.m_Parent;
    auto& owner = parent ? parent->m_Children : object.m_Scene->m_Roots;
    auto it =
        std::find_if(owner.begin(), owner.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == owner.end())
        throw std::logic_error("scene object missing from its owner");
    std::unique_ptr<GameObject> owned = std::move(*it);
    owner.erase(it);
    object.m_Transform.m_Parent = nullptr;
    return owned;
}

void Engine::RunScheduledDestruction() {
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
    for (int round = 0; round < kMaxDestructionRounds; ++round) {
        if (m_DestroyQueue.empty() && m_DestroyComponentQueue.empty())
            break;
        objects.swap(m_DestroyQueue);
        components.swap(m_DestroyComponentQueue);
        for (const auto& c : components) {
            if (Component* p = c.get())
                DestroyImmediate(*p);
        }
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
    m_DeadScenes.clear();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (!object.alive())
        return;
    GameObject& root = object.m_Transform.root().gameObject();
    if (root.m_Scene == m_KeptScene.get())
        return;
    std::unique_ptr<GameObject> owned = Detach(root);
    auto setScene = [&](auto& self, GameObject& o) -> void {
        o.m_Scene = m_KeptScene.get();
        for (auto& child : o.m_Transform.m_Children)
            self(self, *child);
    };
    setScene(setScene, root);
    m_KeptScene->m_Roots.push_back(std::move(owned));
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    m_SceneBuilders[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", name));
        return;
    }
    m_PendingLoad = name;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", name));
        return nullptr;
    }
    if (m_PendingAsync && m_PendingAsync->m_SceneName == name)
        return m_PendingAsync;
    m_PendingAsync = std::make_shared<AsyncOperation>();
    m_PendingAsync->m_SceneName = name;
    return m_PendingAsync;
}

void Engine::FinishSceneLoads() {
    if (!m_PendingLoad.empty()) {
        const std::string name = std::move(m_PendingLoad);
        m_PendingLoad.clear();
        ActivateScene(name);
    }
    if (m_PendingAsync) {
        AsyncOperation& op = *m_PendingAsync;
        if (op.m_Progress < 0.9f) {
            ++op.m_FramesLoading;
            op.m_Progress = op.m_FramesLoading >= kAsyncLoadFrames
                                ? 0.9f
                                : 0.9f * static_cast<float>(op.m_FramesLoading) / kAsyncLoadFrames;
        } else if (op.m_AllowSceneActivation) {
            const std::shared_ptr<AsyncOperation> done = std::move(m_PendingAsync);
            ActivateScene(done->m_SceneName);
            done->m_Progress = 1;
            done->m_IsDone = true;
        }
    }
}

void Engine::ActivateScene(const std::string& name) {
    // Objects that the old scene's handlers create while it goes away go with it.
    for (int guard = 0; !m_ActiveScene->m_Roots.empty() && guard < 1'000'000; ++guard) {
        DestroyImmediate(*m_ActiveScene->m_Roots.front());
    }
    m_DeadScenes.push_back(std::move(m_ActiveScene));
    m_ActiveScene = std::make_unique<Scene>(name);

    m_BuildingScene = m_ActiveScene.get();
    ++m_DeferAwake;
    Guarded(fmt::format("building scene '{}'", name), [&] { m_SceneBuilders.at(name)(); });
    --m_DeferAwake;
    m_BuildingScene = nullptr;
    AwakePending();
    if (sceneLoaded.HasListeners())
        sceneLoaded.Raise(*m_ActiveScene);
}

void Engine::AwakePending() {
    if (m_DeferAwake > 0)
        return;  // the outermost build wakes everything, in creation order
    std::vector<Ref<Component>> pending;
    pending.swap(m_PendingAwake);
    for (const auto& ref : pending) {
        if (Component* c = ref.get())
            AwakeComponent(*c);
    }
}

GameObject& Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    return Copy(prefab, parent, nullptr);
}

GameObject& Engine::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    const Placement placement{position, rotation};
    return Copy(prefab, parent, &placement);
}

GameObject& Engine::Copy(const Prefab& prefab, Transform* parent, const Placement* placement) {
    GameObject& root = GameObject::Create(prefab.name(), parent);
    root.m_SourcePrefab = &prefab;
    ++m_DeferAwake;
    if (prefab.build)
        Guarded(fmt::format("building a copy of '{}'", prefab.name()), [&] { prefab.build(root); });
    --m_DeferAwake;
    if (placement) {
        // Placed before any of its steps run, as if it had been built there.
        root.transform().set_position(placement->position);
        root.transform().set_rotation(placement->rotation);
    }
    AwakePending();
    return root;
}

GameObject& Engine::TemplateOf(const Prefab& prefab) {
    if (auto it = m_Templates.find(&prefab); it != m_Templates.end() && it->second->alive())
        return *it->second;
    Scene* building = m_BuildingScene;
    m_BuildingScene = m_TemplateScene.get();
    const std::size_t pending = m_PendingAwake.size();
    ++m_DeferAwake;
    GameObject& root = GameObject::Create(prefab.name());
    root.m_SourcePrefab = &prefab;
    root.SetActive(false);
    if (prefab.build)
        Guarded(fmt::format("building the template '{}'", prefab.name()),
                [&] { prefab.build(root); });
    --m_DeferAwake;
    // A template's components are never created: they only carry the template's settings.
    m_PendingAwake.resize(pending);
    m_BuildingScene = building;
    m_Templates[&prefab] = &root;
    return root;
}

// ---------------------------------------------------------------------------------------------
// Routines and delayed calls

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    if (!owner.alive() || !owner.gameObject().activeInHierarchy()) {
        Log::Error(fmt::format("A routine couldn't be started on {}: the object is inactive",
                               owner.DebugName()));
        return {};
    }
    Routine::Handle handle = routine.Release();
    if (!handle)
        return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->handle = handle;
    entry->owner = &owner;
    entry->ownerRef = Ref<Component>(owner);
    entry->id = m_NextRoutineId++;
    RoutineEntry& e = *entry;
    m_Routines.push_back(std::move(entry));
    const RoutineHandle result{e.id};
    Resume(e);
    return result;
}

void Engine::Resume(RoutineEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    auto& promise = e.handle.promise();
    if (promise.error) {
        ReportException(fmt::format("a routine of {}", e.owner->DebugName()), promise.error);
        e.stopped = true;
    }
    if (e.stopped || e.handle.done()) {
        e.stopped = true;
        e.handle.destroy();
        e.handle = {};
        m_RoutinesDirty = true;
        return;
    }
    e.wait = promise.wait;
    e.queuedFrame = m_FrameCount;
    e.queuedAtEndOfFrame = m_InEndOfFrame;
    if (e.wait == WaitKind::GameSeconds)
        e.until = m_Time + promise.seconds;
    if (e.wait == WaitKind::RealSeconds)
        e.until = m_RealTime + promise.seconds;
}

void Engine::StopRoutine(Component& owner, RoutineHandle handle) {
    for (auto& e : m_Routines) {
        if (e->id == handle.id && e->owner == &owner && !e->stopped) {
            e->stopped = true;
            m_RoutinesDirty = true;
            if (!e->running) {
                e->handle.destroy();
                e->handle = {};
            }
            return;
        }
    }
}

void Engine::StopRoutinesOf(const Component& owner) {
    for (std::size_t i = 0; i < m_Routines.size(); ++i) {
        RoutineEntry& e = *m_Routines[i];
        if (e.owner != &owner || e.stopped)
            continue;
        e.stopped = true;
        m_RoutinesDirty = true;
        if (!e.running) {  // a running one is destroyed when it next waits
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void Engine::ResumeRoutines(bool endOfFrame) {
    const std::size_t count = m_Routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *m_Routines[i];
        if (e.stopped || e.running)
            continue;
        if (endOfFrame) {
            if (e.wait != WaitKind::EndOfFrame)
                continue;
            if (e.queuedFrame == m_FrameCount && e.queuedAtEndOfFrame)
                continue;
        } else {
            if (e.wait == WaitKind::EndOfFrame || e.queuedFrame >= m_FrameCount)
                continue;
            if (e.wait == WaitKind::GameSeconds && m_Time + kTimeEpsilon < e.until)
                continue;
            if (e.wait == WaitKind::RealSeconds && m_RealTime + kTimeEpsilon < e.until)
                continue;
            if (e.wait == WaitKind::Condition) {
                bool met = false;
                // Running, so a condition that stops the routine (or ends its object) leaves
                // the frame to be freed here rather than under the condition.
                e.running = true;
                Guarded(fmt::format("a routine condition of {}", e.owner->DebugName()),
                        [&] { met = e.handle.promise().condition(); });
                e.running = false;
                if (e.stopped) {
                    e.handle.destroy();
                    e.handle = {};
                    continue;
                }
                if (!met)
                    continue;
                e.handle.promise().condition = nullptr;
            }
        }
        Resume(e);
    }
    CompactRoutines();
}

void Engine::CompactRoutines() {
    if (!m_RoutinesDirty)
        return;
    std::erase_if(m_Routines, [](const auto& e) { return e->stopped && !e->running; });
    m_RoutinesDirty = false;
}

void Engine::RunDelayedCalls() {
    const std::size_t count = m_DelayedCalls.size();
    bool anyDone = false;
    for (std::size_t i = 0; i < count; ++i) {
        DelayedCall& call = m_DelayedCalls[i];
        if (call.cancelled) {
            anyDone = true;
            continue;
        }
        if (!call.owner) {
            call.cancelled = true;
            anyDone = true;
            continue;
        }
        if (m_Time + kTimeEpsilon < call.due)
            continue;
        // The step may add delayed calls, which can move this one: take what it needs first.
        std::function<void()> step = std::move(call.step);
        Component* owner = call.owner.get();
        call.cancelled = true;
        anyDone = true;
        Call(*owner, "a delayed call", step);
    }
    if (anyDone)
        std::erase_if(m_DelayedCalls, [](const DelayedCall& c) { return c.cancelled; });
}

// ---------------------------------------------------------------------------------------------
// Component and GameObject operations that go through the engine

Transform& Component::transform() const {
    return m_GameObject->transform();
}

void Component::set_enabled(bool value) {
    if (m_Enabled == value)
        return;
    m_Enabled = value;
    if (m_Awoken)
        Engine::Current().RefreshComponent(*this);
}

void Component::FixedUpdate() {
    m_Steps &= static_cast<std::uint8_t>(~(1u << Engine::kFixed));
    Engine::Current().RemoveFromFrameList(*this, Engine::kFixed);
}
void Component::Update() {
    m_Steps &= static_cast<std::uint8_t>(~(1u << Engine::kUpdate));
    Engine::Current().RemoveFromFrameList(*this, Engine::kUpdate);
}
void Component::LateUpdate() {
    m_Steps &= static_cast<std::uint8_t>(~(1u << Engine::kLate));
    Engine::Current().RemoveFromFrameList(*this, Engine::kLate);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().StopRoutine(*this, handle);
}
void Component::StopAllRoutines() {
    Engine::Current().StopRoutinesOf(*this);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> step) {
    Engine& e = Engine::Current();
    e.m_DelayedCalls.push_back(
        {Ref<Component>(*this), std::move(name), e.m_Time + delaySeconds, std::move(step)});
}
void Component::CancelInvoke() {
    for (auto& c : Engine::Current().m_DelayedCalls) {
        if (c.owner.Is(this))
            c.cancelled = true;
    }
}
void Component::CancelInvoke(std::string_view name) {
    for (auto& c : Engine::Current().m_DelayedCalls) {
        if (c.owner.Is(this) && c.name == name)
            c.cancelled = true;
    }
}
bool Component::IsInvoking(std::string_view name) const {
    for (const auto& c : Engine::Current().m_DelayedCalls) {
        if (c.owner.Is(this) && c.name == name && !c.cancelled)
            return true;
    }
    return false;
}

std::string Component::DebugName() const {
    return fmt::format("{} on '{}'", TypeName(typeid(*this)),
                       m_GameObject ? m_GameObject->name() : "?");
}

GameObject::GameObject(std::string name, Scene* scene) : Object(std::move(name)), m_Scene(scene) {}
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Engine& e = Engine::Current();
    Scene* scene = parent ? parent->gameObject().m_Scene : &e.creationScene();
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), scene));
    GameObject& ref = *object;
    if (parent) {
        ref.m_Transform.m_Parent = parent;
        parent->m_Children.push_back(std::move(object));
    } else {
        scene->m_Roots.push_back(std::move(object));
    }
    ref.m_ActiveInHierarchy = !parent || parent->gameObject().m_ActiveInHierarchy;
    return ref;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (!found && o.alive() && o.activeInHierarchy() && o.name() == name)
            found = &o;
    });
    return found;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active)
        return;
    m_ActiveSelf = active;
    Engine::Current().RefreshObjectTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_GameObject = this;
    Component& c = *component;
    m_Components.push_back(std::move(component));
    Engine& e = Engine::Current();
    if (e.m_DeferAwake > 0) {
        e.m_PendingAwake.emplace_back(c);
    } else {
        e.AwakeComponent(c);
    }
}

Scene::~Scene() = default;

// ---------------------------------------------------------------------------------------------
// Transform

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return *t;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw ArgumentException("Transform child out of bounds", "index");
    return m_Children[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view name) const {
    for (const auto& child : m_Children) {
        if (child->name() == name)
            return &child->transform();
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_Parent) {
        if (t == &other)
            return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = m_Parent ? m_Parent->m_Children : m_GameObject->m_Scene->m_Roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == m_GameObject)
            return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetAsLastSibling() {
    auto& siblings = m_Parent ? m_Parent->m_Children : m_GameObject->m_Scene->m_Roots;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& o) { return o.get() == m_GameObject; });
    if (it != siblings.end())
        std::rotate(it, it + 1, siblings.end());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent)
        return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error(fmt::format("Can't move '{}' under its own child '{}'", m_GameObject->name(),
                               parent->gameObject().name()));
        return;
    }
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    Engine& e = Engine::Current();
    std::unique_ptr<GameObject> owned = e.Detach(*m_GameObject);
    if (parent) {
        m_Parent = parent;
        parent->m_Children.push_back(std::move(owned));
        if (parent->m_GameObject->m_Scene != m_GameObject->m_Scene) {
            auto setScene = [scene = parent->m_GameObject->m_Scene](auto& self,
                                                                    GameObject& o) -> void {
                o.m_Scene = scene;
                for (auto& child : o.m_Transform.m_Children)
                    self(self, *child);
            };
            setScene(setScene, *m_GameObject);
        }
    } else {
        m_GameObject->m_Scene->m_Roots.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        set_position(worldPosition);
        set_rotation(worldRotation);
    }
    e.RefreshObjectTree(*m_GameObject);
}

Vector3 Transform::position() const {
    if (!m_Parent)
        return m_LocalPosition;
    return m_Parent->position() +
           m_Parent->rotation() * Vector3::Scale(m_Parent->lossyScale(), m_LocalPosition);
}

void Transform::set_position(Vector3 world) {
    if (!m_Parent) {
        m_LocalPosition = world;
        return;
    }
    const Vector3 local = m_Parent->rotation().inverse() * (world - m_Parent->position());
    const Vector3 s = m_Parent->lossyScale();
    m_LocalPosition = {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0,
                       s.z != 0 ? local.z / s.z : 0};
}

Quaternion Transform::rotation() const {
    return m_Parent ? m_Parent->rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::set_rotation(Quaternion world) {
    m_LocalRotation = m_Parent ? m_Parent->rotation().inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    return m_Parent ? Vector3::Scale(m_Parent->lossyScale(), m_LocalScale) : m_LocalScale;
}

// ---------------------------------------------------------------------------------------------
// Static faces

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    return Engine::Current().Instantiate(prefab, parent);
}
GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return Engine::Current().Instantiate(prefab, position, rotation, parent);
}
void Destroy(GameObject& object) {
    Engine::Current().Destroy(object);
}
void Destroy(Component& component) {
    Engine::Current().Destroy(component);
}
void DestroyImmediate(GameObject& object) {
    Engine::Current().DestroyImmediate(object);
}
void DestroyImmediate(Component& component) {
    Engine::Current().DestroyImmediate(component);
}
void DontDestroyOnLoad(GameObject& object) {
    Engine::Current().DontDestroyOnLoad(object);
}

void SceneManager::LoadScene(const std::string& name) {
    Engine::Current().LoadScene(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Current().LoadSceneAsync(name);
}
Scene& SceneManager::GetActiveScene() {
    return Engine::Current().activeScene();
}

float Time::deltaTime() {
    return Engine::Current().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Engine::Current().unscaledDeltaTime();
}
float Time::timeScale() {
    return Engine::Current().timeScale();
}
void Time::set_timeScale(float scale) {
    Engine::Current().set_timeScale(scale);
}
float Time::time() {
    return static_cast<float>(Engine::Current().time());
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::Current().realtimeSinceStartup());
}
int Time::frameCount() {
    return Engine::Current().frameCount();
}
float Time::fixedDeltaTime() {
    return Engine::kFixedDeltaTime;
}

std::string Application::persistentDataPath() {
    return Engine::Current().persistentDataPath().string();
}
std::string SystemInfo::deviceUniqueIdentifier() {
    return Engine::Current().deviceUniqueIdentifier();
}
int Screen::sleepTimeout() {
    return Engine::Current().sleepTimeout();
}
void Screen::set_sleepTimeout(int timeout) {
    Engine::Current().set_sleepTimeout(timeout);
}

int Application::targetFrameRate() {
    return Engine::Current().targetFrameRate();
}
void Application::set_targetFrameRate(int fps) {
    Engine::Current().set_targetFrameRate(fps);
}

void Random::InitState(std::uint32_t seed) {
    Engine::Current().random().InitState(seed);
}
int Random::Range(int min, int maxExclusive) {
    return Engine::Current().random().Range(min, maxExclusive);
}
float Random::Range(float min, float max) {
    return Engine::Current().random().Range(min, max);
}
float Random::value() {
    return Engine::Current().random().value();
}
Vector3 Random::insideUnitSphere() {
    return Engine::Current().random().insideUnitSphere();
}

}  // namespace engine
