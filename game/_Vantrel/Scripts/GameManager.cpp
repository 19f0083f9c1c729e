#include "_Vantrel/Scripts/GameManager.h"

#include "engine/Engine.h"
#include "engine/Platform.h"

namespace _Vantrel {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::Prepare:
            return "Prepare";
        case GameState::Playing:
            return "Playing";
        case GameState::Paused:
            return "Paused";
        case GameState::PreGameOver:
            return "PreGameOver";
        case GameState::GameOver:
            return "GameOver";
    }
    return "?";
}

void GameManager::Awake() {
    // The newest hub wins; the old one's routines end with it.
    if (GameManager* old = s_Instance.get(); old && old != this)
        engine::DestroyImmediate(old->gameObject());
    s_Instance = engine::Ref<GameManager>(*this);
    engine::DontDestroyOnLoad(gameObject());
}

void GameManager::Start() {
    engine::Application::set_targetFrameRate(targetFrameRate);
    PrepareGame();
}

void GameManager::set_gameState(GameState state) {
    if (state == _gameState)
        return;
    const GameState old = _gameState;
    _gameState = state;
    if (GameStateChanged.HasListeners())
        GameStateChanged.Raise(state, old);
}

void GameManager::StartGame() {
    StartRoutine(PlayAtEndOfFrame());
}

engine::Routine GameManager::PlayAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    set_gameState(GameState::Playing);
}

void GameManager::GameOver() {
    set_gameState(GameState::GameOver);
    ++_gameCount;
}

void GameManager::RestartGame(float delay) {
    isRestart = true;
    StartRoutine(ReloadAfter(delay));
}

engine::Routine GameManager::ReloadAfter(float delay) {
    co_await engine::Seconds(delay);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void GameManager::PrepareGame() {
    set_gameState(GameState::Prepare);
    if (CompleteLoadingModel.HasListeners())
        CompleteLoadingModel.Raise();
    if (isRestart) {
        isRestart = false;
        StartGame();
    }
}

void GameManager::FinishLoading() {
    if (CompleteLoadingModel.HasListeners())
        CompleteLoadingModel.Raise();
}

void GameManager::Loading() {
    if (StartLoadingModel.HasListeners())
        StartLoadingModel.Raise();
}

}  // namespace _Vantrel
