/*
 * Each frame tries three things in order: hide the button of a disabled timer, refill the lives
 * when the timer is due, or update the label. The first two end the frame. With 1 to 9 lives and
 * no refill due, the label keeps its last text.
 */
#include "Scripts/MyScripts/Rewards/AddLifeOverTime.h"

#include "Scripts/TowerDefense/Game/GameManager.h"
#include "_Vantrel/Scripts/Services/DailyRewardController.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

using _Vantrel::DailyRewardController;
using TowerDefense::Game::GameManager;

void AddLifeOverTime::Update() {
    DailyRewardController* timer = DailyRewardController::Instance();
    GameManager* save = GameManager::instance();
    if (!timer || !save) {
        // Update runs every frame, so the flag limits this error to one log line per component.
        if (!m_ReportedMissing) {
            engine::Log::Error(
                fmt::format("[Lives] {} needs the lives timer and the save-data "
                            "manager; the lives do not refill",
                            DebugName()));
            m_ReportedMissing = true;
        }
        return;
    }
    if (timer->disable) {
        // A disabled timer offers no refill, so nothing is left to press.
        if (dailyRewardBtn && dailyRewardBtn->gameObject().activeSelf())
            dailyRewardBtn->gameObject().SetActive(false);
        return;
    }
    if (timer->CanRewardNow()) {
        GrabDailyReward();
        ShowText("10/10");
        engine::Log::Info("10/10");
        return;
    }
    if (save->lifeCurrency() <= 0) {
        const engine::TimeSpan left = timer->TimeUntilReward();
        // Each part is padded to two digits: 5 minutes and 7 seconds left reads 00:05:07.
        const std::string text =
            fmt::format("{:02}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds());
        ShowText(text);
        engine::Log::Info(text);
    }
    if (save->lifeCurrency() > 9)
        ShowText("FULL");
}

void AddLifeOverTime::GrabDailyReward() {
    // Lives are set rather than added, so 3 become 10, not 13. The timer restarts below even when
    // the lives were already full or there is no save data.
    if (GameManager* save = GameManager::instance(); save && save->lifeCurrency() <= 9)
        save->set_lifeCurrency(kFullLives);
    if (DailyRewardController* timer = DailyRewardController::Instance())
        timer->ResetNextRewardTime();
}

void AddLifeOverTime::ShowText(const std::string& text) {
    if (dailyRewardBtnText)
        dailyRewardBtnText->set_text(text);
}
