#pragma once
// The engine: a façade over the subsystems it owns (the lifecycle of objects and components,
// the scheduler of routines and delayed calls, the scenes, the collision world with its particle
// collisions, navigation: internal classes in engine/src). It keeps the data assets, time, the
// random generator, the screen, the UI's event system and the tweens, and runs one frame per Step
// in a fixed order:
//   1 advance time, read input   2 finish due scene loads   3 first-frame steps
//   4 fixed steps                5 UI events, per-frame steps, tweens, then navigation (carves
//                                  land, agents move)
//   6 routines and delayed calls 7 late steps               8 end-of-frame routines
//   9 end-of-frame destruction
// Each fixed step is followed by a physics step and its contacts (Physics.h). Anything added while
// a list is walked is first handled in the next frame.

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Tween.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace detail {
class Lifecycle;
class NavigationSystem;
class ParticleCollisions;
struct PlatformState;
class SceneSystem;
class Scheduler;
}  // namespace detail
class EventSystem;

/// An object template: a builder that fills a fresh object tree.
class Prefab : public Asset {
public:
    using Builder = std::function<void(GameObject& root)>;
    explicit Prefab(Builder builder = {}) : build(std::move(builder)) {}
    Builder build;
};

class Engine {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 8;
    /// Frames an asynchronous load takes to reach 0.9.
    static constexpr int kAsyncLoadFrames = 3;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine game code runs in; throws when there is none.
    static Engine& Current();
    static bool Exists() { return s_Current != nullptr; }

    /// Runs one frame of `realDeltaSeconds` of real time.
    void Step(double realDeltaSeconds);

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    Scene& activeScene();
    /// Where kept objects live ("DontDestroyOnLoad").
    Scene& keptScene();
    /// The asynchronous load in progress, if any.
    const std::shared_ptr<AsyncOperation>& pendingAsyncLoad() const;
    /// Raised when a scene has been loaded and its objects created.
    Event<const Scene&> sceneLoaded;
    /// Calls `visit` for every object of the loaded scenes, depth-first.
    template <class F>
    void ForEachObject(F&& visit);

    // Data assets live for the whole run.
    template <class T, class... A>
    T& CreateAsset(std::string name, A&&... args) {
        auto asset = std::make_unique<T>(std::forward<A>(args)...);
        asset->set_name(std::move(name));
        T& ref = *asset;
        m_Assets.push_back(std::move(asset));
        return ref;
    }
    /// The first asset of type T with this name, or nullptr.
    template <class T>
    T* FindAsset(std::string_view name) const {
        for (const auto& a : m_Assets) {
            if (a->name() == name) {
                if (auto* t = dynamic_cast<T*>(a.get()))
                    return t;
            }
        }
        return nullptr;
    }

    /// Copies an object template: a new object tree under `parent` (or a new root of the
    /// active scene), whose creation steps run once the template's builder returns. The copy
    /// stands where the builder puts it, or at the position and rotation given.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    /// The template itself, to read what it carries: built once into a scene of its own, inactive,
    /// whose components are never created (no steps ever run on them).
    GameObject& TemplateOf(const Prefab& prefab);

    // Object lifetime.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // Time.
    float deltaTime() const { return m_InFixedStep ? kFixedDeltaTime : m_DeltaTime; }
    float unscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    float timeScale() const { return m_TimeScale; }
    /// Negative scales are 0. A scale that differs from the last is announced on
    /// `timeScaleChanged` at once.
    void set_timeScale(float scale);
    Event<float> timeScaleChanged;
    double time() const { return m_Time; }
    double realtimeSinceStartup() const { return m_RealTime; }
    int frameCount() const { return m_FrameCount; }
    /// Physics steps run so far: one after each fixed step.
    int physicsStepCount() const { return m_PhysicsStepCount; }
    int targetFrameRate() const { return m_TargetFrameRate; }
    void set_targetFrameRate(int fps) { m_TargetFrameRate = fps; }
    /// Where the last frame's time went, in seconds of the steady clock: the collision world's
    /// physics steps (contact delivery, which runs game code, not included) and the navigation
    /// step. For profiling; nothing in the game reads it.
    struct PhaseTimes {
        double physics = 0;
        double navigation = 0;
    };
    const PhaseTimes& lastFramePhaseTimes() const { return m_PhaseTimes; }

    RandomGenerator& random() { return m_Random; }
    /// The running tweens, advanced on game time after the per-frame steps.
    TweenRunner& tweens() { return m_Tweens; }

    /// The UI's event system (run in step 5 of each frame).
    EventSystem& eventSystem() { return *m_EventSystem; }
    // The screen, in pixels.
    int screenWidth() const { return m_ScreenWidth; }
    int screenHeight() const { return m_ScreenHeight; }
    /// A size below 1 pixel is refused with a logged error.
    void SetScreenSize(int width, int height);

