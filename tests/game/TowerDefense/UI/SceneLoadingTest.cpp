// Getting from the first scene to a playing scene: the menu's pages and buttons, the loading
// page's gated background load, the splash loader, the delayed loader, the intro video, and
// the small scene components that load scenes, quit and open links.

#include "Scripts/Core/UI/SimpleMainMenuPage.h"
#include "Scripts/MyScripts/SceneLoading.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"
#include "Scripts/TowerDefense/UI/LevelSelectScreen.h"
#include "Scripts/TowerDefense/UI/LoadingMenu.h"
#include "Scripts/TowerDefense/UI/OptionsMenu.h"
#include "Scripts/TowerDefense/UI/SceneLoader.h"
#include "_Vantrel/Scripts/Services/AppInfo.h"
#include "support/EngineTest.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {
using Core::UI::IMainMenuPage;
using Core::UI::SimpleMainMenuPage;
using engine::GameObject;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TowerDefense::UI::LoadingMenu;
using TowerDefense::UI::HUD::TowerDefenseMainMenu;

class SceneTest : public testsupport::EngineTest {
protected:
    /// A scene with one object, to tell that it is the active one.
    void RegisterMarkerScene(const std::string& name) {
        // The builder runs later, when the scene is loaded, so it keeps its own copy of the name.
        engine.RegisterScene(name, [name] { GameObject::Create(name + " marker"); });
    }
    // Returns a copy, which stays valid when the next frame replaces the scene.
    std::string ActiveScene() { return engine.activeScene().name(); }

    /// Runs frames of `frameTime` until the active scene is no longer `scene`; the number of
    /// frames that took, or nothing within `limit`.
    std::optional<int> FramesUntilSceneLeaves(const std::string& scene, double frameTime,
                                              int limit = 60) {
        // Counting starts at 1 and includes the frame that brings the change: if four frames still
        // show `scene` and the fifth does not, the result is 5.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1, frameTime);
            if (ActiveScene() != scene)
                return frame;
        }
        return std::nullopt;
    }

    // Compares whole texts, because "Pro :0" is also how "Pro :0.9" begins and a search for a part
    // would mix them up.
    bool LoggedExactly(LogLevel level, std::string_view text) const {
        for (const auto& entry : log.entries()) {
            if (entry.level == level && entry.text == text)
                return true;
        }
        return false;
    }
};

// -------------------------------------------------------------------------------------------
// The main menu and its loading page

class MainMenuLoadingTest : public SceneTest {
protected:
    // "Level" must be known to the engine before a test asks the menu to open it.
    MainMenuLoadingTest() { RegisterMarkerScene("Level"); }

    void OpenMenu() {
        // Each call builds a new menu and points `menu` at it, so pointers and references from an
        // earlier call must not be used afterwards.
        LoadScene("Menu", [this] { BuildMenu(); });
    }

    void BuildMenu() {
        // The menu sits on the root with its pages as direct children. Opening a level looks for
        // the menu on the root object, and Shown() walks these children.
        GameObject& root = GameObject::Create("MainMenu");
        menu = &root.AddComponent<TowerDefenseMainMenu>();
        TowerDefenseMainMenu& m = *menu;
        // The object names given here are the strings that Stack() and Shown() return, so the
        // expected lists in the tests depend on them.
        m.startMenu = Page<SimpleMainMenuPage>(root, "StartMenu");
        m.mainMenu = Page<SimpleMainMenuPage>(root, "MainMenuPage");
        m.optionsMenu = Page<TowerDefense::UI::OptionsMenu>(root, "OptionsMenu");
        m.levelSelectMenu = Page<TowerDefense::UI::LevelSelectScreen>(root, "LevelSelectMenu");
        m.playerSelection = Page<SimpleMainMenuPage>(root, "PlayerSelection");
        m.shopSelectMenu = Page<Core::UI::ShowShopMenu>(root, "ShopMenu");
        m.modeSelectMenu = Page<SimpleMainMenuPage>(root, "ModeSelectMenu");
        m.messagesMenu = Page<SimpleMainMenuPage>(root, "MessagesMenu");
        m.modelWindow = Page<Core::UI::ShowModelWindow>(root, "ModelWindow");
        m.babyWolfLevels = Page<SimpleMainMenuPage>(root, "BabyWolfLevels");
        m.openWorldModeSelection = Page<SimpleMainMenuPage>(root, "OpenWorldModeSelection");
        m.wolfUpgrades = Page<SimpleMainMenuPage>(root, "WolfUpgrades");

        // This local hides the loading() accessor, which would not work yet because
        // `menu->loadingMenu` is set on the last line.
        auto& loading = Page<LoadingMenu>(root, "LoadingMenu");
        loading.loadingText = Label(loading, "LoadingText", "");
        // A recognisable text, so a test can tell whether a tip has replaced it.
        loading.gameTipsText = Label(loading, "Tip", "no tip yet");
        loading.loadingSlider =
            GameObject::Create("Slider", &loading.transform()).AddComponent<engine::Slider>();
        // Read while the scene is being built, so a test that wants other tips changes `tips`
        // before OpenMenu().
        loading.gameTips = tips;
        // The link is needed both ways: the menu opens the page, and the page refers back to its
        // menu.
        loading.mainMenu = m;
        m.loadingMenu = loading;
    }

