#pragma once
// An enemy's level: one shared data asset gives the label above the enemy, its health stat and
// the damage its attacks deal.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/packages/animal/Stats.h"
#include "engine/packages/animal/Triggers.h"
#include "engine/ui/Graphics.h"

#include <string>
#include <vector>

class EnemyLevelAsset : public engine::Asset {
public:
    int level = 1;
    int health = 10;
    int damage = 10;
};

class EnemyLevel : public engine::Component {
public:
    /// The stat of `stats` at this position is the enemy's health.
    static constexpr int kHealthStatIndex = 1;

    // Editor data.
    engine::Ref<EnemyLevelAsset> levelAsset;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::animal::Stats> stats;
    std::vector<engine::Ref<engine::animal::AttackTrigger>> mAttackTriggers;

    void Start() override;

    /// The label's rich text for a level: "Level: " bold yellow, the number red.
    static std::string LevelLabel(int level);
};
