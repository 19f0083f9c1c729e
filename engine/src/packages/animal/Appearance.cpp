/*
 * Changes how an animal looks: MaterialChanger swaps the materials on its items' renderers, and
 * BonePreset blends bones towards stored poses. Each item has its own list of materials, picked by
 * index. Bones are looked up by name below a root, and each one found gets a tween of its own,
 * played by the engine that owns the root.
 */
#include "engine/packages/animal/Appearance.h"

#include "core/EngineInternal.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Tween.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace engine::animal {

namespace {
void Fill(Renderer& renderer, const Ref<Material>& material) {
    for (Ref<Material>& slot : renderer.sharedMaterials)
        slot = material;
}
}  // namespace

// The material need not be in any item's list, so item.current keeps its value.
void MaterialChanger::SetAllMaterials(Material& material) {
    for (MaterialItem& item : materialList) {
        if (Renderer* renderer = item.mesh.get())
            Fill(*renderer, Ref<Material>(material));
    }
}

void MaterialChanger::SetMaterialAll(int index) {
    for (MaterialItem& item : materialList) {
        // Each item is checked by itself: index 2 changes an item with three materials and skips
        // one with two.
        if (index < 0 || index >= static_cast<int>(item.materials.size())) {
            Log::Warning(fmt::format("[ANIMAL] {}: item '{}' has no material {}; left as it is",
                                     DebugName(), item.Name, index));
            continue;
        }
        item.current = index;
        if (Renderer* renderer = item.mesh.get())
            Fill(*renderer, item.materials[static_cast<std::size_t>(index)]);
    }
}

int MaterialChanger::materialCount() const {
    // Without items, the search below would end on its huge starting value.
    if (materialList.empty())
        return 0;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (const MaterialItem& item : materialList)
        fewest = std::min(fewest, item.materials.size());
    // The shortest list decides: with 3 and 5 materials the result is 3, so indices 0 to 2 fit
    // every item.
    return static_cast<int>(fewest);
}

namespace {

// Searches depth first and never matches the root itself; of several objects with the same name,
// the first in child order wins.
Transform* FindBelow(Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        Transform& child = root.GetChild(i);
        if (child.gameObject().name() == name)
            return &child;
        if (Transform* found = FindBelow(child, name))
            return found;
    }
    return nullptr;
}

/// Moves one bone from where it stands to its pose.
class BoneTween final : public Tween {
public:
    BoneTween(Transform& bone, const BonePose& pose, float duration)
        : Tween(duration, Ease::OutCubic), m_Bone(bone.gameObject()), m_Pose(pose) {}

protected:
    bool Begin() override {
        if (!m_Bone)
            return false;
        // Read here and not in the constructor, so the blend starts from where the bone is when
        // the tween begins.
        m_StartPosition = m_Bone->transform().localPosition();
        m_StartScale = m_Bone->transform().localScale();
        return true;
    }
    bool Apply(float progress) override {
        // The bone may be destroyed halfway through the blend.
        if (!m_Bone)
            return false;
        Transform& t = m_Bone->transform();
        // From 2 to 6, a progress of 0.25 gives 3. Rotation is not blended.
        t.set_localPosition(m_StartPosition + (m_Pose.localPosition - m_StartPosition) * progress);
        t.set_localScale(m_StartScale + (m_Pose.localScale - m_StartScale) * progress);
        return true;
    }

private:
    Ref<GameObject> m_Bone;
    BonePose m_Pose;
    Vector3 m_StartPosition{};
    Vector3 m_StartScale{};
};

}  // namespace

void BonePreset::SmoothBlendPreset(Transform& root) const {
    blendStarted.Raise(*this, root);
    for (const BonePose& pose : bones) {
        // A pose whose bone is not found is skipped without a message.
        if (Transform* bone = FindBelow(root, pose.bone))
            detail::EngineOf(root.gameObject())
                .tweens()
                .Play(std::make_shared<BoneTween>(*bone, pose, blendTime));
    }
}

}  // namespace engine::animal