    // Builds a page of type P with its own canvas under `root`. P needs a `canvas` field, as that
    // is filled here.
    template <class P>
    static P& Page(GameObject& root, const std::string& name) {
        GameObject& object = GameObject::Create(name, &root.transform());
        auto& canvas = object.AddComponent<engine::Canvas>();
        // Pages start hidden, so a page found on screen was put there by the menu.
        canvas.set_enabled(false);
        auto& page = object.AddComponent<P>();
        page.canvas = canvas;
        return page;
    }
    static engine::Text& Label(engine::Component& parent, const std::string& name,
                               const std::string& text) {
        auto& label = GameObject::Create(name, &parent.transform()).AddComponent<engine::Text>();
        label.set_text(text);
        return label;
    }

    static std::string NameOf(IMainMenuPage* page) {
        // The page interface is not itself a component, so this casts across to the object's
        // component side. The reference form throws std::bad_cast if a page is no component, where
        // a pointer would give null.
        return dynamic_cast<engine::Component&>(*page).gameObject().name();
    }
    // Lists the stack from the bottom up, so the start page comes first and the current page last.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (IMainMenuPage* page : menu->pageStack())
            names.push_back(NameOf(page));
        return names;
    }
    /// The pages that are on screen.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        const engine::Transform& root = menu->transform();
        // Goes by the order of the children and not of the stack. With a single page on screen, as
        // the tests expect, the order does not matter.
        for (int i = 0; i < root.childCount(); ++i) {
            GameObject& page = root.GetChild(i).gameObject();
            // A child without a canvas is passed over, as it cannot be on screen as a page.
            if (auto* canvas = page.GetComponent<engine::Canvas>();
                canvas && engine::IsShown(*canvas))
                names.push_back(page.name());
        }
        return names;
    }

    // Usable only after OpenMenu(), because it goes through `menu`.
    LoadingMenu& loading() { return *menu->loadingMenu; }

    std::vector<std::string> tips = {"Tip: towers love corners.", "Tip: two stars open a level.",
                                     "Tip: lives refill."};
    // Points into the Menu scene and is no longer valid once a level has replaced it.
    TowerDefenseMainMenu* menu = nullptr;
};

TEST_F(MainMenuLoadingTest, TheMenuStartsOnItsStartPage) {
    OpenMenu();

    EXPECT_THAT(Stack(), ElementsAre("StartMenu"));
    EXPECT_THAT(Shown(), ElementsAre("StartMenu"));
}

