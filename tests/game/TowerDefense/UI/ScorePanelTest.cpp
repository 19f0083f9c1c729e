// The score panel: star sprites, a random score and coin reward that grow with the stars, the
// reward banked at once, and both numbers counted up on screen with a coin sound.

#include "Scripts/TowerDefense/UI/ScorePanel.h"

#include "Scripts/TowerDefense/Game/GameManager.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/packages/animal/Variables.h"
#include "engine/platform/Audio.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::Ref;
using ::testing::AllOf;
using ::testing::Ge;
using ::testing::IsEmpty;
using ::testing::Le;
using testsupport::EngineTest;
using TowerDefense::Game::GameManager;
using TowerDefense::UI::ScorePanel;

// The tests work out their expected numbers from this seed instead of writing them down, so
// another seed would do as well.
constexpr std::uint32_t kSeed = 1234;

// One star's worth of each number. SetStars multiplies both by the stars earned, so three stars
// pay between 300 and 2997 coins.
struct Draw {
    int score;   // 1000..9999
    int reward;  // 100..999
};

/// The two numbers SetStars draws after the generator is seeded with `seed`.
Draw DrawnAfter(std::uint32_t seed) {
    // The draws must come in the order SetStars makes them, score before reward, or the two
    // expected numbers no longer match the panel's.
    engine::Random::InitState(seed);
    const int score = engine::Random::Range(1000, 10000);
    const int reward = engine::Random::Range(100, 1000);
    // Seeding again rewinds the generator, so the next two draws, made by SetStars, give the same
    // pair. Nothing else may draw between this call and SetStars.
    engine::Random::InitState(seed);
    return {score, reward};
}

// Each test loads a scene through LoadPanel, acts on the returned panel and lets frames pass. The
// default frame is 1/30 s, so the panel's two-second counts take 60 frames and the tests wait 61.
class ScorePanelTest : public EngineTest {
protected:
    // What the scene contains. Tests name just the field they change, as in {.images = 0}, and the
    // others keep these defaults.
    struct Options {
        int images = 3;
        bool saveData = true;
        bool sound = true;
        int coins = 50;
    };

    // Makes the scene and returns its panel, which belongs to that scene. A test that loops over
    // cases loads a new scene for each and must take the new reference each time.
    ScorePanel& LoadPanel(Options options) {
        ScorePanel* made = nullptr;
        // The callback captures locals by reference and fills `made`, which is dereferenced at the
        // end, so it has to run before LoadScene returns.
        LoadScene("Mission", [&] {
            if (options.sound) {
                GameObject& root = GameObject::Create("SoundManager");
                auto& sound = root.AddComponent<_Vantrel::SoundManager>();
                sound.sfxSource = GameObject::Create("Effects", &root.transform())
                                      .AddComponent<engine::AudioSource>();
                sound.coin.clip = coinClip;
            }
            // With this switched off there is no GameManager in the scene, and Coins() must not be
            // called.
            if (options.saveData) {
                auto& save = GameObject::Create("GameManager").AddComponent<GameManager>();
                save.levelList = levels;
                save.gameMixer = mixer;
                save.masterVolumeParameter = "MasterVolume";
                save.sfxVolumeParameter = "SfxVolume";
                save.musicVolumeParameter = "MusicVolume";
                save.CurrencyChanged = currencyChanged;
            }
            GameObject& object = GameObject::Create("ScorePanel");
            ScorePanel& panel = object.AddComponent<ScorePanel>();
            for (int i = 0; i < options.images; ++i) {
                auto& image =
                    GameObject::Create("Star" + std::to_string(i + 1), &object.transform())
                        .AddComponent<engine::Image>();
                // Every image starts on the empty sprite, so a star the panel did not touch can be
                // told from an achieved one.
                image.sprite = emptyStar;
                panel.starImages.emplace_back(image);
            }
            panel.achievedStarSprite = achievedStar;
            panel.scoreText =
                GameObject::Create("Score", &object.transform()).AddComponent<engine::Text>();
            panel.rewardText =
                GameObject::Create("Reward", &object.transform()).AddComponent<engine::Text>();
            made = &panel;
        });
        // Set after loading and on every load, so a reward paid in one case of a loop does not
        // carry over into the next.
        if (GameManager* save = GameManager::instance())
            save->set_coinsCurrency(options.coins);
        // Notes the frame of every play of the coin clip and ignores other clips. Loading does not
        // clear the list, so a test that loads more than once must clear coinFrames itself if it
        // reads it.
        m_Played = engine::AudioSource::played.Subscribe([this](const engine::AudioPlay& play) {
            if (play.clip == coinClip)
                coinFrames.push_back(engine::Time::frameCount());
        });
        return *made;
    }

