#pragma once
// A lifetime for an effect or a passing object: `time` seconds of game time after it is switched
// on, `death` is raised and the object goes back to its pool (or is destroyed when it came from
// none). Switching it off stops the count; switching it on starts it again from 0.

#include "Scripts/Core/Utilities/Timer.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace TowerDefense::Towers {

class SelfDestroyTimer : public engine::Component {
public:
    float time = 5;
    Core::Utilities::Timer timer{5, [this] { OnTimeEnd(); }};
    engine::EventList<> death;

    void OnEnable() override;
    void Update() override;

protected:
    virtual void OnTimeEnd();

private:
    bool m_Ended = false;
};

}  // namespace TowerDefense::Towers
