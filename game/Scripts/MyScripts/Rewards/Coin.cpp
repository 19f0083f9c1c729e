/*
 * Adds the pickup's value to the saved coins through a saturating sum; without a save-data manager
 * the pickup pays nothing.
 */
#include "Scripts/MyScripts/Rewards/Coin.h"

#include "Scripts/Core/Economy/SaturatingMath.h"
#include "Scripts/TowerDefense/Game/GameManager.h"

void Coin::onCollectCoin() {
    if (auto* save = TowerDefense::Game::GameManager::instance())
        save->set_coinsCurrency(
            Core::Economy::SaturatingAdd(save->coinsCurrency(), isBigCoin ? 10 : 2));
}
