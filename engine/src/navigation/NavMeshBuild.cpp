// Building the navigation mesh with Recast: solid boxes become height spans tile by tile, the
// spans become tile-cache layers, and the tile cache makes the Detour mesh from them (and makes
// it again, tile by tile, wherever an obstacle carves).
//
// The tile cache makes no finer height detail than its polygons, and a polygon laid over a bend
// (where a ramp meets a floor) would float above one side and sink into the other. So every
// walkable plane of each area gets a Recast area id of its own, which keeps polygons from
// spanning two planes. The ids rise with the area index, so that where spans merge the higher
// area wins; "Not Walkable" has the highest id, so it always wins, and is cleared before the
// mesh is made.
#include "navigation/NavigationSystem.h"

#include "engine/core/Log.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

namespace engine::detail {
namespace {

// Voxels: a quarter unit across and a tenth up, so the agent's sizes are whole numbers of them.
constexpr float kCellSize = 0.25f;
constexpr float kCellHeight = 0.1f;
constexpr int kTileCells = 64;
// Overlapping floors a tile may hold.
constexpr int kMaxLayersPerTile = 8;
constexpr int kMaxQueryNodes = 4096;
constexpr float kMaxSimplificationError = 1.3f;
constexpr unsigned char kNotWalkableId = 63;
constexpr int kNotWalkable = 1;
// Polygon references have 22 bits for the tile and the polygon within it.
constexpr int kRefBits = 22;
constexpr int kMaxTileBits = 14;

int CellsUp(float length, float cell) {
    return static_cast<int>(std::ceil(length / cell - 1e-3f));
}
int CellsDown(float length, float cell) {
    return static_cast<int>(std::floor(length / cell + 1e-3f));
}

const int kWalkableHeight = CellsUp(NavMesh::kAgentHeight, kCellHeight);
const int kWalkableClimb = CellsDown(NavMesh::kAgentClimb, kCellHeight);
const int kWalkableRadius = CellsUp(NavMesh::kAgentRadius, kCellSize);
// The margin a tile is voxelised with, so that erosion and ledges at its edge see their
// neighbours.
const int kBorder = kWalkableRadius + 3;

/// Sends Recast's errors to the log.
class RecastLog : public rcContext {
public:
    RecastLog() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR)
            Log::Error(fmt::format("navigation: {}", std::string_view(message, length)));
    }
};

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

struct Grid {
    Vector3 min;
    Vector3 max;
    int tilesX;
    int tilesZ;
};

/// Half the size of the box's world bounds.
Vector3 ReachOf(const WorldBox& box) {
    return Vector3::Abs(box.axes[0]) * box.half.x + Vector3::Abs(box.axes[1]) * box.half.y +
           Vector3::Abs(box.axes[2]) * box.half.z;
}

const float kFlatEnough = std::cos(NavMesh::kMaxSlope * kPi / 180.0f);

