// The pause menu in a tower-defense level follows the in-level interface: it opens when the
// interface pauses and closes on any other state, its pause and resume ask the interface, and
// Escape resumes from a later frame than the one that paused.

#include "Scripts/TowerDefense/UI/HUD/GameUI.h"
#include "Scripts/TowerDefense/UI/PauseMenu.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using TowerDefense::UI::PauseMenu;
using TowerDefense::UI::HUD::GameUI;
using MenuState = PauseMenu::State;
using UIState = GameUI::State;

constexpr engine::Color kArmed{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// Holds a GameUI beside the menu, which changes how Pause() and Unpause() work: they go through
// the interface and no longer toggle. The menu's text fields stay unset here.
class PauseMenuWithInterfaceTest : public testsupport::EngineTest {
protected:
    PauseMenuWithInterfaceTest() {
        LoadScene("Defense", [this] {
            ui = &GameObject::Create("GameUI").AddComponent<GameUI>();
            GameObject& object = GameObject::Create("PauseMenu");
            auto& canvas = object.AddComponent<engine::Canvas>();
            menu = &object.AddComponent<PauseMenu>();
            menu->pauseMenuCanvas = canvas;
            menu->topPanel = object.AddComponent<engine::Image>();
            menu->topPanelDisabledColor = kArmed;
        });
        // Lets both components go through a frame before a test changes the interface's state.
        Frames(1);
    }

    // True while the canvas is enabled. The menu's own state is checked separately.
    bool Open() const { return menu->pauseMenuCanvas->enabled(); }

    GameUI* ui = nullptr;
    PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuWithInterfaceTest, OpensWhenTheInterfacePausesAndClosesOnAnyOtherState) {
    EXPECT_FALSE(Open());
    for (const UIState other : {UIState::Normal, UIState::GameOver, UIState::Building}) {
        ui->SetState(UIState::Paused);
        EXPECT_TRUE(Open());
        EXPECT_EQ(menu->state(), MenuState::Open);
        // Arms the menu first, to show that a change of the interface closes even an armed menu
        // and resets its panel. A menu on its own would ignore Unpause() here.
        menu->RestartPressed();
        ui->SetState(other);
        EXPECT_FALSE(Open());
        EXPECT_EQ(menu->state(), MenuState::Closed);
        EXPECT_EQ(menu->topPanel->color, kWhite);
        // Brings the interface back to Normal so that the next round starts from the same state,
        // also after GameOver.
        ui->set_state(UIState::Normal);
    }
}

TEST_F(PauseMenuWithInterfaceTest, PauseAndResumeAskTheInterface) {
    menu->Pause();
    EXPECT_EQ(ui->state(), UIState::Paused);
    EXPECT_TRUE(Open());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // A repeated Pause() must leave the menu open, where a menu without an interface would close.
    menu->Pause();
    EXPECT_TRUE(Open());
    menu->Unpause();
    EXPECT_EQ(ui->state(), UIState::Normal);
    EXPECT_FALSE(Open());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// GameOver has stopped time itself. Neither call may replace that state, since resuming would set
// the finished level running again.
TEST_F(PauseMenuWithInterfaceTest, AFinishedLevelIsNeitherPausedNorResumed) {
    ui->GameOver();
    menu->Pause();
    EXPECT_FALSE(Open());
    menu->Unpause();
    EXPECT_EQ(ui->state(), UIState::GameOver);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

/// Pauses the interface when Escape goes down in Normal, as the keyboard scheme does.
class EscapePauser : public engine::Component {
public:
    void Update() override {
        GameUI* ui = GameUI::instance();
        // Acts in Normal alone, so a press during a pause is left for the menu to handle. The
        // pointer test comes first because there may be no interface.
        if (ui && ui->state() == UIState::Normal &&
            engine::Input::GetKeyDown(engine::KeyCode::Escape))
            ui->SetState(UIState::Paused);
    }
};

// Both components see the same key press in one frame. If the pauser runs first, the menu meets a
// paused interface with Escape still down, and must not take that for a request to resume.
TEST_F(PauseMenuWithInterfaceTest, EscapeResumesInAnyFrameAfterThePausingOne) {
    // The pausing component's step may come before the menu's or after it.
    for (const bool pauserFirst : {true, false}) {
        SCOPED_TRACE(pauserFirst ? "pauser first" : "menu first");
        EscapePauser* pauser = nullptr;
        LoadScene("Order", [this, pauserFirst, &pauser] {
            ui = &GameObject::Create("GameUI").AddComponent<GameUI>();
            // Creating the pauser before or after the menu is what sets the order of their steps.
            if (pauserFirst)
                pauser = &GameObject::Create("Pauser").AddComponent<EscapePauser>();
            GameObject& object = GameObject::Create("PauseMenu");
            menu = &object.AddComponent<PauseMenu>();
            menu->pauseMenuCanvas = object.AddComponent<engine::Canvas>();
            menu->topPanel = object.AddComponent<engine::Image>();
            if (!pauserFirst)
                pauser = &GameObject::Create("Pauser").AddComponent<EscapePauser>();
        });
        Frames(1);
        engine::Input::PressForNextFrame(engine::KeyCode::Escape);
        Frames(1);
        EXPECT_EQ(ui->state(), UIState::Paused);  // the pausing press is no resume
        EXPECT_TRUE(Open());
        // Left enabled, it would undo the resume in the menu-first round: the menu sets Normal,
        // then the pauser sees Normal with Escape down and pauses again.
        pauser->set_enabled(false);  // as the scheme switcher does while paused
        engine::Input::PressForNextFrame(engine::KeyCode::Escape);
        Frames(1);
        EXPECT_EQ(ui->state(), UIState::Normal);
        EXPECT_FALSE(Open());
    }
}

// Here the pause comes from a direct call and not from a key, so no press has to be skipped.
TEST_F(PauseMenuWithInterfaceTest, EscapeResumesFromTheFrameAfterAPauseBetweenFrames) {
    ui->SetState(UIState::Paused);
    // Without a press the pause must last, however many frames pass.
    Frames(2);
    EXPECT_EQ(ui->state(), UIState::Paused);
    engine::Input::PressForNextFrame(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(ui->state(), UIState::Normal);
    EXPECT_FALSE(Open());
}

// This scene has no EscapePauser, so a pause appearing here would have come from the menu or the
// interface itself.
TEST_F(PauseMenuWithInterfaceTest, EscapeOutsidePauseLeavesTheInterfaceAlone) {
    engine::Input::PressForNextFrame(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(ui->state(), UIState::Normal);
    EXPECT_FALSE(Open());
}

}  // namespace
