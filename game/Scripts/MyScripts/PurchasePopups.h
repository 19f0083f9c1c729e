#pragma once
// What the roster page and the object selector share about buying: the questions they ask in
// the main menu's popup window, and the check that a price read from scene data or the
// preference store can be paid at all.

#include <functional>
#include <string>
#include <string_view>

namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

namespace Purchases {

inline constexpr const char* kNotEnoughCoins =
    "YOU DO NOT HAVE ENOUGH COINS TO PURCHASE THIS ITEM!";
inline constexpr const char* kFullyUpgraded = "YOU HAVE FULLY UPGRADED THIS ONE!";

/// Switches the menu to its popup window and asks `body`; each answer acts and then clears
/// both buttons' handlers.
void Ask(TowerDefense::UI::HUD::TowerDefenseMainMenu& menu, const std::string& body,
         const std::string& accept, const std::string& decline, std::function<void()> onAccept,
         std::function<void()> onDecline);

/// A shortfall or a full upgrade: "SHOP" leads to the shop page, "BACK" returns to the page
/// the question was asked from.
void AskShopOrBack(TowerDefense::UI::HUD::TowerDefenseMainMenu& menu, const std::string& body);

/// A popup's "SHOP": the window leaves the page stack first, so the shop's Back returns to the
/// page that asked rather than to a window whose buttons no longer do anything; a question
/// asked on the shop itself simply returns to it.
void LeaveWindowForShop(TowerDefense::UI::HUD::TowerDefenseMainMenu& menu);

/// False, with a warning naming `what`, for a negative price: paying it would add money.
bool IsPayable(int price, std::string_view what);

}  // namespace Purchases