/// Fills every column of the heightfield whose centre line passes through the box with one
/// solid span, from where the line enters the box to where it leaves through the top. The top
/// gets `id` when the face it leaves through is flat enough to walk.
void AddSolidBox(rcContext& context, rcHeightfield& field, const WorldBox& box, unsigned char id) {
    const Vector3 reach = ReachOf(box);
    const int x0 = std::max(0, CellsDown(box.center.x - reach.x - field.bmin[0], kCellSize));
    const int x1 =
        std::min(field.width - 1, CellsDown(box.center.x + reach.x - field.bmin[0], kCellSize));
    const int z0 = std::max(0, CellsDown(box.center.z - reach.z - field.bmin[2], kCellSize));
    const int z1 =
        std::min(field.height - 1, CellsDown(box.center.z + reach.z - field.bmin[2], kCellSize));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            // The line (px, t, pz) is inside the box where, along each axis a,
            // -half <= dot(line(t) - center, a) <= half, that is d + t * a.y within the half.
            const Vector3 offset{
                field.bmin[0] + (static_cast<float>(x) + 0.5f) * kCellSize - box.center.x,
                -box.center.y,
                field.bmin[2] + (static_cast<float>(z) + 0.5f) * kCellSize - box.center.z};
            float low = -1e30f;
            float high = 1e30f;
            int top = -1;
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                const Vector3 axis = box.axes[i];
                const float half = i == 0 ? box.half.x : (i == 1 ? box.half.y : box.half.z);
                const float d = Vector3::Dot(offset, axis);
                if (std::fabs(axis.y) < 1e-6f) {
                    inside = std::fabs(d) <= half;
                    continue;
                }
                float enter = (-half - d) / axis.y;
                float leave = (half - d) / axis.y;
                if (enter > leave)
                    std::swap(enter, leave);
                low = std::max(low, enter);
                if (leave < high) {
                    high = leave;
                    top = i;
                }
            }
            if (!inside || low > high)
                continue;
            const bool walkable =
                id == kNotWalkableId || (top >= 0 && std::fabs(box.axes[top].y) >= kFlatEnough);
            const unsigned char area = walkable ? id : RC_NULL_AREA;
            const int bottom =
                std::clamp(CellsDown(low - field.bmin[1], kCellHeight), 0, RC_SPAN_MAX_HEIGHT - 1);
            const int ceiling = std::clamp(CellsUp(high - field.bmin[1], kCellHeight), bottom + 1,
                                           RC_SPAN_MAX_HEIGHT);
            rcAddSpan(&context, field, x, z, static_cast<unsigned short>(bottom),
                      static_cast<unsigned short>(ceiling), area, kWalkableClimb);
        }
    }
}

/// Voxelises one tile and hands its layers to the tile cache.
bool AddTileLayers(rcContext& context, const Grid& grid, int tx, int tz,
                   const std::vector<WorldBox>& boxes, const std::vector<unsigned char>& ids,
                   NavMeshData& data) {
    const int size = kTileCells + 2 * kBorder;
    float bmin[3] = {grid.min.x + static_cast<float>(tx * kTileCells - kBorder) * kCellSize,
                     grid.min.y,
                     grid.min.z + static_cast<float>(tz * kTileCells - kBorder) * kCellSize};
    float bmax[3] = {bmin[0] + static_cast<float>(size) * kCellSize, grid.max.y,
                     bmin[2] + static_cast<float>(size) * kCellSize};

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> field(rcAllocHeightfield());
    if (!field ||
        !rcCreateHeightfield(&context, *field, size, size, bmin, bmax, kCellSize, kCellHeight))
        return false;
    bool any = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const WorldBox& box = boxes[i];
        const Vector3 reach = ReachOf(box);
        if (box.center.x + reach.x < bmin[0] || box.center.x - reach.x > bmax[0] ||
            box.center.z + reach.z < bmin[2] || box.center.z - reach.z > bmax[2])
            continue;
        AddSolidBox(context, *field, box, ids[i]);
        any = true;
    }
    if (!any)
        return true;
    // "Not Walkable" has won its merges; now it is plain solid.
    for (int i = 0; i < field->width * field->height; ++i) {
        for (rcSpan* span = field->spans[i]; span; span = span->next) {
            if (span->area == kNotWalkableId)
                span->area = RC_NULL_AREA;
        }
    }
    rcFilterLowHangingWalkableObstacles(&context, kWalkableClimb, *field);
    rcFilterLedgeSpans(&context, kWalkableHeight, kWalkableClimb, *field);
    rcFilterWalkableLowHeightSpans(&context, kWalkableHeight, *field);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, kWalkableHeight, kWalkableClimb, *field, *compact))
        return false;
    field.reset();
    if (!rcErodeWalkableArea(&context, kWalkableRadius, *compact))
        return false;
    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> layers(rcAllocHeightfieldLayerSet());
    if (!layers || !rcBuildHeightfieldLayers(&context, *compact, kBorder, kWalkableHeight, *layers))
        return false;

    for (int i = 0; i < std::min(layers->nlayers, kMaxLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = i;
        std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
        std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* tile = nullptr;
        int tileSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&data.compressor, &header, layer.heights,
                                                 layer.areas, layer.cons, &tile, &tileSize)))
            return false;
        if (dtStatusFailed(
                data.tileCache->addTile(tile, tileSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(tile);
            return false;
        }
    }
    if (layers->nlayers > kMaxLayersPerTile)
        Log::Warning(fmt::format(
            "navigation: more than {} floors overlap in tile ({}, {}); the highest are left out",
            kMaxLayersPerTile, tx, tz));
    return true;
}

