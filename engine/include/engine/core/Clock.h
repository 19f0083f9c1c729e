#pragma once
// The wall clock: dates and times as game code reads them (local and UTC now), owned by the
// engine. It moves on with each frame's real time; tests and scenarios set it and move it
// forward, so timers of hours and days can be played in moments.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// A signed span of time in 100-nanosecond ticks.
struct TimeSpan {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    std::int64_t ticks = 0;

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan{ticks}; }
    static constexpr TimeSpan FromParts(std::int64_t hours, std::int64_t minutes,
                                        std::int64_t seconds) {
        return TimeSpan{hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond};
    }
    static constexpr TimeSpan FromMinutes(std::int64_t minutes) {
        return TimeSpan{minutes * TicksPerMinute};
    }
    static TimeSpan FromSeconds(double seconds);

    // Components, truncated toward zero: a span of -90 minutes has Hours -1 and Minutes -30.
    int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
    friend TimeSpan operator-(TimeSpan a) { return {-a.ticks}; }
    friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

/// Whether a date is a local time, a UTC time or one with no time zone.
enum class DateTimeKind { Unspecified, Utc, Local };

/// A date and time: 100-nanosecond ticks since 0001-01-01 00:00, with its kind. Comparing and
/// subtracting read the ticks only, whatever the kinds.
class DateTime {
public:
    /// 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    /// Ticks outside 0..MaxTicks are clamped into it.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    /// The date of those parts, or nothing when they name no date (month 13, 30 February...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    /// Now by the current engine's clock.
    static DateTime Now();
    static DateTime UtcNow();

    std::int64_t ticks() const { return m_Ticks; }
    DateTimeKind kind() const { return m_Kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerSecond % 60); }

    /// "2024-05-01 10:00:00".
    std::string ToString() const;

    /// The stored binary form: an unspecified date is its plain tick count; a UTC one has bit
    /// 62 set; a local one is turned to UTC with `utcOffset` and has bit 63 set, so it reads as
    /// a negative number.
    std::int64_t ToBinary(TimeSpan utcOffset) const;
    /// Reads the binary form back, a local value into local time with `utcOffset`; nothing for
    /// a value that holds no date.
    static std::optional<DateTime> FromBinary(std::int64_t binary, TimeSpan utcOffset);

    /// Clamped to the range of dates.
    friend DateTime operator+(DateTime date, TimeSpan span);
    friend DateTime operator-(DateTime date, TimeSpan span) { return date + -span; }
    friend TimeSpan operator-(DateTime a, DateTime b) { return {a.m_Ticks - b.m_Ticks}; }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_Ticks == b.m_Ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) {
        return a.m_Ticks <=> b.m_Ticks;
    }

private:
    std::int64_t m_Ticks = 0;
    DateTimeKind m_Kind = DateTimeKind::Unspecified;
};

/// The engine's wall clock. It starts at the machine's date in the machine's time zone and
/// runs with real time; it can be set to any date in its range and moved forward.
///
/// Its range: 0001-01-01 00:00:00 to 9999-12-31 23:59:59 in local time and in UTC alike, so in
/// a zone ahead of UTC its local time starts that many hours after midnight of 0001-01-01, and
/// in one behind it ends that many hours before the last second. At the end it stands still.
/// Its last moment is a second short of the last date: a timer whose next moment could not be
/// represented (added up, it is clamped to DateTime::MaxTicks) is never due.
class Clock {
public:
    /// 9999-12-31 23:59:59.
    static constexpr std::int64_t LastTicks = DateTime::MaxTicks - (TimeSpan::TicksPerSecond - 1);

    Clock();

    /// The first and last local times of the range, in the current time zone.
    DateTime EarliestLocal() const;
    DateTime LatestLocal() const;
    bool Covers(DateTime local) const { return local >= EarliestLocal() && local <= LatestLocal(); }

    DateTime UtcNow() const { return DateTime(m_UtcTicks, DateTimeKind::Utc); }
    DateTime Now() const;
    /// The local time zone: local time = UTC + offset.
    TimeSpan utcOffset() const { return m_UtcOffset; }
    void set_utcOffset(TimeSpan offset) { m_UtcOffset = offset; }

    /// Sets the local date and time (an unspecified date is read as local), clamped to the range.
    void SetNow(DateTime local);
    /// Moves the clock forward, at most to the end of its range; a negative span is ignored (set
    /// it to go back).
    void Advance(TimeSpan span);
    /// The frame's real time; parts of a tick add up.
    void AdvanceSeconds(double seconds);

private:
    /// The range in UTC ticks, for the current time zone.
    std::int64_t FirstUtcTicks() const;
    std::int64_t LastUtcTicks() const;

    std::int64_t m_UtcTicks = 0;
    double m_PartTick = 0;
    TimeSpan m_UtcOffset{};
};

}  // namespace engine
