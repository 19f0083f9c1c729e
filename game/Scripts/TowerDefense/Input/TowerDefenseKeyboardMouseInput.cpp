/*
 * Turns keyboard and mouse events into calls on the GameUI found on the same object. Taps and
 * mouse moves arrive through InputController subscriptions made in OnEnable, while Escape and the
 * digit keys are polled in Update. The interface's state decides what an input means: the same
 * click places a tower while building and selects one in the normal state. Without a GameUI these
 * inputs do nothing.
 */
#include "Scripts/TowerDefense/Input/TowerDefenseKeyboardMouseInput.h"

#include "Scripts/Core/Input/InputController.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Towers/Data/TowerLibrary.h"
#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/UI/HUD/GameUI.h"

#include "engine/platform/Input.h"

#include <algorithm>

namespace TowerDefense::Input {
namespace {

using Core::Input::InputController;
using UI::HUD::GameUI;
using State = GameUI::State;

// The position in this table is the tower's index in the library: Alpha1 is 0 and Alpha0 is 9.
// Update's limit of ten must not exceed its length.
constexpr engine::KeyCode kDigits[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2,
                                       engine::KeyCode::Alpha3, engine::KeyCode::Alpha4,
                                       engine::KeyCode::Alpha5, engine::KeyCode::Alpha6,
                                       engine::KeyCode::Alpha7, engine::KeyCode::Alpha8,
                                       engine::KeyCode::Alpha9, engine::KeyCode::Alpha0};

}  // namespace

void TowerDefenseKeyboardMouseInput::OnEnable() {
    // The base handling is kept; the subscriptions below are added to the list inherited from it.
    KeyboardMouseInput::OnEnable();
    m_GameUI = GetComponent<GameUI>();
    if (InputController* controller = InputController::instance()) {
        m_Subscriptions.push_back(controller->tapped.Subscribe(
            [this](Core::Input::PointerActionInfo& pointer) { OnTap(pointer); }));
        m_Subscriptions.push_back(controller->mouseMoved.Subscribe(
            [this](Core::Input::PointerInfo& pointer) { OnMouseMoved(pointer); }));
    }
}

void TowerDefenseKeyboardMouseInput::OnDisable() {
    KeyboardMouseInput::OnDisable();
}

void TowerDefenseKeyboardMouseInput::Update() {
    KeyboardMouseInput::Update();
    GameUI* ui = m_GameUI.get();
    if (!ui)
        return;
    // One press undoes one thing, the most immediate first: a placement, then a selection, and
    // only then does it pause. In other states Escape does nothing here.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (ui->isBuilding())
            ui->CancelGhostPlacement();
        else if (ui->state() == State::Normal && ui->isTowerSelected())
            ui->DeselectTower();
        else if (ui->state() == State::Normal)
            ui->SetState(State::Paused);
    }
    const Level::LevelManager* level = Level::LevelManager::instance();
    if (!level || !level->towerLibrary)
        return;
    // 1 to 9 and then 0 for the first ten towers; only the first digit pressed counts.
    const int towers = std::min(level->towerLibrary->Count(), 10);
    // With three towers only the keys 1 to 3 are looked at, as indices 0 to 2.
    for (int i = 0; i < towers; ++i) {
        if (engine::Input::GetKeyDown(kDigits[i])) {
            TryBuild(i);
            return;
        }
    }
}

// Relies on Update having checked the interface, the level and its library, and on the index being
// within the library.
void TowerDefenseKeyboardMouseInput::TryBuild(int index) {
    GameUI* ui = m_GameUI.get();
    Level::LevelManager* level = Level::LevelManager::instance();
    Towers::Tower* tower = (*level->towerLibrary)[index];
    // Checked before the current placement is cancelled, so a key for a tower that is too
    // expensive leaves that placement alone.
    if (!tower || !tower->CheckAffordable(level->currency(), Towers::Tower::Purchase::Build))
        return;
    if (ui->isBuilding())
        ui->CancelGhostPlacement();
    // Paused or over, nothing is built.
    if (ui->state() != State::Normal)
        return;
    // The ghost is then moved to the cursor at once, since OnMouseMoved would not place it until
    // the mouse next moves.
    ui->SetToBuildMode(tower);
    if (InputController* controller = InputController::instance();
        controller && controller->basicMouseInfo())
        ui->TryMoveGhost(*controller->basicMouseInfo(), true);
}

void TowerDefenseKeyboardMouseInput::OnMouseMoved(Core::Input::PointerInfo& pointer) {
    if (m_GameUI && m_GameUI->isBuilding())
        m_GameUI->TryMoveGhost(pointer, false);
}

void TowerDefenseKeyboardMouseInput::OnTap(Core::Input::PointerActionInfo& pointer) {
    auto* button = dynamic_cast<Core::Input::MouseButtonInfo*>(&pointer);
    GameUI* ui = m_GameUI.get();
    // Only mouse buttons count, so a touch is ignored, and so is a click begun on the interface,
    // which must not also act on the level behind it.
    if (!button || !ui || pointer.startedOverUI)
        return;
    const bool left = button->mouseButtonId == engine::Input::kLeftButton;
    if (ui->isBuilding()) {
        if (left)
            ui->TryPlaceTower(pointer);
        else
            ui->CancelGhostPlacement();
    } else if (left && ui->state() == State::Normal) {
        // A button other than the left one does nothing outside a placement.
        ui->TrySelectTower(pointer);
    }
}

}  // namespace TowerDefense::Input
