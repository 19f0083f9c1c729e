#pragma once
// The area of a path node: random points are drawn from its stored triangles. The outline it was
// authored from lives under its "Points" child.

#include "Scripts/TowerDefense/MeshCreator/MeshObject.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace TowerDefense::MeshCreator {

class AreaMeshCreator : public engine::Component {
public:
    MeshObject meshObject;
    engine::Ref<engine::GameObject> outSidePointsParent;

    /// A random point of the area, in world space.
    engine::Vector3 GetRandomPointInside() const;

    // Authoring.
    /// The outline's parent, made on first use as a child "Points" turned to (90, 0, 0).
    engine::Transform& pointsCenter();
    std::vector<engine::Vector3> GetPoints();
    void ForcePointsFlat();
    static std::vector<engine::Vector3> GetChildrenPositions(const engine::Transform& parent);
};

}  // namespace TowerDefense::MeshCreator
