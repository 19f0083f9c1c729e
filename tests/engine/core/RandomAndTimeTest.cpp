// The random generator and frame time.

#include "engine/Probe.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <climits>
#include <set>
#include <vector>

namespace {
using namespace enginetests;
using engine::Random;
using engine::RandomGenerator;
using engine::Time;
using engine::Vector3;

// ---------------------------------------------------------------------------------------------
// Random.

/// A mix of every kind of draw, so a seed fixes the whole sequence.
std::vector<float> Draws(RandomGenerator& random) {
    // Each of the 20 rounds adds six floats: one integer draw, one float range, one value and
    // three coordinates, 120 in all. Integers below 1000 are exact as floats, so the conversion
    // hides no difference.
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(static_cast<float>(random.Range(0, 1000)));
        out.push_back(random.Range(-5.0f, 5.0f));
        out.push_back(random.value());
        const Vector3 p = random.insideUnitSphere();
        out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
}

// The two generators are separate objects, so equal output also shows that they share no state.
// The second half uses a neighbouring seed to make sure that the seed matters at all.
TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    RandomGenerator a(1234);
    RandomGenerator b(1234);
    EXPECT_EQ(Draws(a), Draws(b));

    RandomGenerator c(1235);
    RandomGenerator d(1234);
    EXPECT_NE(Draws(c), Draws(d));
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
    RandomGenerator random(99);
    const std::vector<float> first = Draws(random);
    // By now the generator has moved on by a full run of Draws, and InitState has to undo all of
    // that.
    random.InitState(99);
    EXPECT_EQ(Draws(random), first);
}

TEST_F(EngineFixture, TheEnginesGeneratorFollowsItsSeed) {
    Random::InitState(77);
    std::vector<float> fromStatic;
    // These draws must keep the same kinds, bounds and order as Draws. A change to one without the
    // other makes the sequences differ, even if the static functions work.
    for (int i = 0; i < 20; ++i) {
        fromStatic.push_back(static_cast<float>(Random::Range(0, 1000)));
        fromStatic.push_back(Random::Range(-5.0f, 5.0f));
        fromStatic.push_back(Random::value());
        const Vector3 p = Random::insideUnitSphere();
        fromStatic.insert(fromStatic.end(), {p.x, p.y, p.z});
    }
    RandomGenerator reference(77);
    EXPECT_EQ(fromStatic, Draws(reference));
}

// When the maximum is not above the minimum the range is empty and the minimum is returned, so
// Range(7, 3) gives 7 and both expected limits are 7.
struct IntRangeCase {
    int min;
    int maxExclusive;
    int lowest;   // the smallest value drawn
    int highest;  // the largest value drawn
};

class IntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(IntRange, DrawsEveryValueFromMinUpToButNotIncludingMax) {
    const IntRangeCase& c = GetParam();
    // The seed is fixed, so a run always sees the same draws and cannot fail by chance now and
    // then.
    RandomGenerator random(5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(c.min, c.maxExclusive);
        ASSERT_GE(v, c.lowest);
        ASSERT_LE(v, c.highest);
        seen.insert(v);
    }
    // Computed in long long because the widest case, from INT_MIN to INT_MAX - 1, spans 4294967295
    // values, which does not fit in an int.
    const long long span = static_cast<long long>(c.highest) - c.lowest + 1;
    // Only for small spans are 2000 draws enough to expect every value to turn up; for wider ones
    // just the limits are checked.
    if (span <= 20) {
        EXPECT_EQ(static_cast<long long>(seen.size()), span);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Random, IntRange,
    ::testing::Values(IntRangeCase{0, 1, 0, 0}, IntRangeCase{0, 2, 0, 1}, IntRangeCase{0, 10, 0, 9},
                      IntRangeCase{-3, 3, -3, 2}, IntRangeCase{5, 5, 5, 5},  // empty: min
                      IntRangeCase{7, 3, 7, 7},                              // empty: min
                      IntRangeCase{INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
                      IntRangeCase{INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX - 1}));

// 20000 draws over ten values average 2000 each. The allowed 200 either way is more than four
// standard deviations of about 42, so an even generator passes with room to spare.
TEST(RandomTest, IntegerDrawsAreEvenlySpread) {
    RandomGenerator random(11);
    int counts[10] = {};
    for (int i = 0; i < 20000; ++i)
        ++counts[random.Range(0, 10)];
    for (int n : counts) {
        EXPECT_GT(n, 1800);
        EXPECT_LT(n, 2200);
    }
}

TEST(RandomTest, ValueLiesInZeroToOneAndCoversIt) {
    RandomGenerator random(3);
    // The lowest and highest start at the opposite ends, so the first draw replaces both unless it
    // lies exactly on an end.
    float lowest = 1;
    float highest = 0;
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += v;
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

TEST(RandomTest, FloatRangeStaysWithinItsBounds) {
    RandomGenerator random(4);
    for (int i = 0; i < 5000; ++i) {
        const float v = random.Range(-2.5f, 7.5f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 7.5f);
    }
    // With equal bounds the result must be the bound itself, with no rounding error.
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, InsideUnitSphereFillsTheBall) {
    RandomGenerator random(8);
    double radiusSum = 0;
    int inner = 0;
    int negative[3] = {};
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 p = random.insideUnitSphere();
        const float r = p.magnitude();
        // The small margin allows for float rounding in the length of a point that lies on the
        // surface.
        ASSERT_LE(r, 1.0f + 1e-6f);
        radiusSum += r;
        inner += r < 0.5f ? 1 : 0;
        negative[0] += p.x < 0;
        negative[1] += p.y < 0;
        negative[2] += p.z < 0;
    }
    // Uniform in the ball: mean radius 3/4, an eighth of the points within half the radius.
    EXPECT_NEAR(radiusSum / kDraws, 0.75, 0.02);
    // Half the radius holds 0.5 cubed, or 0.125, of the volume. Choosing the radius evenly instead
    // would put half of the points there and crowd the centre.
    EXPECT_NEAR(static_cast<double>(inner) / kDraws, 0.125, 0.02);
    // Each axis must be negative for about half of the points, which rules out a ball that is
    // filled on one side only.
    for (int n : negative)
        EXPECT_NEAR(static_cast<double>(n) / kDraws, 0.5, 0.03);
}

// ---------------------------------------------------------------------------------------------
// Time.

/// Reads the clock in its per-frame step.
class Clock : public engine::Component {
public:
    struct Reading {
        float deltaTime, unscaledDeltaTime, time, realtime;
        int frameCount;
    };
    // The clock is read during Update, so the readings show what game code sees in the middle of a
    // frame and not the state after it.
    void Update() override {
        readings.push_back({Time::deltaTime(), Time::unscaledDeltaTime(), Time::time(),
                            Time::realtimeSinceStartup(), Time::frameCount()});
    }
    std::vector<Reading> readings;
};

// The frame is the real length of each frame in seconds, before the scale is applied.
struct TimeCase {
    const char* name;
    double frame;
    float timeScale;
};

class FrameTime : public testsupport::EngineTest, public ::testing::WithParamInterface<TimeCase> {};

// In the Fast case a frame of 0.05 s at scale 3 gives a delta of 0.15. After four frames game time
// is 0.6 while real time is 0.2.
TEST_P(FrameTime, GameTimeIsRealTimeTimesTheScaleAndRealTimeAlwaysAdvances) {
    const TimeCase& c = GetParam();
    Clock& clock = engine::GameObject::Create("Clock").AddComponent<Clock>();
    Time::set_timeScale(c.timeScale);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScale);
    Frames(4, c.frame);

    ASSERT_EQ(clock.readings.size(), 4u);
    double time = 0;
    for (int i = 0; i < 4; ++i) {
        const Clock::Reading& r = clock.readings[static_cast<std::size_t>(i)];
        // Rounded to float before it is summed, so the expected time is built from the same deltas
        // that game code reads.
        const float delta = static_cast<float>(c.frame * c.timeScale);
        time += delta;
        EXPECT_FLOAT_EQ(r.deltaTime, delta);
        EXPECT_FLOAT_EQ(r.unscaledDeltaTime, static_cast<float>(c.frame));
        EXPECT_FLOAT_EQ(r.time, static_cast<float>(time));  // this frame's time included
        EXPECT_FLOAT_EQ(r.realtime, static_cast<float>(c.frame * (i + 1)));
        EXPECT_EQ(r.frameCount, i + 1);
    }
    EXPECT_EQ(Time::frameCount(), 4);
    // The fixed step length is the same in every case, so the scale must not change it.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Time, FrameTime,
                         ::testing::Values(TimeCase{"Normal", 1.0 / 30, 1},
                                           TimeCase{"Paused", 1.0 / 30, 0},
                                           TimeCase{"Slow", 1.0 / 60, 0.25f},
                                           TimeCase{"Fast", 0.05, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scale is raised to 0 when it is set, so game time stands still over the two frames while
// real time goes on.
TEST_F(EngineFixture, ANegativeTimeScaleReadsAsPaused) {
    Time::set_timeScale(-2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Frames(2);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_GT(Time::realtimeSinceStartup(), 0.0f);
}

TEST_F(EngineFixture, EachChangeOfTheTimeScaleIsAnnouncedAsItHappens) {
    std::vector<float> announced;
    const engine::Subscription listening =
        engine.timeScaleChanged.Subscribe([&](float scale) { announced.push_back(scale); });
    Time::set_timeScale(0);
    Time::set_timeScale(1);  // undone within the frame: both are told
    Time::set_timeScale(1);  // no change, nothing told
    // The negative scale is stored as 0. That differs from the current 1, so listeners are told,
    // and what they are told is 0 and not -3.
    Time::set_timeScale(-3);
    EXPECT_EQ(announced, (std::vector<float>{0, 1, 0}));
}

TEST_F(EngineFixture, ABackwardsFrameTimeNeverRunsTimeBackwards) {
    Frames(1);
    const float time = Time::time();
    const float real = Time::realtimeSinceStartup();
    // A negative frame time counts as a frame of no length: both clocks stay where they were, but
    // the frame count still goes from 1 to 2.
    engine.Step(-1);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::time(), time);
    EXPECT_EQ(Time::realtimeSinceStartup(), real);
    EXPECT_EQ(Time::frameCount(), 2);
}

}  // namespace
