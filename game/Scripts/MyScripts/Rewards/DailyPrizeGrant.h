#pragma once
// The daily-reward calendar's claim handler: shows the claimed prize on the calendar's panel,
// adds it to the coins (a prize named with "Coins") or the gems, and schedules a reminder for
// the next day.

#include "engine/core/Component.h"
#include "engine/packages/DailyRewards.h"

class DailyPrizeGrant : public engine::Component {
public:
    static constexpr const char* kReminderTitle = "\xF0\x9F\x90\xBA Brackenholt Alert!";
    static constexpr const char* kReminderText = "Your Daily Reward is ready to collect!";
    static constexpr int kReminderMinutes = 1440;

    engine::Ref<engine::DailyRewards> dailyRewards;

    /// Bound to the calendar's claim event.
    void OnClaimPrize(int day);
};
