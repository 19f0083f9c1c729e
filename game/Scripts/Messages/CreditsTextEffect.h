#pragma once
// Rolls the credits on one label, a line at a time (fade in, hold, fade out, pause), and then
// shows the loading object.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphics.h"

#include <string>
#include <vector>

class CreditsTextEffect : public engine::Component {
public:
    std::vector<std::string> creditsTexts;
    engine::Ref<engine::Text> displayText;
    float fadeInDuration = 2;
    float holdDuration = 2;
    float fadeOutDuration = 2;
    engine::Ref<engine::GameObject> loadingLevel;

    void Start() override;

private:
    engine::Routine RollCredits();

    /// The label's colour at the start: each line fades in to it.
    engine::Color m_FullColor;
};
