#pragma once
// The scenario steps that buy, upgrade and sell towers in a tower-defense level, through the
// same purchase path as the in-level interface (ScenarioTowers.cpp holds their rows). A point
// on the ground is world x and z.

#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace app {

namespace steps {

struct Tower {
    /// The tower library's name, which may hold blanks.
    std::string towerName;
    engine::Vector2 ground;
};
struct Upgrade {
    engine::Vector2 ground;
};
struct Sell {
    engine::Vector2 ground;
};

}  // namespace steps

/// Each answers what went wrong, or nothing when the step was done.
std::optional<std::string> BuildTowerAt(const std::string& towerName, engine::Vector2 ground);
std::optional<std::string> UpgradeTowerAt(engine::Vector2 ground);
std::optional<std::string> SellTowerAt(engine::Vector2 ground);

}  // namespace app
