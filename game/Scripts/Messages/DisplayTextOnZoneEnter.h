#pragma once
// A zone that, when the player's animal walks in, plays its messages one after another on a
// label (fade in, stand, fade out), then raises onDialoguesFinished and waits for the next
// entry.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphics.h"

#include <string>
#include <vector>

class DisplayTextOnZoneEnter : public engine::Component {
public:
    engine::Ref<engine::Text> displayText;
    std::vector<std::string> messagesToShow;
    /// Seconds a message stands at full view.
    float displayDuration = 4;
    float fadeDuration = 1;
    engine::EventList<> onDialoguesFinished;
    /// True while a sequence runs.
    bool alreadyDisplayed = false;
    int currentMessageIndex = 0;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine ShowMessages();
};
