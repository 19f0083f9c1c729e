/*
 * Runs the interface as a state machine: placement needs a build state, selection needs Normal,
 * and a call made in the wrong state throws. SetUpGhostTower begins a placement; pointer moves
 * then pass through WrapPointer and MoveGhost to a handler that records or clears the area and
 * grid cell under the ghost. Buying tests that recorded cell, charges the level's currency and
 * ends in PlaceTower, which copies the tower and drops the ghost through CancelGhostPlacement.
 * Currency changes feed back into the ghost's validity while it stands over an area.
 */
#include "Scripts/TowerDefense/UI/HUD/GameUI.h"

#include "Scripts/Core/Input/PointerInfo.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Towers/Placement/IPlacementArea.h"
#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/UI/HUD/BuildInfoUI.h"
#include "Scripts/TowerDefense/UI/HUD/TowerPlacementGhost.h"
#include "Scripts/TowerDefense/UI/HUD/TowerUI.h"
#include "Scripts/TowerDefense/UI/RadiusVisualizerController.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"

namespace TowerDefense::UI::HUD {
namespace {

using Towers::Placement::IPlacementArea;
using Towers::Placement::TowerFitStatus;

// Being noreturn, it lets callers use a pointer after the check that refuses null, with no further
// branch.
[[noreturn]] void Refuse(const char* rule) {
    throw engine::InvalidOperationException(rule);
}

bool StopsTime(GameUI::State state) {
    return state == GameUI::State::Paused || state == GameUI::State::GameOver;
}

// Looked up anew on each call rather than cached, so callers must handle null when no level
// manager exists.
Core::Economy::Currency* LevelCurrency() {
    Level::LevelManager* level = Level::LevelManager::instance();
    return level ? &level->currency() : nullptr;
}

}  // namespace

std::string_view ToString(GameUI::State state) {
    switch (state) {
        case GameUI::State::Normal:
            return "Normal";
        case GameUI::State::Building:
            return "Building";
        case GameUI::State::Paused:
            return "Paused";
        case GameUI::State::GameOver:
            return "GameOver";
        case GameUI::State::BuildingWithDrag:
            return "BuildingWithDrag";
    }
    // Reached only by a value outside the enum, which set_state would let through because it
    // checks nothing.
    return "unknown";
}

void GameUI::Awake() {
    Singleton<GameUI>::Awake();
    m_State = State::Normal;
    // Fetched once here; a camera that becomes the main one later is not picked up.
    m_Camera = engine::Camera::main();
}

void GameUI::OnDestroy() {
    Singleton<GameUI>::OnDestroy();
    m_SelectedTowerRemoved.Reset();
    // The time scale is global and outlives this object, so leaving the scene while paused would
    // otherwise keep the next one frozen.
    engine::Time::set_timeScale(1);
}

void GameUI::OnEnable() {
    // Without a level manager at this moment nothing is subscribed, and currency changes go
    // unnoticed until the component is enabled again.
    if (Core::Economy::Currency* currency = LevelCurrency())
        m_CurrencyChanged = currency->currencyChanged.Subscribe([this] { OnCurrencyChanged(); });
}

void GameUI::OnDisable() {
    m_CurrencyChanged.Reset();
}

Towers::Tower* GameUI::GhostTower() const {
    return m_CurrentTower ? m_CurrentTower->controller() : nullptr;
}

IPlacementArea* GameUI::CurrentArea() const {
    // The area is held as a component reference and cast back to its interface here. The result is
    // null when the ghost is over no area.
    return dynamic_cast<IPlacementArea*>(m_CurrentArea.get());
}

// Raises the event only on a real change, so repeated moves over equally valid cells stay silent.
void GameUI::SetGhostPlacementPossible(bool possible) {
    if (possible == m_GhostPlacementPossible)
        return;
    m_GhostPlacementPossible = possible;
    ghostValidityChanged.Raise(*this, possible);
}

void GameUI::SetState(State newState) {
    // The bounds are the lowest and highest enum values, Normal (0) and BuildingWithDrag (4), and
    // must grow with the enum.
    if (static_cast<int>(newState) < 0 || static_cast<int>(newState) > 4)
        throw engine::ArgumentOutOfRangeException("newState");
    const State old = m_State;
    if (newState == old)
        return;
    // A finished level stays finished: only leaving or restarting the scene ends GameOver.
    if (old == State::GameOver)
        Refuse("The level is over: only leaving the scene changes the interface's state");
    // Time restarts before the new state is looked at. Going from Paused to GameOver therefore
    // sets the scale to 1 and then back to 0 below.
    if (StopsTime(old))
        engine::Time::set_timeScale(1);
    if (StopsTime(newState)) {
        // A ghost must not outlive the build state it belongs to, or no tower could be built
        // afterwards.
        if (IsBuildState(old))
            CancelGhostPlacement();
        // Nor may a selection: its panel would offer an upgrade and a sale the state refuses.
        else if (old == State::Normal && isTowerSelected())
            DeselectTower();
        engine::Time::set_timeScale(0);
    }
    // Stored before the event is raised, so a listener that reads state() sees the new value.
    m_State = newState;
    stateChanged.Raise(old, newState);
}

void GameUI::SetToBuildMode(Towers::Tower* towerToBuild) {
    if (m_State != State::Normal)
        Refuse("Trying to enter Build mode when not in Normal mode");
    // The ghost is set up before the state changes: if the tower or its ghost template is unusable
    // this throws and the interface stays in Normal.
    SetUpGhostTower(towerToBuild);
    SetState(State::Building);
}

void GameUI::SetToDragMode(Towers::Tower* towerToBuild) {
    if (m_State != State::Normal)
        Refuse("Trying to enter drag mode when not in Normal mode");
    SetUpGhostTower(towerToBuild);
    SetState(State::BuildingWithDrag);
}

void GameUI::ChangeToDragMode() {
    // Either build state passes. When already dragging, SetState sees no change and raises
    // nothing.
    if (!isBuilding())
        Refuse("Trying to return to Build With Dragging Mode when not in Build Mode");
    SetState(State::BuildingWithDrag);
}

void GameUI::ReturnToBuildMode() {
    if (!isBuilding())
        Refuse("Trying to return to Build Mode when not in Drag Mode");
    SetState(State::Building);
}

// The common end of a placement, whether given up, interrupted by a pause or completed by
// PlaceTower.
void GameUI::CancelGhostPlacement() {
    if (!isBuilding())
        Refuse("Can't cancel out of ghost placement when not in the building state.");
    if (buildInfoUI)
        buildInfoUI->Hide();
    if (m_CurrentTower)
        engine::Destroy(m_CurrentTower->gameObject());
    m_CurrentTower.reset();
    m_CurrentArea.reset();
    // Written directly rather than through SetGhostPlacementPossible, so ending a placement does
    // not raise ghostValidityChanged.
    m_GhostPlacementPossible = false;
    // Has to come before DeselectTower, which throws outside Normal.
    SetState(State::Normal);
    DeselectTower();
}

// Checks the tower, its ghost template and the template's component before touching the current
// ghost, so a failed call leaves a placement in progress as it was.
void GameUI::SetUpGhostTower(Towers::Tower* towerToBuild) {
    if (!towerToBuild)
        throw engine::ArgumentNullException("towerToBuild");
    engine::Prefab* ghostTemplate = towerToBuild->towerGhostPrefab();
    if (!ghostTemplate)
        throw engine::ArgumentException("The tower has no placement ghost", "towerToBuild");
    engine::GameObject& copy = engine::Instantiate(*ghostTemplate);
    auto* ghost = copy.GetComponent<TowerPlacementGhost>();
    if (!ghost) {
        // The copy is already in the scene by now and would stay there if the exception left
        // without destroying it.
        engine::Destroy(copy);
        throw engine::ArgumentException("The tower's ghost has no TowerPlacementGhost",
                                        "towerToBuild");
    }
    // A placement in progress gives way to the new one.
    if (m_CurrentTower)
        engine::Destroy(m_CurrentTower->gameObject());
    m_CurrentTower = *ghost;
    // The old area and validity belong to the previous ghost; keeping them would let the new one
    // be bought at a cell it never stood on.
    m_CurrentArea.reset();
    m_GhostPlacementPossible = false;
    ghost->Initialize(*towerToBuild);
    // Hidden until a move gives it a position, so it does not appear where the template happened
    // to be created.
    ghost->Hide();
    if (buildInfoUI)
        buildInfoUI->Show(towerToBuild);
}

// Maps the pointer to the event system's ids: the cursor and button 0 give -1, button 1 gives -2,
// button 2 gives -3, and a touch keeps its own id. With no current event system, nothing counts as
// over the interface.
bool GameUI::IsOverUI(Core::Input::PointerInfo& pointerInfo) const {
    int pointerId = 0;
    if (dynamic_cast<Core::Input::MouseCursorInfo*>(&pointerInfo)) {
        pointerId = -1;
    } else if (auto* button = dynamic_cast<Core::Input::MouseButtonInfo*>(&pointerInfo)) {
        pointerId = -1 - button->mouseButtonId;
    } else if (auto* touch = dynamic_cast<Core::Input::TouchInfo*>(&pointerInfo)) {
        pointerId = touch->touchId;
    } else {
        throw engine::ArgumentException("Passed pointerInfo is not a TouchInfo or MouseCursorInfo",
                                        "pointerInfo");
    }
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverGameObject(pointerId);
}

UIPointer GameUI::WrapPointer(Core::Input::PointerInfo& pointerInfo) const {
    UIPointer pointer;
    pointer.pointer = &pointerInfo;
    const engine::Vector2 at = pointerInfo.currentPosition;
    if (m_Camera)
        pointer.ray = m_Camera->ScreenPointToRay({at.x, at.y, 0});
    pointer.overUI = IsOverUI(pointerInfo);
    return pointer;
}

void GameUI::PlacementAreaRaycast(UIPointer& pointer) {
    // Cleared first, so a skipped cast reads as a miss and not as the hit of an earlier call.
    pointer.raycast.reset();
    if (pointer.overUI || !m_Camera)
        return;
    pointer.raycast =
        engine::Physics::Raycast(pointer.ray, engine::Physics::Infinity, placementAreaMask.value);
}

void GameUI::TryMoveGhost(Core::Input::PointerInfo& pointerInfo, bool hideWhenInvalid) {
    if (!m_CurrentTower)
        Refuse("Trying to move the tower ghost when we don't have one");
    UIPointer pointer = WrapPointer(pointerInfo);
    // With hideWhenInvalid false, a pointer over the interface goes on to MoveGhost, where the
    // area cast is skipped and the ghost is put on the world surface instead.
    if (hideWhenInvalid && pointer.overUI) {
        m_CurrentTower->Hide();
        return;
    }
    MoveGhost(pointer, hideWhenInvalid);
}

void GameUI::MoveGhost(UIPointer& pointer, bool hideWhenInvalid) {
    if (!m_CurrentTower || !isBuilding())
        Refuse(
            "Trying to position a tower ghost while the UI is not currently in the building "
            "state.");
    PlacementAreaRaycast(pointer);
    // A placement area wins over the world surface, which is tried only when no area is hit.
    if (pointer.raycast)
        MoveGhostWithRaycastHit(*pointer.raycast);
    else
        MoveGhostOntoWorld(pointer.ray, hideWhenInvalid);
}

void GameUI::MoveGhostWithRaycastHit(const engine::RaycastHit& hit) {
    auto* area = hit.collider ? hit.collider->gameObject().GetComponent<IPlacementArea>() : nullptr;
    if (!area) {
        // The ghost stays where it was, but over no area: nothing may be placed at a cell of
        // the last one.
        m_CurrentArea.reset();
        SetGhostPlacementPossible(false);
        engine::Log::Error(
            "There is not an IPlacementArea attached to the collider found on the "
            "m_PlacementAreaMask");
        return;
    }
    // Must be set before IsValidPurchase below, which answers false while there is no current
    // area.
    m_CurrentArea = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(area));
    const Core::Utilities::IntVector2 dimensions = GhostTower()->dimensions;
    // The footprint goes into the conversion both ways, so the cell, the fit test and the ghost's
    // snapped position all describe the same block of cells.
    m_GridPosition = area->WorldToGrid(hit.point, dimensions);
    const TowerFitStatus fit = area->Fits(m_GridPosition, dimensions);
    m_CurrentTower->Show();
    // Placeable means both that the cells are free for this footprint and that the currency covers
    // the price.
    SetGhostPlacementPossible(fit == TowerFitStatus::Fits && IsValidPurchase());
    m_CurrentTower->Move(area->GridToWorld(m_GridPosition, dimensions),
                         area->transform().rotation(), m_GhostPlacementPossible);
}

