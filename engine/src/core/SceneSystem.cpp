// Scenes and object templates: loading, activation, copies.
#include "core/SceneSystem.h"

#include "core/EngineInternal.h"
#include "core/Lifecycle.h"
#include "navigation/NavigationSystem.h"

#include <algorithm>

namespace engine::detail {

SceneSystem::SceneSystem(Engine& engine, Lifecycle& lifecycle, NavigationSystem& navigation,
                         Event<const Scene&>& loaded)
    : m_Engine(engine),
      m_Lifecycle(lifecycle),
      m_Navigation(navigation),
      m_Loaded(loaded),
      m_Active(std::make_unique<Scene>("", engine)),
      m_Kept(std::make_unique<Scene>("DontDestroyOnLoad", engine)),
      m_Templates(std::make_unique<Scene>("Templates", engine)) {}

SceneSystem::~SceneSystem() = default;

// The front root is read afresh on each pass, because destroying one object can run handlers that
// change the list. The guard ends the loop if they keep creating objects.
void SceneSystem::DestroyEveryObject() {
    for (Scene* scene : {m_Active.get(), m_Kept.get(), m_Templates.get()}) {
        for (int guard = 0; !scene->m_Roots.empty() && guard < 1'000'000; ++guard) {
            m_Lifecycle.DestroyImmediate(*scene->m_Roots.front());
        }
    }
}

void SceneSystem::Register(const std::string& name, SceneBuilder builder) {
    m_Builders[name] = std::move(builder);
}

void SceneSystem::Load(const std::string& name) {
    if (!Has(name)) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", name));
        return;
    }
    // Only the name is noted; the switch happens in FinishLoads, so the caller's scene outlives
    // this call. A second Load before then replaces the first.
    m_PendingLoad = name;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadAsync(const std::string& name) {
    if (!Has(name)) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", name));
        return nullptr;
    }
    // Asking again for the scene already pending returns the same operation, with its progress
    // kept.
    if (m_PendingAsync && m_PendingAsync->m_SceneName == name)
        return m_PendingAsync;
    m_PendingAsync = std::make_shared<AsyncOperation>();
    m_PendingAsync->m_SceneName = name;
    return m_PendingAsync;
}

void SceneSystem::FinishLoads() {
    if (!m_PendingLoad.empty()) {
        // The name is taken out before Activate runs, so a Load made by the new scene's builder or
        // waking components stays pending for the next FinishLoads instead of being wiped.
        const std::string name = std::move(m_PendingLoad);
        m_PendingLoad.clear();
        Activate(name);
    }
    if (m_PendingAsync) {
        AsyncOperation& op = *m_PendingAsync;
        // If kAsyncLoadFrames were 3, an operation counting from 0 would show 0.3, 0.6 and 0.9 on
        // successive calls. It then stays at 0.9 until activation is allowed, so the scene changes
        // on the fourth call at the earliest.
        if (op.m_Progress < 0.9f) {
            ++op.m_FramesLoading;
            op.m_Progress =
                op.m_FramesLoading >= Engine::kAsyncLoadFrames
                    ? 0.9f
                    : 0.9f * static_cast<float>(op.m_FramesLoading) / Engine::kAsyncLoadFrames;
        } else if (op.m_AllowSceneActivation) {
            // Moved out first, so that the new scene can start another asynchronous load while it
            // is activated. The local pointer keeps the operation alive until it is marked done.
            const std::shared_ptr<AsyncOperation> done = std::move(m_PendingAsync);
            Activate(done->m_SceneName);
            done->m_Progress = 1;
            done->m_IsDone = true;
        }
    }
}

