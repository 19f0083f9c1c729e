#pragma once
// The scene's pool manager: one pool of copies per poolable object template, the copies kept as
// its children while they are available. It belongs to its scene and goes with it.

#include "Scripts/Core/Utilities/Pool.h"
#include "Scripts/Core/Utilities/Poolable.h"
#include "Scripts/Core/Utilities/Singleton.h"

#include "engine/core/Engine.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Core::Utilities {

class PoolManager : public Singleton<PoolManager> {
public:
    using PoolType = AutoComponentPrefabPool<Poolable>;

    /// The templates pooled from the start, each at most once; empty entries are skipped.
    std::vector<engine::Ref<engine::Prefab>> poolables;

    void Start() override;
    void OnDestroy() override;

    /// A copy from the pool of the template this Poolable belongs to (a template's or a copy's),
    /// the pool made on first use. Nullptr, logged, when the Poolable belongs to no template.
    /// Works before the manager's first frame: the pools are then made at once.
    Poolable* GetPoolable(Poolable& poolableTemplate);

    /// Gives a copy back to the pool it came from.
    void ReturnPoolable(Poolable& poolable);

protected:
    /// Run on every new copy: keeps it under the manager.
    void Initialize(const engine::Ref<Poolable>& poolable);

private:
    void CreatePools();
    std::shared_ptr<PoolType> CreatePool(const engine::Prefab& prefab, const Poolable& key);

    // By the template's Poolable; made when the manager starts or on first use.
    std::optional<std::map<const Poolable*, std::shared_ptr<PoolType>>> m_Pools;
};

}  // namespace Core::Utilities
