/*
 * Checks Timer and RepeatingTimer ticked by hand, then ticked by a TimedBehaviour during engine
 * frames. Tick adds to the elapsed time and runs the callback once the period is reached; a plain
 * timer then returns true and keeps its count, while a repeating one returns false and restarts
 * from zero. StartTimer puts a timer on the behaviour's active list, and Update walks that list
 * from newest to oldest with scaled game time, dropping one-shot timers that fire. Callbacks may
 * start, pause, stop or destroy timers during the walk, and many tests pin down the outcome.
 */
#include "Scripts/Core/Utilities/TimedBehaviour.h"
#include "Scripts/Core/Utilities/Timer.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {
using Core::Utilities::RepeatingTimer;
using Core::Utilities::TimedBehaviour;
using Core::Utilities::Timer;
using engine::LogLevel;
using testsupport::EngineTest;

// Readable names for table cases in test listings.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    // GoogleTest accepts only letters, digits and underscores in these names, and they must be
    // unique within a suite, so a new table row has to keep to that.
    return info.param.name;
}

// ---------------------------------------------------------------------------------------------
// Timers ticked by hand

struct PeriodCase {
    const char* name;
    float requested;
    // The period the timer should really use: the requested value when it is positive, however
    // small, and 0.1 for zero, negative numbers and NaN.
    float period;
};

void PrintTo(const PeriodCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerPeriodTest : public ::testing::TestWithParam<PeriodCase> {
protected:
    int fired = 0;
    // Captures the fixture, which GoogleTest builds anew for each test, so `fired` starts from
    // zero every time.
    Timer::Callback count = [this] { ++fired; };

    // Half the period leaves the timer halfway without firing; the other half fires it.
    void ExpectPeriod(Timer& timer, float period) {
        // With the 0.1 fallback each half is 0.05. Checking for a progress of 0.5 pins the period
        // itself; the firing alone would not, since a somewhat shorter period would also have been
        // reached by the second tick and not by the first.
        timer.Tick(period / 2);
        EXPECT_FLOAT_EQ(timer.normalizedProgress(), 0.5f);
        EXPECT_EQ(fired, 0);
        timer.Tick(period / 2);
        EXPECT_EQ(fired, 1);
    }
};

TEST_P(TimerPeriodTest, TimerTakesItsPeriodFromTheConstructor) {
    Timer timer(GetParam().requested, count);
    ExpectPeriod(timer, GetParam().period);
}

TEST_P(TimerPeriodTest, RepeatingTimerTakesItsPeriodFromTheConstructor) {
    RepeatingTimer timer(GetParam().requested, count);
    ExpectPeriod(timer, GetParam().period);
}

TEST_P(TimerPeriodTest, SetTimeReplacesThePeriodTheSameWay) {
    Timer timer(7, count);
    // Nothing has been ticked yet, so the elapsed time is zero and the first period of 7 leaves no
    // trace in the result.
    timer.SetTime(GetParam().requested);
    ExpectPeriod(timer, GetParam().period);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerPeriodTest,
    ::testing::Values(PeriodCase{"Zero", 0.0f, 0.1f}, PeriodCase{"Negative", -3.0f, 0.1f},
                      PeriodCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 0.1f},
                      PeriodCase{"MinusInfinity", -std::numeric_limits<float>::infinity(), 0.1f},
                      PeriodCase{"Twentieth", 0.05f, 0.05f},
                      PeriodCase{"TinyButPositive", 1e-6f, 1e-6f},
                      PeriodCase{"TwoSeconds", 2.0f, 2.0f}),
    CaseName<PeriodCase>);

struct TickCase {
    const char* name;
    bool repeating;
    float period;
    std::vector<float> ticks;
    std::vector<bool> fires;  // whether the callback runs, tick by tick
};