/// The Recast area id of each box, and the area of each id.
std::vector<unsigned char> SurfaceIds(const std::vector<WorldBox>& boxes,
                                      std::array<int, 64>& areaOf) {
    // A walkable plane: its area, then its normal and height, rounded so that boxes laid side
    // by side share one.
    using Plane = std::array<long, 5>;
    std::vector<Plane> planes(boxes.size());
    std::map<Plane, unsigned char> ids;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const WorldBox& box = boxes[i];
        Vector3 up{0, -1, 0};
        float offset = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const float half = axis == 0 ? box.half.x : (axis == 1 ? box.half.y : box.half.z);
            const Vector3 normal = box.axes[axis] * (box.axes[axis].y < 0 ? -1.0f : 1.0f);
            if (normal.y > up.y) {
                up = normal;
                offset = Vector3::Dot(normal, box.center + normal * half);
            }
        }
        planes[i] = {box.area, std::lround(up.x * 1000), std::lround(up.y * 1000),
                     std::lround(up.z * 1000), std::lround(offset * 100)};
        if (box.area != kNotWalkable)
            ids.emplace(planes[i], 0);
    }
    const bool onePerPlane = ids.size() < kNotWalkableId;
    if (!onePerPlane)
        Log::Warning(fmt::format(
            "navigation: more than {} different walkable surfaces; heights on the mesh may be "
            "off where surfaces meet",
            kNotWalkableId - 1));
    unsigned char next = 1;
    for (auto& [plane, id] : ids) {
        id = onePerPlane ? next++ : static_cast<unsigned char>(plane[0] + 1);
        areaOf[id] = static_cast<int>(plane[0]);
    }
    std::vector<unsigned char> boxIds(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxIds[i] = boxes[i].area == kNotWalkable ? kNotWalkableId : ids.at(planes[i]);
    return boxIds;
}

int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

}  // namespace

dtStatus StoredAsIs::compress(const unsigned char* buffer, int bufferSize,
                              unsigned char* compressed, int maxCompressedSize,
                              int* compressedSize) {
    if (bufferSize > maxCompressedSize)
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus StoredAsIs::decompress(const unsigned char* compressed, int compressedSize,
                                unsigned char* buffer, int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize)
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

void FlagsFromAreas::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                             unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        const int area = polyAreas[i] < areaOf.size() ? areaOf[polyAreas[i]] : -1;
        polyFlags[i] = area >= 0 && area < NavMesh::kAreaCount
                           ? static_cast<unsigned short>(1u << area)
                           : static_cast<unsigned short>(0);
    }
}

NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(tileCache);
    dtFreeNavMesh(navMesh);
}

