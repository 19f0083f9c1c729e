#pragma once
// A stand-in objective for the first mission: it registers itself when the level starts and
// reports itself done after a set time. Scene data binds both lists to the level manager.

#include "engine/Component.h"
#include "engine/Event.h"

namespace scenes {

class DemoObjective : public engine::Component {
public:
    float secondsToComplete = 1;
    engine::EventList<> registered;
    engine::EventList<> completed;

    void Start() override;

private:
    engine::Routine CompleteAfterDelay();
};

}  // namespace scenes
