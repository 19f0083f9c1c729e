#pragma once
// A stand-in for the mission end screen: when the level is won it records three stars for the
// level of the scene and pays a small coin reward, so progress shows in the save file.

#include "engine/Component.h"
#include "engine/Event.h"

namespace scenes {

class DemoLevelEnd : public engine::Component {
public:
    int stars = 3;
    int coinReward = 25;

    void Start() override;
    void OnDisable() override { m_Completed.Reset(); }

private:
    void RecordWin();
    engine::Subscription m_Completed;
};

}  // namespace scenes
