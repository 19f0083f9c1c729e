#pragma once
// Touches in a tower-defense level: the camera as in every level, and the placement flow. A
// build button puts the ghost at the screen's centre; a tap moves it there and shows the
// confirm (or invalid) buttons beside it; dragging the ghost moves it with the finger, panning
// near the screen's edges; confirm buys, cancel gives up. The back key cancels, deselects or
// pauses.

#include "Scripts/Core/Input/InputScheme.h"
#include "Scripts/TowerDefense/UI/HUD/GameUI.h"

namespace TowerDefense::UI {
class MovingCanvas;
}

namespace TowerDefense::Input {

class TowerDefenseTouchInput : public Core::Input::TouchInput {
public:
    /// The edge band that pans while dragging the ghost, as a share of the screen's width.
    float panAreaScreenPercentage = 0.2f;
    engine::Ref<UI::MovingCanvas> confirmationButtons;
    engine::Ref<UI::MovingCanvas> invalidButtons;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPress(Core::Input::PointerActionInfo& pointer) override;
    void OnRelease(Core::Input::PointerActionInfo& pointer) override;
    void OnDrag(Core::Input::PointerActionInfo& pointer) override;

    // Bound to the confirm and cancel buttons.
    void OnTowerPlacementConfirmation();
    void Cancel();

protected:
    virtual void OnTap(Core::Input::PointerActionInfo& pointer);
    virtual void OnStartDrag(Core::Input::PointerActionInfo& pointer);

private:
    void OnStateChanged(UI::HUD::GameUI::State previous, UI::HUD::GameUI::State current);
    void OnGhostBecameValid();
    /// The confirm buttons when the ghost's spot is placeable and affordable, else the invalid
    /// ones, moved to `at`; the other set hidden.
    void ShowButtonsFor(engine::Vector3 at);
    void ShowOnly(const engine::Ref<UI::MovingCanvas>& shown, engine::Vector3 at);
    void HideButtons();
    bool Shows(const engine::Ref<UI::MovingCanvas>& canvas) const;
    /// The ghost's screen point through the rig's camera.
    engine::Vector3 GhostScreenPoint();

    engine::Ref<UI::HUD::GameUI> m_GameUI;
    bool m_IsGhostSelected = false;
    /// The finger dragging the ghost; the recogniser owns the record until that finger lifts.
    Core::Input::TouchInfo* m_DragPointer = nullptr;
};

}  // namespace TowerDefense::Input
