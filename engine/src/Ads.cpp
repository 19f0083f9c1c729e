/*
 * Stands in for an ad service: two file-wide flags say which ads are ready, and questions and
 * showings are announced as text events. A rewarded ad finishes later, through a routine that
 * calls the completion callback.
 */
#include "engine/Ads.h"

namespace engine::ads {
namespace {
bool s_InterstitialReady = true;
bool s_RewardedReady = true;

void Announce(const std::string& what) {
    if (AdManager::adEvent.HasListeners())
        AdManager::adEvent.Raise(what);
}
}  // namespace

void AdManager::SetReady(bool interstitial, bool rewarded) {
    s_InterstitialReady = interstitial;
    s_RewardedReady = rewarded;
}

bool AdManager::IsInterstitialReady() const {
    Announce(s_InterstitialReady ? "interstitial asked: ready" : "interstitial asked: none ready");
    return s_InterstitialReady;
}

void AdManager::ShowInterstitial() {
    if (s_InterstitialReady)
        Announce("interstitial shown");
}

bool AdManager::IsRewardedReady() const {
    Announce(s_RewardedReady ? "rewarded ad asked: ready" : "rewarded ad asked: none ready");
    return s_RewardedReady;
}

// Without a ready ad this returns silently: nothing is announced and `onComplete` is never called.
void AdManager::ShowRewarded(std::function<void()> onComplete) {
    if (!s_RewardedReady)
        return;
    Announce("rewarded ad shown");
    StartRoutine(CompleteNextFrame(std::move(onComplete)));
}

// Takes the callback by value, so the coroutine keeps its own copy across the wait.
Routine AdManager::CompleteNextFrame(std::function<void()> onComplete) {
    co_await NextFrame{};
    Announce("rewarded ad completed");
    if (onComplete)
        onComplete();
}

}  // namespace engine::ads
