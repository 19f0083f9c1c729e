// Set-up and the frame: time, fixed steps, the frame lists and first-frame steps.
#include "EngineInternal.h"
#include "NavigationSystem.h"
#include "PhysicsWorld.h"
#include "Scheduler.h"

#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Time.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace engine {

Engine* Engine::s_Current = nullptr;

// ---------------------------------------------------------------------------------------------
// Set-up

Engine::Engine()
    : m_Physics(std::make_unique<detail::PhysicsWorld>()),
      m_Scheduler(std::make_unique<detail::Scheduler>(*this)),
      m_ActiveScene(std::make_unique<Scene>("")),
      m_KeptScene(std::make_unique<Scene>("DontDestroyOnLoad")),
      m_TemplateScene(std::make_unique<Scene>("Templates")),
      m_Navigation(std::make_unique<detail::NavigationSystem>()),
      m_EventSystem(std::make_unique<EventSystem>()) {
    // A constructor that throws gets no destructor call, so `s_Current` still points at the engine
    // already running.
    if (s_Current)
        throw std::logic_error("Only one engine may run at a time");
    s_Current = this;
    // Nothing held or touched carries over from an engine that ran before.
    Input::Reset();
}

Engine::~Engine() {
    for (Scene* scene : {m_ActiveScene.get(), m_KeptScene.get(), m_TemplateScene.get()}) {
        // Takes the front root anew each time, because destroying one object may remove or create
        // others. The bound ends the loop should destruction keep creating objects.
        for (int guard = 0; !scene->m_Roots.empty() && guard < 1'000'000; ++guard) {
            DestroyImmediate(*scene->m_Roots.front());
        }
    }
    m_Scheduler->Clear();
    m_DeadObjects.clear();
    m_DeadComponents.clear();
    m_Assets.clear();
    if (m_Preferences) {
        Guarded("saving the preferences", [&] { m_Preferences->Save(); });
    }
    // Cleared last, so code run by the teardown above can still reach Engine::Current().
    s_Current = nullptr;
}

void Engine::SetScreenSize(int width, int height) {
    // A refused size leaves the previous one in force.
    if (width < 1 || height < 1) {
        Log::Error(
            fmt::format("A screen of {}x{} pixels has no room to show anything", width, height));
        return;
    }
    m_ScreenWidth = width;
    m_ScreenHeight = height;
}

void Engine::set_timeScale(float scale) {
    // A negative scale counts as 0. Setting the scale it already has raises no event, so -2 on a
    // paused engine does nothing.
    scale = scale < 0 ? 0 : scale;
    if (scale == m_TimeScale)
        return;
    m_TimeScale = scale;
    timeScaleChanged.Raise(scale);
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
    // A negative step counts as 0, so time never runs backwards.
    const double real = realDeltaSeconds > 0 ? realDeltaSeconds : 0;
    ++m_FrameCount;
    m_UnscaledDeltaTime = static_cast<float>(real);
    // Game time is scaled, real time is not: at scale 0.5 a frame of 0.02 s adds 0.01 to `m_Time`
    // and 0.02 to `m_RealTime`.
    m_DeltaTime = static_cast<float>(real * m_TimeScale);
    m_Time += m_DeltaTime;
    m_RealTime += real;
    detail::BeginInputFrame();
    m_Clock.AdvanceSeconds(real);

    // 2. Scene loads.
    FinishSceneLoads();

    // 3. First-frame steps.
    RunStarts();

    // 4. Fixed steps.
    m_FixedAccumulator += m_DeltaTime;
    int fixedSteps = 0;
    // Runs as many whole fixed steps as the saved-up time holds and keeps the rest: were a step
    // 0.02 s, 0.05 s would give two and carry 0.01. The epsilon lets a step run when rounding
    // leaves the sum a hair short.
    while (m_FixedAccumulator + detail::kTimeEpsilon >= kFixedDeltaTime &&
           fixedSteps < kMaxFixedStepsPerFrame) {
        m_FixedAccumulator -= kFixedDeltaTime;
        ++fixedSteps;
        m_InFixedStep = true;
        RunFrameList<kFixed>();
        RunPhysicsStep();
        m_InFixedStep = false;
    }
    // True only when the step limit ended the loop; the time still owed is then dropped.
    if (m_FixedAccumulator >= kFixedDeltaTime)
        m_FixedAccumulator = 0;  // no spiral after a long frame

    // 5. UI events, per-frame steps, the tweens, then navigation: obstacles switched on or off
    // land in the mesh, and agents move along their paths.
    m_EventSystem->Process();
    RunFrameList<kUpdate>();
    // After the Update calls, so a tween started in one of them already advances this frame.
    m_Tweens.Advance(m_DeltaTime);
    const auto navigationStart = std::chrono::steady_clock::now();
    Guarded("the navigation step", [this] { m_Navigation->Step(m_DeltaTime); });
    m_PhaseTimes.navigation +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - navigationStart).count();

    // 6. Routines and delayed calls.
    m_Scheduler->ResumeRoutines(false);
    m_Scheduler->RunDelayedCalls();

    // 7. Late steps.
    RunFrameList<kLate>();

    // 8. End-of-frame routines.
    m_Scheduler->ResumeRoutines(true);

    // 9. End-of-frame destruction.
    RunScheduledDestruction();
}

