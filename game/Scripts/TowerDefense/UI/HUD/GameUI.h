#pragma once
// The tower-defense level's interface controller: the one authority on what the player is doing
// (nothing special, placing a tower with a ghost, paused, or done). Every operation checks that
// its state allows it and refuses otherwise with an invalid-operation error naming the rule.
// Paused and GameOver stop game time.

#include "Scripts/Core/Utilities/Singleton.h"

#include "engine/Event.h"

#include <string_view>

namespace TowerDefense::UI::HUD {

class GameUI : public Core::Utilities::Singleton<GameUI> {
public:
    enum class State { Normal = 0, Building = 1, Paused = 2, GameOver = 3, BuildingWithDrag = 4 };

    /// Raised after every state change with the old and the new state.
    engine::Event<State, State> stateChanged;

    State state() const { return m_State; }
    /// Sets the state without any of SetState's effects.
    void set_state(State state) { m_State = state; }
    bool isBuilding() const { return IsBuildState(m_State); }

    static bool IsBuildState(State state) {
        return state == State::Building || state == State::BuildingWithDrag;
    }

    void Awake() override;
    void OnDestroy() override;

    /// Any of the five states from any state; another value is refused before anything changes.
    /// Entering Paused or GameOver from a build state cancels the ghost first; leaving them lets
    /// game time run again.
    void SetState(State newState);
    void Pause() { SetState(State::Paused); }
    void Unpause() { SetState(State::Normal); }
    void GameOver() { SetState(State::GameOver); }

    /// The state cancels a ghost placement in progress.
    void CancelGhostPlacement();

private:
    State m_State = State::Normal;
};

/// "Normal", "Building", ...
std::string_view ToString(GameUI::State state);

}  // namespace TowerDefense::UI::HUD
