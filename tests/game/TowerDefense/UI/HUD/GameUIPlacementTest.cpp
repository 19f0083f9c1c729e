// The interface controller with towers: the refusals of calls its state forbids, the ghost over
// valid and invalid cells, placing by pointer and where the ghost stands, paying only for what
// is placed, selection, upgrade and sale, and the ghost's glide.

#include "game/TowerDefense/support/DefenseInterfaceFixture.h"
#include "support/Throws.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace {

using testing::ElementsAre;
using testsupport::Thrown;
using TowerDefense::UI::HUD::TowerPlacementGhost;

// Tests drive `ui` directly and read the result from the ghost, the grid, the currency and the
// recorder, which lists state changes and selections in the order they happened.
class GameUIPlacementTest : public testsupport::DefenseInterfaceTest {
public:
    GameUIPlacementTest() {
        // The order of these calls sets the library index: 0 is Arrow, 1 is Cannon. The tests rely
        // on the prices: Arrow costs 30 and its upgrade 20, Cannon costs 60. Cannon's final 0
        // leaves it worth nothing in a sale once the waves have begun.
        AddTower({"Arrow", 30, 20, 10});
        AddTower({"Cannon", 60, 40, 0});
    }

    TowerPlacementGhost* Ghost() const { return ui->currentGhost(); }
    // Compared by address with validLook and invalidLook. Like GhostShown, it goes straight
    // through Ghost(), so call it only while a ghost exists.
    engine::Material* GhostLook() const {
        return Ghost()->GetComponent<engine::Renderer>()->sharedMaterial();
    }
    bool GhostShown() const { return Ghost()->gameObject().activeSelf(); }
};

