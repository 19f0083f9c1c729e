#pragma once
// Everything `brackenholt` does; main only hands it the game and the standard streams.

#include "engine/platform/Platform.h"

#include <functional>
#include <ostream>
#include <span>
#include <string>

namespace engine {
class Engine;
}

namespace app {

/// Exit statuses.
inline constexpr int kExitPlayed = 0;
inline constexpr int kExitStepFailed = 1;
inline constexpr int kExitUsage = 2;

/// The game the program plays: how its scenes are registered and which one comes first.
struct Game {
    std::function<void(engine::Engine&)> registerScenes;
    std::string firstScene;
    /// The default data folder's name and the device identifier's sources.
    engine::AppNames names;
};

/// Reads the arguments (without the program's name), plays the scenario they name on a fresh
/// engine and returns the exit status: kExitPlayed when the scenario ran to its end or the
/// game quit, kExitStepFailed when a step failed (or the game could not run), kExitUsage for a
/// bad command line, a scenario that does not read, or a data folder that cannot be used or
/// that another run holds, in which case nothing runs. The data folder is held for the whole
/// run (see engine::DataFolderLock).
int RunProgram(std::span<const std::string> args, const Game& game, std::ostream& out,
               std::ostream& err);

}  // namespace app
