/*
 * Runs each label effect as a routine that writes the alpha once a frame or the text once per
 * typing interval. The three starters first call StopCurrentEffect and then store the new handle,
 * so two routines never write the label together. Typing leaves the alpha as it stands.
 */
#include "Scripts/Messages/TextEffects.h"

#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Utf8.h"

#include <algorithm>

namespace {

double Now() {
    return engine::Engine::Current().time();
}

void SetAlpha(engine::Text& label, float alpha) {
    label.color.a = alpha;
}

}  // namespace

void TextEffects::Start() {
    StartFadeIn();
    if (auto* sound = _Vantrel::SoundManager::Instance(); sound && sound->bgmSource) {
        sound->bgmSource->set_mute(true);
        // Remembered only when muted here, so OnDestroy unmutes this source and no other.
        m_MutedMusic = sound->bgmSource;
    }
}

void TextEffects::OnDestroy() {
    // Else one label would silence the game for the rest of the run.
    if (m_MutedMusic)
        m_MutedMusic->set_mute(false);
}

void TextEffects::StartFadeIn() {
    StopCurrentEffect();
    currentEffect = StartRoutine(FadeIn());
}

void TextEffects::StartFadeOut() {
    StopCurrentEffect();
    currentEffect = StartRoutine(FadeOut());
}

void TextEffects::StartTypewriterEffect(std::string targetText) {
    StopCurrentEffect();
    currentEffect = StartRoutine(Typewriter(std::move(targetText)));
}

void TextEffects::StopCurrentEffect() {
    if (currentEffect)
        StopRoutine(currentEffect);
    currentEffect = {};
}

engine::Routine TextEffects::FadeIn() {
    const double start = Now();
    // With a duration of 2, the alpha is 0.25 after 0.5 s. A duration of 0 skips the loop, so
    // nothing is divided by zero.
    for (double elapsed = 0; elapsed < fadeDuration; elapsed = Now() - start) {
        SetAlpha(*textLabel, static_cast<float>(elapsed / fadeDuration));
        co_await engine::NextFrame{};
    }
    // The loop ends before writing a full 1, so the last step is set here.
    SetAlpha(*textLabel, 1);
}

engine::Routine TextEffects::FadeOut() {
    const double start = Now();
    // Fading from the current alpha avoids a jump after an interrupted fade-in: from 0.4, half-way
    // through it stands at 0.2.
    const float from = textLabel->color.a;
    for (double elapsed = 0; elapsed < fadeDuration; elapsed = Now() - start) {
        const float left = 1 - std::clamp(static_cast<float>(elapsed / fadeDuration), 0.0f, 1.0f);
        SetAlpha(*textLabel, from * left);
        co_await engine::NextFrame{};
    }
    SetAlpha(*textLabel, 0);
}

engine::Routine TextEffects::Typewriter(std::string targetText) {
    textLabel->set_text("");
    // One character more each interval, the whole text last; never half a character.
    std::size_t shown = 0;
    while (true) {
        textLabel->set_text(targetText.substr(0, shown));
        co_await engine::Seconds(typewriterSpeed);
        // Tested after the wait, so "ab" at 0.1 s shows nothing, then "a", then "ab", and ends at
        // 0.3 s.
        if (shown >= targetText.size())
            break;
        shown = engine::NextCharacterEnd(targetText, shown);
    }
}
