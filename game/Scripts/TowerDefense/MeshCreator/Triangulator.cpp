/*
 * Cuts an outline into triangles by clipping one corner at a time. Triangulate keeps a ring of
 * outline indices in counter-clockwise order, asks Snip whether a corner can go, and removes its
 * middle point until two points remain.
 */
#include "Scripts/TowerDefense/MeshCreator/Triangulator.h"

#include <algorithm>
#include <limits>

namespace TowerDefense::MeshCreator {

float Triangulator::Area() const {
    const int n = static_cast<int>(m_Points.size());
    float area = 0;
    for (int p = n - 1, q = 0; q < n; p = q++)
        area += m_Points[p].x * m_Points[q].y - m_Points[q].x * m_Points[p].y;
    return area * 0.5f;
}

bool Triangulator::InsideTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                  engine::Vector2 p) {
    const auto cross = [](engine::Vector2 from, engine::Vector2 to, engine::Vector2 point) {
        return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
    };
    // Holds for counter-clockwise triangles only; a point on an edge counts as inside.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& ring) const {
    const engine::Vector2 a = m_Points[ring[u]];
    const engine::Vector2 b = m_Points[ring[v]];
    const engine::Vector2 c = m_Points[ring[w]];
    // A corner that turns clockwise or is flat cannot be an ear.
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < std::numeric_limits<float>::min())
        return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w)
            continue;
        if (InsideTriangle(a, b, c, m_Points[ring[p]]))
            return false;
    }
    return true;
}

std::vector<int> Triangulator::Triangulate() const {
    std::vector<int> indices;
    const int n = static_cast<int>(m_Points.size());
    if (n < 3)
        return indices;
    std::vector<int> ring(n);
    // Snip expects counter-clockwise order, so any other outline is walked backwards.
    for (int i = 0; i < n; ++i)
        ring[i] = Area() > 0 ? i : n - 1 - i;
    int nv = n;
    // Two rounds without a clip mean no ear is left; each clip renews the budget.
    int budget = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        if (budget-- <= 0)
            return indices;
        const int u = nv <= v ? 0 : v;
        v = nv <= u + 1 ? 0 : u + 1;
        const int w = nv <= v + 1 ? 0 : v + 1;
        if (Snip(u, v, w, nv, ring)) {
            indices.insert(indices.end(), {ring[u], ring[v], ring[w]});
            ring.erase(ring.begin() + v);
            --nv;
            budget = 2 * nv;
        }
    }
    // Reversal also flips each triangle's winding to clockwise: a unit square's 3,0,1,1,2,3
    // becomes 3,2,1,1,0,3.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

}  // namespace TowerDefense::MeshCreator
