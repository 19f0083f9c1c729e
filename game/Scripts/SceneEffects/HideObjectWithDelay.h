#pragma once
// Hides an object some seconds of game time after it is asked to, and says that it did.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class HideObjectWithDelay : public engine::Component {
public:
    engine::EventList<> onHidingObject;
    float delay = 5;

    /// After `delay`, hides `target` and raises onHidingObject; nothing if it is gone by then.
    /// Each call waits on its own.
    void HideObject(engine::GameObject& target);

private:
    engine::Routine HideAfterDelay(engine::Ref<engine::GameObject> target);
};
