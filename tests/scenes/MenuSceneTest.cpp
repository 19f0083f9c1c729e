// The game's own front-end scenes, as a player walks them: the splash screen loads the menu,
// the start page leads to the main page, the mode page to the mission list, and a mission tile
// to its level behind the loading page.

#include "Scenes.h"
#include "Scripts/Messages/CreditsTextEffect.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"
#include "Scripts/TowerDefense/UI/LevelSelectScreen.h"
#include "Scripts/TowerDefense/UI/LoadingMenu.h"
#include "scenes/GameSceneTest.h"
#include "support/EngineTest.h"

#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Media.h"

#include <gmock/gmock.h>

#include <string>

namespace {
using engine::LogLevel;
using TowerDefense::UI::LevelSelectButton;
using TowerDefense::UI::HUD::TowerDefenseMainMenu;

using MenuSceneTest = scenetests::GameSceneTest;

// Click holds its own ASSERT, which leaves Click but not the test, so a missed button alone does
// not end the walk. The ASSERT_EQ on CurrentPage does that wherever the next clicks rely on the
// page reached.
TEST_F(MenuSceneTest, FromTheSplashScreenToTheFirstMission) {
    engine.LoadScene("Splash");
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_EQ(CurrentPage(), "StartMenu");
    EXPECT_TRUE(engine::IsShown(*Menu().startMenu));

    Click("Tap to Start");
    ASSERT_EQ(CurrentPage(), "MainMenuPage");
    const Core::UI::SimpleMainMenuPage& main = *Menu().mainMenu;
    EXPECT_TRUE(engine::IsShown(main));
    EXPECT_FALSE(engine::IsShown(*Menu().startMenu));
    EXPECT_EQ(main.coinsCurrencyText->text(), "100");  // a fresh save
    EXPECT_EQ(main.gemsCurrencyText->text(), "10");
    EXPECT_EQ(main.lifeCurrencyText->text(), "10");
    EXPECT_EQ(main.starsCurrencyText->text(), "0");
    EXPECT_EQ(Clickable("Quit"), nullptr);  // the exit button hides itself in a running app

    Click("Play");
    ASSERT_EQ(CurrentPage(), "ModeSelectMenu");
    Click("Missions");
    ASSERT_EQ(CurrentPage(), "LevelSelectMenu");

    const TowerDefense::UI::LevelSelectScreen& levels = *Menu().levelSelectMenu;
    ASSERT_EQ(levels.buttons().size(), 5u);
    std::vector<std::string> tiles;
    for (const auto& button : levels.buttons()) {
        const LevelSelectButton& tile = *button->GetComponent<LevelSelectButton>();
        EXPECT_TRUE(engine::IsShown(tile));
        // A tile without an item counts as locked, so one list checks both the order and the
        // locks: the first tile gives "play Forest Trail", the other four "locked".
        tiles.push_back(tile.m_Item ? "play " + tile.m_Item->name : "locked");
    }
    // Forest Trail, then River Crossing, Mountain Pass, the young wolf's First Steps and the
    // tower-defense Meadow Hold behind locks.
    EXPECT_THAT(
        tiles, ::testing::ElementsAre("play Forest Trail", "locked", "locked", "locked", "locked"));
    EXPECT_EQ(levels.buttons()[0]->GetComponent<LevelSelectButton>()->titleDisplay->text(),
              "Forest Trail");

    Click("LevelTile");
    ASSERT_EQ(CurrentPage(), "LoadingMenu");
    EXPECT_TRUE(engine::IsShown(*Menu().loadingMenu));
    EXPECT_FALSE(engine::IsShown(levels));

    // The limit is ten frames instead of the default 200, so a mission that loads slowly behind
    // the loading page fails here.
    ASSERT_TRUE(RunUntilScene("Mission1", 10));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MenuSceneTest, TheBackButtonsReturnThroughThePagesShown) {
    engine.LoadScene("Splash");
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    Click("Tap to Start");
    Click("Play");
    Click("Missions");

    // The same name is clicked on three pages in turn. Clickable takes the first interactive
    // object called "Back", so each step relies on the pages already left no longer answering.
    Click("Back");
    EXPECT_EQ(CurrentPage(), "ModeSelectMenu");
    Click("Back");
    EXPECT_EQ(CurrentPage(), "MainMenuPage");
    Click("Back");  // the main page's back leads to the start page
    EXPECT_EQ(CurrentPage(), "StartMenu");
    // The page names alone would also match if a back step pushed the earlier page anew; one entry
    // on the stack shows that the pages were unwound.
    EXPECT_EQ(Menu().pageStack().size(), 1u);
}

TEST_F(MenuSceneTest, TheArrowKeysAndReturnWorkTheMissionList) {
    engine.LoadScene("Splash");
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    Click("Tap to Start");
    Click("Play");
    Click("Missions");
    // The press is meant for the next frame, so the helper runs that frame itself and the
    // selection can be read straight after the call.
    auto key = [this](engine::KeyCode code) {
        engine::Input::PressForNextFrame(code);
        Frames(1);
    };
    auto selected = [] {
        const engine::GameObject* object =
            engine::EventSystem::current()->currentSelectedGameObject();
        return object ? object->name() : "none";
    };
    // No key has been pressed yet: opening the list has to put the selection on the playable tile
    // by itself.
    EXPECT_EQ(selected(), "LevelTile");
    key(engine::KeyCode::RightArrow);
    EXPECT_EQ(selected(), "LockedTile");
    // Two presses, because the first undoes the step to the right and the second goes on from the
    // first tile to the back button.
    key(engine::KeyCode::LeftArrow);
    key(engine::KeyCode::LeftArrow);
    EXPECT_EQ(selected(), "Back");
    key(engine::KeyCode::Return);
    ASSERT_EQ(CurrentPage(), "ModeSelectMenu");

    Click("Missions");
    // Return with no arrow key before it must start the mission, so reopening the list has to
    // select the tile again and not leave the selection on "Back", where it was last.
    key(engine::KeyCode::Return);
    ASSERT_EQ(CurrentPage(), "LoadingMenu");
    ASSERT_TRUE(RunUntilScene("Mission1", 10));
}

TEST_F(MenuSceneTest, TheCreditsRollThenTheIntroVideoHandsOverToTheFirstYoungWolfLevel) {
    engine.LoadScene("Intro");
    Frames(2);
    EXPECT_EQ(engine.activeScene().name(), "Intro");
    engine::GameObject* credits = engine::GameObject::Find("Credits");
    ASSERT_NE(credits, nullptr);
    auto* roll = credits->GetComponent<CreditsTextEffect>();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->displayText->text(), "Brackenholt");
    engine::GameObject* video = roll->loadingLevel.get();
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->GetComponent<engine::VideoPlayer>(), nullptr);
    EXPECT_FALSE(video->activeSelf());  // until the credits are over, 8 s on

    // At 30 frames a second, these and the first 2 make 227 frames, about 7.57 s, still short of
    // the 8 s; the next 18 make 245, about 8.17 s, just past it.
    Frames(225);  // 7.5 s
    EXPECT_FALSE(video->activeSelf());
    Frames(18);
    EXPECT_TRUE(video->activeSelf());
    EXPECT_TRUE(RunUntilScene("baby_wolf1", 100));
}

}  // namespace
