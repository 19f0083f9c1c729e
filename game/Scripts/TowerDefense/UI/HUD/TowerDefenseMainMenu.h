#pragma once
// The menu scene's page switcher with its thirteen pages and one operation per menu button.
// It sits on the root object of its hierarchy; level tiles and the level buttons find it there.

#include "Scripts/Core/UI/MainMenu.h"
#include "Scripts/Core/UI/SimpleMainMenuPage.h"

#include <string>

namespace TowerDefense::UI {
class LoadingMenu;
class LevelSelectScreen;
class OptionsMenu;
}  // namespace TowerDefense::UI

namespace TowerDefense::UI::HUD {

class TowerDefenseMainMenu : public Core::UI::MainMenu {
public:
    engine::Ref<Core::UI::SimpleMainMenuPage> startMenu;
    engine::Ref<Core::UI::SimpleMainMenuPage> mainMenu;
    engine::Ref<LoadingMenu> loadingMenu;
    engine::Ref<OptionsMenu> optionsMenu;
    engine::Ref<LevelSelectScreen> levelSelectMenu;
    engine::Ref<Core::UI::SimpleMainMenuPage> playerSelection;
    engine::Ref<Core::UI::ShowShopMenu> shopSelectMenu;
    engine::Ref<Core::UI::SimpleMainMenuPage> modeSelectMenu;
    engine::Ref<Core::UI::SimpleMainMenuPage> messagesMenu;
    engine::Ref<Core::UI::ShowModelWindow> modelWindow;
    engine::Ref<Core::UI::SimpleMainMenuPage> babyWolfLevels;
    engine::Ref<Core::UI::SimpleMainMenuPage> openWorldModeSelection;
    engine::Ref<Core::UI::SimpleMainMenuPage> wolfUpgrades;

    /// Shows the start page on the empty stack.
    void Start() override;

    void ShowStartMenuScreen();
    void ShowMainMenuScreen();
    void ShowModeMenu();
    void ShowBabyWolfLevels();
    void OpenOpenWorldModelSelection();
    void OpenWolfUpgradesPage();
    void ShowShopMenu();
    void ShowOptionsMenu();
    void ShowLevelSelectMenu();
    void ShowPlayerSelection();
    void ShowMessagesMenu();
    void ShowModelWindowMenu();
    void ShowLoadingMenu();
    void OpenWorldWithEnemies();
    void OpenWorldWithoutEnemies();
    void OpenLevelWithName(const std::string& LevelName);
    void QuitGame();
    void RateApp();
    void OpenTwitterPage();
    void OpenFacebookPage();
    void ButtonClickSound();
    void ShowLeaderBoard() {}
    void SendAnalytics(const std::string&) {}

    /// The menu on the root object of `component`'s hierarchy, or nullptr (logged).
    static TowerDefenseMainMenu* FindOnRoot(const engine::Component& component);
};

}  // namespace TowerDefense::UI::HUD