void GameUI::MoveGhostOntoWorld(const engine::Ray& ray, bool hideWhenInvalid) {
    // Off the areas there is no cell to buy, so the area is dropped before deciding whether the
    // ghost is shown at all.
    m_CurrentArea.reset();
    SetGhostPlacementPossible(false);
    if (hideWhenInvalid) {
        m_CurrentTower->Hide();
        return;
    }
    const auto hit =
        engine::Physics::SphereCast(ray.origin, sphereCastRadius, ray.direction,
                                    engine::Physics::Infinity, ghostWorldPlacementMask.value);
    // With nothing under the ray the ghost keeps its last position and visibility, though it is
    // already marked as not placeable.
    if (!hit)
        return;
    m_CurrentTower->Show();
    m_CurrentTower->Move(hit->point, hit->collider->transform().rotation(), false);
}

void GameUI::MoveGhostToCenter() {
    if (m_State != State::Building)
        Refuse("Trying to move ghost when not in Build Mode");
    if (!m_Camera || !m_CurrentTower)
        return;
    // Aims at the middle of the screen: at 1920 by 1080 the ray goes through (960, 540).
    const engine::Ray ray = m_Camera->ScreenPointToRay(
        {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, 0});
    // A sphere is swept rather than a thin ray, so an area within sphereCastRadius of the centre
    // line is found too.
    const auto hit =
        engine::Physics::SphereCast(ray.origin, sphereCastRadius, ray.direction,
                                    engine::Physics::Infinity, placementAreaMask.value);
    if (hit)
        MoveGhostWithRaycastHit(*hit);
    else
        MoveGhostOntoWorld(ray, false);
}

