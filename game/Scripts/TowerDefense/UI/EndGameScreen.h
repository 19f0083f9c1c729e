#pragma once
// The screen that closes a tower-defense level: it waits for the level to be won or lost, rates
// it by the health the home bases kept, hands the rating to the score panel, titles the level,
// records the result and offers the way on. The in-level interface goes to its game-over state.

#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/UI/ScorePanel.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphics.h"

#include <string>

namespace TowerDefense::UI {

class EndGameScreen : public engine::Component {
public:
    engine::Ref<engine::AudioClip> victorySound;
    engine::Ref<engine::AudioClip> defeatSound;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Canvas> endGameCanvas;
    engine::Ref<engine::Text> endGameMessageText;
    engine::Ref<ScorePanel> scorePanel;
    std::string menuSceneName = "MainMenu";
    std::string levelCompleteText = "{0} COMPLETE!";
    std::string levelFailedText = "{0} FAILED!";
    engine::Ref<engine::Image> background;
    engine::Color winBackgroundColor;
    engine::Color loseBackgroundColor;
    engine::Ref<engine::Canvas> nextLevelButton;

    /// Raised when the screen opens, with the rating, for the trace.
    static inline engine::Event<EndGameScreen&, int> opened;

    /// The rating of a level whose bases kept `remainingHealth` of `maxHealth`: 3 above 90 %,
    /// 2 from 50 % to 90 %, 1 below 50 % and 0 with nothing left (or nothing to keep).
    static int CalculateScore(float remainingHealth, float maxHealth);

    void Start() override;
    void OnDestroy() override;

    // Bound to the screen's buttons.
    void GoToMainMenu();
    void RestartLevel();
    void GoToNextLevel();

protected:
    void OpenEndGameScreen(const std::string& endResultText);
    void Victory();
    void Defeat();
    int CalculateFinalScore();
    void LazyLoad();
    void SafelyUnsubscribe();

private:
    void ShowNextLevelButton(bool shown);

    engine::Ref<Level::LevelManager> m_LevelManager;
    engine::Subscription m_Victory;
    engine::Subscription m_Defeat;
};

}  // namespace TowerDefense::UI
