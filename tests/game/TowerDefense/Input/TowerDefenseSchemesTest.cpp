// The tower-defense input schemes driving the interface through real input: the mouse's ghost,
// clicks that place, select and cancel, Escape, the digit keys; the touch placement flow with
// its confirm and invalid buttons; and the switcher that freezes the schemes while paused.

#include "Scripts/Core/Input/InputController.h"
#include "Scripts/TowerDefense/Input/TowerDefenseKeyboardMouseInput.h"
#include "Scripts/TowerDefense/Input/TowerDefenseTouchInput.h"
#include "Scripts/TowerDefense/UI/MovingCanvas.h"
#include "Scripts/TowerDefense/UI/TowerDefenseInputSchemeSwitcher.h"
#include "game/TowerDefense/support/DefenseInterfaceFixture.h"

#include "engine/platform/Input.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using engine::Input;
using engine::KeyCode;
using TowerDefense::Input::TowerDefenseKeyboardMouseInput;
using TowerDefense::Input::TowerDefenseTouchInput;
using TowerDefense::UI::MovingCanvas;
using TowerDefense::UI::TowerDefenseInputSchemeSwitcher;

// Feeds simulated mouse, key and touch input to the tower-defense interface, steps frames, and
// reads back the interface's state, its ghost, the currency and the towers on the grid.
// LoadWithSchemes comes first in a test: it puts both input schemes and the switcher on the
// interface's own object and fills the pointers below, which are null until then. A mouse move or
// a finger on the screen then makes the switcher choose the current scheme, and that scheme turns
// further input into building, selecting, cancelling or pausing. Input set by a helper takes
// effect when a frame runs, so the helpers step frames themselves.
class TowerDefenseSchemesTest : public testsupport::DefenseInterfaceTest {
protected:
    // The order fixes the library indices: Arrow is 0 (digit 1) and costs 30, Cannon is 1 (digit
    // 2) and costs 60. The currencies in the tests are chosen around these prices: 100 pays for
    // either, 50 for Arrow alone.
    TowerDefenseSchemesTest() {
        AddTower({"Arrow", 30, 20, 10});
        AddTower({"Cannon", 60, 40, 0});
    }

    void LoadWithSchemes(int currency = 100) {
        LoadLevel(currency, [this] {
            engine::GameObject::Create("InputController")
                .AddComponent<Core::Input::InputController>();
            // The schemes sit on the interface's own object, so the callback relies on `ui` being
            // set before it runs.
            engine::GameObject& object = ui->gameObject();
            mouse = &object.AddComponent<TowerDefenseKeyboardMouseInput>();
            touch = &object.AddComponent<TowerDefenseTouchInput>();
            confirm = &ButtonCanvas("Confirm");
            invalid = &ButtonCanvas("Invalid");
            touch->confirmationButtons = *confirm;
            touch->invalidButtons = *invalid;
            // Added last, so both schemes are already on the object when the switcher is created.
            switcher = &object.AddComponent<TowerDefenseInputSchemeSwitcher>();
        });
    }

    // The canvas belongs to the scene object; the caller keeps just its address, which is valid as
    // long as the scene is loaded.
    static MovingCanvas& ButtonCanvas(const std::string& name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.AddComponent<engine::Canvas>();
        auto& content = object.AddComponent<engine::RectTransform>();
        content.size = {80, 40};
        // Pointers pass through: the tests tap the grid below the buttons.
        content.raycastTarget = false;
        auto& canvas = object.AddComponent<MovingCanvas>();
        canvas.content = content;
        return canvas;
    }

    // The frame at the end lets the schemes see the new position before the next key or button
    // arrives.
    void MouseTo(engine::Vector2 point) {
        Input::SetMousePosition({point.x, point.y, 0});
        Frames(1);
    }
    // Press and release fall in separate frames, so the interface sees the button go down and come
    // up. Were both set before one frame, the press would be overwritten.
    void Click(engine::Vector2 point, int button = 0) {
        MouseTo(point);
        Input::SetMouseButton(button, true);
        Frames(1);
        Input::SetMouseButton(button, false);
        Frames(1);
    }
    // The press counts for the coming frame, so a single step delivers it once.
    void Key(KeyCode key) {
        Input::PressForNextFrame(key);
        Frames(1);
    }
    // Uses finger 0 and lifts it where it landed, which makes it a tap and not a drag. A test that
    // holds another finger down should release that one first.
    void Tap(engine::Vector2 point) {
        Input::PressTouch(0, point);
        Frames(1);
        Input::ReleaseTouch(0);
        Frames(1);
    }

    TowerDefenseKeyboardMouseInput* mouse = nullptr;
    TowerDefenseTouchInput* touch = nullptr;
    MovingCanvas* confirm = nullptr;
    MovingCanvas* invalid = nullptr;
    TowerDefenseInputSchemeSwitcher* switcher = nullptr;
};

