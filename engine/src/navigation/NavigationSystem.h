#pragma once
// The navigation system behind Navigation.h: the Recast/Detour mesh with its tile cache, the
// carving obstacles, the agents and the queries. The engine owns one; nothing outside engine/src
// sees Recast or Detour.

#include "engine/navigation/Navigation.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {
class Scene;

namespace detail {

/// Corners a path's list has room for at least: an agent's later paths seldom need more, so its
/// list is not grown again with each longer path it walks.
inline constexpr std::size_t kCornersKept = 16;

/// A solid box in world space: its centre, its unit axes, half its size along each, and its
/// area.
struct WorldBox {
    Vector3 center;
    Vector3 axes[3];
    Vector3 half;
    int area;
};

/// The tile cache's compressor: tiles are kept as they are.
struct StoredAsIs : dtTileCacheCompressor {
    int maxCompressedSize(int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                      int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                        int maxBufferSize, int* bufferSize) override;
};

/// Gives every polygon the flag bit of its area, which is what query filters test. Polygons
/// carry Recast area ids, one for each flat or sloping surface of each area (see
/// NavMeshBuild.cpp); `areaOf` turns them back into areas (-1: none).
struct FlagsFromAreas : dtTileCacheMeshProcess {
    FlagsFromAreas() { areaOf.fill(-1); }
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
    std::array<int, 64> areaOf;
};

inline constexpr int kMaxCarvingObstacles = 4096;

/// A built mesh: the tile cache that obstacles carve, the mesh it keeps up to date and one
/// query object. The helpers the tile cache points at live as long as it does.
struct NavMeshData {
    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData();

    StoredAsIs compressor;
    dtTileCacheAlloc allocator;
    FlagsFromAreas meshProcess;
    dtNavMesh* navMesh = nullptr;
    dtTileCache* tileCache = nullptr;
    dtNavMeshQuery* query = nullptr;
    // Where tile (0, 0) starts, and the width of a tile.
    Vector3 origin;
    float tileWidth = 0;
};

/// Builds the mesh of these boxes; nullptr when there are none, or (with the reason logged)
/// when the build fails.
std::unique_ptr<NavMeshData> BuildNavMesh(const std::vector<WorldBox>& boxes);

class NavigationSystem {
public:
    NavigationSystem();
    ~NavigationSystem();
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    /// Replaces the mesh with one built from the scene's sources. Obstacles still on carve the
    /// new mesh at the next step; agents settle on it then.
    void Build(const Scene& scene);
    /// The frame's navigation step: obstacle changes land, then agents move.
    void Step(float deltaTime);

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    /// The obstacle's carve lands at the next step, shaped as the obstacle is then.
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);

    /// Changes whenever the mesh does: a build, a carve made or taken away.
    std::uint64_t meshVersion() const { return m_MeshVersion; }
    /// Whether the last change of the mesh reaches `position` or the way from it along `path`:
    /// a new mesh reaches everywhere, a carve made or taken away its own bounds.
    bool ChangeReaches(Vector3 position, std::span<const Vector3> path) const;

    struct MeshPoint {
        Vector3 position;
        dtPolyRef poly;
    };
    /// The nearest point of the mesh within the box of `halfExtents` around `point`.
    std::optional<MeshPoint> Nearest(Vector3 point, Vector3 halfExtents, int areaMask);
    /// The corners of the path from `from` to `to` (both taken to the mesh), into `corners`
    /// (whose storage is reused).
    NavMeshPathStatus FindPath(Vector3 from, Vector3 to, int areaMask,
                               std::vector<Vector3>& corners);
    NavMeshHit Raycast(Vector3 source, Vector3 target, int areaMask);
    NavMeshHit SamplePosition(Vector3 source, float maxDistance, int areaMask);

private:
    /// An obstacle's place in the tile cache. The obstacle is set while it is on; its shape is
    /// taken when its carve lands.
    struct Carve {
        NavMeshObstacle* obstacle = nullptr;
        NavMeshObstacleShape shape = NavMeshObstacleShape::Capsule;
        Vector3 center;  // capsule: the base of its cylinder
        Vector3 half;    // capsule: radius, height, unused
        float yaw = 0;
        dtObstacleRef ref = 0;
        bool changed = false;
    };

    /// The boxes of the sources on this object and below it, when active.
    static void CollectBoxes(GameObject& object, std::vector<WorldBox>& boxes);
    const dtQueryFilter& FilterFor(int areaMask);
    int AreaMaskAt(dtPolyRef poly) const;
    float HeightOn(dtPolyRef poly, Vector3 point) const;
    /// Takes the carve's shape from its obstacle; false when it cannot carve.
    bool ShapeCarve(Carve& carve) const;
    void ApplyCarves();
    /// Runs the tile cache until every carve asked for is in the mesh.
    void FinishTileUpdates();
    void CarveBounds(const Carve& carve, float* bmin, float* bmax) const;

    /// Where carves were made or taken away in the last change, seen from above.
    struct Area {
        float minX, minZ, maxX, maxZ;
    };

    std::unique_ptr<NavMeshData> m_Mesh;
    std::uint64_t m_MeshVersion = 1;
    // What the last change of the mesh reached: all of it after a build, until the next step.
    bool m_Rebuilt = false;
    std::vector<Area> m_ChangedAreas;
    std::vector<NavMeshAgent*> m_Agents;
    std::vector<Carve> m_Carves;
    std::vector<int> m_FreeCarves;
    std::vector<int> m_ChangedCarves;
    dtQueryFilter m_Filter;
    // Scratch for queries, kept so that a steady frame allocates nothing.
    std::vector<dtPolyRef> m_PathPolys;
    std::vector<float> m_StraightPath;
};

}  // namespace detail
}  // namespace engine
