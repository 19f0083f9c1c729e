#pragma once
// The main menu's promotion popups: each invites the player to one of the maker's pages in
// the menu's popup window; accepting opens the page, and either answer returns to the main
// page.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

class Promotions : public engine::Component {
public:
    engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;

    void ShowFacebookPagePromo();
    void ShowTwitterPagePromo();
    void ShowInstagramPage();
    void ShowOtherGamesPromotion();
    /// One of the four, drawn with RandomNumber: 0 Facebook, 1 Twitter, 2 Instagram, 3 other
    /// games.
    void ShowRandomPromotion();
    /// 0 to 3, uniformly.
    int RandomNumber();

    /// Opens the popup page with the texts; accepting does `accept` and then returns to the
    /// main page, declining returns there at once.
    void OpenPromotionWithInstructions(const std::string& bodytext,
                                       const std::string& acceptbtntext,
                                       const std::string& declinebtntext,
                                       std::function<void()> accept);
};
