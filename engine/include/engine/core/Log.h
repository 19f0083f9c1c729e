#pragma once
// Logging at three levels to standard error, with sinks that tests and the trace read.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Standard error gets every line unless muted (tests and `--quiet` mute it).
    static void SetStderrMuted(bool muted);
    static bool stderrMuted();

    /// Adds a sink; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

/// Records every log line while it lives; mutes standard error unless told to echo.
class LogCapture {
public:
    explicit LogCapture(bool echoToStderr = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return m_Entries; }
    /// True when a line of that level contains `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { m_Entries.clear(); }

private:
    std::vector<LogEntry> m_Entries;
    int m_SinkId;
    bool m_WasMuted;
};

const char* ToString(LogLevel level);

}  // namespace engine