// The count is taken once, so a component added during the pass waits for the next one. One
// removed meanwhile leaves a null slot, which keeps the other indices valid until the list is
// compacted at the end.
template <int List>
void Engine::RunFrameList() {
    auto& list = m_FrameLists[List];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c)
            continue;
        // Caught for each component, so one that throws is reported and the rest still get their
        // step.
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

// Closes the gaps and keeps the order: A, null, C becomes A, C, and C's stored index goes from 2
// to 1. It moves entries, so it must not run while the list is being walked.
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
        // Each bit of `m_Steps` stands for one list: 0 FixedUpdate, 1 Update, 2 LateUpdate, so 6
        // joins the last two. An index of -1 means not listed, which prevents a double entry.
        if ((c.m_Steps & (1u << list)) && c.m_ListIndex[list] < 0) {
            c.m_ListIndex[list] = static_cast<std::int32_t>(m_FrameLists[list].size());
            m_FrameLists[list].push_back(&c);
        }
    }
}

void Engine::RemoveFromFrameList(Component& c, int list) {
    if (c.m_ListIndex[list] < 0)
        return;
    // Emptied rather than erased, since a pass may be walking the list. Added again, the component
    // goes to the end.
    m_FrameLists[list][static_cast<std::size_t>(c.m_ListIndex[list])] = nullptr;
    c.m_ListIndex[list] = -1;
    m_FrameListDirty[list] = true;
}

void Engine::RemoveFromFrameLists(Component& c) {
    for (int list = 0; list < 3; ++list)
        RemoveFromFrameList(c, list);
}

void Engine::RunStarts() {
    // A component queued by a Start below goes into the other list and gets its turn at the next
    // call.
    std::swap(m_StartQueue, m_StartBatch);
    for (const Ref<Component>& ref : m_StartBatch) {
        Component* c = ref.get();
        if (!c)
            continue;
        // Cleared before the checks, so a component skipped because it is off can be queued again
        // later.
        c->m_StartQueued = false;
        if (!c->m_IsOn || c->m_Started)
            continue;
        if (c->m_DestroyScheduled || detail::IsDoomed(*c->m_GameObject))
            continue;
        // Set before the call, so Start is not run a second time even if it throws.
        c->m_Started = true;
        detail::Call(*c, "Start", [c] { c->Start(); });
        // Start may have switched its own component off. One still on joins the lists before this
        // frame's passes, so its first Update comes in the same frame.
        if (c->m_IsOn)
            AddToFrameLists(*c);
    }
    m_StartBatch.clear();
}

}  // namespace engine
