/*
 * Checks weighted selection, stepping through a list by index, and shuffling. Integer selection
 * and shuffling draw from the engine's generator, so their tests seed it and compare it with a
 * second generator started from the same seed. That comparison shows both which value was drawn
 * and how many draws were made. Floating-point selection draws from a separate shared generator,
 * which its fixture seeds. Stepping uses no randomness and needs no engine.
 */
#include "Scripts/Core/Extensions/IListExtensions.h"

#include "support/EngineTest.h"
#include "support/Throws.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {
using Core::Extensions::IListExtensions;
using testsupport::EngineTest;
using testsupport::Thrown;

// A wide range makes it very unlikely that two generators in different states give the same value,
// so equal draws can be read as equal positions.
constexpr int kProbeRange = 1 << 30;

// Keeps the last seed used, so that a test can replay the engine generator's sequence. Seed the
// generator through this class: a direct InitState would leave m_Seed stale and make
// ExpectDrawsMade compare against the wrong sequence.
class IListExtensionsTest : public EngineTest {
protected:
    /// Seeds the engine's generator so that its next draw in 0 .. range - 1 is `draw`.
    void SeedForDraw(int draw, int range) {
        // Tries seeds on a throwaway generator until the first draw matches. The engine's
        // generator is then started from that seed with no draw spent, so the code under test
        // receives the wanted value.
        for (std::uint32_t seed = 1; seed < 100000; ++seed) {
            engine::RandomGenerator probe(seed);
            if (probe.Range(0, range) == draw) {
                engine.random().InitState(seed);
                m_Seed = seed;
                return;
            }
        }
        // FAIL returns from this helper only, and the calling test carries on.
        FAIL() << "no seed draws " << draw << " of " << range;
    }

    /// The engine generator's next draw, and what it would be after `draws` draws from the
    /// seed: equal when exactly that many draws were made.
    void ExpectDrawsMade(int draws) {
        // Replays the draws over kProbeRange whatever ranges the tested code used, which relies on
        // a draw advancing the generator equally for any range.
        engine::RandomGenerator probe(m_Seed);
        for (int i = 0; i < draws; ++i)
            probe.Range(0, kProbeRange);
        // This spends one draw of the engine's generator, so a second check in the same test needs
        // a new seed first.
        EXPECT_EQ(engine.random().Range(0, kProbeRange), probe.Range(0, kProbeRange));
    }

    void Seed(std::uint32_t seed) {
        engine.random().InitState(seed);
        m_Seed = seed;
    }

private:
    std::uint32_t m_Seed = 0;
};

// The weights add up to 4: draw 0 belongs to index 0, no draw belongs to index 1, and draws 1 to 3
// belong to index 2.
const std::vector<int> kWeights{1, 0, 3};
int Weight(int w) {
    return w;
}

struct DrawCase {
    const char* name;
    std::vector<int> weights;
    // Passed to the selection as it stands; some rows make it differ from the real total on
    // purpose.
    int weightSum;
    int draw;
    int index;  // -1: the selection runs past the end of the list
};

// Cases print as their names in test listings.
void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.name;
}

// The base fixture is already a GoogleTest test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WeightedSelectionDrawTest : public IListExtensionsTest,
                                  public ::testing::WithParamInterface<DrawCase> {};

