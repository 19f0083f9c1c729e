#pragma once
// Spawners that create a hit object where a hit landed: one fixed template, or one drawn by
// weight.

#include "Scripts/ActionGameFramework/Spawning/WeightedObjectList.h"
#include "Scripts/Core/Health/HitInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace ActionGameFramework::Spawning {

class HitObjectSpawner : public engine::Component {
public:
    /// The template to copy; nullptr for none.
    virtual engine::Prefab* GetGameObjectToInstantiate() = 0;
    /// A plain copy at the hit's point, unrotated and without parent; every HitObject on its
    /// active objects is told the hit. The copy is the scene's from then on.
    virtual void InstantiateHitObject(const Core::Health::HitInfo& hitInfo);
};

class SingleHitObjectSpawner : public HitObjectSpawner {
public:
    engine::Ref<engine::Prefab> gameObjectToSpawn;

    engine::Prefab* GetGameObjectToInstantiate() override { return gameObjectToSpawn.get(); }
};

class RandomHitObjectSpawner : public HitObjectSpawner {
public:
    WeightedObjectList objectList;

    engine::Prefab* GetGameObjectToInstantiate() override { return objectList.WeightedSelection(); }
};

}  // namespace ActionGameFramework::Spawning
