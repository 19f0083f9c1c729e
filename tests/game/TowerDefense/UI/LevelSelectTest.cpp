// The mission level list: which levels are playable from the saved stars, what a tile shows,
// how the tiles are laid out and linked for navigation, the camera animation, and opening a
// level from its tile.

#include "Scripts/Core/UI/SimpleMainMenuPage.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"
#include "Scripts/TowerDefense/UI/LevelSelectScreen.h"
#include "Scripts/TowerDefense/UI/LoadingMenu.h"
#include "support/EngineTest.h"

#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace {
using Core::Game::LevelItem;
using Core::Game::LevelList;
using engine::GameObject;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testsupport::Recorder;
using TowerDefense::Game::GameManager;
using TowerDefense::UI::LevelSelectButton;
using TowerDefense::UI::LevelSelectScreen;
using TowerDefense::UI::LoadingMenu;
using TowerDefense::UI::MouseScroll;
using TowerDefense::UI::HUD::TowerDefenseMainMenu;

// Saves stars through a GameManager in one scene, opens a menu scene built from scratch in a
// second, and reads the tiles that the level page made from its templates. Save comes before
// OpenMenu, because the page reads the saved results when it starts and does not read them again.
// The manager outlives the change of scene, so tests that run several cases destroy it between
// them. Tiles and Links turn the result into short strings, so that whole rows can be compared at
// once.
const std::vector<LevelItem> kLevels = {
    {"L1", "Forest Trail", "Through the forest.", "Level1"},
    {"L2", "River Crossing", "Across the river.", "Level2"},
    {"L3", "Mountain Pass", "Up to the den.", "Level3"},
};

using SavedStars = std::vector<std::pair<std::string, int>>;

// Owns neither the menu nor the page: both belong to the menu scene, and each OpenMenu replaces
// the pointers to them. The templates and the level list are engine assets and serve any number of
// menu scenes.
class LevelSelectTest : public testsupport::EngineTest {
protected:
    LevelSelectTest() {
        for (const LevelItem& level : kLevels) {
            const std::string scene = level.sceneName;
            // Each level's scene is registered with a single marker object, so opening a level has
            // a real scene to load and its name can be checked afterwards.
            engine.RegisterScene(scene, [scene] { GameObject::Create(scene + " marker"); });
        }
    }

    /// The save-data manager with the first `levelCount` levels, the stars saved as if those
    /// levels had been won.
    void Save(const SavedStars& stars, int levelCount = 3) {
        // levelCount may be 0 to 3; a larger one would run past the end of kLevels.
        levels = &engine.CreateAsset<LevelList>(
            "Levels", std::vector<LevelItem>(kLevels.begin(), kLevels.begin() + levelCount));
        LoadScene("Boot", [this] {
            GameObject::Create("GameManager").AddComponent<GameManager>().levelList = levels;
        });
        // The results are handed over in the order given, and the same level may appear twice,
        // which is how a worse second result is tried.
        for (const auto& [id, count] : stars)
            GameManager::instance()->CompleteLevel(id, count);
    }

    /// Loads the menu scene: the menu on the root object with its start, level and loading
    /// pages. `configure` may change the level page before it starts.
    void OpenMenu(std::function<void(LevelSelectScreen&)> configure = {}) {
        // The scene is wired completely inside the load callback, before the page starts and
        // builds its tiles. Wiring done after the load would come too late for them.
        LoadScene("Menu", [this, configure] {
            GameObject& root = GameObject::Create("MainMenu");
            menu = &root.AddComponent<TowerDefenseMainMenu>();
            menu->startMenu = Page<Core::UI::SimpleMainMenuPage>(root, "StartMenu");

            auto& loading = Page<LoadingMenu>(root, "LoadingMenu");
            loading.loadingText = Child<engine::Text>(loading, "LoadingText");
            loading.gameTipsText = Child<engine::Text>(loading, "Tip");
            loading.loadingSlider = Child<engine::Slider>(loading, "Slider");
            loading.gameTips = {"Tip: stars open levels."};
            loading.mainMenu = *menu;
            menu->loadingMenu = loading;

            page = &Page<LevelSelectScreen>(root, "LevelSelectMenu");
            // Created before the list, which makes it the page's first child and gives it the name
            // "Back0" in the link checks.
            page->backButton = Child<engine::Button>(*page, "Back");
            GameObject& list = GameObject::Create("Levels", &page->transform());
            // An offset that keeps local and world positions apart: a tile at local 5 is at 105 in
            // the world as long as nothing else moves it.
            list.transform().set_localPosition({100, 0, 0});
            page->layout = list.AddComponent<engine::LayoutGroup>();
            // The buffer is in the list before any tile exists, so tiles that were merely appended
            // would end up behind it.
            page->rightBuffer = GameObject::Create("RightBuffer", &list.transform());
            page->selectionTemplate = &tileTemplate;
            page->lockTemplate = &lockTemplate;
            menu->levelSelectMenu = *page;
            // Runs last, so a test can take away something that was just wired, such as a
            // template, and still do so before the page starts.
            if (configure)
                configure(*page);
        });
    }

