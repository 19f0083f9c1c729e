/*
 * Builds a tower-defense scene in code and gives tests the pointers, pointer events and record
 * they need to drive the interface. A test first adds its kinds of tower to the library, then
 * loads the level, which makes the scene and lets one frame pass. From then on grid cells are
 * turned into screen points through the main camera and handed to the interface as cursor or
 * button events. The layer numbers join the two sides, since the objects are put on them and the
 * interface's masks are made from them. State and selection changes reach one recorder as text, in
 * the order they happen.
 */
#pragma once
// A small tower-defense level for the interface's tests: a camera looking straight down on a
// 4 x 4 placement grid, a ground plane beside it, a level manager with a library of towers
// (each with a ghost and two levels), and the in-level interface with its tower panel and range
// rings. Pointers are made at the screen point of a grid cell.

#include "Scripts/Core/Input/PointerInfo.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"
#include "Scripts/TowerDefense/Towers/Data/TowerLevelData.h"
#include "Scripts/TowerDefense/Towers/Data/TowerLibrary.h"
#include "Scripts/TowerDefense/Towers/Placement/TowerPlacementGrid.h"
#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/Towers/TowerLevel.h"
#include "Scripts/TowerDefense/UI/HUD/GameUI.h"
#include "Scripts/TowerDefense/UI/HUD/TowerInfoDisplay.h"
#include "Scripts/TowerDefense/UI/HUD/TowerPlacementGhost.h"
#include "Scripts/TowerDefense/UI/HUD/TowerUI.h"
#include "Scripts/TowerDefense/UI/RadiusVisualizerController.h"

#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Renderer.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Derive a test from this, call AddTower for each kind and then LoadLevel. The scene pointers
// below are null until LoadLevel has run and are replaced each time it runs.
class DefenseInterfaceTest : public EngineTest {
public:
    static constexpr int kGroundLayer = 0;
    static constexpr int kPlacementLayer = 9;
    static constexpr int kTowerLayer = 10;
    // None of the interface's three masks includes this layer, so a ghost under the cursor does
    // not get in the way of the casts for the grid, the towers or the ground.
    static constexpr int kGhostLayer = 11;

    using Cell = Core::Utilities::IntVector2;
    using GameUI = TowerDefense::UI::HUD::GameUI;
    using State = GameUI::State;
    using Tower = TowerDefense::Towers::Tower;

    // One tower in short form. `cost` is the price of the first level and `upgradeCost` that of
    // the second, while `sell` is the same for both.
    struct TowerKind {
        std::string name;
        int cost;
        int upgradeCost;
        int sell;
        Cell footprint{1, 1};
    };

    // Makes the assets that tower and scene builders refer to. The library starts empty and
    // AddTower fills it.
    DefenseInterfaceTest() {
        validLook = &engine.CreateAsset<engine::Material>("GhostValid");
        invalidLook = &engine.CreateAsset<engine::Material>("GhostInvalid");
        ring = &engine.CreateAsset<engine::Prefab>(
            "Ring", [](engine::GameObject& root) { root.AddComponent<engine::Renderer>(); });
        library = &engine.CreateAsset<TowerDefense::Towers::Data::TowerLibrary>("Library");
    }

    /// Adds a tower of two levels to the library.
    void AddTower(const TowerKind& kind) {
        // The ghost has the valid look as its normal material and the invalid one for places where
        // it may not stand, so a test can read from the material what the interface decided.
        auto& ghost = engine.CreateAsset<engine::Prefab>(
            kind.name + "Ghost", [this](engine::GameObject& root) {
                root.set_layer(kGhostLayer);
                root.AddComponent<engine::SphereCollider>().radius = 0.5f;
                root.AddComponent<engine::Renderer>();
                auto& g = root.AddComponent<TowerDefense::UI::HUD::TowerPlacementGhost>();
                g.material = *validLook;
                g.invalidPositionMaterial = *invalidLook;
            });
        // Index 0 is the level a tower is built with and index 1 its one upgrade.
        std::vector<engine::Ref<engine::Prefab>> levels;
        const int costs[] = {kind.cost, kind.upgradeCost};
        for (int i = 0; i < 2; ++i) {
            auto& data = engine.CreateAsset<TowerDefense::Towers::Data::TowerLevelData>(
                kind.name + "Data" + std::to_string(i));
            data.cost = costs[i];
            data.sell = kind.sell;
            data.maxHealth = 10;
            data.description = kind.name + " level " + std::to_string(i + 1);
            data.upgradeDescription = "sharper " + kind.name;
            // The builder keeps references to `ghost` and `data`. Both name assets made through
            // the engine and not locals of this function, so they stay usable after AddTower
            // returns.
            levels.emplace_back(engine.CreateAsset<engine::Prefab>(
                kind.name + "Level" + std::to_string(i),
                [&ghost, &data, i](engine::GameObject& root) {
                    auto& level = root.AddComponent<TowerDefense::Towers::TowerLevel>();
                    level.levelData = data;
                    // The ghost hangs on the first level alone; the second has none to offer.
                    if (i == 0)
                        level.towerGhostPrefab = ghost;
                }));
        }
        // `kind` and `levels` are copied into the builder, because the caller's kind may be a
        // temporary and `levels` is a local, and both may be gone when the prefab is built.
        auto& tower =
            engine.CreateAsset<engine::Prefab>(kind.name, [kind, levels](engine::GameObject& root) {
                root.set_layer(kTowerLayer);
                // The box keeps this size for every footprint, so on a tower of several cells it
                // does not cover them all.
                root.AddComponent<engine::BoxCollider>().size = {0.8f, 1, 0.8f};
                auto& t = root.AddComponent<Tower>();
                t.towerName = kind.name;
                t.dimensions = kind.footprint;
                t.levels = levels;
            });
        library->Add(tower);
    }