    // Dereferences the manager without a check, so it is for scenes loaded with saveData on.
    static int Coins() { return GameManager::instance()->coinsCurrency(); }
    // Compares sprite pointers, which works because the empty and the achieved star are two
    // separate assets.
    int Achieved(const ScorePanel& panel) const {
        int count = 0;
        for (const auto& image : panel.starImages)
            count += image->sprite.get() == achievedStar ? 1 : 0;
        return count;
    }

    Core::Game::LevelList* levels = &engine.CreateAsset<Core::Game::LevelList>("Levels");
    // The exposed names have to match the three volume parameters LoadPanel gives the GameManager.
    engine::AudioMixer* mixer = [this] {
        auto& m = engine.CreateAsset<engine::AudioMixer>("Mixer");
        for (const char* parameter : {"MasterVolume", "SfxVolume", "MusicVolume"})
            m.Expose(parameter);
        return &m;
    }();
    engine::animal::TextEvent* currencyChanged =
        &engine.CreateAsset<engine::animal::TextEvent>("CurrencyChanged");
    // Shorter than a frame, so the service's overlap limit never drops a play.
    engine::AudioClip* coinClip = &engine.CreateAsset<engine::AudioClip>("coin", 0.01f);
    engine::Sprite* emptyStar = &engine.CreateAsset<engine::Sprite>("EmptyStar");
    engine::Sprite* achievedStar = &engine.CreateAsset<engine::Sprite>("AchievedStar");
    // One frame number per coin play that really began. A request dropped by the overlap limit
    // leaves no entry.
    std::vector<int> coinFrames;

private:
    // Declared after coinFrames and so destroyed before it, while the vector its callback writes
    // to still exists.
    engine::Subscription m_Played;
};

TEST_F(ScorePanelTest, ThreeStarsBankTheRewardAndCountBothNumbersUpOverTwoSeconds) {
    ScorePanel& panel = LoadPanel({});
    const Draw draw = DrawnAfter(kSeed);
    // Read before SetStars because the first coin is requested inside that call, in this same
    // frame.
    const int firstFrame = engine::Time::frameCount();

    panel.SetStars(3);
    EXPECT_EQ(Achieved(panel), 3);
    EXPECT_EQ(panel.targetScore, 3 * draw.score);
    EXPECT_EQ(panel.targetReward, 3 * draw.reward);
    // The whole reward is in the bank before the count has moved. The same check after the count
    // shows that counting pays nothing more.
    EXPECT_EQ(Coins(), 50 + 3 * draw.reward);
    // No frame has passed, so the first step of each count runs inside SetStars and shows the
    // value the count starts from, 1.
    EXPECT_EQ(panel.scoreText->text(), "1");
    EXPECT_EQ(panel.rewardText->text(), "1");
    EXPECT_TRUE(panel.isCountingReward);
    EXPECT_TRUE(panel.isCountingScore);

    // One second, half of the count. Even the smallest three-star reward, 300, is then well
    // between 1 and its target, so the bounds below hold for every seed.
    Frames(30);
    const int midReward = std::stoi(panel.rewardText->text());
    const int midScore = std::stoi(panel.scoreText->text());
    EXPECT_THAT(midReward, AllOf(Ge(2), Le(panel.targetReward - 1)));
    EXPECT_THAT(midScore, AllOf(Ge(2), Le(panel.targetScore - 1)));

    Frames(31);  // 2 s of game time and the closing frame
    EXPECT_EQ(panel.rewardText->text(), std::to_string(3 * draw.reward));
    EXPECT_EQ(panel.scoreText->text(), std::to_string(3 * draw.score));
    EXPECT_EQ(panel.currentReward, panel.targetReward);
    EXPECT_EQ(panel.currentScore, panel.targetScore);
    EXPECT_FALSE(panel.isCountingReward);
    EXPECT_FALSE(panel.isCountingScore);
    EXPECT_EQ(Coins(), 50 + 3 * draw.reward);

    // One coin request on each frame of the reward count, none after it.
    ASSERT_THAT(static_cast<int>(coinFrames.size()), AllOf(Ge(60), Le(61)));
    // The requests fall on consecutive frames with no gap. With 60 of them they run from
    // firstFrame to firstFrame + 59.
    for (std::size_t i = 0; i < coinFrames.size(); ++i)
        EXPECT_EQ(coinFrames[i], firstFrame + static_cast<int>(i));
    // Ten more frames after the count would show a sound that kept going.
    const std::size_t requests = coinFrames.size();
    Frames(10);
    EXPECT_EQ(coinFrames.size(), requests);
}

