/*
 * Answers where a tower may stand and keeps the record of taken cells together with the tiles that
 * show it. Awake fixes the grid's size, sizes the collider and makes the cells and tiles; until it
 * has run the grid has no columns or rows, so no footprint with an area fits. A placement then
 * runs from WorldToGrid through Fits to Occupy, and Clear undoes it with the same cell and size.
 * The single-tower area answers the same calls from one flag.
 */
#include "Scripts/TowerDefense/Towers/Placement/TowerPlacementGrid.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace TowerDefense::Towers::Placement {
namespace {

using Core::Utilities::IntVector2;
using UI::HUD::PlacementTile;
using UI::HUD::PlacementTileState;

// Scale comes first, then rotation, then translation; InverseTransformPoint undoes them in the
// opposite order, so the two must change together.
engine::Vector3 TransformPoint(const engine::Transform& t, engine::Vector3 local) {
    return t.position() + t.rotation() * engine::Vector3::Scale(t.lossyScale(), local);
}

// Negating x, y and z inverts the rotation only while the quaternion has unit length.
engine::Vector3 InverseTransformPoint(const engine::Transform& t, engine::Vector3 world) {
    const engine::Quaternion r = t.rotation();
    const engine::Vector3 unrotated =
        engine::Quaternion{-r.x, -r.y, -r.z, r.w} * (world - t.position());
    const engine::Vector3 s = t.lossyScale();
    // An axis scaled to 0 gives 0 instead of an infinity or NaN, which could not be converted to a
    // cell number.
    const auto divide = [](float v, float by) { return by != 0 ? v / by : 0.0f; };
    return {divide(unrotated.x, s.x), divide(unrotated.y, s.y), divide(unrotated.z, s.z)};
}

/// Rounds halves to the even neighbour (the default rounding mode).
int RoundToInt(float value) {
    // For example 1.5 and 2.5 both become 2, while 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(value));
}

// Returns nullptr after the warning when the template has no tile component, so callers must check
// the result.
PlacementTile* MakeTile(const engine::Prefab& prefab, engine::Transform* parent) {
    engine::GameObject& copy = engine::Instantiate(prefab, parent);
    PlacementTile* tile = copy.GetComponent<PlacementTile>();
    if (!tile) {
        engine::Log::Warning(
            fmt::format("The tile template '{}' carries no PlacementTile", prefab.name()));
    }
    return tile;
}

}  // namespace

// The order matters: the dimensions and cell size are corrected first because the collider, the
// cells and GridToWorld all work from them.
void TowerPlacementGrid::Awake() {
    m_Columns = std::max(dimensions.x, 0);
    m_Rows = std::max(dimensions.y, 0);
    if (m_Columns != dimensions.x || m_Rows != dimensions.y)
        engine::Log::Warning(fmt::format("{}: negative dimensions ({}) read as 0", DebugName(),
                                         dimensions.ToString()));
    // Written as a negated test so that NaN is replaced as well as 0 and negative sizes.
    if (!(gridSize > 0)) {
        engine::Log::Warning(
            fmt::format("{}: a cell size of {} reads as 1", DebugName(), gridSize));
        gridSize = 1;
    }
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        const engine::Vector3 size{static_cast<float>(m_Columns) * gridSize, 0,
                                   static_cast<float>(m_Rows) * gridSize};
        // The grid starts at the local origin instead of being centred on it, so the box is moved
        // by half its size. With 10 by 6 cells of 0.5 the size is (5, 0, 3) and the centre (2.5,
        // 0, 1.5).
        box->size = size;
        box->center = size * 0.5f;
    } else {
        engine::Log::Warning(DebugName() + " has no box collider: nothing can point at it");
    }
    // Despite the name, true means taken, so every cell starts free.
    m_AvailableCells.assign(static_cast<std::size_t>(m_Columns) * m_Rows, false);
    m_InvGridSize = 1 / gridSize;
    const engine::Prefab* tilePrefab = placementTilePrefabMobile.get();
    if (!tilePrefab)
        return;
    engine::GameObject& container = engine::GameObject::Create("Container", &transform());
    container.transform().set_localPosition(engine::Vector3::zero());
    container.transform().set_localRotation(engine::Quaternion::identity());
    // Filled with empty references first, so a tile that could not be made leaves a gap and the
    // others keep the same index as their cells.
    m_Tiles.assign(m_AvailableCells.size(), {});
    for (int y = 0; y < m_Rows; ++y) {
        for (int x = 0; x < m_Columns; ++x) {
            PlacementTile* tile = MakeTile(*tilePrefab, &container.transform());
            if (!tile)
                continue;
            // A one-by-one footprint puts the tile at the middle of its cell. The small lift is
            // along world y, not the grid's own up axis.
            tile->transform().set_position(GridToWorld({x, y}, IntVector2::one) +
                                           engine::Vector3{0, 0.01f, 0});
            tile->transform().set_localRotation(engine::Quaternion::identity());
            m_Tiles[Index(x, y)] = engine::Ref<PlacementTile>(tile);
            tile->SetState(PlacementTileState::Empty);
        }
    }
}

