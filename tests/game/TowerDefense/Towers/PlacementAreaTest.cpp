// Placement areas: footprints on grids and single spots, cells taken and freed, the tiles that
// show them, and the conversions between world positions and cells.
#include "Scripts/TowerDefense/Towers/Placement/TowerPlacementGrid.h"
#include "Scripts/TowerDefense/UI/HUD/PlacementTile.h"

#include "support/EngineTest.h"
#include "support/Throws.h"

#include "engine/physics/Physics.h"
#include "engine/rendering/Renderer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Core::Utilities::IntVector2;
using TowerDefense::Towers::Placement::PlacementAreaExtensions;
using TowerDefense::Towers::Placement::SingleTowerPlacementArea;
using TowerDefense::Towers::Placement::TowerFitStatus;
using TowerDefense::Towers::Placement::TowerPlacementGrid;
using TowerDefense::UI::HUD::PlacementTile;
using TowerDefense::UI::HUD::PlacementTileState;

// Builds small scenes with placement areas and checks which footprints fit, which cells end up
// taken and how world points map to cells. The fixture prepares two materials and a tile prefab,
// Grid loads a scene with one grid in it, and the tests then call the area directly. Occupancy is
// observed in two ways that have to agree: the answers of Fits and IsTaken, and the material shown
// by the tile on a cell. A cell's x runs along the area's local x and its y along local z.
class PlacementAreaTest : public testsupport::EngineTest {
protected:
    PlacementAreaTest() {
        // Tests compare these materials by address, so they need to be two distinct assets and
        // nothing more.
        empty = &engine.CreateAsset<engine::Material>("Empty");
        filled = &engine.CreateAsset<engine::Material>("Filled");
        // The builder reads `empty` and `filled` through `this` when it runs, so both are assigned
        // before the prefab exists.
        tile = &engine.CreateAsset<engine::Prefab>("Tile", [this](engine::GameObject& root) {
            auto& renderer = root.AddComponent<engine::Renderer>();
            auto& placementTile = root.AddComponent<PlacementTile>();
            placementTile.tileRenderer = renderer;
            placementTile.emptyMaterial = *empty;
            placementTile.filledMaterial = *filled;
        });
    }

    /// A grid of `columns` x `rows` cells of `size` at `position`, with tiles when asked.
    TowerPlacementGrid& Grid(int columns, int rows, float size = 1, bool tiles = true,
                             engine::Vector3 position = {}) {
        // Set from inside the scene callback and dereferenced after it, so this relies on
        // LoadScene running the callback before it returns. The grid's fields are filled in after
        // AddComponent, which means the grid has to read them later than its own creation; the
        // tile and collider checks depend on that.
        TowerPlacementGrid* made = nullptr;
        LoadScene("Grid", [&] {
            engine::GameObject& object = engine::GameObject::Create("Grid");
            object.transform().set_position(position);
            object.AddComponent<engine::BoxCollider>();
            made = &object.AddComponent<TowerPlacementGrid>();
            made->dimensions = {columns, rows};
            made->gridSize = size;
            if (tiles)
                made->placementTilePrefabMobile = *tile;
        });
        return *made;
    }

    // Gives null for a cell without a tile, so a missing tile shows up as a failed comparison and
    // not as a crash.
    engine::Material* TileMaterial(const TowerPlacementGrid& grid, IntVector2 cell) {
        PlacementTile* placementTile = grid.TileAt(cell);
        return placementTile ? placementTile->tileRenderer->sharedMaterial() : nullptr;
    }

    // Borrowed pointers to assets made through the engine; the fixture does not delete them.
    engine::Material* empty = nullptr;
    engine::Material* filled = nullptr;
    engine::Prefab* tile = nullptr;
};

// One footprint query: `cell` is the lowest corner and `size` extends from it towards higher x and
// y. The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct FitCase {
    const char* name;
    IntVector2 cell;
    IntVector2 size;
    TowerFitStatus expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FitCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class GridFitTest : public PlacementAreaTest, public ::testing::WithParamInterface<FitCase> {};

// Each case gets a new grid with nothing on it, so the outcome depends on bounds alone.
TEST_P(GridFitTest, FootprintOnAFourByThreeGrid) {
    TowerPlacementGrid& grid = Grid(4, 3);
    EXPECT_EQ(grid.Fits(GetParam().cell, GetParam().size), GetParam().expected);
}

