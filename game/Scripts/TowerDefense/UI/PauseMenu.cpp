#include "Scripts/TowerDefense/UI/PauseMenu.h"

#include "Scripts/TowerDefense/Game/GameManager.h"
#include "_Vantrel/Scripts/GameManager.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

namespace TowerDefense::UI {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

using HUD::GameUI;

}  // namespace

void PauseMenu::Awake() {
    pauseMenuCanvas->set_enabled(false);
    m_State = State::Closed;
}

void PauseMenu::Start() {
    // The menu and the interface live and die with their scene.
    if (GameUI* ui = GameUI::instance()) {
        m_GameUIStateChanged = ui->stateChanged.Subscribe(
            [this](GameUI::State from, GameUI::State to) { OnGameUIStateChanged(from, to); });
    }
}

void PauseMenu::Update() {
    if (m_MenuChangedFrame == engine::Time::frameCount())
        return;
    const GameUI* ui = GameUI::instance();
    if (ui && ui->state() == GameUI::State::Paused &&
        engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Unpause();
}

void PauseMenu::OnDestroy() {
    // Leaving or restarting from the open menu must not carry a stopped clock into the next scene.
    LetTimeRun();
}

void PauseMenu::OnGameUIStateChanged(GameUI::State, GameUI::State newState) {
    m_MenuChangedFrame = engine::Time::frameCount();
    if (newState == GameUI::State::Paused)
        OpenPauseMenu();
    else
        ClosePauseMenu();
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
    if (m_State == State::Closed) {
        OpenPauseMenu();
        StopTime();
    } else if (m_State == State::Open) {
        ClosePauseMenu();
        LetTimeRun();
    }
}

void PauseMenu::StopTime() {
    if (!m_TimeScaleBeforePause)
        m_TimeScaleBeforePause = engine::Time::timeScale();
    engine::Time::set_timeScale(0);
}

void PauseMenu::LetTimeRun() {
    // Back to the scale before the pause, so a dialogue that stopped time keeps it stopped;
    // unless something set another scale meanwhile (that dialogue ended): that one stands.
    if (m_TimeScaleBeforePause && engine::Time::timeScale() == 0)
        engine::Time::set_timeScale(*m_TimeScaleBeforePause);
    m_TimeScaleBeforePause.reset();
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
    if (GameUI* ui = GameUI::instance()) {
        // A finished level is neither paused nor resumed.
        if (ui->state() != GameUI::State::GameOver)
            ui->SetState(GameUI::State::Paused);  // the overlay opens through the state event
    } else {
        ToggleAlone();
    }
}

void PauseMenu::Unpause() {
    if (GameUI* ui = GameUI::instance()) {
        if (ui->state() != GameUI::State::GameOver)
            ui->SetState(GameUI::State::Normal);
    } else {
        ToggleAlone();
    }
}

}  // namespace TowerDefense::UI
