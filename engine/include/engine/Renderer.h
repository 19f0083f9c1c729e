#pragma once
// What an object would be drawn with: materials in a renderer's slots. Nothing is drawn; the
// trace and tests read which material each slot holds.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

#include <vector>

namespace engine {

class Material : public Asset {
public:
    Color color;
};

class Renderer : public Component {
public:
    /// One material a slot; a slot may be empty.
    std::vector<Ref<Material>> sharedMaterials;

    /// The first slot's material, or nullptr.
    Material* sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get();
    }
};

}  // namespace engine
