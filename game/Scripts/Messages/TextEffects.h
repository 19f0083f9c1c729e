#pragma once
// Fades one label in or out, or types a text into it, on game time; one effect at a time, and
// starting one cancels the one before. It fades the label in as it starts and mutes the
// background music until its object goes.

#include "engine/core/Component.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Graphics.h"

#include <string>

class TextEffects : public engine::Component {
public:
    engine::Ref<engine::Text> textLabel;
    float fadeDuration = 2;
    /// Seconds between two typed characters.
    float typewriterSpeed = 0.1f;

    void Start() override;
    void OnDestroy() override;

    void StartFadeIn();
    void StartFadeOut();
    void StartTypewriterEffect(std::string targetText);
    /// Stops the running effect, leaving the label as it stands.
    void StopCurrentEffect();

private:
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    engine::Routine Typewriter(std::string targetText);

    engine::RoutineHandle currentEffect;
    /// The music this label muted, given its sound back when the label goes.
    engine::Ref<engine::AudioSource> m_MutedMusic;
};