std::unique_ptr<NavMeshData> BuildNavMesh(const std::vector<WorldBox>& boxes) {
    if (boxes.empty())
        return nullptr;
    Grid grid{boxes.front().center, boxes.front().center, 0, 0};
    for (const WorldBox& box : boxes) {
        const Vector3 reach = ReachOf(box);
        grid.min = {std::min(grid.min.x, box.center.x - reach.x),
                    std::min(grid.min.y, box.center.y - reach.y),
                    std::min(grid.min.z, box.center.z - reach.z)};
        grid.max = {std::max(grid.max.x, box.center.x + reach.x),
                    std::max(grid.max.y, box.center.y + reach.y),
                    std::max(grid.max.z, box.center.z + reach.z)};
    }
    // Room above the highest top for an agent to stand on it.
    grid.max.y += NavMesh::kAgentHeight;
    const float tileWidth = kTileCells * kCellSize;
    grid.tilesX = std::max(1, CellsUp(grid.max.x - grid.min.x, tileWidth));
    grid.tilesZ = std::max(1, CellsUp(grid.max.z - grid.min.z, tileWidth));
    const int tileBits = BitsFor(grid.tilesX * grid.tilesZ * kMaxLayersPerTile);
    if (tileBits > kMaxTileBits || grid.max.y - grid.min.y > RC_SPAN_MAX_HEIGHT * kCellHeight) {
        Log::Error(fmt::format(
            "navigation: the walkable geometry spans {:.0f} x {:.0f} x {:.0f} units, more than "
            "one mesh holds; there is no navigation mesh",
            grid.max.x - grid.min.x, grid.max.y - grid.min.y, grid.max.z - grid.min.z));
        return nullptr;
    }

    auto data = std::make_unique<NavMeshData>();
    data->origin = grid.min;
    data->tileWidth = tileWidth;
    data->navMesh = dtAllocNavMesh();
    data->tileCache = dtAllocTileCache();
    data->query = dtAllocNavMeshQuery();
    if (!data->navMesh || !data->tileCache || !data->query) {
        Log::Error("navigation: out of memory for the navigation mesh");
        return nullptr;
    }

    dtTileCacheParams cacheParams{};
    cacheParams.orig[0] = grid.min.x;
    cacheParams.orig[1] = grid.min.y;
    cacheParams.orig[2] = grid.min.z;
    cacheParams.cs = kCellSize;
    cacheParams.ch = kCellHeight;
    cacheParams.width = kTileCells;
    cacheParams.height = kTileCells;
    // The tile cache turns these back into voxels by truncation: a hair over keeps them whole.
    cacheParams.walkableHeight = (static_cast<float>(kWalkableHeight) + 0.01f) * kCellHeight;
    cacheParams.walkableRadius = (static_cast<float>(kWalkableRadius) + 0.01f) * kCellSize;
    cacheParams.walkableClimb = (static_cast<float>(kWalkableClimb) + 0.01f) * kCellHeight;
    cacheParams.maxSimplificationError = kMaxSimplificationError;
    cacheParams.maxTiles = grid.tilesX * grid.tilesZ * kMaxLayersPerTile;
    cacheParams.maxObstacles = kMaxCarvingObstacles;

    dtNavMeshParams meshParams{};
    meshParams.orig[0] = grid.min.x;
    meshParams.orig[1] = grid.min.y;
    meshParams.orig[2] = grid.min.z;
    meshParams.tileWidth = tileWidth;
    meshParams.tileHeight = tileWidth;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (kRefBits - tileBits);

    if (dtStatusFailed(data->tileCache->init(&cacheParams, &data->allocator, &data->compressor,
                                             &data->meshProcess)) ||
        dtStatusFailed(data->navMesh->init(&meshParams)) ||
        dtStatusFailed(data->query->init(data->navMesh, kMaxQueryNodes))) {
        Log::Error("navigation: the navigation mesh could not be set up");
        return nullptr;
    }

    const std::vector<unsigned char> ids = SurfaceIds(boxes, data->meshProcess.areaOf);
    RecastLog context;
    for (int tz = 0; tz < grid.tilesZ; ++tz) {
        for (int tx = 0; tx < grid.tilesX; ++tx) {
            if (!AddTileLayers(context, grid, tx, tz, boxes, ids, *data)) {
                Log::Error(fmt::format("navigation: tile ({}, {}) could not be built", tx, tz));
                return nullptr;
            }
            data->tileCache->buildNavMeshTilesAt(tx, tz, data->navMesh);
        }
    }
    return data;
}

}  // namespace engine::detail
