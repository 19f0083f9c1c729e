#pragma once
// A reference to an editor-assigned asset that is used through an interface.

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"

#include <string>

namespace Core::Utilities {

/// Marker of interfaces meant to be assigned through SerializableInterface<T>.
class ISerializableInterface {
public:
    virtual ~ISerializableInterface() = default;
};

template <class T = void>
class SerializableInterface;

/// The untyped part: the asset assigned in scene data.
template <>
class SerializableInterface<void> {
public:
    engine::Ref<engine::Object> objectReference;

protected:
    SerializableInterface() = default;
    ~SerializableInterface() = default;
};

/// The asset viewed as T, resolved on first use and cached; a later change of
/// `objectReference` is not picked up.
template <class T>
class SerializableInterface : public SerializableInterface<void> {
public:
    /// nullptr when no asset is assigned; an asset that is not an ISerializableInterface and a
    /// T raises an invalid-cast error.
    T* GetInterface() {
        if (!m_InterfaceReference && objectReference) {
            auto* marker = dynamic_cast<ISerializableInterface*>(objectReference.get());
            T* view = marker ? dynamic_cast<T*>(marker) : nullptr;
            if (!view) {
                throw engine::InvalidCastException("Specified cast is not valid: '" +
                                                   objectReference->name() + "' is not a " +
                                                   engine::TypeName(typeid(T)));
            }
            m_InterfaceReference = view;
        }
        return m_InterfaceReference;
    }

private:
    T* m_InterfaceReference = nullptr;
};

}  // namespace Core::Utilities