    /// The level: `currency` to spend, the grid at the origin, ground beyond it.
    void LoadLevel(int currency = 100, const std::function<void()>& more = {}) {
        // Called by hand because the library was filled in code and not read from a file. It runs
        // over the towers added so far, so every AddTower call belongs before LoadLevel.
        library->OnAfterDeserialize();
        LoadScene("Level", [this, currency, more] {
            engine::GameObject& camera = engine::GameObject::Create("MainCamera");
            camera.set_tag("MainCamera");
            // Twenty units up over the grid's middle and pitched 90 degrees, so a ray through a
            // cell's screen point comes down onto that cell.
            camera.transform().set_position({2, 20, 2});
            camera.transform().set_rotation(engine::Quaternion::Euler({90, 0, 0}));
            camera.AddComponent<engine::Camera>();

            engine::GameObject& ground = engine::GameObject::Create("Ground");
            ground.set_layer(kGroundLayer);
            // The box is 1 high and centred at -0.6, so its top lies at -0.1, just under the grid
            // at height 0. A ray from above therefore reaches the grid first, and the ground
            // beyond its edge. With a width of 40 it spans -18 to 22 on both axes.
            ground.transform().set_position({2, -0.6f, 2});
            ground.AddComponent<engine::BoxCollider>().size = {40, 1, 40};

            engine::GameObject& gridObject = engine::GameObject::Create("Grid");
            gridObject.set_layer(kPlacementLayer);
            gridObject.AddComponent<engine::BoxCollider>();
            grid = &gridObject.AddComponent<TowerDefense::Towers::Placement::TowerPlacementGrid>();
            // Cells run from 0 to 3 on both axes.
            grid->dimensions = {4, 4};

            engine::GameObject& levelObject = engine::GameObject::Create("LevelManager");
            // Added before the level manager, so it is already on the object when that one
            // arrives.
            levelObject.AddComponent<TowerDefense::Level::WaveManager>();
            level = &levelObject.AddComponent<TowerDefense::Level::LevelManager>();
            // Given while the scene is still being made, before the level's first frame.
            level->startingCurrency = currency;
            level->towerLibrary = *library;

            engine::GameObject& rings = engine::GameObject::Create("Rings");
            auto& ringController =
                rings.AddComponent<TowerDefense::UI::RadiusVisualizerController>();
            ringController.radiusVisualizerPrefab = *ring;

            engine::GameObject& panel = engine::GameObject::Create("TowerPanel");
            panel.AddComponent<engine::Canvas>();
            towerUI = &panel.AddComponent<TowerDefense::UI::HUD::TowerUI>();
            towerUI->towerName =
                engine::GameObject::Create("Name", &panel.transform()).AddComponent<engine::Text>();
            towerUI->upgradeDescription = engine::GameObject::Create("Upgrade", &panel.transform())
                                              .AddComponent<engine::Text>();
            towerUI->sellButton = engine::GameObject::Create("Sell", &panel.transform())
                                      .AddComponent<engine::Button>();
            towerUI->upgradeButton = engine::GameObject::Create("UpgradeButton", &panel.transform())
                                         .AddComponent<engine::Button>();
            auto& info = panel.AddComponent<TowerDefense::UI::HUD::TowerInfoDisplay>();
            // The same Text as the panel's own, so whichever of the two writes last decides what
            // the name shows.
            info.towerName = towerUI->towerName;
            info.level = engine::GameObject::Create("Level", &panel.transform())
                             .AddComponent<engine::Text>();
            info.sellPrice = engine::GameObject::Create("Price", &panel.transform())
                                 .AddComponent<engine::Text>();
            towerUI->towerInfoDisplay = info;

            // The interface after the level manager, whose currency it follows.
            engine::GameObject& uiObject = engine::GameObject::Create("GameUI");
            ui = &uiObject.AddComponent<GameUI>();
            // A mask has one bit per layer: layer 9 gives 512 here, layer 10 gives 1024 for the
            // towers, and layer 0 gives 1 for the ground.
            ui->placementAreaMask.value = 1 << kPlacementLayer;
            ui->towerSelectionLayer.value = 1 << kTowerLayer;
            ui->ghostWorldPlacementMask.value = 1 << kGroundLayer;
            ui->sphereCastRadius = 0.2f;
            ui->radiusVisualizerController = ringController;
            ui->towerUI = *towerUI;
            // The test's own additions come last, when all scene pointers are set, and still
            // before the first frame.
            if (more)
                more();
        });
        // The components start up in this frame. The recorder subscribes after it, so state
        // changes from starting up are not recorded.
        Frames(1);
        changes = ui->stateChanged.Subscribe([this](State from, State to) {
            recorder(std::string(ToString(from)) + "->" + std::string(ToString(to)));
        });
        // Clearing the selection arrives as a null tower and is recorded as "selected none".
        selections = ui->selectionChanged.Subscribe([this](Tower* tower) {
            recorder(tower ? "selected " + tower->towerName : "selected none");
        });
    }