TEST_F(MainMenuLoadingTest, EachMenuButtonChangesToItsPage) {
    struct Case {
        const char* page;
        // A pointer to a member function, so a table row can name the button's handler and
        // std::invoke can call it on the menu just built.
        void (TowerDefenseMainMenu::*open)();
    };
    const std::vector<Case> cases = {
        {"MainMenuPage", &TowerDefenseMainMenu::ShowMainMenuScreen},
        {"ModeSelectMenu", &TowerDefenseMainMenu::ShowModeMenu},
        {"BabyWolfLevels", &TowerDefenseMainMenu::ShowBabyWolfLevels},
        {"OpenWorldModeSelection", &TowerDefenseMainMenu::OpenOpenWorldModelSelection},
        {"WolfUpgrades", &TowerDefenseMainMenu::OpenWolfUpgradesPage},
        {"ShopMenu", &TowerDefenseMainMenu::ShowShopMenu},
        {"OptionsMenu", &TowerDefenseMainMenu::ShowOptionsMenu},
        {"LevelSelectMenu", &TowerDefenseMainMenu::ShowLevelSelectMenu},
        {"PlayerSelection", &TowerDefenseMainMenu::ShowPlayerSelection},
        {"MessagesMenu", &TowerDefenseMainMenu::ShowMessagesMenu},
        {"ModelWindow", &TowerDefenseMainMenu::ShowModelWindowMenu},
        {"LoadingMenu", &TowerDefenseMainMenu::ShowLoadingMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // A fresh menu for each row, otherwise the pages of earlier rows would still be on the
        // stack.
        OpenMenu();

        std::invoke(c.open, *menu);

        // The start page stays beneath the new one on the stack but is no longer shown.
        EXPECT_THAT(Stack(), ElementsAre("StartMenu", c.page));
        EXPECT_THAT(Shown(), ElementsAre(c.page));
    }
}

TEST_F(MainMenuLoadingTest, TheStartPageFromDeepInTheMenuIsTheOnlyPageLeft) {
    OpenMenu();
    menu->ShowMainMenuScreen();
    menu->ShowModeMenu();
    menu->ShowLevelSelectMenu();

    // Going to the start page unwinds the stack from four entries to one. It does not push a
    // second start page on top.
    menu->ShowStartMenuScreen();

    EXPECT_THAT(Stack(), ElementsAre("StartMenu"));
    EXPECT_THAT(Shown(), ElementsAre("StartMenu"));
}

TEST_F(MainMenuLoadingTest, TheOpenWorldChoiceOnlyStoresWhetherEnemiesSpawn) {
    struct Case {
        const char* choice;
        void (TowerDefenseMainMenu::*choose)();
        int spawnEnemies;
    };
    const std::vector<Case> cases = {
        {"with enemies", &TowerDefenseMainMenu::OpenWorldWithEnemies, 1},
        {"without enemies", &TowerDefenseMainMenu::OpenWorldWithoutEnemies, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        OpenMenu();
        // Goes down two pages first, so that a change of the stack by the choice would be noticed.
        menu->ShowMainMenuScreen();
        menu->OpenOpenWorldModelSelection();

        std::invoke(c.choose, *menu);
        // Opening a level needs five frames from request to takeover, so a load started by mistake
        // would show by now.
        Frames(5);

        EXPECT_THAT(Stack(), ElementsAre("StartMenu", "MainMenuPage", "OpenWorldModeSelection"));
        EXPECT_THAT(Shown(), ElementsAre("OpenWorldModeSelection"));
        EXPECT_EQ(ActiveScene(), "Menu");
        EXPECT_EQ(engine.pendingAsyncLoad(), nullptr);

        // The open world reads the choice when its scene starts.
        engine.LoadScene("Level");
        Frames(1);
        // The fallback of -1 tells a missing entry from a stored 0. The second case also has to
        // overwrite the 1 left by the first.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SpawnEnemies", -1), c.spawnEnemies);
    }
}

TEST_F(MainMenuLoadingTest, OpeningALevelShowsTheLoadingPageAndTheLevelTakesOverAt90Percent) {
    OpenMenu();
    menu->ShowMainMenuScreen();
    // The page is destroyed with the Menu scene, so the test holds a Ref, which can be asked
    // afterwards whether the page still exists.
    const engine::Ref<LoadingMenu> page(loading());

    menu->OpenLevelWithName("Level");
    EXPECT_THAT(Stack(), ElementsAre("StartMenu", "MainMenuPage", "LoadingMenu"));
    EXPECT_THAT(Shown(), ElementsAre("LoadingMenu"));

    std::vector<std::string> frames;
    // The limit ends the loop if the level never takes over. The list below would then fail on its
    // length.
    while (frames.size() < 10) {
        Frames(1);
        // Checked before the page is read, because in the frame where Level takes over the page is
        // already gone.
        if (ActiveScene() != "Menu")
            break;
        frames.push_back(fmt::format("{} | {:.2f} | {}", page->loadingText->text(),
                                     page->loadingSlider->value(),
                                     page->progress->allowSceneActivation() ? "allowed" : "held"));
    }

    // The load climbs by 30% a frame and is held until the page has seen 90%. It opens the gate in
    // that fourth frame, and the fifth frame brings the level, which is why there are four
    // entries.
    EXPECT_THAT(frames, ElementsAre("Loading progress: 0% | 0.00 | held",
                                    "Loading progress: 30% | 0.30 | held",
                                    "Loading progress: 60% | 0.60 | held",
                                    "Loading progress: 90% | 0.90 | allowed"));
    EXPECT_EQ(ActiveScene(), "Level");
    EXPECT_FALSE(page);  // the menu scene ended with the load
    EXPECT_TRUE(LoggedExactly(LogLevel::Info, "Pro :0"));
}

TEST_F(MainMenuLoadingTest, ALoadAlreadyAt90PercentIsLetThroughInItsFirstPass) {
    OpenMenu();
    // Starts the load before the menu does. The menu's own request then returns this same
    // operation, as the comparison with `pending` shows, and not a second load.
    const std::shared_ptr<engine::AsyncOperation> pending = engine.LoadSceneAsync("Level");
    // Without the hold, the level would take over before the menu had a chance to pick the load
    // up.
    pending->set_allowSceneActivation(false);
    Frames(engine::Engine::kAsyncLoadFrames);
    ASSERT_FLOAT_EQ(pending->progress(), 0.9f);

    menu->OpenLevelWithName("Level");
    // One frame is enough: the page reads 0.9 in its first pass, shows 90% and opens the gate, so
    // no earlier percentages appear.
    Frames(1);
    EXPECT_EQ(loading().progress, pending);
    EXPECT_EQ(loading().loadingText->text(), "Loading progress: 90%");
    EXPECT_TRUE(pending->allowSceneActivation());
    EXPECT_TRUE(LoggedExactly(LogLevel::Info, "Pro :0.9"));

    // Activation comes one frame after the gate opens.
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Level");
}

TEST_F(MainMenuLoadingTest, AnUnknownLevelShowsTheLoadingPageAndStaysInTheMenu) {
    OpenMenu();

    menu->OpenLevelWithName("Nowhere");
    Frames(5);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_THAT(Shown(), ElementsAre("LoadingMenu"));
    // The load request gave no operation to follow, so the page stays on screen with `progress`
    // null and its text is never updated.
    EXPECT_EQ(loading().progress, nullptr);
    EXPECT_EQ(loading().loadingText->text(), "");
}

TEST_F(MainMenuLoadingTest, ClickToLoadSceneLetsARunningLoadThroughAndIsIgnoredWithoutOne) {
    OpenMenu();
    // No load is running, so `progress` is null and the click must pass without an error.
    loading().ClickToLoadScene();
    Frames(5);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    menu->OpenLevelWithName("Level");
    // After two frames the load stands at 30%, well before the page would open the gate itself.
    Frames(2);
    ASSERT_NE(loading().progress, nullptr);
    ASSERT_FALSE(loading().progress->allowSceneActivation());
    loading().ClickToLoadScene();
    EXPECT_TRUE(loading().progress->allowSceneActivation());
    // The remaining frames are 60%, 90% and the takeover. With the two before, that makes five,
    // the same as without the click: an early release does not shorten the load.
    EXPECT_EQ(FramesUntilSceneLeaves("Menu", kFrameTime), 3);
    EXPECT_EQ(ActiveScene(), "Level");
}

TEST_F(MainMenuLoadingTest, AMenuNotOnTheRootOfItsHierarchyOpensNoLevel) {
    OpenMenu();
    GameObject& stray = GameObject::Create("Stray");
    // The root above this menu is "Stray", which carries no menu component, so the lookup on the
    // root finds nothing.
    auto& nested =
        GameObject::Create("NestedMenu", &stray.transform()).AddComponent<TowerDefenseMainMenu>();
    // Filled in so that the missing menu on the root is the one reason for the refusal.
    nested.loadingMenu = loading();

    nested.OpenLevelWithName("Level");
    Frames(5);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "No TowerDefenseMainMenu on the root object"));
    // The regular menu must be untouched as well: no page pushed and no load begun.
    EXPECT_THAT(Stack(), ElementsAre("StartMenu"));
    EXPECT_EQ(engine.pendingAsyncLoad(), nullptr);
    EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(MainMenuLoadingTest, TheLoadingPageShowsOneOfItsTipsWhenItStarts) {
    OpenMenu();
    const std::string shown = loading().gameTipsText->text();
    // Which tip is picked is left to chance, so the test asks only that it is one from the list.
    EXPECT_THAT(tips, ::testing::Contains(shown));

    // Once, when it starts: loading a level does not pick another.
    loading().gameTipsText->set_text("kept");
    menu->OpenLevelWithName("Level");
    Frames(3);
    EXPECT_EQ(loading().gameTipsText->text(), "kept");
}

TEST_F(MainMenuLoadingTest, EveryTipCanBePicked) {
    OpenMenu();
    std::set<std::string> picked;
    // If the three tips are equally likely, the chance of missing a given one in 100 draws is
    // (2/3)^100, about 2.5e-18, so the test does not fail by bad luck.
    for (int i = 0; i < 100; ++i) {
        // Calls Start() directly, which picks again without rebuilding the scene.
        loading().Start();
        picked.insert(loading().gameTipsText->text());
    }
    EXPECT_EQ(picked, std::set<std::string>(tips.begin(), tips.end()));
}

TEST_F(MainMenuLoadingTest, WithoutTipsTheTipTextKeepsWhatItShows) {
    // Has to come before OpenMenu(), since the builder hands the list to the page. An empty list
    // leaves nothing to pick from, and the label must keep its text.
    tips.clear();

    OpenMenu();

    EXPECT_EQ(loading().gameTipsText->text(), "no tip yet");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MainMenuLoadingTest, TheStoreAndSocialButtonsOpenTheLinksOfTheApp) {
    OpenMenu();
    std::vector<std::string> opened;
    // The handler writes to the local `opened`. Declared after it, `listening` is destroyed first,
    // so the subscription object does not outlive the list.
    const engine::Subscription listening = engine::Application::urlOpened.Subscribe(
        [&](const std::string& url) { opened.push_back(url); });

    // Without the app-info holder there is nothing to open.
    menu->RateApp();
    menu->OpenTwitterPage();
    menu->OpenFacebookPage();
    EXPECT_THAT(opened, IsEmpty());

    auto& info = GameObject::Create("AppInfo").AddComponent<_Vantrel::AppInfo>();
    info.BUNDLE_ID = "com.example.wolves";
    info.TWITTER_NAME = "wolves";
    info.FACEBOOK_ID = "wolvesgame";
    // The fields were filled after the component was added, and a frame passes before the buttons
    // are used again.
    Frames(1);
    menu->RateApp();
    menu->OpenTwitterPage();
    menu->OpenFacebookPage();
    // Each link is a fixed beginning followed by one field of the holder, listed in the order of
    // the button calls.
    EXPECT_THAT(opened,
                ElementsAre("market://details?id=com.example.wolves", "https://twitter.com/wolves",
                            "https://facebook.com/wolvesgame"));
}

TEST_F(MainMenuLoadingTest, QuitGameQuitsTheApp) {
    OpenMenu();
    int quits = 0;
    const engine::Subscription listening =
        engine::Application::quitting.Subscribe([&] { ++quits; });

    menu->QuitGame();

    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(engine::Application::quitRequested());
}

// -------------------------------------------------------------------------------------------
// The splash loader

class SplashLoaderTest : public SceneTest {};

TEST_F(SplashLoaderTest, LoadsTheMenuBehindTheSliderAndActivatesItAt90Percent) {
    // The test gives the loader no scene name, so "MainMenu" is the loader's own target and has to
    // be registered under exactly that name.
    RegisterMarkerScene("MainMenu");
    LoadingLevelWithLoadSlider* loader = nullptr;
    LoadScene("Splash", [&loader] {
        GameObject& root = GameObject::Create("Splash");
        loader = &root.AddComponent<LoadingLevelWithLoadSlider>();
        loader->loadingText =
            GameObject::Create("LoadingText", &root.transform()).AddComponent<engine::Text>();
        loader->loadingText->set_text("Loading...");
        loader->loadingSlider =
            GameObject::Create("Slider", &root.transform()).AddComponent<engine::Slider>();
    });
    // The loader goes away with the Splash scene, so the loop uses a Ref in place of the raw
    // pointer.
    const engine::Ref<LoadingLevelWithLoadSlider> splash(loader);
    splash->ClickToLoadScene();  // no load runs yet: nothing happens

    std::vector<std::string> frames;
    while (frames.size() < 10) {
        Frames(1);
        // Leaves before the loader's fields are read, as they no longer exist once the menu is
        // active.
        if (ActiveScene() != "Splash")
            break;
        // This loader moves the slider alone and leaves its text as it was, where the menu's
        // loading page writes the percentage.
        EXPECT_EQ(splash->loadingText->text(), "Loading...");
        frames.push_back(
            fmt::format("{:.2f} | {}", splash->loadingSlider->value(),
                        splash->progress->allowSceneActivation() ? "allowed" : "held"));
    }

    // The steps match those of the loading page: the gate opens in the frame that shows 0.90, and
    // the next frame activates the menu.
    EXPECT_THAT(frames, ElementsAre("0.00 | held", "0.30 | held", "0.60 | held", "0.90 | allowed"));
    EXPECT_EQ(ActiveScene(), "MainMenu");
    // The loading page logs its progress with this beginning, and the splash loader must not.
    for (const auto& entry : log.entries())
        EXPECT_THAT(entry.text, ::testing::Not(::testing::StartsWith("Pro :")));
}

// -------------------------------------------------------------------------------------------
// The delayed loader, the intro video and the scene loader buttons

class SmallLoadersTest : public SceneTest {};

TEST_F(SmallLoadersTest, TheDelayedLoaderLoadsItsSceneOnceTheDelayOfGameTimeHasPassed) {
    struct Case {
        const char* what;
        // Left empty, the loader keeps its built-in delay, which is how the default of two seconds
        // is tested.
        std::optional<float> delayTime;
        float timeScale;
        // Empty means that the scene is never left within the 40 frames tried.
        std::optional<int> framesUntilLoaded;  // of 0.25 s each
    };
    // One second is four frames of 0.25 s, and Next takes over in the fifth. Two seconds take
    // eight frames and one more. At half speed a frame adds 0.125 s of game time, so one second
    // also takes eight and one more. At scale 0 the delay never ends.
    const std::vector<Case> cases = {
        {"one second", 1.0f, 1.0f, 5},
        {"the default two seconds", std::nullopt, 1.0f, 9},
        {"one second at half speed", 1.0f, 0.5f, 9},
        {"time stopped", 1.0f, 0.0f, std::nullopt},
    };
    RegisterMarkerScene("Next");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.set_timeScale(c.timeScale);
        // Registered again in each round, so the builder sees that round's case. The reference
        // stays valid because `cases` lives until the test ends.
        engine.RegisterScene("Delay", [&c] {
            auto& loader = GameObject::Create("Loader").AddComponent<SceneLoaderWithTime>();
            loader.sceneNameToLoad = "Next";
            if (c.delayTime)
                loader.delayTime = *c.delayTime;
        });
        // The request lands in the next frame, so the first frame counted below is the one in
        // which Delay appears.
        engine.LoadScene("Delay");

        EXPECT_EQ(FramesUntilSceneLeaves("Delay", 0.25, 40), c.framesUntilLoaded);
    }
}

