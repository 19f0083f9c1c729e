#include "Scripts/TowerDefense/UI/PauseMenu.h"

#include "Scripts/TowerDefense/Game/GameManager.h"
#include "_Vantrel/Scripts/GameManager.h"

#include "engine/Scene.h"

namespace TowerDefense::UI {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

void PauseMenu::Awake() {
    pauseMenuCanvas->set_enabled(false);
    m_State = State::Closed;
}

void PauseMenu::Update() {
    if (m_MenuChangedThisFrame) {
        // The key that changed the interface's state this frame is no resume.
        m_MenuChangedThisFrame = false;
        return;
    }
}

void PauseMenu::OpenPauseMenu() {
    pauseMenuCanvas->set_enabled(true);
    // A scene outside the level registry, or no save-data manager: the texts stay as they are.
    const auto* save = Game::GameManager::instance();
    if (const Core::Game::LevelItem* level = save ? save->GetLevelForCurrentScene() : nullptr) {
        if (titleText)
            titleText->set_text(level->name);
        if (descriptionText)
            descriptionText->set_text(level->description);
    }
    m_State = State::Open;
}

void PauseMenu::ClosePauseMenu() {
    pauseMenuCanvas->set_enabled(false);
    topPanel->color = kWhite;
    m_State = State::Closed;
}

void PauseMenu::ToggleArmed(State armed) {
    if (m_State == State::Open) {
        topPanel->color = topPanelDisabledColor;
        m_State = armed;
    } else {
        topPanel->color = kWhite;
        m_State = State::Open;
    }
}

void PauseMenu::ToggleAlone() {
    if (m_State == State::Closed)
        OpenPauseMenu();
    else if (m_State == State::Open)
        ClosePauseMenu();
}

void PauseMenu::LevelSelectPressed() {
    ToggleArmed(State::LevelSelectPressed);
}

void PauseMenu::RestartPressed() {
    ToggleArmed(State::RestartPressed);
}

void PauseMenu::OpenSceneByName(const std::string& sceneName) {
    engine::SceneManager::LoadScene(sceneName);
    if (auto* hub = _Vantrel::GameManager::Instance())
        hub->GameOver();
}

void PauseMenu::SetPauseMenuCanvas(bool enable) {
    pauseMenuCanvas->set_enabled(enable);
}

void PauseMenu::Pause() {
    ToggleAlone();
}

void PauseMenu::Unpause() {
    ToggleAlone();
}

}  // namespace TowerDefense::UI
