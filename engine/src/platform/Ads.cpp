/*
 * Keeps the readiness of two kinds of ad as flags in the current platform's state and reports
 * queries, showings and completions as text events. SetReady feeds the flags, and the showing
 * methods do nothing while theirs is unset. A rewarded ad completes through a routine one frame
 * after it is shown.
 */
#include "engine/platform/Ads.h"

#include "platform/PlatformState.h"

namespace engine::ads {
namespace {
detail::AdsState& State() {
    return detail::CurrentPlatform().ads;
}

void Announce(const std::string& what) {
    if (AdManager::adEvent.HasListeners())
        AdManager::adEvent.Raise(what);
}
}  // namespace

void AdManager::SetReady(bool interstitial, bool rewarded) {
    State().interstitialReady = interstitial;
    State().rewardedReady = rewarded;
}

bool AdManager::IsInterstitialReady() const {
    const bool ready = State().interstitialReady;
    Announce(ready ? "interstitial asked: ready" : "interstitial asked: none ready");
    return ready;
}

void AdManager::ShowInterstitial() {
    if (State().interstitialReady)
        Announce("interstitial shown");
}

bool AdManager::IsRewardedReady() const {
    const bool ready = State().rewardedReady;
    Announce(ready ? "rewarded ad asked: ready" : "rewarded ad asked: none ready");
    return ready;
}

void AdManager::ShowRewarded(std::function<void()> onComplete) {
    // Without a ready ad, onComplete is dropped and never runs.
    if (!State().rewardedReady)
        return;
    Announce("rewarded ad shown");
    StartRoutine(CompleteNextFrame(std::move(onComplete)));
}

// Taking the callback by value lets the coroutine own it across the wait.
Routine AdManager::CompleteNextFrame(std::function<void()> onComplete) {
    co_await NextFrame{};
    Announce("rewarded ad completed");
    if (onComplete)
        onComplete();
}

}  // namespace engine::ads
