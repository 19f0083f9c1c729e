/*
 * Routes agents from node to node. Entering a node's trigger passes that node to the agent, and
 * the selector beside the node answers which one follows. The random selector relies on a sum made
 * in Awake, so that has to run before its first choice.
 */
#include "Scripts/TowerDefense/Nodes/Node.h"

#include "Scripts/Core/Extensions/IListExtensions.h"
#include "Scripts/TowerDefense/Agents/Agent.h"

#include "engine/core/GameObject.h"

namespace TowerDefense::Nodes {

Node* Node::GetNextNode() {
    if (NodeSelector* selector = GetComponent<NodeSelector>())
        return selector->GetNextNode();
    return nullptr;
}

engine::Vector3 Node::GetRandomPointInNodeArea() const {
    if (const MeshCreator::AreaMeshCreator* area = areaMesh.get())
        return area->GetRandomPointInside();
    return transform().position();
}

void Node::OnTriggerEnter(engine::Collider& other) {
    if (auto* agent = other.gameObject().GetComponent<Agents::Agent>())
        agent->GetNextNode(this);
}

Node* FixedNodeSelector::GetNextNode() {
    // Next moves m_NodeIndex, so the index is read only after this call.
    if (!Core::Extensions::IListExtensions::Next(linkedNodes, m_NodeIndex, true))
        return nullptr;
    return linkedNodes[static_cast<std::size_t>(m_NodeIndex)].get();
}

void RandomNodeSelector::Awake() {
    m_WeightSum = 0;
    // Weights or links changed after this point are not reflected in the sum.
    for (const engine::Ref<Node>& node : linkedNodes) {
        if (const Node* linked = node.get())
            m_WeightSum += linked->weight;
    }
}

Node* RandomNodeSelector::GetNextNode() {
    // An empty link weighs 0 here because Awake skipped it; both must agree for the sum to fit.
    return Core::Extensions::IListExtensions::WeightedSelection(
               linkedNodes, m_WeightSum,
               [](const engine::Ref<Node>& node) { return node ? node->weight : 0; })
        .get();
}

}  // namespace TowerDefense::Nodes
