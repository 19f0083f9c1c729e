#pragma once
// Pops a picture up and shrinks it away again after a while; three seconds after each level-up
// of the open world it does so by itself with its first picture, and plays the reward sound.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphics.h"

#include <vector>

class EventSpriteMessageSystem : public engine::Component {
public:
    engine::Ref<engine::Image> eventImage;
    /// Seconds a shown picture stands before it shrinks.
    float messageDuration = 2;
    engine::Vector3 initialScale{0, 0, 0};
    /// The level-up picture is the first.
    std::vector<engine::Ref<engine::Sprite>> sprites;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override { m_LevelUp.Reset(); }

    void ShowMessage(engine::Ref<engine::Sprite> sprite);

private:
    void OnLevelUp();
    void DelayedHide();
    /// Shrinks the picture to nothing over 0.5 s, then takes its sprite off.
    void Shrink();
    engine::Routine ShowAfter(engine::Ref<engine::Sprite> sprite, float delay);
    engine::Routine ShrinkAfter(float delay);

    engine::Subscription m_LevelUp;
};
