#pragma once
// Buying, upgrading and selling towers with the level currency: the one path the in-level
// interface and the scenario steps share.

#include "Scripts/Core/Utilities/IntVector2.h"
#include "Scripts/TowerDefense/Towers/Placement/IPlacementArea.h"

#include "engine/core/Engine.h"

#include <string_view>

namespace TowerDefense::Towers {

class Tower;

struct TowerPurchase {
    enum class Outcome {
        Done,
        /// No tower-defense level manager in the scene.
        NoLevel,
        /// The template carries no Tower.
        NoTower,
        OutOfBounds,
        Overlaps,
        CannotAfford,
        /// An upgrade at the top level, or a downgrade at level 0.
        NoSuchLevel,
        /// A sale worth nothing: the tower stays.
        Worthless,
    };

    struct Result {
        Outcome outcome = Outcome::Done;
        Tower* tower = nullptr;
        /// What changed hands: the price paid, or the sale's refund.
        int amount = 0;
        explicit operator bool() const { return outcome == Outcome::Done; }
    };

    /// Places a copy of the tower template at the cell, paying its purchase cost, only when
    /// the footprint fits and the level currency affords it.
    static Result Build(const engine::Prefab& towerTemplate, Placement::IPlacementArea& area,
                        Core::Utilities::IntVector2 cell);
    /// Pays the next level's cost and upgrades.
    static Result Upgrade(Tower& tower);
    /// Adds the tower's sell value to the level currency and removes it, when worth 1 or more.
    static Result Sell(Tower& tower);

    static std::string_view Describe(Outcome outcome);
};

}  // namespace TowerDefense::Towers
