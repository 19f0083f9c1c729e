/*
 * Shows a level's result: the stars, a score and a coin reward, both partly random. SetStars fixes
 * the targets and pays the whole reward at once; the two routines it starts only animate the
 * numbers, so a count cut short does not change the payment. GiveReward pays and shows its amounts
 * without counting.
 */
#include "Scripts/TowerDefense/UI/ScorePanel.h"

#include "Scripts/Core/Economy/SaturatingMath.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace TowerDefense::UI {
namespace {

/// start + clamp(t / duration) x (end - start) in single precision, rounded half to even.
int Interpolate(int start, int end, float timer, float duration) {
    // CountUp calls this only while the timer is below the duration, so the divisor is above zero.
    // Counting from 0 to 3000, 0.5 of 2 seconds gives t = 0.25 and the value 750.
    const float t = std::clamp(timer / duration, 0.0f, 1.0f);
    const float span = static_cast<float>(Core::Economy::SaturatingSubtract(end, start));
    const float value = static_cast<float>(start) + t * span;
    // Near the int limits a float rounds past them, and converting that back is undefined.
    constexpr float kLowest = -2147483648.0f;     // -2^31
    constexpr float kHighest = 2147483520.0f;     // the largest float below 2^31
    const float rounded = std::nearbyint(value);  // the default rounding is half to even
    return static_cast<int>(std::clamp(rounded, kLowest, kHighest));
}

void Show(const engine::Ref<engine::Text>& text, int value) {
    if (text)
        text->set_text(std::to_string(value));
}

// Null after logging when there is no manager: the callers then skip the payment but still show
// their numbers.
Game::GameManager* SaveData() {
    Game::GameManager* save = Game::GameManager::instance();
    if (!save)
        engine::Log::Error(
            "[UI] The score panel pays its reward into the save data, which is missing");
    return save;
}

}  // namespace

void ScorePanel::SetStars(int stars) {
    if (stars <= 0)
        return;
    // The cap also limits the score and the reward: 5 stars with 3 images count as 3, and with no
    // images both targets are 0.
    const int n = std::min(stars, static_cast<int>(starImages.size()));
    for (int i = 0; i < n; ++i) {
        if (starImages[static_cast<std::size_t>(i)])
            starImages[static_cast<std::size_t>(i)]->sprite = achievedStarSprite;
    }
    targetScore = Core::Economy::SaturatingMultiply(n, engine::Random::Range(1000, 10000));
    targetReward = Core::Economy::SaturatingMultiply(n, engine::Random::Range(100, 1000));
    if (Game::GameManager* save = SaveData())
        save->set_coinsCurrency(Core::Economy::SaturatingAdd(save->coinsCurrency(), targetReward));
    // Both routines read the targets set above, so they may start only now.
    StartRoutine(CountReward());
    StartRoutine(CountScore());
}

void ScorePanel::GiveReward(int stars) {
    // Not capped by the number of star images, unlike SetStars: 3 stars pay 30000.
    const int amount = Core::Economy::SaturatingMultiply(stars, 10000);
    if (Game::GameManager* save = SaveData())
        save->set_coinsCurrency(Core::Economy::SaturatingAdd(save->coinsCurrency(), amount));
    Show(rewardText, amount);
    // For display only and independent of the stars: a draw of 2500 shows 2500000.
    Show(scoreText, engine::Random::Range(1000, 5000) * 1000);
}

engine::Routine ScorePanel::CountReward() {
    return CountUp(&currentReward, targetReward, rewardCountDuration, rewardText.get(), true,
                   &isCountingReward);
}

engine::Routine ScorePanel::CountScore() {
    return CountUp(&currentScore, targetScore, scoreCountDuration, scoreText.get(), false,
                   &isCountingScore);
}

// The pointers lead to the panel's own fields and are used again after each wait, so the panel
// must outlive the routine.
engine::Routine ScorePanel::CountUp(int* current, int end, float duration, engine::Text* text,
                                    bool coinSound, bool* counting) {
    *counting = true;
    float timer = 0;
    // A repeated count goes on from the number last reached, not from 0.
    const int start = *current;
    // Held as a Ref across frames, so that Show can skip a text destroyed during the count.
    const engine::Ref<engine::Text> label(text);
    while (timer < duration) {
        *current = Interpolate(start, end, timer, duration);
        Show(label, *current);
        if (auto* sound = _Vantrel::SoundManager::Instance(); sound && coinSound)
            sound->PlaySound(sound->coin);
        // Unscaled time keeps the count moving while the time scale is 0; on game time it would
        // stand still.
        timer += countOnRealTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    *current = end;
    // The loop ends without showing t = 1, so the exact target is shown here; a duration of 0
    // comes straight to this point.
    Show(label, *current);
    *counting = false;
}

}  // namespace TowerDefense::UI
