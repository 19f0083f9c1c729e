#pragma once
// The stars, score and coin reward of an end-of-level screen: the reward is banked at once,
// then both numbers count up on screen over two seconds.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphics.h"

#include <vector>

namespace TowerDefense::UI {

class ScorePanel : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> starImages;
    engine::Ref<engine::Sprite> achievedStarSprite;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> rewardText;
    int targetReward = 0;
    int currentReward = 1;
    float rewardCountDuration = 2;
    int targetScore = 0;
    int currentScore = 1;
    float scoreCountDuration = 2;
    bool isCountingReward = false;
    bool isCountingScore = false;
    /// Counts on the frames' real time instead of game time: for a screen that stops the game.
    bool countOnRealTime = false;

    /// Shows the stars, pays stars x a random 100..999 coins and counts score and reward up.
    void SetStars(int stars);
    /// Pays stars x 10000 coins at once, without a count-up.
    void GiveReward(int stars);

    engine::Routine CountReward();
    engine::Routine CountScore();

private:
    /// Counts `*current` up to `end` over `duration` seconds of game time (real time with
    /// `countOnRealTime`), one step a frame.
    engine::Routine CountUp(int* current, int end, float duration, engine::Text* text,
                            bool coinSound, bool* counting);
};

}  // namespace TowerDefense::UI
