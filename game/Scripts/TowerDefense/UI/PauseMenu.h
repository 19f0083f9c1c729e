#pragma once
// The pause overlay of a play scene: the level's name and description, buttons to leave or
// restart that arm on a first press and disarm on a second, and a resume. In a tower-defense
// level it follows the in-level interface: open while the interface is paused, closed in every
// other state, and its pause and resume ask the interface, which stops time itself. On its own
// (no in-level interface in the scene) its pause and resume open and close the overlay, and game
// time stands while it is open.

#include "Scripts/TowerDefense/UI/HUD/GameUI.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphics.h"

#include <optional>
#include <string>

namespace TowerDefense::UI {

class PauseMenu : public engine::Component {
public:
    enum class State { Open = 0, LevelSelectPressed = 1, RestartPressed = 2, Closed = 3 };

    /// Required.
    engine::Ref<engine::Canvas> pauseMenuCanvas;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    /// Required: its colour marks an armed button.
    engine::Ref<engine::Image> topPanel;
    engine::Color topPanelDisabledColor{1, 1, 1, 1};

    State state() const { return m_State; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Bound in scene data.
    void Pause();
    void Unpause();
    void LevelSelectPressed();
    void RestartPressed();
    /// Loads the scene at once and reports a game over to the hub, when there is one.
    void OpenSceneByName(const std::string& sceneName);
    void SetPauseMenuCanvas(bool enable);

private:
    void OnGameUIStateChanged(HUD::GameUI::State oldState, HUD::GameUI::State newState);
    void OpenPauseMenu();
    void ClosePauseMenu();
    /// From Open to `armed` with the panel in its disabled colour; from anywhere else back to
    /// Open with a white panel.
    void ToggleArmed(State armed);
    /// Pause and Unpause without an in-level interface: Closed opens, Open closes, an armed
    /// menu stays as it is. Time stands while the menu is open.
    void ToggleAlone();
    void StopTime();
    void LetTimeRun();

    State m_State = State::Closed;
    /// The frame in which the overlay last followed a state change of the interface: the
    /// back key of that frame is no resume, whichever component read it first.
    int m_MenuChangedFrame = -1;
    engine::Subscription m_GameUIStateChanged;
    /// The time scale the menu stopped, while it stands.
    std::optional<float> m_TimeScaleBeforePause;
};

}  // namespace TowerDefense::UI