// Walks the whole mouse path: the digit opens build mode with a visible ghost, the move carries it
// to a free cell, and the click buys the tower, 100 - 30 = 70, and ends building.
TEST_F(TowerDefenseSchemesTest, TheMouseBuildsByDigitAndPlacesWithAClick) {
    LoadWithSchemes();
    MouseTo(CellPoint({1, 1}));
    // The move above has made the mouse scheme current; without that the digit below would have no
    // scheme to answer it.
    ASSERT_EQ(switcher->currentScheme(), mouse);
    Key(KeyCode::Alpha1);
    EXPECT_EQ(ui->state(), State::Building);
    ASSERT_NE(ui->currentGhost(), nullptr);
    EXPECT_TRUE(ui->currentGhost()->gameObject().activeSelf());
    MouseTo(CellPoint({2, 1}));
    EXPECT_TRUE(ui->IsGhostAtValidPosition());
    Click(CellPoint({2, 1}));
    EXPECT_NE(TowerOn({2, 1}), nullptr);
    EXPECT_EQ(Currency(), 70);
    EXPECT_EQ(ui->state(), State::Normal);
}

// With 50 the Cannon is refused for its price, while digits 3 and 0 point past the end of a
// library of two. The final Arrow shows that the refusals leave the digits working.
TEST_F(TowerDefenseSchemesTest, DigitsTestTheCurrencyAndTheLibrary) {
    LoadWithSchemes(50);
    MouseTo(CellPoint({0, 0}));
    Key(KeyCode::Alpha2);  // the cannon costs 60
    EXPECT_EQ(ui->state(), State::Normal);
    Key(KeyCode::Alpha3);  // no third tower
    EXPECT_EQ(ui->state(), State::Normal);
    Key(KeyCode::Alpha0);  // no tenth tower
    EXPECT_EQ(ui->state(), State::Normal);
    Key(KeyCode::Alpha1);
    EXPECT_EQ(ui->currentGhost()->controller(), LibraryTower(0));
}

TEST_F(TowerDefenseSchemesTest, ZeroBuildsTheTenthTowerLikeTheOtherDigits) {
    // Adds seven towers at indices 2 to 8. With the two from the constructor that makes nine, so
    // the next one added lands at index 9, which digit 0 stands for.
    for (int i = 2; i < 9; ++i)
        AddTower({"Tower" + std::to_string(i), 10, 10, 5});
    AddTower({"Tenth", 80, 10, 5});
    LoadWithSchemes(60);
    MouseTo(CellPoint({0, 0}));
    Key(KeyCode::Alpha1);
    ASSERT_EQ(ui->state(), State::Building);
    Key(KeyCode::Alpha0);  // unaffordable: the placement in progress stays
    EXPECT_EQ(ui->currentGhost()->controller(), LibraryTower(0));
    // 60 + 20 = 80 is exactly the price of the tenth tower, so this also checks that having just
    // enough is enough.
    level->currency().AddCurrency(20);
    Key(KeyCode::Alpha0);  // affordable: cancels, then builds the tenth
    ASSERT_NE(ui->currentGhost(), nullptr);
    EXPECT_EQ(ui->currentGhost()->controller(), LibraryTower(9));
}

// One key has three meanings, taken in this order: drop a placement, drop a selection, and pause
// when there is neither. A single press must do just one of them, hence the state checks between
// presses.
TEST_F(TowerDefenseSchemesTest, EscapeCancelsThenDeselectsThenPauses) {
    LoadWithSchemes();
    Tower* arrow = Build(0, {0, 0});
    ASSERT_NE(arrow, nullptr);
    // Moves away from the arrow, so the ghost starts over another cell and the later click has to
    // travel back to the tower.
    MouseTo(CellPoint({3, 3}));
    Key(KeyCode::Alpha1);
    Key(KeyCode::Escape);
    EXPECT_EQ(ui->state(), State::Normal);
    EXPECT_EQ(ui->currentGhost(), nullptr);
    // Aims at the tower's world position projected to the screen, as selecting goes by what lies
    // under the pointer.
    Click(ScreenPointOf(arrow->transform().position()));
    EXPECT_EQ(ui->currentSelectedTower(), arrow);
    Key(KeyCode::Escape);
    EXPECT_EQ(ui->currentSelectedTower(), nullptr);
    EXPECT_EQ(ui->state(), State::Normal);
    Key(KeyCode::Escape);
    EXPECT_EQ(ui->state(), State::Paused);
}

TEST_F(TowerDefenseSchemesTest, ARightClickCancelsAPlacement) {
    LoadWithSchemes();
    MouseTo(CellPoint({0, 0}));
    Key(KeyCode::Alpha1);
    Click(CellPoint({1, 0}), engine::Input::kRightButton);
    EXPECT_EQ(ui->state(), State::Normal);
    // Still the full 100: a tower is paid for when it is placed, not when its ghost appears, so
    // cancelling has nothing to refund.
    EXPECT_EQ(Currency(), 100);
}

