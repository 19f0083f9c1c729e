/*
 * Keeps three lists of placed objects and fills each up to its cap, all at once in Start and then
 * at most one object per list and frame in Update. Every placement goes through Spawn, which picks
 * a random point on the terrain and records the result. The length of a list is what counts
 * against its cap, so an enemy is replaced only after RemoveFromList has taken out its entry.
 */
#include "SpawnManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"

#include <algorithm>

void SpawnManager::Start() {
    // Only a stored 1 turns enemies on; without the key the field's default, on, stays.
    if (engine::PlayerPrefs::HasKey(kSpawnEnemiesKey))
        m_SpawnEnemies = engine::PlayerPrefs::GetInt(kSpawnEnemiesKey) == 1;
    if (foodPrefab) {
        while (static_cast<int>(m_Food.size()) < maxFoodCount)
            Spawn(*foodPrefab, m_Food);
    }
    if (treasureChestPrefab) {
        while (static_cast<int>(m_Chests.size()) < maxTreasureChestCount)
            Spawn(*treasureChestPrefab, m_Chests);
    }
    if (CanSpawnEnemies()) {
        // SpawnEnemy may draw an empty entry and add nothing, in which case the loop draws again.
        // CanSpawnEnemies has made sure there is a template to find.
        while (static_cast<int>(m_Enemies.size()) < maxEnemyCount)
            SpawnEnemy();
    }
}

void SpawnManager::Update() {
    // The food and chests stay listed once eaten or opened, so only enemies come back.
    if (foodPrefab && static_cast<int>(m_Food.size()) < maxFoodCount)
        Spawn(*foodPrefab, m_Food);
    if (treasureChestPrefab && static_cast<int>(m_Chests.size()) < maxTreasureChestCount)
        Spawn(*treasureChestPrefab, m_Chests);
    if (static_cast<int>(m_Enemies.size()) < maxEnemyCount && CanSpawnEnemies())
        SpawnEnemy();
}

bool SpawnManager::CanSpawnEnemies() {
    if (!m_SpawnEnemies)
        return false;
    const bool any = std::any_of(enemyPrefabs.begin(), enemyPrefabs.end(),
                                 [](const engine::Ref<engine::Prefab>& p) { return bool(p); });
    if (!any && !m_ToldNoEnemies) {
        m_ToldNoEnemies = true;
        engine::Log::Warning("SpawnManager has no enemy templates: no enemies are spawned.");
    }
    return any;
}

// Needs a non-empty enemyPrefabs, so call it only after CanSpawnEnemies has returned true.
void SpawnManager::SpawnEnemy() {
    const int count = static_cast<int>(enemyPrefabs.size());
    const engine::Prefab* prefab =
        enemyPrefabs[static_cast<std::size_t>(engine::Random::Range(0, count))].get();
    // An empty entry among good ones is drawn now and then: that draw places nothing but is
    // not lost, as the next frame draws again.
    if (prefab)
        Spawn(*prefab, m_Enemies);
}

engine::Vector3 SpawnManager::RandomPosition() const {
    const engine::Vector3 size = terrain->size();
    const float x = engine::Random::Range(0.0f, size.x);
    const float z = engine::Random::Range(0.0f, size.z);
    // The sampled height is relative to the terrain object: a sample of 12 on a terrain standing
    // at y = 5 gives 17. Spawn checks that terrain is set before calling this.
    const float y = terrain->SampleHeight({x, 0, z}) + terrain->transform().position().y;
    return {x, y, z};
}

void SpawnManager::Spawn(const engine::Prefab& prefab,
                         std::vector<engine::Ref<engine::GameObject>>& list) {
    if (!terrain) {
        if (!m_ToldNoTerrain) {
            m_ToldNoTerrain = true;
            engine::Log::Error("SpawnManager has no terrain: nothing is spawned.");
        }
        // Listed as missing, so the caps still end the fill.
        list.emplace_back();
        return;
    }
    list.emplace_back(
        &engine::Instantiate(prefab, RandomPosition(), engine::Quaternion::identity()));
}

// Matches by address; an object that is not in the enemy list changes nothing. After a removal the
// list is one shorter, and a later Update fills the gap.
void SpawnManager::RemoveFromList(engine::GameObject& object) {
    const auto found =
        std::find_if(m_Enemies.begin(), m_Enemies.end(),
                     [&](const engine::Ref<engine::GameObject>& e) { return e.get() == &object; });
    if (found != m_Enemies.end())
        m_Enemies.erase(found);
}
