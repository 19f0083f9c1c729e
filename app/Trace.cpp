/*
 * Stamps lines with game time and frame and drives the trace modules, which share one sink. The
 * constructor subscribes to scene loads, then builds the modules. A load runs SceneLeft on them
 * all, writes the "loaded" line, then runs SceneLoaded; AfterFrame passes on the frame's end in
 * the same list order.
 */
#include "Trace.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace app {

void TraceSink::Write(const std::string& text) {
    // Time 12.5 at frame 750 gives "[  12.500s f750  ] text". The flush per line keeps what was
    // written readable even if the program dies in the next frame.
    m_Out << fmt::format("[{:8.3f}s f{:<5}] {}\n", m_Engine.time(), m_Engine.frameCount(), text)
          << std::flush;
}

Trace::Trace(engine::Engine& engine, std::ostream& out) : m_Sink(engine, out) {
    m_SceneLoaded = engine.sceneLoaded.Subscribe([this](const engine::Scene& scene) {
        for (const auto& module : m_Modules)
            module->SceneLeft();
        Line("scene '{}' loaded", scene.name());
        for (const auto& module : m_Modules)
            module->SceneLoaded();
    });
    // The order they are told in, which is the order of their lines in a scene load or a frame.
    using Make = std::unique_ptr<TraceModule> (*)(TraceSink&);
    for (Make make : {
             MakeServicesTrace,
             MakeSceneLoadingTrace,
             MakePlayerTrace,
             MakeMissionTrace,
             MakeDefenseLevelTrace,
             MakeTowersTrace,
             MakeWeaponsTrace,
             MakeDefenseInterfaceTrace,
             MakeCourseTrace,
             MakeCutscenesTrace,
             MakeOpenWorldTrace,
             MakeRunnerSelectTrace,
             MakeRunnerTrace,
             MakePagesTrace,
             MakeCameraTrace,
             MakeEffectsTrace,
             MakeCurrenciesTrace,
         })
        m_Modules.push_back(make(m_Sink));
}

Trace::~Trace() = default;

void Trace::StepStarted(const Step& step) {
    Line("scenario line {}: {}", step.line, Excerpt(step.text));
}

void Trace::AfterFrame() {
    for (const auto& module : m_Modules)
        module->FrameEnded();
}

}  // namespace app
