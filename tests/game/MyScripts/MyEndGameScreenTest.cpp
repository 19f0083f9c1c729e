// The mission end screen: the rating by the stars left, the title and the record, the way on
// after the level, and the rewarded ad offered after a defeat.

#include "Scripts/MyScripts/MyEndGameScreen.h"

#include "Scripts/TowerDefense/Game/GameManager.h"
#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Services/AdDisplayer.h"

#include "Scenes.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/packages/animal/Variables.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Audio.h"
#include "support/EngineTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::Ref;
using engine::ads::AdManager;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::IsEmpty;
using ::testing::Le;
using ::testing::Not;
using testsupport::EngineTest;
using testsupport::Recorder;
using TowerDefense::Game::GameManager;

// Body text the window must show after a defeat with an ad ready. It is compared whole, both on
// the hand-built screen and in the game's own mission scene, so a change of wording has to be made
// here too.
constexpr const char* kOffer =
    "Do you want to earn Extra Coins And Unlock new characters? Watch Reward Ad Now!";
// Balance every LoadServices starts from. It is not zero, so a payment that replaced the balance
// instead of adding to it would fail the coin checks.
constexpr int kCoins = 40;

// Opens the screen's steps the level manager would otherwise reach.
class OpenEndGameScreen : public MyEndGameScreen {
public:
    using MyEndGameScreen::CalculateFinalScore;
};

// Raw pointers into the mission scene loaded last. They hold only until a later frame or load
// replaces that scene; a test that has to look past that point takes a Ref first.
struct Mission {
    LevelManagerNew* level = nullptr;
    OpenEndGameScreen* screen = nullptr;
    Core::UI::ShowModelWindow* window = nullptr;
    std::vector<GameObject*> stars;
};

// Variations of the mission scene: how many Star objects it holds, and whether it has the
// `_Vantrel::GameManager` hub that the menu and restart buttons report to.
struct Options {
    int stars = 3;
    bool hub = true;
};

// Builds a small mission scene by hand and logs analytics, end clips, ad events and the screen's
// own open event in one recorder, so a test can check their order across services. The usual order
// is LoadServices, LoadMission, Collect, then Win or Lose; a test that repeats this for several
// cases calls ResetServices after each.
class MyEndGameScreenTest : public EngineTest {
protected:
    MyEndGameScreenTest() {
        // The readiness is static and would carry over from a test that changed it, so each test
        // sets it anew.
        AdManager::SetReady(true, true);
        // These names must match the three parameter names LoadServices gives the save-data
        // manager.
        for (const char* parameter : {"MasterVolume", "SfxVolume", "MusicVolume"})
            mixer.Expose(parameter);
        // Subscribed before any scene exists, because the start event is already sent while
        // LoadMission runs.
        subscriptions.push_back(
            engine::Analytics::progressionSent.Subscribe([this](const engine::ProgressionEvent& e) {
                // The quotes make empty fields visible: a start in Mission1 reads "analytics start
                // 'Mission1' '' ''".
                recorder(fmt::format("analytics {} '{}' '{}' '{}'", engine::ToString(e.status),
                                     e.progression01, e.progression02, e.progression03));
            }));
        subscriptions.push_back(
            engine::AudioSource::played.Subscribe([this](const engine::AudioPlay& play) {
                // Compared by address, so any other sound played in the scene stays out of the
                // exact call lists.
                if (play.clip == &victory || play.clip == &defeat)
                    recorder("clip " + play.clip->name());
            }));
        subscriptions.push_back(AdManager::adEvent.Subscribe([this](const std::string& e) {
            // Other ad events are dropped, since the tests compare the whole list of calls.
            if (e == "rewarded ad shown" || e == "rewarded ad completed")
                recorder(e);
        }));
    }

    /// The long-lived services of the splash scene: the save-data manager and the ad service.
    void LoadServices(bool ads = true) {
        // This builder captures by reference and so may run only during this call, unlike the one
        // in LoadMission.
        LoadScene("Splash", [&] {
            auto& save = GameObject::Create("GameManager").AddComponent<GameManager>();
            save.levelList = levels;
            save.gameMixer = mixer;
            save.masterVolumeParameter = "MasterVolume";
            save.sfxVolumeParameter = "SfxVolume";
            save.musicVolumeParameter = "MusicVolume";
            save.CurrencyChanged = currencyChanged;
            // Without an AdDisplayer a defeat opens no offer, even though the ads are set as
            // ready. Tests that lose a level but are not about the offer pass false.
            if (ads) {
                GameObject& object = GameObject::Create("AdDisplayer");
                object.AddComponent<_Vantrel::AdDisplayer>().adManager =
                    object.AddComponent<AdManager>();
            }
        });
        // Set after the load, so it replaces whatever balance the manager came up with.
        GameManager::instance()->set_coinsCurrency(kCoins);
    }

