#pragma once
// The player's level table: levels held as data assets, lowest first, and the current one.
// When its scene starts it pushes the current level's ability values into the animal's
// variables, so the animal begins with them; stepping up and down and the cost sums are for
// callers to come.

#include "Scripts/Vesk/Player/Data/PlayerLevelData.h"

#include "engine/core/Component.h"

#include <vector>

namespace Vesk::Player {

class PlayerUpgrades : public engine::Component {
public:
    std::vector<engine::Ref<Data::PlayerLevelData>> levels;

    int currentLevel() const { return m_CurrentLevel; }
    /// The level at `currentLevel` once one has been set, else nullptr.
    Data::PlayerLevelData* currentPlayerLevel() const { return m_CurrentPlayerLevel.get(); }
    /// The level after the current one, the current one at the top, nullptr for an empty table.
    Data::PlayerLevelData* nextPlayerLevel() const;
    bool isAtMaxLevel() const { return m_CurrentLevel + 1 == Count(); }
    /// The first level's cost; 0 for an empty table.
    int purchaseCost() const;
    /// −1 at the top of the table, else the next level's cost.
    int GetCostForNextLevel() const;
    int GetSellLevel() const { return GetSellLevel(m_CurrentLevel); }
    /// The costs of the levels from the first to `level`, both included, 0 for a negative
    /// level; a level past the table's end counts the whole table.
    int GetSellLevel(int level) const;

    /// One level up unless at the top; whether the level changed.
    virtual bool UpgradePlayer();
    /// One level down unless at the bottom; whether the level changed.
    virtual bool DowngradePlayer();

    /// Sets the current level and pushes its values. An empty table is refused with an error.
    void Start() override;

protected:
    void set_currentLevel(int level) { m_CurrentLevel = level; }
    void set_currentPlayerLevel(Data::PlayerLevelData* level) { m_CurrentPlayerLevel = level; }
    /// Makes `level` current when the table has it, runs ScaleUpgrade and flushes the
    /// preference store; otherwise nothing.
    void SetLevel(int level);
    /// What a derived table does after each level change; nothing here.
    virtual void ScaleUpgrade() {}

private:
    int Count() const { return static_cast<int>(levels.size()); }

    int m_CurrentLevel = 0;
    engine::Ref<Data::PlayerLevelData> m_CurrentPlayerLevel;
};

}  // namespace Vesk::Player
