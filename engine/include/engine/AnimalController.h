#pragma once
// Stand-ins for the animal character-controller package's shared assets.

#include "engine/Event.h"
#include "engine/Object.h"

#include <string>

namespace engine::animal {

/// An event asset that takes a text; its listeners are bound in scene data.
class TextEvent : public Asset {
public:
    EventList<const std::string&> Response;
    void Invoke(const std::string& value) { Response.Invoke(value); }
};

}  // namespace engine::animal