void PrintTo(const TickCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerTickTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(TimerTickTest, CallbackRunsOnTheTicksThatReachThePeriod) {
    const TickCase& c = GetParam();
    ASSERT_EQ(c.ticks.size(), c.fires.size());
    int fired = 0;
    std::optional<Timer> plain;
    std::optional<RepeatingTimer> repeating;
    // Only one of the two optionals is filled, and the timer is built in place inside it. The cast
    // gives both arms the type Timer&, so the loop below drives either kind through the base
    // class.
    Timer& timer = c.repeating ? static_cast<Timer&>(repeating.emplace(c.period, [&] { ++fired; }))
                               : plain.emplace(c.period, [&] { ++fired; });

    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
        const int before = fired;
        // Kept apart from the firing count because the two differ for a repeating timer, which
        // runs its callback and still returns false.
        const bool finished = timer.Tick(c.ticks[i]);
        EXPECT_EQ(fired - before, c.fires[i] ? 1 : 0) << "tick " << i + 1;
        // Only a plain timer ever reports itself finished, and it does so when it fires.
        EXPECT_EQ(finished, !c.repeating && c.fires[i]) << "tick " << i + 1;
    }
}

// In the overshoot case 0.6 + 0.6 = 1.2 fires on the second tick and the spare 0.2 is thrown away,
// so every later firing needs two more ticks: three firings in seven ticks. Carrying the spare
// time over would give four, as the ticks add up to 4.2. In the plain case the count stays at or
// above the period after firing (1, then 1.25), so even a tick of 0 fires again until Reset is
// called.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerTickTest,
    ::testing::Values(
        TickCase{"PlainFiresWhenTheSumReachesThePeriod",
                 false,
                 1,
                 {0.4f, 0.4f, 0.4f},
                 {false, false, true}},
        TickCase{"PlainFiresAtExactlyThePeriod", false, 0.5f, {0.25f, 0.25f}, {false, true}},
        TickCase{"PlainKeepsFiringUntilReset",
                 false,
                 1,
                 {0.5f, 0.5f, 0.25f, 0},
                 {false, true, true, true}},
        TickCase{"PlainFiresOnceForAHugeTick", false, 1, {100}, {true}},
        TickCase{"RepeatingLosesTheOvershoot",
                 true,
                 1,
                 {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f},
                 {false, true, false, true, false, true, false}},
        TickCase{"RepeatingFiresOnceForAHugeTickAndRestartsFromZero",
                 true,
                 1,
                 {100, 0.5f, 0.5f},
                 {true, false, true}},
        TickCase{"RepeatingAtExactlyThePeriodFiresEveryTick",
                 true,
                 0.25f,
                 {0.25f, 0.25f, 0.25f},
                 {true, true, true}}),
    CaseName<TickCase>);

TEST(TimerTest, ResetStartsTheCountAgain) {
    int fired = 0;
    Timer timer(1, [&] { ++fired; });
    timer.Tick(1.5f);
    ASSERT_EQ(fired, 1);

    // A plain timer still holds the 1.5 it has counted, so without this call the next tick of 0.5
    // would fire again.
    timer.Reset();

    EXPECT_EQ(timer.normalizedProgress(), 0);
    EXPECT_FALSE(timer.Tick(0.5f));
    EXPECT_EQ(fired, 1);
}

TEST(TimerTest, NormalizedProgressRisesFromZeroToOneAndStaysThere) {
    Timer timer(2);
    EXPECT_EQ(timer.normalizedProgress(), 0);
    timer.Tick(1);
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 0.5f);
    timer.Tick(1);
    EXPECT_EQ(timer.normalizedProgress(), 1);
    // The elapsed time is now 5 against a period of 2, yet progress is capped at 1 rather than
    // reading 2.5.
    timer.Tick(3);
    EXPECT_EQ(timer.normalizedProgress(), 1);
}

TEST(TimerTest, RepeatingTimerIsBackAtZeroAfterItFires) {
    RepeatingTimer timer(1);
    timer.Tick(0.75f);
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 0.75f);
    // The sum of 1.5 passes the period by 0.5, but progress reads 0 because the surplus is not
    // kept.
    timer.Tick(0.75f);
    EXPECT_EQ(timer.normalizedProgress(), 0);
}

