#pragma once
// Object templates drawn at random, each as likely as its weight.

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include "Scripts/Core/Extensions/WeightedItems.h"

#include <vector>

namespace ActionGameFramework::Spawning {

struct WeightedObject {
    engine::Ref<engine::Prefab> gameObject;
    int weight = 0;
};

class WeightedObjectList : public Core::Extensions::WeightedItems<WeightedObject> {
public:
    /// A template drawn by weight; nullptr for an empty list. A weight sum that is not positive
    /// fails with an argument error.
    engine::Prefab* WeightedSelection() {
        const WeightedObject* chosen = SelectItem();
        return chosen ? chosen->gameObject.get() : nullptr;
    }
};

}  // namespace ActionGameFramework::Spawning
