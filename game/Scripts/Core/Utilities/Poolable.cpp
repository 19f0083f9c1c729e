/*
 * Moves objects between the scene and the pool manager, with plain creation and destruction as the
 * fallback. A return needs both a live pool link and a registered manager: TryPool tests them
 * first and destroys the object when either is missing, while Repool called directly only logs.
 */
#include "Scripts/Core/Utilities/Poolable.h"

#include "Scripts/Core/Utilities/PoolManager.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Core::Utilities {

void Poolable::Repool() {
    // Locked for the whole call, so the pool can't go away between the parent change and the
    // return.
    const std::shared_ptr<PoolType> owner = pool.lock();
    PoolManager* manager = PoolManager::instance();
    if (!owner || !manager) {
        engine::Log::Warning(
            fmt::format("{} can't go back to a pool: {}", DebugName(),
                        owner ? "the scene has no pool manager" : "it came from no pool"));
        return;
    }
    transform().SetParent(&manager->transform(), false);
    owner->Return(engine::Ref<Poolable>(this));
}

void Poolable::TryPool(engine::GameObject& gameObject) {
    Poolable* poolable = gameObject.GetComponent<Poolable>();
    if (poolable && !poolable->pool.expired() && PoolManager::instanceExists()) {
        poolable->Repool();
        return;
    }
    engine::Destroy(gameObject);
}

engine::GameObject& Poolable::TryGetPoolable(const engine::Prefab& prefab) {
    if (PoolManager* manager = PoolManager::instance()) {
        engine::GameObject& poolTemplate = engine::Engine::Current().TemplateOf(prefab);
        // A failed step here or below falls through to a plain copy.
        if (Poolable* poolable = poolTemplate.GetComponent<Poolable>()) {
            if (Poolable* copy = manager->GetPoolable(*poolable))
                return copy->gameObject();
        }
    }
    return engine::Instantiate(prefab);
}

}  // namespace Core::Utilities