    /// Drops the save-data manager and its file, so the next LoadServices starts afresh.
    void ResetServices() {
        // The manager outlives scene loads, so it has to be removed by hand, and at once: the next
        // LoadServices may follow without a frame in between. The file is deleted second, so that
        // anything saved during the destruction would go with it.
        engine::DestroyImmediate(GameManager::instance()->gameObject());
        std::filesystem::remove(dataFolder.path() / "save");
    }

    /// Loads a mission scene of that name with its level manager, stars and end screen.
    Mission LoadMission(const std::string& name, Options options = {}) {
        // The builder outlives this call: a restart runs it again.
        LoadScene(name, [this, options] {
            // Fills the fixture's member rather than a local, because a rebuild after a restart
            // happens when this call's stack frame is long gone.
            Mission& m = current;
            // Drops the pointers of the previous scene; otherwise the new stars would be appended
            // behind dead ones and Collect would touch those first.
            m = {};
            if (options.hub)
                GameObject::Create("_Vantrel").AddComponent<_Vantrel::GameManager>();
            m.level = &GameObject::Create("LevelManager").AddComponent<LevelManagerNew>();
            for (int i = 0; i < options.stars; ++i) {
                GameObject& star = GameObject::Create("Star" + std::to_string(i + 1));
                // The stars and the screen's StarSet share one runtime set. Deactivating a star
                // takes it out of that set, which is how the screen learns how many are left.
                star.AddComponent<Star>().RuntimeSet = stars;
                m.stars.push_back(&star);
            }
            GameObject& root = GameObject::Create("EndGameScreen");
            auto& canvas = root.AddComponent<engine::Canvas>();
            auto& screen = root.AddComponent<OpenEndGameScreen>();
            screen.StarSet = stars;
            screen.victorySound = victory;
            screen.defeatSound = defeat;
            screen.audioSource = root.AddComponent<engine::AudioSource>();
            screen.endGameCanvas = canvas;
            screen.endGameMessageText = Child(root, "Title").AddComponent<engine::Text>();
            screen.background = root.AddComponent<engine::Image>();
            screen.winBackgroundColor = kWin;
            screen.loseBackgroundColor = kLose;
            screen.OnEndGameScreenOpen.AddListener([this] { recorder("OnEndGameScreenOpen"); });

            GameObject& panelObject = Child(root, "ScorePanel");
            auto& panel = panelObject.AddComponent<TowerDefense::UI::ScorePanel>();
            for (int i = 0; i < 3; ++i)
                panel.starImages.emplace_back(
                    Child(panelObject, "Star").AddComponent<engine::Image>());
            panel.achievedStarSprite = achieved;
            panel.scoreText = Child(panelObject, "Score").AddComponent<engine::Text>();
            panel.rewardText = Child(panelObject, "Reward").AddComponent<engine::Text>();
            screen.scorePanel = panel;
            screen.nextLevelButton = Child(root, "NextLevel").AddComponent<engine::Canvas>();

            GameObject& windowObject = GameObject::Create("RewardWindow");
            auto& window = windowObject.AddComponent<Core::UI::ShowModelWindow>();
            window.canvas = windowObject.AddComponent<engine::Canvas>();
            // Closed at the start, so WindowShown turns true only when the screen opens the
            // window.
            window.canvas->set_enabled(false);
            window.bodyText = Child(windowObject, "Body").AddComponent<engine::Text>();
            window.acceptButton = Child(windowObject, "Accept").AddComponent<engine::Button>();
            window.acceptButtonText =
                Child(window.acceptButton->gameObject(), "Label").AddComponent<engine::Text>();
            window.declineButton = Child(windowObject, "Decline").AddComponent<engine::Button>();
            window.declineText =
                Child(window.declineButton->gameObject(), "Label").AddComponent<engine::Text>();
            screen.modelWindow = window;

            m.screen = &screen;
            m.window = &window;
        });
        // Returns a copy. After a restart the fixture's `current` describes the new scene, while
        // the test's own Mission still points at the old one.
        return current;
    }

