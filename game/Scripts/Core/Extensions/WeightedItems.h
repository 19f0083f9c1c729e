#pragma once
// A list of items drawn at random, each as likely as its `weight`: what the weighted clip list
// and the weighted template list share.

#include "Scripts/Core/Extensions/IListExtensions.h"

#include <vector>

namespace Core::Extensions {

template <class Item>
class WeightedItems {
public:
    std::vector<Item> weightedItems;

    /// The sum of the weights, computed on first use and kept: later edits are not seen.
    int weightSum() {
        if (m_WeightSum < 0) {
            m_WeightSum = 0;
            for (const Item& item : weightedItems)
                m_WeightSum += item.weight;
        }
        return m_WeightSum;
    }

protected:
    /// An item drawn by weight; nullptr for an empty list. A weight sum that is not positive
    /// fails with an argument error.
    const Item* SelectItem() {
        if (weightedItems.empty())
            return nullptr;
        return &weightedItems[static_cast<std::size_t>(IListExtensions::WeightedSelectionIndex(
            weightedItems, weightSum(), [](const Item& item) { return item.weight; }))];
    }

    int m_WeightSum = -1;
};

}  // namespace Core::Extensions
