/*
 * Copies level, health and damage from a data asset into the enemy's label, stats and attack
 * triggers once at start. Without the asset nothing is changed, the label included.
 */
#include "Scripts/MyScripts/Missions/EnemyLevel.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

std::string EnemyLevel::LevelLabel(int level) {
    return fmt::format("<b><color=yellow>Level: </color></b><color=red>{}</color>", level);
}

void EnemyLevel::Start() {
    if (!levelAsset) {
        engine::Log::Error(
            fmt::format("{}: no level asset; the enemy keeps its own values", DebugName()));
        return;
    }
    // Read through a const reference, because several enemies may share the asset.
    const EnemyLevelAsset& data = *levelAsset;
    if (levelText)
        levelText->set_text(LevelLabel(data.level));
    engine::animal::Stat* health = stats ? stats->At(kHealthStatIndex) : nullptr;
    if (health) {
        health->SetValue(static_cast<float>(data.health));
    } else {
        engine::Log::Error(
            fmt::format("{}: no stat list with a health stat at {}; health left as it is",
                        DebugName(), kHealthStatIndex));
    }
    // Each trigger's modifier value is replaced, not added to; empty list entries are skipped.
    for (const auto& trigger : mAttackTriggers) {
        if (trigger)
            trigger->enemyStatModifier.Value = static_cast<float>(data.damage);
    }
}
