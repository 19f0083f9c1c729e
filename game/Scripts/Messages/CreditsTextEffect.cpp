/*
 * Fades credit lines through one label, then activates an object. Start saves the label's colour
 * before the routine alters it, and RollCredits blends between that colour and its transparent
 * twin.
 */
#include "Scripts/Messages/CreditsTextEffect.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace {

// Does not limit t itself; the callers clamp it to 0..1.
engine::Color Blend(engine::Color from, engine::Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace

void CreditsTextEffect::Start() {
    m_FullColor = displayText->color;
    StartRoutine(RollCredits());
}

engine::Routine CreditsTextEffect::RollCredits() {
    engine::Color clear = m_FullColor;
    clear.a = 0;
    for (const std::string& line : creditsTexts) {
        displayText->set_text(line);
        // The line: in, hold, out; then the pause before the next one.
        const double start = engine::Engine::Current().time();
        double elapsed = 0;
        while (elapsed < fadeInDuration) {
            // Measured after the loop test, so the last pass reaches the end: with a duration of 2
            // and 2.01 s gone, t is clamped to 1. A duration of 0 skips the loop and its division.
            elapsed = engine::Engine::Current().time() - start;
            const float t = std::clamp(static_cast<float>(elapsed / fadeInDuration), 0.0f, 1.0f);
            displayText->color = Blend(clear, m_FullColor, t);
            co_await engine::NextFrame{};
        }
        co_await engine::Seconds(holdDuration);
        const double outStart = engine::Engine::Current().time();
        elapsed = 0;
        while (elapsed < fadeOutDuration) {
            elapsed = engine::Engine::Current().time() - outStart;
            const float t = std::clamp(static_cast<float>(elapsed / fadeOutDuration), 0.0f, 1.0f);
            displayText->color = Blend(m_FullColor, clear, t);
            co_await engine::NextFrame{};
        }
        // At the defaults a line takes about 2 + 2 + 2 + 2 = 8 s.
        co_await engine::Seconds(holdDuration);
    }
    co_await engine::Seconds(2);
    loadingLevel->SetActive(true);
}