struct SetTimeCase {
    const char* name;
    float newTime;
    std::vector<float> ticks;
    std::vector<bool> fires;
};

void PrintTo(const SetTimeCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerSetTimeTest : public ::testing::TestWithParam<SetTimeCase> {};

TEST_P(TimerSetTimeTest, NewPeriodCountsFromTheElapsedTimeKept) {
    const SetTimeCase& c = GetParam();
    int fired = 0;
    Timer timer(10, [&] { ++fired; });
    // This elapsed time survives the SetTime below, which changes only the period.
    timer.Tick(1.5f);

    timer.SetTime(c.newTime);

    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
        const int before = fired;
        timer.Tick(c.ticks[i]);
        EXPECT_EQ(fired - before, c.fires[i] ? 1 : 0) << "tick " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerSetTimeTest,
    ::testing::Values(SetTimeCase{"HalfASecondToGo", 2, {0.25f, 0.25f}, {false, true}},
                      SetTimeCase{"ShorterThanTheTimeElapsed", 1, {0}, {true}},
                      SetTimeCase{"InvalidBecomesATenth", -1, {0}, {true}}),
    CaseName<SetTimeCase>);

TEST(TimerTest, FireEventRunsTheCallbackAndLeavesTheCount) {
    int fired = 0;
    Timer timer(1, [&] { ++fired; });
    timer.Tick(0.25f);

    timer.FireEvent();

    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 0.25f);
    // The manual firing left 0.25 on the count, so 0.25 + 0.5 = 0.75 stays short of the period and
    // the last 0.25 completes it.
    EXPECT_FALSE(timer.Tick(0.5f));
    EXPECT_TRUE(timer.Tick(0.25f));
    EXPECT_EQ(fired, 2);
}

TEST(TimerTest, TimerWithoutCallbackCountsAndFinishes) {
    Timer timer(1);
    timer.FireEvent();
    EXPECT_FALSE(timer.Tick(0.5f));
    EXPECT_TRUE(timer.Tick(0.5f));

    RepeatingTimer repeating(1);
    // The period is reached here, but a repeating timer reports false even then; the progress of
    // zero is what shows that it wrapped round.
    EXPECT_FALSE(repeating.Tick(1));
    EXPECT_EQ(repeating.normalizedProgress(), 0);
}

// ---------------------------------------------------------------------------------------------
// Timers ticked by a behaviour

// A behaviour whose timer operations the tests call from outside.
class Clock : public TimedBehaviour {
public:
    using TimedBehaviour::PauseTimer;
    using TimedBehaviour::StartTimer;
    using TimedBehaviour::StopTimer;
};

class TimedBehaviourTest : public EngineTest {
protected:
    // Base classes are constructed before members, so the EngineTest part already exists when this
    // initialiser creates the object.
    Clock& clock = engine::GameObject::Create("Clock").AddComponent<Clock>();

    /// Runs frames one at a time; the frames (counted from 1) in which `fired` went up.
    std::vector<int> FramesThatFired(const int& fired, int frames, double frameTime) {
        std::vector<int> firing;
        for (int frame = 1; frame <= frames; ++frame) {
            const int before = fired;
            Frames(1, frameTime);
            // A frame is listed once however often the counter rose within it. Frame numbers start
            // at 1 on each call, and firings from before the call are not counted.
            if (fired != before)
                firing.push_back(frame);
        }
        return firing;
    }
};

