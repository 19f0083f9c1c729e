/*
 * Registers the steps that build, upgrade and sell towers at a ground point, and carries them out
 * through the game's own purchase code. A ray straight down finds the placement area, the area
 * turns the point into a grid cell, and the cell gives the place to build or the tower to act on.
 * The three functions that act answer a problem as text, or nothing on success; RunTowerStep turns
 * a problem into a StepFailure and otherwise runs one frame.
 */
#include "ScenarioTowers.h"

#include "Scenario.h"
#include "ScenarioRunner.h"

#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Towers/Data/TowerLibrary.h"
#include "Scripts/TowerDefense/Towers/Placement/IPlacementArea.h"
#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/Towers/TowerPurchase.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/physics/Physics.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

namespace app {
namespace {

using Core::Utilities::IntVector2;
using TowerDefense::Towers::Tower;
using TowerDefense::Towers::TowerPurchase;
using TowerDefense::Towers::Placement::IPlacementArea;

/// Rays come straight down from this high.
constexpr float kRayHeight = 100;

std::string Where(engine::Vector2 ground) {
    return fmt::format("({:g}, {:g})", ground.x, ground.y);
}

/// The placement area whose collider is the first a ray straight down at the point meets.
IPlacementArea* AreaAt(engine::Vector2 ground) {
    // A ground point's y is the world's z. The ray starts at height 100 and reaches 200 down, so
    // areas between heights 100 and -100 can be found.
    const engine::Ray ray{{ground.x, kRayHeight, ground.y}, {0, -1, 0}};
    IPlacementArea* nearest = nullptr;
    float nearestDistance = engine::Physics::Infinity;
    // Only colliders on the same object as a placement area are tried, so scenery above an area
    // does not hide it. Where two areas overlap the higher one wins, and on an equal distance the
    // one visited first.
    engine::Engine::Current().ForEachObject([&](engine::GameObject& object) {
        if (!object.alive() || !object.activeInHierarchy())
            return;
        auto* area = object.GetComponent<IPlacementArea>();
        if (!area)
            return;
        for (const engine::Collider* collider : object.GetComponents<engine::Collider>()) {
            if (!collider->enabled())
                continue;
            const auto hit = collider->Raycast(ray, 2 * kRayHeight);
            if (hit && hit->distance < nearestDistance) {
                nearest = area;
                nearestDistance = hit->distance;
            }
        }
    });
    return nearest;
}

// The upper edges are exclusive: a 2 by 2 tower at (2, 3) covers x 2 to 3 and y 3 to 4, so the
// cell (4, 3) belongs to its neighbour.
bool Covers(const Tower& tower, IntVector2 cell) {
    const IntVector2 from = tower.gridPosition();
    const IntVector2 to = from + tower.dimensions;
    return cell.x >= from.x && cell.y >= from.y && cell.x < to.x && cell.y < to.y;
}

/// The tower standing on the area's cell under the point. Throws no error: answers a problem.
Tower* TowerAt(engine::Vector2 ground, std::string& problem) {
    IPlacementArea* area = AreaAt(ground);
    if (!area) {
        problem = fmt::format("no placement area is at {}", Where(ground));
        return nullptr;
    }
    // Asks for a footprint of one cell, since the aim is the cell under the point itself;
    // BuildTowerAt passes the tower's dimensions instead. The height comes from the area because a
    // ground point has none.
    const IntVector2 cell =
        area->WorldToGrid({ground.x, area->transform().position().y, ground.y}, IntVector2::one);
    Tower* found = nullptr;
    engine::Engine::Current().ForEachObject([&](engine::GameObject& object) {
        // The walk over the objects has no early exit, so once a tower is found the remaining
        // visits return at once. A tower already due to be destroyed, though still in the scene,
        // does not count as standing.
        if (found || !object.alive() || object.destroyScheduled())
            return;
        Tower* tower = object.GetComponent<Tower>();
        // The area is compared as well as the cell, because each area has a grid of its own and
        // the same cell may be taken on another.
        if (tower && tower->placementArea() == area && Covers(*tower, cell))
            found = tower;
    });
    if (!found) {
        problem =
            fmt::format("no tower stands on '{}' at {} (cell {})",
                        area->transform().gameObject().name(), Where(ground), cell.ToString());
    }
    return found;
}

std::string Refused(std::string_view what, const TowerPurchase::Result& result) {
    return fmt::format("{}: {}", what, TowerPurchase::Describe(result.outcome));
}

/// The ground point the argument ends with, and what stands before it. Throws ScenarioError
/// naming `takes` when there is no point or, for `named`, no name before it.
std::pair<std::string, engine::Vector2> ReadGroundPoint(const StepLine& line, bool named,
                                                        std::string_view takes) {
    const std::string_view argument = line.argument;
    const auto w = Words(argument);
    const std::size_t least = named ? 3 : 2;
    // The size is tested first, so that `w.size() - 2` cannot wrap around. Without a name exactly
    // two words are allowed; with one there may be more than three, since the name may hold
    // blanks.
    if (w.size() < least || (!named && w.size() > 2) || !Coordinate(w[w.size() - 2]) ||
        !Coordinate(w.back())) {
        throw ScenarioError(
            line.line, fmt::format("{} takes {}, not '{}'", line.name, takes, Excerpt(argument)));
    }
    // The words are views into `argument`, so subtracting the pointers gives the offset of X. For
    // "Big Gun 3 4" that is 8, and the trimmed text before it is "Big Gun". Rebuilding the name
    // from the words would lose its inner spacing.
    const auto nameEnd = static_cast<std::size_t>(w[w.size() - 2].data() - argument.data());
    return {std::string(Trim(argument.substr(0, nameEnd))),
            {*Coordinate(w[w.size() - 2]), *Coordinate(w.back())}};
}

engine::Vector2 ReadGround(const StepLine& line) {
    return ReadGroundPoint(line, false, "a ground point X Z").second;
}

/// Runs a tower step: like a click, what the purchase sets off is guarded; a refusal fails the
/// step.
template <class Do>
bool RunTowerStep(ScenarioRunner& runner, const Step& step, Do act) {
    // The problem is carried out of the guarded call and thrown after it, so the StepFailure goes
    // straight to ScenarioRunner::Run.
    std::optional<std::string> problem;
    engine::Guarded(step.text, [&] { problem = act(); });
    if (problem)
        throw StepFailure(*problem);
    // A step that holds takes one frame, so the next step meets the scene after the purchase has
    // had a frame to work.
    return runner.Frame();
}

}  // namespace

// Checks from the outside in, level, library, tower, area, and answers with the first thing that
// is absent, so nothing is used before it is known to exist. The money and the fit on the grid are
// left to the purchase, whose refusal is passed on.
std::optional<std::string> BuildTowerAt(const std::string& towerName, engine::Vector2 ground) {
    const auto* level = TowerDefense::Level::LevelManager::instance();
    if (!level)
        return "no tower-defense level is running";
    const TowerDefense::Towers::Data::TowerLibrary* library = level->towerLibrary.get();
    if (!library)
        return "the level has no tower library";
    const Tower* tower = library->TryGetValue(towerName);
    // Build is given the prefab the library's tower came from, so an entry without one cannot be
    // built and gets the same message as an unknown name. The message lists the names the library
    // does have.
    if (!tower || !tower->gameObject().sourcePrefab()) {
        return fmt::format("the tower library has no tower '{}' (it has {})", Excerpt(towerName),
                           NameList(library->Keys()));
    }
    IPlacementArea* area = AreaAt(ground);
    if (!area)
        return fmt::format("no placement area is at {}", Where(ground));
    // The cell depends on the tower's dimensions, since the footprint is centred on the point; the
    // cell directly under the point would be off for larger towers.
    const IntVector2 cell =
        area->WorldToGrid({ground.x, area->transform().position().y, ground.y}, tower->dimensions);
    const TowerPurchase::Result result =
        TowerPurchase::Build(*tower->gameObject().sourcePrefab(), *area, cell);
    if (!result) {
        return Refused(fmt::format("{} at {} on '{}' (cell {}) not built", towerName, Where(ground),
                                   area->transform().gameObject().name(), cell.ToString()),
                       result);
    }
    return std::nullopt;
}

// Acts on whichever tower covers the cell under the point, so any cell of its footprint will do,
// not just its corner or centre.
std::optional<std::string> UpgradeTowerAt(engine::Vector2 ground) {
    std::string problem;
    Tower* tower = TowerAt(ground, problem);
    if (!tower)
        return problem;
    const TowerPurchase::Result result = TowerPurchase::Upgrade(*tower);
    if (!result)
        return Refused(fmt::format("{} at {} not upgraded", tower->towerName, Where(ground)),
                       result);
    return std::nullopt;
}

// Finds the tower as UpgradeTowerAt does. The tower's name is read only on a refusal, when no sale
// has taken place.
std::optional<std::string> SellTowerAt(engine::Vector2 ground) {
    std::string problem;
    Tower* tower = TowerAt(ground, problem);
    if (!tower)
        return problem;
    const TowerPurchase::Result result = TowerPurchase::Sell(*tower);
    if (!result)
        return Refused(fmt::format("{} at {} not sold", tower->towerName, Where(ground)), result);
    return std::nullopt;
}

std::vector<StepRow> TowerStepRows() {
    return {
        // tower NAME X Z     buys the tower-defense level's tower NAME and places it on the
        //                    placement area at the ground point (world x and z), its footprint
        //                    centred there
        StepRow::Of<steps::Tower>(
            "tower", "a tower's name and a ground point X Z",
            [](const StepLine& line) {
                // The name and the point are taken from the end of the line backwards, so a tower
                // name with blanks needs no quotes.
                auto [name, ground] =
                    ReadGroundPoint(line, true, "a tower's name and a ground point X Z");
                return steps::Tower{std::move(name), ground};
            },
            [](ScenarioRunner& runner, const Step& step, const steps::Tower& tower) {
                return RunTowerStep(runner, step,
                                    [&] { return BuildTowerAt(tower.towerName, tower.ground); });
            }),

        // upgrade X Z        pays for the next level of the tower standing at the ground point
        StepRow::Of<steps::Upgrade>(
            "upgrade", "a ground point X Z",
            [](const StepLine& line) { return steps::Upgrade{ReadGround(line)}; },
            [](ScenarioRunner& runner, const Step& step, const steps::Upgrade& upgrade) {
                return RunTowerStep(runner, step, [&] { return UpgradeTowerAt(upgrade.ground); });
            }),

        // sell X Z           sells the tower standing at the ground point
        StepRow::Of<steps::Sell>(
            "sell", "a ground point X Z",
            [](const StepLine& line) { return steps::Sell{ReadGround(line)}; },
            [](ScenarioRunner& runner, const Step& step, const steps::Sell& sell) {
                return RunTowerStep(runner, step, [&] { return SellTowerAt(sell.ground); });
            }),
    };
}

}  // namespace app