    static GameObject& Child(GameObject& parent, const std::string& name) {
        return GameObject::Create(name, &parent.transform());
    }
    // Deactivates the first `count` stars, standing in for the player picking them up. `count`
    // must not exceed the number of stars in the scene, as the index is not checked. With three
    // stars and a count of 2, one is left and the rating is 3 - 1 = 2.
    static void Collect(Mission& m, int count) {
        for (int i = 0; i < count; ++i)
            m.stars[static_cast<std::size_t>(i)]->SetActive(false);
    }
    static int Coins() { return GameManager::instance()->coinsCurrency(); }
    // Visible takes both the enabled canvas and the active object, since either one alone hides
    // the button.
    static bool NextShown(const Mission& m) {
        return m.screen->nextLevelButton->enabled() &&
               m.screen->nextLevelButton->gameObject().activeSelf();
    }
    static bool WindowShown(const Mission& m) { return m.window->canvas->enabled(); }
    static std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }

    // The two colours differ in red, green and blue, so a mix-up of the endings cannot pass.
    static constexpr engine::Color kWin{0.2f, 0.6f, 0.3f, 1};
    static constexpr engine::Color kLose{0.6f, 0.2f, 0.2f, 1};

    // Records are kept by the id ("L1") while a running level is found by its scene name
    // ("Mission1"). The first title starts in lower case, so that "FOREST TRAIL" proves the
    // upper-casing.
    Core::Game::LevelList& levels = engine.CreateAsset<Core::Game::LevelList>(
        "Levels", std::vector<Core::Game::LevelItem>{{"L1", "forest Trail", "", "Mission1"},
                                                     {"L2", "River crossing", "", "Mission2"},
                                                     {"L3", "Mountain Pass", "", "Mission3"}});
    engine::AudioMixer& mixer = engine.CreateAsset<engine::AudioMixer>("Mixer");
    engine::animal::TextEvent& currencyChanged =
        engine.CreateAsset<engine::animal::TextEvent>("CurrencyChanged");
    StarsRuntimeSet& stars = engine.CreateAsset<StarsRuntimeSet>("Stars");
    engine::AudioClip& victory = engine.CreateAsset<engine::AudioClip>("victory", 2.5f);
    engine::AudioClip& defeat = engine.CreateAsset<engine::AudioClip>("defeat", 2.5f);
    engine::Sprite& achieved = engine.CreateAsset<engine::Sprite>("Achieved");
    Recorder recorder;
    // Held for the whole test to keep the handlers connected. Declared after the recorder and so
    // destroyed before it, which means no handler can outlive the recorder it writes to.
    std::vector<engine::Subscription> subscriptions;
    Mission current;
};

TEST_F(MyEndGameScreenTest, StaysHiddenUntilTheLevelEndsAndReportsTheStart) {
    LoadServices();
    Mission m = LoadMission("Mission1");
    EXPECT_FALSE(m.screen->endGameCanvas->enabled());
    EXPECT_FALSE(m.screen->nextLevelButton->enabled());
    EXPECT_FALSE(m.screen->nextLevelButton->gameObject().activeSelf());
    // No frame has run yet, so the start is reported as part of the scene load.
    EXPECT_THAT(recorder.calls, ElementsAre("analytics start 'Mission1' '' ''"));
    // The hub is checked after one frame, by which time its game has to be running.
    Frames(1);
    EXPECT_EQ(_Vantrel::GameManager::Instance()->gameState(), _Vantrel::GameState::Playing);
}

// Two of three stars are collected, so the rating is 2 and each draw is multiplied by it: the
// score lies in 2000 to 19998 and the reward in 200 to 1998. From 40 coins the balance ends
// between 240 and 2038.
TEST_F(MyEndGameScreenTest, VictoryTitlesRecordsAndColoursTheScreen) {
    LoadServices();
    Mission m = LoadMission("Mission1");
    Collect(m, 2);
    // Forgets the start event from LoadMission, leaving only the calls made by the ending.
    recorder.clear();
    m.level->Win();
    EXPECT_TRUE(m.screen->endGameCanvas->enabled());
    EXPECT_EQ(m.screen->endGameMessageText->text(), "FOREST TRAIL COMPLETE!");
    EXPECT_EQ(GameManager::instance()->GetStarsForLevel("L1"), 2);
    EXPECT_EQ(m.screen->background->color, kWin);
    EXPECT_THAT(m.screen->scorePanel->targetScore, AllOf(Ge(2 * 1000), Le(2 * 9999)));
    EXPECT_THAT(m.screen->scorePanel->targetReward, AllOf(Ge(2 * 100), Le(2 * 999)));
    EXPECT_EQ(Coins(), kCoins + m.screen->scorePanel->targetReward);
    // The order counts as well: the open event comes first, then the clip, then the analytics.
    EXPECT_THAT(recorder.calls, ElementsAre("OnEndGameScreenOpen", "clip victory",
                                            "analytics complete 'Mission1' '' ''"));
}

