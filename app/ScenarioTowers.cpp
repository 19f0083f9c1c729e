#include "ScenarioTowers.h"

#include "Scenario.h"

#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Towers/Data/TowerLibrary.h"
#include "Scripts/TowerDefense/Towers/Placement/IPlacementArea.h"
#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/Towers/TowerPurchase.h"

#include "engine/Engine.h"
#include "engine/Physics.h"

#include <fmt/format.h>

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
    const engine::Ray ray{{ground.x, kRayHeight, ground.y}, {0, -1, 0}};
    IPlacementArea* nearest = nullptr;
    float nearestDistance = engine::Physics::Infinity;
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
    const IntVector2 cell =
        area->WorldToGrid({ground.x, area->transform().position().y, ground.y}, IntVector2::one);
    Tower* found = nullptr;
    engine::Engine::Current().ForEachObject([&](engine::GameObject& object) {
        if (found || !object.alive() || object.destroyScheduled())
            return;
        Tower* tower = object.GetComponent<Tower>();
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

}  // namespace

std::optional<std::string> BuildTowerAt(const std::string& towerName, engine::Vector2 ground) {
    const auto* level = TowerDefense::Level::LevelManager::instance();
    if (!level)
        return "no tower-defense level is running";
    const TowerDefense::Towers::Data::TowerLibrary* library = level->towerLibrary.get();
    if (!library)
        return "the level has no tower library";
    const Tower* tower = library->TryGetValue(towerName);
    if (!tower || !tower->gameObject().sourcePrefab()) {
        return fmt::format("the tower library has no tower '{}' (it has {})", Excerpt(towerName),
                           NameList(library->Keys()));
    }
    IPlacementArea* area = AreaAt(ground);
    if (!area)
        return fmt::format("no placement area is at {}", Where(ground));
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

}  // namespace app
