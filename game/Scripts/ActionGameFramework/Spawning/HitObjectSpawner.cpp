/*
 * Copies the template a subclass picks to the point of a hit, then passes the hit to the HitObject
 * components on the copy. References are collected parent before child, and the components are
 * told in that same order.
 */
#include "Scripts/ActionGameFramework/Spawning/HitObjectSpawner.h"

#include "Scripts/ActionGameFramework/Spawning/HitObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <vector>

namespace ActionGameFramework::Spawning {

namespace {

// Depth first, skipping inactive subtrees.
void CollectActiveHitObjects(engine::GameObject& object, std::vector<engine::Ref<HitObject>>& out) {
    if (!object.activeInHierarchy())
        return;
    for (HitObject* hitObject : object.GetComponents<HitObject>())
        out.emplace_back(hitObject);
    engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        CollectActiveHitObjects(transform.GetChild(i).gameObject(), out);
}

}  // namespace

void HitObjectSpawner::InstantiateHitObject(const Core::Health::HitInfo& hitInfo) {
    engine::Prefab* prefab = GetGameObjectToInstantiate();
    // With no template the call logs an error and ends before anything is created.
    if (prefab == nullptr) {
        engine::Log::Error(DebugName() + " has no hit object to spawn");
        return;
    }
    engine::GameObject& copy =
        engine::Instantiate(*prefab, hitInfo.damagePoint(), engine::Quaternion::identity());
    // Gathered first: a hit object told of the hit may change the tree.
    std::vector<engine::Ref<HitObject>> hitObjects;
    CollectActiveHitObjects(copy, hitObjects);
    for (const engine::Ref<HitObject>& hitObject : hitObjects) {
        // One component's SetHitInfo may destroy another still in the list, so each reference is
        // resolved just before its call and skipped when null.
        if (HitObject* live = hitObject.get())
            live->SetHitInfo(hitInfo);
    }
}

}  // namespace ActionGameFramework::Spawning
