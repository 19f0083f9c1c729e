#pragma once
// The open world's experience and level system. Only its level-up event is here so far: the
// level-up picture listens to it.

#include "engine/Component.h"
#include "engine/Event.h"

class InfiniteLevelUpSystem : public engine::Component {
public:
    /// Raised once for every level gained, only when it has listeners.
    static inline engine::Event<> LevelUpActionEvent;
};
