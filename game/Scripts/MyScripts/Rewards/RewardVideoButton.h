#pragma once
// A reward button: when an interstitial is ready it shows one and offers 500 coins in the
// menu's popup window at once, without waiting for the ad to close.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Controls.h"

namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

class RewardVideoButton : public engine::Component {
public:
    static constexpr const char* kRewardText = "YOU HAVE BEEN REWARED WITH 500 COINS";
    static constexpr int kRewardCoins = 500;

    /// Not raised.
    engine::EventList<> callback;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;

    /// Nothing happens while no interstitial is ready.
    void WatchRewardAd();
    /// "Collect" adds the coins and goes back to the page below the popup; "Leave" only goes
    /// back.
    void GiveRewardCoins();
    bool CanShowRewardedAd() const;
};
