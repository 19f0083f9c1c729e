/*
 * Turns a claimed calendar day into a prize. The day is looked up in the calendar, its prize fills
 * the panel's image and text, the amount goes to the save data, and a reminder is scheduled last.
 * Panel parts that are not bound are skipped without affecting the payout.
 */
#include "Scripts/MyScripts/Rewards/DailyPrizeGrant.h"

#include "Scripts/Core/Economy/SaturatingMath.h"
#include "Scripts/MyScripts/Services/NotificationScheduler.h"
#include "Scripts/TowerDefense/Game/GameManager.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

void DailyPrizeGrant::OnClaimPrize(int day) {
    engine::DailyRewards& calendar = *dailyRewards;
    if (calendar.panelReward)
        calendar.panelReward->SetActive(true);
    const engine::DailyRewards::Reward* prize = calendar.GetReward(day);
    // A day without a prize ends the claim here, so no currency is paid and no reminder is
    // scheduled.
    if (!prize) {
        engine::Log::Error(fmt::format("[Daily prize] The calendar has no prize for day {}", day));
        return;
    }
    if (calendar.panelRewardImage)
        calendar.panelRewardImage->sprite = prize->sprite;
    if (calendar.panelRewardText) {
        // An amount below 1 is left out of the text: 50 with the unit "Coins" reads "You got 50
        // Coins!", while 0 reads "You got Coins!".
        calendar.panelRewardText->set_text(
            prize->reward >= 1 ? fmt::format("You got {} {}!", prize->reward, prize->unit)
                               : fmt::format("You got {}!", prize->unit));
    }
    if (auto* save = TowerDefense::Game::GameManager::instance()) {
        // The match is a case-sensitive substring, so "Gold Coins" pays coins, while every unit
        // without "Coins" in it pays gems.
        if (prize->unit.find("Coins") != std::string::npos)
            save->set_coinsCurrency(
                Core::Economy::SaturatingAdd(save->coinsCurrency(), prize->reward));
        else
            save->set_gemsCurrency(
                Core::Economy::SaturatingAdd(save->gemsCurrency(), prize->reward));
    }
    // The delay of 1440 minutes is 24 hours, counted from the claim.
    if (NotificationScheduler* scheduler = NotificationScheduler::Instance())
        scheduler->ScheduleNotifications(kReminderTitle, kReminderText, kReminderMinutes);
}
