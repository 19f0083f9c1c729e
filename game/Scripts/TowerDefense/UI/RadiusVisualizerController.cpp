/*
 * Keeps a pool of ring objects and lends them to the tower or ghost being shown. Setup moves rings
 * under the target, then sizes and colours them, and creates more only when the pool is short. It
 * does not hide rings left from an earlier, larger set, so HideRadiusVisualizers has to run before
 * another target is shown.
 */
#include "Scripts/TowerDefense/UI/RadiusVisualizerController.h"

#include "Scripts/TowerDefense/Towers/ITowerRadiusProvider.h"
#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/Towers/TowerLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rendering/Renderer.h"

#include <algorithm>

namespace TowerDefense::UI {

void RadiusVisualizerController::SetupRadiusVisualizers(Towers::Tower& tower,
                                                        engine::Transform* ghost) {
    Towers::TowerLevel* level = tower.currentTowerLevel();
    // A tower without a current level object is measured by its level template; with neither, the
    // rings stay as they are.
    if (!level)
        level = tower.LevelTemplate(tower.currentLevel());
    if (!level)
        return;
    // A ring that went with the object it stood under is made again.
    std::erase_if(m_RadiusVisualizers, [](const auto& ring) { return !ring; });
    const auto providers = level->GetRadiusVisualizers();
    for (std::size_t i = 0; i < providers.size(); ++i) {
        // Ring i serves provider i, so one new ring per pass is enough: with 2 rings and 3
        // providers, only i = 2 creates one.
        if (m_RadiusVisualizers.size() < i + 1) {
            if (!radiusVisualizerPrefab) {
                engine::Log::Error("[UI] No range ring template to show a tower's range");
                return;
            }
            m_RadiusVisualizers.emplace_back(engine::Instantiate(*radiusVisualizerPrefab));
        }
        engine::GameObject& ring = *m_RadiusVisualizers[i];
        ring.SetActive(true);
        // Parented first, because the position, scale and rotation set below are relative to the
        // parent.
        ring.transform().SetParent(ghost ? ghost : &tower.transform(), false);
        ring.transform().set_localPosition({0, radiusVisualizerHeight, 0});
        // A template one unit wide then spans the whole range: a radius of 3 gives a scale of 6.
        const float diameter = providers[i]->effectRadius() * 2;
        ring.transform().set_localScale({diameter, diameter, diameter});
        ring.transform().set_localRotation(engine::Quaternion::Euler(localEuler));
        if (auto* renderer = ring.GetComponent<engine::Renderer>()) {
            if (engine::Material* material = renderer->sharedMaterial())
                material->color = providers[i]->effectColor();
        }
    }
}

void RadiusVisualizerController::HideRadiusVisualizers() {
    for (const engine::Ref<engine::GameObject>& ring : m_RadiusVisualizers) {
        if (!ring)
            continue;
        // Left under the tower or ghost, the ring would be destroyed together with it.
        ring->transform().SetParent(&transform(), false);
        ring->SetActive(false);
    }
}

}  // namespace TowerDefense::UI