TEST_F(MyEndGameScreenTest, DefeatTitlesRecordsAndColoursTheScreenLikeAVictory) {
    // No ad service, so the window must stay closed at the end of this test.
    LoadServices(false);
    Mission m = LoadMission("Mission2");
    Collect(m, 1);
    recorder.clear();
    m.level->Lose();
    EXPECT_TRUE(m.screen->endGameCanvas->enabled());
    EXPECT_EQ(m.screen->endGameMessageText->text(), "RIVER CROSSING FAILED!");
    EXPECT_EQ(GameManager::instance()->GetStarsForLevel("L2"), 1);
    EXPECT_EQ(m.screen->background->color, kLose);
    // Hidden because of the defeat alone: the rating is below three and Mission3 would follow.
    EXPECT_FALSE(NextShown(m));
    // A defeat pays for collected stars too, here for a rating of 1.
    EXPECT_EQ(Coins(), kCoins + m.screen->scorePanel->targetReward);
    EXPECT_THAT(recorder.calls, ElementsAre("OnEndGameScreenOpen", "clip defeat",
                                            "analytics fail 'Mission2' '' ''"));
    EXPECT_FALSE(WindowShown(m));
}

// Checks the raw rating, before anything limits it for the record. A scene without stars rates 3 -
// 0 = 3, and four stars left rate 3 - 4 = -1.
TEST_F(MyEndGameScreenTest, TheRatingIsThreeMinusTheStarsLeft) {
    LoadServices();
    struct Case {
        int starsInScene;
        int collected;
        int rating;
    };
    for (const Case c :
         {Case{3, 3, 3}, Case{3, 1, 1}, Case{3, 0, 0}, Case{0, 0, 3}, Case{4, 0, -1}}) {
        SCOPED_TRACE(testing::Message()
                     << c.starsInScene << " stars, " << c.collected << " collected");
        // The services stay loaded while the scene changes with each case. The stars of the
        // previous scene must have left the shared set by then, or they would count as left over
        // and lower the rating.
        Mission m = LoadMission("Other", {.stars = c.starsInScene});
        Collect(m, c.collected);
        EXPECT_EQ(m.screen->CalculateFinalScore(), c.rating);
    }
}

