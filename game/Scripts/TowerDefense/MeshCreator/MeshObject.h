#pragma once
// An area made of triangles, from which random points are drawn with every point of the area as
// likely as any other. The triangles are authoring data, stored with the area.

#include "engine/core/Math.h"

#include <vector>

namespace TowerDefense::MeshCreator {

struct Triangle {
    engine::Vector3 v0{};
    engine::Vector3 v1{};
    engine::Vector3 v2{};
    float area = 0;

    Triangle() = default;
    /// The area by Heron's formula; a sliver whose rounding makes the product negative has
    /// area 0, never NaN.
    Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
};

class MeshObject {
public:
    std::vector<Triangle> triangles;
    /// The sum of the triangle areas.
    float completeArea = 0;

    MeshObject() = default;
    explicit MeshObject(std::vector<Triangle> newTriangles);

    /// A triangle chosen in proportion to its area, then a uniform point inside it, in the
    /// area's local space. Fails like the weighted selection for an area without triangles or
    /// of no area.
    engine::Vector3 RandomPointInMesh() const;

    /// The triangle an area-weighted draw in [0, 1) picks. The draw is scaled by the total that
    /// the walk itself adds up, so rounding never carries it past the last triangle.
    int TriangleIndexFor(double unitDraw) const;
};

}  // namespace TowerDefense::MeshCreator