// The far edge is exclusive: {2, 1} plus {2, 2} ends at {4, 3}, exactly the grid's dimensions, and
// fits, while {3, 1} plus {2, 2} ends at column 5 and does not. The five-wide footprint at -1
// would end at column 4, yet it is still refused because it starts off the grid and is too wide. A
// footprint of no cells fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridFitTest,
    ::testing::Values(
        FitCase{"TwoByTwoInsideTheCorner", {2, 1}, {2, 2}, TowerFitStatus::Fits},
        FitCase{"TwoByTwoPastTheRightEdge", {3, 1}, {2, 2}, TowerFitStatus::OutOfBounds},
        FitCase{"TwoByTwoLeftOfTheGrid", {-1, 0}, {2, 2}, TowerFitStatus::OutOfBounds},
        FitCase{"TwoByTwoPastTheTopRow", {0, 2}, {2, 2}, TowerFitStatus::OutOfBounds},
        FitCase{"FiveByOneWiderThanTheGrid", {0, 0}, {5, 1}, TowerFitStatus::OutOfBounds},
        FitCase{"FiveByOneAnywhere", {-1, 1}, {5, 1}, TowerFitStatus::OutOfBounds},
        FitCase{"NoCellsAtAll", {0, 0}, {0, 0}, TowerFitStatus::Fits},
        FitCase{"WholeGrid", {0, 0}, {4, 3}, TowerFitStatus::Fits}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlacementAreaTest, OccupiedCellsOverlapAndClearingFreesThemAndTheirTiles) {
    TowerPlacementGrid& grid = Grid(4, 3);
    EXPECT_EQ(TileMaterial(grid, {1, 1}), empty);

    // Takes columns 1 to 2 and rows 1 to 2, so {2, 2} is the last cell taken.
    grid.Occupy({1, 1}, {2, 2});
    EXPECT_EQ(grid.Fits({2, 2}, {1, 1}), TowerFitStatus::Overlaps);
    EXPECT_EQ(grid.Fits({0, 0}, {1, 1}), TowerFitStatus::Fits);
    // The corner cell is free, but a 2 x 2 footprint from there reaches {1, 1}; one shared cell is
    // enough to overlap.
    EXPECT_EQ(grid.Fits({0, 0}, {2, 2}), TowerFitStatus::Overlaps);
    for (const IntVector2 cell : {IntVector2{1, 1}, {2, 1}, {1, 2}, {2, 2}}) {
        EXPECT_TRUE(grid.IsTaken(cell)) << cell.ToString();
        EXPECT_EQ(TileMaterial(grid, cell), filled) << cell.ToString();
    }
    EXPECT_EQ(TileMaterial(grid, {0, 0}), empty);

    grid.Clear({1, 1}, {2, 2});
    // Asking for the whole grid at once proves that no cell stayed taken.
    EXPECT_EQ(grid.Fits({0, 0}, {4, 3}), TowerFitStatus::Fits);
    EXPECT_EQ(TileMaterial(grid, {2, 2}), empty);
}

TEST_F(PlacementAreaTest, OccupyAndClearRefuseFootprintsOutsideTheGrid) {
    TowerPlacementGrid& grid = Grid(4, 3);
    using Error = engine::ArgumentOutOfRangeException;
    // Five columns can't fit in four wherever they are put, so the error names the size and not
    // the position.
    const auto tooBig = testsupport::Thrown<Error>([&] { grid.Occupy({0, 0}, {5, 1}); });
    ASSERT_TRUE(tooBig);
    EXPECT_EQ(tooBig->paramName(), "size");
    EXPECT_STREQ(tooBig->what(), "Given dimensions do not fit in our grid");
    // Here the size alone would fit, but columns 3 and 4 run past the last column, 3, so the
    // position is named instead.
    const auto outside = testsupport::Thrown<Error>([&] { grid.Clear({3, 2}, {2, 1}); });
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->paramName(), "gridPos");
    EXPECT_STREQ(outside->what(), "Given footprint is out of range of our grid");
    EXPECT_FALSE(grid.IsTaken({3, 2}));
    // Neither looks at what the cells held.
    grid.Clear({0, 0}, {1, 1});
    grid.Occupy({0, 0}, {1, 1});
    // Taking a taken cell raises no error, so a caller that cares about overlap has to ask Fits
    // first.
    grid.Occupy({0, 0}, {1, 1});
    EXPECT_TRUE(grid.IsTaken({0, 0}));
}