// Asks the area again instead of using the stored flag, and ignores the price. A false result
// therefore means no area or no fit, never too little currency.
bool GameUI::IsGhostAtValidPosition() {
    if (!isBuilding())
        Refuse("Trying to check ghost position when not in a build mode");
    IPlacementArea* area = CurrentArea();
    if (!m_CurrentTower || !area)
        return false;
    return area->Fits(m_GridPosition, GhostTower()->dimensions) == TowerFitStatus::Fits;
}

bool GameUI::IsValidPurchase() {
    if (!isBuilding())
        Refuse("Trying to check ghost position when not in a build mode");
    if (!m_CurrentTower || !CurrentArea())
        return false;
    const Core::Economy::Currency* currency = LevelCurrency();
    return currency && currency->CanAfford(GhostTower()->purchaseCost());
}

bool GameUI::IsPointerOverGhost(Core::Input::PointerInfo& pointerInfo) {
    if (m_State != State::Building)
        Refuse("Trying to tap on ghost tower when not in Build Mode");
    const UIPointer pointer = WrapPointer(pointerInfo);
    const engine::Collider* collider = m_CurrentTower ? m_CurrentTower->ghostCollider() : nullptr;
    // Tests the ray against the ghost's collider alone, so objects standing in front of it do not
    // block the answer.
    return collider && collider->Raycast(pointer.ray, engine::Physics::Infinity).has_value();
}

