#pragma once
// Ear-clipping triangulation of a simple outline, used when a level's areas are authored.

#include "engine/core/Math.h"

#include <vector>

namespace TowerDefense::MeshCreator {

class Triangulator {
public:
    explicit Triangulator(std::vector<engine::Vector2> points) : m_Points(std::move(points)) {}

    /// Three outline indices per triangle; empty for fewer than three points. An outline that
    /// cannot be clipped whole gives the triangles found so far.
    std::vector<int> Triangulate() const;

private:
    /// The signed shoelace area: positive for a counter-clockwise outline.
    float Area() const;
    bool Snip(int u, int v, int w, int n, const std::vector<int>& ring) const;
    static bool InsideTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                               engine::Vector2 p);

    std::vector<engine::Vector2> m_Points;
};

}  // namespace TowerDefense::MeshCreator
