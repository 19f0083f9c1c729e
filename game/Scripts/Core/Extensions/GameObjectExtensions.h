#pragma once

#include "engine/core/GameObject.h"

namespace Core::Extensions {

struct GameObjectExtensions {
    /// Sets the layer of the object and of every object below it.
    static void SetLayerRecursively(engine::GameObject& gameObject, int layer);
};

}  // namespace Core::Extensions
