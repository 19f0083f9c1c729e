#pragma once
// How the animal character-controller package reshapes a character: the material changer that
// recolours it and the bone presets that blend its bones to a body shape.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/rendering/Renderer.h"

#include <string>
#include <vector>

namespace engine::animal {

/// One recolourable part of a character: a renderer and the materials it can switch between.
struct MaterialItem {
    std::string Name;
    Ref<Renderer> mesh;
    std::vector<Ref<Material>> materials;
    int current = 0;
};

/// Recolours a character: one material everywhere, or every part to its material number n.
class MaterialChanger : public Component {
public:
    std::vector<MaterialItem> materialList;

    /// Puts `material` in every slot of every item's renderer.
    void SetAllMaterials(Material& material);
    /// Switches every item to its material number `index`, in every slot of its renderer. An
    /// item without that many materials is left as it is, with a warning.
    void SetMaterialAll(int index);
    /// The fewest materials an item holds (0 without items): every index below it is valid
    /// for every item.
    int materialCount() const;
};

/// One bone of a preset: the object named `bone` below the animal's root, and its shape.
struct BonePose {
    std::string bone;
    Vector3 localPosition{};
    Vector3 localScale = Vector3::one();
};

/// A body shape: where and how big each named bone is.
class BonePreset : public Asset {
public:
    std::vector<BonePose> bones;
    /// Seconds of game time the blend takes.
    float blendTime = 0.5f;

    /// Moves every bone of the preset found below `root` from where it stands to its pose over
    /// blendTime. A bone the animal does not have is skipped.
    void SmoothBlendPreset(Transform& root) const;
    /// Every blend begun, for the trace: the preset and the root.
    static inline Event<const BonePreset&, const Transform&> blendStarted;
};

}  // namespace engine::animal
