/*
 * Shows an interstitial and then opens a popup whose "Collect" button pays the coins.
 * WatchRewardAd leads straight into GiveRewardCoins, which can also be called by itself and then
 * pays without an ad.
 */
#include "Scripts/MyScripts/Rewards/RewardVideoButton.h"

#include "Scripts/Core/Economy/SaturatingMath.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"
#include "_Vantrel/Scripts/Services/AdDisplayer.h"

void RewardVideoButton::WatchRewardAd() {
    _Vantrel::AdDisplayer* ads = _Vantrel::AdDisplayer::Instance();
    if (!ads || !ads->CanShowVideoAd())
        return;
    ads->ShowIntersitialAd();
    GiveRewardCoins();
}

void RewardVideoButton::GiveRewardCoins() {
    using TowerDefense::UI::HUD::TowerDefenseMainMenu;
    TowerDefenseMainMenu& menu = *mainMenu;
    menu.ShowModelWindowMenu();
    const engine::Ref<TowerDefenseMainMenu> ref(menu);
    // The coins are added when "Collect" is pressed, not when the popup opens, so leaving forgoes
    // them. The save data is looked up at that moment, and the coins are paid even if the menu has
    // gone.
    Core::UI::AskInModelWindow(
        *menu.modelWindow, kRewardText, "Collect", "Leave",
        [ref] {
            if (auto* save = TowerDefense::Game::GameManager::instance())
                save->set_coinsCurrency(
                    Core::Economy::SaturatingAdd(save->coinsCurrency(), kRewardCoins));
            if (ref)
                ref->Back();
        },
        [ref] {
            if (ref)
                ref->Back();
        });
}

// Without an advertisement service the answer is false.
bool RewardVideoButton::CanShowRewardedAd() const {
    const _Vantrel::AdDisplayer* ads = _Vantrel::AdDisplayer::Instance();
    return ads && ads->CanShowRewardedAd();
}
