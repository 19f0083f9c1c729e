/*
 * Sends a log line to stderr, unless muted, and then to the registered sinks. One shared state
 * holds the sinks, the next id and the mute switch; nothing here locks it, so calls must not
 * overlap between threads. LogCapture is a scoped user of the same functions: it adds a sink that
 * records the lines and may mute stderr, and its destructor undoes both.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    // Shared, so a line being written keeps a sink alive that removes itself meanwhile.
    std::shared_ptr<Log::Sink> sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool muted = false;
};

// Built at the first call, so a line logged while other statics are being set up finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    LogEntry entry{level, std::string(text)};
    if (!state.muted) {
        fmt::print(stderr, "{}: {}\n", ToString(level), entry.text);
    }
    // A sink may add or remove sinks: the line goes to the sinks there when it was written
    // that are still there when their turn comes.
    const std::vector<SinkEntry> sinks = state.sinks;
    for (const SinkEntry& s : sinks) {
        const bool registered = std::any_of(state.sinks.begin(), state.sinks.end(),
                                            [&](const SinkEntry& e) { return e.id == s.id; });
        if (registered)
            (*s.sink)(entry);
    }
}

void Log::SetStderrMuted(bool muted) {
    State().muted = muted;
}
bool Log::stderrMuted() {
    return State().muted;
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    // Ids count up and are not handed out again, so a stale id can't remove a later sink.
    const int id = state.nextId++;
    state.sinks.push_back({id, std::make_shared<Sink>(std::move(sink))});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& s) { return s.id == id; });
}

LogCapture::LogCapture(bool echoToStderr) : m_WasMuted(Log::stderrMuted()) {
    if (!echoToStderr)
        Log::SetStderrMuted(true);
    // The sink keeps this object's address: the capture must stay in place until its destructor
    // removes the sink.
    m_SinkId = Log::AddSink([this](const LogEntry& e) { m_Entries.push_back(e); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(m_SinkId);
    // Puts back the setting found at construction, so nested captures have to end in reverse
    // order.
    Log::SetStderrMuted(m_WasMuted);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : m_Entries) {
        if (e.level == level && e.text.find(text) != std::string::npos)
            return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : m_Entries)
        n += e.level == level ? 1 : 0;
    return n;
}

}  // namespace engine
