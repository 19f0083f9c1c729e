#pragma once
// List-backed object pools: reusable items handed out and taken back instead of being made and
// thrown away. The switching pools turn their scene objects on when handed out and off when
// given back; the prefab pools make their items by copying an object template.

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Core::Utilities {

namespace detail {

/// How a pool compares, names and checks its items. Handles compare by the object they were made
/// from (a destroyed item still is the one the pool made), never by what they read now.
template <class T>
struct PoolItem {
    static bool Same(const T& a, const T& b) { return a == b; }
    static bool Missing(const T&) { return false; }
    static std::size_t Hash(const T& item) requires requires { std::hash<T>{}(item); }
    { return std::hash<T>{}(item); }
    static std::string Text(const T& item) {
        if constexpr (fmt::is_formattable<T>::value)
            return fmt::format("{}", item);
        else
            return engine::TypeName(typeid(T));
    }
};

template <class T>
struct PoolItem<T*> {
    static bool Same(T* a, T* b) { return a == b; }
    static bool Missing(T* item) { return item == nullptr; }
    static std::size_t Hash(T* item) { return reinterpret_cast<std::uintptr_t>(item); }
    static std::string Text(T* item) {
        return item ? fmt::format("{} at {}", engine::TypeName(typeid(T)), fmt::ptr(item)) : "null";
    }
};

template <class T>
struct PoolItem<engine::Ref<T>> {
    static bool Same(const engine::Ref<T>& a, const engine::Ref<T>& b) {
        return a.raw() == b.raw() && a.slotIndex() == b.slotIndex() && a.gen() == b.gen();
    }
    static bool Missing(const engine::Ref<T>& item) { return !item; }
    static std::size_t Hash(const engine::Ref<T>& item) {
        return reinterpret_cast<std::uintptr_t>(item.raw()) ^
               (static_cast<std::size_t>(item.gen()) << 32) ^ item.slotIndex();
    }
    static std::string Text(const engine::Ref<T>& item) {
        const T* object = item.get();
        if (!object)
            return (item.raw() ? "a destroyed " : "an empty ") + engine::TypeName(typeid(T));
        if constexpr (std::is_base_of_v<engine::Component, T>)
            return object->DebugName();
        else
            return fmt::format("{} '{}'", engine::TypeName(typeid(*object)), object->name());
    }
};

/// The scene object a switching pool turns on and off for an item.
template <class T>
engine::GameObject& SwitchedObject(const engine::Ref<T>& item) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return *item;
    else
        return item->gameObject();
}

template <class T>
concept Indexable = std::is_default_constructible_v<T> && requires(const T& item) {
    { PoolItem<T>::Hash(item) } -> std::convertible_to<std::size_t>;
};

/// How many times each item is in a pool's lists, found in constant time: a flat table with
/// linear probing, grown (the only allocation) as the pool makes items. Items never leave a
/// pool, so nothing is ever erased. Counts, not flags, so equal items behave as in a list.
template <class T>
class Membership {
public:
    struct Counts {
        int all = 0;
        int available = 0;
    };

    /// The item's counts, or nullptr when neither list holds it.
    Counts* Find(const T& item) {
        if (m_Slots.empty())
            return nullptr;
        for (std::size_t i = Start(item);; i = (i + 1) & m_Mask) {
            Slot& slot = m_Slots[i];
            if (!slot.used)
                return nullptr;
            if (PoolItem<T>::Same(slot.item, item))
                return &slot.counts;
        }
    }
    const Counts* Find(const T& item) const { return const_cast<Membership*>(this)->Find(item); }

    Counts& FindOrAdd(const T& item) {
        if (Counts* found = Find(item))
            return *found;
        if ((m_Used + 1) * 2 > m_Slots.size())
            Rehash(std::max<std::size_t>(16, m_Slots.size() * 2));
        ++m_Used;
        return Insert(item).counts;
    }

private:
    struct Slot {
        T item{};
        Counts counts;
        bool used = false;
    };

    std::size_t Start(const T& item) const {
        // Fibonacci hashing spreads the addresses and numbers the items are known by.
        const std::uint64_t h = static_cast<std::uint64_t>(PoolItem<T>::Hash(item));
        return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> 32) & m_Mask;
    }

    Slot& Insert(const T& item) {
        std::size_t i = Start(item);
        while (m_Slots[i].used)
            i = (i + 1) & m_Mask;
        m_Slots[i].item = item;
        m_Slots[i].used = true;
        return m_Slots[i];
    }

    void Rehash(std::size_t capacity) {
        std::vector<Slot> old = std::move(m_Slots);
        m_Slots.assign(capacity, Slot{});
        m_Mask = capacity - 1;
        for (Slot& slot : old) {
            if (slot.used)
                Insert(slot.item).counts = slot.counts;
        }
    }

    std::vector<Slot> m_Slots;
    std::size_t m_Mask = 0;
    std::size_t m_Used = 0;
};

}  // namespace detail

