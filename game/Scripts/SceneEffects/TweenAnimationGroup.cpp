/*
 * Works in two passes so that the tweens are all created before the first one plays; an empty slot
 * is logged in the first pass and skipped silently in the second.
 */
#include "Scripts/SceneEffects/TweenAnimationGroup.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

void TweenAnimationGroup::PlayAllAnimations() {
    for (std::size_t i = 0; i < tweenAnimations.size(); ++i) {
        if (engine::TweenAnimation* tween = tweenAnimations[i].get())
            tween->CreateTween(false, true);
        else
            engine::Log::Warning(
                fmt::format("{}: tween {} is missing and left out", DebugName(), i));
    }
    for (const engine::Ref<engine::TweenAnimation>& tween : tweenAnimations) {
        if (tween)
            tween->Play();
    }
}