TEST_F(SmallLoadersTest, TheIntroVideoLoadsTheFirstYoungWolfLevelWhenItEnds) {
    RegisterMarkerScene("baby_wolf1");
    engine.RegisterScene("Intro", [] {
        GameObject& root = GameObject::Create("Intro");
        auto& video = root.AddComponent<engine::VideoPlayer>();
        video.length = 1;
        // Nothing in the test starts the clip, so it has to play by itself once the scene runs.
        // The handler waits for its end through the `video` field.
        root.AddComponent<videoPlayerCode>().video = video;
    });
    engine.LoadScene("Intro");

    // The clip ends in the fourth frame of 0.25 s; the level replaces the intro in the next.
    EXPECT_EQ(FramesUntilSceneLeaves("Intro", 0.25), 5);
    // The level's name comes from the handler itself, as the test sets none.
    EXPECT_EQ(ActiveScene(), "baby_wolf1");
}

TEST_F(SmallLoadersTest, ADisabledIntroVideoHandlerLoadsNothing) {
    RegisterMarkerScene("baby_wolf1");
    videoPlayerCode* code = nullptr;
    engine::VideoPlayer* video = nullptr;
    LoadScene("Intro", [&] {
        GameObject& root = GameObject::Create("Intro");
        video = &root.AddComponent<engine::VideoPlayer>();
        video->length = 1;
        code = &root.AddComponent<videoPlayerCode>();
        code->video = *video;
    });
    // The handler has subscribed to the end of the clip by the time the scene is loaded.
    EXPECT_EQ(video->loopPointReached.listenerCount(), 1);

    code->set_enabled(false);

    // Disabling must unsubscribe at once, with no frame in between, or a clip ending in that frame
    // would still load the level.
    EXPECT_EQ(video->loopPointReached.listenerCount(), 0);
    // Ten frames of 0.25 s are 2.5 s, well past the clip of one second. The clip really has ended,
    // and it is the missing handler that keeps the intro in place.
    Frames(10, 0.25);
    EXPECT_FALSE(video->isPlaying());
    EXPECT_EQ(ActiveScene(), "Intro");
}

