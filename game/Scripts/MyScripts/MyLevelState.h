#pragma once

#include <cstdint>

/// States of a mission level; the values match the tower-defense level's states.
enum class MyLevelState : std::int32_t {
    Intro = 0,
    Building = 1,
    SpawningEnemies = 2,
    AllEnemiesSpawned = 3,
    Lose = 4,
    Win = 5,
};

const char* ToString(MyLevelState state);
