#pragma once
// The program's trace: one line an event, stamped with game time and frame, read through
// subscriptions and a look at the screen after each frame. Its modules (TraceModule.h) each
// watch one mode or concern.

#include "Scenario.h"
#include "TraceModule.h"

#include "engine/core/Event.h"

#include <fmt/format.h>

#include <memory>
#include <ostream>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

class Trace {
public:
    /// Starts tracing the services, scene loads, ads, analytics, review requests, scheduled
    /// notifications, stored dates, quality levels, URL opens, quit requests and log lines.
    /// Make it once the game's data assets exist (the currency event is one).
    Trace(engine::Engine& engine, std::ostream& out);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    template <class... A>
    void Line(fmt::format_string<A...> format, A&&... args) {
        m_Sink.Line(format, std::forward<A>(args)...);
    }

    /// Tells the modules the frame has ended.
    void AfterFrame();
    void StepStarted(const Step& step);

private:
    TraceSink m_Sink;
    engine::Subscription m_SceneLoaded;
    std::vector<std::unique_ptr<TraceModule>> m_Modules;
};

}  // namespace app
