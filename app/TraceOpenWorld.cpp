// The trace's view of the open world: the animal's states and growth, needs crossing their
// critical marks, levels, purchases, what was spawned and the day turning.

#include "Trace.h"

#include "Scripts/OpenWorldSystem/Interaction/InGameShop.h"
#include "Scripts/OpenWorldSystem/LevelAndXpSystem/InfiniteLevelUpSystem.h"
#include "Scripts/OpenWorldSystem/DayNightCycle/LightingManager.h"
#include "Scripts/OpenWorldSystem/SpawnManager.h"
#include "Scripts/OpenWorldSystem/WolfManager.h"

#include "engine/AnimalController.h"
#include "engine/Engine.h"

namespace app {

void Trace::WatchAnimals() {
    m_Subscriptions.push_back(engine::animal::Animal::stateEntered.Subscribe(
        [this](const engine::animal::Animal& animal, engine::animal::AnimalState state) {
            Line("{} state {}", animal.gameObject().name(), engine::animal::ToString(state));
        }));
    m_Subscriptions.push_back(engine::animal::BonePreset::blendStarted.Subscribe(
        [this](const engine::animal::BonePreset& preset, const engine::Transform& root) {
            Line("{} takes the shape {}", root.gameObject().name(), preset.name());
        }));
}

void Trace::WatchOpenWorld() {
    m_OpenWorldSubscriptions.clear();
    if (auto* needs = engine::FindObjectOfType<WolfManager>()) {
        const engine::Ref<WolfManager> ref(needs);
        m_OpenWorldSubscriptions.push_back(
            needs->criticalChanged.Subscribe([this, ref](const std::string& need, bool critical) {
                Line("{} {} (health {:.1f})", need, critical ? "critical" : "no longer critical",
                     ref ? ref->Health() : 0.0f);
            }));
    }
    if (auto* experience = engine::FindObjectOfType<InfiniteLevelUpSystem>()) {
        const engine::Ref<InfiniteLevelUpSystem> ref(experience);
        m_OpenWorldSubscriptions.push_back(
            InfiniteLevelUpSystem::LevelUpActionEvent.Subscribe([this, ref] {
                if (ref && ref->xpAndCurrentLevel) {
                    Line("level {} reached, experience {} of {}",
                         ref->xpAndCurrentLevel->currentLevel, ref->xpAndCurrentLevel->currentXP(),
                         ref->GetRequiredXP());
                }
            }));
    }
    if (auto* shop = engine::FindObjectOfType<InGameShop>()) {
        const engine::Ref<InGameShop> ref(shop);
        m_OpenWorldSubscriptions.push_back(
            shop->itemBought.Subscribe([this, ref](const InGameShop::Item& item) {
                Line("bought {} for {}, {} coins left", item.name, item.price,
                     ref && ref->coins ? ref->coins->Value() : 0);
            }));
    }
    if (auto* lighting = engine::FindObjectOfType<LightingManager>()) {
        m_OpenWorldSubscriptions.push_back(
            lighting->nightChanged.Subscribe([this](bool night, float hour) {
                Line("{} at {:.2f} h", night ? "night falls" : "day breaks", hour);
            }));
    }
}

void Trace::DescribeSpawns() {
    const auto* spawner = engine::FindObjectOfType<SpawnManager>();
    if (!spawner)
        return;
    Line("spawned {} food, {} chests, {} enemies", spawner->spawnedFood().size(),
         spawner->spawnedTreasureChests().size(), spawner->spawnedEnemies().size());
}

}  // namespace app
