/*
 * Draws a template by weight, handing the shared list helper a total that is summed once and then
 * reused.
 */
#include "Scripts/ActionGameFramework/Spawning/WeightedObjectList.h"

#include "Scripts/Core/Extensions/IListExtensions.h"

namespace ActionGameFramework::Spawning {

int WeightedObjectList::weightSum() {
    // A negative m_WeightSum means not summed yet. Weights 1, 3 and 6 give 10, and that total
    // stays even if weightedItems changes later.
    if (m_WeightSum < 0) {
        m_WeightSum = 0;
        for (const WeightedObject& item : weightedItems)
            m_WeightSum += item.weight;
    }
    return m_WeightSum;
}

engine::Prefab* WeightedObjectList::WeightedSelection() {
    if (weightedItems.empty())
        return nullptr;
    const WeightedObject& chosen = Core::Extensions::IListExtensions::WeightedSelection(
        weightedItems, weightSum(), [](const WeightedObject& item) { return item.weight; });
    return chosen.gameObject.get();
}

}  // namespace ActionGameFramework::Spawning
