#pragma once
// Marks an object template as poolable, and the calls that take copies from the scene's pool
// manager and give them back, falling back to plain copies and destruction when the scene has no
// manager or the template is not poolable.

#include "Scripts/Core/Utilities/Pool.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <memory>

namespace Core::Utilities {

class Poolable : public engine::Component {
public:
    using PoolType = Pool<engine::Ref<Poolable>>;

    /// How many copies a new pool for this template makes at once.
    int initialPoolCapacity = 10;

    /// The pool this copy came from, set each time the pool manager hands it out; it stays set
    /// once the copy is given back. Empty on templates and plain copies, and reads as empty once
    /// the manager that owns the pool is gone.
    std::weak_ptr<PoolType> pool;

    /// Puts this copy back into its pool, under the pool manager. Subclasses that extend it call
    /// this base. Without a pool or a manager it logs and leaves the copy as it is.
    virtual void Repool();

    /// Gives a spent object back: into its pool when it is a pooled copy and the scene has a pool
    /// manager, otherwise it is destroyed at the end of the frame.
    static void TryPool(engine::GameObject& gameObject);

    /// A copy of the template: from the pool manager when the template carries a Poolable and
    /// the scene has a manager, otherwise a plain new copy.
    static engine::GameObject& TryGetPoolable(const engine::Prefab& prefab);

    /// The same, returning the copy's T component (nullptr when the copy has none).
    template <class T>
    static T* TryGetPoolable(const engine::Prefab& prefab) {
        return TryGetPoolable(prefab).GetComponent<T>();
    }
};

}  // namespace Core::Utilities
