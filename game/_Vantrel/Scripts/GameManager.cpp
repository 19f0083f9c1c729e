/*
 * Moves the game between its states and tells listeners of each change. Start sets the frame rate
 * and enters Prepare, StartGame leads to Playing, and the craft's death leads to GameOver.
 * Whatever has to wait runs as a routine on the hub. A restart is carried over the scene reload by
 * the static isRestart, which PrepareGame reads and clears.
 */
#include "_Vantrel/Scripts/GameManager.h"

#include "_Vantrel/Scripts/Runner/CharacterManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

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
    // Keeps the hub through scene loads, so it lives until a newer hub or other code destroys it.
    engine::DontDestroyOnLoad(gameObject());
}

void GameManager::OnEnable() {
    m_PlayerDied =
        PlayerController::PlayerDied.Subscribe([this] { PlayerController_PlayerDied(); });
}

void GameManager::OnDisable() {
    // Drops the subscription, whose callback holds a bare pointer to this hub.
    m_PlayerDied = {};
}

void GameManager::Start() {
    engine::Application::set_targetFrameRate(targetFrameRate);
    PrepareGame();
}

void GameManager::set_gameState(GameState state) {
    // Setting the current state again raises nothing. A new hub already holds Prepare, so its
    // first PrepareGame raises no state event.
    if (state == _gameState)
        return;
    const GameState old = _gameState;
    // Stored before the event, so a listener that asks for gameState() gets the new state.
    _gameState = state;
    if (GameStateChanged.HasListeners())
        GameStateChanged.Raise(state, old);
}

void GameManager::StartGame() {
    StartRoutine(PlayAtEndOfFrame());
}

engine::Routine GameManager::PlayAtEndOfFrame() {
    // The wait lets components that start later in this frame subscribe before Playing is raised.
    co_await engine::EndOfFrame{};
    set_gameState(GameState::Playing);
}

void GameManager::GameOver() {
    set_gameState(GameState::GameOver);
    // Counted after the event, so listeners to GameOver still read the count without this run. A
    // repeated call raises no event but is counted.
    ++_gameCount;
}

void GameManager::RestartGame(float delay) {
    // Set before the delay, so a PrepareGame call during the wait would use the flag up.
    isRestart = true;
    StartRoutine(ReloadAfter(delay));
}

engine::Routine GameManager::ReloadAfter(float delay) {
    co_await engine::Seconds(delay);
    // The scene is the one active when the delay ends, not when the restart was asked for.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void GameManager::PrepareGame() {
    set_gameState(GameState::Prepare);
    if (CompleteLoadingModel.HasListeners())
        CompleteLoadingModel.Raise();
    if (isRestart) {
        // Cleared first, so one restart starts play once.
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

void GameManager::HidePlayer() {
    if (PlayerController* craft = playerController.get())
        craft->gameObject().SetActive(false);
}

void GameManager::ShowPlayer() {
    if (PlayerController* craft = playerController.get())
        craft->gameObject().SetActive(true);
}

void GameManager::CreateNewCharacter(int curChar) {
    if (PlayerController* craft = playerController.get())
        engine::DestroyImmediate(craft->gameObject());
    // Empty from here until the routine ends, so code that uses the craft in between must check
    // for null.
    playerController = nullptr;
    StartRoutine(CreateCharacterAtEndOfFrame(curChar));
}

engine::Routine GameManager::CreateCharacterAtEndOfFrame(int curChar) {
    co_await engine::EndOfFrame{};
    // A missing list, index, template or controller ends as one logged error, and playerController
    // is not set.
    try {
        const CharacterManager* list = CharacterManager::Instance();
        if (!list)
            throw std::runtime_error("there is no character list");
        // With three characters 0 to 2 pass, while -1 and 3 throw.
        if (curChar < 0 || curChar >= static_cast<int>(list->characters.size()))
            throw std::out_of_range(fmt::format("there is no character {}", curChar));
        const engine::Prefab* character = list->characters[static_cast<std::size_t>(curChar)].get();
        if (!character)
            throw std::runtime_error(fmt::format("character {} has no template", curChar));
        engine::GameObject& craft =
            engine::Instantiate(*character, startPlayerPosition, engine::Quaternion::identity());
        PlayerController* controller = craft.GetComponent<PlayerController>();
        if (!controller)
            throw std::runtime_error(fmt::format("character {} is no craft", curChar));
        playerController = controller;
    } catch (const std::exception& error) {
        engine::Log::Error(fmt::format("CreateNewCharacter: {}", error.what()));
    }
}

}  // namespace _Vantrel