engine::Vector3 GameUI::GetGhostPosition() {
    if (!isBuilding())
        Refuse("Trying to get ghost position when not in a Build Mode");
    if (!m_CurrentTower)
        Refuse("Trying to get ghost position for an object that does not exist");
    return m_CurrentTower->transform().position();
}

void GameUI::TryPlaceTower(Core::Input::PointerInfo& pointerInfo) {
    UIPointer pointer = WrapPointer(pointerInfo);
    if (!pointer.overUI)
        BuyTower(pointer);
}

void GameUI::BuyTower(UIPointer& pointer) {
    if (!isBuilding())
        Refuse("Trying to buy towers when not in a Build Mode");
    // The ghost must already rest on a fitting cell. Otherwise the press is ignored and the
    // placement goes on.
    if (!m_CurrentTower || !IsGhostAtValidPosition())
        return;
    PlacementAreaRaycast(pointer);
    // A press that misses every placement area gives up the placement, unlike one on an area where
    // the tower does not fit.
    if (!pointer.raycast || !pointer.raycast->collider) {
        CancelGhostPlacement();
        return;
    }
    PlaceGhost(pointer);
}

void GameUI::PlaceGhost(UIPointer& pointer) {
    if (!m_CurrentTower || !isBuilding())
        Refuse(
            "Trying to position a tower ghost while the UI is not currently in a building "
            "state.");
    // Brings the ghost to the pressed point first, since the pointer may be over another cell than
    // the one the ghost last stood on.
    MoveGhost(pointer, true);
    // The cells under the pointer are tested before the currency is touched: nothing is paid
    // for a tower that is not placed.
    if (!IsGhostAtValidPosition())
        return;
    Core::Economy::Currency* currency = LevelCurrency();
    if (currency && GhostTower()->TryPurchase(*currency, Towers::Tower::Purchase::Build))
        PlaceTower();
}

