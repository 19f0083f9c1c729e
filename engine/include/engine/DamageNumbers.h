#pragma once
// A stand-in for the floating damage-number package: a template that shows a number floating
// up from a point of the world. Nothing is drawn; each number spawned is recorded.

#include "engine/Math.h"
#include "engine/Object.h"

#include <vector>

namespace engine {

class DamageNumber : public Asset {
public:
    struct Spawned {
        Vector3 position;
        float number;
    };

    /// Shows `number` at the world point `position`.
    void Spawn(Vector3 position, float number) { spawned.push_back({position, number}); }
    std::vector<Spawned> spawned;
};

}  // namespace engine
