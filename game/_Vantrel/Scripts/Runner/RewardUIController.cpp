/*
 * Runs the reward show as one coroutine spread over many frames. Reward starts it, and isRewarding
 * is set by its first step and cleared by its last; meanwhile Reward and Close return without
 * effect. Scene objects are tested before each use, so a missing one drops out of the show without
 * stopping it.
 */
#include "_Vantrel/Scripts/Runner/RewardUIController.h"

#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace _Vantrel {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get())
        o->SetActive(shown);
}

// The slot is a pointer to member, so a caller can name a sound without a manager existing; it is
// resolved only once an instance is found.
void Play(Sound SoundManager::*slot) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(sound->*slot);
}

}  // namespace

void RewardUIController::Reward(int rewardValue) {
    if (isRewarding)
        return;
    StartRoutine(CRReward(rewardValue));
}

engine::Routine RewardUIController::CRReward(int rewardValue) {
    isRewarding = true;
    SetShown(congratsText, false);
    SetShown(reward, false);
    SetShown(sunburst, false);
    SetShown(animatedGiftBox, true);
    // This raw pointer outlives many waits, so each later use tests animatedGiftBox again in case
    // the object has gone in between.
    engine::Transform* box = animatedGiftBox ? &animatedGiftBox->transform() : nullptr;

    const float shakeStart = engine::Time::time();
    while (engine::Time::time() - shakeStart < 2) {
        if (box && animatedGiftBox) {
            box->set_localRotation(
                engine::Quaternion::Euler({0, 0, engine::Random::Range(-10.0f, 10.0f)}));
            box->set_localScale({engine::Random::Range(0.9f, 1.3f),
                                 engine::Random::Range(0.9f, 1.3f),
                                 engine::Random::Range(0.9f, 1.3f)});
        }
        co_await engine::Seconds(0.07);
    }

    const engine::Vector3 grown{20, 20, 20};
    // Growth starts from the last random shake scale, so the box does not jump.
    const engine::Vector3 s0 = box && animatedGiftBox ? box->localScale() : engine::Vector3::one();
    const float growStart = engine::Time::time();
    while (engine::Time::time() - growStart < 0.15f) {
        const float elapsed = engine::Time::time() - growStart;
        // The loop ends at 0.15 s of a 0.2 s ramp: from scale 1 the box is hidden at about 15,
        // three quarters of the way to 20.
        if (box && animatedGiftBox)
            box->set_localScale(s0 + (grown - s0) * std::clamp(elapsed / 0.2f, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }

    SetShown(animatedGiftBox, false);
    SetShown(reward, true);
    // Counting waits at least 0.03 s per unit, so 100 units take 3 s or more. Zero or a negative
    // value skips the loop and leaves the text as it was.
    for (int i = 1; i <= rewardValue; ++i) {
        if (rewardText)
            rewardText->set_text(std::to_string(i));
        Play(&SoundManager::tick);
        co_await engine::Seconds(0.03);
    }

    co_await engine::Seconds(0.2);
    Play(&SoundManager::rewarded);
    SetShown(congratsText, true);
    SetShown(sunburst, true);
    if (engine::GameObject* celebration = reward.get()) {
        if (auto* animator = celebration->GetComponent<engine::Animator>())
            animator->SetTrigger("Reward");
        else
            engine::Log::Warning("[Runner] The reward has no animator to celebrate with");
    }
    co_await engine::Seconds(3);
    isRewarding = false;
}

void RewardUIController::Close() {
    if (isRewarding)
        return;
    gameObject().SetActive(false);
    if (auto* menu = mainMenu.get())
        menu->Back();
    else
        engine::Log::Error(fmt::format("[Runner] {} has no menu to go back to", DebugName()));
}

}  // namespace _Vantrel
