/*
 * Keeps one ad service across scene loads and turns the end of a rewarded ad into one of two
 * static events, so listeners can tell which reward was earned.
 */
#include "_Vantrel/Scripts/Services/AdDisplayer.h"

#include "engine/core/Engine.h"

namespace _Vantrel {

void AdDisplayer::Awake() {
    if (s_Instance) {
        engine::Destroy(gameObject());  // the first service stays
        return;
    }
    s_Instance = engine::Ref<AdDisplayer>(*this);
    engine::DontDestroyOnLoad(gameObject());
}

void AdDisplayer::ShowRewardedAdRaising(engine::Event<>& completed) {
    if (!adManager->IsRewardedReady())
        return;
    // The callback holds a reference until the ad completes, so `completed` must outlive this
    // call; both callers pass static events.
    adManager->ShowRewarded([&completed] {
        if (completed.HasListeners())
            completed.Raise();
    });
}

void AdDisplayer::ShowRewardedAdToRecoverLostGame() {
    ShowRewardedAdRaising(CompleteRewardedAdToRecoverLostGame);
}

void AdDisplayer::ShowRewardedAdToEarnCoins() {
    ShowRewardedAdRaising(CompleteRewardedAdToEarnCoins);
}

}  // namespace _Vantrel
