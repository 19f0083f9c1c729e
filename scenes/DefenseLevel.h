#pragma once
// The pieces a tower-defense level's ground and path are built from, shared by the scene and the
// agents benchmark.

#include "Scripts/TowerDefense/Nodes/Node.h"

#include "engine/core/Math.h"

#include <initializer_list>
#include <string>

namespace scenes {

/// Walkable ground of the named navigation area, a box.
void AddGround(const char* name, const char* area, engine::Vector3 center, engine::Vector3 size);

/// A node with a square area of the given side and a trigger a little larger than the area.
TowerDefense::Nodes::Node& MakeNode(const std::string& name, engine::Vector3 position, float side);

/// Gives `from` a node selector of kind `Selector` over `to`, in order.
template <class Selector>
void Link(TowerDefense::Nodes::Node& from, std::initializer_list<TowerDefense::Nodes::Node*> to) {
    auto& selector = from.gameObject().AddComponent<Selector>();
    for (TowerDefense::Nodes::Node* node : to)
        selector.linkedNodes.emplace_back(*node);
}

}  // namespace scenes
