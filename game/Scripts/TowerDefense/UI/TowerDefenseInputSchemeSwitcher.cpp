/*
 * Follows the interface's pause through two paths: each state change turns the current scheme off
 * or on, and the frame update stops choosing schemes while paused.
 */
#include "Scripts/TowerDefense/UI/TowerDefenseInputSchemeSwitcher.h"

namespace TowerDefense::UI {

using HUD::GameUI;

bool TowerDefenseInputSchemeSwitcher::isPaused() const {
    const GameUI* ui = GameUI::instance();
    return ui && ui->state() == GameUI::State::Paused;
}

void TowerDefenseInputSchemeSwitcher::Start() {
    if (GameUI* ui = GameUI::instance()) {
        m_StateChanged =
            ui->stateChanged.Subscribe([this](GameUI::State previous, GameUI::State current) {
                OnStateChanged(previous, current);
            });
    }
}

void TowerDefenseInputSchemeSwitcher::Update() {
    // Without this check the base update could pick another scheme during the pause.
    if (!isPaused())
        InputSchemeSwitcher::Update();
}

void TowerDefenseInputSchemeSwitcher::OnStateChanged(GameUI::State, GameUI::State current) {
    Core::Input::InputScheme* scheme = m_CurrentScheme.get();
    // No scheme may have been chosen yet when the state changes.
    if (!scheme)
        return;
    if (current == GameUI::State::Paused)
        scheme->Deactivate(nullptr);
    else
        scheme->Activate(nullptr);
}

}  // namespace TowerDefense::UI
