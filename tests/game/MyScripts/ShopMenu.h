#pragma once
// What the roster and the object selector tests share: the save-data manager in a kept
// scene, and a menu with a start page, the page under test, the shop and the popup window,
// built with the scene data's own small builders.

#include "Scripts/Core/UI/SimpleMainMenuPage.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"

#include "Widgets.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

namespace gametests {

class ShopMenuTest : public testsupport::EngineTest {
protected:
    using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;
    using Save = TowerDefense::Game::GameManager;

    /// Loads the save-data manager, kept across loads, with these coins and gems.
    void LoadServices(int coins, int gems) {
        LoadScene("Splash", [] { engine::GameObject::Create("GameManager").AddComponent<Save>(); });
        Save::instance()->set_coinsCurrency(coins);
        Save::instance()->set_gemsCurrency(gems);
    }

    /// Loads a menu scene whose page `pageName` gets its content from `fill`, and opens that
    /// page from the start page.
    void LoadMenu(const std::string& pageName,
                  std::function<void(Core::UI::SimpleMainMenuPage& page, Menu& menu)> fill) {
        LoadScene("Menu", [this, pageName, fill] {
            engine::GameObject& root = engine::GameObject::Create("MainMenu");
            Menu& m = root.AddComponent<Menu>();
            menu = &m;
            m.startMenu = scenes::MakePage<Core::UI::SimpleMainMenuPage>(root.transform(), "Start");
            page = &scenes::MakePage<Core::UI::SimpleMainMenuPage>(root.transform(), pageName);
            m.playerSelection = *page;
            m.shopSelectMenu = scenes::MakePage<Core::UI::ShowShopMenu>(root.transform(), "Shop");
            window = &scenes::MakePopupWindow(root.transform(), "ModelWindow");
            m.modelWindow = *window;
            fill(*page, m);
        });
        menu->ShowPlayerSelection();
    }

    std::string CurrentPage() const {
        return dynamic_cast<engine::Component&>(*menu->currentPage()).gameObject().name();
    }
    bool WindowShown() const { return engine::IsShown(*window); }
    std::vector<std::string> WindowTexts() const {
        return {window->bodyText->text(), window->acceptButtonText->text(),
                window->declineText->text()};
    }
    static int Coins() { return Save::instance()->coinsCurrency(); }
    static int Gems() { return Save::instance()->gemsCurrency(); }
    static int Pref(const std::string& key) { return engine::PlayerPrefs::GetInt(key, -1); }

    Menu* menu = nullptr;
    Core::UI::SimpleMainMenuPage* page = nullptr;
    Core::UI::ShowModelWindow* window = nullptr;
};

}  // namespace gametests
