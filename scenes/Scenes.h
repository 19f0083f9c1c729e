#pragma once
// The game's scene data: every scene, object template and data asset, built in code.

#include "SceneNames.h"

#include "engine/platform/Platform.h"

namespace engine {
class Engine;
}

namespace scenes {

/// The scene the program starts in.
inline constexpr const char* kFirstScene = kSplashScene;

// The build's names and version.
inline constexpr const char* kProductName = "Brackenholt";
inline constexpr const char* kCompanyName = "Vantrel";
inline constexpr const char* kVersion = "1.0";
/// What the game is called on the machine: its data folder and its device identifier's sources.
inline const engine::AppNames kAppNames{.dataFolder = "brackenholt",
                                        .deviceIdVariable = "BRACKENHOLT_DEVICE_ID",
                                        .fallbackDeviceId = "brackenholt-unknown-device"};

/// Sets the build's and the app's names, creates the data assets and registers every scene of the
/// game with the engine.
void RegisterAll(engine::Engine& engine);

}  // namespace scenes
