#pragma once
// Where towers may stand: a surface that maps world positions to integer cells, says whether a
// footprint fits at a cell and records which cells are taken.

#include "Scripts/Core/Utilities/IntVector2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace TowerDefense::Towers::Placement {

enum class TowerFitStatus { Fits = 0, Overlaps = 1, OutOfBounds = 2 };

class IPlacementArea {
public:
    virtual ~IPlacementArea() = default;

    virtual engine::Transform& transform() const = 0;
    /// The cell of the footprint's lowest corner nearest to a world position; `sizeOffset` is the
    /// footprint in cells.
    virtual Core::Utilities::IntVector2 WorldToGrid(engine::Vector3 worldPosition,
                                                    Core::Utilities::IntVector2 sizeOffset) = 0;
    /// The world position of the footprint's centre.
    virtual engine::Vector3 GridToWorld(Core::Utilities::IntVector2 gridPosition,
                                        Core::Utilities::IntVector2 sizeOffset) = 0;
    virtual TowerFitStatus Fits(Core::Utilities::IntVector2 gridPos,
                                Core::Utilities::IntVector2 size) = 0;
    virtual void Occupy(Core::Utilities::IntVector2 gridPos, Core::Utilities::IntVector2 size) = 0;
    virtual void Clear(Core::Utilities::IntVector2 gridPos, Core::Utilities::IntVector2 size) = 0;
};

/// The centre of the footprint nearest to a world position.
struct PlacementAreaExtensions {
    static engine::Vector3 Snap(IPlacementArea& placementArea, engine::Vector3 worldPosition,
                                Core::Utilities::IntVector2 sizeOffset) {
        return placementArea.GridToWorld(placementArea.WorldToGrid(worldPosition, sizeOffset),
                                         sizeOffset);
    }
};

}  // namespace TowerDefense::Towers::Placement
