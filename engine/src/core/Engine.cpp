// Set-up and the frame: time, fixed steps, the frame lists and first-frame steps.
#include "core/EngineInternal.h"
#include "core/Lifecycle.h"
#include "core/SceneSystem.h"
#include "core/Scheduler.h"
#include "navigation/NavigationSystem.h"
#include "physics/ParticleCollisions.h"
#include "physics/PhysicsWorld.h"
#include "platform/PlatformState.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace engine {

// Set at the end of construction and cleared at the end of destruction, so Current still works in
// handlers that run while the engine shuts down.
Engine* Engine::s_Current = nullptr;

// ---------------------------------------------------------------------------------------------
// Set-up

Engine::Engine()
    : m_Physics(std::make_unique<detail::PhysicsWorld>()),
      m_ParticleCollisions(std::make_unique<detail::ParticleCollisions>()),
      m_Navigation(std::make_unique<detail::NavigationSystem>()),
      m_Scheduler(std::make_unique<detail::Scheduler>(*this)),
      m_Lifecycle(std::make_unique<detail::Lifecycle>(*m_Scheduler)),
      m_Scenes(
          std::make_unique<detail::SceneSystem>(*this, *m_Lifecycle, *m_Navigation, sceneLoaded)),
      m_EventSystem(std::make_unique<EventSystem>()),
      m_PlatformState(std::make_unique<detail::PlatformState>()) {
    // Throwing here skips the destructor, so the engine already running keeps its place in
    // s_Current.
    if (s_Current)
        throw std::logic_error("Only one engine may run at a time");
    s_Current = this;
}

// The order matters: objects go first, while the subsystems their handlers may use still exist.
// Then the scheduler is emptied, the dead objects are freed, and only after that are the assets
// released.
Engine::~Engine() {
    m_Scenes->DestroyEveryObject();
    m_Scheduler->Clear();
    m_Lifecycle->FreeDestroyed();
    m_Assets.clear();
    if (m_Preferences) {
        // Saved after the objects' handlers, so preferences they changed are included. It runs in
        // the guard because an exception leaving a destructor would end the program.
        Guarded("saving the preferences", [&] { m_Preferences->Save(); });
    }
    s_Current = nullptr;
}

void Engine::SetScreenSize(int width, int height) {
    // A bad size is refused whole, not clamped: 0x720 logs an error and leaves both old values in
    // place.
    if (width < 1 || height < 1) {
        Log::Error(
            fmt::format("A screen of {}x{} pixels has no room to show anything", width, height));
        return;
    }
    m_ScreenWidth = width;
    m_ScreenHeight = height;
}

void Engine::set_timeScale(float scale) {
    // Negative scales become 0. The event is raised only on a real change, so setting -1 while the
    // scale is already 0 raises nothing.
    scale = scale < 0 ? 0 : scale;
    if (scale == m_TimeScale)
        return;
    m_TimeScale = scale;
    timeScaleChanged.Raise(scale);
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    m_Scenes->Register(name, std::move(builder));
}
bool Engine::HasScene(const std::string& name) const {
    return m_Scenes->Has(name);
}
void Engine::LoadScene(const std::string& name) {
    m_Scenes->Load(name);
}
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    return m_Scenes->LoadAsync(name);
}
Scene& Engine::activeScene() {
    return m_Scenes->active();
}
Scene& Engine::keptScene() {
    return m_Scenes->kept();
}
const std::shared_ptr<AsyncOperation>& Engine::pendingAsyncLoad() const {
    return m_Scenes->pendingAsyncLoad();
}

GameObject& Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    return m_Scenes->Copy(prefab, parent, nullptr);
}
GameObject& Engine::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    const detail::SceneSystem::Placement placement{position, rotation};
    return m_Scenes->Copy(prefab, parent, &placement);
}
GameObject& Engine::TemplateOf(const Prefab& prefab) {
    return m_Scenes->TemplateOf(prefab);
}
void Engine::DontDestroyOnLoad(GameObject& object) {
    m_Scenes->DontDestroyOnLoad(object);
}