// Uses the recorded area and cell with no pointer and no cast, so the ghost is bought exactly
// where it was last moved.
void GameUI::BuyTower() {
    if (!isBuilding())
        Refuse("Trying to buy towers when not in Build Mode");
    if (!m_CurrentTower || !IsGhostAtValidPosition())
        return;
    Core::Economy::Currency* currency = LevelCurrency();
    if (currency && GhostTower()->TryPurchase(*currency, Towers::Tower::Purchase::Build))
        PlaceTower();
}

void GameUI::PlaceTower() {
    if (!isBuilding())
        Refuse("Trying to place tower when not in a Build Mode");
    // Only the fit is checked here; the price is the caller's concern, and the buying methods have
    // charged it by now.
    if (!IsGhostAtValidPosition())
        Refuse("Trying to place tower on an invalid area");
    const engine::Prefab* towerTemplate = GhostTower()->gameObject().sourcePrefab();
    if (towerTemplate) {
        engine::GameObject& copy = engine::Instantiate(*towerTemplate);
        if (auto* tower = copy.GetComponent<Towers::Tower>())
            tower->Initialize(CurrentArea(), m_GridPosition);
    } else {
        engine::Log::Error("[UI] The tower being placed has no template to copy");
    }
    // Comes last because it clears the area and the ghost that the lines above read from.
    CancelGhostPlacement();
}

void GameUI::TrySelectTower(Core::Input::PointerInfo& pointerInfo) {
    if (m_State != State::Normal)
        Refuse("Trying to select towers outside of Normal state");
    const UIPointer pointer = WrapPointer(pointerInfo);
    if (pointer.overUI || !m_Camera)
        return;
    // Only colliders on the tower selection layer are considered. A miss leaves the current
    // selection in place.
    const auto hit =
        engine::Physics::Raycast(pointer.ray, engine::Physics::Infinity, towerSelectionLayer.value);
    if (!hit || !hit->collider)
        return;
    if (auto* tower = hit->collider->gameObject().GetComponent<Towers::Tower>())
        SelectTower(*tower);
}

