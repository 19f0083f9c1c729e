#pragma once
// Engine objects (scene objects, components, data assets) and the handles that refer to them.
// A handle reads as missing the moment its object is destroyed, while it stays stored.

#include "engine/core/Exceptions.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace detail {
class Lifecycle;

/// Generation counters of object slots: a handle is live while its generation matches.
struct ObjectSlots {
    static std::uint32_t Acquire();
    static void Release(std::uint32_t slot);
    static std::uint32_t Generation(std::uint32_t slot);
};
}  // namespace detail

/// Readable name of a C++ type, for logs ("LevelManagerNew", "Core::Utilities::Foo").
std::string TypeName(const std::type_info& type);

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return m_Name; }
    void set_name(std::string name) { m_Name = std::move(name); }

    /// False from the moment destruction begins.
    bool alive() const { return detail::ObjectSlots::Generation(m_Slot) == m_Generation; }

    std::uint32_t slot() const { return m_Slot; }
    std::uint32_t generation() const { return m_Generation; }

protected:
    /// Invalidates every handle to this object. Idempotent.
    void MarkDestroyed();
    friend class detail::Lifecycle;

private:
    std::string m_Name;
    std::uint32_t m_Slot;
    std::uint32_t m_Generation;
    bool m_Released = false;
};

/// A handle to an engine object. Empty and destroyed objects both read as missing; using a
/// missing object through `->` or `*` throws MissingObjectException.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_Ptr(object) {
        if (object) {
            const Object* base = object;
            m_Slot = base->slot();
            m_Generation = base->generation();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : m_Ptr(other.raw()), m_Slot(other.slotIndex()), m_Generation(other.gen()) {}

    /// The object, or nullptr when it is missing.
    T* get() const {
        return m_Ptr && detail::ObjectSlots::Generation(m_Slot) == m_Generation ? m_Ptr : nullptr;
    }
    T* operator->() const { return &Require(); }
    T& operator*() const { return Require(); }
    explicit operator bool() const { return get() != nullptr; }

    T& Require() const {
        if (T* p = get())
            return *p;
        throw MissingObjectException(m_Ptr ? "Tried to use a destroyed " + TypeName(typeid(T))
                                           : "Tried to use an empty reference to " +
                                                 TypeName(typeid(T)));
    }

    /// True when the handle was made from this very object, live or not.
    bool Is(const T* object) const { return m_Ptr == object && object != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    // For conversions between handle types.
    T* raw() const { return m_Ptr; }
    std::uint32_t slotIndex() const { return m_Slot; }
    std::uint32_t gen() const { return m_Generation; }

private:
    T* m_Ptr = nullptr;
    std::uint32_t m_Slot = 0;
    std::uint32_t m_Generation = 0;
};

/// A data asset: lives for the whole run once created (see Engine::CreateAsset).
class Asset : public Object {
public:
    using Object::Object;
};

}  // namespace engine
