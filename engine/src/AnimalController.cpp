/*
 * Runs the game logic around animals: stats and the sliders showing them, damage from attack
 * triggers, material sets, and input or trigger events. An attack trigger finds the Stats of what
 * it touches and changes them through Stats::Modify, which raises the events that other code
 * reacts to. Key presses go through Raise, so they follow the same path as actions raised by name.
 */
#include "engine/AnimalController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"

#include <algorithm>
#include <limits>

namespace engine::animal {

void FloatVarSlider::OnEnable() {
    if (!variable || !slider)
        return;
    // The slider takes the present value first, since the subscription reports only later changes.
    slider->set_value(variable->Value());
    m_Changed = variable->OnValueChanged.Subscribe([this](const float& value) {
        if (slider)
            slider->set_value(value);
    });
}

// With duplicate IDs the first one wins. The pointer leads into the list itself, so don't keep it
// across a change to the list's size.
Stat* Stats::Find(std::string_view id) {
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
    // OnStatEmpty marks the crossing to 0 or below, not the state: going from 5 to 0 raises it, a
    // further loss at 0 does not.
    const bool wasAbove = stat->Value() > 0;
    stat->Modify(delta);
    modified.Raise(*this, *stat);
    // The value is read again after `modified`, so a listener that refills the stat there prevents
    // the empty event.
    if (wasAbove && stat->Value() <= 0)
        OnStatEmpty.Invoke(stat->ID);
}

void AttackTrigger::OnTriggerEnter(Collider& other) {
    GameObject& hit = other.gameObject();
    Stats* target = hit.GetComponentInParent<Stats>();
    if (!target)
        target = hit.GetComponentInChildren<Stats>();
    // The owner's own Stats, found above this trigger, are left out so that an animal doesn't hurt
    // itself.
    if (!target || target == gameObject().GetComponentInParent<Stats>())
        return;
    // The modifier is subtracted: a value of 10 takes 10 from the stat, a negative one adds to it.
    target->Modify(enemyStatModifier.ID, -enemyStatModifier.Value);
}

namespace {
void Fill(Renderer& renderer, const Ref<Material>& material) {
    for (Ref<Material>& slot : renderer.sharedMaterials)
        slot = material;
}
}  // namespace

// Leaves each item's `current` as it was, since this material need not come from the item's list.
void MaterialChanger::SetAllMaterials(Material& material) {
    for (MaterialItem& item : materialList) {
        if (Renderer* renderer = item.mesh.get())
            Fill(*renderer, Ref<Material>(material));
    }
}

void MaterialChanger::SetMaterialAll(int index) {
    for (MaterialItem& item : materialList) {
        // Checked for each item, as their lists may differ in length; one that is too short is
        // skipped while the others still change.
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

// The shortest list counts: with lists of 3 and 5 materials this gives 3, so each index below it
// suits every item in SetMaterialAll.
int MaterialChanger::materialCount() const {
    if (materialList.empty())
        return 0;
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
            // A copy, because a handler that binds a key may move the entries while Raise still
            // reads the name.
            const std::string action = keys[i].second;
            Raise(action);
        }
    }
}

void TriggerProxy::OnTriggerEnter(Collider& other) {
    if (isActiveAndEnabled() && other.gameObject().CompareTag(tag))
        OnTriggerEntered.Invoke();
}

}  // namespace engine::animal