// Covers the path from rating to record for both endings. The last case has four stars with one
// collected: three are left, the rating is 0 and 0 is recorded.
TEST_F(MyEndGameScreenTest, TheRecordKeepsTheRatingOnEitherEnding) {
    struct Case {
        bool win;
        int starsInScene;
        int collected;
        int recorded;
    };
    // Four stars in a scene would rate -1: the record keeps 0.
    for (const Case c : {Case{true, 3, 3, 3}, Case{false, 3, 3, 3}, Case{true, 3, 0, 0},
                         Case{false, 3, 1, 1}, Case{true, 4, 0, 0}, Case{false, 4, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << (c.win ? "win, " : "loss, ") << c.starsInScene
                                        << " stars, " << c.collected << " collected");
        LoadServices();
        Mission m = LoadMission("Mission1", {.stars = c.starsInScene});
        Collect(m, c.collected);
        if (c.win)
            m.level->Win();
        else
            m.level->Lose();
        // Completed here means played to an end, so a loss and a record of 0 stars count as well.
        EXPECT_TRUE(GameManager::instance()->IsLevelCompleted("L1"));
        EXPECT_EQ(GameManager::instance()->GetStarsForLevel("L1"), c.recorded);
        // A rating of 0 or -1 must leave the balance alone; multiplying a reward by -1 would take
        // coins away. The reward text stays empty in that case.
        if (c.recorded == 0) {
            EXPECT_EQ(Coins(), kCoins);
            EXPECT_EQ(m.screen->scorePanel->rewardText->text(), "");
        }
        // Without this the next case would find L1 already completed and could pass on an old
        // record.
        ResetServices();
    }
}

TEST_F(MyEndGameScreenTest, AnUnlistedSceneIsTitledByItsOwnNameAndNotRecorded) {
    LoadServices();
    Mission m = LoadMission("bonus_cave");
    // A win with a rating of 1 would show the next-level button in a listed level that is not the
    // last. That keeps the check below about the missing list entry and not about the rating.
    Collect(m, 1);
    m.level->Win();
    EXPECT_EQ(m.screen->endGameMessageText->text(), "BONUS_CAVE COMPLETE!");
    for (const char* id : {"L1", "L2", "L3"})
        EXPECT_FALSE(GameManager::instance()->IsLevelCompleted(id));
    EXPECT_FALSE(NextShown(m));
    // With no list entry there is no next scene, so the press must do nothing. The frame after it
    // would carry out a load if one had been requested.
    m.screen->GoToNextLevel();
    Frames(1);
    EXPECT_EQ(SceneName(), "bonus_cave");
}

// The button needs three things at once: a win, a rating below three and a following level in the
// list. The first two cases meet them all, and each of the other three breaks exactly one.
TEST_F(MyEndGameScreenTest, TheNextLevelButtonShowsOnAWinBelowThreeStarsBeforeTheLastLevel) {
    struct Case {
        const char* scene;
        bool win;
        int collected;
        bool shown;
    };
    for (const Case c : {Case{"Mission1", true, 1, true}, Case{"Mission2", true, 0, true},
                         Case{"Mission1", true, 3, false}, Case{"Mission3", true, 1, false},
                         Case{"Mission1", false, 1, false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.scene << (c.win ? " won" : " lost") << " with " << c.collected);
        LoadServices(false);
        Mission m = LoadMission(c.scene);
        Collect(m, c.collected);
        if (c.win)
            m.level->Win();
        else
            m.level->Lose();
        EXPECT_EQ(NextShown(m), c.shown);
        // The two flags must agree in each case, so that the button is not left half hidden.
        EXPECT_EQ(m.screen->nextLevelButton->enabled(),
                  m.screen->nextLevelButton->gameObject().activeSelf());
        ResetServices();
    }
}

TEST_F(MyEndGameScreenTest, GoToNextLevelLoadsTheNextListedSceneDirectly) {
    // An empty scene is enough as a target, since only its name is checked.
    engine.RegisterScene("Mission2", [] {});
    LoadServices();
    Mission m = LoadMission("Mission1");
    Collect(m, 1);
    m.level->Win();
    // The count outlives single tests, so it is compared with its value before the press, not with
    // a fixed number.
    const int games = _Vantrel::GameManager::GameCount();
    m.screen->GoToNextLevel();
    // Unlike the menu and restart buttons, this one leaves the hub's game running, so no game is
    // counted as ended.
    EXPECT_EQ(_Vantrel::GameManager::GameCount(), games);
    Frames(1);
    EXPECT_EQ(SceneName(), "Mission2");
}

TEST_F(MyEndGameScreenTest, GoToNextLevelAfterTheLastLevelStays) {
    LoadServices();
    Mission m = LoadMission("Mission3");
    // No star is collected, so the rating of 0 does not hide the way on; the end of the list does.
    m.level->Win();
    m.screen->GoToNextLevel();
    // Scene loads take effect on the next frame, so the name proves nothing until one has run.
    Frames(1);
    EXPECT_EQ(SceneName(), "Mission3");
}

// Both buttons request their scene and then end the hub's game. The hub can be examined right
// after the press because the old scene stays alive until the next frame.
TEST_F(MyEndGameScreenTest, MenuAndRestartLoadTheirSceneThenEndTheHubsGame) {
    struct Case {
        void (MyEndGameScreen::*press)();
        const char* loaded;
    };
    // Only the menu needs registering; Mission1 is known from LoadMission, whose builder runs
    // again on the restart.
    engine.RegisterScene("MainMenu", [] {});
    for (const Case c : {Case{&MyEndGameScreen::GoToMainMenu, "MainMenu"},
                         Case{&MyEndGameScreen::RestartLevel, "Mission1"}}) {
        SCOPED_TRACE(c.loaded);
        LoadServices();
        Mission m = LoadMission("Mission1");
        m.level->Lose();
        // Gives the hub the frame it needs to reach the Playing state, so that there is a running
        // game to end.
        Frames(1);
        const int games = _Vantrel::GameManager::GameCount();
        (m.screen->*c.press)();
        EXPECT_EQ(_Vantrel::GameManager::GameCount(), games + 1);
        EXPECT_EQ(_Vantrel::GameManager::Instance()->gameState(), _Vantrel::GameState::GameOver);
        // Taken while the screen still exists. After a restart the scene has the same name as
        // before, so only the emptied Ref proves that it was really loaded again.
        const Ref<MyEndGameScreen> old(*m.screen);
        Frames(1);
        EXPECT_FALSE(old);
        EXPECT_EQ(SceneName(), c.loaded);
        ResetServices();
    }
}

TEST_F(MyEndGameScreenTest, WithoutAHubTheButtonsStillLoad) {
    engine.RegisterScene("MainMenu", [] {});
    LoadServices();
    // With no hub in the scene there is no game to end; the button must skip that step without
    // logging an error and still load its scene.
    Mission m = LoadMission("Mission1", {.hub = false});
    m.level->Win();
    m.screen->GoToMainMenu();
    Frames(1);
    EXPECT_EQ(SceneName(), "MainMenu");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// A pressed button only requests a load, so the old level manager can still report an ending
// before the next frame. The screen must then ignore it: no canvas, no sound, no analytics and no
// record. No frame runs between the press and the checks, so the pointers in `m` still hold.
TEST_F(MyEndGameScreenTest, ALevelEventAfterAButtonDoesNotReopenTheScreen) {
    const std::vector<std::pair<const char*, void (MyEndGameScreen::*)()>> presses = {
        {"menu", &MyEndGameScreen::GoToMainMenu},
        {"restart", &MyEndGameScreen::RestartLevel},
        {"next", &MyEndGameScreen::GoToNextLevel},
    };
    for (const auto& [name, press] : presses) {
        SCOPED_TRACE(name);
        LoadServices(false);
        Mission m = LoadMission("Mission1");
        (m.screen->*press)();
        // Removes the start event, so an empty list means that the late endings caused nothing.
        recorder.clear();
        m.level->Win();
        m.level->Lose();
        EXPECT_FALSE(m.screen->endGameCanvas->enabled());
        EXPECT_THAT(recorder.calls, IsEmpty());
        EXPECT_FALSE(GameManager::instance()->IsLevelCompleted("L1"));
        ResetServices();
    }
}

// Without a button press the screen stays open to further endings, and each one overwrites the
// title and the colour of the last.
TEST_F(MyEndGameScreenTest, WinAndLoseEachOpenTheScreenAgainInTheirMode) {
    LoadServices(false);
    Mission m = LoadMission("Mission1");
    m.level->Lose();
    m.level->Win();
    EXPECT_EQ(m.screen->endGameMessageText->text(), "FOREST TRAIL COMPLETE!");
    EXPECT_EQ(m.screen->background->color, kWin);
    m.level->Lose();
    EXPECT_EQ(m.screen->endGameMessageText->text(), "FOREST TRAIL FAILED!");
    EXPECT_EQ(m.screen->background->color, kLose);
}

// Adds a lost mission with the ad service present. The offer and the later reward share one window
// and its two buttons, so most tests here also check that no handler is left over from the step
// before.
class RewardedOfferTest : public MyEndGameScreenTest {
protected:
    // Collects all three stars, so the defeat itself already pays coins. The balance is stored
    // after that payment, and any later difference comes from the ad alone. Whether an ad is
    // really ready depends on the flags set before the call.
    Mission LoseWithAnAdReady() {
        LoadServices();
        Mission m = LoadMission("Mission1");
        Collect(m, 3);
        m.level->Lose();
        coinsAfterDefeat = Coins();
        return m;
    }
    // Presses the button without regard to the window being open, which lets a test press again
    // after it has closed.
    static void Click(const Ref<engine::Button>& button) { button->OnPointerClick(); }
    // A handler left on either button would run again when the window is next used, for instance
    // paying a reward twice.
    static void ExpectButtonsCleared(const Mission& m) {
        EXPECT_EQ(m.window->acceptButton->onClick.listenerCount(), 0);
        EXPECT_EQ(m.window->declineButton->onClick.listenerCount(), 0);
    }
    // Reads the amount out of the text, as it is drawn at random. `rfind` from position 0 tests
    // that the text begins with the prefix, and `stoi` stops at the first character that is no
    // digit: "You Have Been Rewarded With 250 Coins." gives 250.
    static int OfferedReward(const Mission& m) {
        const std::string body = m.window->bodyText->text();
        const std::string prefix = "You Have Been Rewarded With ";
        EXPECT_EQ(body.rfind(prefix, 0), 0u) << body;
        return std::stoi(body.substr(prefix.size()));
    }
    int coinsAfterDefeat = 0;
};

TEST_F(RewardedOfferTest, ADefeatWithAnAdReadyOffersItAfterTheTitleAndRecord) {
    Mission m = LoseWithAnAdReady();
    EXPECT_TRUE(WindowShown(m));
    EXPECT_EQ(m.window->bodyText->text(), kOffer);
    EXPECT_EQ(m.window->acceptButtonText->text(), "Yes");
    EXPECT_EQ(m.window->declineText->text(), "No");
    // One handler each: more would run an answer twice, none would leave the window stuck.
    EXPECT_EQ(m.window->acceptButton->onClick.listenerCount(), 1);
    EXPECT_EQ(m.window->declineButton->onClick.listenerCount(), 1);
    EXPECT_EQ(m.screen->endGameMessageText->text(), "FOREST TRAIL FAILED!");
    EXPECT_EQ(GameManager::instance()->GetStarsForLevel("L1"), 3);
}

TEST_F(RewardedOfferTest, NoOfferWithoutAReadyAdOrOnAVictory) {
    {
        SCOPED_TRACE("none ready");
        // The second flag is the one the offer depends on; with the first still true, the window
        // must stay closed.
        AdManager::SetReady(true, false);
        Mission m = LoseWithAnAdReady();
        EXPECT_FALSE(WindowShown(m));
        EXPECT_EQ(m.window->acceptButton->onClick.listenerCount(), 0);
        ResetServices();
    }
    {
        SCOPED_TRACE("victory");
        // Puts the flag back, so that in this part only the victory can be the reason for no
        // offer.
        AdManager::SetReady(true, true);
        LoadServices();
        Mission m = LoadMission("Mission1");
        m.level->Win();
        EXPECT_FALSE(WindowShown(m));
    }
}

// Follows the accepted offer through both uses of the window: Yes closes it and shows the ad, the
// completed ad opens it again with the reward, and Collect pays.
TEST_F(RewardedOfferTest, YesLeadsToOneRewardPopupAfterTheAdAndCollectPaysOnce) {
    Mission m = LoseWithAnAdReady();
    recorder.clear();
    Click(m.window->acceptButton);
    EXPECT_FALSE(WindowShown(m));
    ExpectButtonsCleared(m);
    // The ad is shown but not completed, so no reward may appear yet.
    EXPECT_THAT(recorder.calls, ElementsAre("rewarded ad shown"));

    Frames(1);
    EXPECT_THAT(recorder.calls, ElementsAre("rewarded ad shown", "rewarded ad completed"));
    EXPECT_TRUE(WindowShown(m));
    const int reward = OfferedReward(m);
    // Drawn once and not multiplied by the rating: with three stars the panel pays 300 to 2997,
    // but the ad pays 100 to 999.
    EXPECT_THAT(reward, AllOf(Ge(100), Le(999)));
    EXPECT_EQ(m.window->bodyText->text(),
              fmt::format("You Have Been Rewarded With {} Coins.", reward));
    EXPECT_EQ(m.window->acceptButtonText->text(), "Collect");
    EXPECT_EQ(m.window->declineText->text(), "Back");
    EXPECT_EQ(m.window->acceptButton->onClick.listenerCount(), 1);
    EXPECT_EQ(m.window->declineButton->onClick.listenerCount(), 1);

    Click(m.window->acceptButton);
    EXPECT_FALSE(WindowShown(m));
    EXPECT_EQ(Coins(), coinsAfterDefeat + reward);
    ExpectButtonsCleared(m);
    // The button has no handler left, so a second press must not pay again. The extra frames would
    // let a second ad or a repeated completion show up.
    Click(m.window->acceptButton);
    Frames(5);
    EXPECT_EQ(Coins(), coinsAfterDefeat + reward);
    EXPECT_THAT(recorder.calls, ElementsAre("rewarded ad shown", "rewarded ad completed"));
}

TEST_F(RewardedOfferTest, RewardsOntoCoinsNearTheLargestValueStayAtIt) {
    LoadServices();
    // Leaves room for 50 coins, less than the smallest payment from the panel or the ad, so a
    // plain addition would overflow the int.
    GameManager::instance()->set_coinsCurrency(std::numeric_limits<int>::max() - 50);
    Mission m = LoadMission("Mission1");
    Collect(m, 3);
    m.level->Lose();  // the panel pays 300 to 2997 coins
    EXPECT_EQ(Coins(), std::numeric_limits<int>::max());

    // The balance is already at its limit, so the ad's reward has to be absorbed in full.
    Click(m.window->acceptButton);
    Frames(1);
    // Stops the test if the reward window did not come, since the balance would be at the limit
    // anyway and the last check would prove nothing.
    ASSERT_EQ(m.window->acceptButtonText->text(), "Collect");
    Click(m.window->acceptButton);
    EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Covers both ways to refuse: "No" before any ad, and "Back" after the ad has been watched and the
// reward offered.
TEST_F(RewardedOfferTest, DecliningPaysNothing) {
    struct Case {
        const char* name;
        bool acceptAd;
    };
    for (const Case c : {Case{"No", false}, Case{"Back", true}}) {
        SCOPED_TRACE(c.name);
        Mission m = LoseWithAnAdReady();
        if (c.acceptAd) {
            Click(m.window->acceptButton);
            Frames(1);
            ASSERT_EQ(m.window->declineText->text(), "Back");
        }
        Click(m.window->declineButton);
        EXPECT_FALSE(WindowShown(m));
        ExpectButtonsCleared(m);
        // Time for an ad or a second window to turn up if the refusal had not ended the matter.
        Frames(3);
        EXPECT_FALSE(WindowShown(m));
        EXPECT_EQ(Coins(), coinsAfterDefeat);
        ResetServices();
    }
}

// The ad is still running when the menu is requested, and its completion and the scene change are
// both due on the next frame. The completion must neither pay nor reach for the destroyed screen.
// The balance can still be read because the save-data manager survives the load.
TEST_F(RewardedOfferTest, AnAdCompletingAfterTheScreenIsGonePaysNothing) {
    engine.RegisterScene("MainMenu", [] {});
    Mission m = LoseWithAnAdReady();
    Click(m.window->acceptButton);
    m.screen->GoToMainMenu();
    Frames(3);
    EXPECT_EQ(SceneName(), "MainMenu");
    EXPECT_EQ(Coins(), coinsAfterDefeat);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The game's own mission scene, with the splash scene's services.
class MissionSceneTest : public EngineTest {
protected:
    // The splash scene comes first because it creates the long-lived services the mission relies
    // on. The frame after each load lets it take effect.
    MissionSceneTest() {
        AdManager::SetReady(true, true);
        scenes::RegisterAll(engine);
        engine.LoadScene("Splash");
        Frames(1);
        engine.LoadScene("Mission1");
        Frames(1);
    }
    // Looks the screen up on each call, as the object belongs to the current scene. A mission
    // scene with an "EndGameScreen" object has to be loaded, or there is nothing to dereference.
    static MyEndGameScreen& Screen() {
        return *GameObject::Find("EndGameScreen")->GetComponent<MyEndGameScreen>();
    }
};

TEST_F(MissionSceneTest, LosingTheTimedMissionRecordsItAndOffersTheAd) {
    ASSERT_NE(GameManager::instance(), nullptr);
    // 930 frames without any input, enough for the mission's time to run out.
    Frames(31 * 30);
    MyEndGameScreen& screen = Screen();
    EXPECT_TRUE(screen.endGameCanvas->enabled());
    EXPECT_EQ(screen.endGameMessageText->text(), "FOREST TRAIL FAILED!");
    EXPECT_TRUE(GameManager::instance()->IsLevelCompleted("L1"));
    // No star was collected, so 0 is recorded, and the level still counts as completed.
    EXPECT_EQ(GameManager::instance()->GetStarsForLevel("L1"), 0);
    EXPECT_EQ(screen.modelWindow->bodyText->text(), kOffer);
}

TEST_F(MissionSceneTest, ClearingTheThingsWinsWithTheNextLevelOffered) {
    ThingRuntimeSet* things = engine.FindAsset<ThingRuntimeSet>("Things");
    ASSERT_NE(things, nullptr);
    // Walks over a copy, because disabling a thing can take it out of the very set being walked.
    for (Thing* thing : std::vector<Thing*>(things->Items))
        thing->Disable(0);
    // The win is not expected at once; these frames let the level notice that the things are gone.
    Frames(3);
    MyEndGameScreen& screen = Screen();
    EXPECT_EQ(screen.endGameMessageText->text(), "FOREST TRAIL COMPLETE!");
    EXPECT_TRUE(screen.nextLevelButton->gameObject().activeSelf());
    screen.GoToNextLevel();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Mission2");
}

}  // namespace