    // Makes a child object with a page of the given type. Its canvas is switched off, so the page
    // stays hidden until the menu or the test shows it.
    template <class P>
    static P& Page(GameObject& root, const std::string& name) {
        GameObject& object = GameObject::Create(name, &root.transform());
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.set_enabled(false);
        auto& made = object.AddComponent<P>();
        made.canvas = canvas;
        return made;
    }
    // Makes a named child object with one component and returns that component, ready to be
    // assigned to a field of the parent.
    template <class C>
    static C& Child(engine::Component& parent, const std::string& name) {
        return GameObject::Create(name, &parent.transform()).AddComponent<C>();
    }

    // Looks the tile up through its button, since the page keeps only the buttons. An index past
    // the last tile throws from at() instead of reading outside the list.
    LevelSelectButton& Tile(int index) const {
        return *page->buttons()
                    .at(static_cast<std::size_t>(index))
                    ->GetComponent<LevelSelectButton>();
    }

    /// "title:stars" for a playable tile, "locked" for a lock tile.
    std::vector<std::string> Tiles() const {
        std::vector<std::string> tiles;
        for (std::size_t i = 0; i < page->buttons().size(); ++i) {
            const LevelSelectButton& tile = Tile(static_cast<int>(i));
            // A tile without a level counts as locked, and its title must not be read, since the
            // lock template sets none. A tile whose level was refused for want of a title would
            // read "locked" as well.
            if (!tile.m_Item) {
                tiles.push_back("locked");
                continue;
            }
            int earned = 0;
            // Earned stars are recognised by their sprite, so the count can never exceed the
            // number of star images on the tile.
            for (const auto& star : tile.stars)
                earned += star->sprite.Is(&starAchieved) ? 1 : 0;
            tiles.push_back(tile.titleDisplay->text() + ":" + std::to_string(earned));
        }
        return tiles;
    }

    /// "left|right" of each tile, by the names of the linked objects.
    std::vector<std::string> Links() const {
        // All playable tiles share one name, so the sibling index is added to tell them apart: the
        // second child of the layout, if locked, is "LockTile1". An empty link becomes "none".
        auto name = [](const engine::Ref<engine::Selectable>& s) {
            return s ? s->gameObject().name() + std::to_string(s->transform().GetSiblingIndex())
                     : std::string("none");
        };
        std::vector<std::string> links;
        for (const auto& button : page->buttons()) {
            const engine::Navigation& n = button->navigation();
            links.push_back(name(n.selectOnLeft) + "|" + name(n.selectOnRight));
        }
        return links;
    }

