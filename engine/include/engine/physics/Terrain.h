#pragma once
// A terrain: ground of a size whose height is sampled at a position, from the same height field
// its TerrainCollider stands on.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

#include <memory>

namespace engine {

class Terrain : public Component {
public:
    std::shared_ptr<const TerrainData> terrainData;

    /// The size along x, y and z; nothing without data.
    Vector3 size() const { return terrainData ? terrainData->size : Vector3{}; }
    /// The ground's height at the world position's x and z, above the terrain's own position:
    /// blended between the four samples around it, the edge's beyond the edge. 0 without data
    /// or with samples that do not fit the resolution.
    float SampleHeight(Vector3 worldPosition) const;
};

}  // namespace engine
