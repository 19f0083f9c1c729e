/*
 * Fills the sidebar from the level's tower library once, in Start, and turns each button's tap and
 * drag events into calls on GameUI. GameUI enters a build mode only from Normal, so the handlers
 * check its state first and cancel or skip when a placement is already running.
 */
#include "Scripts/TowerDefense/UI/HUD/BuildSidebar.h"

#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Towers/Data/TowerLibrary.h"
#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/UI/HUD/GameUI.h"
#include "Scripts/TowerDefense/UI/HUD/TowerSpawnButton.h"

#include "engine/core/Log.h"

namespace TowerDefense::UI::HUD {

void BuildSidebar::Start() {
    Level::LevelManager* level = Level::LevelManager::instance();
    if (!level) {
        engine::Log::Error("[UI] No level manager for tower list");
        return;
    }
    if (!level->towerLibrary || !towerSpawnButton)
        return;
    for (Towers::Tower* tower : level->towerLibrary->Towers()) {
        if (!tower)
            continue;
        // The copy is parented to the sidebar's own transform, so the order of the library becomes
        // the order of the children.
        engine::GameObject& copy = engine::Instantiate(*towerSpawnButton, &transform());
        auto* button = copy.GetComponent<TowerSpawnButton>();
        if (!button) {
            engine::Log::Error("[UI] The tower button template has no TowerSpawnButton");
            engine::Destroy(copy);
            // Each copy comes from the same template, so the remaining towers would fail in the
            // same way.
            return;
        }
        copy.set_name(tower->towerName);
        button->InitializeButton(*tower);
        // The handlers capture this, so their subscriptions are kept for OnDestroy to clear.
        m_Subscriptions.push_back(
            button->buttonTapped.Subscribe([this](Towers::Tower* t) { OnButtonTapped(t); }));
        m_Subscriptions.push_back(
            button->draggedOff.Subscribe([this](Towers::Tower* t) { OnButtonDraggedOff(t); }));
    }
}

namespace {

/// Paused or over, the sidebar starts no placement (the interface would refuse it).
bool Builds(const GameUI* ui) {
    return ui && ui->state() != GameUI::State::Paused && ui->state() != GameUI::State::GameOver;
}

}  // namespace

void BuildSidebar::OnButtonTapped(Towers::Tower* tower) {
    GameUI* ui = GameUI::instance();
    if (!Builds(ui))
        return;
    // Cancelling returns the state to Normal, without which SetToBuildMode would throw.
    if (ui->isBuilding())
        ui->CancelGhostPlacement();
    ui->SetToBuildMode(tower);
}

void BuildSidebar::OnButtonDraggedOff(Towers::Tower* tower) {
    GameUI* ui = GameUI::instance();
    // Unlike a tap, a drag does not replace a placement in progress.
    if (Builds(ui) && !ui->isBuilding())
        ui->SetToDragMode(tower);
}

void BuildSidebar::StartWaveButtonPressed() {
    if (Level::LevelManager* level = Level::LevelManager::instance())
        level->BuildingCompleted();
}

void BuildSidebar::AddCurrency(int amount) {
    if (Level::LevelManager* level = Level::LevelManager::instance())
        level->currency().AddCurrency(amount);
}

}  // namespace TowerDefense::UI::HUD
