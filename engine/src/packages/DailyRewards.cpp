/*
 * Gives out prizes from a list that is walked day by day and starts over at its end. Awake
 * restores the time and day of the last claim from PlayerPrefs, Claim advances and saves both
 * before it tells its listeners, and Update shows the state on the button and the label. While no
 * time is set, there is nothing to wait for.
 */
#include "engine/packages/DailyRewards.h"

#include "engine/core/Engine.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace engine {

void DailyRewards::Awake() {
    const std::string stored = PlayerPrefs::GetString(kLastClaimKey);
    m_LastDay = PlayerPrefs::GetInt(kLastDayKey, 0);
    // Nothing stored means no claim yet, so it gets no warning; only a text that fails to parse
    // does.
    if (stored.empty())
        return;
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), binary);
    // The number must fill the whole text: "123x" parses as 123 but stops before the x, so it is
    // refused.
    if (error == std::errc() && end == stored.data() + stored.size())
        m_LastClaim = DateTime::FromBinary(binary, Engine::Current().clock().utcOffset());
    if (!m_LastClaim) {
        Log::Warning(fmt::format(
            "The daily rewards' last claim '{}' is not a date; a prize can be claimed now",
            Excerpt(stored)));
    }
}

TimeSpan DailyRewards::TimeUntilClaim() const {
    if (!m_LastClaim)
        return {};
    // An interval of 0 or less counts as no wait. The result turns negative once the interval has
    // passed.
    const TimeSpan interval =
        TimeSpan::FromSeconds(claimIntervalHours > 0 ? claimIntervalHours * 3600.0 : 0.0);
    return (*m_LastClaim + interval) - DateTime::Now();
}

int DailyRewards::NextDay() const {
    const int days = static_cast<int>(rewards.size());
    // With 7 rewards, day 3 leads to 4 and day 7 back to 1. A saved day of 0, or one past the end
    // of a shortened list, gives 1 too.
    return m_LastDay >= 1 && m_LastDay < days ? m_LastDay + 1 : 1;
}

const DailyRewards::Reward* DailyRewards::GetReward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards.size()))
        return nullptr;
    return &rewards[static_cast<std::size_t>(day - 1)];
}

bool DailyRewards::Claim() {
    if (!CanClaim() || rewards.empty())
        return false;
    const int day = NextDay();
    const DateTime now = DateTime::Now();
    m_LastClaim = now;
    m_LastDay = day;
    PlayerPrefs::SetString(kLastClaimKey,
                           std::to_string(now.ToBinary(Engine::Current().clock().utcOffset())));
    PlayerPrefs::SetInt(kLastDayKey, day);
    // A claim is never lost to a crash.
    PlayerPrefs::Save();
    // Handlers run last, so NextDay already names the day after this one when they ask.
    onClaimPrize.Invoke(day);
    return true;
}

void DailyRewards::Update() {
    const bool due = CanClaim();
    if (claimButton)
        claimButton->set_interactable(due && !rewards.empty());
    if (!statusText)
        return;
    if (due) {
        statusText->set_text("Your prize is ready!");
        return;
    }
    // Written every frame: formatted in place, so the label's buffer is reused.
    const TimeSpan left = TimeUntilClaim();
    char text[64];
    // Days are folded into the hours: 1 day and 2 hours read as 26.
    const auto written =
        fmt::format_to_n(text, sizeof text, "Next prize in {:02}:{:02}:{:02}",
                         left.Days() * 24 + left.Hours(), left.Minutes(), left.Seconds());
    // format_to_n reports the untruncated length, so it is capped at the buffer's size.
    statusText->set_text(std::string_view(text, std::min(written.size, sizeof text)));
}

}  // namespace engine
