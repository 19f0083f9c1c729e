// The pause menu on its own (no in-level interface): opening with the level's texts, closing,
// the two buttons that arm and disarm, a scene outside the level registry or without a
// save-data manager, and leaving or restarting through the scene loader with the hub told.

#include "Scripts/Core/Game/LevelList.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/TowerDefense/UI/PauseMenu.h"
#include "_Vantrel/Scripts/GameManager.h"
#include "support/EngineTest.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphics.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>
#include "engine/platform/Input.h"

namespace {

using Core::Game::LevelItem;
using Core::Game::LevelList;
using engine::GameObject;
using TowerDefense::UI::PauseMenu;
using State = PauseMenu::State;

// Expected on the top panel whenever no button is armed. The fixture never assigns this colour to
// the panel.
constexpr engine::Color kWhite{1, 1, 1, 1};
// Must differ from white, or the panel checks could not tell an armed menu from a disarmed one.
constexpr engine::Color kArmed{0.4f, 0.4f, 0.4f, 1};

class PauseMenuTest : public testsupport::EngineTest {
protected:
    // Registered before a test body runs, because the leaving tests load "Other" by name.
    PauseMenuTest() {
        engine.RegisterScene("Other", [] { GameObject::Create("Other marker"); });
    }

    /// The save-data manager with one level, played in the scene "Level".
    void WithSave() {
        // The second and third strings are the texts the menu shows, and the fourth is matched
        // with the scene's name. So "Level" yields "Forest Trail", while "Sandbox" finds no entry.
        levels = &engine.CreateAsset<LevelList>(
            "Levels", std::vector<LevelItem>{{"1", "Forest Trail", "Clear the trail.", "Level"}});
        // Call this before Open(), which replaces the Boot scene. The manager has to outlive Boot,
        // as the opened menu takes its texts from it in a later scene.
        LoadScene("Boot", [this] {
            GameObject::Create("GameManager")
                .AddComponent<TowerDefense::Game::GameManager>()
                .levelList = levels;
        });
    }

    /// The scene `name` with a pause menu, and the hub when `withHub`.
    void Open(const std::string& name, bool withHub = false) {
        // The builder runs again when a test reloads the scene by name. It therefore takes
        // `withHub` by value, since Open() has returned by then, and it points `menu` at the
        // newest instance.
        LoadScene(name, [this, withHub] {
            if (withHub)
                GameObject::Create("_Vantrel").AddComponent<_Vantrel::GameManager>();
            GameObject& root = GameObject::Create("PauseMenu");
            auto& canvas = root.AddComponent<engine::Canvas>();
            // Switched on deliberately, so that a hidden canvas after loading is the menu's own
            // doing.
            canvas.set_enabled(true);
            auto& title =
                GameObject::Create("Title", &root.transform()).AddComponent<engine::Text>();
            // Stays on screen when no level entry is found, which the tests without a registry
            // entry or a manager rely on.
            title.set_text("Paused");
            auto& description =
                GameObject::Create("Description", &root.transform()).AddComponent<engine::Text>();
            // The fields are filled after the component is added, so the menu cannot use them
            // during AddComponent.
            menu = &root.AddComponent<PauseMenu>();
            menu->pauseMenuCanvas = canvas;
            menu->titleText = title;
            menu->descriptionText = description;
            menu->topPanel =
                GameObject::Create("TopPanel", &root.transform()).AddComponent<engine::Image>();
            menu->topPanelDisabledColor = kArmed;
        });
    }

    // Reads the canvas and not the state, because the two can differ: a button on a closed menu
    // changes the state alone.
    bool Shown() const { return menu->pauseMenuCanvas->enabled(); }
    engine::Color Panel() const { return menu->topPanel->color; }
    std::string Title() const { return menu->titleText->text(); }

