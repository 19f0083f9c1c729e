/*
 * Works out when the next reward is due from one stored moment, which Utilities reads and writes;
 * no countdown is kept in memory.
 */
#include "_Vantrel/Scripts/Services/DailyRewardController.h"

#include "_Vantrel/Scripts/Services/Utilities.h"

#include "engine/core/Random.h"

#include <climits>

namespace _Vantrel {

engine::DateTime DailyRewardController::NextRewardTime() const {
    return Utilities::GetTime(NextRewardTimePPK, engine::DateTime::Now());
}

engine::TimeSpan DailyRewardController::TimeUntilReward() const {
    return NextRewardTime() - engine::DateTime::Now();
}

bool DailyRewardController::CanRewardNow() const {
    return TimeUntilReward() <= engine::TimeSpan{};
}

void DailyRewardController::ResetNextRewardTime() {
    const engine::TimeSpan interval = engine::TimeSpan::FromParts(
        rewardIntervalHours, rewardIntervalMinutes, rewardIntervalSeconds);
    // Counted from now, not from the old due moment: with a 6-hour interval, a reward due at 12:00
    // but reset at 15:00 is next due at 21:00.
    Utilities::StoreTime(NextRewardTimePPK, engine::DateTime::Now() + interval);
}

int DailyRewardController::GetRandomReward() const {
    // A maximum at the very top of the range is drawn as one below it rather than overflow.
    return engine::Random::Range(minRewardValue,
                                 maxRewardValue < INT_MAX ? maxRewardValue + 1 : INT_MAX);
}

}  // namespace _Vantrel
