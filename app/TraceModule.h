#pragma once
// What the trace is made of: one sink that stamps and writes its lines, and modules, each
// watching one mode or concern with its own state and subscriptions.

#include <fmt/format.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace engine {
class Engine;
}

namespace app {

/// Writes the trace's lines, each stamped with the game time and frame.
class TraceSink {
public:
    TraceSink(engine::Engine& engine, std::ostream& out) : m_Engine(engine), m_Out(out) {}

    template <class... A>
    void Line(fmt::format_string<A...> format, A&&... args) {
        Write(fmt::format(format, std::forward<A>(args)...));
    }
    void Write(const std::string& text);

    engine::Engine& engine() const { return m_Engine; }

private:
    engine::Engine& m_Engine;
    std::ostream& m_Out;
};

/// One part of the trace. It subscribes what lasts the run when made, and what a scene brings
/// when told of the scene; the trace tells its modules in the order of its list.
class TraceModule {
public:
    virtual ~TraceModule() = default;
    /// The scene before has gone; told before the new scene's "loaded" line.
    virtual void SceneLeft() {}
    /// Told after the new scene's "loaded" line.
    virtual void SceneLoaded() {}
    /// After each frame the scenario plays.
    virtual void FrameEnded() {}
};

// The modules' makers, each in the module's own file, in the order of Trace.cpp's list.
std::unique_ptr<TraceModule> MakeServicesTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakeSceneLoadingTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakePlayerTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakeMissionTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakeDefenseLevelTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakeTowersTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakeWeaponsTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakeDefenseInterfaceTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakeCourseTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakeCutscenesTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakeOpenWorldTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakeRunnerSelectTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakeRunnerTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakePagesTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakeCameraTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakeEffectsTrace(TraceSink& sink);
std::unique_ptr<TraceModule> MakeCurrenciesTrace(TraceSink& sink);

}  // namespace app
