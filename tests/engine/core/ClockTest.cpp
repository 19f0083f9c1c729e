// The wall clock and its dates: calendar parts, the stored binary form of local and
// unspecified dates, time-span components, and a clock that runs with real frame time and is
// set and moved forward.

#include "engine/core/Clock.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace {
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// Builds dates, time spans and clock settings with known answers and compares the results to the
// tick or to the printed text. Date() supplies the dates throughout and reports a failure when its
// parts name no date. The calendar, binary and span tests work on plain values, many of them fed
// from tables of cases. The clock tests share the engine fixture: they set engine.clock(), let
// frames pass, and read the result through DateTime::Now() and DateTime::UtcNow(). Where a test
// needs a time-zone offset, it sets that before the time.
DateTime Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
              DateTimeKind kind = DateTimeKind::Unspecified) {
    const auto date = DateTime::FromParts(year, month, day, hour, minute, second, kind);
    EXPECT_TRUE(date) << year << "-" << month << "-" << day;
    return date.value_or(DateTime());
}

constexpr TimeSpan kTwoHoursEast = TimeSpan::FromParts(2, 0, 0);

TEST(DateTimeTest, TicksCountFromTheFirstDayOfYearOne) {
    EXPECT_EQ(Date(1, 1, 1).ticks(), 0);
    // 719,162 days lie between 0001-01-01 and this date; at 864,000,000,000 ticks a day, or
    // 10,000,000 a second, that gives the number.
    EXPECT_EQ(Date(1970, 1, 1).ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(Date(2024, 5, 1, 8).ticks(), 638'501'472'000'000'000);
    // Date() goes no finer than a second, so the other 9,999,999 ticks of the last second are
    // added to reach MaxTicks, which is itself a valid tick count.
    EXPECT_EQ(Date(9999, 12, 31, 23, 59, 59).ticks() + TimeSpan::TicksPerSecond - 1,
              DateTime::MaxTicks);
}

TEST(DateTimeTest, PartsReadBackAndPrint) {
    const DateTime leapDay = Date(2024, 2, 29, 15, 59, 30, DateTimeKind::Local);
    EXPECT_EQ(leapDay.Year(), 2024);
    EXPECT_EQ(leapDay.Month(), 2);
    EXPECT_EQ(leapDay.Day(), 29);
    EXPECT_EQ(leapDay.Hour(), 15);
    EXPECT_EQ(leapDay.Minute(), 59);
    EXPECT_EQ(leapDay.Second(), 30);
    EXPECT_EQ(leapDay.kind(), DateTimeKind::Local);
    EXPECT_EQ(leapDay.ToString(), "2024-02-29 15:59:30");
    // 15:59:30 plus 8:00:30 is exactly 24:00:00, so the carry runs through seconds, minutes and
    // hours and then over the leap day into March.
    EXPECT_EQ((leapDay + TimeSpan::FromParts(8, 0, 30)).ToString(), "2024-03-01 00:00:00");
}

struct NoDate {
    int year, month, day, hour, minute, second;
};

void PrintTo(const NoDate& d, std::ostream* os) {
    *os << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << d.minute << ":"
        << d.second;
}

class NoDateTest : public testing::TestWithParam<NoDate> {};

TEST_P(NoDateTest, PartsThatNameNoDateGiveNothing) {
    const NoDate& d = GetParam();
    EXPECT_FALSE(DateTime::FromParts(d.year, d.month, d.day, d.hour, d.minute, d.second));
}

// Each row breaks a single rule. 1900 divides by 100 but not by 400, so it has no 29 February;
// years run from 1 to 9999; hour 24 and second 60 are refused, not carried over.
INSTANTIATE_TEST_SUITE_P(Calendar, NoDateTest,
                         testing::Values(NoDate{2023, 2, 29, 0, 0, 0}, NoDate{1900, 2, 29, 0, 0, 0},
                                         NoDate{2024, 13, 1, 0, 0, 0}, NoDate{2024, 4, 31, 0, 0, 0},
                                         NoDate{0, 1, 1, 0, 0, 0}, NoDate{10000, 1, 1, 0, 0, 0},
                                         NoDate{2024, 1, 1, 24, 0, 0}, NoDate{2024, 1, 1, 0, 60, 0},
                                         NoDate{2024, 1, 1, 0, 0, 60},
                                         NoDate{2024, 1, 0, 0, 0, 0}));

TEST(DateTimeTest, AddingStopsAtTheEndsOfTheCalendar) {
    const DateTime late = Date(9999, 12, 31);
    EXPECT_EQ((late + TimeSpan::FromParts(48, 0, 0)).ticks(), DateTime::MaxTicks);
    // 0001-01-02 is one day after tick 0, so taking two days off would give a negative count; it
    // stops at 0.
    EXPECT_EQ((Date(1, 1, 2) - TimeSpan::FromParts(48, 0, 0)).ticks(), 0);
    // The plain sum, about 3.16e18 + 9.22e18, does not fit in 64 signed bits, so the limit has to
    // be applied without first overflowing.
    EXPECT_EQ((late + TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::max())).ticks(),
              DateTime::MaxTicks);
    EXPECT_EQ((late - TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::max())).ticks(), 0);
}