struct FrameCase {
    const char* name;
    bool repeating;
    float period;
    float timeScale;
    // Length of a frame before timeScale is applied. Timers receive the scaled time, for example
    // 0.25 * 0.5 = 0.125 per frame in HalfSpeed.
    double frameTime;
    int frames;
    std::vector<int> firingFrames;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

class TimedBehaviourFrameTest : public TimedBehaviourTest,
                                public ::testing::WithParamInterface<FrameCase> {};

TEST_P(TimedBehaviourFrameTest, TimerFiresInTheFramesWhoseGameTimeReachesItsPeriod) {
    const FrameCase& c = GetParam();
    int fired = 0;
    std::optional<Timer> plain;
    std::optional<RepeatingTimer> repeating;
    Timer& timer = c.repeating ? static_cast<Timer&>(repeating.emplace(c.period, [&] { ++fired; }))
                               : plain.emplace(c.period, [&] { ++fired; });
    engine.set_timeScale(c.timeScale);
    clock.StartTimer(timer);

    EXPECT_EQ(FramesThatFired(fired, c.frames, c.frameTime), c.firingFrames);
}

// OneShot counts 0.4, 0.8, 1.2 and fires in frame 3. Repeating gets 0.6 per frame and drops the
// overshoot, hence every second frame. HalfSpeed needs eight frames of 0.125 to reach 1,
// DoubleSpeed two frames of 0.5, and with a scale of 0 no time ever reaches the timer.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimedBehaviourFrameTest,
    ::testing::Values(
        // A one-shot timer leaves the list when it fires, so it fires once.
        FrameCase{"OneShot", false, 1, 1, 0.4, 8, {3}},
        FrameCase{"OneShotShorterThanAFrame", false, 0.1f, 1, 1.0, 3, {1}},
        FrameCase{"Repeating", true, 1, 1, 0.6, 7, {2, 4, 6}},
        FrameCase{"RepeatingShorterThanAFrameFiresOncePerFrame", true, 0.1f, 1, 1.0, 3, {1, 2, 3}},
        FrameCase{"HalfSpeed", false, 1, 0.5f, 0.25, 10, {8}},
        FrameCase{"DoubleSpeed", true, 1, 2, 0.25, 6, {2, 4, 6}},
        FrameCase{"TimeStopped", true, 0.1f, 0, 0.25, 10, {}}),
    CaseName<FrameCase>);

TEST_F(TimedBehaviourTest, FiredOneShotTimerIsBackAtZeroAndCanBeStartedAgain) {
    int fired = 0;
    Timer timer(1, [&] { ++fired; });
    clock.StartTimer(timer);
    Frames(3, 0.4);
    ASSERT_EQ(fired, 1);
    // A plain timer ticked by hand would still read 1 here; the behaviour sets it back to zero
    // when it drops it after firing. That is why the second run again takes three frames of 0.4
    // with no call to Reset.
    EXPECT_EQ(timer.normalizedProgress(), 0);

    clock.StartTimer(timer);
    Frames(3, 0.4);

    EXPECT_EQ(fired, 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(TimedBehaviourTest, StartingAnActiveTimerWarnsOnceAndItStillTicksOncePerFrame) {
    Timer timer(1);
    clock.StartTimer(timer);
    clock.StartTimer(timer);

    Frames(1, 0.25);

    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Timer already exists!"));
    // Had the second start added another entry, the timer would have been ticked twice in this
    // frame and would read 0.5.
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 0.25f);
}

struct HaltCase {
    const char* name;
    // When false, the timer was only ticked by hand and never started, so pausing or stopping it
    // must work on a timer that is not on the list, without a warning.
    bool active;
    bool stop;  // else pause
    float progressAfter;
};

void PrintTo(const HaltCase& c, std::ostream* os) {
    *os << c.name;
}

class TimedBehaviourHaltTest : public TimedBehaviourTest,
                               public ::testing::WithParamInterface<HaltCase> {};

TEST_P(TimedBehaviourHaltTest, HaltedTimerStopsCountingAndResumesFromWhatItKept) {
    const HaltCase& c = GetParam();
    Timer timer(1);
    if (c.active) {
        clock.StartTimer(timer);
        // Either branch leaves the timer halfway, at 0.5, so the active and inactive cases share
        // the same expectations.
        Frames(2, 0.25);
    } else {
        timer.Tick(0.5f);
    }

    if (c.stop)
        clock.StopTimer(timer);
    else
        clock.PauseTimer(timer);
    // These frames would add 0.5 to a timer still on the list. Pausing keeps the 0.5 already
    // counted, while stopping puts it back to zero.
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), c.progressAfter);

    clock.StartTimer(timer);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), c.progressAfter + 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedBehaviourHaltTest,
                         ::testing::Values(HaltCase{"PauseActive", true, false, 0.5f},
                                           HaltCase{"StopActive", true, true, 0},
                                           HaltCase{"PauseInactive", false, false, 0.5f},
                                           HaltCase{"StopInactive", false, true, 0}),
                         CaseName<HaltCase>);