/// Hands out items made by a factory and takes them back. `m_All` holds every item the pool
/// made, in creation order; `m_Available` the ones ready to hand out, taken from its end (the
/// item given back last comes out first). An item in `m_All` but not in `m_Available` is in use.
///
/// C++ runs a base constructor before the derived part exists, so a subclass that changes
/// AddNewElement builds its base with capacity 0 and grows in its own constructor.
template <class T>
class Pool {
public:
    using Factory = std::function<T()>;
    using Action = std::function<void(const T&)>;

    Pool(Factory factory, Action reset, int initialCapacity)
        : m_Factory(std::move(factory)), m_Reset(std::move(reset)) {
        if (!m_Factory)
            throw engine::ArgumentNullException("factory");
        for (int i = 0; i < initialCapacity; ++i)
            AddNewElement();
    }
    explicit Pool(Factory factory) : Pool(std::move(factory), Action{}, 0) {}
    Pool(Factory factory, int initialCapacity)
        : Pool(std::move(factory), Action{}, initialCapacity) {}

    virtual ~Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    /// An item with the pool's own reset applied.
    virtual T Get() { return Get(m_Reset); }

    /// An item, made when none is available; `resetOverride` (when set) runs on it.
    virtual T Get(const Action& resetOverride) {
        if (m_Available.empty())
            AddNewElement();
        if (m_Available.empty())
            throw engine::InvalidOperationException("Failed to grow pool");
        T item = std::move(m_Available.back());
        m_Available.pop_back();
        Counted(item, 0, -1);
        if (resetOverride)
            resetOverride(item);
        return item;
    }

    /// Whether this pool made the item, in use or not.
    virtual bool Contains(const T& pooledItem) const { return InAll(pooledItem); }

    /// Takes an item in use back. An item of another pool, or one already given back, is an
    /// error and changes nothing.
    virtual void Return(const T& pooledItem) {
        if (InAll(pooledItem) && !InAvailable(pooledItem)) {
            ReturnToPoolInternal(pooledItem);
            return;
        }
        ThrowNotContained(pooledItem);
    }

    virtual void ReturnAll() { ReturnAll(Action{}); }

    /// Takes every item in use back, oldest first, running `preReturn` (when set) on each
    /// first. Items the callback makes are not walked.
    virtual void ReturnAll(const Action& preReturn) {
        const std::size_t count = m_All.size();
        for (std::size_t i = 0; i < count; ++i) {
            T item = m_All[i];  // a copy: the callback may grow the pool
            if (InAvailable(item))
                continue;
            if (preReturn)
                preReturn(item);
            ReturnToPoolInternal(item);
        }
    }

    void Grow(int amount) {
        for (int i = 0; i < amount; ++i)
            AddNewElement();
    }

    /// A stand-in factory for subclasses that set their real one once the base is built.
    static T DummyFactory() { return T{}; }

    // For tests and diagnostics.
    const std::vector<T>& available() const { return m_Available; }
    const std::vector<T>& all() const { return m_All; }

protected:
    virtual void ReturnToPoolInternal(const T& element) {
        m_Available.push_back(element);
        Counted(element, 0, 1);
    }

    /// Makes one item and keeps it available. A factory that makes no object adds nothing, so
    /// the pool is never left handing out empty items.
    virtual T AddNewElement() {
        T item = m_Factory();
        if (detail::PoolItem<T>::Missing(item)) {
            engine::Log::Error(
                fmt::format("{}: the factory made no item", engine::TypeName(typeid(*this))));
            return item;
        }
        m_All.push_back(item);
        m_Available.push_back(item);
        Counted(item, 1, 1);
        return item;
    }

