#pragma once
// The game's scene data: every scene, object template and data asset, built in code.

namespace engine {
class Engine;
}

namespace scenes {

/// The scene the program starts in.
inline constexpr const char* kFirstScene = "Splash";

// The build's names and version.
inline constexpr const char* kProductName = "Brackenholt";
inline constexpr const char* kCompanyName = "Vantrel";
inline constexpr const char* kVersion = "1.0";

/// Sets the build's names, creates the data assets and registers every scene of the game with
/// the engine.
void RegisterAll(engine::Engine& engine);

}  // namespace scenes
