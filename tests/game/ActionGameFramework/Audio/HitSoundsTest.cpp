// Sounds of damage: the clip chosen by the size of a health change, and clips drawn by weight.

#include "Scripts/ActionGameFramework/Audio/HealthChangeAudioSource.h"
#include "Scripts/ActionGameFramework/Audio/RandomAudioSource.h"
#include "Scripts/Core/Health/HealthChangeInfo.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Audio.h"
#include "support/EngineTest.h"
#include "support/Throws.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

namespace {
using ActionGameFramework::Audio::HealthChangeAudioSource;
using ActionGameFramework::Audio::HealthChangeSound;
using ActionGameFramework::Audio::RandomAudioSource;
using ActionGameFramework::Audio::WeightedAudioClip;
using Core::Health::HealthChangeInfo;
using engine::AudioClip;
using engine::AudioPlay;
using engine::AudioSource;
using engine::GameObject;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::EngineTest;

// Listens to the played event of AudioSource for the length of a test and keeps the name of each
// clip played, in order. The tests act through the components and then compare that list, so a
// wrong clip, a missing play and an extra play all show as a difference.
class HitSoundsTest : public EngineTest {
protected:
    HitSoundsTest() {
        // The callback writes to `played` through `this`. m_Played is declared after that vector
        // and so is destroyed before it; swapping the two would let the vector go first.
        m_Played = AudioSource::played.Subscribe(
            [this](const AudioPlay& play) { played.push_back(play.clip->name()); });
    }

    // Makes a named clip asset, and the name is what the tests later find in `played`.
    AudioClip& Clip(const std::string& name) { return engine.CreateAsset<AudioClip>(name); }

