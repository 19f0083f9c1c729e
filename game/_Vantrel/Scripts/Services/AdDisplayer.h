#pragma once
// The long-lived holder of the ad-mediation layer: asks whether an interstitial or a rewarded
// ad is ready and has it shown. Ads are shown only when the player asks for one.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Ads.h"

namespace _Vantrel {

class AdDisplayer : public engine::Component {
public:
    static AdDisplayer* Instance() { return s_Instance.get(); }

    engine::Ref<engine::ads::AdManager> adManager;

    static inline engine::Event<> CompleteRewardedAdToRecoverLostGame;
    static inline engine::Event<> CompleteRewardedAdToEarnCoins;

    void Awake() override;

    /// An interstitial is ready (despite the name).
    bool CanShowVideoAd() const { return adManager->IsInterstitialReady(); }
    void ShowIntersitialAd() { adManager->ShowInterstitial(); }
    bool CanShowRewardedAd() const { return adManager->IsRewardedReady(); }
    void ShowRewardedAdToRecoverLostGame();
    void ShowRewardedAdToEarnCoins();

private:
    /// Shows a rewarded ad when one is ready; its completion raises `completed`.
    void ShowRewardedAdRaising(engine::Event<>& completed);

    static inline engine::Ref<AdDisplayer> s_Instance;
};

}  // namespace _Vantrel
