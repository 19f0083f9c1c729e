// The tower-defense end screen: the rating table by the bases' health, the title and the record,
// the next-level button, and the interface's game-over state.

#include "Scripts/TowerDefense/UI/EndGameScreen.h"

#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/PlayerHomeBase.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"
#include "Scripts/TowerDefense/UI/HUD/GameUI.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/packages/animal/Variables.h"
#include "engine/platform/Audio.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using testing::ElementsAre;
using testsupport::EngineTest;
using TowerDefense::Game::GameManager;
using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;
using TowerDefense::Level::PlayerHomeBase;
using TowerDefense::UI::EndGameScreen;
using TowerDefense::UI::HUD::GameUI;

// Borrowed pointers into the scene that LoadDefense builds. The scene owns the objects, so a
// Defense may be read only while that scene is loaded, and a reload calls for a new one. `ui`
// stays null when the scene was built without the interface.
struct Defense {
    LevelManager* level = nullptr;
    EndGameScreen* screen = nullptr;
    GameUI* ui = nullptr;
    std::vector<PlayerHomeBase*> bases;
};

// A test loads the services, then a level scene, then changes the level's state and reads the
// outcome from the screen, the GameManager and the recorded sounds. The GameManager is created in
// the Splash scene and is still reached through instance() once the level scene is up, so
// LoadServices has to come before LoadDefense.
class EndGameScreenTest : public EngineTest {
protected:
    EndGameScreenTest() {
        // LoadServices hands the same three names to the GameManager, so the two lists must stay
        // in step.
        for (const char* parameter : {"MasterVolume", "SfxVolume", "MusicVolume"})
            mixer.Expose(parameter);
        // Clips are compared by address, so other sounds don't get into `played`. The handler
        // captures `this`, which is why its handle is kept in the fixture and not in a local.
        subscriptions.push_back(
            engine::AudioSource::played.Subscribe([this](const engine::AudioPlay& play) {
                if (play.clip == &victory || play.clip == &defeat)
                    played.push_back(play.clip->name());
            }));
    }

    void LoadServices() {
        LoadScene("Splash", [&] {
            auto& save = GameObject::Create("GameManager").AddComponent<GameManager>();
            save.levelList = levels;
            save.gameMixer = mixer;
            save.masterVolumeParameter = "MasterVolume";
            save.sfxVolumeParameter = "SfxVolume";
            save.musicVolumeParameter = "MusicVolume";
            save.CurrencyChanged = currencyChanged;
        });
    }

    /// A level scene with bases of 100 health each and the end screen; `ui` adds the interface.
    Defense LoadDefense(const std::string& name, int bases = 2, bool ui = true) {
        // `bases` and `ui` are captured by value, so the builder holds no reference to this call's
        // locals. Its results leave through the member `current`.
        LoadScene(name, [this, bases, ui] {
            Defense& d = current;
            // Starts from an empty record. Without this a second LoadDefense in one test would
            // list four bases, the first two belonging to a scene that is gone.
            d = {};
            std::vector<engine::Ref<PlayerHomeBase>> homeBases;
            for (int i = 0; i < bases; ++i) {
                auto& base =
                    GameObject::Create("Base" + std::to_string(i)).AddComponent<PlayerHomeBase>();
                // The tests count on an untouched base standing at its full 100: with one of two
                // bases set to 20 the level holds 100 + 20 = 120 of 200.
                base.configuration.SetMaxHealth(100);
                base.configuration.Init();
                homeBases.emplace_back(base);
                d.bases.push_back(&base);
            }
            GameObject& levelObject = GameObject::Create("LevelManager");
            levelObject.AddComponent<TowerDefense::Level::WaveManager>();
            d.level = &levelObject.AddComponent<LevelManager>();
            // With `bases` at 0 this list is empty, and the rating then has 0 of 0 health to work
            // with.
            d.level->homeBases = homeBases;
            if (ui)
                d.ui = &GameObject::Create("GameUI").AddComponent<GameUI>();

            GameObject& root = GameObject::Create("EndGameScreen");
            auto& screen = root.AddComponent<EndGameScreen>();
            screen.endGameCanvas = root.AddComponent<engine::Canvas>();
            screen.victorySound = victory;
            screen.defeatSound = defeat;
            screen.audioSource = root.AddComponent<engine::AudioSource>();
            screen.endGameMessageText =
                GameObject::Create("Title", &root.transform()).AddComponent<engine::Text>();
            screen.background = root.AddComponent<engine::Image>();
            screen.winBackgroundColor = kWin;
            screen.loseBackgroundColor = kLose;
            GameObject& panel = GameObject::Create("ScorePanel", &root.transform());
            screen.scorePanel = panel.AddComponent<TowerDefense::UI::ScorePanel>();
            // One image for each star, three being the highest rating CalculateScore gives in the
            // cases below.
            for (int i = 0; i < 3; ++i) {
                screen.scorePanel->starImages.emplace_back(
                    GameObject::Create("Star", &panel.transform()).AddComponent<engine::Image>());
            }
            screen.scorePanel->scoreText =
                GameObject::Create("Score", &panel.transform()).AddComponent<engine::Text>();
            screen.scorePanel->rewardText =
                GameObject::Create("Reward", &panel.transform()).AddComponent<engine::Text>();
            screen.nextLevelButton =
                GameObject::Create("Next", &root.transform()).AddComponent<engine::Canvas>();
            d.screen = &screen;
        });
        // One frame passes before the caller gets the pointers, so the components' first-frame
        // work is done before a test changes the level's state.
        Frames(1);
        return current;
    }

