#pragma once
// The ad-mediation layer's stand-in: interstitial and rewarded ads, each with a ready flag and
// a show call. A rewarded ad's completion arrives on the main thread a frame later. Which ads
// are ready is a setting (the program's `--ads`, the scenario step `ads`); every ask and show
// is announced on `adEvent` for the trace.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace engine::ads {

class AdManager : public Component {
public:
    bool IsInterstitialReady() const;
    void ShowInterstitial();
    bool IsRewardedReady() const;
    /// Shows a rewarded ad when one is ready; `onComplete` runs in the next frame. Nothing
    /// happens when none is ready.
    void ShowRewarded(std::function<void()> onComplete);

    /// Whether ads of each kind are ready, for every manager.
    static void SetReady(bool interstitial, bool rewarded);

    static inline Event<const std::string&> adEvent;

private:
    Routine CompleteNextFrame(std::function<void()> onComplete);
};

}  // namespace engine::ads
