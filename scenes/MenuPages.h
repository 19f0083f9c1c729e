#pragma once
// The main menu's pages beside the road into play, and the builders they share: the options
// page, the shop with its exchange, the messages page with the promotions and links, and the
// rewards on the main page (the lives label, the reward chest and the daily prize).

#include "Assets.h"

#include "Scripts/Core/UI/SimpleMainMenuPage.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"

#include "engine/ui/Controls.h"

#include <string>

class CurrencyConverter;
class Promotions;

namespace TowerDefense::UI {
class OptionsMenu;
}

namespace scenes {

using MenuRef = engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu>;

/// A button that plays the click sound and then does `action` on the menu.
engine::Button& MenuButton(engine::Transform& parent, const std::string& label, MenuRef menu,
                           void (TowerDefense::UI::HUD::TowerDefenseMainMenu::*action)());

/// A plain page with a title and a Back button.
Core::UI::SimpleMainMenuPage& MakeTitledPage(engine::Transform& parent, const std::string& name,
                                             const std::string& title, MenuRef menu);

TowerDefense::UI::OptionsMenu& BuildOptionsPage(engine::Transform& pages, MenuRef menu);

/// Coin packs, life packs and free rewards on three tabs, spent and granted through `exchange`.
Core::UI::ShowShopMenu& BuildShopPage(engine::Transform& pages, const Assets& assets, MenuRef menu,
                                      engine::Ref<CurrencyConverter> exchange);

/// The promotions, another game, a social page and the support mail.
Core::UI::SimpleMainMenuPage& BuildMessagesPage(engine::Transform& pages, const Assets& assets,
                                                MenuRef menu, engine::Ref<Promotions> promotions);

/// The lives label, the reward chest and the daily prize, on the main page.
void BuildMainPageRewards(Core::UI::SimpleMainMenuPage& main, const Assets& assets,
                          engine::Ref<CurrencyConverter> exchange);

}  // namespace scenes
