/*
 * Keeps dates, spans and the clock on one scale: ticks of 100 nanoseconds, counted for dates from
 * 0001-01-01. Calendar fields are computed from day numbers, and a date converts to and from a
 * 64-bit form that also carries its kind. Clock reads the machine's time and offset when
 * constructed; SetNow and the Advance calls then move it, and local time is derived by adding the
 * offset to UTC.
 */
#include "engine/core/Clock.h"

#include "engine/core/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

// Bit 63 marks a local date, bit 62 a UTC one and neither an unspecified one; the low 62 bits hold
// the ticks.
constexpr std::uint64_t kLocalMask = 0x8000'0000'0000'0000;
constexpr std::uint64_t kUtcMask = 0x4000'0000'0000'0000;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
// Local values whose UTC form fell below 0 are stored wrapped below this ceiling.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000;
// Ticks of 1970-01-01 00:00, where the system clock counts from.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Days since 1970-01-01 of a proleptic Gregorian date (after H. Hinnant's civil algorithms).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, which puts the leap day last, so January and February count to
    // the year before.
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives era -1, where plain division would give 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
    // April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01, era is 4 and doe is 135080, so 584388 +
    // 135080 - 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of the day count before dividing by 365, which keeps the last day of
    // a leap year from spilling into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula of DaysFromCivil: doy 306 gives mp 10, which is January, day 1, and
    // the year returned goes up by one.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Comes to -719162 and links day numbers counted from 1970 with ticks counted from year 1.
constexpr std::int64_t kDaysBefore0001 = DaysFromCivil(1, 1, 1);

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay + kDaysBefore0001);
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

std::int64_t ClampTicks(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks);
}

/// The machine's offset from UTC now; 0 when the system cannot say.
TimeSpan MachineUtcOffset(std::time_t now) {
    std::tm local{};
    if (!localtime_r(&now, &local))
        return {};
    // tm_gmtoff is in seconds east of UTC, with daylight saving included.
    return TimeSpan::FromParts(0, 0, local.tm_gmtoff);
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // Beyond the range of dates either way, a span is as long as that range.
    constexpr double kLongest = static_cast<double>(DateTime::MaxTicks);
    // Clamped while still a double, since llround has no defined result for values that don't fit.
    // NaN passes through and is caught next.
    const double ticks =
        std::clamp(seconds * static_cast<double>(TicksPerSecond), -kLongest, kLongest);
    if (std::isnan(ticks))
        return {};
    // Clamped again as an integer, because MaxTicks may round up when converted to double.
    return TimeSpan{
        std::clamp<std::int64_t>(std::llround(ticks), -DateTime::MaxTicks, DateTime::MaxTicks)};
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : m_Ticks(ClampTicks(ticks)), m_Kind(kind) {}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, DateTimeKind kind) {
    // The month is tested before DaysInMonth uses it as a table index. 2024-02-29 passes,
    // 2023-02-29 returns nullopt.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return std::nullopt;
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
        kDaysBefore0001;
    return DateTime(days * TimeSpan::TicksPerDay + TimeSpan::FromParts(hour, minute, second).ticks,
                    kind);
}

DateTime DateTime::Now() {
    return Engine::Current().clock().Now();
}

DateTime DateTime::UtcNow() {
    return Engine::Current().clock().UtcNow();
}

int DateTime::Year() const {
    return CivilOf(m_Ticks).year;
}
int DateTime::Month() const {
    return CivilOf(m_Ticks).month;
}
int DateTime::Day() const {
    return CivilOf(m_Ticks).day;
}

std::string DateTime::ToString() const {
    const Civil date = CivilOf(m_Ticks);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", date.year, date.month, date.day,
                       Hour(), Minute(), Second());
}