    // This is the library's own entry, to be handed to SetToBuildMode. The tower standing in the
    // level comes from TowerOn or Build.
    Tower* LibraryTower(int index) const { return (*library)[index]; }
    int Currency() { return level->currency().currentCurrency(); }

    // Drops the depth, since pointer events have a flat position.
    engine::Vector2 ScreenPointOf(engine::Vector3 world) const {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The {1, 1} is fixed, so Build aims at the same point of a cell for a tower of any footprint.
    engine::Vector2 CellPoint(Cell cell) const {
        return ScreenPointOf(grid->GridToWorld(cell, {1, 1}));
    }
    /// The cursor at a screen point.
    Core::Input::MouseCursorInfo& CursorAt(engine::Vector2 point) {
        // The old position has to be saved before it is overwritten. After calls for A and then B,
        // previousPosition is A and currentPosition is B. The returned cursor is the fixture's
        // single one, so the next call changes it for everyone who holds it.
        cursor.previousPosition = cursor.currentPosition;
        cursor.currentPosition = point;
        return cursor;
    }
    Core::Input::MouseButtonInfo& ButtonAt(engine::Vector2 point, int button = 0) {
        mouseButton.mouseButtonId = button;
        mouseButton.currentPosition = point;
        // Start and current position are equal, so the press reads as a click without any drag.
        mouseButton.startPosition = point;
        return mouseButton;
    }
    /// A placed tower on the cell, or nullptr.
    Tower* TowerOn(Cell cell) {
        Tower* found = nullptr;
        engine.ForEachObject([&](engine::GameObject& o) {
            // Objects already destroyed are skipped before their components are asked for.
            Tower* tower = o.alive() ? o.GetComponent<Tower>() : nullptr;
            // A tower without a placement area is not on the grid and does not count. The cell
            // must equal the tower's own grid position, so the other cells of a larger footprint
            // do not find it.
            if (!found && tower && tower->placementArea() && tower->gridPosition() == cell)
                found = tower;
        });
        return found;
    }
    /// Builds the library's tower at the cell through the interface, paid from the currency.
    Tower* Build(int index, Cell cell) {
        // The three calls follow a player: choose the tower, move its ghost over the cell, then
        // click there. The ghost has to be on the cell before the click, which places it where it
        // stands. If the interface refuses, for instance because the currency is too low, no tower
        // is placed, and on a free cell the result is nullptr.
        ui->SetToBuildMode(LibraryTower(index));
        ui->TryMoveGhost(CursorAt(CellPoint(cell)), false);
        ui->TryPlaceTower(ButtonAt(CellPoint(cell)));
        return TowerOn(cell);
    }

    engine::Material* validLook = nullptr;
    engine::Material* invalidLook = nullptr;
    engine::Prefab* ring = nullptr;
    TowerDefense::Towers::Data::TowerLibrary* library = nullptr;
    // These point into the loaded scene and are set afresh by every LoadLevel.
    TowerDefense::Towers::Placement::TowerPlacementGrid* grid = nullptr;
    TowerDefense::Level::LevelManager* level = nullptr;
    TowerDefense::UI::HUD::TowerUI* towerUI = nullptr;
    GameUI* ui = nullptr;
    Core::Input::MouseCursorInfo cursor;
    Core::Input::MouseButtonInfo mouseButton;
    // Declared before the two subscriptions that write to it, so it is destroyed after them.
    Recorder recorder;
    engine::Subscription changes;
    engine::Subscription selections;
};

}  // namespace testsupport