    // Platform.
    /// The persistent data folder; the default one (see DefaultPersistentDataPath) unless set.
    const std::filesystem::path& persistentDataPath();
    /// Sets and creates the persistent data folder; only before the preferences are first used.
    void set_persistentDataPath(std::filesystem::path path);
    const std::string& deviceUniqueIdentifier();
    void set_deviceUniqueIdentifier(std::string id) { m_DeviceId = std::move(id); }
    int sleepTimeout() const { return m_SleepTimeout; }
    void set_sleepTimeout(int timeout) { m_SleepTimeout = timeout; }
    /// The preference store, read from the data folder on first use.
    PreferenceStore& preferences();
    /// The wall clock; it moves on with each frame's real time.
    Clock& clock() { return m_Clock; }

    /// The navigation mesh, its obstacles and agents; for the engine's own use (game code goes
    /// through Navigation.h).
    detail::NavigationSystem& navigation() { return *m_Navigation; }
    /// What the platform's services keep (ads, notifications, input, ...); for the engine's own
    /// use (game code goes through their static faces).
    detail::PlatformState& platformState() { return *m_PlatformState; }
    /// The routines and delayed calls; for the engine's own use (game code goes through
    /// Component).
    detail::Scheduler& scheduler() { return *m_Scheduler; }
    /// Creation, switching on and off, the frame lists and destruction; for the engine's own
    /// use.
    detail::Lifecycle& lifecycle() { return *m_Lifecycle; }
    /// The scenes, their loads and the copies of object templates; for the engine's own use.
    detail::SceneSystem& scenes() { return *m_Scenes; }
    /// The collision world, and the particle systems stepped after it; for the engine's own use
    /// (game code goes through Physics.h and Effects.h).
    detail::PhysicsWorld& physicsWorld() { return *m_Physics; }
    detail::ParticleCollisions& particleCollisions() { return *m_ParticleCollisions; }

private:
    static Engine* s_Current;

    // First, so it goes last: the colliders leave it as the scenes are torn down.
    std::unique_ptr<detail::PhysicsWorld> m_Physics;
    std::unique_ptr<detail::ParticleCollisions> m_ParticleCollisions;
    // Each subsystem goes before those it serves.
    std::unique_ptr<detail::NavigationSystem> m_Navigation;
    std::unique_ptr<detail::Scheduler> m_Scheduler;
    std::unique_ptr<detail::Lifecycle> m_Lifecycle;
    std::unique_ptr<detail::SceneSystem> m_Scenes;

    std::vector<std::unique_ptr<Asset>> m_Assets;

    /// The physics step after a fixed step, then its contacts delivered to both sides.
    void RunPhysicsStep();
    std::vector<Component*> m_ContactComponents;
    Collision m_CollisionRecord{nullptr, {}, {}};
    int m_PhysicsStepCount = 0;
    PhaseTimes m_PhaseTimes;

    RandomGenerator m_Random;
    std::unique_ptr<EventSystem> m_EventSystem;
    int m_ScreenWidth = 1920;
    int m_ScreenHeight = 1080;
    TweenRunner m_Tweens;
    std::filesystem::path m_PersistentDataPath;
    std::optional<std::string> m_DeviceId;
    std::unique_ptr<PreferenceStore> m_Preferences;
    std::unique_ptr<detail::PlatformState> m_PlatformState;
    Clock m_Clock;
    int m_SleepTimeout = -2;
    float m_TimeScale = 1;
    float m_DeltaTime = 0;
    float m_UnscaledDeltaTime = 0;
    double m_Time = 0;
    double m_RealTime = 0;
    double m_FixedAccumulator = 0;
    int m_FrameCount = 0;
    int m_TargetFrameRate = -1;
    bool m_InFixedStep = false;
};

template <class F>
void Engine::ForEachObject(F&& visit) {
    auto walk = [&](auto& self, GameObject& o) -> void {
        visit(o);
        for (int i = 0; i < o.transform().childCount(); ++i)
            self(self, o.transform().GetChild(i).gameObject());
    };
    for (Scene* scene : {&activeScene(), &keptScene()}) {
        const auto& roots = scene->rootObjects();
        for (std::size_t i = 0; i < roots.size(); ++i)
            walk(walk, *roots[i]);
    }
}

// The object calls game code makes, on the current engine.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);
void DontDestroyOnLoad(GameObject& object);
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

/// The first live component of type T on an active object of the loaded scenes.
template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (!found && o.alive() && o.activeInHierarchy())
            found = o.GetComponent<T>();
    });
    return found;
}

}  // namespace engine
