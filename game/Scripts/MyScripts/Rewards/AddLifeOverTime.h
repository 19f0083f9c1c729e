#pragma once
// The lives label: refills the lives to 10 each time the lives timer comes due, and shows the
// time left while no lives are left, "FULL" at 10 lives and "10/10" in the frame of a refill.
// A disabled lives timer is ignored and the refill's button hidden.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <string>

class AddLifeOverTime : public engine::Component {
public:
    static constexpr int kFullLives = 10;

    engine::Ref<engine::Button> dailyRewardBtn;
    engine::Ref<engine::Text> dailyRewardBtnText;
    engine::Ref<engine::GameObject> rewardUI;

    void Update() override;
    /// Lives below 10 become 10; the timer starts a new interval.
    void GrabDailyReward();
    void ShowRewardUI(int /*reward*/) {}

private:
    void ShowText(const std::string& text);
    bool m_ReportedMissing = false;
};