TEST_F(ScorePanelTest, StarsAreCutToTheImagesAndOnlyTheFirstImagesChange) {
    struct Case {
        int images;
        int stars;
        int earned;
    };
    // Five stars on three images earn three, so the score, the reward and the payment are also
    // three times the draw and not five. With no images two stars earn nothing, both targets are 0
    // and the coins stay at 50.
    for (const Case c : {Case{3, 5, 3}, Case{3, 2, 2}, Case{3, 1, 1}, Case{0, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.images << " images, " << c.stars << " stars");
        ScorePanel& panel = LoadPanel({.images = c.images});
        // Seeded after loading, so numbers drawn while the scene is made cannot shift the pair.
        const Draw draw = DrawnAfter(kSeed);
        panel.SetStars(c.stars);
        EXPECT_EQ(Achieved(panel), c.earned);
        // The images past the earned ones keep the empty sprite. With two stars on three images
        // this looks at the third alone.
        for (int i = c.earned; i < c.images; ++i)
            EXPECT_EQ(panel.starImages[static_cast<std::size_t>(i)]->sprite.get(), emptyStar);
        EXPECT_EQ(panel.targetScore, c.earned * draw.score);
        EXPECT_EQ(panel.targetReward, c.earned * draw.reward);
        EXPECT_EQ(Coins(), 50 + c.earned * draw.reward);
    }
}

TEST_F(ScorePanelTest, NoStarsChangeNothing) {
    for (const int stars : {0, -1}) {
        SCOPED_TRACE(stars);
        ScorePanel& panel = LoadPanel({});
        // The list lives in the fixture and outlasts the scene, so it is emptied before each case.
        coinFrames.clear();
        panel.SetStars(stars);
        // Longer than a whole count of 61 frames, so a count that had started would have shown its
        // text and played its coins by now.
        Frames(70);
        EXPECT_EQ(Achieved(panel), 0);
        // Still blank: not even a start value is written when no star is earned.
        EXPECT_EQ(panel.scoreText->text(), "");
        EXPECT_EQ(panel.rewardText->text(), "");
        EXPECT_EQ(Coins(), 50);
        EXPECT_FALSE(panel.isCountingReward);
        EXPECT_THAT(coinFrames, IsEmpty());
    }
}

TEST_F(ScorePanelTest, AValueOnAHalfShowsTheEvenNeighbour) {
    struct Case {
        int end;
        const char* halfway;
    };
    // Halfway to 5 is 2.5 and shows 2, halfway to 7 is 3.5 and shows 4, and -2.5 shows -2. The 4
    // is the control, with an exact 2 in the middle. Rounding halves away from zero would give 3,
    // 4 and -3.
    for (const Case c : {Case{5, "2"}, Case{7, "4"}, Case{-5, "-2"}, Case{4, "2"}}) {
        SCOPED_TRACE(c.end);
        ScorePanel& panel = LoadPanel({});
        // With steps of one second in a count of two, the frame after the start lands exactly on
        // the half.
        Frames(1, 1.0);  // one-second frames from here on
        panel.currentScore = 0;
        panel.targetScore = c.end;
        // Starts the score count by itself, without SetStars, so that the target can be odd or
        // negative.
        panel.StartRoutine(panel.CountScore());
        // The routine runs up to its first wait as it is started, so the start value is on screen
        // before a frame passes.
        EXPECT_EQ(panel.scoreText->text(), "0");
        Frames(1, 1.0);
        EXPECT_EQ(panel.scoreText->text(), c.halfway);
        Frames(1, 1.0);
        EXPECT_EQ(panel.scoreText->text(), std::to_string(c.end));
        EXPECT_FALSE(panel.isCountingScore);
    }
}

TEST_F(ScorePanelTest, AZeroTimeScaleHoldsTheCountsWhileTheCoinSoundIsRequested) {
    ScorePanel& panel = LoadPanel({});
    const Draw draw = DrawnAfter(kSeed);
    engine::Time::set_timeScale(0);
    // A frame passes under the new scale first, so the count starts with game time already
    // standing.
    Frames(1);
    panel.SetStars(3);
    Frames(20);
    EXPECT_EQ(panel.rewardText->text(), "1");
    EXPECT_EQ(panel.scoreText->text(), "1");
    EXPECT_TRUE(panel.isCountingReward);
    // The payment does not depend on the count and is complete although the numbers are stuck at
    // 1.
    EXPECT_EQ(Coins(), 50 + 3 * draw.reward);
    // The plays never end while game time stands, so the slot's overlap limit drops the rest.
    EXPECT_EQ(static_cast<int>(coinFrames.size()),
              _Vantrel::SoundManager::Instance()->maxSimultaneousSounds);

    engine::Time::set_timeScale(1);
    // Drops the plays from the stopped stretch, so the check at the end counts those of the
    // running one.
    coinFrames.clear();
    // No game time passed during the 20 frames, so the full two seconds and the closing frame are
    // still ahead.
    Frames(61);
    EXPECT_EQ(panel.rewardText->text(), std::to_string(3 * draw.reward));
    EXPECT_EQ(panel.scoreText->text(), std::to_string(3 * draw.score));
    // Looser than the 60 of the first test, because the first requests can still meet a slot full
    // of the plays held while time stood.
    EXPECT_GE(coinFrames.size(), 50u);
}

TEST_F(ScorePanelTest, ACountOnRealTimeRunsToItsTargetsWhileGameTimeStands) {
    ScorePanel& panel = LoadPanel({});
    const Draw draw = DrawnAfter(kSeed);
    // Chosen before SetStars starts the counts, which from then on do not follow the time scale.
    panel.countOnRealTime = true;
    engine::Time::set_timeScale(0);
    Frames(1);
    panel.SetStars(3);
    Frames(30);
    EXPECT_THAT(std::stoi(panel.rewardText->text()), AllOf(Ge(2), Le(panel.targetReward - 1)));
    Frames(31);  // 2 s of real time and the closing frame
    EXPECT_EQ(panel.rewardText->text(), std::to_string(3 * draw.reward));
    EXPECT_EQ(panel.scoreText->text(), std::to_string(3 * draw.score));
    EXPECT_FALSE(panel.isCountingReward);
    EXPECT_FALSE(panel.isCountingScore);
    EXPECT_EQ(Coins(), 50 + 3 * draw.reward);
    // The scale is static state and would outlast this panel, so it goes back to 1.
    engine::Time::set_timeScale(1);
}

TEST_F(ScorePanelTest, ASecondCountStartsFromThePreviousResult) {
    ScorePanel& panel = LoadPanel({});
    panel.SetStars(1);
    Frames(61);
    // No seed is set, so the test compares the panel with itself. One star gives 100 to 999 and
    // two give 200 to 1998, so the second count may run downwards as well as up.
    const int first = panel.currentReward;
    panel.SetStars(2);
    EXPECT_EQ(panel.rewardText->text(), std::to_string(first));
    Frames(61);
    EXPECT_EQ(panel.currentReward, panel.targetReward);
}

TEST_F(ScorePanelTest, ANonPositiveDurationShowsTheTargetAtOnce) {
    ScorePanel& panel = LoadPanel({});
    // Zero and a negative duration are tried together, one on each count. Both show the target
    // inside SetStars, before a frame passes and without a coin.
    panel.rewardCountDuration = 0;
    panel.scoreCountDuration = -1;
    panel.SetStars(2);
    EXPECT_EQ(panel.rewardText->text(), std::to_string(panel.targetReward));
    EXPECT_EQ(panel.scoreText->text(), std::to_string(panel.targetScore));
    EXPECT_THAT(coinFrames, IsEmpty());
}

TEST_F(ScorePanelTest, WithoutASoundServiceTheCountIsSilent) {
    ScorePanel& panel = LoadPanel({.sound = false});
    panel.SetStars(3);
    Frames(61);
    EXPECT_EQ(panel.currentReward, panel.targetReward);
    EXPECT_THAT(coinFrames, IsEmpty());
    // A missing sound service is an accepted setup, so it must not log an error either.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ScorePanelTest, WithoutTheSaveDataTheRewardIsNotPaidAndAnErrorIsLogged) {
    ScorePanel& panel = LoadPanel({.saveData = false});
    panel.SetStars(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "save data"));
    // Emptied so that the second check can be met by GiveReward's own message alone.
    log.Clear();
    panel.GiveReward(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "save data"));
}