    // The button counts as shown only if its canvas is enabled and its object is active, so hiding
    // it either way makes this false.
    static bool NextShown(const Defense& d) {
        return d.screen->nextLevelButton->enabled() &&
               d.screen->nextLevelButton->gameObject().activeSelf();
    }

    static constexpr engine::Color kWin{0.2f, 0.6f, 0.3f, 1};
    static constexpr engine::Color kLose{0.6f, 0.2f, 0.2f, 1};

    // The order matters: Defense1 is followed by Defense2, and Defense2 by nothing, which is what
    // the next-level checks rest on. The last field is the scene name given to LoadDefense, the
    // first the id under which stars are recorded, and the second the title, shown in capitals.
    Core::Game::LevelList& levels = engine.CreateAsset<Core::Game::LevelList>(
        "Levels", std::vector<Core::Game::LevelItem>{{"TD1", "Meadow hold", "", "Defense1"},
                                                     {"TD2", "Last Stand", "", "Defense2"}});
    engine::AudioMixer& mixer = engine.CreateAsset<engine::AudioMixer>("Mixer");
    engine::animal::TextEvent& currencyChanged =
        engine.CreateAsset<engine::animal::TextEvent>("CurrencyChanged");
    engine::AudioClip& victory = engine.CreateAsset<engine::AudioClip>("victory", 2.5f);
    engine::AudioClip& defeat = engine.CreateAsset<engine::AudioClip>("defeat", 2.5f);
    std::vector<std::string> played;
    // Declared after `played`, so it is destroyed before it and the handles never outlive the
    // vector their handler writes to.
    std::vector<engine::Subscription> subscriptions;
    Defense current;
};