    // Out of line, so the common path of Return stays small.
    [[noreturn]] __attribute__((noinline, cold)) void ThrowNotContained(const T& item) const {
        throw engine::InvalidOperationException(
            fmt::format("Trying to return an item to a pool that does not contain it: {}, {}",
                        detail::PoolItem<T>::Text(item), engine::TypeName(typeid(*this))));
    }

    bool InAll(const T& item) const {
        if constexpr (kIndexed) {
            const auto* counts = m_Membership.Find(item);
            return counts && counts->all > 0;
        } else {
            return In(m_All, item);
        }
    }

    bool InAvailable(const T& item) const {
        if constexpr (kIndexed) {
            const auto* counts = m_Membership.Find(item);
            return counts && counts->available > 0;
        } else {
            return In(m_Available, item);
        }
    }

    /// Keeps the index in step with the lists: every change to them goes through here.
    void Counted(const T& item, int all, int available) {
        if constexpr (kIndexed) {
            auto& counts = m_Membership.FindOrAdd(item);
            counts.all += all;
            counts.available += available;
        }
    }

    /// For items that cannot be indexed: a scan from the end, where the items handed out most
    /// recently were added.
    static bool In(const std::vector<T>& items, const T& item) {
        return std::any_of(items.rbegin(), items.rend(),
                           [&](const T& other) { return detail::PoolItem<T>::Same(other, item); });
    }

    static constexpr bool kIndexed = detail::Indexable<T>;

    Factory m_Factory;
    Action m_Reset;
    std::vector<T> m_Available;
    std::vector<T> m_All;

private:
    // Which items the lists hold, so membership tests do not scan them.
    detail::Membership<T> m_Membership;
};

namespace detail {

/// The shared part of ComponentPool and GameObjectPool: items are switched on when handed out
/// (after the reset has run) and off when made or given back. An item destroyed by someone else
/// is never handed out again.
template <class T>
class SwitchingPool : public Pool<engine::Ref<T>> {
    using Base = Pool<engine::Ref<T>>;

public:
    using Base::Get;
    using typename Base::Action;
    using typename Base::Factory;

    SwitchingPool(Factory factory, Action reset, int initialCapacity)
        : Base(std::move(factory), std::move(reset), 0) {
        this->Grow(initialCapacity);
    }
    explicit SwitchingPool(Factory factory) : SwitchingPool(std::move(factory), Action{}, 0) {}
    SwitchingPool(Factory factory, int initialCapacity)
        : SwitchingPool(std::move(factory), Action{}, initialCapacity) {}

    engine::Ref<T> Get(const Action& resetOverride) override {
        engine::Ref<T> item = Base::Get(resetOverride);
        while (!item) {
            engine::Log::Warning(fmt::format("{}: skipped {} (destroyed outside the pool)",
                                             engine::TypeName(typeid(*this)),
                                             PoolItem<engine::Ref<T>>::Text(item)));
            item = Base::Get(resetOverride);
        }
        SwitchedObject(item).SetActive(true);
        return item;
    }

protected:
    void ReturnToPoolInternal(const engine::Ref<T>& element) override {
        if (!element) {
            engine::Log::Warning(fmt::format("{}: {} can't be taken back",
                                             engine::TypeName(typeid(*this)),
                                             PoolItem<engine::Ref<T>>::Text(element)));
            return;
        }
        SwitchedObject(element).SetActive(false);
        Base::ReturnToPoolInternal(element);
    }

    engine::Ref<T> AddNewElement() override {
        engine::Ref<T> item = Base::AddNewElement();
        if (item)
            SwitchedObject(item).SetActive(false);
        return item;
    }
};

}  // namespace detail

/// A pool of components whose scene objects are on while in use and off while available.
template <class T>
class ComponentPool : public detail::SwitchingPool<T> {
public:
    using detail::SwitchingPool<T>::SwitchingPool;
};

/// A pool of whole scene objects, on while in use and off while available.
class GameObjectPool : public detail::SwitchingPool<engine::GameObject> {
public:
    using detail::SwitchingPool<engine::GameObject>::SwitchingPool;
};

