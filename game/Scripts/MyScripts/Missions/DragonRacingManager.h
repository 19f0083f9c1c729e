#pragma once
// A race start: counts down on a label while the player's input is held, shows "GO!", and
// hands the input back one second later.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/packages/animal/InputEvents.h"
#include "engine/ui/Graphics.h"

class DragonRacingManager : public engine::Component {
public:
    // Editor data.
    engine::Ref<engine::Text> CountdownTimetxt;
    /// Seconds to count; counted down in place.
    int CountdownTime = 3;
    /// The scene's input component, found at start.
    engine::Ref<engine::animal::SceneInput> _inputRig;

    void Start() override;

private:
    engine::Routine Countdown();
    /// Shows the count, or "GO!" once it is over.
    void ShowCount();
};
