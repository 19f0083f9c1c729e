/*
 * Keeps a run's score and the best score in step with their listeners. Entering Playing zeroes the
 * run; AddScore announces the new total first and then, if it beats the best, hands it to
 * UpdateHighScore, which stores and announces it.
 */
#include "_Vantrel/Scripts/Runner/ScoreManager.h"

#include "Scripts/Core/Economy/SaturatingMath.h"
#include "_Vantrel/Scripts/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"

namespace _Vantrel {

void ScoreManager::Awake() {
    if (s_Instance && s_Instance.get() != this) {
        engine::DestroyImmediate(gameObject());
        return;
    }
    s_Instance = engine::Ref<ScoreManager>(*this);
    engine::DontDestroyOnLoad(gameObject());
}

void ScoreManager::OnEnable() {
    m_StateChanged = GameManager::GameStateChanged.Subscribe(
        [this](GameState newState, GameState oldState) { OnGameStateChanged(newState, oldState); });
}

void ScoreManager::OnDisable() {
    // Dropping the subscription keeps the lambda, which captured this, from being called while
    // disabled.
    m_StateChanged = {};
}

void ScoreManager::Start() {
    Reset();
}

void ScoreManager::OnGameStateChanged(GameState newState, GameState) {
    if (newState != GameState::Playing)
        return;
    m_Score = 0;
    m_HasNewHighScore = false;
    ScoreUpdated.Raise(m_Score);
}

void ScoreManager::AddScore(int amount) {
    // Saturation holds the score at the int limit instead of letting it wrap to a negative number.
    m_Score = Core::Economy::SaturatingAdd(m_Score, amount);
    ScoreUpdated.Raise(m_Score);
    if (m_Score > m_HighScore) {
        UpdateHighScore(m_Score);
        // Set after both events were raised, so their listeners still read the previous flag. With
        // a best of 10, reaching 12 sets it; adding 0 next clears it, as 12 no longer beats 12.
        m_HasNewHighScore = true;
    } else {
        m_HasNewHighScore = false;
    }
}

void ScoreManager::UpdateHighScore(int newHighScore) {
    if (m_HighScore >= newHighScore)
        return;
    m_HighScore = newHighScore;
    engine::PlayerPrefs::SetInt(HIGHSCORE, m_HighScore);
    HighscoreUpdated.Raise(m_HighScore);
}

void ScoreManager::Reset() {
    m_Score = 0;
    m_HighScore = engine::PlayerPrefs::GetInt(HIGHSCORE, 0);
    m_HasNewHighScore = false;
}

}  // namespace _Vantrel
