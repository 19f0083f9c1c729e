#pragma once
// Scenes: a named set of root objects built by a registered builder, loaded by name.

#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class Scene {
public:
    Scene(std::string name, Engine& engine) : m_Engine(&engine), m_Name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return m_Name; }
    /// The engine the scene belongs to: its objects' engine.
    Engine& engine() const { return *m_Engine; }
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return m_Roots; }

private:
    friend class Transform;
    friend class GameObject;
    friend class detail::Lifecycle;
    friend class detail::SceneSystem;
    Engine* m_Engine;
    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

/// Builds a scene's objects; creation handlers run once it returns.
using SceneBuilder = std::function<void()>;

/// A scene load in progress. Progress runs up to 0.9 while loading; it holds there until
/// `allowSceneActivation` is true, then the scene becomes active and progress reaches 1.
class AsyncOperation {
public:
    float progress() const { return m_Progress; }
    bool isDone() const { return m_IsDone; }
    bool allowSceneActivation() const { return m_AllowSceneActivation; }
    void set_allowSceneActivation(bool allow) { m_AllowSceneActivation = allow; }
    const std::string& sceneName() const { return m_SceneName; }

private:
    friend class detail::SceneSystem;
    std::string m_SceneName;
    float m_Progress = 0;
    bool m_IsDone = false;
    bool m_AllowSceneActivation = true;
    int m_FramesLoading = 0;
};

/// The scene calls game code makes; they act on the current engine.
struct SceneManager {
    /// Loads a registered scene at the start of the next frame. An unknown name is logged
    /// and nothing changes.
    static void LoadScene(const std::string& name);
    /// Starts an asynchronous load; nullptr (and an error logged) for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene& GetActiveScene();
};

}  // namespace engine