    // Declared before the tile template, whose setup points at it; members are initialised in the
    // order of their declaration.
    engine::Sprite& starAchieved = engine.CreateAsset<engine::Sprite>("StarAchieved");
    // Read each time a tile is made, not when the template is created, so a test can change this
    // and tileHasTitle up to the moment it opens the menu.
    int starImages = 3;
    bool tileHasTitle = true;
    engine::Prefab& tileTemplate =
        engine.CreateAsset<engine::Prefab>("Tile", [this](GameObject& root) {
            root.transform().set_localPosition({5, 0, 0});
            // Deliberately not 1, so that the layout test can tell a reset scale from one that was
            // left alone.
            root.transform().set_localScale({2, 2, 2});
            auto& button = root.AddComponent<engine::Button>();
            auto& tile = root.AddComponent<LevelSelectButton>();
            if (tileHasTitle)
                tile.titleDisplay = Child<engine::Text>(tile, "Title");
            tile.description = Child<engine::Text>(tile, "Description");
            for (int i = 0; i < starImages; ++i)
                tile.stars.emplace_back(Child<engine::Image>(tile, "Star"));
            tile.starAchieved = &starAchieved;
            // The handler keeps an engine reference to the tile rather than a reference to this
            // local variable, which is gone when the setup returns.
            const engine::Ref<LevelSelectButton> ref(tile);
            button.onClick.AddListener([ref] { ref->ButtonClicked(); });
        });
    // A lock tile has a button, so it can be selected and linked, but no title, no stars and no
    // click handler.
    engine::Prefab& lockTemplate =
        engine.CreateAsset<engine::Prefab>("LockTile", [](GameObject& root) {
            root.AddComponent<engine::Button>();
            root.AddComponent<LevelSelectButton>();
        });

    LevelList* levels = nullptr;
    TowerDefenseMainMenu* menu = nullptr;
    LevelSelectScreen* page = nullptr;
};

TEST_F(LevelSelectTest, AFreshSaveOpensOnlyTheFirstLevel) {
    Save({});
    OpenMenu();

    // The first level has none before it and is open without stars; the other two wait for theirs.
    EXPECT_THAT(Tiles(), ElementsAre("Forest Trail:0", "locked", "locked"));
}

