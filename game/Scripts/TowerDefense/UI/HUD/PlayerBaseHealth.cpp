/*
 * Subscribes to the health changes of the level's home bases at start and, on each change, writes
 * their current total to the label.
 */
#include "Scripts/TowerDefense/UI/HUD/PlayerBaseHealth.h"

#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/PlayerHomeBase.h"

#include <fmt/format.h>

namespace TowerDefense::UI::HUD {

void PlayerBaseHealth::Start() {
    Level::LevelManager* level = Level::LevelManager::instance();
    if (!level)
        return;
    m_MaxHealth = 0;
    for (const engine::Ref<Level::PlayerHomeBase>& base : level->homeBases) {
        // The handler captures this, so its subscription is kept in m_Changed and dropped in
        // OnDestroy.
        if (Level::PlayerHomeBase* homeBase = base.get()) {
            m_MaxHealth += homeBase->configuration.maxHealth;
            // Any change, not only damage: a healed base shows too.
            m_Changed.push_back(homeBase->configuration.healthChanged.Subscribe(
                [this](const Core::Health::HealthChangeInfo&) { OnBaseDamaged(); }));
        }
    }
    // Called once directly, so the label has a value before the first change is raised.
    OnBaseDamaged();
}

void PlayerBaseHealth::OnBaseDamaged() {
    // The total is read afresh rather than adjusted by the change, so the order in which bases
    // report does not matter.
    const Level::LevelManager* level = Level::LevelManager::instance();
    if (level && display)
        display->set_text(fmt::format("{}", level->GetAllHomeBasesHealth()));
}

}  // namespace TowerDefense::UI::HUD