TEST(EndGameScreenRating, FollowsTheShareOfHealthKeptWithNoGap) {
    struct Case {
        float remaining;
        float max;
        int stars;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The cases sit close to each change of rating. 182 of 200 is 0.91 and earns three stars,
    // while 180 of 200 is 0.9 and earns two. 100 of 200 is exactly half and still earns two, 99
    // earns one, and so does a single point. Nothing left, a negative sum, 0 of 0 (no quotient to
    // compare) and NaN must all come out as zero stars.
    for (const Case c :
         {Case{200, 200, 3}, Case{199, 200, 3}, Case{182, 200, 3}, Case{180, 200, 2},
          Case{120, 200, 2}, Case{100, 200, 2}, Case{99, 200, 1}, Case{60, 200, 1}, Case{1, 200, 1},
          Case{0, 200, 0}, Case{-5, 200, 0}, Case{0, 0, 0}, Case{nan, 100, 0}}) {
        SCOPED_TRACE(testing::Message() << c.remaining << " of " << c.max);
        EXPECT_EQ(EndGameScreen::CalculateScore(c.remaining, c.max), c.stars);
    }
}

TEST_F(EndGameScreenTest, StaysHiddenUntilTheLevelEnds) {
    LoadServices();
    Defense d = LoadDefense("Defense1");
    EXPECT_FALSE(d.screen->endGameCanvas->enabled());
    EXPECT_FALSE(NextShown(d));
    // A change of state that doesn't end the level must leave the screen hidden.
    d.level->ChangeLevelState(LevelState::Building);
    EXPECT_FALSE(d.screen->endGameCanvas->enabled());
}

TEST_F(EndGameScreenTest, AVictoryRatesTitlesRecordsAndOffersTheNextLevel) {
    LoadServices();
    Defense d = LoadDefense("Defense1");
    d.bases[0]->configuration.SetHealth(20);  // 120 of 200: two stars
    // Read before the win, because the reward is added during the state change itself.
    const int coinsBefore = GameManager::instance()->coinsCurrency();
    d.level->ChangeLevelState(LevelState::Win);
    EXPECT_TRUE(d.screen->endGameCanvas->enabled());
    EXPECT_EQ(d.screen->endGameMessageText->text(), "MEADOW HOLD COMPLETE!");
    EXPECT_EQ(GameManager::instance()->GetStarsForLevel("TD1"), 2);
    // The reward is two stars' worth, banked at once.
    const int reward = d.screen->scorePanel->targetReward;
    // The exact reward isn't fixed, so it is held to a range: each star is worth 100 to 999, which
    // makes 200 to 1998 for two. The exact check is that the balance grew by this same amount.
    EXPECT_GE(reward, 2 * 100);
    EXPECT_LE(reward, 2 * 999);
    EXPECT_EQ(GameManager::instance()->coinsCurrency(), coinsBefore + reward);
    EXPECT_EQ(d.screen->background->color, kWin);
    EXPECT_TRUE(NextShown(d));
    EXPECT_THAT(played, ElementsAre("victory"));
    EXPECT_EQ(d.ui->state(), GameUI::State::GameOver);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Game time stands, and the panel counts up to what was banked all the same.
    Frames(61);
    // Time scale is 0 here, so a count driven by scaled time would never reach the full reward.
    EXPECT_EQ(d.screen->scorePanel->rewardText->text(), std::to_string(reward));
}

TEST_F(EndGameScreenTest, TheLastListedLevelOffersNoNextLevel) {
    LoadServices();
    Defense d = LoadDefense("Defense2");
    // Both bases are untouched, so 200 of 200 gives the three stars expected below.
    d.level->ChangeLevelState(LevelState::Win);
    EXPECT_EQ(d.screen->endGameMessageText->text(), "LAST STAND COMPLETE!");
    EXPECT_EQ(GameManager::instance()->GetStarsForLevel("TD2"), 3);
    EXPECT_FALSE(NextShown(d));
}

TEST_F(EndGameScreenTest, ADefeatRecordsItsRatingToo) {
    LoadServices();
    Defense d = LoadDefense("Defense1");
    d.bases[0]->configuration.SetHealth(0);
    d.bases[1]->configuration.SetHealth(0);
    d.level->ChangeLevelState(LevelState::Lose);
    EXPECT_EQ(d.screen->endGameMessageText->text(), "MEADOW HOLD FAILED!");
    // A lost level still counts as completed, with zero stars. The star count alone therefore
    // can't tell a defeat from a level never played.
    EXPECT_TRUE(GameManager::instance()->IsLevelCompleted("TD1"));
    EXPECT_EQ(GameManager::instance()->GetStarsForLevel("TD1"), 0);
    EXPECT_EQ(d.screen->background->color, kLose);
    EXPECT_FALSE(NextShown(d));
    EXPECT_THAT(played, ElementsAre("defeat"));
}

TEST_F(EndGameScreenTest, AnUnlistedSceneIsTitledByItsNameAndRecordsNothing) {
    LoadServices();
    // No bases and no interface: the screen has to show its result without a GameUI and with an
    // empty list of bases.
    Defense d = LoadDefense("Practice", 0, false);
    d.level->ChangeLevelState(LevelState::Win);
    EXPECT_EQ(d.screen->endGameMessageText->text(), "PRACTICE COMPLETE!");
    EXPECT_FALSE(GameManager::instance()->IsLevelCompleted("TD1"));
    EXPECT_FALSE(NextShown(d));
    // With no next level the call must do nothing. The frame that follows gives a wrongly
    // requested load the chance to show itself.
    d.screen->GoToNextLevel();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Practice");
}

TEST_F(EndGameScreenTest, LeavingTheLevelLetsTimeRunAndNoLaterEventReachesTheScreen) {
    LoadServices();
    Defense d = LoadDefense("Defense1");
    d.screen->RestartLevel();
    // The restart has been requested but no frame has run, so the old level is still there and can
    // still change state. The screen must already have stopped listening.
    d.level->ChangeLevelState(LevelState::Win);
    EXPECT_FALSE(d.screen->endGameCanvas->enabled());
    // This frame carries out the reload. From here on the pointers in `d` must not be used.
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Defense1");
    EXPECT_EQ(engine::Time::timeScale(), 1);

    Defense again = LoadDefense("Defense1");
    again.level->ChangeLevelState(LevelState::Win);
    // Makes sure time really stands still first; otherwise the final check for 1 would prove
    // nothing.
    ASSERT_EQ(engine::Time::timeScale(), 0);
    // The next level's scene must be registered under its listed name before it can be loaded. An
    // empty one is enough, as only its name is checked.
    engine.RegisterScene("Defense2", [] {});
    again.screen->GoToNextLevel();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Defense2");
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