TEST(DateTimeTest, ComparingAndSubtractingReadTheTicksWhateverTheKinds) {
    const DateTime local = Date(2024, 5, 1, 10, 0, 0, DateTimeKind::Local);
    const DateTime plain = Date(2024, 5, 1, 10);
    EXPECT_EQ(local, plain);
    EXPECT_EQ((local - Date(2024, 4, 30, 9)).ticks, TimeSpan::FromParts(25, 0, 0).ticks);
    EXPECT_LT(plain, Date(2024, 5, 1, 10, 0, 1));
}

// The binary form, as the preference store keeps dates.

struct BinaryCase {
    const char* name;
    DateTime date;
    // Used both for writing and for reading back. The Utc and Unspecified cases carry an offset
    // too, and their numbers show that it does not shift them.
    TimeSpan utcOffset;
    std::int64_t binary;
};

void PrintTo(const BinaryCase& c, std::ostream* os) {
    *os << c.name;
}

class DateBinaryTest : public testing::TestWithParam<BinaryCase> {};

TEST_P(DateBinaryTest, IsTheDocumentedNumberAndReadsBackAsTheSameDate) {
    const BinaryCase& c = GetParam();
    EXPECT_EQ(c.date.ToBinary(c.utcOffset), c.binary);
    const auto back = DateTime::FromBinary(c.binary, c.utcOffset);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ticks(), c.date.ticks());
    EXPECT_EQ(back->kind(), c.date.kind());
}

constexpr std::int64_t kLocalBit = std::numeric_limits<std::int64_t>::min();

