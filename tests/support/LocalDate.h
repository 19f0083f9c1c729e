#pragma once
// A wall-clock date in the machine's local time, for tests that set the engine's clock, and a
// time zone set for the process while a test needs it.

#include "engine/core/Clock.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testsupport {

inline engine::DateTime Local(int year, int month, int day, int hour, int minute = 0,
                              int second = 0) {
    return *engine::DateTime::FromParts(year, month, day, hour, minute, second,
                                        engine::DateTimeKind::Local);
}

/// The process's time zone while it lives: a TZ value such as "<+14>-14" (14 hours ahead of
/// UTC; POSIX counts the other way). Clocks made meanwhile take its offset.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ"))
            m_Old = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (m_Old)
            ::setenv("TZ", m_Old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> m_Old;
};

}  // namespace testsupport
