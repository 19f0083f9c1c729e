/*
 * Draws random points spread evenly over a set of triangles. A triangle's area is worked out when
 * it is built from its corners; TriangleIndexFor then walks those areas to choose a triangle, and
 * RandomPointInMesh places a point inside it using draws from the shared generator.
 */
#include "Scripts/TowerDefense/MeshCreator/MeshObject.h"

#include "Scripts/Core/Extensions/IListExtensions.h"

#include "engine/core/Exceptions.h"

#include <cmath>
#include <random>

namespace TowerDefense::MeshCreator {

Triangle::Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) : v0(a), v1(b), v2(c) {
    const float sideA = (v0 - v1).magnitude();
    const float sideB = (v1 - v2).magnitude();
    const float sideC = (v2 - v0).magnitude();
    const float s = (sideA + sideB + sideC) / 2;
    // Sides 3, 4 and 5 give s = 6 and a product of 6 * 3 * 2 * 1 = 36, so the area is 6.
    const float product = s * (s - sideA) * (s - sideB) * (s - sideC);
    area = product > 0 ? std::sqrt(product) : 0;
}

MeshObject::MeshObject(std::vector<Triangle> newTriangles) : triangles(std::move(newTriangles)) {
    for (const Triangle& triangle : triangles)
        completeArea += triangle.area;
}

int MeshObject::TriangleIndexFor(double unitDraw) const {
    double total = 0;
    for (const Triangle& triangle : triangles)
        total += triangle.area;
    // The negated test refuses a NaN total as well as zero.
    if (!(total > 0))
        throw engine::ArgumentException("WeightSum should be a positive value", "weightSum");
    const double r = unitDraw * total;
    double reached = 0;
    int lastWithArea = -1;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i].area <= 0)
            continue;
        // Areas 1, 0 and 3 with a draw of 0.25 give r = 1, which is not below 1, so the walk goes
        // on past the empty triangle and returns index 2.
        reached += triangles[i].area;
        lastWithArea = static_cast<int>(i);
        if (r < reached)
            return lastWithArea;
    }
    // Only a draw rounded up to the total itself gets here.
    return lastWithArea;
}

engine::Vector3 MeshObject::RandomPointInMesh() const {
    if (triangles.empty())
        throw engine::InvalidOperationException("Cannot perform selection on an empty collection");
    auto& generator = Core::Extensions::IListExtensions::s_SharedRandom();
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const Triangle& triangle =
        triangles[static_cast<std::size_t>(TriangleIndexFor(unit(generator)))];
    float r1 = static_cast<float>(unit(generator));
    float r2 = static_cast<float>(unit(generator));
    // Two free draws cover a parallelogram, so the half outside the triangle is folded back: 0.8
    // and 0.6 become 0.2 and 0.4, leaving 0.4 for v2.
    if (r1 + r2 >= 1) {
        r1 = 1 - r1;
        r2 = 1 - r2;
    }
    return triangle.v0 * r1 + triangle.v1 * r2 + triangle.v2 * (1 - r1 - r2);
}

}  // namespace TowerDefense::MeshCreator
