#pragma once
// A rectangular grid of square cells on its object's local x-z plane, from the local origin,
// with one tile per cell showing whether the cell is taken.

#include "Scripts/Core/Utilities/IntVector2.h"
#include "Scripts/TowerDefense/Towers/Placement/IPlacementArea.h"
#include "Scripts/TowerDefense/UI/HUD/PlacementTile.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <vector>

namespace TowerDefense::Towers::Placement {

class TowerPlacementGrid : public engine::Component, public IPlacementArea {
public:
    /// The desktop tile; this phone build makes the mobile one.
    engine::Ref<engine::Prefab> placementTilePrefab;
    /// Made for every cell when set.
    engine::Ref<engine::Prefab> placementTilePrefabMobile;
    /// Cells along local x and local z.
    Core::Utilities::IntVector2 dimensions;
    /// The edge of a cell in local units.
    float gridSize = 1;

    engine::Transform& transform() const override { return Component::transform(); }
    Core::Utilities::IntVector2 WorldToGrid(engine::Vector3 worldLocation,
                                            Core::Utilities::IntVector2 sizeOffset) override;
    engine::Vector3 GridToWorld(Core::Utilities::IntVector2 gridPosition,
                                Core::Utilities::IntVector2 sizeOffset) override;
    TowerFitStatus Fits(Core::Utilities::IntVector2 gridPos,
                        Core::Utilities::IntVector2 size) override;
    /// Both throw ArgumentOutOfRangeException for a footprint outside the grid.
    void Occupy(Core::Utilities::IntVector2 gridPos, Core::Utilities::IntVector2 size) override;
    void Clear(Core::Utilities::IntVector2 gridPos, Core::Utilities::IntVector2 size) override;

    void Awake() override;

    // For tests and the trace.
    bool IsTaken(Core::Utilities::IntVector2 cell) const;
    UI::HUD::PlacementTile* TileAt(Core::Utilities::IntVector2 cell) const;

protected:
    float m_InvGridSize = 1;
    /// True where a cell is taken, x-major.
    std::vector<bool> m_AvailableCells;
    /// One tile per cell, x-major, or none.
    std::vector<engine::Ref<UI::HUD::PlacementTile>> m_Tiles;

private:
    void SetCells(Core::Utilities::IntVector2 gridPos, Core::Utilities::IntVector2 size,
                  bool taken);
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(m_Rows) +
               static_cast<std::size_t>(y);
    }
    // The dimensions the cells were made for (negative editor values become 0).
    int m_Columns = 0;
    int m_Rows = 0;
};

/// A spot that holds exactly one tower of any footprint; its only cell is (0, 0).
class SingleTowerPlacementArea : public engine::Component, public IPlacementArea {
public:
    /// Not used by this phone build.
    engine::Ref<engine::Prefab> placementTilePrefab;
    engine::Ref<engine::Prefab> placementTilePrefabMobile;

    engine::Transform& transform() const override { return Component::transform(); }
    Core::Utilities::IntVector2 WorldToGrid(engine::Vector3, Core::Utilities::IntVector2) override {
        return Core::Utilities::IntVector2::zero;
    }
    engine::Vector3 GridToWorld(Core::Utilities::IntVector2, Core::Utilities::IntVector2) override {
        return transform().position();
    }
    TowerFitStatus Fits(Core::Utilities::IntVector2, Core::Utilities::IntVector2) override {
        return m_IsOccupied ? TowerFitStatus::Overlaps : TowerFitStatus::Fits;
    }
    void Occupy(Core::Utilities::IntVector2 gridPos, Core::Utilities::IntVector2 size) override;
    void Clear(Core::Utilities::IntVector2 gridPos, Core::Utilities::IntVector2 size) override;

    void Awake() override;

    bool isOccupied() const { return m_IsOccupied; }
    UI::HUD::PlacementTile* spawnedTile() const { return m_SpawnedTile.get(); }

protected:
    engine::Ref<UI::HUD::PlacementTile> m_SpawnedTile;
    bool m_IsOccupied = false;
};

}  // namespace TowerDefense::Towers::Placement
