#pragma once
// The paths of a tower-defense level: trigger volumes that hand an agent heading for them its
// next node, chosen by the selector on the node's object. A node without a selector is a final
// node, where a home base stands.

#include "Scripts/TowerDefense/MeshCreator/AreaMeshCreator.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

#include <vector>

namespace TowerDefense::Nodes {

class Node : public engine::Component {
public:
    engine::Ref<MeshCreator::AreaMeshCreator> areaMesh;
    /// Its share when the random selector of the node before it chooses.
    int weight = 1;

    /// Chosen by the selector on this object; nullptr for a final node.
    Node* GetNextNode();
    /// A random point of the area, or this node's position without one.
    engine::Vector3 GetRandomPointInNodeArea() const;

    /// An agent entering hears of this node (it ignores nodes it is not heading for).
    void OnTriggerEnter(engine::Collider& other) override;
};

class NodeSelector : public engine::Component {
public:
    std::vector<engine::Ref<Node>> linkedNodes;
    virtual Node* GetNextNode() = 0;
};

/// Hands out the links in turn, one rotation for every agent, starting with the second.
class FixedNodeSelector : public NodeSelector {
public:
    Node* GetNextNode() override;

private:
    int m_NodeIndex = 0;
};

/// Chooses a link at random by the nodes' weights, summed once when the selector is created.
class RandomNodeSelector : public NodeSelector {
public:
    void Awake() override;
    Node* GetNextNode() override;

private:
    int m_WeightSum = 0;
};

}  // namespace TowerDefense::Nodes
