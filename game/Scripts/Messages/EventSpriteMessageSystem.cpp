/*
 * Answers a level-up with a sound at once and a picture that pops in later. OnLevelUp starts two
 * independent routines, one leading to ShowMessage and one to Shrink. ShowMessage also queues a
 * delayed hide of its own, and both ways out scale the image to zero and then clear its sprite.
 */
#include "Scripts/Messages/EventSpriteMessageSystem.h"

#include "Scripts/OpenWorldSystem/LevelAndXpSystem/InfiniteLevelUpSystem.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Tween.h"

#include <fmt/format.h>

namespace {

constexpr float kPopSeconds = 0.5f;

}  // namespace

void EventSpriteMessageSystem::Start() {
    eventImage->sprite = nullptr;
    eventImage->transform().set_localScale(initialScale);
}

void EventSpriteMessageSystem::OnEnable() {
    m_LevelUp = InfiniteLevelUpSystem::LevelUpActionEvent.Subscribe([this] { OnLevelUp(); });
}

void EventSpriteMessageSystem::ShowMessage(engine::Ref<engine::Sprite> sprite) {
    eventImage->sprite = sprite;
    // Puts the scale back first, so the bounce starts from initialScale whatever size an earlier
    // tween left.
    eventImage->transform().set_localScale(initialScale);
    engine::ScaleTo(eventImage->transform(), engine::Vector3::one(), kPopSeconds,
                    engine::Ease::OutBounce);
    DelayedHide();
}

void EventSpriteMessageSystem::DelayedHide() {
    // The callback holds its own Ref to the image instead of the component, and tests it because
    // the image may be destroyed before the tween ends.
    const engine::Ref<engine::Image> image = eventImage;
    engine::ScaleTo(image->transform(), engine::Vector3::zero(), kPopSeconds)
        .SetDelay(messageDuration)
        .OnComplete([image] {
            if (image)
                image->sprite = nullptr;
        });
}

void EventSpriteMessageSystem::Shrink() {
    const engine::Ref<engine::Image> image = eventImage;
    engine::ScaleTo(image->transform(), engine::Vector3::zero(), kPopSeconds).OnComplete([image] {
        if (image)
            image->sprite = nullptr;
    });
}

void EventSpriteMessageSystem::OnLevelUp() {
    if (sprites.empty()) {
        engine::Log::Warning(
            fmt::format("{} has no pictures: the level-up shows none", DebugName()));
    } else {
        // Shows the first picture, however many are listed.
        StartRoutine(ShowAfter(sprites.front(), 3));
    }
    if (auto* sound = _Vantrel::SoundManager::Instance())
        sound->PlaySound(sound->rewarded, false, true, 1);
    // Both waits count from the level-up, so this shrink begins about 5 - 3 = 2 s after the
    // picture starts to pop in.
    if (!sprites.empty())
        StartRoutine(ShrinkAfter(5));
}

// The sprite is taken by value, so the routine keeps its own Ref across the wait even if sprites
// changes.
engine::Routine EventSpriteMessageSystem::ShowAfter(engine::Ref<engine::Sprite> sprite,
                                                    float delay) {
    co_await engine::Seconds(delay);
    ShowMessage(sprite);
}

engine::Routine EventSpriteMessageSystem::ShrinkAfter(float delay) {
    co_await engine::Seconds(delay);
    Shrink();
}