TEST_F(TimedBehaviourTest, DisabledBehaviourKeepsItsTimersWhereTheyWere) {
    int fired = 0;
    Timer timer(1, [&] { ++fired; });
    clock.StartTimer(timer);
    Frames(1, 0.25);

    clock.set_enabled(false);
    Frames(8, 0.25);
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 0.25f);
    EXPECT_EQ(fired, 0);

    clock.set_enabled(true);
    // The timer still holds 0.25 from before it was disabled, so three more frames of 0.25
    // complete the period; time spent disabled is not made up.
    EXPECT_EQ(FramesThatFired(fired, 4, 0.25), std::vector<int>{3});
}

TEST_F(TimedBehaviourTest, TimerStartedByACallbackIsFirstTickedTheNextFrame) {
    Timer second(0.25f);
    // The callback adds to the active list while the walk over that list is still going on, so
    // starting a timer must not disturb the walk.
    Timer first(0.25f, [&] { clock.StartTimer(second); });
    clock.StartTimer(first);

    Frames(1, 0.25);
    EXPECT_EQ(second.normalizedProgress(), 0);

    Frames(1, 0.25);
    EXPECT_EQ(second.normalizedProgress(), 0);  // fired and was dropped
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(TimedBehaviourTest, RepeatingTimerRetimedByItsCallbackWaitsTheNewPeriod) {
    int fired = 0;
    RepeatingTimer timer(0.25f, [&] {
        ++fired;
        // The lambda refers to the timer being declared, which is fine because it runs only after
        // construction. The first firing comes in frame 1; from then on 0.5 takes two frames,
        // giving 3 and 5. The elapsed time must be back at zero after each firing, or the longer
        // period would be reached sooner.
        timer.SetTime(0.5f);
    });
    clock.StartTimer(timer);

    EXPECT_EQ(FramesThatFired(fired, 6, 0.25), (std::vector<int>{1, 3, 5}));
}

// Timers are started as A, B, F, C, so the walk reaches C, then F, then B and A.
// F fires every frame and its callback pauses some of the others or stops F itself.
struct WalkCase {
    const char* name;
    std::string_view takesOut;  // letters of the timers F's callback pauses ('F': stops itself)
    std::array<float, 3> afterOneFrame;  // progress of A, B, C
    std::array<float, 3> afterTwoFrames;
    int firings;  // of F, in both frames
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class TimedBehaviourWalkTest : public TimedBehaviourTest,
                               public ::testing::WithParamInterface<WalkCase> {};

TEST_P(TimedBehaviourWalkTest, CallbackTakingTimersOutTicksEveryRemainingTimerOnce) {
    const WalkCase& c = GetParam();
    // The behaviour tracks timers by identity, so these have to stay where they are once started.
    // Initialising from temporaries builds each one directly in its array slot.
    std::array<Timer, 3> others{Timer(1), Timer(1), Timer(1)};
    int firings = 0;
    RepeatingTimer f(0.25f, [&] {
        ++firings;
        for (const char letter : c.takesOut) {
            // F is handled before the index is worked out: A, B and C map to slots 0, 1 and 2, but
            // 'F' - 'A' is 5, outside the array.
            if (letter == 'F')
                clock.StopTimer(f);
            else
                clock.PauseTimer(others[static_cast<std::size_t>(letter - 'A')]);
        }
    });
    clock.StartTimer(others[0]);
    clock.StartTimer(others[1]);
    clock.StartTimer(f);
    clock.StartTimer(others[2]);

    auto progress = [&] {
        return std::array<float, 3>{others[0].normalizedProgress(), others[1].normalizedProgress(),
                                    others[2].normalizedProgress()};
    };
    Frames(1, 0.25);
    EXPECT_EQ(firings, 1);
    // Exact comparison works because 0.25, 0.5 and 0 are represented exactly in binary. A timer
    // skipped by the walk would read 0 here, and one ticked twice would read 0.5.
    EXPECT_EQ(progress(), c.afterOneFrame);

    Frames(1, 0.25);
    EXPECT_EQ(progress(), c.afterTwoFrames);
    EXPECT_EQ(firings, c.firings);
}

// C is ticked before F fires, so pausing it keeps the 0.25 of that frame, whereas A and B are
// still waiting and stay at 0 when paused. Unless F stops itself it fires again in the second
// frame and pauses the same timers once more, which changes nothing for those already off the
// list.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimedBehaviourWalkTest,
    ::testing::Values(WalkCase{"Nothing", "", {0.25f, 0.25f, 0.25f}, {0.5f, 0.5f, 0.5f}, 2},
                      WalkCase{
                          "OneAlreadyTicked", "C", {0.25f, 0.25f, 0.25f}, {0.5f, 0.5f, 0.25f}, 2},
                      WalkCase{"OneNotYetReached", "B", {0.25f, 0, 0.25f}, {0.5f, 0, 0.5f}, 2},
                      WalkCase{"AllNotYetReached", "AB", {0, 0, 0.25f}, {0, 0, 0.5f}, 2},
                      WalkCase{"AllOthers", "ABC", {0, 0, 0.25f}, {0, 0, 0.25f}, 2},
                      WalkCase{"Itself", "F", {0.25f, 0.25f, 0.25f}, {0.5f, 0.5f, 0.5f}, 1},
                      WalkCase{"ItselfAndAllOthers", "FABC", {0, 0, 0.25f}, {0, 0, 0.25f}, 1}),
    CaseName<WalkCase>);

// The usual shape: a subclass owns its timer and starts it on itself.
class Beacon : public TimedBehaviour {
public:
    int pulses = 0;
    void Start() override { StartTimer(m_PulseTimer); }

private:
    // Members of a subclass are destroyed before its base, so this timer takes itself off the
    // active list while the TimedBehaviour part still exists. The captured `this` stays valid
    // because the timer never outlives the Beacon.
    RepeatingTimer m_PulseTimer{0.5f, [this] { ++pulses; }};
};

TEST_F(TimedBehaviourTest, SubclassTicksTheTimerItOwnsUntilItIsDestroyed) {
    engine::GameObject& object = engine::GameObject::Create("Beacon");
    const engine::Ref<Beacon> beacon(&object.AddComponent<Beacon>());

    Frames(4, 0.25);
    // Four frames of 0.25 make two periods of 0.5, so the timer started in Start is already ticked
    // in the very first frame.
    EXPECT_EQ(beacon->pulses, 2);

    engine::DestroyImmediate(object);
    Frames(2, 0.25);
    EXPECT_FALSE(beacon);
}

TEST_F(TimedBehaviourTest, TimerDestroyedWhileActiveLeavesTheList) {
    int fired = 0;
    std::optional<Timer> timer;
    timer.emplace(1, [&] { ++fired; });
    clock.StartTimer(*timer);
    Frames(1, 0.25);

    // Destroying an active timer must remove it from the list, or the following frames would tick
    // an object that no longer exists.
    timer.reset();
    Frames(2, 0.25);

    // A new timer (maybe at the old one's address) starts afresh.
    timer.emplace(0.5f, [&] { ++fired; });
    // A stale entry for the destroyed timer would match the same address and cause the "already
    // exists" warning that the last check rules out. The new timer needs 0.5, so it fires in the
    // second frame.
    clock.StartTimer(*timer);
    EXPECT_EQ(FramesThatFired(fired, 3, 0.25), std::vector<int>{2});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(TimedBehaviourTest, TimerDestroyedByAnotherTimersCallbackIsNotTicked) {
    std::optional<Timer> victim;
    victim.emplace(1);
    Timer destroyer(0.25f, [&] { victim.reset(); });
    // Started first, so the walk reaches it last. The destroyer fires in the first frame and
    // removes the victim before its turn comes in that same walk.
    clock.StartTimer(*victim);
    clock.StartTimer(destroyer);

    Frames(3, 0.25);

    EXPECT_FALSE(victim.has_value());
}

TEST_F(TimedBehaviourTest, TimerOutlivingItsBehaviourKeepsWorking) {
    int fired = 0;
    Timer timer(1, [&] { ++fired; });
    clock.StartTimer(timer);
    Frames(1, 0.25);

    // The fixture's `clock` reference must not be used after this point, which is why the rest of
    // the test creates another behaviour.
    engine::DestroyImmediate(clock.gameObject());
    Frames(1, 0.25);  // frees the behaviour

    // The 0.25 counted under the old behaviour is kept, so 0.75 more completes the period.
    EXPECT_TRUE(timer.Tick(0.75f));
    Clock& other = engine::GameObject::Create("Other").AddComponent<Clock>();
    // Ticking by hand left the count at the full period; without this the timer would fire in the
    // first frame under its new behaviour instead of the fourth.
    timer.Reset();
    other.StartTimer(timer);
    EXPECT_EQ(FramesThatFired(fired, 4, 0.25), std::vector<int>{4});
}

TEST_F(TimedBehaviourTest, SubclassReplacingThePerFrameStepTicksOnlyWhenItCallsTheBase) {
    class Frozen : public Clock {
    public:
        void Update() override {}
    };
    class Counting : public Clock {
    public:
        int frames = 0;
        void Update() override {
            ++frames;
            // The base step is what ticks the timers; Frozen leaves it out, so its started timer
            // stays at zero.
            Clock::Update();
        }
    };
    Frozen& frozen = engine::GameObject::Create("Frozen").AddComponent<Frozen>();
    Counting& counting = engine::GameObject::Create("Counting").AddComponent<Counting>();
    Timer frozenTimer(1);
    Timer countingTimer(1);
    frozen.StartTimer(frozenTimer);
    counting.StartTimer(countingTimer);

    Frames(2, 0.25);

    EXPECT_EQ(frozenTimer.normalizedProgress(), 0);
    EXPECT_EQ(counting.frames, 2);
    EXPECT_FLOAT_EQ(countingTimer.normalizedProgress(), 0.5f);
}

TEST_F(TimedBehaviourTest, ThrowingCallbackIsReportedAndTheNextFrameWalksAgain) {
    int fired = 0;
    // Throws on the first firing only, so the second one can show the normal way off the list.
    Timer failing(0.25f, [&] {
        if (++fired == 1)
            throw std::runtime_error("spawn point missing");
    });
    clock.StartTimer(failing);

    Frames(1, 0.25);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "spawn point missing"));

    // The timer never got to leave the list, so it fires again, and this time it is dropped.
    Frames(2, 0.25);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // A walk still marked as running after the exception would have refused the later frames with
    // a warning, just as a nested Update is refused.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(TimedBehaviourTest, CallbackTickingTheBehaviourAgainIsRefused) {
    Timer slow(1);
    // Started last and therefore reached first, so `slow` is still waiting for its tick when the
    // nested Update is tried. Were that call accepted, `slow` would be ticked twice and read 0.5.
    Timer nested(0.25f, [&] { clock.Update(); });
    clock.StartTimer(slow);
    clock.StartTimer(nested);

    Frames(1, 0.25);

    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ticked again"));
    EXPECT_FLOAT_EQ(slow.normalizedProgress(), 0.25f);
}

}  // namespace
