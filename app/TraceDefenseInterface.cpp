// The trace's view of a tower-defense level's interface: its states (old and new), the ghost's
// spot turning placeable or not, the towers selected and the end screen's title and rating.

#include "Trace.h"

#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/UI/EndGameScreen.h"
#include "Scripts/TowerDefense/UI/HUD/GameUI.h"
#include "Scripts/TowerDefense/UI/HUD/TowerPlacementGhost.h"

#include "engine/UI.h"

#include <memory>

namespace app {

void Trace::WatchDefenseInterface() {
    using TowerDefense::UI::HUD::GameUI;
    m_InterfaceSubscriptions.clear();
    GameUI* ui = GameUI::instance();
    if (!ui)
        return;
    m_InterfaceSubscriptions.push_back(
        ui->stateChanged.Subscribe([this](GameUI::State from, GameUI::State to) {
            Line("interface {} -> {}", TowerDefense::UI::HUD::ToString(from),
                 TowerDefense::UI::HUD::ToString(to));
        }));
    m_InterfaceSubscriptions.push_back(
        GameUI::ghostValidityChanged.Subscribe([this](GameUI& changed, bool valid) {
            const auto* ghost = changed.currentGhost();
            const auto* tower = ghost ? ghost->controller() : nullptr;
            Line("ghost of '{}' {}", tower ? tower->towerName : "?",
                 valid ? "can be placed" : "cannot be placed");
        }));
    // Deselecting with nothing selected is raised too; only a selection that ends is told.
    auto selected = std::make_shared<bool>(false);
    m_InterfaceSubscriptions.push_back(
        ui->selectionChanged.Subscribe([this, selected](TowerDefense::Towers::Tower* tower) {
            if (tower) {
                Line("selected '{}' at level {}", tower->towerName, tower->currentLevel() + 1);
            } else if (*selected) {
                Line("selection cleared");
            }
            *selected = tower != nullptr;
        }));
    m_InterfaceSubscriptions.push_back(TowerDefense::UI::EndGameScreen::opened.Subscribe(
        [this](TowerDefense::UI::EndGameScreen& screen, int stars) {
            Line("end screen '{}', {} of 3 stars",
                 screen.endGameMessageText ? screen.endGameMessageText->text() : "", stars);
        }));
}

}  // namespace app
