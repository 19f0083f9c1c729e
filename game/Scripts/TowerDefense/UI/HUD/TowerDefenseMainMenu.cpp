/*
 * Turns the menu's button presses into page changes, stored choices, level loads and calls to
 * platform helpers. The start page is reached through the inherited Back, the other pages through
 * ChangePage. Level loads go to the loading page of the menu on the hierarchy's root object, which
 * FindOnRoot looks up.
 */
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"

#include "Scripts/TowerDefense/UI/LevelSelectScreen.h"
#include "Scripts/TowerDefense/UI/LoadingMenu.h"
#include "Scripts/TowerDefense/UI/OptionsMenu.h"
#include "_Vantrel/Scripts/Services/Utilities.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

namespace TowerDefense::UI::HUD {

void TowerDefenseMainMenu::Start() {
    Back(startMenu.get());
}

// Goes back to the start page with the same call as Start, where the other pages are opened with
// ChangePage.
void TowerDefenseMainMenu::ShowStartMenuScreen() {
    Back(startMenu.get());
}
void TowerDefenseMainMenu::ShowMainMenuScreen() {
    ChangePage(mainMenu.get());
}
void TowerDefenseMainMenu::ShowModeMenu() {
    ChangePage(modeSelectMenu.get());
}
void TowerDefenseMainMenu::ShowBabyWolfLevels() {
    ChangePage(babyWolfLevels.get());
}
void TowerDefenseMainMenu::OpenOpenWorldModelSelection() {
    ChangePage(openWorldModeSelection.get());
}
void TowerDefenseMainMenu::OpenWolfUpgradesPage() {
    ChangePage(wolfUpgrades.get());
}
void TowerDefenseMainMenu::ShowShopMenu() {
    ChangePage(shopSelectMenu.get());
}
void TowerDefenseMainMenu::ShowOptionsMenu() {
    ChangePage(optionsMenu.get());
}
void TowerDefenseMainMenu::ShowLevelSelectMenu() {
    ChangePage(levelSelectMenu.get());
}
void TowerDefenseMainMenu::ShowPlayerSelection() {
    ChangePage(playerSelection.get());
}
void TowerDefenseMainMenu::ShowMessagesMenu() {
    ChangePage(messagesMenu.get());
}
void TowerDefenseMainMenu::ShowModelWindowMenu() {
    ChangePage(modelWindow.get());
}
// Only switches the page; a load begins with a level name passed to Load, as in OpenLevelWithName.
void TowerDefenseMainMenu::ShowLoadingMenu() {
    ChangePage(loadingMenu.get());
}

// Only stores the choice; opening the level takes a separate call.
void TowerDefenseMainMenu::OpenWorldWithEnemies() {
    engine::PlayerPrefs::SetInt("SpawnEnemies", 1);
}
// Writes the same key as OpenWorldWithEnemies, so the later of the two calls decides.
void TowerDefenseMainMenu::OpenWorldWithoutEnemies() {
    engine::PlayerPrefs::SetInt("SpawnEnemies", 0);
}

// Uses the root menu's loading page rather than this object's own, and does nothing beyond the
// logged error when the root has no menu.
void TowerDefenseMainMenu::OpenLevelWithName(const std::string& LevelName) {
    if (TowerDefenseMainMenu* menu = FindOnRoot(*this))
        menu->loadingMenu->Load(LevelName);
}

void TowerDefenseMainMenu::QuitGame() {
    engine::Application::Quit();
}
void TowerDefenseMainMenu::RateApp() {
    _Vantrel::Utilities::RateApp();
}
void TowerDefenseMainMenu::OpenTwitterPage() {
    _Vantrel::Utilities::OpenTwitterPage();
}
void TowerDefenseMainMenu::OpenFacebookPage() {
    _Vantrel::Utilities::OpenFacebookPage();
}
void TowerDefenseMainMenu::ButtonClickSound() {
    _Vantrel::Utilities::ButtonClickSound();
}

// Looks on the topmost object alone, not on the objects between it and the component, so a menu
// placed lower down is not found. Callers have to test for nullptr.
TowerDefenseMainMenu* TowerDefenseMainMenu::FindOnRoot(const engine::Component& component) {
    auto* menu = component.transform().root().gameObject().GetComponent<TowerDefenseMainMenu>();
    if (!menu) {
        engine::Log::Error(fmt::format("[UI] No TowerDefenseMainMenu on the root object above {}",
                                       component.DebugName()));
    }
    return menu;
}

}  // namespace TowerDefense::UI::HUD
