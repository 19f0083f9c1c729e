#pragma once
// The mission scene every mission level is built on, for the levels that add more to it.

#include "Assets.h"

#include "engine/core/Engine.h"

#include <vector>

class MyEndGameScreen;

namespace scenes {

struct MissionLayout {
    int things;
    int levelTime;
    /// The young animal's levels play the cub of the level table, not the roster's choice.
    bool youngAnimal = false;
};

/// What a mission scene holds that a level built on it binds to.
struct MissionScene {
    engine::GameObject* player;
    engine::GameObject* hud;
    MyEndGameScreen* endScreen;
    std::vector<engine::GameObject*> stars;
    std::vector<engine::GameObject*> things;
};

MissionScene BuildMission(const Assets& assets, MissionLayout layout);

/// The young animal's levels: "baby_wolf1", a mission with the controls tutorial.
void RegisterBabyWolf(engine::Engine& engine, const Assets& assets);

}  // namespace scenes
