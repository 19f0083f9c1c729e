/*
 * Trades gems for coins or lives in the save data and grants small rewards without a price. The
 * public purchase methods only choose amounts; BuyCoins and BuyLives run the checks, charge the
 * gems and pay out. Every successful path ends by raising UpdateCurrencyText, after the save data
 * has changed, so listeners read the new balances. Refusals change nothing and go through Refuse,
 * which asks in the menu's popup window.
 */
#include "Scripts/MyScripts/Rewards/CurrencyConverter.h"

#include "Scripts/Core/Economy/SaturatingMath.h"
#include "Scripts/MyScripts/PurchasePopups.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <string>

namespace {

using TowerDefense::Game::GameManager;
using TowerDefense::UI::HUD::TowerDefenseMainMenu;
using MenuRef = engine::Ref<TowerDefenseMainMenu>;

/// The save-data manager; it lives beside the menu, so its absence is logged.
GameManager* Save(const engine::Component& caller) {
    // Callers must test the result for null, since the error is logged here but the call still
    // returns.
    GameManager* save = GameManager::instance();
    if (!save) {
        engine::Log::Error(
            fmt::format("[Shop] {}: no save-data manager; nothing changes", caller.DebugName()));
    }
    return save;
}

bool IsPrice(int price, const engine::Component& caller) {
    // A negative price would pass the balance check and then add gems: with 20 gems, a price of -5
    // would leave 25.
    if (price < 0) {
        engine::Log::Error(
            fmt::format("[Shop] {}: a price of {} gems is not a price; nothing is sold",
                        caller.DebugName(), price));
    }
    return price >= 0;
}

}  // namespace

void CurrencyConverter::Purchase1200Gold(int gemsCostToPurchaseCoins) {
    BuyCoins(gemsCostToPurchaseCoins, 1250);
}
void CurrencyConverter::Purchase7000Gold(int gemsCostToPurchaseCoins) {
    BuyCoins(gemsCostToPurchaseCoins, 7875);
}
void CurrencyConverter::Purchase16000Gold(int gemsCostToPurchaseCoins) {
    BuyCoins(gemsCostToPurchaseCoins, 16500);
}
void CurrencyConverter::Purchase37000Gold(int gemsCostToPurchaseCoins) {
    BuyCoins(gemsCostToPurchaseCoins, 37500);
}
void CurrencyConverter::Purchase5Life(int gemsCostToPurchaseCoins) {
    BuyLives(gemsCostToPurchaseCoins, 5, "5 life added");
}
void CurrencyConverter::Purchase10Life(int gemsCostToPurchaseCoins) {
    BuyLives(gemsCostToPurchaseCoins, 10, "10 life added");
}

void CurrencyConverter::BuyCoins(int price, int coins) {
    GameManager* save = Save(*this);
    if (!save || !IsPrice(price, *this))
        return;
    // An exact balance is enough: 50 gems pay a price of 50 and leave 0.
    if (save->gemsCurrency() < price) {
        NotEnoughGems();
        return;
    }
    // The subtraction cannot go below zero, because the price is known to be neither negative nor
    // above the balance.
    save->set_gemsCurrency(save->gemsCurrency() - price);
    save->set_coinsCurrency(Core::Economy::SaturatingAdd(save->coinsCurrency(), coins));
    UpdateCurrencyText.Invoke();
    engine::Log::Info(std::to_string(coins));
}

void CurrencyConverter::BuyLives(int price, int lives, const char* logLine) {
    GameManager* save = Save(*this);
    if (!save || !IsPrice(price, *this))
        return;
    // Fullness is tested before the gems, so a player with full lives and too few gems hears about
    // the lives, and nobody is charged for lives they cannot use.
    if (save->lifeCurrency() > 9) {
        YourLifesAreFull();
        return;
    }
    if (save->gemsCurrency() < price) {
        NotEnoughGems();
        return;
    }
    // The price does not depend on how many lives are missing: it is the same at 9 lives as at 0.
    save->set_gemsCurrency(save->gemsCurrency() - price);
    save->set_lifeCurrency(Core::Economy::SaturatingAdd(save->lifeCurrency(), lives));
    UpdateCurrencyText.Invoke();
    engine::Log::Info(logLine);
}

// Grants the life only; no video is started or checked here. Full lives are refused as in
// BuyLives.
void CurrencyConverter::Purchase1LifeForRewardVideo() {
    GameManager* save = Save(*this);
    if (!save)
        return;
    if (save->lifeCurrency() > 9) {
        YourLifesAreFull();
        return;
    }
    save->set_lifeCurrency(Core::Economy::SaturatingAdd(save->lifeCurrency(), 1));
    UpdateCurrencyText.Invoke();
}

void CurrencyConverter::Purchase1GemForRewardVideo() {
    // Unlike lives, gems have no full state to refuse, so the grant needs nothing but the save
    // data.
    if (GameManager* save = Save(*this)) {
        save->set_gemsCurrency(Core::Economy::SaturatingAdd(save->gemsCurrency(), 1));
        UpdateCurrencyText.Invoke();
    }
}

void CurrencyConverter::Purchase100CoinsForRewardVideo() {
    if (GameManager* save = Save(*this)) {
        save->set_coinsCurrency(Core::Economy::SaturatingAdd(save->coinsCurrency(), 100));
        UpdateCurrencyText.Invoke();
    }
}

void CurrencyConverter::NotEnoughGems() {
    // The handler keeps its own copy of the reference and tests it when the button is pressed, as
    // the menu may be gone by then.
    const MenuRef menu = mainMenu;
    Refuse(kNotEnoughGemsText, "BACK", [menu] {
        if (menu)
            menu->Back();
    });
}

void CurrencyConverter::YourLifesAreFull() {
    const MenuRef menu = mainMenu;
    // Declining leads to the main menu screen here, whereas a shortfall of gems goes back one
    // page.
    Refuse(kLivesFullText, "MAIN MENU", [menu] {
        if (menu)
            menu->ShowMainMenuScreen();
    });
}

void CurrencyConverter::Refuse(const char* body, const char* decline,
                               std::function<void()> onDecline) {
    // `mainMenu` and its popup window must be bound before any refusal can be shown.
    TowerDefenseMainMenu& menu = *mainMenu;
    menu.ShowModelWindowMenu();
    const MenuRef ref(menu);
    Core::UI::AskInModelWindow(
        *menu.modelWindow, body, "SHOP", decline,
        [ref] {
            if (ref)
                Purchases::LeaveWindowForShop(*ref);
        },
        std::move(onDecline));
}