TEST_F(LevelSelectTest, ALevelOpensWhenTheOneBeforeItWasWonWithTwoStarsOrMore) {
    struct Case {
        const char* what;
        SavedStars saved;
        std::vector<std::string> tiles;
    };
    // Only the level directly before counts. With one star on L1 and three on L2, L2 is locked
    // although it was won, while L3 is open. In the last case the later single star does not lower
    // the three saved before it, so L2 stays open.
    const std::vector<Case> cases = {
        {"first level with one star", {{"L1", 1}}, {"Forest Trail:1", "locked", "locked"}},
        {"first level with two stars",
         {{"L1", 2}},
         {"Forest Trail:2", "River Crossing:0", "locked"}},
        {"first level with three stars",
         {{"L1", 3}},
         {"Forest Trail:3", "River Crossing:0", "locked"}},
        {"second level won, but the first with one star",
         {{"L1", 1}, {"L2", 3}},
         {"Forest Trail:1", "locked", "Mountain Pass:0"}},
        {"every level with two stars",
         {{"L1", 2}, {"L2", 2}, {"L3", 2}},
         {"Forest Trail:2", "River Crossing:2", "Mountain Pass:2"}},
        {"the best result counts",
         {{"L1", 3}, {"L1", 1}},
         {"Forest Trail:3", "River Crossing:0", "locked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save(c.saved);
        OpenMenu();

        EXPECT_EQ(Tiles(), c.tiles);

        // The next case starts from a fresh save.
        engine::DestroyImmediate(GameManager::instance()->gameObject());
        // Destroying the manager alone is not enough: the stars are on disk, and since the best
        // result counts, three stars from one case would still open levels in the next.
        std::filesystem::remove(dataFolder.path() / "save");
    }
}

TEST_F(LevelSelectTest, APlayableTileShowsItsLevel) {
    Save({{"L1", 2}});
    OpenMenu();

    const LevelSelectButton& tile = Tile(1);
    ASSERT_NE(tile.m_Item, nullptr);
    // The tile points at the entry in the level list itself, not at a copy of it.
    EXPECT_EQ(tile.m_Item, &(*levels)[1]);
    EXPECT_EQ(tile.titleDisplay->text(), "River Crossing");
    EXPECT_EQ(tile.description->text(), "Across the river.");
    EXPECT_TRUE(tile.m_Button.Is(tile.GetComponent<engine::Button>()));  // found on its object
    // The layout of this scene has no MouseScroll, and the tile works without one.
    EXPECT_FALSE(tile.m_MouseScroll);
}

TEST_F(LevelSelectTest, TilesAreLaidOutInLevelOrderBeforeTheRightBuffer) {
    Save({{"L1", 2}});
    OpenMenu();

    const engine::Transform& layout = page->layout->transform();
    std::vector<std::string> children;
    for (int i = 0; i < layout.childCount(); ++i)
        children.push_back(layout.GetChild(i).gameObject().name());
    // The buffer was created first and still comes last, so the tiles were put in front of it and
    // kept in level order.
    EXPECT_THAT(children, ElementsAre("Tile", "Tile", "LockTile", "RightBuffer"));

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::Transform& tile = Tile(i).transform();
        EXPECT_EQ(tile.parent(), &layout);
        // The template's scale of 2 is reset to 1 under the layout, while its local position is
        // kept.
        EXPECT_EQ(tile.localScale(), engine::Vector3::one());
        EXPECT_TRUE(page->buttons()[static_cast<std::size_t>(i)].Is(
            tile.gameObject().GetComponent<engine::Button>()));
    }
    // The layout places the tiles: their local position is the template's.
    EXPECT_EQ(Tile(0).transform().localPosition(), (engine::Vector3{5, 0, 0}));
}

TEST_F(LevelSelectTest, TheTilesAreLinkedLeftAndRightStartingFromTheBackButton) {
    struct Case {
        int levelCount;
        std::vector<std::string> links;
        /// What the back button leads right to.
        const char* backRight;
    };
    // Names carry the position among siblings: the back button is the page's first child, the
    // tiles follow each other in the layout.
    const std::vector<Case> cases = {
        {3, {"Back0|LockTile1", "Tile0|LockTile2", "LockTile1|none"}, "Tile"},
        {2, {"Back0|LockTile1", "Tile0|none"}, "Tile"},
        {1, {"Back0|none"}, "Tile"},
        {0, {}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelCount);
        Save({}, c.levelCount);
        OpenMenu();

        EXPECT_EQ(Links(), c.links);
        EXPECT_EQ(static_cast<int>(page->buttons().size()), c.levelCount);
        // Null when there are no tiles, so it is tested before its name is read.
        const engine::Selectable* backRight = page->backButton->navigation().selectOnRight.get();
        EXPECT_EQ(backRight ? backRight->gameObject().name() : "none", c.backRight);
        EXPECT_FALSE(page->backButton->navigation().selectOnLeft);

        // No result was saved in these cases, so there is no save folder to clear before the next
        // one.
        engine::DestroyImmediate(GameManager::instance()->gameObject());
    }
}

TEST_F(LevelSelectTest, ShowingThePageSelectsTheFirstTileAndTheArrowKeysWalkTheRow) {
    Save({{"L1", 2}});
    OpenMenu();
    auto selected = [] {
        const GameObject* object = engine::EventSystem::current()->currentSelectedGameObject();
        return object ? object->name() + std::to_string(object->transform().GetSiblingIndex())
                      : std::string("none");
    };
    // A key press is queued for the coming frame, so that frame has to run before the selection
    // can be read.
    auto key = [this](engine::KeyCode code) {
        engine::Input::PressForNextFrame(code);
        Frames(1);
    };
    EXPECT_EQ(selected(), "none");
    // The selection is made when the page is shown, not when its tiles are built: until here
    // nothing is selected.
    menu->ShowLevelSelectMenu();
    EXPECT_EQ(selected(), "Tile0");

    std::vector<std::string> walk;
    // From "Tile0" two steps right reach the lock tile, and the third stays there because its
    // right link is empty. Three steps left then pass both playable tiles and end on the back
    // button, whose right link returns to "Tile0".
    for (const engine::KeyCode code :
         {engine::KeyCode::RightArrow, engine::KeyCode::RightArrow, engine::KeyCode::RightArrow,
          engine::KeyCode::LeftArrow, engine::KeyCode::LeftArrow, engine::KeyCode::LeftArrow,
          engine::KeyCode::RightArrow}) {
        key(code);
        walk.push_back(selected());
    }
    EXPECT_THAT(walk,
                ElementsAre("Tile1", "LockTile2", "LockTile2", "Tile1", "Tile0", "Back0", "Tile0"));

    // The walk ended on "Tile0"; one step right selects River Crossing, which two stars on the
    // first level have opened.
    key(engine::KeyCode::RightArrow);
    key(engine::KeyCode::Return);
    EXPECT_EQ(menu->currentPage(), menu->loadingMenu.get()) << "Return opened River Crossing";
}

TEST_F(LevelSelectTest, SettingUpNavigationKeepsTheModeAndTheUpAndDownLinks) {
    auto& up = GameObject::Create("Up").AddComponent<engine::Selectable>();
    auto& down = GameObject::Create("Down").AddComponent<engine::Selectable>();
    auto& left = GameObject::Create("Left").AddComponent<engine::Selectable>();
    auto& old = GameObject::Create("Old").AddComponent<engine::Selectable>();
    auto& tile = GameObject::Create("Tile").AddComponent<engine::Selectable>();
    engine::Navigation navigation;
    navigation.mode = engine::Navigation::Mode::Explicit;
    navigation.selectOnUp = up;
    navigation.selectOnDown = down;
    // Both sides start with a link, so the test can tell a replaced link from one that was never
    // set.
    navigation.selectOnLeft = old;
    navigation.selectOnRight = old;
    tile.set_navigation(navigation);

    // A null neighbour clears the link on that side rather than keeping the old one.
    LevelSelectScreen::SetUpNavigation(&tile, &left, nullptr);

    const engine::Navigation& set = tile.navigation();
    EXPECT_EQ(set.mode, engine::Navigation::Mode::Explicit);
    EXPECT_TRUE(set.selectOnUp.Is(&up));
    EXPECT_TRUE(set.selectOnDown.Is(&down));
    EXPECT_TRUE(set.selectOnLeft.Is(&left));
    EXPECT_FALSE(set.selectOnRight);
}

TEST_F(LevelSelectTest, AMissingLockTemplateIsLoggedAndItsTilesLeftOut) {
    Save({});
    // The first level needs no lock tile, so the page can still build part of its row.
    OpenMenu([](LevelSelectScreen& p) { p.lockTemplate = nullptr; });

    EXPECT_TRUE(log.Contains(LogLevel::Error, "no lock tile template"));
    EXPECT_THAT(Tiles(), ElementsAre("Forest Trail:0"));
    // The two locked levels leave no gap: the only tile has no right neighbour.
    EXPECT_THAT(Links(), ElementsAre("Back0|none"));
}

TEST_F(LevelSelectTest, WithoutWhatItNeedsThePageShowsNoTiles) {
    struct Case {
        const char* missing;
        bool saveDataManager;
        std::function<void(LevelSelectScreen&)> configure;
    };
    // In the first case nothing is saved, so no GameManager exists at all. The other two save a
    // result that would open a second tile, so an empty list can only come from the part taken
    // away.
    const std::vector<Case> cases = {
        {"the save-data manager", false, {}},
        {"the layout", true, [](LevelSelectScreen& p) { p.layout = nullptr; }},
        {"the tile template", true, [](LevelSelectScreen& p) { p.selectionTemplate = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        if (c.saveDataManager)
            Save({{"L1", 3}});
        OpenMenu(c.configure);

        EXPECT_THAT(page->buttons(), IsEmpty());
        menu->ShowLevelSelectMenu();
        EXPECT_TRUE(engine::IsShown(*page));
        // A tile that was made but never put into the layout would be left at the root of the
        // scene. The ending "Tile" matches the names of both templates.
        for (const auto& root : engine.activeScene().rootObjects())
            EXPECT_THAT(root->name(), ::testing::Not(::testing::EndsWith("Tile")));

        // The first case has no manager to destroy.
        if (GameManager::instance())
            engine::DestroyImmediate(GameManager::instance()->gameObject());
    }
}

TEST_F(LevelSelectTest, ATileShowsNoMoreStarsThanItHasImagesFor) {
    // Has to be set before the menu opens, because the template reads it while the tiles are made.
    starImages = 2;
    Save({{"L1", 3}});
    OpenMenu();

    // Three stars were saved but only two images exist, so two are lit. The next level opens by
    // the saved three, not by what the tile can show.
    EXPECT_THAT(Tiles(), ElementsAre("Forest Trail:2", "River Crossing:0", "locked"));
}

TEST_F(LevelSelectTest, ATileWithoutATitleStaysBlankAndOpensNothing) {
    tileHasTitle = false;
    Save({});
    OpenMenu();
    menu->ShowLevelSelectMenu();

    LevelSelectButton& blank = Tile(0);
    // Without a title the tile takes no level at all, and its description stays empty too,
    // although it has a text for one.
    EXPECT_EQ(blank.m_Item, nullptr);
    EXPECT_EQ(blank.description->text(), "");
    page->buttons()[0]->OnPointerClick();
    // Several frames pass so that a load started by the click would have shown itself, either as a
    // pending load or as a change of scene.
    Frames(6);

    EXPECT_EQ(engine.activeScene().name(), "Menu");
    EXPECT_EQ(engine.pendingAsyncLoad(), nullptr);
    EXPECT_TRUE(engine::IsShown(*page));
}

TEST_F(LevelSelectTest, ALockTileOpensNothing) {
    Save({});
    OpenMenu();
    menu->ShowLevelSelectMenu();

    // The handler is called directly, since the lock template connects no click to it. It has to
    // cope with a tile that has no level.
    Tile(1).ButtonClicked();
    Frames(6);

    EXPECT_EQ(engine.activeScene().name(), "Menu");
    EXPECT_EQ(engine.pendingAsyncLoad(), nullptr);
    EXPECT_TRUE(engine::IsShown(*page));
    // A lock tile being used is an ordinary event and is not reported as an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LevelSelectTest, ClickingAPlayableTileLoadsItsLevelBehindTheLoadingPage) {
    Save({{"L1", 2}});
    OpenMenu();
    menu->ShowLevelSelectMenu();

    page->buttons()[1]->OnPointerClick();

    // The loading page is up immediately after the click, before any frame has run, while the menu
    // scene is still the active one.
    ASSERT_EQ(menu->currentPage(), menu->loadingMenu.get());
    EXPECT_TRUE(engine::IsShown(*menu->loadingMenu));
    EXPECT_FALSE(engine::IsShown(*page));
    // The load takes some frames. The loop ends as soon as the scene has changed and gives up
    // after ten, so a load that never finishes fails the check below instead of hanging.
    // Afterwards only the scene's name is read, as menu and page belonged to the old scene.
    for (int frame = 0; frame < 10 && engine.activeScene().name() == "Menu"; ++frame)
        Frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Level2");
}

TEST_F(LevelSelectTest, TheTilesAreBuiltOncePerMenuScene) {
    Save({});
    OpenMenu();
    menu->ShowLevelSelectMenu();

    // Three stars would open the second level, but the result is saved after the tiles were built,
    // so showing the page again leaves the row as it was.
    GameManager::instance()->CompleteLevel("L1", 3);
    menu->ShowStartMenuScreen();
    menu->ShowLevelSelectMenu();
    EXPECT_THAT(Tiles(), ElementsAre("Forest Trail:0", "locked", "locked"));
    // Three tiles and the buffer: leaving the page and coming back did not build a second row.
    EXPECT_EQ(page->layout->transform().childCount(), 4);

    // A new menu scene reads the results again and now opens the second level.
    OpenMenu();
    EXPECT_THAT(Tiles(), ElementsAre("Forest Trail:3", "River Crossing:0", "locked"));
}

TEST_F(LevelSelectTest, ADestroyedTileClearsTheHandlersOfItsButton) {
    Save({});
    OpenMenu();
    LevelSelectButton& tile = Tile(0);
    auto& elsewhere = GameObject::Create("Elsewhere").AddComponent<engine::Button>();
    elsewhere.onClick.AddListener([] {});
    // The tile is pointed at a button on another object, so the check shows that it clears the
    // button it refers to, not merely one that is destroyed along with it.
    tile.m_Button = elsewhere;

    engine::Destroy(tile.gameObject());
    // Destroy takes effect at the end of a frame, so one has to run before the tile's own clean-up
    // can be seen.
    Frames(1);

    EXPECT_EQ(elsewhere.onClick.listenerCount(), 0);
}

TEST_F(LevelSelectTest, TheCameraPlaysItsEnterAnimationOnShowAndItsExitAnimationOnHide) {
    struct Case {
        const char* what;
        bool animator;
        std::string enter;
        std::string exit;
        std::vector<std::string> played;
    };
    const std::vector<Case> cases = {
        {"both animations", true, "CameraIn", "CameraOut", {"CameraIn", "CameraOut"}},
        {"only an enter animation", true, "CameraIn", "", {"CameraIn"}},
        {"no animation names", true, "", "", {}},
        {"no animator", false, "CameraIn", "CameraOut", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page for each case, so no listener or animation from the case before is still
        // attached. No save is needed, as the animation does not depend on tiles.
        OpenMenu();
        auto& camera = GameObject::Create("Camera").AddComponent<engine::Animation>();
        if (c.animator)
            page->cameraAnimator = camera;
        page->enterCameraAnim = c.enter;
        page->exitCameraAnim = c.exit;
        Recorder calls;
        // Each event notes how many clips had been played when it was raised, which shows its
        // place relative to the animation.
        page->OnShow.AddListener(
            [&] { calls(fmt::format("OnShow, {} played", camera.played.size())); });
        page->OnHide.AddListener(
            [&] { calls(fmt::format("OnHide, {} played", camera.played.size())); });

        page->Show();
        EXPECT_TRUE(engine::IsShown(*page));
        page->Hide();

        EXPECT_EQ(camera.played, c.played);
        if (c.played.size() == 2) {
            // Both events come before their own clip: nothing has been played at OnShow, and at
            // OnHide only the enter animation has.
            EXPECT_THAT(calls.calls, ElementsAre("OnShow, 0 played", "OnHide, 1 played"));
        }
    }
}

TEST_F(LevelSelectTest, SelectingATileScrollsTheListToIt) {
    struct Case {
        const char* what;
        int tiles;
        bool rightBuffer;
        int selected;
        float position;
    };
    // The position is the tile's index divided by the number of tiles less one: the third of four
    // is at 2 / 3. The right buffer is not counted, so the second of three is at 1 / 2 and not 1 /
    // 3. A single tile would divide by zero, and the list is left where it was.
    const std::vector<Case> cases = {
        {"the first of four", 4, false, 0, 0.0f},
        {"the third of four", 4, false, 2, 2.0f / 3.0f},
        {"the last of four", 4, false, 3, 1.0f},
        {"the second of three before a buffer", 3, true, 1, 0.5f},
        {"a single tile does not scroll", 1, false, 0, 0.25f},
        {"a single tile before a buffer does not scroll", 1, true, 0, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& list = GameObject::Create("List");
        auto& scroll = list.AddComponent<MouseScroll>();
        scroll.m_ScrollRect = list.AddComponent<engine::ScrollRect>();
        // A start value that no scrolled case expects, so a list that was left alone can be told
        // from one that moved.
        scroll.m_ScrollRect->normalizedPosition = {0.25f, 0.25f};
        scroll.SetHasRightBuffer(c.rightBuffer);
        std::vector<LevelSelectButton*> tiles;
        for (int i = 0; i < c.tiles; ++i)
            tiles.push_back(&Child<LevelSelectButton>(scroll, "Tile"));
        // The buffer is added after the tiles, as the last child, in the same place it has in the
        // menu.
        if (c.rightBuffer)
            GameObject::Create("RightBuffer", &list.transform());

        scroll.SelectChild(*tiles[static_cast<std::size_t>(c.selected)]);

        EXPECT_FLOAT_EQ(scroll.m_ScrollRect->normalizedPosition.x, c.position);
        // Scrolling also sets the vertical position to 0; with a single tile it keeps its 0.25
        // like the horizontal one.
        EXPECT_FLOAT_EQ(scroll.m_ScrollRect->normalizedPosition.y, c.tiles > 1 ? 0.0f : 0.25f);
    }
}

}  // namespace