std::int64_t DateTime::ToBinary(TimeSpan utcOffset) const {
    switch (m_Kind) {
        case DateTimeKind::Local: {
            // Local dates are stored as UTC, so a reader with another offset gets the same
            // instant. At offset +2h, 01:00 on 0001-01-01 becomes -1h; adding the ceiling makes it
            // positive and leaves the two kind bits clear.
            std::int64_t utc = m_Ticks - utcOffset.ticks;
            if (utc < 0)
                utc += kTicksCeiling;
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalMask);
        }
        case DateTimeKind::Utc:
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(m_Ticks) | kUtcMask);
        case DateTimeKind::Unspecified:
            break;
    }
    return m_Ticks;
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t binary, TimeSpan utcOffset) {
    const auto bits = static_cast<std::uint64_t>(binary);
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (bits & kLocalMask) {
        // A local time just after 0001-01-01 may have been wrapped below the ceiling.
        if (ticks > kTicksCeiling - TimeSpan::TicksPerDay)
            ticks -= kTicksCeiling;
        return DateTime(ticks + utcOffset.ticks, DateTimeKind::Local);
    }
    // Too many ticks are refused here, whereas the local branch above relies on the constructor's
    // clamp.
    if (ticks > MaxTicks)
        return std::nullopt;
    return DateTime(ticks, bits & kUtcMask ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

DateTime operator+(DateTime date, TimeSpan span) {
    // Kept within the range of dates, without overflowing on the way.
    const std::int64_t room = DateTime::MaxTicks - date.m_Ticks;
    const std::int64_t ticks = span.ticks > room            ? DateTime::MaxTicks
                               : span.ticks < -date.m_Ticks ? 0
                                                            : date.m_Ticks + span.ticks;
    return DateTime(ticks, date.m_Kind);
}

Clock::Clock() {
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    // A microsecond is 10 ticks.
    m_UtcTicks = kUnixEpochTicks + sinceEpoch * 10;
    m_UtcOffset = MachineUtcOffset(std::chrono::system_clock::to_time_t(now));
}

DateTime Clock::Now() const {
    const DateTime local = DateTime(m_UtcTicks, DateTimeKind::Local) + m_UtcOffset;
    // An offset changed near the end may not push local time past it.
    return local.ticks() > LastTicks ? DateTime(LastTicks, DateTimeKind::Local) : local;
}

std::int64_t Clock::FirstUtcTicks() const {
    // The first instant at which neither UTC nor local time is below 0: 0 for an offset of +2h,
    // and 5h for -5h, where local time is just 0.
    return std::max<std::int64_t>(0, -m_UtcOffset.ticks);
}

std::int64_t Clock::LastUtcTicks() const {
    // The same limit at the far end: +2h ends UTC two hours before LastTicks, while a negative
    // offset leaves it at LastTicks.
    return std::min(LastTicks, LastTicks - m_UtcOffset.ticks);
}

DateTime Clock::EarliestLocal() const {
    return DateTime(FirstUtcTicks() + m_UtcOffset.ticks, DateTimeKind::Local);
}

DateTime Clock::LatestLocal() const {
    return DateTime(LastUtcTicks() + m_UtcOffset.ticks, DateTimeKind::Local);
}

void Clock::SetNow(DateTime local) {
    m_UtcTicks = std::clamp(local.ticks() - m_UtcOffset.ticks, FirstUtcTicks(), LastUtcTicks());
    // Drops the carried fraction, so the next AdvanceSeconds counts from exactly the time set.
    m_PartTick = 0;
}

void Clock::Advance(TimeSpan span) {
    // The inner max covers a clock already past the last allowed instant, as a changed offset can
    // leave it: it stays put rather than moving back.
    if (span.ticks > 0)
        m_UtcTicks = std::min((UtcNow() + span).ticks(), std::max(m_UtcTicks, LastUtcTicks()));
}

void Clock::AdvanceSeconds(double seconds) {
    // Written this way round so that NaN is turned away as well.
    if (!(seconds > 0))
        return;
    // The fraction left over is carried to the next call, so short frames lose no time: steps of
    // 2.5 ticks advance the clock by 2, then 3.
    const double ticks = seconds * static_cast<double>(TimeSpan::TicksPerSecond) + m_PartTick;
    const double whole = std::min(std::floor(ticks), static_cast<double>(DateTime::MaxTicks));
    m_PartTick = ticks - std::floor(ticks);
    Advance(TimeSpan{static_cast<std::int64_t>(whole)});
}

}  // namespace engine
