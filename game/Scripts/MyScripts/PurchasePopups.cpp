#include "Scripts/MyScripts/PurchasePopups.h"

#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace Purchases {

using TowerDefense::UI::HUD::TowerDefenseMainMenu;

void Ask(TowerDefenseMainMenu& menu, const std::string& body, const std::string& accept,
         const std::string& decline, std::function<void()> onAccept,
         std::function<void()> onDecline) {
    menu.ShowModelWindowMenu();
    Core::UI::ShowModelWindow& window = *menu.modelWindow;
    window.ShowMessage(body, accept, decline);
    window.SetAnswers(std::move(onAccept), std::move(onDecline));
}

void AskShopOrBack(TowerDefenseMainMenu& menu, const std::string& body) {
    const engine::Ref<TowerDefenseMainMenu> ref(menu);
    Ask(
        menu, body, "SHOP", "BACK",
        [ref] {
            // The window leaves the stack first: the shop's Back then returns to the page
            // that asked, not to a window whose buttons no longer do anything.
            ref->Back();
            ref->ShowShopMenu();
        },
        [ref] { ref->Back(); });
}

bool IsPayable(int price, std::string_view what) {
    if (price >= 0)
        return true;
    engine::Log::Warning(
        fmt::format("[UI] The price of {} is negative ({}); it cannot be bought", what, price));
    return false;
}

}  // namespace Purchases
