/*
 * Defines the phases of a level and their printable names; the values are ordered, and
 * LevelManager compares them with `>=`, so a new phase must be placed with care.
 */
#pragma once

#include <string_view>

namespace TowerDefense::Level {

enum class LevelState {
    Intro = 0,
    Building = 1,
    SpawningEnemies = 2,
    AllEnemiesSpawned = 3,
    Lose = 4,
    Win = 5
};

constexpr std::string_view ToString(LevelState state) {
    switch (state) {
        case LevelState::Intro:
            return "Intro";
        case LevelState::Building:
            return "Building";
        case LevelState::SpawningEnemies:
            return "SpawningEnemies";
        case LevelState::AllEnemiesSpawned:
            return "AllEnemiesSpawned";
        case LevelState::Lose:
            return "Lose";
        case LevelState::Win:
            return "Win";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

}  // namespace TowerDefense::Level
