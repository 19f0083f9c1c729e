/*
 * Turns points of the stored mesh into world space and manages the outline's child points. Drawing
 * a random point uses only the mesh and this object's transform, not the outline.
 */
#include "Scripts/TowerDefense/MeshCreator/AreaMeshCreator.h"

namespace TowerDefense::MeshCreator {

engine::Vector3 AreaMeshCreator::GetRandomPointInside() const {
    const engine::Vector3 local = meshObject.RandomPointInMesh();
    const engine::Transform& area = transform();
    // Scale comes first, then rotation, then position. With scale 2, no rotation and position (5,
    // 0, 0), the local point (1, 0, 0) becomes (7, 0, 0).
    return area.position() + area.rotation() * engine::Vector3::Scale(area.lossyScale(), local);
}

engine::Transform& AreaMeshCreator::pointsCenter() {
    if (!outSidePointsParent) {
        engine::GameObject& points = engine::GameObject::Create("Points", &transform());
        points.transform().set_localRotation(engine::Quaternion::Euler({90, 0, 0}));
        outSidePointsParent = engine::Ref<engine::GameObject>(points);
    }
    return outSidePointsParent->transform();
}

std::vector<engine::Vector3> AreaMeshCreator::GetPoints() {
    return GetChildrenPositions(pointsCenter());
}

void AreaMeshCreator::ForcePointsFlat() {
    engine::Transform& parent = pointsCenter();
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform& child = parent.GetChild(i);
        engine::Vector3 local = child.localPosition();
        // Depth in the parent's own space: as the parent is created turned by 90 degrees about x,
        // its local z runs along this object's vertical axis.
        local.z = 0;
        child.set_localPosition(local);
    }
}

std::vector<engine::Vector3> AreaMeshCreator::GetChildrenPositions(
    const engine::Transform& parent) {
    std::vector<engine::Vector3> positions;
    positions.reserve(static_cast<std::size_t>(parent.childCount()));
    for (int i = 0; i < parent.childCount(); ++i)
        positions.push_back(parent.GetChild(i).position());
    return positions;
}

}  // namespace TowerDefense::MeshCreator
