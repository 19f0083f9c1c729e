/*
 * Moves the game between its first scenes by background load, by elapsed time or at the end of a
 * video.
 */
#include "Scripts/MyScripts/SceneLoading.h"

#include "engine/core/Time.h"

void LoadingLevelWithLoadSlider::Load() {
    StartRoutine(LoadRoutine());
}

engine::Routine LoadingLevelWithLoadSlider::LoadRoutine() {
    co_await engine::NextFrame{};
    progress = engine::SceneManager::LoadSceneAsync("MainMenu");
    // When no load could be started, the routine ends and the slider stays as it was.
    if (!progress)
        co_return;
    // The loaded scene is held back until progress reaches 0.9 or ClickToLoadScene releases it
    // earlier.
    progress->set_allowSceneActivation(false);
    while (!progress->isDone()) {
        loadingSlider->set_value(progress->progress());
        if (progress->progress() >= 0.9f)
            progress->set_allowSceneActivation(true);
        co_await engine::NextFrame{};
    }
}

void LoadingLevelWithLoadSlider::ClickToLoadScene() {
    if (progress)
        progress->set_allowSceneActivation(true);
}

void SceneLoaderWithTime::Update() {
    // Summing frame times makes the delay independent of the frame rate.
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime >= delayTime)
        engine::SceneManager::LoadScene(sceneNameToLoad);
}

void videoPlayerCode::OnEnable() {
    m_EndReached = video->loopPointReached.Subscribe(
        [](engine::VideoPlayer&) { engine::SceneManager::LoadScene("baby_wolf1"); });
}
