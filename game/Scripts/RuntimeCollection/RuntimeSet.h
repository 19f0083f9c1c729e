#pragma once
// A data asset holding the live members of a set; members put themselves in when enabled and
// take themselves out when disabled. Never saved.

#include "engine/core/Object.h"

#include <algorithm>
#include <vector>

template <class T>
class RuntimeSet : public engine::Asset {
public:
    std::vector<T*> Items;

    void Add(T* thing) {
        if (std::find(Items.begin(), Items.end(), thing) == Items.end())
            Items.push_back(thing);
    }

    void Remove(T* thing) {
        auto it = std::find(Items.begin(), Items.end(), thing);
        if (it != Items.end())
            Items.erase(it);
    }

protected:
    RuntimeSet() = default;
};
