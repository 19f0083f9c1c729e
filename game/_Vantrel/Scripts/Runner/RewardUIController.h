#pragma once
// The reward panel: a gift box shakes, grows and opens onto the reward, which counts up with a
// tick per unit before the congratulation shows. It refuses a second reward, or closing, until
// the whole show is over.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphics.h"

namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

namespace _Vantrel {

class RewardUIController : public engine::Component {
public:
    engine::Ref<engine::GameObject> animatedGiftBox;
    engine::Ref<engine::GameObject> congratsText;
    engine::Ref<engine::GameObject> sunburst;
    /// Carries the animator whose "Reward" trigger celebrates.
    engine::Ref<engine::GameObject> reward;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;
    bool isRewarding = false;

    // Bound in scene data.
    void Reward(int rewardValue);
    void Close();

private:
    engine::Routine CRReward(int rewardValue);
};

}  // namespace _Vantrel
