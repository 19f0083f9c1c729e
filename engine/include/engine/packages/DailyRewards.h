#pragma once
// The daily-reward calendar's stand-in (a package component): a row of day prizes, claimed one
// per claim interval, the first at once. A claim raises `onClaimPrize` with the day (from 1)
// and moves on to the next day, from the first again after the last. Its claim button takes
// clicks only while a claim is due and its status text says when the next one is; the last
// claim and its day are kept in the preference store.

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class DailyRewards : public Component {
public:
    struct Reward {
        /// The prize's name, such as "Coins".
        std::string unit;
        int reward = 0;
        Ref<Sprite> sprite;
    };

    static constexpr const char* kLastClaimKey = "DailyRewardsLastClaim";
    static constexpr const char* kLastDayKey = "DailyRewardsLastDay";

    std::vector<Reward> rewards;
    float claimIntervalHours = 24;
    Ref<Button> claimButton;
    Ref<Text> statusText;
    // The prize panel, shown by whoever handles a claim.
    Ref<GameObject> panelReward;
    Ref<Text> panelRewardText;
    Ref<Image> panelRewardImage;
    EventList<int> onClaimPrize;

    bool CanClaim() const { return TimeUntilClaim() <= TimeSpan{}; }
    /// Zero or less once a claim is due.
    TimeSpan TimeUntilClaim() const;
    /// The day the next claim pays, from 1.
    int NextDay() const;
    /// The prize of a day from 1, or nullptr for a day the calendar does not have.
    const Reward* GetReward(int day) const;
    /// Claims the next day's prize when one is due; false (and nothing happens) otherwise.
    bool Claim();

    /// Reads the last claim from the preference store.
    void Awake() override;
    /// The claim button and the status text follow the timer.
    void Update() override;

private:
    std::optional<DateTime> m_LastClaim;
    int m_LastDay = 0;
};

}  // namespace engine
