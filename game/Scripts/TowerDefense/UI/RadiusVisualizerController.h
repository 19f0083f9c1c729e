#pragma once
// The range rings drawn around a tower or a placement ghost: one ring for each of the tower's
// ranged affectors, made on demand and kept for the scene's lifetime.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI {

class RadiusVisualizerController : public engine::Component {
public:
    /// One ring; its renderer, when it has one, takes the affector's colour.
    engine::Ref<engine::Prefab> radiusVisualizerPrefab;
    float radiusVisualizerHeight = 0.02f;
    /// The rings' rotation, in degrees.
    engine::Vector3 localEuler{};

    /// Shows a ring for each ranged affector of the tower's current level, under the ghost when
    /// one is given, else under the tower.
    void SetupRadiusVisualizers(Towers::Tower& tower, engine::Transform* ghost = nullptr);
    /// Takes every ring back under the controller, hidden.
    void HideRadiusVisualizers();

    const std::vector<engine::Ref<engine::GameObject>>& rings() const {
        return m_RadiusVisualizers;
    }

private:
    std::vector<engine::Ref<engine::GameObject>> m_RadiusVisualizers;
};

}  // namespace TowerDefense::UI
