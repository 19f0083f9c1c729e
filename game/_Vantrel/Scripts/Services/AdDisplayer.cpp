#include "_Vantrel/Scripts/Services/AdDisplayer.h"

#include "engine/Engine.h"

namespace _Vantrel {

void AdDisplayer::Awake() {
    if (s_Instance) {
        engine::Destroy(gameObject());  // the first service stays
        return;
    }
    s_Instance = engine::Ref<AdDisplayer>(*this);
    engine::DontDestroyOnLoad(gameObject());
}

void AdDisplayer::ShowRewardedAdToRecoverLostGame() {
    if (!adManager->IsRewardedReady())
        return;
    adManager->ShowRewarded([] {
        if (CompleteRewardedAdToRecoverLostGame.HasListeners())
            CompleteRewardedAdToRecoverLostGame.Raise();
    });
}

void AdDisplayer::ShowRewardedAdToEarnCoins() {
    if (!adManager->IsRewardedReady())
        return;
    adManager->ShowRewarded([] {
        if (CompleteRewardedAdToEarnCoins.HasListeners())
            CompleteRewardedAdToEarnCoins.Raise();
    });
}

}  // namespace _Vantrel
