/*
 * Runs tower placement and selection by touch. A finger either carries the ghost, marked by
 * m_IsGhostSelected, or moves the view through the base class. OnPress or a change to
 * BuildingWithDrag marks the ghost as carried, OnStartDrag records the finger, OnDrag moves the
 * ghost and OnRelease ends the carry. Two floating canvases, one to confirm and one for a spot or
 * purchase that is refused, are shown one at a time beside the ghost or the tap.
 */
#include "Scripts/TowerDefense/Input/TowerDefenseTouchInput.h"

#include "Scripts/Core/Input/InputController.h"
#include "Scripts/TowerDefense/UI/HUD/TowerPlacementGhost.h"
#include "Scripts/TowerDefense/UI/MovingCanvas.h"

#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/rendering/Camera.h"

namespace TowerDefense::Input {
namespace {

using Core::Input::InputController;
using Core::Input::PointerActionInfo;
using Core::Input::TouchInfo;
using UI::HUD::GameUI;
using State = GameUI::State;

void SetShown(const engine::Ref<UI::MovingCanvas>& canvas, bool shown) {
    if (canvas)
        canvas->set_canvasEnabled(shown);
}

}  // namespace

void TowerDefenseTouchInput::Awake() {
    HideButtons();
}

void TowerDefenseTouchInput::OnEnable() {
    TouchInput::OnEnable();
    m_GameUI = GetComponent<GameUI>();
    if (GameUI* ui = m_GameUI.get()) {
        m_Subscriptions.push_back(ui->stateChanged.Subscribe(
            [this](State previous, State current) { OnStateChanged(previous, current); }));
        m_Subscriptions.push_back(ui->ghostBecameValid.Subscribe([this] { OnGhostBecameValid(); }));
    }
    if (InputController* controller = InputController::instance()) {
        m_Subscriptions.push_back(
            controller->tapped.Subscribe([this](PointerActionInfo& pointer) { OnTap(pointer); }));
        m_Subscriptions.push_back(controller->startedDrag.Subscribe(
            [this](PointerActionInfo& pointer) { OnStartDrag(pointer); }));
    }
    HideButtons();
}

void TowerDefenseTouchInput::OnDisable() {
    TouchInput::OnDisable();
    HideButtons();
    // The finger's record may go while nothing listens.
    m_DragPointer = nullptr;
    // The next enable starts with no finger carrying the ghost.
    m_IsGhostSelected = false;
}

void TowerDefenseTouchInput::Update() {
    TouchInput::Update();
    // Runs every frame, so the view can keep panning while a finger carrying the ghost rests near
    // the screen's edge. The pan area is a share of the screen's width: 0.1 of 1000 pixels gives
    // 100.
    if (m_DragPointer) {
        PanWithScreenCoordinates(
            m_DragPointer->currentPosition,
            panAreaScreenPercentage * static_cast<float>(engine::Screen::width()), panSpeed);
    }
    GameUI* ui = m_GameUI.get();
    if (!ui || !engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    if (ui->state() == State::Building)
        ui->CancelGhostPlacement();
    else if (ui->state() == State::Normal && ui->isTowerSelected())
        ui->DeselectTower();
    else if (ui->state() == State::Normal)
        ui->SetState(State::Paused);
}

void TowerDefenseTouchInput::OnStateChanged(State previous, State current) {
    // Only a change made with a finger on the screen is handled here.
    if (engine::Input::touchCount() < 1)
        return;
    // A new placement starts with the ghost in the centre and no buttons. Coming back from
    // BuildingWithDrag is left out, because OnRelease has just shown the buttons where the ghost
    // was dropped.
    if (current == State::Building && previous != State::BuildingWithDrag) {
        m_GameUI->MoveGhostToCenter();
        HideButtons();
    } else if (current == State::BuildingWithDrag) {
        m_IsGhostSelected = true;
    }
}

void TowerDefenseTouchInput::OnPress(PointerActionInfo& pointer) {
    TouchInput::OnPress(pointer);
    if (!dynamic_cast<TouchInfo*>(&pointer))
        return;
    // Decided afresh at each press in the Building state: a press on the ghost will carry it, a
    // press elsewhere will move the view.
    if (m_GameUI && m_GameUI->state() == State::Building)
        m_IsGhostSelected = m_GameUI->IsPointerOverGhost(pointer);
}

void TowerDefenseTouchInput::OnStartDrag(PointerActionInfo& pointer) {
    auto* touch = dynamic_cast<TouchInfo*>(&pointer);
    if (!touch || !m_IsGhostSelected || !m_GameUI || !m_GameUI->isBuilding())
        return;
    m_GameUI->ChangeToDragMode();
    // Kept for Update's panning and to tell this finger from others in OnDrag and OnRelease.
    m_DragPointer = touch;
}

void TowerDefenseTouchInput::OnDrag(PointerActionInfo& pointer) {
    auto* touch = dynamic_cast<TouchInfo*>(&pointer);
    GameUI* ui = m_GameUI.get();
    if (!touch || !ui)
        return;
    if (m_IsGhostSelected && ui->currentGhost())
        ui->TryMoveGhost(pointer, false);
    if (ui->state() == State::BuildingWithDrag) {
        // Another finger's drag is ignored while the ghost is carried, and does not move the view
        // either.
        if (m_DragPointer && m_DragPointer->touchId == touch->touchId) {
            ui->TryMoveGhost(pointer, false);
            HideButtons();
        }
        return;
    }
    // A drag begun on a button (the sidebar's) is the button's: the view stays put.
    if (!pointer.startedOverUI)
        TouchInput::OnDrag(pointer);
    if (ui->isBuilding() && ui->currentGhost()) {
        // The view may just have moved under a resting ghost, so its screen point is worked out
        // again and the visible buttons follow it.
        const engine::Vector3 at = GhostScreenPoint();
        for (const auto* canvas : {&confirmationButtons, &invalidButtons}) {
            if (Shows(*canvas))
                (*canvas)->TryMove(at);
        }
    }
}

void TowerDefenseTouchInput::OnTap(PointerActionInfo& pointer) {
    GameUI* ui = m_GameUI.get();
    if (!dynamic_cast<TouchInfo*>(&pointer) || !ui || pointer.startedOverUI)
        return;
    if (ui->state() == State::Building) {
        // The ghost is moved first, because ShowButtonsFor picks the canvas by the ghost's new
        // position.
        ui->TryMoveGhost(pointer, false);
        ShowButtonsFor({pointer.currentPosition.x, pointer.currentPosition.y, 0});
    } else if (ui->state() == State::Normal) {
        ui->TrySelectTower(pointer);
    }
}

void TowerDefenseTouchInput::OnRelease(PointerActionInfo& pointer) {
    auto* touch = dynamic_cast<TouchInfo*>(&pointer);
    if (!touch)
        return;
    GameUI* ui = m_GameUI.get();
    // A touch begun on the interface is the interface's (a sidebar tap that starts a placement
    // lifts after the placement began), unless it carried the ghost.
    const bool placing = m_IsGhostSelected || !pointer.startedOverUI;
    if (ui && ui->isBuilding() && ui->currentGhost() && placing) {
        ShowButtonsFor(GhostScreenPoint());
        if (m_IsGhostSelected)
            ui->ReturnToBuildMode();
    }
    // Lifting the finger that carried the ghost is not passed on as the end of a view drag. The
    // mark is cleared only below, after its last use.
    if (!m_IsGhostSelected)
        TouchInput::OnRelease(pointer);
    m_IsGhostSelected = false;
    // Lifting a different finger leaves the recorded one in place.
    if (m_DragPointer && m_DragPointer->touchId == touch->touchId)
        m_DragPointer = nullptr;
}

void TowerDefenseTouchInput::OnGhostBecameValid() {
    // Replaces the refusal buttons only when they are showing, so a ghost that becomes valid
    // during a drag does not bring up buttons.
    if (Shows(invalidButtons) && !Shows(confirmationButtons) && m_GameUI &&
        m_GameUI->currentGhost())
        ShowOnly(confirmationButtons, GhostScreenPoint());
}

void TowerDefenseTouchInput::OnTowerPlacementConfirmation() {
    SetShown(confirmationButtons, false);
    // Checked again at the moment of confirming, since the position may have stopped being valid
    // after the button appeared.
    if (m_GameUI && m_GameUI->isBuilding() && m_GameUI->IsGhostAtValidPosition())
        m_GameUI->BuyTower();
}

void TowerDefenseTouchInput::Cancel() {
    if (m_GameUI && m_GameUI->isBuilding())
        m_GameUI->CancelGhostPlacement();
    HideButtons();
}

// Needs a GameUI, which its callers have checked. A valid position alone is not enough: the
// purchase must be valid too.
void TowerDefenseTouchInput::ShowButtonsFor(engine::Vector3 at) {
    GameUI* ui = m_GameUI.get();
    const bool placeable = ui->IsGhostAtValidPosition() && ui->IsValidPurchase();
    // Both choices are members of the same type, so this passes the member itself and not a copy,
    // which ShowOnly depends on.
    ShowOnly(placeable ? confirmationButtons : invalidButtons, at);
}

// Finds the canvas to show by comparing addresses, so `shown` must be one of the two members; a
// copy would match neither and both would be hidden.
void TowerDefenseTouchInput::ShowOnly(const engine::Ref<UI::MovingCanvas>& shown,
                                      engine::Vector3 at) {
    for (const auto* canvas : {&confirmationButtons, &invalidButtons})
        SetShown(*canvas, canvas == &shown);
    if (shown)
        shown->TryMove(at);
}

void TowerDefenseTouchInput::HideButtons() {
    SetShown(confirmationButtons, false);
    SetShown(invalidButtons, false);
}

bool TowerDefenseTouchInput::Shows(const engine::Ref<UI::MovingCanvas>& canvas) const {
    return canvas && canvas->canvasEnabled();
}

// Needs a GameUI, and callers make sure there is a ghost. The rig's camera is preferred, then the
// main one; with neither, the world position is returned unchanged.
engine::Vector3 TowerDefenseTouchInput::GhostScreenPoint() {
    const engine::Camera* camera =
        cameraRig && cameraRig->cachedCamera() ? cameraRig->cachedCamera() : engine::Camera::main();
    const engine::Vector3 ghost = m_GameUI->GetGhostPosition();
    return camera ? camera->WorldToScreenPoint(ghost) : ghost;
}

}  // namespace TowerDefense::Input