void SceneSystem::Activate(const std::string& name) {
    // Objects that the old scene's handlers create while it goes away go with it.
    for (int guard = 0; !m_Active->m_Roots.empty() && guard < 1'000'000; ++guard) {
        m_Lifecycle.DestroyImmediate(*m_Active->m_Roots.front());
    }
    // The emptied scene is parked until FreeUnloadedScenes, so references to it held by code still
    // running this frame stay valid.
    m_Unloaded.push_back(std::move(m_Active));
    m_Active = std::make_unique<Scene>(name, m_Engine);

    // From here to the reset below, creationScene answers with this scene, and components attached
    // by the builder wait for AwakePending.
    m_Building = m_Active.get();
    m_Lifecycle.BeginBuild();
    Guarded([&] { return fmt::format("building scene '{}'", name); },
            [&] { m_Builders.at(name)(); });
    m_Lifecycle.EndBuild();
    m_Building = nullptr;
    // The mesh is there before the scene's components wake, so agents settle on it at once.
    Guarded([&] { return fmt::format("building the navigation mesh of scene '{}'", name); },
            [&] { m_Navigation.Build(*m_Active); });
    m_Lifecycle.AwakePending();
    if (m_Loaded.HasListeners())
        m_Loaded.Raise(*m_Active);
}

// Creates the root, builds it with waking held back, places it and only then wakes it. Inside
// another build, such as a scene's, the components go on waiting until the outermost one ends. A
// prefab without a builder gives a bare object, and a null placement leaves the object where its
// builder put it.
GameObject& SceneSystem::Copy(const Prefab& prefab, Transform* parent, const Placement* placement) {
    GameObject& root = GameObject::Create(prefab.name(), parent);
    root.m_SourcePrefab = &prefab;
    m_Lifecycle.BeginBuild();
    if (prefab.build)
        Guarded([&] { return fmt::format("building a copy of '{}'", prefab.name()); },
                [&] { prefab.build(root); });
    m_Lifecycle.EndBuild();
    if (placement) {
        // Placed before any of its steps run, as if it had been built there.
        root.transform().set_position(placement->position);
        root.transform().set_rotation(placement->rotation);
    }
    m_Lifecycle.AwakePending();
    return root;
}

GameObject& SceneSystem::TemplateOf(const Prefab& prefab) {
    if (auto it = m_TemplateRoots.find(&prefab); it != m_TemplateRoots.end() && it->second->alive())
        return *it->second;
    // A template may be asked for in the middle of a scene's build. The scene being built is put
    // back afterwards, so that later roots don't land among the templates.
    Scene* building = m_Building;
    m_Building = m_Templates.get();
    // If 5 components already wait and the template attaches 3, the list is cut back from 8 to 5:
    // the earlier ones still wake.
    const std::size_t pending = m_Lifecycle.pendingAwakeCount();
    m_Lifecycle.BeginBuild();
    GameObject& root = GameObject::Create(prefab.name());
    root.m_SourcePrefab = &prefab;
    root.SetActive(false);
    if (prefab.build)
        Guarded([&] { return fmt::format("building the template '{}'", prefab.name()); },
                [&] { prefab.build(root); });
    m_Lifecycle.EndBuild();
    // A template's components are never created: they only carry the template's settings.
    m_Lifecycle.ForgetPendingAwake(pending);
    m_Building = building;
    m_TemplateRoots[&prefab] = &root;
    return root;
}

void SceneSystem::DontDestroyOnLoad(GameObject& object) {
    if (!object.alive())
        return;
    // The whole tree moves, even when a child is passed, since a scene owns roots and children go
    // with their parent. Activate empties the active scene only, so the tree outlives later loads.
    GameObject& root = object.m_Transform.root().gameObject();
    if (root.m_Scene == m_Kept.get())
        return;
    std::unique_ptr<GameObject> owned = Lifecycle::Detach(root);
    // The lambda is passed to itself so that it can recurse; each descendant has its own scene
    // pointer to update.
    auto setScene = [&](auto& self, GameObject& o) -> void {
        o.m_Scene = m_Kept.get();
        for (auto& child : o.m_Transform.m_Children)
            self(self, *child);
    };
    setScene(setScene, root);
    m_Kept->m_Roots.push_back(std::move(owned));
}

}  // namespace engine::detail
