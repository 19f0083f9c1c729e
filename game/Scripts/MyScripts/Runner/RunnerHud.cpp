/*
 * Mirrors the runner's stores on screen. Subscriptions made in OnEnable carry each later change to
 * a Show method, and Start passes the current values through the same methods, so both routes
 * display alike. Texts, panels and stores that are absent are skipped one by one, so a partly
 * bound HUD still works.
 */
#include "Scripts/MyScripts/Runner/RunnerHud.h"

#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Runner/CoinManager.h"
#include "_Vantrel/Scripts/Runner/ScoreManager.h"

#include <fmt/format.h>

using _Vantrel::CoinManager;
using _Vantrel::GameManager;
using _Vantrel::GameState;
using _Vantrel::ScoreManager;

void RunnerHud::OnEnable() {
    // The handlers capture `this`, so their subscriptions are kept in members that OnDisable can
    // clear.
    m_Score = ScoreManager::ScoreUpdated.Subscribe([this](int score) { ShowScore(score); });
    m_HighScore =
        ScoreManager::HighscoreUpdated.Subscribe([this](int best) { ShowHighScore(best); });
    m_Coins = CoinManager::CoinsUpdated.Subscribe([this](int coins) { ShowCoins(coins); });
    // The event's second state is ignored; the panels depend on the first alone.
    m_State = GameManager::GameStateChanged.Subscribe(
        [this](GameState state, GameState) { ShowState(state); });
}

void RunnerHud::OnDisable() {
    // Assigning an empty subscription lets go of the old one, so a disabled HUD no longer reacts
    // to the stores.
    m_Score = {};
    m_HighScore = {};
    m_Coins = {};
    m_State = {};
}

void RunnerHud::Start() {
    // The stores read their values in their own first frame, which comes before this one's
    // only when they are older; show what they hold either way.
    if (const ScoreManager* store = ScoreManager::Instance()) {
        ShowScore(store->Score());
        ShowHighScore(store->HighScore());
    }
    if (const CoinManager* coins = CoinManager::Instance())
        ShowCoins(coins->Coins());
    if (const GameManager* hub = GameManager::Instance())
        ShowState(hub->gameState());
}

void RunnerHud::ShowScore(int score) {
    if (scoreText)
        scoreText->set_text(fmt::format("Score {}", score));
}

void RunnerHud::ShowHighScore(int best) {
    if (highScoreText)
        highScoreText->set_text(fmt::format("Best {}", best));
}

void RunnerHud::ShowCoins(int coins) {
    if (coinsText)
        coinsText->set_text(fmt::format("Coins {}", coins));
}

// Every call sets all the bound panels, so a state other than Prepare or GameOver hides both and
// needs no case of its own.
void RunnerHud::ShowState(GameState state) {
    if (startPanel)
        startPanel->SetActive(state == GameState::Prepare);
    if (gameOverPanel)
        gameOverPanel->SetActive(state == GameState::GameOver);
    if (newHighScore) {
        const ScoreManager* store = ScoreManager::Instance();
        // The record is read at the moment of the state change, so the score store must have noted
        // it by then for the badge to appear.
        newHighScore->SetActive(state == GameState::GameOver && store && store->HasNewHighScore());
    }
}
