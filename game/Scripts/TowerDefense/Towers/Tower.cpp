/*
 * Runs a tower from placement to removal. Initialize claims the cells, makes level 0 and follows
 * the level state; upgrades and downgrades then go through SetLevel, which swaps the live level
 * object, rescales health and sets the affectors to match the current state. Costs are read from
 * the level templates, so they can be asked of a tower that was never placed. Payment is separate:
 * the upgrade methods charge nothing themselves.
 */
#include "Scripts/TowerDefense/Towers/Tower.h"

#include "Scripts/Core/Economy/Currency.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Towers/TowerLevel.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace TowerDefense::Towers {

using Core::Utilities::IntVector2;
using Level::LevelManager;
using Level::LevelState;

void Tower::set_currentTowerLevel(TowerLevel* level) {
    m_CurrentTowerLevel = engine::Ref<TowerLevel>(level);
}

// The area is kept as a component reference and cast back to the interface on each call, so it
// must be an engine component as well; any other kind is stored as none.
Placement::IPlacementArea* Tower::placementArea() const {
    return dynamic_cast<Placement::IPlacementArea*>(m_PlacementArea.get());
}

void Tower::set_placementArea(Placement::IPlacementArea* area) {
    m_PlacementArea = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(area));
}

TowerLevel* Tower::LevelTemplate(int level) const {
    if (level < 0 || level >= levelCount())
        return nullptr;
    const engine::Prefab* prefab = levels[static_cast<std::size_t>(level)].get();
    if (!prefab)
        return nullptr;
    return engine::Engine::Current().TemplateOf(*prefab).GetComponent<TowerLevel>();
}

int Tower::purchaseCost() const {
    const TowerLevel* first = LevelTemplate(0);
    return first ? first->cost() : 0;
}

engine::Prefab* Tower::towerGhostPrefab() const {
    const TowerLevel* level = currentTowerLevel();
    if (!level)
        level = LevelTemplate(m_CurrentLevel);
    return level ? level->towerGhostPrefab.get() : nullptr;
}

// Occupy can throw for a footprint off the grid, and that would end the call before a level is
// made, so the cell should have passed Fits. The event comes last, when listeners can already read
// the position and level.
void Tower::Initialize(Placement::IPlacementArea* targetArea, IntVector2 destination) {
    set_placementArea(targetArea);
    m_GridPosition = destination;
    if (targetArea) {
        transform().set_position(targetArea->GridToWorld(destination, dimensions));
        transform().set_rotation(targetArea->transform().rotation());
        targetArea->Occupy(destination, dimensions);
    }
    // Moved from where it was made: no velocity from the jump.
    ResetPositionData();
    SetLevel(0);
    if (LevelManager* level = LevelManager::instance()) {
        // SetLevel has already applied the present state, so only later changes need to be
        // followed.
        m_LevelStateChanged =
            level->levelStateChanged.Subscribe([this](LevelState previous, LevelState current) {
                OnLevelStateChanged(previous, current);
            });
    }
    towerPlaced.Raise(*this);
}

int Tower::GetCostForNextLevel() const {
    if (isAtMaxLevel())
        return -1;
    // A next level without a usable template also gives -1, so callers cannot take -1 to mean the
    // top level alone.
    const TowerLevel* next = LevelTemplate(m_CurrentLevel + 1);
    return next ? next->cost() : -1;
}

int Tower::PriceOf(Purchase purchase) const {
    return purchase == Purchase::Build ? purchaseCost() : GetCostForNextLevel();
}

bool Tower::CheckAffordable(const Core::Economy::Currency& currency, Purchase purchase) const {
    const int price = PriceOf(purchase);
    if (currency.CanAfford(price))
        return true;
    purchaseRefused.Raise(*this, purchase, price, currency.currentCurrency());
    return false;
}

bool Tower::TryPurchase(Core::Economy::Currency& currency, Purchase purchase) const {
    // The refusal event is raised by the first test, and the currency is charged only when that
    // test passes.
    return CheckAffordable(currency, purchase) && currency.TryPurchase(PriceOf(purchase));
}

