#include "Scripts/TowerDefense/UI/LoadingMenu.h"

#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

namespace TowerDefense::UI {
namespace {

// A single-precision value as the game shows it: seven significant digits and no trailing
// zeros, so a progress of 0.3 reads "30" rather than its nearest float "29.999998".
std::string FloatText(float value) {
    return fmt::format("{:.7g}", value);
}

}  // namespace

void LoadingMenu::Load(const std::string& levelName) {
    mainMenu->ShowLoadingMenu();
    StartRoutine(LoadRoutine(levelName));
}

engine::Routine LoadingMenu::LoadRoutine(std::string levelName) {
    co_await engine::NextFrame{};
    progress = engine::SceneManager::LoadSceneAsync(levelName);
    if (!progress)
        co_return;  // the engine logged the unknown scene
    progress->set_allowSceneActivation(false);
    engine::Log::Info("Pro :" + FloatText(progress->progress()));
    while (!progress->isDone()) {
        loadingText->set_text("Loading progress: " + FloatText(progress->progress() * 100.0f) +
                              "%");
        loadingSlider->set_value(progress->progress());
        if (progress->progress() >= 0.9f)
            progress->set_allowSceneActivation(true);
        co_await engine::NextFrame{};
    }
}

void LoadingMenu::ClickToLoadScene() {
    if (progress)
        progress->set_allowSceneActivation(true);
}

void LoadingMenu::Start() {
    if (gameTips.empty())
        return;  // the tip text keeps what it shows
    gameTipsText->set_text(gameTips[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(gameTips.size())))]);
}

}  // namespace TowerDefense::UI