TEST_P(WeightedSelectionDrawTest, DrawPicksTheElementWhoseWeightCoversIt) {
    const DrawCase& c = GetParam();
    SeedForDraw(c.draw, c.weightSum);
    if (c.index >= 0) {
        EXPECT_EQ(IListExtensions::WeightedSelectionIndex(c.weights, c.weightSum, Weight), c.index);
        return;
    }
    // A draw that no weight covers must be reported as a wrong weightSum, not answered with the
    // last index.
    auto error = Thrown<engine::ArgumentException>(
        [&] { IListExtensions::WeightedSelectionIndex(c.weights, c.weightSum, Weight); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(),
                 "Weighted selection exceeded indexable range. Is your weightSum correct?");
    EXPECT_EQ(error->paramName(), "weightSum");
}

// A sum of 5 over weights totalling 4 allows draw 4, which lies past the last weight and fails,
// while draw 3 still lands on index 2. A sum of 2 over four ones can only draw 0 or 1, so indices
// 2 and 3 are out of reach without any error.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeightedSelectionDrawTest,
    ::testing::Values(DrawCase{"FirstWeightTakesDrawZero", kWeights, 4, 0, 0},
                      DrawCase{"ZeroWeightIsSkippedOnDrawOne", kWeights, 4, 1, 2},
                      DrawCase{"LastWeightTakesDrawTwo", kWeights, 4, 2, 2},
                      DrawCase{"LastWeightTakesDrawThree", kWeights, 4, 3, 2},
                      DrawCase{"OversizedSumRunsPastTheEnd", kWeights, 5, 4, -1},
                      DrawCase{"OversizedSumStillPicksWithinTheWeights", kWeights, 5, 3, 2},
                      DrawCase{"UndersizedSumNeverReachesTheLastElements", {1, 1, 1, 1}, 2, 1, 1},
                      DrawCase{"AllZeroWeightsRunPastTheEnd", {0, 0}, 1, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IListExtensionsTest, WeightedSelectionReturnsTheElementAtThePickedIndex) {
    const std::vector<std::string> branches{"left", "middle", "right"};
    // The middle element holds the whole sum of 5, so any draw from 0 to 4 must return it and the
    // result does not depend on the seed.
    const auto weight = [](const std::string& b) { return b == "middle" ? 5 : 0; };
    Seed(11);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(IListExtensions::WeightedSelection(branches, 5, weight), "middle");
}

TEST_F(IListExtensionsTest, WeightedSelectionDrawsFromTheEngineGeneratorOncePerCall) {
    Seed(3);
    IListExtensions::WeightedSelectionIndex(kWeights, 4, Weight);
    IListExtensions::WeightedSelectionIndex(kWeights, 4, Weight);
    ExpectDrawsMade(2);
}

TEST_F(IListExtensionsTest, NonPositiveWeightSumFailsBeforeAnyDraw) {
    for (const int weightSum : {0, -3}) {
        // Seeding again in each round is needed because ExpectDrawsMade spends a draw itself.
        Seed(5);
        auto error = Thrown<engine::ArgumentException>(
            [&] { IListExtensions::WeightedSelectionIndex(kWeights, weightSum, Weight); });
        ASSERT_TRUE(error) << weightSum;
        EXPECT_STREQ(error->what(), "WeightSum should be a positive value");
        EXPECT_EQ(error->paramName(), "weightSum");
        ExpectDrawsMade(0);
    }
}

// The sum of 4 is valid, so the call gets past that check and draws before it finds the list
// empty. The failed call therefore still moves the generator on by one.
TEST_F(IListExtensionsTest, EmptyListFailsAfterTheDraw) {
    Seed(5);
    const std::vector<int> empty;
    auto error = Thrown<engine::InvalidOperationException>(
        [&] { IListExtensions::WeightedSelectionIndex(empty, 4, Weight); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Cannot perform selection on an empty collection");
    ExpectDrawsMade(1);
}

// The floating-weight selection has a generator of its own.
class FloatWeightedSelectionTest : public IListExtensionsTest {
protected:
    // The shared generator outlives a single test, so seeding it here keeps the picks independent
    // of which tests ran earlier. The engine's generator is seeded too, so that a test can prove
    // it was not used.
    void SetUp() override {
        IListExtensions::s_SharedRandom().seed(20240);
        Seed(9);
    }
    static float FloatWeight(float w) { return w; }
};

TEST_F(FloatWeightedSelectionTest, ZeroWeightElementsAreNeverPicked) {
    const std::vector<float> weights{1.5f, 0.0f, 0.5f};
    std::array<int, 3> picks{};
    // With weights 1.5 and 0.5 out of 2.0, an even spread gives about 300 and 100 picks. The
    // checks only ask for more than none, so they do not hang on exact counts.
    for (int i = 0; i < 400; ++i)
        ++picks[static_cast<std::size_t>(
            IListExtensions::WeightedSelectionIndex(weights, 2.0f, FloatWeight))];
    EXPECT_EQ(picks[1], 0);
    EXPECT_GT(picks[0], 0);
    EXPECT_GT(picks[2], 0);
    // The engine's generator was left alone.
    ExpectDrawsMade(0);
}

TEST_F(FloatWeightedSelectionTest, SingleWeightedElementIsPickedEveryTime) {
    const std::vector<std::string> tiles{"sand", "moss", "stone"};
    const auto weight = [](const std::string& t) { return t == "moss" ? 2.5f : 0.0f; };
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(IListExtensions::WeightedSelection(tiles, 2.5f, weight), "moss");
}

// The first weight alone covers the whole sum of 1.0, so the second element is never chosen and
// nothing is thrown.
TEST_F(FloatWeightedSelectionTest, UndersizedSumNeverReachesTheLastElements) {
    const std::vector<float> weights{1.0f, 1.0f};
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(IListExtensions::WeightedSelectionIndex(weights, 1.0f, FloatWeight), 0);
}

TEST_F(FloatWeightedSelectionTest, FailsLikeTheIntegerSelection) {
    const std::vector<float> weights{1.0f, 2.0f};
    for (const float weightSum : {0.0f, -1.0f}) {
        auto error = Thrown<engine::ArgumentException>(
            [&] { IListExtensions::WeightedSelectionIndex(weights, weightSum, FloatWeight); });
        ASSERT_TRUE(error) << weightSum;
        EXPECT_STREQ(error->what(), "WeightSum should be a positive value");
        EXPECT_EQ(error->paramName(), "weightSum");
    }

    const std::vector<float> empty;
    auto emptyError = Thrown<engine::InvalidOperationException>(
        [&] { IListExtensions::WeightedSelectionIndex(empty, 1.0f, FloatWeight); });
    ASSERT_TRUE(emptyError);
    EXPECT_STREQ(emptyError->what(), "Cannot perform selection on an empty collection");

    // The sum of 1.0 passes the positive check, but the weights add up to nothing, so the search
    // runs off the end of the list.
    const std::vector<float> weightless{0.0f, 0.0f};
    auto rangeError = Thrown<engine::ArgumentException>(
        [&] { IListExtensions::WeightedSelectionIndex(weightless, 1.0f, FloatWeight); });
    ASSERT_TRUE(rangeError);
    EXPECT_STREQ(rangeError->what(),
                 "Weighted selection exceeded indexable range. Is your weightSum correct?");
    EXPECT_EQ(rangeError->paramName(), "weightSum");
}

// One call of Next or Prev: start is the index passed in, index is the value it must hold
// afterwards, and result is the answer returned.
struct StepCase {
    const char* name;
    bool forward;
    int count;
    int start;
    bool wrap;
    int index;
    bool result;
};

// Cases print as their names in test listings.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class IListStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(IListStepTest, StepsAndClampsOrWrapsAtTheEnds) {
    const StepCase& c = GetParam();
    // Only the length matters to stepping, so the elements are all alike.
    const std::vector<int> list(static_cast<std::size_t>(c.count), 7);
    int index = c.start;
    const bool result = c.forward ? IListExtensions::Next(list, index, c.wrap)
                                  : IListExtensions::Prev(list, index, c.wrap);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(index, c.index);
}

// With three elements, Next from 2 stays at 2 and answers false, or goes to 0 and answers true
// when wrapping. On a single element a wrapped step lands on the same index yet still answers
// true. An empty list answers false and leaves the index as it was, even an out-of-range 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, IListStepTest,
    ::testing::Values(StepCase{"NextInside", true, 3, 0, false, 1, true},
                      StepCase{"NextPastTheEndClamps", true, 3, 2, false, 2, false},
                      StepCase{"NextPastTheEndWraps", true, 3, 2, true, 0, true},
                      StepCase{"NextOnEmptyList", true, 0, 4, true, 4, false},
                      StepCase{"NextOnSingleElementWraps", true, 1, 0, true, 0, true},
                      StepCase{"PrevInside", false, 3, 2, false, 1, true},
                      StepCase{"PrevBeforeTheStartClamps", false, 3, 0, false, 0, false},
                      StepCase{"PrevBeforeTheStartWraps", false, 3, 0, true, 2, true},
                      StepCase{"PrevOnEmptyList", false, 0, 0, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IListExtensionsTest, ShuffleOfOneElementHoldsThatElement) {
    const std::vector<std::string> list{"only"};
    EXPECT_EQ(IListExtensions::Shuffle(list), list);
    EXPECT_TRUE(IListExtensions::Shuffle(std::vector<int>{}).empty());
}

TEST_F(IListExtensionsTest, ShuffleReturnsAPermutationAndLeavesTheListAlone) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::set<std::vector<int>> orders;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        Seed(seed);
        std::vector<int> shuffled = IListExtensions::Shuffle(list);
        // The order is recorded before sorting, as sorting makes each shuffle equal to the
        // original list.
        orders.insert(shuffled);
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, list);
    }
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Guards against a shuffle that returns its input unchanged, which would pass the permutation
    // check.
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(IListExtensionsTest, ShuffleFollowsTheEngineGenerator) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6};
    Seed(42);
    const std::vector<int> first = IListExtensions::Shuffle(list);
    // Starting again from the same seed must repeat the order, and it also makes the draw count
    // below cover only the second shuffle.
    Seed(42);
    EXPECT_EQ(IListExtensions::Shuffle(list), first);
    // One draw per element.
    ExpectDrawsMade(6);
}

// Fixes the order of draws as well as the result: the first element draws from a range of one, the
// second from a range of two. A second draw of 0 puts 'b' in front, and a 1 leaves the list as it
// was.
TEST_F(IListExtensionsTest, ShuffleOfTwoSwapsExactlyWhenTheSecondDrawIsZero) {
    const std::vector<char> list{'a', 'b'};
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        engine::RandomGenerator probe(seed);
        // This can only give 0, but it uses up the draw that the shuffle spends on the first
        // element; without it the probe would be one step behind.
        probe.Range(0, 1);
        const std::vector<char> expected =
            probe.Range(0, 2) == 0 ? std::vector<char>{'b', 'a'} : std::vector<char>{'a', 'b'};
        Seed(seed);
        EXPECT_EQ(IListExtensions::Shuffle(list), expected) << seed;
    }
}

}  // namespace