TEST_F(SmallLoadersTest, TheSceneLoaderLoadsItsSceneOrRestartsTheActiveOne) {
    RegisterMarkerScene("LevelSelect");
    int builds = 0;
    TowerDefense::UI::SceneLoader* loader = nullptr;
    LoadScene("Level", [&] {
        // Runs on the first load and again on the restart, so a count of 2 proves that the scene
        // was rebuilt and not merely kept.
        ++builds;
        // The restart also renews this pointer, so the LoadScene() call further down reaches the
        // new component and not the destroyed one.
        loader = &GameObject::Create("Loader").AddComponent<TowerDefense::UI::SceneLoader>();
    });

    loader->RestartCurrentScene();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Level");
    EXPECT_EQ(builds, 2);

    loader->LoadScene();  // "LevelSelect" unless scene data says otherwise
    Frames(1);
    EXPECT_EQ(ActiveScene(), "LevelSelect");
}

TEST_F(SmallLoadersTest, TheExitButtonHidesItselfAtOnceAndQuitsOnAClick) {
    int quits = 0;
    const engine::Subscription listening =
        engine::Application::quitting.Subscribe([&] { ++quits; });
    GameObject& object = GameObject::Create("Quit");

    auto& exit = object.AddComponent<TowerDefense::UI::ExitButton>();
    // The object is already inactive when AddComponent returns, with no frame run.
    EXPECT_FALSE(object.activeSelf());

    int clickHandlers = 0;
    exit.onClick.AddListener([&] { ++clickHandlers; });
    // Called directly, because a hidden button would get no real click. It quits the app without
    // running the listeners of `onClick`.
    exit.OnPointerClick();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(clickHandlers, 0);
}

TEST_F(SmallLoadersTest, AnExitButtonInSceneDataIsHiddenBeforeItsFirstFrame) {
    LoadScene("Menu", [] {
        GameObject& page = GameObject::Create("Page");
        GameObject::Create("Quit", &page.transform()).AddComponent<TowerDefense::UI::ExitButton>();
    });

    // Find() passes over inactive objects, so a null result means hidden. Finding "Page" shows
    // that the scene itself was built.
    EXPECT_EQ(GameObject::Find("Quit"), nullptr);
    EXPECT_NE(GameObject::Find("Page"), nullptr);
}

TEST_F(SmallLoadersTest, UrlOpenOpensTheAddressWithThePlatform) {
    std::vector<std::string> opened;
    const engine::Subscription listening = engine::Application::urlOpened.Subscribe(
        [&](const std::string& url) { opened.push_back(url); });
    auto& open = GameObject::Create("Link").AddComponent<TowerDefense::UI::UrlOpen>();

    // The address has to reach the platform unchanged and exactly once.
    open.OpenUrl("https://example.com/wolves");

    EXPECT_THAT(opened, ElementsAre("https://example.com/wolves"));
}

}  // namespace
