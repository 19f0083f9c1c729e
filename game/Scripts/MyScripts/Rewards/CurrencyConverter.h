#pragma once
// The menu's exchange: gems buy coin packs and lives, and reward buttons grant a life, a gem or
// 100 coins. A shortfall of gems, or lives already full, is refused with a popup that offers
// the shop.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <functional>

namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

class CurrencyConverter : public engine::Component {
public:
    static constexpr const char* kNotEnoughGemsText =
        "YOU DO NOT HAVE ENOUGH GEMS TO PURCHASE THIS ITEM!";
    static constexpr const char* kLivesFullText =
        "OPS! YOU CAN NOT PURCHASE LIFE YOUR LIVES ARE FULL";

    engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;
    /// Raised after every exchange or grant that changed a currency.
    engine::EventList<> UpdateCurrencyText;

    // Coin packs for a price in gems; each pays a little more than its name says.
    void Purchase1200Gold(int gemsCostToPurchaseCoins);
    void Purchase7000Gold(int gemsCostToPurchaseCoins);
    void Purchase16000Gold(int gemsCostToPurchaseCoins);
    void Purchase37000Gold(int gemsCostToPurchaseCoins);
    /// Refused when lives are full; lives stop at 10, so a pack can fill fewer.
    void Purchase5Life(int gemsCostToPurchaseCoins);
    void Purchase10Life(int gemsCostToPurchaseCoins);
    void Purchase1LifeForRewardVideo();
    void Purchase1GemForRewardVideo();
    void Purchase100CoinsForRewardVideo();

    void NotEnoughGems();
    void YourLifesAreFull();

private:
    void BuyCoins(int price, int coins);
    void BuyLives(int price, int lives, const char* logLine);
    /// Opens the menu's popup page with a refusal: "SHOP" goes to the shop, the decline button
    /// does `onDecline`.
    void Refuse(const char* body, const char* decline, std::function<void()> onDecline);
};