    std::vector<std::string> played;

private:
    engine::Subscription m_Played;
};

// One health change with what should follow: `clip` is the name expected to play, `logged` whether
// the message about a missing sound is expected.
struct ThresholdCase {
    const char* name;
    float change;
    std::string clip;
    bool logged;
};

class HealthChangeSoundTest : public HitSoundsTest,
                              public ::testing::WithParamInterface<ThresholdCase> {};

// The table reads as small up to 5, medium up to 20 and large up to 100.
TEST_P(HealthChangeSoundTest, TheFirstThresholdCoveringTheChangePicksTheClip) {
    const ThresholdCase& c = GetParam();
    GameObject& object = GameObject::Create("Base");
    AudioSource& source = object.AddComponent<AudioSource>();
    // A clip is set beforehand so that a change no entry covers has a visible result: the source
    // keeps this clip and plays it.
    source.set_clip(&Clip("previous"));
    auto& emitter = object.AddComponent<HealthChangeAudioSource>();
    emitter.soundSelector.healthChangeSounds = {
        {5, Clip("small")}, {20, Clip("medium")}, {100, Clip("large")}};

    // Damage and healing of the same size sound the same.
    for (float sign : {-1.0f, 1.0f}) {
        // The change is the difference of the last two values. With a change of 20 the health goes
        // from 200 to 180 and then to 220, and both pick "medium". Starting from 200 keeps the new
        // health above zero even for the change of 150, which ends at 50.
        emitter.PlayHealthChangeSound(HealthChangeInfo{nullptr, 200, 200 + sign * c.change});
    }

    EXPECT_THAT(played, ElementsAre(c.clip, c.clip));
    // The text holds 150, the change of the one case that expects the message.
    EXPECT_EQ(log.Contains(LogLevel::Info,
                           "Could not find sound for healthChange of " + std::to_string(150)),
              c.logged);
}

// The values sit around the limits. 20 equals the second threshold and still counts as covered by
// it, 99.5 lies just under the last one, and 150 exceeds them all, so nothing is chosen and the
// message is logged.
INSTANTIATE_TEST_SUITE_P(Changes, HealthChangeSoundTest,
                         ::testing::Values(ThresholdCase{"BelowTheFirst", 3, "small", false},
                                           ThresholdCase{"OnTheSecond", 20, "medium", false},
                                           ThresholdCase{"WithinTheLast", 99.5f, "large", false},
                                           ThresholdCase{"BeyondTheLast", 150, "previous", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The selector takes the first entry that covers the change, not the closest one, so the order of
// the entries matters.
TEST_F(HitSoundsTest, SortingPutsTheSmallestThresholdFirst) {
    GameObject& object = GameObject::Create("Base");
    object.AddComponent<AudioSource>();
    auto& emitter = object.AddComponent<HealthChangeAudioSource>();
    emitter.soundSelector.healthChangeSounds = {
        {100, Clip("large")}, {5, Clip("small")}, {20, Clip("medium")}};

    // A change of 3 is already covered by the leading entry of 100, so "large" plays. After Sort
    // the entry of 5 comes first and the same change gives "small".
    emitter.PlayHealthChangeSound(HealthChangeInfo{nullptr, 50, 47});
    emitter.Sort();
    emitter.PlayHealthChangeSound(HealthChangeInfo{nullptr, 50, 47});

    EXPECT_THAT(played, ElementsAre("large", "small"));
}

// An empty table is a valid setup: the source plays the clip it has, and no missing sound is
// logged, unlike a filled table that fails to cover the change.
TEST_F(HitSoundsTest, WithoutEntriesTheCurrentClipPlays) {
    GameObject& object = GameObject::Create("Base");
    object.AddComponent<AudioSource>().set_clip(&Clip("thud"));
    auto& emitter = object.AddComponent<HealthChangeAudioSource>();

    emitter.PlayHealthChangeSound(HealthChangeInfo{nullptr, 50, 10});

    EXPECT_THAT(played, ElementsAre("thud"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Could not find sound"));
}

TEST_F(HitSoundsTest, WithoutAnEmitterNothingPlaysAndItIsReported) {
    // The object gets no AudioSource, while the table does cover the change of 1, so the missing
    // source alone stops the sound.
    auto& emitter = GameObject::Create("Base").AddComponent<HealthChangeAudioSource>();
    emitter.soundSelector.healthChangeSounds = {{5, Clip("small")}};

    emitter.PlayHealthChangeSound(HealthChangeInfo{nullptr, 50, 49});

    EXPECT_THAT(played, IsEmpty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no AudioSource"));
}

TEST_F(HitSoundsTest, ClipsAreDrawnAsOftenAsTheirWeights) {
    // A fixed seed makes the draws repeat from run to run, so the tolerance below gives the same
    // verdict each time.
    engine.random().InitState(1234);
    GameObject& object = GameObject::Create("Base");
    object.AddComponent<AudioSource>();
    auto& random = object.AddComponent<RandomAudioSource>();
    // The weights add up to 4, so about 1000 of the 4000 draws should be "rare" and 3000 "common".
    random.clips.weightedItems = {{Clip("rare"), 1}, {Clip("common"), 3}};

    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i)
        random.PlayRandomClip();

    std::map<std::string, int> counts;
    for (const std::string& clip : played)
        ++counts[clip];
    // Checks that each call played one of the two clips before their ratio is looked at.
    EXPECT_EQ(counts["rare"] + counts["common"], kDraws);
    // The accepted ratio runs from 2.65 to 3.35, which means roughly 920 to 1095 draws of "rare".
    // The cast keeps the division from dropping the fraction.
    EXPECT_NEAR(static_cast<double>(counts["common"]) / counts["rare"], 3.0, 0.35);
}

TEST_F(HitSoundsTest, AClipOfWeightZeroIsNeverDrawn) {
    GameObject& object = GameObject::Create("Base");
    object.AddComponent<AudioSource>();
    auto& random = object.AddComponent<RandomAudioSource>();
    // The entry of weight 0 stands first, so a draw at the very bottom of the range must still
    // pass over it.
    random.clips.weightedItems = {{Clip("never"), 0}, {Clip("always"), 2}};

    for (int i = 0; i < 50; ++i)
        random.PlayRandomClip();

    EXPECT_THAT(played, ::testing::Each(std::string("always")));
}

// A null `error` marks the case that should play; otherwise it holds the text the log must
// contain.
struct RandomSourceCase {
    const char* name;
    bool withSource;
    bool withClips;
    const char* error;
};

class RandomAudioSourceTest : public HitSoundsTest,
                              public ::testing::WithParamInterface<RandomSourceCase> {};

TEST_P(RandomAudioSourceTest, PlaysOnEnableOnlyWithASourceAndClips) {
    const RandomSourceCase& c = GetParam();
    // The values are set inside the builder because the component acts on them when it is enabled,
    // which comes after the builder during a load.
    LoadScene("Level", [&] {
        GameObject& object = GameObject::Create("Base");
        if (c.withSource)
            object.AddComponent<AudioSource>();
        auto& random = object.AddComponent<RandomAudioSource>();
        random.playOnEnabled = true;
        if (c.withClips)
            random.clips.weightedItems = {{Clip("roar"), 1}};
    });

    if (c.error) {
        EXPECT_THAT(played, IsEmpty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    } else {
        EXPECT_THAT(played, ElementsAre("roar"));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RandomAudioSourceTest,
    ::testing::Values(
        RandomSourceCase{"Ready", true, true, nullptr},
        RandomSourceCase{"NoClips", true, false, "[RANDOM AUDIO SOURCE] Missing audio clips"},
        RandomSourceCase{"NoSource", false, true, "[RANDOM AUDIO SOURCE] Missing audio source"}),
    [](const auto& info) { return std::string(info.param.name); });

// The object itself has no AudioSource, so the sound can come only from the source passed in,
// which also receives the drawn clip as its own.
TEST_F(HitSoundsTest, AnotherSourceCanBeGiven) {
    GameObject& object = GameObject::Create("Base");
    auto& random = object.AddComponent<RandomAudioSource>();
    random.clips.weightedItems = {{Clip("roar"), 1}};
    AudioSource& other = GameObject::Create("Speaker").AddComponent<AudioSource>();

    random.PlayRandomClip(&other);

    EXPECT_THAT(played, ElementsAre("roar"));
    EXPECT_EQ(other.clip()->name(), "roar");
}

// The sum is computed on the first call and then kept. The added weight of 6 would make it 10, yet
// it stays 4, so the entries must be complete before the sum is first read.
TEST_F(HitSoundsTest, TheWeightSumIsKeptOnceComputed) {
    ActionGameFramework::Audio::WeightedAudioList list;
    list.weightedItems = {{Clip("a"), 1}, {Clip("b"), 3}};
    EXPECT_EQ(list.weightSum(), 4);

    list.weightedItems.push_back({Clip("c"), 6});

    EXPECT_EQ(list.weightSum(), 4);
}

}  // namespace