TEST_F(PlacementAreaTest, GridMakesOneTileACellAndSizesItsColliderFromTheOrigin) {
    // Three columns by two rows, cells of 2, with the grid's origin away from the world's so that
    // a missing offset would show.
    TowerPlacementGrid& grid = Grid(3, 2, 2, true, {10, 0, 5});
    const engine::Transform* container = grid.transform().Find("Container");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->childCount(), 6);
    const PlacementTile* corner = grid.TileAt({2, 1});
    ASSERT_NE(corner, nullptr);
    // The tile sits at its cell's centre, slightly raised: x = 10 + 2.5 * 2 = 15 and z = 5 + 1.5 *
    // 2 = 8.
    EXPECT_EQ(corner->transform().position(), (engine::Vector3{15, 0.01f, 8}));
    const auto* box = grid.gameObject().GetComponent<engine::BoxCollider>();
    EXPECT_EQ(box->size, (engine::Vector3{6, 0, 4}));
    // The origin is the grid's corner, so the box is shifted by half its size, 6 / 2 and 4 / 2, to
    // cover the cells.
    EXPECT_EQ(box->center, (engine::Vector3{3, 0, 2}));
}

TEST_F(PlacementAreaTest, GridWithoutTileTemplateWorksWithoutTiles) {
    // Tiles are display only; occupancy has to work the same without them.
    TowerPlacementGrid& grid = Grid(2, 2, 1, false);
    EXPECT_EQ(grid.transform().Find("Container"), nullptr);
    grid.Occupy({0, 0}, {2, 2});
    EXPECT_EQ(grid.Fits({1, 1}, {1, 1}), TowerFitStatus::Overlaps);
    EXPECT_EQ(grid.TileAt({0, 0}), nullptr);
}

TEST_F(PlacementAreaTest, WorldAndGridConvertThroughTheAreaAndRoundHalvesToEven) {
    TowerPlacementGrid& grid = Grid(8, 8, 2, false, {100, 0, 50});
    const engine::Vector3 origin{100, 0, 50};
    // Half the footprint is taken off before rounding: 3 / 2 - 0.5 = 1 and 5 / 2 - 0.5 = 2.
    // GridToWorld goes back the same way, (1 + 0.5) * 2 = 3.
    EXPECT_EQ(grid.WorldToGrid(origin + engine::Vector3{3, 0, 5}, {1, 1}), IntVector2(1, 2));
    EXPECT_EQ(grid.GridToWorld({1, 2}, {1, 1}), (origin + engine::Vector3{3, 0, 5}));
    // Halves go to the even neighbour: 1 / 2 = 0.5 -> 0 and 3 / 2 = 1.5 -> 2.
    EXPECT_EQ(grid.WorldToGrid(origin + engine::Vector3{1, 0, 3}, {0, 0}), IntVector2(0, 2));
    // A 2 x 2 footprint: its centre is a cell corner.
    EXPECT_EQ(grid.WorldToGrid(origin + engine::Vector3{4, 0, 4}, {2, 2}), IntVector2(1, 1));
    EXPECT_EQ(grid.GridToWorld({1, 1}, {2, 2}), (origin + engine::Vector3{4, 0, 4}));
    // Unclamped: a point off the grid gives a cell off it.
    EXPECT_EQ(grid.WorldToGrid(origin + engine::Vector3{-4.2f, 0, 0}, {1, 1}), IntVector2(-3, 0));
    // Snap goes to the cell and back: 3.4 / 2 - 0.5 = 1.2 gives 1, 5.9 / 2 - 0.5 = 2.45 gives 2,
    // and that cell's centre is (3, 5).
    EXPECT_EQ(PlacementAreaExtensions::Snap(grid, origin + engine::Vector3{3.4f, 0, 5.9f}, {1, 1}),
              (origin + engine::Vector3{3, 0, 5}));
}