void Engine::Destroy(GameObject& object) {
    m_Lifecycle->Destroy(object);
}
void Engine::Destroy(Component& component) {
    m_Lifecycle->Destroy(component);
}
void Engine::DestroyImmediate(GameObject& object) {
    m_Lifecycle->DestroyImmediate(object);
}
void Engine::DestroyImmediate(Component& component) {
    m_Lifecycle->DestroyImmediate(component);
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
    m_PhaseTimes = {};
    // Negative and NaN times both fail the comparison and count as 0, so the clocks never run
    // backwards.
    const double real = realDeltaSeconds > 0 ? realDeltaSeconds : 0;
    ++m_FrameCount;
    m_UnscaledDeltaTime = static_cast<float>(real);
    // Game time is scaled and real time is not: at scale 0.5, a frame of 0.02 s adds 0.01 to
    // m_Time and 0.02 to m_RealTime.
    m_DeltaTime = static_cast<float>(real * m_TimeScale);
    m_Time += m_DeltaTime;
    m_RealTime += real;
    detail::BeginInputFrame();
    m_Clock.AdvanceSeconds(real);

    // 2. Scene loads.
    m_Scenes->FinishLoads();

    // 3. First-frame steps.
    m_Lifecycle->RunStarts();

    // 4. Fixed steps.
    m_FixedAccumulator += m_DeltaTime;
    int fixedSteps = 0;
    // Runs as many whole fixed steps as the gathered time covers and carries the rest over. If the
    // fixed step were 0.02, then 0.05 gathered would run two steps and keep 0.01. The epsilon lets
    // a step run that rounding left just short, which can carry a tiny negative rest.
    while (m_FixedAccumulator + detail::kTimeEpsilon >= kFixedDeltaTime &&
           fixedSteps < kMaxFixedStepsPerFrame) {
        m_FixedAccumulator -= kFixedDeltaTime;
        ++fixedSteps;
        m_InFixedStep = true;
        // FixedUpdate comes before the physics step, so what the components set there is in place
        // when physics runs.
        m_Lifecycle->RunFixedSteps();
        RunPhysicsStep();
        m_InFixedStep = false;
    }
    // Reached only when the step limit ended the loop. The whole backlog is dropped, so the fixed
    // steps fall behind m_Time instead of piling up over later frames.
    if (m_FixedAccumulator >= kFixedDeltaTime)
        m_FixedAccumulator = 0;  // no spiral after a long frame

    // 5. UI events, per-frame steps, the tweens, then navigation: obstacles switched on or off
    // land in the mesh, and agents move along their paths.
    m_EventSystem->Process();
    m_Lifecycle->RunUpdates();
    m_Tweens.Advance(m_DeltaTime);
    const auto navigationStart = std::chrono::steady_clock::now();
    // Inside the guard, so a failure here is logged and the routines, late steps and destruction
    // below still run.
    Guarded("the navigation step", [this] { m_Navigation->Step(m_DeltaTime); });
    m_PhaseTimes.navigation +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - navigationStart).count();

    // 6. Routines and delayed calls.
    m_Scheduler->ResumeRoutines(false);
    // Routines and delayed calls both come before the late steps, so LateUpdate sees what they
    // changed this frame.
    m_Scheduler->RunDelayedCalls();

    // 7. Late steps.
    m_Lifecycle->RunLateSteps();

    // 8. End-of-frame routines.
    m_Scheduler->ResumeRoutines(true);

    // 9. End-of-frame destruction.
    m_Lifecycle->RunScheduledDestruction();
    // Comes after the scheduled destruction because Detach still reaches the roots of an object's
    // scene through m_Scene.
    m_Scenes->FreeUnloadedScenes();
}

}  // namespace engine