TEST_F(ScorePanelTest, GiveRewardPaysTenThousandAStarAtOnce) {
    ScorePanel& panel = LoadPanel({});
    panel.GiveReward(2);
    // Two stars at 10000 each on top of the 50 coins from loading.
    EXPECT_EQ(Coins(), 50 + 20000);
    EXPECT_EQ(panel.rewardText->text(), "20000");
    // The score is random, so its form is checked: whole thousands from 1000000 to 4999000.
    const int score = std::stoi(panel.scoreText->text());
    EXPECT_EQ(score % 1000, 0);
    EXPECT_THAT(score, AllOf(Ge(1000 * 1000), Le(4999 * 1000)));
    // GiveReward changes the texts and the coins but lights no star and starts no count, so the
    // frames that follow stay silent.
    EXPECT_EQ(Achieved(panel), 0);
    EXPECT_FALSE(panel.isCountingReward);
    Frames(3);
    EXPECT_THAT(coinFrames, IsEmpty());
}

TEST_F(ScorePanelTest, PaymentsOntoCoinsNearTheLargestValueStayAtIt) {
    struct Case {
        const char* name;
        std::function<void(ScorePanel&)> pay;
        const char* rewardShown;  // at once, or nullptr
    };
    // Ten coins fit below the limit, while SetStars(3) pays at least 300. GiveReward(3) still
    // shows its full 30000 although ten of them fit. For INT_MAX stars the product with 10000 is
    // itself too large for an int, so the text stops at the limit too.
    const Case cases[] = {
        {"SetStars", [](ScorePanel& p) { p.SetStars(3); }, nullptr},
        {"GiveReward", [](ScorePanel& p) { p.GiveReward(3); }, "30000"},
        {"GiveRewardOfTheLargest", [](ScorePanel& p) { p.GiveReward(INT_MAX); }, "2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScorePanel& panel = LoadPanel({.coins = INT_MAX - 10});
        c.pay(panel);
        EXPECT_EQ(Coins(), INT_MAX);
        if (c.rewardShown) {
            EXPECT_EQ(panel.rewardText->text(), c.rewardShown);
        }
        // Runs the counts to their end, so that a later change to the coins would show.
        Frames(61);
        EXPECT_EQ(Coins(), INT_MAX);
    }
}

TEST_F(ScorePanelTest, ACountAcrossTheWholeIntRangeShowsOnlyValuesOnTheWay) {
    ScorePanel& panel = LoadPanel({});
    // From -1 to INT_MAX is a distance of 2147483648, one more than an int holds, so the count
    // cannot form that difference in int.
    panel.currentScore = -1;
    panel.targetScore = INT_MAX;
    panel.StartRoutine(panel.CountScore());
    long long previous = -1;
    // The text is read before each frame, beginning with the start value -1. A wrapped or
    // overshooting step would break the rising order or pass the limit.
    for (int frame = 0; frame < 61; ++frame) {
        const long long shown = std::stoll(panel.scoreText->text());
        EXPECT_GE(shown, previous);
        EXPECT_LE(shown, INT_MAX);
        previous = shown;
        Frames(1);
    }
    EXPECT_EQ(panel.scoreText->text(), "2147483647");
    EXPECT_FALSE(panel.isCountingScore);
}

}  // namespace
