/*
 * Gives animals their stats, attacks, states, materials and bone poses, and passes input and
 * trigger contacts on as events. The parts are mostly independent components that meet through
 * events: an attack trigger lowers a stat on whatever it touches, and the stats then tell their
 * listeners. Values are stored before the events go out, so handlers see the new state. Bone
 * presets hand their work to the engine's tweens, which move the bones over time.
 */
#include "engine/packages/AnimalController.h"

#include "core/EngineInternal.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Tween.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace engine::animal {

void FloatVarSlider::OnEnable() {
    if (!variable || !slider)
        return;
    // The slider takes the current value first, as the subscription only reports later changes.
    // The callback tests the slider again because it can run long after this check.
    slider->set_value(variable->Value());
    m_Changed = variable->OnValueChanged.Subscribe([this](const float& value) {
        if (slider)
            slider->set_value(value);
    });
}

Stat* Stats::Find(std::string_view id) {
    // With duplicate IDs the first one wins. The pointer leads into the list itself, so it must
    // not be kept across a change of the list.
    const auto found =
        std::find_if(stats.begin(), stats.end(), [id](const Stat& stat) { return stat.ID == id; });
    return found == stats.end() ? nullptr : &*found;
}

Stat* Stats::At(int index) {
    if (index < 0 || index >= static_cast<int>(stats.size()))
        return nullptr;
    return &stats[static_cast<std::size_t>(index)];
}

void Stats::SetValue(std::string_view id, float value) {
    // Sets the value without raising modified or OnStatEmpty; only Modify does that.
    if (Stat* stat = Find(id))
        stat->SetValue(value);
    else
        Log::Warning(fmt::format("[ANIMAL] {} has no stat '{}'", DebugName(), id));
}

void Stats::Modify(std::string_view id, float delta) {
    Stat* stat = Find(id);
    if (!stat) {
        Log::Warning(fmt::format("[ANIMAL] {} has no stat '{}'", DebugName(), id));
        return;
    }
    // Remembered so that OnStatEmpty fires on the way down only: going from 5 to 0 fires it, a
    // further loss at 0 does not. The value is read again after the listeners of modified have
    // run, so a change they make counts.
    const bool wasAbove = stat->Value() > 0;
    stat->Modify(delta);
    modified.Raise(*this, *stat);
    if (wasAbove && stat->Value() <= 0)
        OnStatEmpty.Invoke(stat->ID);
}

void AttackTrigger::OnTriggerEnter(Collider& other) {
    GameObject& hit = other.gameObject();
    // Parents are searched first, so a collider on a limb finds the stats of its whole body; the
    // children are the fallback.
    Stats* target = hit.GetComponentInParent<Stats>();
    if (!target)
        target = hit.GetComponentInChildren<Stats>();
    // The trigger's own stats are left out, so an attack does not hurt the one making it.
    if (!target || target == gameObject().GetComponentInParent<Stats>())
        return;
    // The modifier is negated: a value of 10 takes 10 away, and a negative one would add.
    target->Modify(enemyStatModifier.ID, -enemyStatModifier.Value);
}

namespace {
void Fill(Renderer& renderer, const Ref<Material>& material) {
    for (Ref<Material>& slot : renderer.sharedMaterials)
        slot = material;
}
}  // namespace

void MaterialChanger::SetAllMaterials(Material& material) {
    // Leaves each item's current index as it was, since this material need not be in its list.
    for (MaterialItem& item : materialList) {
        if (Renderer* renderer = item.mesh.get())
            Fill(*renderer, Ref<Material>(material));
    }
}

void MaterialChanger::SetMaterialAll(int index) {
    for (MaterialItem& item : materialList) {
        if (index < 0 || index >= static_cast<int>(item.materials.size())) {
            Log::Warning(fmt::format("[ANIMAL] {}: item '{}' has no material {}; left as it is",
                                     DebugName(), item.Name, index));
            continue;
        }
        // Recorded even when the mesh is gone. An item without this index is skipped, while the
        // others still change.
        item.current = index;
        if (Renderer* renderer = item.mesh.get())
            Fill(*renderer, item.materials[static_cast<std::size_t>(index)]);
    }
}

int MaterialChanger::materialCount() const {
    if (materialList.empty())
        return 0;
    // The fewest materials of any item, so that every index below the result is valid for all of
    // them: lists of 3, 5 and 4 give 3. The early return keeps this starting maximum from being
    // the answer for an empty list.
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (const MaterialItem& item : materialList)
        fewest = std::min(fewest, item.materials.size());
    return static_cast<int>(fewest);
}

bool InputEventListener::Raise(std::string_view action) {
    if (!isActiveAndEnabled())
        return false;
    const auto found = actions.find(action);
    if (found == actions.end())
        return false;
    found->second.Invoke();
    return true;
}

void InputEventListener::Update() {
    // By index: a handler may bind more keys.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (Input::GetKeyDown(keys[i].first)) {
            // Copied, because binding a key inside the handler may move the list and leave a
            // reference into it dangling.
            const std::string action = keys[i].second;
            Raise(action);
        }
    }
}

void TriggerProxy::OnTriggerEnter(Collider& other) {
    if (isActiveAndEnabled() && other.gameObject().CompareTag(tag))
        OnTriggerEntered.Invoke();
}

const char* ToString(AnimalState state) {
    switch (state) {
        case AnimalState::Idle:
            return "Idle";
        case AnimalState::Walk:
            return "Walk";
        case AnimalState::Run:
            return "Run";
        case AnimalState::Eat:
            return "Eat";
        case AnimalState::Drink:
            return "Drink";
        case AnimalState::Sleep:
            return "Sleep";
        case AnimalState::Death:
            return "Death";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

void Animal::SetState(AnimalState state) {
    // Stored before either event, so handlers read the new state. There is no test for a change:
    // setting the same state again raises both events again.
    m_State = state;
    stateEntered.Raise(*this, state);
    OnStateChanged.Invoke(state);
}

namespace {

Transform* FindBelow(Transform& root, std::string_view name) {
    // Depth first: a child's whole subtree is searched before its next sibling, and the first
    // match wins. The root's own name is not tested.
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
        // Read when the tween begins, not when it is made, so the blend starts from where the bone
        // then is.
        m_StartPosition = m_Bone->transform().localPosition();
        m_StartScale = m_Bone->transform().localScale();
        return true;
    }
    bool Apply(float progress) override {
        if (!m_Bone)
            return false;
        Transform& t = m_Bone->transform();
        // A start of 2 and a pose of 6 give 3 at a progress of 0.25. Only position and scale are
        // blended; rotation is left alone.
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
    // Raised before any bone is looked up, so listeners hear of it even when no name matches.
    // Bones not found below the root are skipped silently, and the others each get their own tween
    // of the same length.
    blendStarted.Raise(*this, root);
    for (const BonePose& pose : bones) {
        if (Transform* bone = FindBelow(root, pose.bone))
            detail::EngineOf(root.gameObject())
                .tweens()
                .Play(std::make_shared<BoneTween>(*bone, pose, blendTime));
    }
}

}  // namespace engine::animal
