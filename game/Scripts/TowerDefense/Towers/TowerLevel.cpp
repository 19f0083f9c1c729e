/*
 * Answers for one tower level: it reads prices, health and texts from the level data and drives
 * the affectors found on its object tree. Affectors() gathers that list once, and the other
 * methods walk it, passing over references that no longer lead to an affector. Initialize hands
 * the mask and alignment down to the affectors and records the parent tower, which Kill needs.
 */
#include "Scripts/TowerDefense/Towers/TowerLevel.h"

#include "Scripts/TowerDefense/Affectors/Affector.h"
#include "Scripts/TowerDefense/Affectors/AttackAffector.h"
#include "Scripts/TowerDefense/Affectors/SlowAffector.h"
#include "Scripts/TowerDefense/Towers/ITowerRadiusProvider.h"
#include "Scripts/TowerDefense/Towers/Tower.h"

#include "engine/core/GameObject.h"

namespace TowerDefense::Towers {
namespace {

// Goes depth first and appends, so the object's own affectors come before those of its children,
// and the level object itself is searched too.
void CollectAffectors(engine::GameObject& object,
                      std::vector<engine::Ref<Affectors::Affector>>& found) {
    for (Affectors::Affector* affector : object.GetComponents<Affectors::Affector>())
        found.emplace_back(affector);
    for (int i = 0; i < object.transform().childCount(); ++i)
        CollectAffectors(object.transform().GetChild(i).gameObject(), found);
}

}  // namespace

int TowerLevel::cost() const {
    const Data::TowerLevelData* data = levelData.get();
    return data ? data->cost : 0;
}

int TowerLevel::sell() const {
    const Data::TowerLevelData* data = levelData.get();
    return data ? data->sell : 0;
}

int TowerLevel::maxHealth() const {
    const Data::TowerLevelData* data = levelData.get();
    return data ? data->maxHealth : 0;
}

int TowerLevel::startingHealth() const {
    const Data::TowerLevelData* data = levelData.get();
    return data ? data->startingHealth : 0;
}

std::string TowerLevel::description() const {
    const Data::TowerLevelData* data = levelData.get();
    return data ? data->description : std::string();
}

std::string TowerLevel::upgradeDescription() const {
    const Data::TowerLevelData* data = levelData.get();
    return data ? data->upgradeDescription : std::string();
}

const std::vector<engine::Ref<Affectors::Affector>>& TowerLevel::Affectors() {
    // The optional tells "not searched yet" from "searched and found none", so a level without
    // affectors is not searched again. Affectors added to the tree later stay unseen until the
    // cache is dropped.
    if (!m_Affectors) {
        m_Affectors.emplace();
        CollectAffectors(gameObject(), *m_Affectors);
    }
    return *m_Affectors;
}

void TowerLevel::Initialize(Tower& tower, engine::LayerMask enemyMask,
                            Core::Health::IAlignmentProvider* alignment) {
    m_Mask = enemyMask;
    for (const engine::Ref<Affectors::Affector>& affector : Affectors()) {
        if (Affectors::Affector* live = affector.get())
            live->Initialize(alignment, m_Mask);
    }
    // Set after the loop, so on the first call parentTower() is still null while the affectors
    // initialize.
    m_ParentTower = engine::Ref<Tower>(tower);
}

void TowerLevel::SetAffectorState(bool state) {
    for (const engine::Ref<Affectors::Affector>& affector : Affectors()) {
        if (Affectors::Affector* live = affector.get())
            live->set_enabled(state);
    }
}

void TowerLevel::ReleaseAffectors() {
    for (const engine::Ref<Affectors::Affector>& affector : Affectors()) {
        // The cast gives null both for a dead reference and for another kind of affector, so one
        // test covers the two.
        if (auto* slow = dynamic_cast<Affectors::SlowAffector*>(affector.get()))
            slow->ReleaseAgents();
    }
}

// The pointers are borrowed from the affectors and must not be kept beyond their lifetime.
std::vector<ITowerRadiusProvider*> TowerLevel::GetRadiusVisualizers() {
    std::vector<ITowerRadiusProvider*> providers;
    for (const engine::Ref<Affectors::Affector>& affector : Affectors()) {
        if (auto* provider = dynamic_cast<ITowerRadiusProvider*>(affector.get()))
            providers.push_back(provider);
    }
    return providers;
}

float TowerLevel::GetTowerDps() {
    float dps = 0;
    for (const engine::Ref<Affectors::Affector>& affector : Affectors()) {
        auto* attack = dynamic_cast<Affectors::AttackAffector*>(affector.get());
        if (!attack)
            continue;
        // Damage per shot times shots per second: 5 damage at a rate of 2 adds 10. Whether the
        // affector is enabled plays no part, so a switched-off one still counts.
        if (attack->damagerProjectile())
            dps += attack->GetProjectileDamage() * attack->fireRate;
    }
    return dps;
}

void TowerLevel::Kill() {
    // Does nothing before Initialize has run or once the tower is gone.
    if (Tower* tower = m_ParentTower.get())
        tower->KillTower();
}

void TowerLevel::Start() {
    if (const engine::Prefab* effect = buildEffectPrefab.get())
        engine::Instantiate(*effect, &transform());
}

}  // namespace TowerDefense::Towers
