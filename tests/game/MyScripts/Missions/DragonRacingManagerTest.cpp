// The race start: the countdown's texts and timings, and the input held until a second after
// "GO!".

#include "Scripts/MyScripts/Missions/DragonRacingManager.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace {
using engine::GameObject;
using testsupport::EngineTest;

// Checks what a race countdown shows and when it gives the player's input back. `Build` makes a
// scene with a label, the countdown and, if wanted, an input component. `Run` steps time in tenths
// of a second and samples the label and the input, which the parameterized test compares with a
// table of whole seconds. The remaining tests look at the state straight after loading, the moment
// of release and a scene without input.
class DragonRacingManagerTest : public EngineTest {
protected:
    engine::Text* label = nullptr;
    engine::animal::SceneInput* input = nullptr;
    DragonRacingManager* start = nullptr;

    // Without input, `input` stays null, which `Run` reports as input off.
    void Build(int countdown, bool withInput = true) {
        LoadScene("Race", [this, countdown, withInput] {
            if (withInput)
                input = &GameObject::Create("Input").AddComponent<engine::animal::SceneInput>();
            GameObject& object = GameObject::Create("Countdown");
            label = &GameObject::Create("Text", &object.transform()).AddComponent<engine::Text>();
            start = &object.AddComponent<DragonRacingManager>();
            start->CountdownTimetxt = label;
            start->CountdownTime = countdown;
        });
    }

    /// What the label shows and whether input is on, sampled each tenth of a second.
    std::vector<std::pair<std::string, bool>> Run(double seconds) {
        std::vector<std::pair<std::string, bool>> samples;
        // Adding 0.1 repeatedly can end just short of `seconds` and give one extra sample. That is
        // harmless, since the reader takes ten samples to a second and never indexes past the last
        // half second.
        for (double t = 0; t < seconds; t += 0.1) {
            const bool shown = label->gameObject().activeInHierarchy();
            // Sampled before the frame advances, so sample 0 is the state right after loading and
            // sample 15 is that at 1.5 s.
            samples.emplace_back(shown ? label->text() : "(hidden)", input && input->enabled());
            Frames(1, 0.1);
        }
        return samples;
    }
};

// One starting count and the expected timeline, whose length also sets how long the test runs.
struct Countdown {
    int from;
    /// What shows at each whole second from the start, and whether the player may move.
    std::vector<std::pair<std::string, bool>> seconds;
};

class CountdownTest : public DragonRacingManagerTest,
                      public testing::WithParamInterface<Countdown> {};

TEST_P(CountdownTest, ShowsEachSecondAndReleasesTheInputASecondAfterGo) {
    Build(GetParam().from);
    const auto samples = Run(static_cast<double>(GetParam().seconds.size()));
    for (std::size_t second = 0; second < GetParam().seconds.size(); ++second) {
        // Mid-second, clear of the frame on which a second ends.
        EXPECT_EQ(samples[second * 10 + 5], GetParam().seconds[second]) << "at " << second << " s";
    }
}

// From 3 the numbers fill the first three seconds, "GO!" the fourth, and the input is on from the
// fifth. A start of 0 or below shows no number and begins with "GO!".
INSTANTIATE_TEST_SUITE_P(Starts, CountdownTest,
                         testing::Values(Countdown{3,
                                                   {{"3", false},
                                                    {"2", false},
                                                    {"1", false},
                                                    {"GO!", false},
                                                    {"(hidden)", true},
                                                    {"(hidden)", true}}},
                                         Countdown{0, {{"GO!", false}, {"(hidden)", true}}},
                                         Countdown{-2, {{"GO!", false}, {"(hidden)", true}}}),
                         [](const auto& info) {
                             // A minus sign is not allowed in a test name, so a negative start
                             // gets a word instead. A second negative case would need another
                             // name, because names must be unique.
                             return info.param.from < 0 ? "Negative"
                                                        : "From" + std::to_string(info.param.from);
                         });

TEST_F(DragonRacingManagerTest, TheFirstCountShowsInTheStartStepAndTheInputIsHeldThere) {
    Build(3);
    EXPECT_EQ(label->text(), "3");
    EXPECT_FALSE(input->enabled());
    // `Build` never sets this field, so the component must have found the input by itself.
    EXPECT_EQ(start->_inputRig.get(), input);
}

TEST_F(DragonRacingManagerTest, TheInputComesBackExactlyFourSecondsAfterTheStart) {
    Build(3);
    Frames(39, 0.1);  // 3.9 s after the start frame
    EXPECT_FALSE(input->enabled());
    // Goes from 3.9 s to 4.1 s, so the check does not depend on which frame lands on the 4 s mark.
    Frames(2, 0.1);
    EXPECT_TRUE(input->enabled());
    // The public field itself is counted down, from 3 to 0.
    EXPECT_EQ(start->CountdownTime, 0);
}

TEST_F(DragonRacingManagerTest, WithoutAnInputComponentItCountsAndLogsTheMissingPiece) {
    Build(1, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no input component"));
    // One second of "1" and one of "GO!" end at 2 s, so 2.5 s is enough for the label to be
    // hidden.
    Frames(25, 0.1);
    EXPECT_FALSE(label->gameObject().activeSelf());
}

}  // namespace