void GameUI::SelectTower(Towers::Tower& tower) {
    if (m_State != State::Normal)
        Refuse("Trying to select whilst not in a normal state");
    // Drops the previous tower's removal subscription. Listeners hear nullptr and then the new
    // tower, even when the same tower is selected again.
    DeselectTower();
    m_CurrentSelectedTower = tower;
    m_SelectedTowerRemoved = tower.removed.Subscribe(
        [this](Core::Health::DamageableBehaviour& removed) { OnTowerDied(removed); });
    SetupRadiusVisualizer(tower);
    selectionChanged.Raise(&tower);
}

void GameUI::DeselectTower() {
    if (m_State != State::Normal)
        Refuse("Trying to deselect tower whilst not in Normal state");
    m_SelectedTowerRemoved.Reset();
    m_CurrentSelectedTower.reset();
    selectionChanged.Raise(nullptr);
}

void GameUI::UpgradeSelectedTower() {
    if (m_State != State::Normal)
        Refuse("Trying to upgrade whilst not in Normal state");
    Towers::Tower* tower = m_CurrentSelectedTower.get();
    if (!tower)
        Refuse("Selected Tower is null");
    // At the top level nothing is charged and the selection stays. Below it, the selection is
    // cleared whether or not the purchase succeeds.
    if (tower->isAtMaxLevel())
        return;
    Core::Economy::Currency* currency = LevelCurrency();
    if (currency && tower->TryPurchase(*currency, Towers::Tower::Purchase::Upgrade))
        tower->UpgradeTower();
    if (towerUI)
        towerUI->Hide();
    DeselectTower();
}

void GameUI::SellSelectedTower() {
    if (m_State != State::Normal)
        Refuse("Trying to sell tower whilst not in Normal state");
    Towers::Tower* tower = m_CurrentSelectedTower.get();
    if (!tower)
        Refuse("Selected Tower is null");
    const int value = tower->GetSellLevel(tower->currentLevel());
    // A sell value below 1 skips the sale: the tower stays standing and is merely deselected.
    if (Core::Economy::Currency* currency = LevelCurrency(); currency && value >= 1) {
        currency->AddCurrency(value);
        tower->Sell();
    }
    DeselectTower();
}

void GameUI::OnTowerDied(Core::Health::DamageableBehaviour&) {
    // The panel hides and stays ready for the next selection.
    if (towerUI)
        towerUI->Hide();
    HideRadiusVisualizer();
    DeselectTower();
}

// Judges the resting ghost again, since a price may come into or out of reach without the pointer
// moving. A ghost over no area has nothing to judge.
void GameUI::OnCurrencyChanged() {
    IPlacementArea* area = CurrentArea();
    if (!isBuilding() || !m_CurrentTower || !area)
        return;
    const Core::Utilities::IntVector2 dimensions = GhostTower()->dimensions;
    const bool valid =
        area->Fits(m_GridPosition, dimensions) == TowerFitStatus::Fits && IsValidPurchase();
    m_CurrentTower->Move(area->GridToWorld(m_GridPosition, dimensions),
                         area->transform().rotation(), valid);
    // Compared before the stored flag is overwritten. For a tower costing 10 on free cells, a
    // change from 8 to 12 raises ghostBecameValid, while a later one from 12 to 15 does not.
    const bool becameValid = valid && !m_GhostPlacementPossible;
    SetGhostPlacementPossible(valid);
    if (becameValid)
        ghostBecameValid.Raise();
}

// A null ghost, the default, is what SelectTower passes for a tower already placed.
void GameUI::SetupRadiusVisualizer(Towers::Tower& tower, engine::Transform* ghost) {
    if (radiusVisualizerController)
        radiusVisualizerController->SetupRadiusVisualizers(tower, ghost);
}

void GameUI::HideRadiusVisualizer() {
    if (radiusVisualizerController)
        radiusVisualizerController->HideRadiusVisualizers();
}

}  // namespace TowerDefense::UI::HUD
