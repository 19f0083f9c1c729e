/*
 * When the level manager reports completion, the handler saves the stars and the coins through the
 * game manager.
 */
#include "DemoLevelEnd.h"

#include "Scripts/MyScripts/LevelManagerNew.h"
#include "Scripts/TowerDefense/Game/GameManager.h"

namespace scenes {

void DemoLevelEnd::Start() {
    if (auto* level = LevelManagerNew::instance()) {
        m_Completed = level->levelCompleted.Subscribe([this] { RecordWin(); });
    }
}

void DemoLevelEnd::RecordWin() {
    auto* save = TowerDefense::Game::GameManager::instance();
    if (!save)
        return;
    // A scene without a level entry records no stars, yet the coins are paid.
    if (const auto* level = save->GetLevelForCurrentScene())
        save->CompleteLevel(level->id, stars);
    save->set_coinsCurrency(save->coinsCurrency() + coinReward);
}

}  // namespace scenes
