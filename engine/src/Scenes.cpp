// Scenes and object templates: loading, activation, copies.
#include "EngineInternal.h"
#include "Lifecycle.h"
#include "NavigationSystem.h"

#include <algorithm>

namespace engine {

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
        m_Lifecycle->DestroyImmediate(*m_ActiveScene->m_Roots.front());
    }
    m_DeadScenes.push_back(std::move(m_ActiveScene));
    m_ActiveScene = std::make_unique<Scene>(name);

    m_BuildingScene = m_ActiveScene.get();
    m_Lifecycle->BeginBuild();
    Guarded(fmt::format("building scene '{}'", name), [&] { m_SceneBuilders.at(name)(); });
    m_Lifecycle->EndBuild();
    m_BuildingScene = nullptr;
    // The mesh is there before the scene's components wake, so agents settle on it at once.
    Guarded(fmt::format("building the navigation mesh of scene '{}'", name),
            [&] { m_Navigation->Build(*m_ActiveScene); });
    m_Lifecycle->AwakePending();
    if (sceneLoaded.HasListeners())
        sceneLoaded.Raise(*m_ActiveScene);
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
    m_Lifecycle->BeginBuild();
    if (prefab.build)
        Guarded(fmt::format("building a copy of '{}'", prefab.name()), [&] { prefab.build(root); });
    m_Lifecycle->EndBuild();
    if (placement) {
        // Placed before any of its steps run, as if it had been built there.
        root.transform().set_position(placement->position);
        root.transform().set_rotation(placement->rotation);
    }
    m_Lifecycle->AwakePending();
    return root;
}

GameObject& Engine::TemplateOf(const Prefab& prefab) {
    if (auto it = m_Templates.find(&prefab); it != m_Templates.end() && it->second->alive())
        return *it->second;
    Scene* building = m_BuildingScene;
    m_BuildingScene = m_TemplateScene.get();
    const std::size_t pending = m_Lifecycle->pendingAwakeCount();
    m_Lifecycle->BeginBuild();
    GameObject& root = GameObject::Create(prefab.name());
    root.m_SourcePrefab = &prefab;
    root.SetActive(false);
    if (prefab.build)
        Guarded(fmt::format("building the template '{}'", prefab.name()),
                [&] { prefab.build(root); });
    m_Lifecycle->EndBuild();
    // A template's components are never created: they only carry the template's settings.
    m_Lifecycle->ForgetPendingAwake(pending);
    m_BuildingScene = building;
    m_Templates[&prefab] = &root;
    return root;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (!object.alive())
        return;
    GameObject& root = object.m_Transform.root().gameObject();
    if (root.m_Scene == m_KeptScene.get())
        return;
    std::unique_ptr<GameObject> owned = detail::Lifecycle::Detach(root);
    auto setScene = [&](auto& self, GameObject& o) -> void {
        o.m_Scene = m_KeptScene.get();
        for (auto& child : o.m_Transform.m_Children)
            self(self, *child);
    };
    setScene(setScene, root);
    m_KeptScene->m_Roots.push_back(std::move(owned));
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

}  // namespace engine
