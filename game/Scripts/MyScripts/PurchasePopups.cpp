/*
 * Puts purchase questions into the main menu's popup window and decides where each answer leads.
 * AskShopOrBack is built on Ask, and its "SHOP" answer runs LeaveWindowForShop.
 */
#include "Scripts/MyScripts/PurchasePopups.h"

#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Purchases {

using TowerDefense::UI::HUD::TowerDefenseMainMenu;

void Ask(TowerDefenseMainMenu& menu, const std::string& body, const std::string& accept,
         const std::string& decline, std::function<void()> onAccept,
         std::function<void()> onDecline) {
    menu.ShowModelWindowMenu();
    Core::UI::AskInModelWindow(*menu.modelWindow, body, accept, decline, std::move(onAccept),
                               std::move(onDecline));
}

void AskShopOrBack(TowerDefenseMainMenu& menu, const std::string& body) {
    // The answers run after this function has returned, so both handlers hold their own Ref
    // instead of the `menu` parameter.
    const engine::Ref<TowerDefenseMainMenu> ref(menu);
    Ask(
        menu, body, "SHOP", "BACK", [ref] { LeaveWindowForShop(*ref); }, [ref] { ref->Back(); });
}

void LeaveWindowForShop(TowerDefenseMainMenu& menu) {
    menu.Back();
    // Tested after Back(), so the page compared is the one beneath the popup.
    if (menu.currentPage() != menu.shopSelectMenu.get())
        menu.ShowShopMenu();
}

bool IsPayable(int price, std::string_view what) {
    // Zero passes, so a free item can be bought.
    if (price >= 0)
        return true;
    engine::Log::Warning(
        fmt::format("[UI] The price of {} is negative ({}); it cannot be bought", what, price));
    return false;
}

}  // namespace Purchases
