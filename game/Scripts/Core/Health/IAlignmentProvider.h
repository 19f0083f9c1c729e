#pragma once
// The alignment of a health record or a damage source: who may hurt whom.

#include "Scripts/Core/Utilities/SerializableInterface.h"

namespace Core::Health {

class IAlignmentProvider : public Core::Utilities::ISerializableInterface {
public:
    /// Whether a source with this alignment may damage a target with alignment `other`
    /// (nullptr: the target has none).
    virtual bool CanHarm(IAlignmentProvider* other) = 0;
};

}  // namespace Core::Health
