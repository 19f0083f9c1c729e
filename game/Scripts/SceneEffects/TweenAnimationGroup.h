#pragma once
// Starts a group of scene-configured tweens together.

#include "engine/Component.h"
#include "engine/TweenAnimation.h"

#include <vector>

class TweenAnimationGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::TweenAnimation>> tweenAnimations;

    /// Makes every tween that has none yet, ready to play, then plays them all, in order.
    void PlayAllAnimations();
    /// Does nothing.
    void RecreateAllAniamtions() {}
};
