#pragma once
// The runner's score of the current run and its best score ever, kept in the preference store
// apart from the save file. Long-lived: the first store stays, a newcomer is destroyed at once.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace _Vantrel {

enum class GameState;

class ScoreManager : public engine::Component {
public:
    static constexpr const char* HIGHSCORE = "HIGHSCORE";

    static ScoreManager* Instance() { return s_Instance.get(); }

    /// Raised on every score change, with the run's score.
    static inline engine::Event<int> ScoreUpdated;
    /// Raised when the best score rises, with the new best.
    static inline engine::Event<int> HighscoreUpdated;

    int Score() const { return m_Score; }
    int HighScore() const { return m_HighScore; }
    /// Whether the last AddScore raised the best score.
    bool HasNewHighScore() const { return m_HasNewHighScore; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void AddScore(int amount);
    /// Stores `newHighScore` when it beats the best; the preference file is written later.
    void UpdateHighScore(int newHighScore);
    void Reset();

private:
    /// Each run scores from 0, so the stored best is the best single run.
    void OnGameStateChanged(GameState newState, GameState oldState);

    static inline engine::Ref<ScoreManager> s_Instance;

    int m_Score = 0;
    int m_HighScore = 0;
    bool m_HasNewHighScore = false;
    engine::Subscription m_StateChanged;
};

}  // namespace _Vantrel
