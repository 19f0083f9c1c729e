#pragma once
// Starts a group of scene-configured tweens together.

#include "engine/core/Component.h"
#include "engine/ui/TweenAnimation.h"

#include <vector>

class TweenAnimationGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::TweenAnimation>> tweenAnimations;

    /// Makes every tween that has none yet, ready to play, then plays them all, in order.
    void PlayAllAnimations();
    /// Does nothing.
    void RecreateAllAniamtions() {}
};
