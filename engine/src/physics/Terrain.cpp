/*
 * Turns a world position into a terrain height by bilinear interpolation over a square grid of
 * samples stored row by row along z.
 */
#include "engine/physics/Terrain.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Terrain::SampleHeight(Vector3 worldPosition) const {
    if (!terrainData)
        return 0;
    const TerrainData& data = *terrainData;
    const int n = data.heightmapResolution;
    // The interpolation reads a sample and its neighbour on both axes, so a side needs at least
    // two samples and the list exactly n * n.
    if (n < 2 || data.heights.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n))
        return 0;
    const Vector3 origin = transform().position();
    // Where the position falls in the grid, in samples, kept on the patch.
    auto cell = [n](float along, float extent) {
        // With n = 5 and an extent of 100, 30 along gives 30 / 100 * 4 = 1.2, a fifth of the way
        // from sample 1 to sample 2.
        const float at = extent > 0 ? along / extent * static_cast<float>(n - 1) : 0;
        return std::clamp(at, 0.0f, static_cast<float>(n - 1));
    };
    const float gx = cell(worldPosition.x - origin.x, data.size.x);
    const float gz = cell(worldPosition.z - origin.z, data.size.z);
    // On the far edge gx is n - 1; stopping at n - 2 keeps x0 + 1 inside the grid, and fx becomes
    // 1.
    const int x0 = std::min(static_cast<int>(gx), n - 2);
    const int z0 = std::min(static_cast<int>(gz), n - 2);
    const float fx = gx - static_cast<float>(x0);
    const float fz = gz - static_cast<float>(z0);
    auto at = [&](int x, int z) {
        return data.heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(n) +
                            static_cast<std::size_t>(x)];
    };
    const float near = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * fx;
    const float far = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * fx;
    return (near + (far - near) * fz) * data.size.y;
}

}  // namespace engine