namespace detail {

/// The shared part of the prefab pools: the factory copies `m_Prefab` (where its builder puts
/// it, with no parent) and runs `m_Initialize` on each new copy.
template <class T, class SwitchingBase>
class PrefabPool : public SwitchingBase {
public:
    using typename SwitchingBase::Action;

    PrefabPool(engine::Ref<engine::Prefab> prefab, Action initialize, Action reset,
               int initialCapacity)
        : SwitchingBase(&SwitchingBase::DummyFactory, std::move(reset), 0) {
        m_Initialize = std::move(initialize);
        m_Prefab = std::move(prefab);
        this->m_Factory = [this] { return PrefabFactory(); };
        if (initialCapacity >= 1)
            this->Grow(initialCapacity);
    }

protected:
    engine::Ref<T> PrefabFactory() {
        const engine::Prefab* prefab = m_Prefab.get();
        if (!prefab) {
            engine::Log::Error(
                fmt::format("{}: no object template to copy", engine::TypeName(typeid(*this))));
            return {};
        }
        engine::GameObject& copy = engine::Instantiate(*prefab);
        engine::Ref<T> item;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            item = engine::Ref<T>(copy);
        } else {
            item = engine::Ref<T>(copy.GetComponent<T>());
            if (!item) {
                engine::Log::Error(fmt::format("{}: the template '{}' carries no {}",
                                               engine::TypeName(typeid(*this)), prefab->name(),
                                               engine::TypeName(typeid(T))));
                engine::DestroyImmediate(copy);
                return {};
            }
        }
        if (m_Initialize)
            m_Initialize(item);
        return item;
    }

    engine::Ref<engine::Prefab> m_Prefab;
    Action m_Initialize;
};

}  // namespace detail

/// A ComponentPool whose items are copies of an object template.
template <class T>
class AutoComponentPrefabPool : public detail::PrefabPool<T, ComponentPool<T>> {
    using Base = detail::PrefabPool<T, ComponentPool<T>>;

public:
    using typename Base::Action;

    explicit AutoComponentPrefabPool(engine::Ref<engine::Prefab> prefab)
        : Base(std::move(prefab), Action{}, Action{}, 0) {}
    AutoComponentPrefabPool(engine::Ref<engine::Prefab> prefab, Action initialize)
        : Base(std::move(prefab), std::move(initialize), Action{}, 0) {}
    AutoComponentPrefabPool(engine::Ref<engine::Prefab> prefab, Action initialize, Action reset)
        : Base(std::move(prefab), std::move(initialize), std::move(reset), 0) {}
    AutoComponentPrefabPool(engine::Ref<engine::Prefab> prefab, int initialCapacity)
        : Base(std::move(prefab), Action{}, Action{}, initialCapacity) {}
    AutoComponentPrefabPool(engine::Ref<engine::Prefab> prefab, Action initialize, Action reset,
                            int initialCapacity)
        : Base(std::move(prefab), std::move(initialize), std::move(reset), initialCapacity) {}
};

/// A GameObjectPool whose items are copies of an object template.
class AutoGameObjectPrefabPool : public detail::PrefabPool<engine::GameObject, GameObjectPool> {
    using Base = detail::PrefabPool<engine::GameObject, GameObjectPool>;

public:
    using Base::Action;

    explicit AutoGameObjectPrefabPool(engine::Ref<engine::Prefab> prefab)
        : Base(std::move(prefab), Action{}, Action{}, 0) {}
    AutoGameObjectPrefabPool(engine::Ref<engine::Prefab> prefab, Action initialize)
        : Base(std::move(prefab), std::move(initialize), Action{}, 0) {}
    AutoGameObjectPrefabPool(engine::Ref<engine::Prefab> prefab, Action initialize, Action reset)
        : Base(std::move(prefab), std::move(initialize), std::move(reset), 0) {}
    AutoGameObjectPrefabPool(engine::Ref<engine::Prefab> prefab, int initialCapacity)
        : Base(std::move(prefab), Action{}, Action{}, initialCapacity) {}
    AutoGameObjectPrefabPool(engine::Ref<engine::Prefab> prefab, Action initialize, Action reset,
                             int initialCapacity)
        : Base(std::move(prefab), std::move(initialize), std::move(reset), initialCapacity) {}
};

}  // namespace Core::Utilities
