#pragma once
// How the runner's pieces reach the game-state hub: each needs one in its scene, and says so
// once when it is missing rather than every frame.

#include "_Vantrel/Scripts/GameManager.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace _Vantrel {

/// The hub, or nullptr after logging (once per `logged` flag) that `reader` has none.
inline GameManager* RunnerHub(const engine::Component& reader, bool& logged) {
    GameManager* hub = GameManager::Instance();
    if (!hub && !logged) {
        logged = true;
        engine::Log::Error(
            fmt::format("{} needs a game-state hub in its scene", reader.DebugName()));
    }
    return hub;
}

/// Whether the hub exists and is Playing.
inline bool RunnerPlaying(const engine::Component& reader, bool& logged) {
    const GameManager* hub = RunnerHub(reader, logged);
    return hub && hub->gameState() == GameState::Playing;
}

}  // namespace _Vantrel
