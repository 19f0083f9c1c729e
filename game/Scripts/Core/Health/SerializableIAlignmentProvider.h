#pragma once
// The scene-data field of an alignment: an asset used through IAlignmentProvider.

#include "Scripts/Core/Health/IAlignmentProvider.h"
#include "Scripts/Core/Utilities/SerializableInterface.h"

namespace Core::Health {

class SerializableIAlignmentProvider
    : public Core::Utilities::SerializableInterface<IAlignmentProvider> {};

}  // namespace Core::Health
