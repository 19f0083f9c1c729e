/*
 * Keeps one pool of copies per poolable template and leads requests and returns to it. GetPoolable
 * reduces any Poolable, a template's or a copy's, to the one on its prefab's template, and that
 * pointer is the map key, so both find the same pool. A template that is not listed gets its pool
 * when first asked for. Each copy handed out carries a weak link to its pool, and a return follows
 * that link instead of the map.
 */
#include "Scripts/Core/Utilities/PoolManager.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Core::Utilities {

void PoolManager::Start() {
    CreatePools();
}

void PoolManager::OnDestroy() {
    Singleton<PoolManager>::OnDestroy();
    // Copies still out elsewhere see their pool gone and are destroyed when given back.
    m_Pools.reset();
}

Poolable* PoolManager::GetPoolable(Poolable& poolableTemplate) {
    // OnDestroy leaves m_Pools empty, so without this test CreatePools would build the pools again
    // under a destroyed manager.
    if (!alive()) {
        engine::Log::Error(fmt::format("{} is destroyed and hands out nothing", DebugName()));
        return nullptr;
    }
    const engine::Prefab* prefab = poolableTemplate.gameObject().sourcePrefab();
    Poolable* key =
        prefab ? engine::Engine::Current().TemplateOf(*prefab).GetComponent<Poolable>() : nullptr;
    if (!key) {
        engine::Log::Error(fmt::format("{} belongs to no poolable object template; nothing pooled",
                                       poolableTemplate.DebugName()));
        return nullptr;
    }
    CreatePools();
    const auto found = m_Pools->find(key);
    const std::shared_ptr<PoolType> pool =
        found != m_Pools->end() ? found->second : CreatePool(*prefab, *key);
    const engine::Ref<Poolable> item = pool->Get();
    // The link is weak, so copies still out do not keep the pool alive once m_Pools lets go of it.
    item->pool = pool;
    return item.get();
}

// Leaves the copy's parent alone; Poolable::Repool sets it before its own return.
void PoolManager::ReturnPoolable(Poolable& poolable) {
    if (const std::shared_ptr<Poolable::PoolType> owner = poolable.pool.lock()) {
        owner->Return(engine::Ref<Poolable>(poolable));
        return;
    }
    engine::Log::Error(
        fmt::format("{} can't go back to a pool: it came from none", poolable.DebugName()));
}

void PoolManager::Initialize(const engine::Ref<Poolable>& poolable) {
    if (Poolable* copy = poolable.get())
        copy->transform().SetParent(&transform(), false);
}

void PoolManager::CreatePools() {
    if (m_Pools)
        return;
    // Set before the loop, so a request made while a pool grows finds the map present and does not
    // start the building again.
    m_Pools.emplace();
    // An index and a copied entry stay usable even if a copy's creation steps add to poolables and
    // its storage moves.
    for (std::size_t i = 0; i < poolables.size(); ++i) {
        const engine::Ref<engine::Prefab> entry = poolables[i];
        const engine::Prefab* prefab = entry.get();
        if (!prefab)
            continue;
        const Poolable* key =
            engine::Engine::Current().TemplateOf(*prefab).GetComponent<Poolable>();
        if (!key) {
            engine::Log::Warning(
                fmt::format("{}: the template '{}' carries no Poolable; it is not pooled",
                            DebugName(), prefab->name()));
            continue;
        }
        if (m_Pools->contains(key)) {
            engine::Log::Warning(fmt::format("{}: the template '{}' is listed more than once",
                                             DebugName(), prefab->name()));
            continue;
        }
        CreatePool(*prefab, *key);
    }
}

// The key must not be in the map yet: emplace keeps an existing entry, and the pool returned would
// then be one the map does not hold.
std::shared_ptr<PoolManager::PoolType> PoolManager::CreatePool(const engine::Prefab& prefab,
                                                               const Poolable& key) {
    // Assets are never const to their owner, the engine; the template only hands out a view.
    auto pool = std::make_shared<PoolType>(
        engine::Ref<engine::Prefab>(const_cast<engine::Prefab*>(&prefab)),
        [this](const engine::Ref<Poolable>& copy) { Initialize(copy); }, PoolType::Action{});
    // Listed before it grows, so a copy's own creation steps asking for this template find it.
    m_Pools->emplace(&key, pool);
    pool->Grow(key.initialPoolCapacity);
    return pool;
}

}  // namespace Core::Utilities
