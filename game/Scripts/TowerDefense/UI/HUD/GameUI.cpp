#include "Scripts/TowerDefense/UI/HUD/GameUI.h"

#include "engine/Exceptions.h"
#include "engine/Time.h"

namespace TowerDefense::UI::HUD {
namespace {

[[noreturn]] void Refuse(const char* rule) {
    throw engine::InvalidOperationException(rule);
}

bool StopsTime(GameUI::State state) {
    return state == GameUI::State::Paused || state == GameUI::State::GameOver;
}

}  // namespace

std::string_view ToString(GameUI::State state) {
    switch (state) {
        case GameUI::State::Normal:
            return "Normal";
        case GameUI::State::Building:
            return "Building";
        case GameUI::State::Paused:
            return "Paused";
        case GameUI::State::GameOver:
            return "GameOver";
        case GameUI::State::BuildingWithDrag:
            return "BuildingWithDrag";
    }
    return "unknown";
}

void GameUI::Awake() {
    Singleton<GameUI>::Awake();
    m_State = State::Normal;
}

void GameUI::OnDestroy() {
    Singleton<GameUI>::OnDestroy();
    engine::Time::set_timeScale(1);
}

void GameUI::SetState(State newState) {
    if (static_cast<int>(newState) < 0 || static_cast<int>(newState) > 4)
        throw engine::ArgumentOutOfRangeException("newState");
    const State old = m_State;
    if (newState == old)
        return;
    if (StopsTime(old))
        engine::Time::set_timeScale(1);
    if (StopsTime(newState)) {
        // A ghost must not outlive the build state it belongs to, or no tower could be built
        // afterwards.
        if (IsBuildState(old))
            CancelGhostPlacement();
        engine::Time::set_timeScale(0);
    }
    m_State = newState;
    stateChanged.Raise(old, newState);
}

void GameUI::CancelGhostPlacement() {
    if (!isBuilding())
        Refuse("Can't cancel out of ghost placement when not in the building state.");
    SetState(State::Normal);
}

}  // namespace TowerDefense::UI::HUD