    LevelList* levels = nullptr;
    // Set by the builder in Open(). A test that follows a menu beyond its scene's end needs an
    // engine::Ref instead of this raw pointer.
    PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, StartsClosedAndOpensWithTheLevelsTexts) {
    WithSave();
    Open("Level");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(menu->state(), State::Closed);
    menu->Pause();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(menu->state(), State::Open);
    EXPECT_EQ(Title(), "Forest Trail");
    EXPECT_EQ(menu->descriptionText->text(), "Clear the trail.");
}

// With no in-level interface, both calls act as the same toggle, and the toggle is blocked while a
// button is armed.
TEST_F(PauseMenuTest, OnItsOwnPauseAndUnpauseEachOpenAClosedMenuAndCloseAnOpenOne) {
    WithSave();
    Open("Level");
    // The second round reuses the menu that the first one left closed, so each round has to end in
    // Closed.
    for (const bool usePause : {true, false}) {
        SCOPED_TRACE(usePause ? "Pause" : "Unpause");
        const auto press = [&] { usePause ? menu->Pause() : menu->Unpause(); };
        press();
        EXPECT_EQ(menu->state(), State::Open);
        menu->LevelSelectPressed();
        press();
        EXPECT_EQ(menu->state(), State::LevelSelectPressed) << "an armed menu stays";
        EXPECT_TRUE(Shown());
        // A second press disarms the menu back to Open. Without it the next toggle would be
        // ignored again.
        menu->LevelSelectPressed();
        press();
        EXPECT_EQ(menu->state(), State::Closed);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(Panel(), kWhite);
    }
}

TEST_F(PauseMenuTest, OnItsOwnTimeStandsWhileTheMenuIsOpen) {
    WithSave();
    Open("Level");
    // Neither 0 nor 1, so a restored scale can be told from a plain reset to 1.
    engine::Time::set_timeScale(0.5f);
    menu->Pause();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    const double pausedAt = engine.time();
    // Game time advances by frame time multiplied by the scale, so five frames at scale 0 add
    // nothing.
    Frames(5);
    EXPECT_EQ(engine.time(), pausedAt);
    menu->RestartPressed();
    // On an open menu this call would close it and start time again. Because Restart is armed, it
    // does nothing.
    menu->Pause();
    EXPECT_EQ(engine::Time::timeScale(), 0) << "an armed menu stays open";
    // Disarms first, since Unpause() leaves an armed menu open and time would stay at 0.
    menu->RestartPressed();
    menu->Unpause();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the scale before the pause comes back";
    Frames(1);
    EXPECT_GT(engine.time(), pausedAt);
}

// The scale found on opening is 0, and closing gives back that 0 and not a fixed 1.
TEST_F(PauseMenuTest, ClosingKeepsTheTimeThatADialogueStopped) {
    WithSave();
    Open("Level");
    engine::Time::set_timeScale(0);
    menu->Pause();
    menu->Unpause();
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(PauseMenuTest, AScaleSetWhileTheMenuIsOpenStandsAfterIt) {
    WithSave();
    Open("Level");
    engine::Time::set_timeScale(0);  // a dialogue holds the world still
    // The menu opens at scale 0. Putting that value back on closing would freeze a world that has
    // since been released, so a scale changed in the meantime wins.
    menu->Pause();
    engine::Time::set_timeScale(1);  // and ends behind the open menu
    menu->Unpause();
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the ended dialogue's time is not stopped again";
}

TEST_F(PauseMenuTest, LeavingFromTheOpenMenuLetsTimeRunInTheNextScene) {
    WithSave();
    Open("Level");
    menu->Pause();
    // Leaves without Unpause(), so the scale of 0 has to be lifted on the way out or the next
    // scene would stand still.
    menu->OpenSceneByName("Other");
    Frames(1);
    ASSERT_EQ(engine.activeScene().name(), "Other");
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(PauseMenuTest, EscapeAloneLeavesTheMenuAsItIs) {
    WithSave();
    Open("Level");
    menu->Pause();
    engine::Input::PressForNextFrame(engine::KeyCode::Escape);
    // The press counts in the first of these frames, and the second would show a late reaction.
    Frames(2);
    EXPECT_EQ(menu->state(), State::Open);
}

struct ArmCase {
    const char* name;
    std::vector<bool> restartPresses;  // true: Restart, false: Level Select
    State state;
    bool armedColour;
};

// GoogleTest finds this overload through the namespace of ArmCase and prints the case's name in
// place of its raw bytes.
void PrintTo(const ArmCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class PauseMenuArmTest : public PauseMenuTest, public ::testing::WithParamInterface<ArmCase> {};

// The other button disarms too, it does not switch over: Level Select then Restart goes Open,
// LevelSelectPressed, Open. Three Restart presses go RestartPressed, Open, RestartPressed, and so
// end armed.
TEST_P(PauseMenuArmTest, TheButtonsArmFromOpenAndDisarmFromAnyOtherState) {
    WithSave();
    Open("Level");
    menu->Pause();
    for (const bool restart : GetParam().restartPresses)
        restart ? menu->RestartPressed() : menu->LevelSelectPressed();
    EXPECT_EQ(menu->state(), GetParam().state);
    EXPECT_EQ(Panel(), GetParam().armedColour ? kArmed : kWhite);
    EXPECT_TRUE(Shown());
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PauseMenuArmTest,
    ::testing::Values(ArmCase{"LevelSelect", {false}, State::LevelSelectPressed, true},
                      ArmCase{"Restart", {true}, State::RestartPressed, true},
                      ArmCase{"LevelSelectTwice", {false, false}, State::Open, false},
                      ArmCase{"LevelSelectThenRestart", {false, true}, State::Open, false},
                      ArmCase{"RestartThenLevelSelect", {true, false}, State::Open, false},
                      ArmCase{"RestartThrice", {true, true, true}, State::RestartPressed, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Closed counts as one of the states other than Open, so a press moves it to Open without arming.
TEST_F(PauseMenuTest, ButtonsOfAClosedMenuOnlyOpenItsState) {
    WithSave();
    Open("Level");
    menu->RestartPressed();
    EXPECT_EQ(menu->state(), State::Open);
    EXPECT_FALSE(Shown()) << "the canvas is the opening's, not the button's";
}

TEST_F(PauseMenuTest, ASceneOutsideTheRegistryOpensAndClosesWithItsTextsAsTheyAre) {
    WithSave();
    Open("Sandbox");
    menu->Pause();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(menu->state(), State::Open);
    EXPECT_EQ(Title(), "Paused");
    menu->Unpause();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(menu->state(), State::Closed);
}

// WithSave() is left out on purpose. A missing manager must be neither fatal nor logged as an
// error.
TEST_F(PauseMenuTest, OpensWithoutASaveDataManager) {
    Open("Level");
    menu->Pause();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Title(), "Paused");
    for (const auto& entry : log.entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

TEST_F(PauseMenuTest, LeavingLoadsTheSceneAndReportsAGameOverToTheHub) {
    Open("Level", true);
    // The count belongs to the class and may already be above zero, so the test compares it with
    // this starting value.
    const int games = _Vantrel::GameManager::GameCount();
    menu->Pause();
    menu->LevelSelectPressed();
    menu->OpenSceneByName("Other");
    EXPECT_EQ(_Vantrel::GameManager::GameCount(), games + 1) << "told right after the request";
    EXPECT_EQ(engine.activeScene().name(), "Level") << "the load lands in the next frame";
    Frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Other");
}

TEST_F(PauseMenuTest, RestartingLoadsTheSameSceneAfresh) {
    Open("Level", true);
    // Taken before the reload, because the builder overwrites `menu` and the old object is
    // destroyed.
    const engine::Ref<PauseMenu> old(*menu);
    menu->Pause();
    menu->RestartPressed();
    menu->OpenSceneByName(engine.activeScene().name());
    Frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Level");
    EXPECT_FALSE(old) << "the old scene's menu went with it";
    // Looks the menu up in the running scene, which shows that the rebuilt scene really holds one.
    const auto* fresh = engine::FindObjectOfType<PauseMenu>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->state(), State::Closed);
}

// The hub is optional: with nobody to tell, the load request must still go out.
TEST_F(PauseMenuTest, WithoutAHubTheSceneStillLoads) {
    Open("Level");
    menu->OpenSceneByName("Other");
    Frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Other");
}

}  // namespace