TEST_F(TowerDefenseSchemesTest, WhilePausedTheSchemeIsOffAndNoneTakesOver) {
    LoadWithSchemes();
    MouseTo(CellPoint({0, 0}));
    ASSERT_EQ(switcher->currentScheme(), mouse);
    ui->Pause();
    EXPECT_FALSE(mouse->enabled());
    EXPECT_TRUE(switcher->isPaused());
    // Outside a pause a finger on the screen makes the touch scheme current. Here it stays down
    // for two frames, which gives the switcher ample chance to react if it were still listening.
    Input::PressTouch(0, CellPoint({1, 1}));
    Frames(2);
    Input::ReleaseTouch(0);
    Frames(1);
    EXPECT_FALSE(touch->enabled());
    // The mouse scheme is disabled, so the digit must not start a placement over the pause.
    Key(KeyCode::Alpha1);
    EXPECT_EQ(ui->state(), State::Paused);
    ui->Unpause();
    EXPECT_TRUE(mouse->enabled());
    // The scheme from before the pause returns, although a touch was the latest input.
    EXPECT_EQ(switcher->currentScheme(), mouse);
}

TEST_F(TowerDefenseSchemesTest, ATouchPlacementTapsTheSpotAndConfirms) {
    LoadWithSchemes();
    // A finger on the screen when building starts puts the ghost at the screen's centre.
    Input::PressTouch(1, {5, 5});
    Frames(1);
    ASSERT_EQ(switcher->currentScheme(), touch);
    // Called while finger 1 is still down, since where the ghost first appears depends on it.
    ui->SetToBuildMode(LibraryTower(0));
    EXPECT_TRUE(ui->currentGhost()->gameObject().activeSelf());
    EXPECT_FALSE(confirm->canvasEnabled());
    // Lifted before the tap, so that finger 0 is alone on the screen when it lands.
    Input::ReleaseTouch(1);
    Frames(1);
    Tap(CellPoint({3, 1}));
    EXPECT_TRUE(confirm->canvasEnabled());
    EXPECT_FALSE(invalid->canvasEnabled());
    // The tap moves the ghost and offers the confirm button, but buys nothing. The 30 leave the
    // account with the confirmation below.
    EXPECT_EQ(Currency(), 100);
    touch->OnTowerPlacementConfirmation();
    EXPECT_NE(TowerOn({3, 1}), nullptr);
    EXPECT_EQ(Currency(), 70);
    EXPECT_FALSE(confirm->canvasEnabled());
}

TEST_F(TowerDefenseSchemesTest, ATouchOnATakenCellShowsTheInvalidButtonsAndCancelGivesUp) {
    LoadWithSchemes();
    // Occupies the cell tapped later, which makes the ghost's position there invalid.
    Build(0, {0, 0});
    Input::PressTouch(1, {5, 5});
    Frames(1);
    ui->SetToBuildMode(LibraryTower(0));
    Input::ReleaseTouch(1);
    Frames(1);
    Tap(CellPoint({0, 0}));
    EXPECT_TRUE(invalid->canvasEnabled());
    EXPECT_FALSE(confirm->canvasEnabled());
    // Cancelling must leave build mode and also hide the buttons, or they would stay on screen
    // with no ghost to act on.
    touch->Cancel();
    EXPECT_EQ(ui->state(), State::Normal);
    EXPECT_FALSE(invalid->canvasEnabled());
}

// Goes through three phases: a tap sets the ghost down, a press on the ghost followed by movement
// turns the state to BuildingWithDrag, and the release returns it to Building with the confirm
// button shown again.
TEST_F(TowerDefenseSchemesTest, DraggingTheGhostMovesItWithTheFinger) {
    LoadWithSchemes();
    Input::PressTouch(1, {5, 5});
    Frames(1);
    ui->SetToBuildMode(LibraryTower(0));
    Input::ReleaseTouch(1);
    Frames(1);
    Tap(CellPoint({1, 1}));
    ASSERT_TRUE(ui->IsGhostAtValidPosition());
    // Until it has arrived, the finger below could land beside the ghost and no drag would begin.
    Frames(10);  // the ghost glides to the tapped cell
    // Press on the ghost, drag it two cells on, let go.
    Input::PressTouch(0, CellPoint({1, 1}));
    Frames(1);
    // Moves a quarter of the screen distance per frame, so the last step, i = 4, ends exactly on
    // cell {3, 1}. A single jump would not look like a finger sliding.
    for (int i = 1; i <= 4; ++i) {
        const engine::Vector2 from = CellPoint({1, 1});
        const engine::Vector2 to = CellPoint({3, 1});
        Input::MoveTouch(0, from + (to - from) * (static_cast<float>(i) / 4));
        Frames(1);
    }
    // Checked before the release, because lifting the finger ends the drag.
    EXPECT_EQ(ui->state(), State::BuildingWithDrag);
    Input::ReleaseTouch(0);
    Frames(1);
    EXPECT_EQ(ui->state(), State::Building);
    EXPECT_TRUE(confirm->canvasEnabled());
    touch->OnTowerPlacementConfirmation();
    EXPECT_NE(TowerOn({3, 1}), nullptr);
}

}  // namespace
