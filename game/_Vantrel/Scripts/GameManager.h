#pragma once
// The app-wide game-state hub: mission levels tell it when play starts and ends, and it turns
// that into the static GameStateChanged event. Its state and events are static, so they
// outlive any one hub; the newest hub replaces the old one.

#include "_Vantrel/Scripts/Runner/PlayerController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace _Vantrel {

enum class GameState { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4 };
enum class ScoreMode { Distance = 0, Obstacle = 1 };
enum class AccelerationMode { Distance = 0, Obstacle = 1 };

const char* ToString(GameState state);

class GameManager : public engine::Component {
public:
    static GameManager* Instance() { return s_Instance.get(); }

    /// (new state, old state)
    static inline engine::Event<GameState, GameState> GameStateChanged;
    static inline engine::Event<> CompleteLoadingModel;
    static inline engine::Event<> StartLoadingModel;
    /// Set by RestartGame: the next hub to start plays at once.
    static inline bool isRestart = false;

    /// GameOver calls in this run of the app.
    static int GameCount() { return _gameCount; }
    static void set_GameCount(int count) { _gameCount = count; }

    int targetFrameRate = 30;
    // Runner tuning.
    float accelIndex = 0.1f;
    engine::Vector3 startPlayerPosition{};
    float minMoveSpeed = 3;
    float maxMoveSpeed = 10;
    float coinFrequency = 0.1f;
    /// The current runner craft, if any.
    engine::Ref<PlayerController> playerController;

    GameState gameState() const { return _gameState; }
    ScoreMode scoreMode() const { return _scoreMode; }
    void set_scoreMode(ScoreMode mode) { _scoreMode = mode; }
    float DistanceGetScore() const { return _distanceGetScore; }
    void set_DistanceGetScore(float distance) { _distanceGetScore = distance; }
    int PlusScore() const { return _plusScore; }
    void set_PlusScore(int points) { _plusScore = points; }
    AccelerationMode AccelMode() const { return _accelMode; }
    void set_AccelMode(AccelerationMode mode) { _accelMode = mode; }

    void Awake() override;
    /// While enabled, a crash of the runner's craft ends the run.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// Play becomes Playing at the end of this frame.
    void StartGame();
    void GameOver();
    /// Reloads the active scene after `delay` seconds of game time.
    void RestartGame(float delay);
    void PrepareGame();
    void FinishLoading();
    void Loading();
    void PlayerController_PlayerDied() { GameOver(); }
    void HidePlayer();
    void ShowPlayer();
    /// Replaces the runner craft with a copy of character `curChar` of the character list, at
    /// startPlayerPosition, at the end of this frame.
    void CreateNewCharacter(int curChar);

private:
    void set_gameState(GameState state);
    engine::Routine PlayAtEndOfFrame();
    engine::Routine ReloadAfter(float delay);
    engine::Routine CreateCharacterAtEndOfFrame(int curChar);

    static inline engine::Ref<GameManager> s_Instance;
    static inline int _gameCount = 0;

    GameState _gameState = GameState::Prepare;
    ScoreMode _scoreMode = ScoreMode::Distance;
    float _distanceGetScore = 1;
    int _plusScore = 1;
    AccelerationMode _accelMode = AccelerationMode::Distance;
    engine::Subscription m_PlayerDied;
};

}  // namespace _Vantrel