// Half the footprint is taken off before rounding, which turns the pointed-at centre into the
// lowest corner. With cells of 1 and a width of 2, local x 3.2 gives 3.2 - 1 = 2.2, so cell 2. The
// result is not clamped: a point off the grid can give a negative cell, which Fits turns down.
IntVector2 TowerPlacementGrid::WorldToGrid(engine::Vector3 worldLocation, IntVector2 sizeOffset) {
    const engine::Vector3 local = InverseTransformPoint(transform(), worldLocation);
    const float offsetX = static_cast<float>(sizeOffset.x) * 0.5f;
    const float offsetY = static_cast<float>(sizeOffset.y) * 0.5f;
    return {RoundToInt(local.x * m_InvGridSize - offsetX),
            RoundToInt(local.z * m_InvGridSize - offsetY)};
}

// Reverses WorldToGrid by adding half the footprint back. Cell 2 with a width of 2 and cells of
// 0.5 has its centre at (2 + 1) * 0.5 = 1.5.
engine::Vector3 TowerPlacementGrid::GridToWorld(IntVector2 gridPosition, IntVector2 sizeOffset) {
    const engine::Vector3 local{
        (static_cast<float>(gridPosition.x) + static_cast<float>(sizeOffset.x) * 0.5f) * gridSize,
        0,
        (static_cast<float>(gridPosition.y) + static_cast<float>(sizeOffset.y) * 0.5f) * gridSize};
    return TransformPoint(transform(), local);
}

TowerFitStatus TowerPlacementGrid::Fits(IntVector2 gridPos, IntVector2 size) {
    if (size.x > m_Columns || size.y > m_Rows)
        return TowerFitStatus::OutOfBounds;
    const IntVector2 extents = gridPos + size;
    // The extents are exclusive: in 10 columns a width of 2 fits at x 8, where it ends at 10, but
    // not at 9. This test must stay ahead of the loop, which indexes the cells without checking.
    if (gridPos.x < 0 || gridPos.y < 0 || extents.x > m_Columns || extents.y > m_Rows)
        return TowerFitStatus::OutOfBounds;
    for (int y = gridPos.y; y < extents.y; ++y) {
        for (int x = gridPos.x; x < extents.x; ++x) {
            if (m_AvailableCells[Index(x, y)])
                return TowerFitStatus::Overlaps;
        }
    }
    return TowerFitStatus::Fits;
}

void TowerPlacementGrid::Occupy(IntVector2 gridPos, IntVector2 size) {
    SetCells(gridPos, size, true);
}

void TowerPlacementGrid::Clear(IntVector2 gridPos, IntVector2 size) {
    SetCells(gridPos, size, false);
}

// Both checks come before the first write, so a refused footprint changes no cell. Cells already
// in the wanted state are accepted silently, so overlap has to be ruled out with Fits beforehand.
void TowerPlacementGrid::SetCells(IntVector2 gridPos, IntVector2 size, bool taken) {
    if (size.x > m_Columns || size.y > m_Rows) {
        throw engine::ArgumentOutOfRangeException("size",
                                                  "Given dimensions do not fit in our grid");
    }
    const IntVector2 extents = gridPos + size;
    if (gridPos.x < 0 || gridPos.y < 0 || extents.x > m_Columns || extents.y > m_Rows) {
        throw engine::ArgumentOutOfRangeException("gridPos",
                                                  "Given footprint is out of range of our grid");
    }
    const PlacementTileState state = taken ? PlacementTileState::Filled : PlacementTileState::Empty;
    for (int y = gridPos.y; y < extents.y; ++y) {
        for (int x = gridPos.x; x < extents.x; ++x) {
            m_AvailableCells[Index(x, y)] = taken;
            // There are no tiles at all without a template, and single ones may be missing; the
            // cell flags hold either way.
            if (!m_Tiles.empty()) {
                if (PlacementTile* tile = m_Tiles[Index(x, y)].get())
                    tile->SetState(state);
            }
        }
    }
}

// A cell outside the grid reads as not taken, so a false here does not mean that a tower fits.
bool TowerPlacementGrid::IsTaken(IntVector2 cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= m_Columns || cell.y >= m_Rows)
        return false;
    return m_AvailableCells[Index(cell.x, cell.y)];
}

PlacementTile* TowerPlacementGrid::TileAt(IntVector2 cell) const {
    if (m_Tiles.empty() || cell.x < 0 || cell.y < 0 || cell.x >= m_Columns || cell.y >= m_Rows)
        return nullptr;
    return m_Tiles[Index(cell.x, cell.y)].get();
}

// The tile is only for show: without one the area still accepts and frees a tower through its
// flag.
void SingleTowerPlacementArea::Awake() {
    const engine::Prefab* tilePrefab = placementTilePrefabMobile.get();
    if (!tilePrefab)
        return;
    PlacementTile* tile = MakeTile(*tilePrefab, nullptr);
    if (!tile)
        return;
    tile->transform().SetParent(&transform(), true);
    tile->transform().set_localPosition({0, 0.05f, 0});
    m_SpawnedTile = engine::Ref<PlacementTile>(tile);
}

// Cell and size are ignored and nothing is thrown, unlike on the grid; a second call just sets the
// flag again.
void SingleTowerPlacementArea::Occupy(IntVector2, IntVector2) {
    m_IsOccupied = true;
    if (PlacementTile* tile = m_SpawnedTile.get())
        tile->SetState(PlacementTileState::Filled);
}

void SingleTowerPlacementArea::Clear(IntVector2, IntVector2) {
    m_IsOccupied = false;
    if (PlacementTile* tile = m_SpawnedTile.get())
        tile->SetState(PlacementTileState::Empty);
}

}  // namespace TowerDefense::Towers::Placement