// LocalTwoHoursEast: 10:00 less two hours is 08:00 UTC, 638,501,472,000,000,000 ticks; setting the
// top bit takes 9,223,372,036,854,775,808 from that and leaves the negative number given.
// LocalBeforeTheCalendarInUtc: 01:00 less two hours is minus one hour, so 36,000,000,000 is taken
// from 0x4000'0000'0000'0000 to stay within the low 62 bits. A Utc date has the second-highest bit
// set instead of the top one.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateBinaryTest,
    testing::Values(
        // A date without a time zone is its plain tick count.
        BinaryCase{"UnspecifiedEpoch", Date(1970, 1, 1), kTwoHoursEast, 621'355'968'000'000'000},
        // A local time is stored as UTC with the top bit set: a negative number.
        BinaryCase{"LocalTwoHoursEast", Date(2024, 5, 1, 10, 0, 0, DateTimeKind::Local),
                   kTwoHoursEast, -8'584'870'564'854'775'808},
        BinaryCase{"LocalAtUtc", Date(2024, 5, 1, 8, 0, 0, DateTimeKind::Local), TimeSpan{},
                   -8'584'870'564'854'775'808},
        // Just after year one, east of UTC, the UTC form falls before the calendar: it wraps.
        BinaryCase{"LocalBeforeTheCalendarInUtc", Date(1, 1, 1, 1, 0, 0, DateTimeKind::Local),
                   kTwoHoursEast,
                   kLocalBit | (0x4000'0000'0000'0000 - TimeSpan::FromParts(1, 0, 0).ticks)},
        BinaryCase{"Utc", Date(2024, 5, 1, 8, 0, 0, DateTimeKind::Utc), kTwoHoursEast,
                   0x4000'0000'0000'0000 | 638'501'472'000'000'000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimeTest, ALocalDateReadsBackInTheDevicesTimeZone) {
    const std::int64_t stored =
        Date(2024, 5, 1, 10, 0, 0, DateTimeKind::Local).ToBinary(kTwoHoursEast);
    // The same moment, read on a device at UTC+5.
    const auto read = DateTime::FromBinary(stored, TimeSpan::FromParts(5, 0, 0));
    ASSERT_TRUE(read);
    // 10:00 at UTC+2 was stored as 08:00 UTC, and adding the reader's five hours gives 13:00.
    EXPECT_EQ(read->ToString(), "2024-05-01 13:00:00");
}

TEST(DateTimeTest, ANumberBeyondTheCalendarIsNoDate) {
    EXPECT_FALSE(DateTime::FromBinary(DateTime::MaxTicks + 1, TimeSpan{}));
    // All 62 tick bits are set but neither of the two kind bits is, so this is an unspecified date
    // far past MaxTicks. It is not taken for a wrapped value just below zero, as a local one may
    // be.
    EXPECT_FALSE(DateTime::FromBinary(0x3FFF'FFFF'FFFF'FFFF, TimeSpan{}));
}

// Time spans.

struct SpanCase {
    TimeSpan span;
    int days, hours, minutes, seconds;
};

void PrintTo(const SpanCase& c, std::ostream* os) {
    *os << c.span.ticks << " ticks";
}

class TimeSpanTest : public testing::TestWithParam<SpanCase> {};

TEST_P(TimeSpanTest, ComponentsAreTruncatedTowardZero) {
    const SpanCase& c = GetParam();
    EXPECT_EQ(c.span.Days(), c.days);
    EXPECT_EQ(c.span.Hours(), c.hours);
    EXPECT_EQ(c.span.Minutes(), c.minutes);
    EXPECT_EQ(c.span.Seconds(), c.seconds);
}

// 7509.9 seconds is 2:05:09 with the fraction dropped. Minus 90 minutes gives -1 hour and -30
// minutes, both with the span's sign, and minus half a second gives 0, where rounding down would
// give -1.
INSTANTIATE_TEST_SUITE_P(Spans, TimeSpanTest,
                         testing::Values(SpanCase{TimeSpan::FromParts(2, 5, 9), 0, 2, 5, 9},
                                         SpanCase{TimeSpan::FromSeconds(7509.9), 0, 2, 5, 9},
                                         SpanCase{TimeSpan::FromParts(13 * 24 + 23, 0, 0), 13, 23,
                                                  0, 0},
                                         SpanCase{TimeSpan::FromParts(27, 0, 0), 1, 3, 0, 0},
                                         SpanCase{TimeSpan::FromMinutes(-90), 0, -1, -30, 0},
                                         SpanCase{TimeSpan::FromSeconds(-0.5), 0, 0, 0, 0}));

TEST(TimeSpanTest, SecondsBeyondTheCalendarAreAsLongAsIt) {
    // Converting a double this large to an integer is undefined in C++, so it must be limited
    // first.
    EXPECT_EQ(TimeSpan::FromSeconds(1e300).ticks, DateTime::MaxTicks);
    EXPECT_EQ(TimeSpan::FromSeconds(-1e300).ticks, -DateTime::MaxTicks);
    // NaN compares false with both limits, so a range check alone does not catch it.
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()).ticks, 0);
}

// The engine's clock.

using ClockTest = testsupport::EngineTest;

TEST_F(ClockTest, StartsAtTheMachinesDate) {
    const DateTime now = DateTime::Now();
    EXPECT_GE(now.Year(), 2024);
    EXPECT_EQ(now.kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::UtcNow().kind(), DateTimeKind::Utc);
    // Now() and UtcNow() are separate readings, yet they must differ by exactly the offset, so the
    // clock may not move between two calls within a frame.
    EXPECT_EQ((now - DateTime::UtcNow()).ticks, engine.clock().utcOffset().ticks);
}

TEST_F(ClockTest, SetToALocalTimeItKeepsTheUtcTimeApartByTheOffset) {
    engine.clock().set_utcOffset(kTwoHoursEast);
    // The date is of unspecified kind and is taken as local time.
    engine.clock().SetNow(Date(2024, 5, 1, 10));
    EXPECT_EQ(DateTime::Now().ToString(), "2024-05-01 10:00:00");
    EXPECT_EQ(DateTime::UtcNow().ToString(), "2024-05-01 08:00:00");
}

TEST_F(ClockTest, RunsWithRealFrameTimeEvenWhileGameTimeStands) {
    engine.clock().SetNow(Date(2024, 5, 1, 10));
    engine.set_timeScale(0);
    Frames(30, 1.0 / 30.0);
    // Thirty frames of 1/30 second make 10,000,000 ticks. One frame is 333,333.33 ticks, so
    // dropping the fraction each time would lose about ten ticks and miss the tolerance of one.
    EXPECT_NEAR(static_cast<double>((DateTime::Now() - Date(2024, 5, 1, 10)).ticks),
                static_cast<double>(TimeSpan::TicksPerSecond), 1.0);
    Frames(90, 1.0 / 30.0);
    EXPECT_EQ(DateTime::Now().ToString(), "2024-05-01 10:00:03");
}

TEST_F(ClockTest, MovesForwardButNotBack) {
    engine.clock().SetNow(Date(2024, 5, 1, 10));
    engine.clock().Advance(TimeSpan::FromParts(6, 0, 0));
    EXPECT_EQ(DateTime::Now().ToString(), "2024-05-01 16:00:00");
    // A negative span is ignored and leaves the time at 16:00.
    engine.clock().Advance(TimeSpan::FromParts(-1, 0, 0));
    EXPECT_EQ(DateTime::Now().ToString(), "2024-05-01 16:00:00");
    // Setting it is how a device's clock goes back.
    engine.clock().SetNow(Date(2024, 5, 1, 9));
    EXPECT_EQ(DateTime::Now().ToString(), "2024-05-01 09:00:00");
}

struct ZoneRange {
    const char* name;
    TimeSpan offset;
    const char* earliest;
    const char* latest;
};

void PrintTo(const ZoneRange& c, std::ostream* os) {
    *os << c.name;
}

class ClockRangeTest : public ClockTest, public ::testing::WithParamInterface<ZoneRange> {};

TEST_P(ClockRangeTest, KeepsLocalTimeAndUtcInTheRangeOfDatesAndStopsAtItsEnd) {
    engine.clock().set_utcOffset(GetParam().offset);
    EXPECT_EQ(engine.clock().EarliestLocal().ToString(), GetParam().earliest);
    EXPECT_EQ(engine.clock().LatestLocal().ToString(), GetParam().latest);
    EXPECT_TRUE(engine.clock().Covers(engine.clock().EarliestLocal()));
    if (engine.clock().EarliestLocal().ticks() > 0) {  // no date lies before 0001-01-01
        EXPECT_FALSE(engine.clock().Covers(engine.clock().EarliestLocal() - TimeSpan{1}));
    }
    EXPECT_TRUE(engine.clock().Covers(engine.clock().LatestLocal()));
    // TimeSpan{1} is one tick, so the last time covered must lie below MaxTicks; at MaxTicks the
    // sum would stop where it was and still be covered.
    EXPECT_FALSE(engine.clock().Covers(engine.clock().LatestLocal() + TimeSpan{1}));

    // Set beyond either end, it starts at that end.
    engine.clock().SetNow(Date(1, 1, 1));
    EXPECT_EQ(DateTime::Now().ToString(), GetParam().earliest);
    engine.clock().SetNow(DateTime(DateTime::MaxTicks));
    EXPECT_EQ(DateTime::Now().ToString(), GetParam().latest);

    engine.clock().SetNow(Date(9999, 12, 30));
    engine.clock().AdvanceSeconds(1e300);
    engine.clock().Advance(TimeSpan::FromParts(100, 0, 0));
    Frames(1);
    EXPECT_EQ(DateTime::Now().ToString(), GetParam().latest);
    EXPECT_LE(DateTime::Now().ticks(), engine::Clock::LastTicks);
    EXPECT_LE(DateTime::UtcNow().ticks(), engine::Clock::LastTicks);
    EXPECT_GE(DateTime::UtcNow().ticks(), 0);
    // A moment a whole interval past the end is never reached.
    EXPECT_GT((DateTime::Now() + TimeSpan::FromParts(6, 0, 0)) - DateTime::Now(), TimeSpan{});
}

// At UTC+14 the first local time is 14:00, when UTC is at tick 0; at the other end local time
// reaches the limit while UTC is 14 hours behind. At UTC-12 it is UTC that reaches the limit
// first, with local time at 11:59:59.
INSTANTIATE_TEST_SUITE_P(
    Zones, ClockRangeTest,
    ::testing::Values(ZoneRange{"Utc", {}, "0001-01-01 00:00:00", "9999-12-31 23:59:59"},
                      ZoneRange{"FourteenHoursAhead", TimeSpan::FromParts(14, 0, 0),
                                "0001-01-01 14:00:00", "9999-12-31 23:59:59"},
                      ZoneRange{"TwelveHoursBehind", TimeSpan::FromParts(-12, 0, 0),
                                "0001-01-01 00:00:00", "9999-12-31 11:59:59"},
                      ZoneRange{"HalfAnHourAhead", TimeSpan::FromMinutes(30), "0001-01-01 00:30:00",
                                "9999-12-31 23:59:59"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