TEST_F(GameUIPlacementTest, EachCallItsStateForbidsIsRefusedWithItsRule) {
    LoadLevel();
    struct Case {
        State state;
        // Takes the fixture as an argument, so one table can hold calls on `ui` together with the
        // cursor and button helpers.
        std::function<void(GameUIPlacementTest&)> call;
        const char* rule;
    };
    const auto arrow = [](GameUIPlacementTest& t) { return t.LibraryTower(0); };
    // Some calls appear twice because they have two rules, checked in turn. GetGhostPosition in
    // Normal fails on the state; in Building it passes that check and fails for want of a ghost.
    // The upgrade and the sale likewise test the state first and the selection second.
    const Case cases[] = {
        {State::Building, [&](auto& t) { t.ui->SetToBuildMode(arrow(t)); },
         "Trying to enter Build mode when not in Normal mode"},
        {State::Paused, [&](auto& t) { t.ui->SetToDragMode(arrow(t)); },
         "Trying to enter drag mode when not in Normal mode"},
        {State::Normal, [](auto& t) { t.ui->ChangeToDragMode(); },
         "Trying to return to Build With Dragging Mode when not in Build Mode"},
        {State::Normal, [](auto& t) { t.ui->ReturnToBuildMode(); },
         "Trying to return to Build Mode when not in Drag Mode"},
        {State::Normal, [](auto& t) { t.ui->CancelGhostPlacement(); },
         "Can't cancel out of ghost placement when not in the building state."},
        {State::Normal, [](auto& t) { t.ui->BuyTower(); },
         "Trying to buy towers when not in Build Mode"},
        {State::GameOver,
         [](auto& t) {
             t.ui->TryPlaceTower(t.ButtonAt(t.CellPoint({0, 0})));
         },
         "Trying to buy towers when not in a Build Mode"},
        {State::Normal, [](auto& t) { t.ui->PlaceTower(); },
         "Trying to place tower when not in a Build Mode"},
        {State::Normal,
         [](auto& t) {
             t.ui->TryMoveGhost(t.CursorAt({0, 0}));
         },
         "Trying to move the tower ghost when we don't have one"},
        {State::BuildingWithDrag, [](auto& t) { t.ui->MoveGhostToCenter(); },
         "Trying to move ghost when not in Build Mode"},
        {State::Normal, [](auto& t) { t.ui->IsGhostAtValidPosition(); },
         "Trying to check ghost position when not in a build mode"},
        {State::Paused, [](auto& t) { t.ui->IsValidPurchase(); },
         "Trying to check ghost position when not in a build mode"},
        {State::BuildingWithDrag,
         [](auto& t) {
             t.ui->IsPointerOverGhost(t.CursorAt({0, 0}));
         },
         "Trying to tap on ghost tower when not in Build Mode"},
        {State::Normal, [](auto& t) { t.ui->GetGhostPosition(); },
         "Trying to get ghost position when not in a Build Mode"},
        {State::Building, [](auto& t) { t.ui->GetGhostPosition(); },
         "Trying to get ghost position for an object that does not exist"},
        {State::Building,
         [](auto& t) {
             t.ui->TrySelectTower(t.CursorAt({0, 0}));
         },
         "Trying to select towers outside of Normal state"},
        {State::Paused, [&](auto& t) { t.ui->SelectTower(*arrow(t)); },
         "Trying to select whilst not in a normal state"},
        {State::GameOver, [](auto& t) { t.ui->DeselectTower(); },
         "Trying to deselect tower whilst not in Normal state"},
        {State::Building, [](auto& t) { t.ui->UpgradeSelectedTower(); },
         "Trying to upgrade whilst not in Normal state"},
        {State::Normal, [](auto& t) { t.ui->UpgradeSelectedTower(); }, "Selected Tower is null"},
        {State::Paused, [](auto& t) { t.ui->SellSelectedTower(); },
         "Trying to sell tower whilst not in Normal state"},
        {State::Normal, [](auto& t) { t.ui->SellSelectedTower(); }, "Selected Tower is null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Sets the state directly, without making a ghost. That is how a case can be in Building
        // with no ghost at all.
        ui->set_state(c.state);
        // Cleared after the state is set, so anything recorded below comes from the refused call.
        recorder.clear();
        const auto error = Thrown<engine::InvalidOperationException>([&] { c.call(*this); });
        ASSERT_TRUE(error);
        EXPECT_STREQ(error->what(), c.rule);
        // A refusal must leave no trace: the same state, no ghost and no event.
        EXPECT_EQ(ui->state(), c.state);
        EXPECT_EQ(ui->currentGhost(), nullptr);
        EXPECT_TRUE(recorder.calls.empty());
    }
}

TEST_F(GameUIPlacementTest, EnteringABuildStateMakesAHiddenGhostOfTheTower) {
    LoadLevel();
    ui->SetToBuildMode(LibraryTower(0));
    ASSERT_NE(Ghost(), nullptr);
    // The ghost refers to the library's own tower, not to a copy.
    EXPECT_EQ(Ghost()->controller(), LibraryTower(0));
    // The ghost has no spot yet, so it stays hidden until TryMoveGhost gives it one.
    EXPECT_FALSE(GhostShown());
    EXPECT_EQ(ui->state(), State::Building);
    ui->ChangeToDragMode();
    ui->ReturnToBuildMode();
    ui->CancelGhostPlacement();
    EXPECT_EQ(ui->currentGhost(), nullptr);
    ui->SetToDragMode(LibraryTower(1));
    EXPECT_EQ(ui->state(), State::BuildingWithDrag);
    // Switching between the two build states records only the change of state. Cancelling records
    // the return to Normal first and the cleared selection after it.
    EXPECT_THAT(recorder.calls, ElementsAre("Normal->Building", "Building->BuildingWithDrag",
                                            "BuildingWithDrag->Building", "Building->Normal",
                                            "selected none", "Normal->BuildingWithDrag"));
    // Back to Normal first, so that the null tower is the only thing wrong with the next call.
    ui->CancelGhostPlacement();
    const auto missing =
        Thrown<engine::ArgumentNullException>([this] { ui->SetToBuildMode(nullptr); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->paramName(), "towerToBuild");
    EXPECT_EQ(ui->state(), State::Normal);
}

TEST_F(GameUIPlacementTest, TheGhostLooksValidOnAFreeAffordableCellAndInvalidElsewhere) {
    LoadLevel(40);
    Build(0, {1, 1});
    ASSERT_NE(TowerOn({1, 1}), nullptr);
    // The balance stays above Arrow's price of 30 in every case below, so the look depends on the
    // cell alone.
    level->currency().AddCurrency(30);  // 40 - 30 + 30 = 40
    ui->SetToBuildMode(LibraryTower(0));
    struct Case {
        const char* what;
        Cell cell;
        bool valid;
    };
    // A free cell comes again after the taken one, to show that the invalid look doesn't stick.
    for (const Case c : {Case{"a free cell", {2, 2}, true}, Case{"the taken cell", {1, 1}, false},
                         Case{"another free cell", {3, 0}, true}}) {
        SCOPED_TRACE(c.what);
        ui->TryMoveGhost(CursorAt(CellPoint(c.cell)), false);
        EXPECT_TRUE(GhostShown());
        EXPECT_EQ(GhostLook(), c.valid ? validLook : invalidLook);
        EXPECT_EQ(ui->IsGhostAtValidPosition(), c.valid);
        // True even on the taken cell: this call judges whether the tower can be paid for, not
        // whether it fits. Fit is the business of IsGhostAtValidPosition.
        EXPECT_TRUE(ui->IsValidPurchase());
    }
    // Off the grid: with hiding the ghost goes; without it rests on the ground, invalid.
    const engine::Vector2 ground = ScreenPointOf({10, 0, 10});
    ui->TryMoveGhost(CursorAt(ground), true);
    EXPECT_FALSE(GhostShown());
    ui->TryMoveGhost(CursorAt(ground), false);
    EXPECT_TRUE(GhostShown());
    EXPECT_EQ(GhostLook(), invalidLook);
    EXPECT_FALSE(ui->IsGhostAtValidPosition());
    // The 40 coins would still cover the price of 30, but with no area under the ghost there is no
    // valid purchase.
    EXPECT_FALSE(ui->IsValidPurchase());
}

TEST_F(GameUIPlacementTest, OverAColliderWithoutAnAreaTheGhostHasNoArea) {
    LoadLevel(100, [] {
        // On the placement layer, but no placement area: a fault of scene data.
        engine::GameObject& stray = engine::GameObject::Create("Stray");
        stray.set_layer(kPlacementLayer);
        stray.transform().set_position({10, 0, 10});
        stray.AddComponent<engine::BoxCollider>().size = {2, 1, 2};
    });
    ui->SetToBuildMode(LibraryTower(0));
    // The ghost first stands on a good cell, so the checks below show that the earlier area is
    // forgotten and not kept in use.
    ui->TryMoveGhost(CursorAt(CellPoint({1, 1})), false);
    ASSERT_TRUE(ui->IsGhostAtValidPosition());
    ui->TryMoveGhost(CursorAt(ScreenPointOf({10, 0, 10})), false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "There is not an IPlacementArea attached to the collider"));
    EXPECT_FALSE(ui->IsGhostAtValidPosition());
    EXPECT_FALSE(ui->IsValidPurchase());
    // Must neither pay nor build at {1, 1}, the last good cell.
    ui->BuyTower();
    EXPECT_EQ(TowerOn({1, 1}), nullptr);
    EXPECT_EQ(Currency(), 100);
}

TEST_F(GameUIPlacementTest, AnUnaffordableTowerLooksInvalidUntilTheCurrencyAffordsIt) {
    LoadLevel(50);
    int becameValid = 0;
    // The handle has to be kept in a local, as the count is needed until the end of the test.
    const auto subscription = ui->ghostBecameValid.Subscribe([&] { ++becameValid; });
    ui->SetToBuildMode(LibraryTower(1));
    ui->TryMoveGhost(CursorAt(CellPoint({0, 0})), false);
    EXPECT_EQ(GhostLook(), invalidLook);
    // The cell is fine and only the money is short. The look joins both conditions, while this
    // call answers for the cell alone.
    EXPECT_TRUE(ui->IsGhostAtValidPosition());
    EXPECT_FALSE(ui->IsValidPurchase());
    // Cannon costs 60. 50 + 5 = 55 is still too little, so no event; the next 5 make exactly 60,
    // which is enough. Spending 20 leaves 40 and turns the look invalid again, and getting the 20
    // back raises the event a second time.
    level->currency().AddCurrency(5);
    EXPECT_EQ(becameValid, 0);
    level->currency().AddCurrency(5);
    EXPECT_EQ(becameValid, 1);
    EXPECT_EQ(GhostLook(), validLook);
    ASSERT_TRUE(level->currency().TryPurchase(20));
    EXPECT_EQ(GhostLook(), invalidLook);
    level->currency().AddCurrency(20);
    EXPECT_EQ(becameValid, 2);
}

TEST_F(GameUIPlacementTest, APointerPurchasePaysAndPlacesAtItsCell) {
    LoadLevel(100);
    Tower* placed = Build(0, {2, 1});
    ASSERT_NE(placed, nullptr);
    // 100 - 30, so the price is taken once.
    EXPECT_EQ(Currency(), 70);
    EXPECT_TRUE(grid->IsTaken({2, 1}));
    EXPECT_EQ(placed->currentLevel(), 0);
    EXPECT_EQ(ui->state(), State::Normal);
    EXPECT_EQ(ui->currentGhost(), nullptr);
    EXPECT_THAT(recorder.calls,
                ElementsAre("Normal->Building", "Building->Normal", "selected none"));
}

TEST_F(GameUIPlacementTest, APointerOverATakenCellPaysNothingAndPlacesNothing) {
    LoadLevel(100);
    Build(0, {1, 1});
    ui->SetToBuildMode(LibraryTower(0));
    ui->TryMoveGhost(CursorAt(CellPoint({2, 2})), false);  // the ghost's last cell is free
    // The cell under the pointer decides, not the ghost's last one. Although {2, 2} is free, the
    // purchase is refused, and the 70 left after the first Arrow stay untouched.
    ui->TryPlaceTower(ButtonAt(CellPoint({1, 1})));
    EXPECT_EQ(Currency(), 70);
    // A taken cell leaves the placement open for another try, whereas a pointer off every area, in
    // the next test, ends it.
    EXPECT_EQ(ui->state(), State::Building);
    EXPECT_EQ(TowerOn({2, 2}), nullptr);
}

TEST_F(GameUIPlacementTest, APointerPurchaseOffEveryAreaCancelsThePlacement) {
    LoadLevel(100);
    ui->SetToBuildMode(LibraryTower(0));
    ui->TryMoveGhost(CursorAt(CellPoint({0, 0})), false);
    // Here the pointer hits no area at all, so the ghost is given up even though it last stood on
    // a free cell.
    ui->TryPlaceTower(ButtonAt(ScreenPointOf({12, 0, 12})));
    EXPECT_EQ(ui->state(), State::Normal);
    EXPECT_EQ(Currency(), 100);
}

TEST_F(GameUIPlacementTest, BuyingWhereTheGhostStandsPaysOnlyWhenAffordable) {
    LoadLevel(50);
    ui->SetToBuildMode(LibraryTower(1));
    ui->TryMoveGhost(CursorAt(CellPoint({3, 3})), false);
    // 50 is less than 60: nothing is paid and the ghost stays. Ten more coins make the same call
    // succeed, leaving 0 and returning to Normal.
    ui->BuyTower();
    EXPECT_EQ(Currency(), 50);
    EXPECT_EQ(ui->state(), State::Building);
    level->currency().AddCurrency(10);
    ui->BuyTower();
    EXPECT_EQ(Currency(), 0);
    EXPECT_NE(TowerOn({3, 3}), nullptr);
    EXPECT_EQ(ui->state(), State::Normal);
}

TEST_F(GameUIPlacementTest, PlacingOnAnInvalidCellIsRefused) {
    LoadLevel(100);
    ui->SetToBuildMode(LibraryTower(0));
    // The ghost has never been moved, so it has no cell, and PlaceTower throws. It doesn't quietly
    // ignore the call as BuyTower does.
    const auto error = Thrown<engine::InvalidOperationException>([this] { ui->PlaceTower(); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Trying to place tower on an invalid area");
}

TEST_F(GameUIPlacementTest, PausingWhilePlacingRemovesTheGhostAndBuildingWorksAfterwards) {
    LoadLevel(100);
    for (const State build : {State::Building, State::BuildingWithDrag}) {
        SCOPED_TRACE(std::string(ToString(build)));
        if (build == State::Building)
            ui->SetToBuildMode(LibraryTower(0));
        else
            ui->SetToDragMode(LibraryTower(0));
        ui->Pause();
        EXPECT_EQ(ui->currentGhost(), nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        ui->Unpause();
        // SetToBuildMode is accepted only in Normal, so its success shows that unpausing didn't
        // bring back the build state from before the pause.
        ui->SetToBuildMode(LibraryTower(0));
        EXPECT_NE(ui->currentGhost(), nullptr);
        ui->CancelGhostPlacement();
    }
}

TEST_F(GameUIPlacementTest, PausingOrEndingClearsTheSelectionAndItsPanel) {
    LoadLevel(100);
    Tower* arrow = Build(0, {1, 2});
    ASSERT_NE(arrow, nullptr);
    for (const State to : {State::Paused, State::GameOver}) {
        SCOPED_TRACE(std::string(ToString(to)));
        ui->SelectTower(*arrow);
        ASSERT_TRUE(towerUI->GetComponent<engine::Canvas>()->enabled());
        // Drops the events of the selection itself, leaving those of the state change.
        recorder.clear();
        ui->SetState(to);
        // The selection has to be cleared before the state changes, because DeselectTower refuses
        // to run outside Normal. The expected order keeps that rule.
        EXPECT_THAT(recorder.calls,
                    ElementsAre("selected none", "Normal->" + std::string(ToString(to))));
        EXPECT_FALSE(ui->isTowerSelected());
        EXPECT_FALSE(towerUI->GetComponent<engine::Canvas>()->enabled());
        // Puts the state back directly, so the next round can select a tower again.
        ui->set_state(State::Normal);
    }
}

TEST_F(GameUIPlacementTest, SelectingByPointerShowsThePanelAndTheRings) {
    LoadLevel(100);
    Tower* arrow = Build(0, {1, 2});
    ASSERT_NE(arrow, nullptr);
    Frames(1);
    recorder.clear();
    ui->TrySelectTower(CursorAt(ScreenPointOf(arrow->transform().position())));
    EXPECT_EQ(ui->currentSelectedTower(), arrow);
    // Selecting clears the old selection first, and that is recorded even when nothing was
    // selected.
    EXPECT_THAT(recorder.calls, ElementsAre("selected none", "selected Arrow"));
    EXPECT_TRUE(towerUI->GetComponent<engine::Canvas>()->enabled());
    EXPECT_EQ(towerUI->towerName->text(), "Arrow");
    EXPECT_EQ(towerUI->upgradeDescription->text(), "SHARPER ARROW");
    // Empty ground selects nothing and keeps the selection.
    ui->TrySelectTower(CursorAt(ScreenPointOf({12, 0, 12})));
    EXPECT_EQ(ui->currentSelectedTower(), arrow);
    ui->DeselectTower();
    EXPECT_FALSE(towerUI->GetComponent<engine::Canvas>()->enabled());
    recorder.clear();
    ui->DeselectTower();
    // Deselecting with nothing selected is allowed and still raises its event, so listeners must
    // cope with a repeated one.
    EXPECT_THAT(recorder.calls, ElementsAre("selected none"));
}

TEST_F(GameUIPlacementTest, UpgradingPaysTheNextLevelAndClearsTheSelection) {
    LoadLevel(70);
    Tower* arrow = Build(0, {0, 0});
    ASSERT_NE(arrow, nullptr);
    ui->SelectTower(*arrow);
    // 70 - 30 for the tower leaves 40, and this purchase takes 30 more.
    level->currency().TryPurchase(30);  // 10 left: too little for 20
    ui->UpgradeSelectedTower();
    EXPECT_EQ(arrow->currentLevel(), 0);
    // An upgrade that can't be paid for still clears the selection, so the tower must be selected
    // again before the next try.
    EXPECT_EQ(ui->currentSelectedTower(), nullptr);
    level->currency().AddCurrency(10);
    ui->SelectTower(*arrow);
    ui->UpgradeSelectedTower();
    EXPECT_EQ(arrow->currentLevel(), 1);
    EXPECT_EQ(Currency(), 0);
    EXPECT_FALSE(towerUI->GetComponent<engine::Canvas>()->enabled());
    // At the top level nothing changes, and the selection stays.
    ui->SelectTower(*arrow);
    ui->UpgradeSelectedTower();
    // Unlike the unaffordable upgrade above, one with no further level to go to leaves the
    // selection alone.
    EXPECT_EQ(ui->currentSelectedTower(), arrow);
}

TEST_F(GameUIPlacementTest, SellingBeforeTheWavesReturnsEveryCoinAndThePanelFollowsOn) {
    LoadLevel(200);
    level->IntroCompleted();  // building: a sale returns what was paid
    Tower* first = Build(0, {0, 0});
    Tower* second = Build(0, {3, 3});
    ASSERT_TRUE(first && second);
    ui->SelectTower(*first);
    ui->UpgradeSelectedTower();
    ASSERT_EQ(Currency(), 200 - 30 - 30 - 20);
    // The upgrade cleared the selection, so the tower is selected again for the sale.
    ui->SelectTower(*first);
    ui->SellSelectedTower();
    // The sale gives back the price and the upgrade, 30 + 20 = 50. The balance goes from 120 to
    // 170, which is 200 less the second Arrow.
    EXPECT_EQ(Currency(), 200 - 30);
    EXPECT_FALSE(grid->IsTaken({0, 0}));
    EXPECT_EQ(ui->currentSelectedTower(), nullptr);
    EXPECT_FALSE(towerUI->GetComponent<engine::Canvas>()->enabled());
    Frames(1);
    // The panel shows and follows the next tower selected.
    ui->SelectTower(*second);
    EXPECT_TRUE(towerUI->GetComponent<engine::Canvas>()->enabled());
    // Checked apart from the canvas: a panel with its canvas on but its component switched off
    // would show and yet not follow the tower.
    EXPECT_TRUE(towerUI->enabled());
    EXPECT_EQ(towerUI->tower(), second);
}

TEST_F(GameUIPlacementTest, ATowerWorthNothingIsOnlyDeselected) {
    LoadLevel(200);
    // Past the building phase a sale no longer returns what was paid, so Cannon brings nothing.
    level->ChangeLevelState(TowerDefense::Level::LevelState::SpawningEnemies);
    Tower* cannon = Build(1, {2, 2});
    ASSERT_NE(cannon, nullptr);
    ui->SelectTower(*cannon);
    EXPECT_FALSE(towerUI->sellButton->gameObject().activeSelf());
    ui->SellSelectedTower();
    EXPECT_EQ(TowerOn({2, 2}), cannon);
    // 200 - 60, the price of the Cannon. The attempted sale changes neither the balance nor the
    // grid, only the selection.
    EXPECT_EQ(Currency(), 140);
    EXPECT_EQ(ui->currentSelectedTower(), nullptr);
}

TEST_F(GameUIPlacementTest, TheGhostJumpsToItsFirstSpotAndThenGlides) {
    LoadLevel(100);
    ui->SetToBuildMode(LibraryTower(0));
    ui->TryMoveGhost(CursorAt(CellPoint({0, 0})), false);
    const engine::Vector3 first = grid->GridToWorld({0, 0}, {1, 1});
    EXPECT_EQ(Ghost()->transform().position(), first);
    ui->TryMoveGhost(CursorAt(CellPoint({3, 0})), false);
    // No frame has run since the move, so the ghost has a new target but still stands at its first
    // spot. Only the very first move places it at once.
    EXPECT_EQ(Ghost()->transform().position(), first);
    Frames(1);
    const float x = Ghost()->transform().position().x;
    // After one frame the ghost has set off but not arrived, which rules out both standing still
    // and jumping.
    EXPECT_GT(x, first.x);
    EXPECT_LT(x, 3.5f);
    Frames(60);
    const engine::Vector3 target = grid->GridToWorld({3, 0}, {1, 1});
    // Tests for nearness, not equality, since the glide need only have come close to its target by
    // now.
    EXPECT_LE((Ghost()->transform().position() - target).magnitude(), 0.1f);
}

}  // namespace
