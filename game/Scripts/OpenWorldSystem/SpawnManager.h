#pragma once
// Scatters food, treasure chests and (when the menu chose them) enemies over the terrain, and
// replaces the enemies that scene events report gone. Food and chests are placed once.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Terrain.h"

#include <vector>

class SpawnManager : public engine::Component {
public:
    static constexpr const char* kSpawnEnemiesKey = "SpawnEnemies";

    engine::Ref<engine::Prefab> foodPrefab;
    engine::Ref<engine::Prefab> treasureChestPrefab;
    std::vector<engine::Ref<engine::Prefab>> enemyPrefabs;
    engine::Ref<engine::Terrain> terrain;
    int maxFoodCount = 10;
    int maxTreasureChestCount = 5;
    int maxEnemyCount = 3;

    /// Takes an enemy out of the list (its first entry), so it is replaced.
    void RemoveFromList(engine::GameObject& object);

    const std::vector<engine::Ref<engine::GameObject>>& spawnedFood() const { return m_Food; }
    const std::vector<engine::Ref<engine::GameObject>>& spawnedTreasureChests() const {
        return m_Chests;
    }
    const std::vector<engine::Ref<engine::GameObject>>& spawnedEnemies() const { return m_Enemies; }
    bool spawnEnemies() const { return m_SpawnEnemies; }

    void Start() override;
    void Update() override;

private:
    /// A point on the terrain: x and z anywhere over its size, y on its ground.
    engine::Vector3 RandomPosition() const;
    void Spawn(const engine::Prefab& prefab, std::vector<engine::Ref<engine::GameObject>>& list);
    /// Enemies are on and there is a template to copy (logged once when there is none).
    bool CanSpawnEnemies();
    void SpawnEnemy();

    std::vector<engine::Ref<engine::GameObject>> m_Food;
    std::vector<engine::Ref<engine::GameObject>> m_Chests;
    std::vector<engine::Ref<engine::GameObject>> m_Enemies;
    bool m_SpawnEnemies = true;
    bool m_ToldNoEnemies = false;
    bool m_ToldNoTerrain = false;
};
