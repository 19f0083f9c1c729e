#pragma once
// The names of the game's scenes and of its own layers, for every scene file that uses them.

namespace scenes {

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kIntroScene = "Intro";
inline constexpr const char* kMission1Scene = "Mission1";
inline constexpr const char* kMission2Scene = "Mission2";
inline constexpr const char* kMission3Scene = "Mission3";
inline constexpr const char* kBabyWolfScene = "baby_wolf1";
inline constexpr const char* kOpenWorldScene = "OpenWorld";
inline constexpr const char* kDefenseScene = "Defense1";
inline constexpr const char* kRunnerSelectScene = "RunnerSelect";
inline constexpr const char* kRunnerSelectCircleScene = "RunnerSelectCircle";
inline constexpr const char* kRunnerScene = "Runner";

/// The roster's and the runner carousel's animals, seen by their own cameras.
inline constexpr const char* kCharacterSelectionLayer = "CharacterSelectionUI";
/// The open world's lake (WaterSplash::kWaterLayer).
inline constexpr const char* kWaterLayer = "Water";

struct GameLayer {
    int layer;
    const char* name;
};
/// The game's own layers, named for the engine as the scenes are registered.
inline constexpr GameLayer kGameLayers[] = {{8, kCharacterSelectionLayer}, {20, kWaterLayer}};

}  // namespace scenes