int Tower::GetSellLevel(int level) const {
    const LevelManager* manager = LevelManager::instance();
    // While building, the full price comes back: with costs of 100, 150 and 200, level 1 returns
    // 100 + 150 = 250. In other states the `level` argument plays no part.
    if (manager && manager->levelState() == LevelState::Building) {
        if (level < 0)
            return 0;
        int paid = 0;
        for (int i = 0; i <= std::min(level, levelCount() - 1); ++i) {
            if (const TowerLevel* template_ = LevelTemplate(i))
                paid += template_->cost();
        }
        return paid;
    }
    const TowerLevel* current = currentTowerLevel();
    return current ? current->sell() : 0;
}

bool Tower::UpgradeTower() {
    if (isAtMaxLevel())
        return false;
    SetLevel(m_CurrentLevel + 1);
    return true;
}

bool Tower::DowngradeTower() {
    if (m_CurrentLevel == 0)
        return false;
    SetLevel(m_CurrentLevel - 1);
    return true;
}

bool Tower::UpgradeTowerToLevel(int level) {
    if (level < 0 || level >= levelCount() || isAtMaxLevel())
        return false;
    SetLevel(level);
    return true;
}

void Tower::Sell() {
    // Raised before Remove, while listeners can still read the tower's level and area.
    towerSold.Raise(*this);
    Remove();
}

void Tower::Remove() {
    // The affectors let go before the base class announces the removal and while the level object
    // still exists.
    if (TowerLevel* level = currentTowerLevel())
        level->ReleaseAffectors();
    Targetable::Remove();
    // A tower placed without an area has no cells to free.
    if (Placement::IPlacementArea* area = placementArea())
        area->Clear(m_GridPosition, dimensions);
    engine::Destroy(gameObject());
}

void Tower::OnDestroy() {
    // Drops the subscription, whose callback holds a pointer to this tower.
    m_LevelStateChanged = {};
}

void Tower::SetLevel(int level) {
    if (level < 0 || level >= levelCount())
        return;
    const engine::Prefab* prefab = levels[static_cast<std::size_t>(level)].get();
    // Checked before anything changes, so a missing template leaves the old level in place.
    if (!prefab) {
        engine::Log::Error(fmt::format("{}: level {} has no template", DebugName(), level));
        return;
    }
    const int previous = m_CurrentLevel;
    // Read before the old level is replaced. It tells a level change from the first level made on
    // placement, for which towerLevelChanged is not raised.
    const bool replacing = static_cast<bool>(m_CurrentTowerLevel);
    m_CurrentLevel = level;
    if (TowerLevel* old = m_CurrentTowerLevel.get()) {
        // Its slowed agents go free now, not when the object goes at the end of the frame.
        old->ReleaseAffectors();
        engine::Destroy(old->gameObject());
    }
    engine::GameObject& copy = engine::Instantiate(*prefab, &transform());
    TowerLevel* towerLevel = copy.GetComponent<TowerLevel>();
    m_CurrentTowerLevel = engine::Ref<TowerLevel>(towerLevel);
    if (!towerLevel) {
        engine::Log::Error(fmt::format("{}: the level template '{}' carries no TowerLevel",
                                       DebugName(), prefab->name()));
        return;
    }
    towerLevel->Initialize(*this, enemyLayerMask, configuration.alignmentProvider());
    ScaleHealth();
    const LevelManager* manager = LevelManager::instance();
    // A new level must be given its state here, because it may be made in the middle of a wave
    // with no state change to follow. Without a level manager the affectors stay off.
    towerLevel->SetAffectorState(manager && AffectorsOn(manager->levelState()));
    if (replacing)
        towerLevelChanged.Raise(*this, previous);
}

void Tower::ScaleHealth() {
    const TowerLevel* level = currentTowerLevel();
    if (!level)
        return;
    const auto maximum = static_cast<float>(level->maxHealth());
    configuration.SetMaxHealth(maximum);
    // Level 0 starts at full health, so a downgrade to it also heals the tower.
    if (m_CurrentLevel == 0) {
        configuration.SetHealth(configuration.maxHealth);
        return;
    }
    // Kept as it was, rounded down, and never above the new maximum (a downgrade).
    const float kept = std::floor(configuration.normalisedHealth() * configuration.maxHealth);
    // With 80 kept and a new maximum of 60, health becomes 60.
    configuration.SetHealth(std::min(kept, configuration.maxHealth));
}

void Tower::OnLevelStateChanged(LevelState, LevelState current) {
    if (TowerLevel* level = currentTowerLevel())
        level->SetAffectorState(AffectorsOn(current));
}

}  // namespace TowerDefense::Towers
