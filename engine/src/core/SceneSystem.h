#pragma once
// Scene loading: the registered scene builders, the active scene, the kept scene
// ("DontDestroyOnLoad") and the scene of object templates, loads finished in step 2 of the frame,
// and copies of object templates. The engine owns one.

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {
class Lifecycle;
class NavigationSystem;

class SceneSystem {
public:
    /// Makes the scenes of `engine`, creates objects through `lifecycle`, builds each loaded
    /// scene's mesh in `navigation` and raises `loaded` once a scene's objects are created.
    SceneSystem(Engine& engine, Lifecycle& lifecycle, NavigationSystem& navigation,
                Event<const Scene&>& loaded);
    ~SceneSystem();
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    void Register(const std::string& name, SceneBuilder builder);
    bool Has(const std::string& name) const { return m_Builders.contains(name); }
    void Load(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
    const std::shared_ptr<AsyncOperation>& pendingAsyncLoad() const { return m_PendingAsync; }
    /// Step 2 of the frame: the loads that are due.
    void FinishLoads();

    Scene& active() { return *m_Active; }
    Scene& kept() { return *m_Kept; }
    /// Where a new root object goes: the scene being built, else the active one.
    Scene& creationScene() { return m_Building ? *m_Building : *m_Active; }

    struct Placement {
        Vector3 position;
        Quaternion rotation;
    };
    /// A copy of the template under `parent`, at `placement` when one is given.
    GameObject& Copy(const Prefab& prefab, Transform* parent, const Placement* placement);
    GameObject& TemplateOf(const Prefab& prefab);
    void DontDestroyOnLoad(GameObject& object);

    /// Step 9 of the frame, after the destruction: the scenes loads left behind are freed.
    void FreeUnloadedScenes() { m_Unloaded.clear(); }
    /// The engine ends: every object of every scene is destroyed at once.
    void DestroyEveryObject();

private:
    void Activate(const std::string& name);

    Engine& m_Engine;
    Lifecycle& m_Lifecycle;
    NavigationSystem& m_Navigation;
    Event<const Scene&>& m_Loaded;
    std::map<std::string, SceneBuilder, std::less<>> m_Builders;
    std::unique_ptr<Scene> m_Active;
    std::unique_ptr<Scene> m_Kept;
    std::unique_ptr<Scene> m_Templates;
    std::map<const Prefab*, GameObject*> m_TemplateRoots;
    Scene* m_Building = nullptr;
    std::string m_PendingLoad;
    std::shared_ptr<AsyncOperation> m_PendingAsync;
    std::vector<std::unique_ptr<Scene>> m_Unloaded;
};

}  // namespace engine::detail
