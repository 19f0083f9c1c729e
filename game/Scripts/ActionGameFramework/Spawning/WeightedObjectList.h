#pragma once
// Object templates drawn at random, each as likely as its weight.

#include "engine/Engine.h"
#include "engine/Object.h"

#include <vector>

namespace ActionGameFramework::Spawning {

struct WeightedObject {
    engine::Ref<engine::Prefab> gameObject;
    int weight = 0;
};

class WeightedObjectList {
public:
    std::vector<WeightedObject> weightedItems;

    /// The sum of the weights, computed on first use and kept: later edits are not seen.
    int weightSum();
    /// A template drawn by weight; nullptr for an empty list. A weight sum that is not
    /// positive fails with an argument error.
    engine::Prefab* WeightedSelection();

protected:
    int m_WeightSum = -1;
};

}  // namespace ActionGameFramework::Spawning
