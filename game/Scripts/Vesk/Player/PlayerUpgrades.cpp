/*
 * Moves a current index through the level table and adds up level costs. Upgrades, downgrades and
 * the start all pass through SetLevel, which refuses an index outside the table. Only Start writes
 * the ability values; later changes run the ScaleUpgrade hook.
 */
#include "Scripts/Vesk/Player/PlayerUpgrades.h"

#include "Scripts/Core/Economy/SaturatingMath.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <fmt/format.h>

#include <algorithm>

namespace Vesk::Player {

Data::PlayerLevelData* PlayerUpgrades::nextPlayerLevel() const {
    if (levels.empty())
        return nullptr;
    // Clamped to the last level: with three levels and index 2, min(3, 2) gives 2 again.
    const int next = std::min(m_CurrentLevel + 1, Count() - 1);
    return &*levels[static_cast<std::size_t>(next)];
}

int PlayerUpgrades::purchaseCost() const {
    return levels.empty() ? 0 : levels.front()->cost;
}

int PlayerUpgrades::GetCostForNextLevel() const {
    if (m_CurrentLevel + 1 >= Count())
        return -1;
    return levels[static_cast<std::size_t>(m_CurrentLevel + 1)]->cost;
}

int PlayerUpgrades::GetSellLevel(int level) const {
    int sum = 0;
    const int last = std::min(level, Count() - 1);
    // With costs 100, 250 and 400, level 1 gives 350 and level 9 gives 750.
    for (int k = 0; k <= last; ++k)
        sum = Core::Economy::SaturatingAdd(sum, levels[static_cast<std::size_t>(k)]->cost);
    return sum;
}

bool PlayerUpgrades::UpgradePlayer() {
    if (isAtMaxLevel())
        return false;
    const int before = m_CurrentLevel;
    SetLevel(m_CurrentLevel + 1);
    // Compares because SetLevel can refuse, as it does for an empty table.
    return m_CurrentLevel != before;
}

bool PlayerUpgrades::DowngradePlayer() {
    if (m_CurrentLevel == 0)
        return false;
    const int before = m_CurrentLevel;
    SetLevel(m_CurrentLevel - 1);
    return m_CurrentLevel != before;
}

void PlayerUpgrades::SetLevel(int level) {
    if (level < 0 || level >= Count())
        return;
    m_CurrentLevel = level;
    m_CurrentPlayerLevel = levels[static_cast<std::size_t>(level)];
    ScaleUpgrade();
    engine::PlayerPrefs::Save();
}

void PlayerUpgrades::Start() {
    if (levels.empty()) {
        engine::Log::Error(
            fmt::format("[PLAYER] {} has an empty level table; no values are set", DebugName()));
        return;
    }
    SetLevel(m_CurrentLevel);
    // A derived class can set any index, and SetLevel leaves a bad one in place.
    if (m_CurrentLevel >= 0 && m_CurrentLevel < Count())
        levels[static_cast<std::size_t>(m_CurrentLevel)]->Initialize();
}

}  // namespace Vesk::Player
