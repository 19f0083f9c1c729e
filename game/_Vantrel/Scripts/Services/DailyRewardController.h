#pragma once
// The lives timer: the moment the next lives refill is due, kept in the preference store. It
// lives in the scene that holds it (not kept across scene loads); the first timer of a scene
// stays and a later one is destroyed at the end of its frame.

#include "Scripts/Core/Utilities/Singleton.h"

#include "engine/core/Clock.h"

namespace _Vantrel {

class DailyRewardController : public Core::Utilities::Singleton<DailyRewardController> {
public:
    static constexpr const char* NextRewardTimePPK = "QORVA_NEXT_DAILY_REWARD_TIME";

    static DailyRewardController* Instance() { return instance(); }

    /// When set, the lives refill ignores the timer.
    bool disable = false;
    int rewardIntervalHours = 6;
    int rewardIntervalMinutes = 0;
    int rewardIntervalSeconds = 0;
    int minRewardValue = 20;
    int maxRewardValue = 50;

    /// The stored due moment, or now when none is stored.
    engine::DateTime NextRewardTime() const;
    /// Negative once the due moment has passed.
    engine::TimeSpan TimeUntilReward() const;
    bool CanRewardNow() const;
    /// The next refill is due one interval from now; written to disk at once.
    void ResetNextRewardTime();
    /// A whole number from minRewardValue to maxRewardValue, both included.
    int GetRandomReward() const;
};

}  // namespace _Vantrel
