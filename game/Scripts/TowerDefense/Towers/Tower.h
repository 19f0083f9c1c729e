#pragma once
// A placed tower: a damageable that takes a footprint of a placement area and carries one live
// level at a time, made from its level templates. Its level's affectors work only while the
// waves run.

#include "Scripts/ActionGameFramework/Health/Targetable.h"
#include "Scripts/Core/Utilities/IntVector2.h"
#include "Scripts/TowerDefense/Level/LevelState.h"
#include "Scripts/TowerDefense/Towers/Placement/IPlacementArea.h"

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

#include <string>
#include <vector>

namespace Core::Economy {
class Currency;
}

namespace TowerDefense::Towers {

class TowerLevel;

class Tower : public ActionGameFramework::Health::Targetable {
public:
    /// The level templates (each carrying a TowerLevel), level 0 first.
    std::vector<engine::Ref<engine::Prefab>> levels;
    /// The tower library's key, shown by the panels.
    std::string towerName;
    /// The footprint in grid cells.
    Core::Utilities::IntVector2 dimensions;
    /// The physics layers the level's affectors search.
    engine::LayerMask enemyLayerMask;
    /// Declared for scene data; nothing raises them.
    engine::EventList<> towerDeleted;
    engine::EventList<> towerDestroyed;

    /// Every tower placed, each level change (with the level before) and each sale, for the
    /// trace.
    static inline engine::Event<Tower&> towerPlaced;
    static inline engine::Event<Tower&, int> towerLevelChanged;
    static inline engine::Event<Tower&> towerSold;

    /// What the level currency is asked to pay for: the first level, or the next one.
    enum class Purchase { Build, Upgrade };
    /// Every purchase the player asked for that the currency could not pay: the tower (a
    /// template when building), what for, the price and the currency held; for the trace.
    static inline engine::Event<const Tower&, Purchase, int, int> purchaseRefused;

    int currentLevel() const { return m_CurrentLevel; }
    void set_currentLevel(int level) { m_CurrentLevel = level; }
    TowerLevel* currentTowerLevel() const { return m_CurrentTowerLevel.get(); }
    void set_currentTowerLevel(TowerLevel* level);
    Core::Utilities::IntVector2 gridPosition() const { return m_GridPosition; }
    void set_gridPosition(Core::Utilities::IntVector2 cell) { m_GridPosition = cell; }
    /// The area the tower stands on; nullptr without one or once the area is gone.
    Placement::IPlacementArea* placementArea() const;
    void set_placementArea(Placement::IPlacementArea* area);

    int levelCount() const { return static_cast<int>(levels.size()); }
    bool isAtMaxLevel() const { return levelCount() == m_CurrentLevel + 1; }
    /// Level 0's cost; 0 when it has no level data.
    int purchaseCost() const;
    /// The current level's ghost; on an uninitialised template, level 0's.
    engine::Prefab* towerGhostPrefab() const;
    /// The TowerLevel of a level's template, read without making a copy; nullptr for a bad
    /// index or a template without one.
    TowerLevel* LevelTemplate(int level) const;

    /// Places and switches on a freshly made tower; without an area it stays where it is.
    virtual void Initialize(Placement::IPlacementArea* targetArea,
                            Core::Utilities::IntVector2 destination);
    /// -1 at the top level.
    int GetCostForNextLevel() const;
    /// Whether `currency` affords the purchase; when not, purchaseRefused is raised.
    bool CheckAffordable(const Core::Economy::Currency& currency, Purchase purchase) const;
    /// Pays for the purchase when `currency` affords it (see CheckAffordable).
    bool TryPurchase(Core::Economy::Currency& currency, Purchase purchase) const;
    int GetSellLevel() const { return GetSellLevel(m_CurrentLevel); }
    /// Before the first wave: everything paid up to `level`; afterwards the current level's
    /// sell value.
    int GetSellLevel(int level) const;
    virtual bool UpgradeTower();
    virtual bool DowngradeTower();
    /// Refused for a level outside the tower's and at the top level.
    virtual bool UpgradeTowerToLevel(int level);
    void Sell();
    /// Health to 0 and removed raised, the cells cleared, the object destroyed.
    void Remove() override;
    /// Bound in scene data.
    void KillTower() { Kill(); }

    void OnDestroy() override;

protected:
    void SetLevel(int level);
    /// The new level's maximum; current health kept (rounded down), at most that maximum.
    virtual void ScaleHealth();
    virtual void OnLevelStateChanged(Level::LevelState previous, Level::LevelState current);

private:
    int PriceOf(Purchase purchase) const;

    int m_CurrentLevel = 0;
    engine::Ref<TowerLevel> m_CurrentTowerLevel;
    Core::Utilities::IntVector2 m_GridPosition;
    engine::Ref<engine::Component> m_PlacementArea;
    engine::Subscription m_LevelStateChanged;
};

/// Whether the affectors work in this level state: only while the waves run.
constexpr bool AffectorsOn(Level::LevelState state) {
    return state == Level::LevelState::SpawningEnemies ||
           state == Level::LevelState::AllEnemiesSpawned;
}

}  // namespace TowerDefense::Towers
