/*
 * Checks for a ready ad at start to show the chest and again on opening, because readiness can
 * change in between; the reward event follows the ad call directly.
 */
#include "Scripts/MyScripts/Rewards/ChestReward.h"

#include "_Vantrel/Scripts/Services/AdDisplayer.h"

void ChestReward::Start() {
    const _Vantrel::AdDisplayer* ads = _Vantrel::AdDisplayer::Instance();
    if (ads && Chest)
        Chest->SetActive(ads->CanShowVideoAd());
}

void ChestReward::WatchVideoToOpenChest() {
    _Vantrel::AdDisplayer* ads = _Vantrel::AdDisplayer::Instance();
    if (!ads || !ads->CanShowVideoAd())
        return;
    ads->ShowIntersitialAd();
    invokeAfterWatchingVideo.Invoke();
}