TEST_F(PlacementAreaTest, BadGridDataIsLoggedAndReadAsSomethingUsable) {
    TowerPlacementGrid& grid = Grid(-2, 3, 0, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "negative dimensions"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a cell size of 0 reads as 1"));
    EXPECT_EQ(grid.Fits({0, 0}, {1, 1}), TowerFitStatus::OutOfBounds);
    // Conversion still works on a grid where nothing fits: with cells of 1, 2.2 - 0.5 = 1.7 rounds
    // to 2 and 1.6 - 0.5 = 1.1 to 1.
    EXPECT_EQ(grid.WorldToGrid({2.2f, 0, 1.6f}, {1, 1}), IntVector2(2, 1));
}

TEST_F(PlacementAreaTest, TurnedGridConvertsInItsOwnFrame) {
    TowerPlacementGrid* grid = nullptr;
    LoadScene("Turned", [&] {
        engine::GameObject& object = engine::GameObject::Create("Grid");
        object.transform().set_rotation(engine::Quaternion::AngleAxis(90, engine::Vector3::up()));
        grid = &object.AddComponent<TowerPlacementGrid>();
        grid->dimensions = {4, 4};
    });
    // A quarter turn about y takes local +x to world -z.
    const engine::Vector3 world = grid->GridToWorld({2, 0}, {1, 1});
    // The cell's local centre is (2.5, 0, 0.5), which the turn takes to (0.5, 0, -2.5). The
    // tolerance absorbs the rounding of the rotation.
    EXPECT_NEAR(world.x, 0.5f, 1e-5f);
    EXPECT_NEAR(world.z, -2.5f, 1e-5f);
    EXPECT_EQ(grid->WorldToGrid(world, {1, 1}), IntVector2(2, 0));
}

TEST_F(PlacementAreaTest, SingleSpotHoldsOneTowerOfAnyFootprintAtCellZero) {
    SingleTowerPlacementArea* spot = nullptr;
    LoadScene("Spot", [&] {
        engine::GameObject& object = engine::GameObject::Create("Spot");
        object.transform().set_position({4, 1, -2});
        spot = &object.AddComponent<SingleTowerPlacementArea>();
        spot->placementTilePrefabMobile = *tile;
    });
    ASSERT_NE(spot->spawnedTile(), nullptr);
    EXPECT_EQ(spot->spawnedTile()->transform().parent(), &spot->transform());
    EXPECT_EQ(spot->spawnedTile()->transform().localPosition(), (engine::Vector3{0, 0.05f, 0}));
    // A spot has one cell, so the position and the footprint make no difference to the answer.
    EXPECT_EQ(spot->WorldToGrid({40, 0, 40}, {3, 3}), IntVector2::zero);
    // The cell and size are ignored here too, and the spot's own position comes back.
    EXPECT_EQ(spot->GridToWorld({5, 5}, {2, 2}), (engine::Vector3{4, 1, -2}));
    for (const IntVector2 size : {IntVector2{1, 1}, {3, 2}, {9, 9}})
        EXPECT_EQ(spot->Fits({7, -1}, size), TowerFitStatus::Fits);

    // Occupied with a 2 x 2 footprint, the spot then refuses a 1 x 1 one: it is taken as a whole.
    spot->Occupy({0, 0}, {2, 2});
    EXPECT_EQ(spot->Fits({0, 0}, {1, 1}), TowerFitStatus::Overlaps);
    EXPECT_EQ(spot->spawnedTile()->tileRenderer->sharedMaterial(), filled);
    spot->Clear({0, 0}, {2, 2});
    EXPECT_EQ(spot->Fits({0, 0}, {1, 1}), TowerFitStatus::Fits);
    EXPECT_EQ(spot->spawnedTile()->tileRenderer->sharedMaterial(), empty);
}

TEST_F(PlacementAreaTest, TileWithoutRendererOrMaterialKeepsWhatItShows) {
    LoadScene("Tiles", [] {});
    engine::GameObject& object = engine::GameObject::Create("Tile");
    auto& renderer = object.AddComponent<engine::Renderer>();
    auto& placementTile = object.AddComponent<PlacementTile>();
    placementTile.SetState(PlacementTileState::Filled);  // no renderer yet
    placementTile.tileRenderer = renderer;
    placementTile.emptyMaterial = *empty;
    placementTile.SetState(PlacementTileState::Filled);  // no filled material
    // Both calls so far had something missing, first the renderer and then the filled material,
    // and neither may fail or assign anything.
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
    placementTile.SetState(PlacementTileState::Empty);
    EXPECT_EQ(renderer.sharedMaterial(), empty);
    // A value outside the states used here must leave the last material in place.
    placementTile.SetState(static_cast<PlacementTileState>(7));
    EXPECT_EQ(renderer.sharedMaterial(), empty);
}

}  // namespace
