#pragma once
// Recolours a character when its scene starts with the material number stored under
// "WolfColor", the colour chosen in the menu.

#include "engine/core/Component.h"
#include "engine/packages/animal/Appearance.h"

class LoadMaterial : public engine::Component {
public:
    engine::Ref<engine::animal::MaterialChanger> mc;
    /// The material number applied at start.
    int index = 0;

    /// Reads "WolfColor" (0 when missing, or when it holds no material number every part has)
    /// and switches every part of `mc` to that material.
    void Start() override;
};
