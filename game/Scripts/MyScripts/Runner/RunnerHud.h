#pragma once
// The runner's on-screen texts: the run's score, the best score and the runner coins as the
// stores announce them, the start panel before play and the game-over panel after a crash.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphics.h"

namespace _Vantrel {
enum class GameState;
}

class RunnerHud : public engine::Component {
public:
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> highScoreText;
    engine::Ref<engine::Text> coinsText;
    /// Shown with the game-over panel after a run that beat the best.
    engine::Ref<engine::GameObject> newHighScore;
    engine::Ref<engine::GameObject> startPanel;
    engine::Ref<engine::GameObject> gameOverPanel;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ShowScore(int score);
    void ShowHighScore(int best);
    void ShowCoins(int coins);
    void ShowState(_Vantrel::GameState state);

    engine::Subscription m_Score, m_HighScore, m_Coins, m_State;
};
