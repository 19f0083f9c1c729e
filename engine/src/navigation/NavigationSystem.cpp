// The navigation system: building the mesh of a scene, carving obstacles through the tile cache,
// moving the agents, and the mesh queries.
#include "navigation/NavigationSystem.h"

#include "core/EngineInternal.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::detail {
namespace {

// Length of m_PathPolys, and also the limit handed to findPath and raycast, which write into it;
// the two uses must stay equal.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
// The tile cache takes at most 64 obstacle requests, and rebuilds at most 64 tiles, at a time.
constexpr int kMaxCarveRequests = 64;
constexpr int kMaxTileRebuilds = 64;
// One update call rebuilds at most one tile, so this is a ceiling on the tiles a single
// FinishTileUpdates can work through before it gives up.
constexpr int kMaxTileUpdateRounds = 4096;

// Half extents, not full sizes: Nearest searches this far to either side of a point when it takes
// the ends of a path or a ray to the mesh.
constexpr Vector3 kOnMesh{NavMesh::kOnMeshAcross, NavMesh::kOnMeshVertical, NavMesh::kOnMeshAcross};

using Floats = std::array<float, 3>;

Floats ToFloats(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 ToVector(const float* f) {
    return {f[0], f[1], f[2]};
}

}  // namespace

void NavigationSystem::CollectBoxes(GameObject& object, std::vector<WorldBox>& boxes) {
    // An inactive object ends the walk for its whole branch, since the recursion into its children
    // comes after this return.
    if (!object.activeInHierarchy())
        return;
    for (NavMeshSource* source : object.GetComponents<NavMeshSource>()) {
        if (!source->enabled())
            continue;
        // The area later becomes a bit position (see AreaMaskAt), so a source outside the range is
        // dropped whole, while the walk goes on to the object's other sources and its children.
        if (source->area < 0 || source->area >= NavMesh::kAreaCount) {
            Log::Error(fmt::format(
                "{}: area {} is not one of 0 to {}; its boxes are left out of the navigation mesh",
                source->DebugName(), source->area, NavMesh::kAreaCount - 1));
            continue;
        }
        const Transform& t = source->transform();
        const Vector3 position = t.position();
        const Quaternion rotation = t.rotation();
        const Vector3 scale = t.lossyScale();
        // The centre is scaled, then rotated, then moved, while the axes are only rotated and keep
        // unit length. Size carries the scale, made positive so that a mirrored object still gives
        // a solid box: a size of 2 under a scale of -3 gives a half of 3.
        for (const NavMeshSource::Box& box : source->boxes) {
            WorldBox world{position + rotation * Vector3::Scale(box.center, scale),
                           {rotation * Vector3{1, 0, 0}, rotation * Vector3{0, 1, 0},
                            rotation * Vector3{0, 0, 1}},
                           Vector3::Abs(Vector3::Scale(box.size, scale)) * 0.5f,
                           source->area};
            if (!world.center.isFinite() || !world.half.isFinite()) {
                Log::Error(fmt::format(
                    "{}: a box whose place or size is not a number is left out of the navigation "
                    "mesh",
                    source->DebugName()));
                continue;
            }
            boxes.push_back(world);
        }
        source->m_InMesh = true;
    }
    for (int i = 0; i < object.transform().childCount(); ++i)
        CollectBoxes(object.transform().GetChild(i).gameObject(), boxes);
}

NavigationSystem::NavigationSystem()
    : m_PathPolys(kMaxPathPolys), m_StraightPath(static_cast<std::size_t>(kMaxCorners) * 3) {}

NavigationSystem::~NavigationSystem() = default;

// ---------------------------------------------------------------------------------------------
// The mesh

void NavigationSystem::Build(const Scene& scene) {
    std::vector<WorldBox> boxes;
    for (const auto& root : scene.rootObjects())
        CollectBoxes(*root, boxes);
    // The old mesh is freed before the new one is built, so the two are never in memory together.
    // When no box was collected or the build fails, m_Mesh stays null and the queries find
    // nothing.
    m_Mesh.reset();
    m_Mesh = BuildNavMesh(boxes);
    ++m_MeshVersion;
    m_Rebuilt = true;
    // The old tile cache went with its carves: the obstacles still on carve the new mesh.
    for (std::size_t i = 0; i < m_Carves.size(); ++i) {
        Carve& carve = m_Carves[i];
        // The reference belonged to the tile cache just freed. A slot whose obstacle was removed
        // but not yet processed is still listed as changed, and with a zero reference ApplyCarves
        // simply hands it back for reuse.
        carve.ref = 0;
        // The flag mirrors membership of m_ChangedCarves; testing it keeps a slot from being
        // listed twice, and so from being freed twice.
        if (carve.obstacle && !carve.changed) {
            carve.changed = true;
            m_ChangedCarves.push_back(static_cast<int>(i));
        }
    }
}

void NavigationSystem::Step(float deltaTime) {
    // Carves land before the agents move, so that agents plan on this frame's mesh. m_Rebuilt may
    // only be cleared after the agent loop, because ChangeReaches answers from it.
    ApplyCarves();
    for (std::size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->Advance(deltaTime);
    // Every agent on has caught up with the new mesh; one switched on later settles afresh.
    m_Rebuilt = false;
}

bool NavigationSystem::ChangeReaches(Vector3 position, std::span<const Vector3> path) const {
    if (m_Rebuilt)
        return true;
    for (const Area& area : m_ChangedAreas) {
        // The walk from `position` through the corners, clipped against the area's rectangle.
        Vector3 from = position;
        // One round more than there are corners: with two corners the segments are position to
        // first, first to second, and second to itself. The last has no length, but it makes an
        // empty path still test the position. Heights are ignored, so a carve on another floor
        // above or below counts as reaching the walk.
        for (std::size_t i = 0; i <= path.size(); ++i) {
            const Vector3 to = i < path.size() ? path[i] : from;
            const float starts[2] = {from.x, from.z};
            const float moves[2] = {to.x - from.x, to.z - from.z};
            const float lows[2] = {area.minX, area.minZ};
            const float highs[2] = {area.maxX, area.maxZ};
            float enter = 0;
            float leave = 1;
            if (detail::ClipSegment(starts, moves, lows, highs, enter, leave))
                return true;
            from = to;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Agents

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    // An index of -1 means not registered, which makes a second add, or a second remove, do
    // nothing.
    if (agent.m_Index >= 0)
        return;
    agent.m_Index = static_cast<int>(m_Agents.size());
    m_Agents.push_back(&agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    if (agent.m_Index < 0)
        return;
    const auto index = static_cast<std::size_t>(agent.m_Index);
    // The last agent fills the gap, so removal takes constant time but does not keep the order.
    // Removing index 1 of four moves the agent at 3 to 1. When the agent is itself the last, these
    // lines assign it to itself, which is why its index is set to -1 only at the end.
    m_Agents[index] = m_Agents.back();
    m_Agents[index]->m_Index = agent.m_Index;
    m_Agents.pop_back();
    agent.m_Index = -1;
}

// ---------------------------------------------------------------------------------------------
// Carving obstacles

void NavigationSystem::AddObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.m_Slot >= 0)
        return;
    int slot;
    // Freed slots are reused rather than erased, because obstacles and m_ChangedCarves refer to
    // carves by index and those indexes must not shift.
    if (!m_FreeCarves.empty()) {
        slot = m_FreeCarves.back();
        m_FreeCarves.pop_back();
    } else {
        slot = static_cast<int>(m_Carves.size());
        m_Carves.emplace_back();
    }
    // Taken only after emplace_back, which may move the whole vector. A reused slot is then reset,
    // so that no shape or reference of its former obstacle remains.
    Carve& carve = m_Carves[static_cast<std::size_t>(slot)];
    carve = Carve{};
    carve.obstacle = &obstacle;
    carve.changed = true;
    m_ChangedCarves.push_back(slot);
    obstacle.m_Slot = slot;
}

void NavigationSystem::RemoveObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.m_Slot < 0)
        return;
    Carve& carve = m_Carves[static_cast<std::size_t>(obstacle.m_Slot)];
    // The slot keeps its shape and tile cache reference until ApplyCarves has taken the carve out;
    // only the pointer goes now, since the obstacle may not live that long. An obstacle added and
    // removed between two steps has no reference yet, and its slot is just freed.
    carve.obstacle = nullptr;
    if (!carve.changed) {
        carve.changed = true;
        m_ChangedCarves.push_back(obstacle.m_Slot);
    }
    obstacle.m_Slot = -1;
}

void NavigationSystem::CarveBounds(const Carve& carve, float* bmin, float* bmax) const {
    // For a capsule the centre is the base of the cylinder and half.y its full height, so the
    // bounds run upwards from the centre instead of to both sides of it.
    if (carve.shape == NavMeshObstacleShape::Capsule) {
        bmin[0] = carve.center.x - carve.half.x;
        bmin[1] = carve.center.y;
        bmin[2] = carve.center.z - carve.half.x;
        bmax[0] = carve.center.x + carve.half.x;
        bmax[1] = carve.center.y + carve.half.y;
        bmax[2] = carve.center.z + carve.half.x;
        return;
    }
    // Half the diagonal reaches the corners whatever the yaw: halves of 3 and 4 give 5 on each
    // side.
    const float across = std::sqrt(carve.half.x * carve.half.x + carve.half.z * carve.half.z);
    bmin[0] = carve.center.x - across;
    bmin[1] = carve.center.y - carve.half.y;
    bmin[2] = carve.center.z - across;
    bmax[0] = carve.center.x + across;
    bmax[1] = carve.center.y + carve.half.y;
    bmax[2] = carve.center.z + across;
}

bool NavigationSystem::ShapeCarve(Carve& carve) const {
    const NavMeshObstacle& obstacle = *carve.obstacle;
    const Transform& t = obstacle.transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 center = t.position() + t.rotation() * Vector3::Scale(obstacle.center, scale);
    carve.shape = obstacle.shape;
    carve.yaw = 0;
    if (obstacle.shape == NavMeshObstacleShape::Capsule) {
        // The carve is a round cylinder, so under uneven scale the larger of the two horizontal
        // scales is taken and the whole obstacle stays covered.
        const float radius =
            std::fabs(obstacle.radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
        const float height = std::fabs(obstacle.height * scale.y);
        // Agents cannot pass under it either: the cylinder reaches an agent's height below.
        carve.center = {center.x, center.y - height / 2 - NavMesh::kAgentHeight, center.z};
        // The height grows by as much as the base was lowered, which leaves the top where it was:
        // a capsule 2 high centred at 1 still ends at 2. The radius grows by an agent's, so that
        // an agent's centre keeps that distance from the obstacle.
        carve.half = {radius + NavMesh::kAgentRadius, height + NavMesh::kAgentHeight, 0};
    } else {
        const Vector3 half = Vector3::Abs(Vector3::Scale(obstacle.size, scale)) * 0.5f;
        // As with the capsule, only the bottom is lowered; the centre and half height are then
        // worked out again from the two ends.
        const float bottom = center.y - half.y - NavMesh::kAgentHeight;
        const float top = center.y + half.y;
        carve.center = {center.x, (bottom + top) / 2, center.z};
        carve.half = {half.x + NavMesh::kAgentRadius, (top - bottom) / 2,
                      half.z + NavMesh::kAgentRadius};
        // Only the turn about the vertical axis is kept, so a tilted box carves as an upright one
        // with its own half sizes. A forward of (1, 0, 0) gives atan2(1, 0), a quarter turn; one
        // pointing straight up gives 0.
        const Vector3 forward = t.rotation() * Vector3::forward();
        carve.yaw = std::atan2(forward.x, forward.z);
    }
    // This must come before the tile count, which casts these values to int. A refused obstacle
    // keeps its slot without a reference, and is tried again only when it is added anew or the
    // mesh is rebuilt.
    if (!carve.center.isFinite() || !carve.half.isFinite() || !std::isfinite(carve.yaw)) {
        Log::Error(fmt::format("{}: its place or size is not a number, so it does not carve",
                               obstacle.DebugName()));
        return false;
    }
    float bmin[3], bmax[3];
    CarveBounds(carve, bmin, bmax);
    // Counts the tiles from the one holding the low end to the one holding the high end, both
    // included. With an origin of 0 and tiles 10 wide, bounds from 8 to 21 touch tiles 0, 1 and 2:
    // 2 - 0 + 1 = 3.
    const auto tilesAlong = [&](int axis) {
        const float origin = axis == 0 ? m_Mesh->origin.x : m_Mesh->origin.z;
        return static_cast<int>(std::floor((bmax[axis] - origin) / m_Mesh->tileWidth)) -
               static_cast<int>(std::floor((bmin[axis] - origin) / m_Mesh->tileWidth)) + 1;
    };
    // Only a warning: the carve still goes ahead in as many tiles as the tile cache can record for
    // one obstacle.
    if (tilesAlong(0) * tilesAlong(2) > DT_MAX_TOUCHED_TILES)
        Log::Warning(fmt::format("{} is too large to carve whole: it spans more than {} tiles",
                                 obstacle.DebugName(), DT_MAX_TOUCHED_TILES));
    return true;
}

void NavigationSystem::ApplyCarves() {
    if (m_ChangedCarves.empty())
        return;
    int requests = 0;
    int rebuilds = 0;
    bool meshChanged = false;
    // Cleared only when there is something to process, so the areas of the last change stay
    // readable through steps without one.
    m_ChangedAreas.clear();
    for (const int slot : m_ChangedCarves) {
        Carve& carve = m_Carves[static_cast<std::size_t>(slot)];
        carve.changed = false;
        // The order of the tests matters: ShapeCarve dereferences both the mesh and the obstacle,
        // and overwrites the stored shape, so it runs last and only for a carve not yet in the
        // tile cache. Without a mesh the change is dropped, and Build lists the obstacle again.
        const bool add = m_Mesh && carve.obstacle && carve.ref == 0 && ShapeCarve(carve);
        const bool remove = m_Mesh && !carve.obstacle && carve.ref != 0;
        if (add || remove) {
            float bmin[3], bmax[3];
            // A removal uses the shape stored when the carve was made, so the bounds are those of
            // the hole in the mesh, wherever the obstacle has moved since.
            CarveBounds(carve, bmin, bmax);
            dtCompressedTileRef touched[DT_MAX_TOUCHED_TILES];
            int touchedCount = 0;
            m_Mesh->tileCache->queryTiles(bmin, bmax, touched, &touchedCount, DT_MAX_TOUCHED_TILES);
            // Pending work is finished before this request would overrun either queue. With 62
            // rebuilds counted and 4 tiles touched, 66 exceeds 64, so the queue is emptied first
            // and the count starts again at 4.
            if (requests == kMaxCarveRequests || rebuilds + touchedCount > kMaxTileRebuilds) {
                FinishTileUpdates();
                requests = 0;
                rebuilds = 0;
            }
            ++requests;
            rebuilds += touchedCount;
            meshChanged = true;
            m_ChangedAreas.push_back({bmin[0], bmin[2], bmax[0], bmax[2]});
        }
        if (remove) {
            m_Mesh->tileCache->removeObstacle(carve.ref);
            carve.ref = 0;
        } else if (add) {
            dtStatus status;
            if (carve.shape == NavMeshObstacleShape::Capsule) {
                const Floats base = ToFloats(carve.center);
                status = m_Mesh->tileCache->addObstacle(base.data(), carve.half.x, carve.half.y,
                                                        &carve.ref);
            } else {
                const Floats center = ToFloats(carve.center);
                const Floats half = ToFloats(carve.half);
                status = m_Mesh->tileCache->addBoxObstacle(center.data(), half.data(), carve.yaw,
                                                           &carve.ref);
            }
            // The zero reference marks the obstacle as not carved, so its later removal asks
            // nothing of the tile cache and only frees the slot.
            if (dtStatusFailed(status)) {
                carve.ref = 0;
                Log::Error(fmt::format(
                    "navigation: no room for another carving obstacle ({} at most); {} does not "
                    "carve",
                    kMaxCarvingObstacles, carve.obstacle->DebugName()));
            }
        }
        // A slot is free only when it has neither an obstacle nor a reference; reusing it sooner
        // would lose the reference needed to take the carve out.
        if (!carve.obstacle && carve.ref == 0)
            m_FreeCarves.push_back(slot);
    }
    m_ChangedCarves.clear();
    // Finishes what was queued since the last flush, so the mesh is complete before the version
    // changes. The version goes up once, however many carves landed.
    FinishTileUpdates();
    if (meshChanged)
        ++m_MeshVersion;
}

void NavigationSystem::FinishTileUpdates() {
    if (!m_Mesh)
        return;
    for (int round = 0; round < kMaxTileUpdateRounds; ++round) {
        bool upToDate = false;
        // The first argument is a time step that Detour does not use. Each call takes in the
        // waiting requests or goes on with the queued tiles, and upToDate turns true once nothing
        // is left.
        if (dtStatusFailed(m_Mesh->tileCache->update(0, m_Mesh->navMesh, &upToDate))) {
            Log::Error("navigation: a carved tile could not be rebuilt");
            return;
        }
        if (upToDate)
            return;
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

const dtQueryFilter& NavigationSystem::FilterFor(int areaMask) {
    // Polygon flags are 16 bits wide with one bit for each area, so a mask of 5 lets through areas
    // 0 and 2. The one shared filter is overwritten by each call: use the returned reference
    // before asking for another mask.
    m_Filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    m_Filter.setExcludeFlags(0);
    return m_Filter;
}

int NavigationSystem::AreaMaskAt(dtPolyRef poly) const {
    unsigned char id = 0;
    if (dtStatusFailed(m_Mesh->navMesh->getPolyArea(poly, &id)) ||
        id >= m_Mesh->meshProcess.areaOf.size())
        return 0;
    // Turns the polygon's area id back into a mask bit: area 3 gives 8. An id without an area
    // gives 0, as shifting by -1 is undefined.
    const int area = m_Mesh->meshProcess.areaOf[id];
    return area >= 0 ? 1 << area : 0;
}

float NavigationSystem::HeightOn(dtPolyRef poly, Vector3 point) const {
    const Floats p = ToFloats(point);
    Floats closest{};
    // On failure the point keeps its own height, so callers get a usable value either way.
    if (dtStatusFailed(m_Mesh->query->closestPointOnPoly(poly, p.data(), closest.data(), nullptr)))
        return point.y;
    return closest[1];
}

std::optional<NavigationSystem::MeshPoint> NavigationSystem::Nearest(Vector3 point,
                                                                     Vector3 halfExtents,
                                                                     int areaMask) {
    // FindPath and Raycast use m_Mesh only after a search here has succeeded, so this is also
    // their check for a missing mesh.
    if (!m_Mesh || !point.isFinite() || !halfExtents.isFinite())
        return std::nullopt;
    const Floats center = ToFloats(point);
    const Floats extents = ToFloats(halfExtents);
    Floats nearest{};
    dtPolyRef poly = 0;
    // Detour reports success with a zero polygon when the box holds nothing suitable, so the
    // status alone is not enough.
    if (dtStatusFailed(m_Mesh->query->findNearestPoly(
            center.data(), extents.data(), &FilterFor(areaMask), &poly, nearest.data())) ||
        poly == 0)
        return std::nullopt;
    return MeshPoint{ToVector(nearest.data()), poly};
}

NavMeshPathStatus NavigationSystem::FindPath(Vector3 from, Vector3 to, int areaMask,
                                             std::vector<Vector3>& corners) {
    // Cleared before anything can fail, so an invalid path leaves no corners of an earlier one
    // behind.
    corners.clear();
    const std::optional<MeshPoint> start = Nearest(from, kOnMesh, areaMask);
    const std::optional<MeshPoint> end = Nearest(to, kOnMesh, areaMask);
    if (!start || !end)
        return NavMeshPathStatus::PathInvalid;
    const Floats startPoint = ToFloats(start->position);
    Floats endPoint = ToFloats(end->position);
    int polyCount = 0;
    const dtStatus found = m_Mesh->query->findPath(start->poly, end->poly, startPoint.data(),
                                                   endPoint.data(), &FilterFor(areaMask),
                                                   m_PathPolys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0)
        return NavMeshPathStatus::PathInvalid;
    const dtPolyRef last = m_PathPolys[static_cast<std::size_t>(polyCount - 1)];
    // When the destination cannot be reached, Detour still succeeds and returns the way to the
    // polygon it found closest to it. A last polygon other than the wanted one is how that shows.
    bool partial = last != end->poly;
    if (partial) {
        // The reachable point nearest the destination.
        const Floats wanted = endPoint;
        m_Mesh->query->closestPointOnPoly(last, wanted.data(), endPoint.data(), nullptr);
    }
    // A corner wherever the surface changes: agents walk straight from corner to corner, so
    // they follow the mesh up a ramp as well as round a wall.
    int cornerCount = 0;
    const dtStatus straightened = m_Mesh->query->findStraightPath(
        startPoint.data(), endPoint.data(), m_PathPolys.data(), polyCount, m_StraightPath.data(),
        nullptr, nullptr, &cornerCount, kMaxCorners, DT_STRAIGHTPATH_AREA_CROSSINGS);
    if (dtStatusFailed(straightened) || cornerCount == 0)
        return NavMeshPathStatus::PathInvalid;
    // The path has more than kMaxCorners corners: those that fit are kept and the path counts as
    // partial.
    if (dtStatusDetail(straightened, DT_BUFFER_TOO_SMALL))
        partial = true;
    corners.reserve(std::max(static_cast<std::size_t>(cornerCount), kCornersKept));
    for (int i = 0; i < cornerCount; ++i)
        corners.push_back(ToVector(&m_StraightPath[static_cast<std::size_t>(i) * 3]));
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

NavMeshHit NavigationSystem::Raycast(Vector3 source, Vector3 target, int areaMask) {
    NavMeshHit hit;
    // Set up as blocked at the source, which is what the early returns report when the source is
    // off the mesh, the target is not finite or the query fails.
    hit.position = source;
    hit.hit = true;
    const std::optional<MeshPoint> start = Nearest(source, kOnMesh, areaMask);
    if (!start || !target.isFinite())
        return hit;
    const Floats from = ToFloats(start->position);
    const Floats to = ToFloats(target);
    float t = 0;
    Floats normal{};
    int visited = 0;
    if (dtStatusFailed(m_Mesh->query->raycast(start->poly, from.data(), to.data(),
                                              &FilterFor(areaMask), &t, normal.data(),
                                              m_PathPolys.data(), &visited, kMaxPathPolys)))
        return hit;
    const dtPolyRef last =
        visited > 0 ? m_PathPolys[static_cast<std::size_t>(visited - 1)] : start->poly;
    // Detour reports a t past 1 when the walk reached the target.
    hit.hit = t <= 1;
    // t is the fraction of the way walked: from x 0 towards x 10, a t of 0.4 stops at x 4. The
    // straight line does not follow slopes, so the height is then taken from the last polygon
    // visited.
    Vector3 stop = hit.hit ? start->position + (target - start->position) * t : target;
    stop.y = HeightOn(last, stop);
    hit.position = stop;
    hit.normal = hit.hit ? ToVector(normal.data()) : Vector3{};
    // Measured from the source as taken to the mesh, not from the source as given.
    hit.distance = Vector3::Distance(start->position, stop);
    hit.mask = AreaMaskAt(last);
    return hit;
}

NavMeshHit NavigationSystem::SamplePosition(Vector3 source, float maxDistance, int areaMask) {
    NavMeshHit hit;
    // Written as a negation so that a NaN distance is turned away along with zero and negative
    // ones.
    if (!(maxDistance > 0))
        return hit;
    const std::optional<MeshPoint> nearest =
        Nearest(source, {maxDistance, maxDistance, maxDistance}, areaMask);
    if (!nearest)
        return hit;
    // The search covers a box, whose corners lie beyond maxDistance. With a distance of 1, a point
    // 0.9 away along each axis is in the box but about 1.56 away, and is refused.
    const float distance = Vector3::Distance(source, nearest->position);
    if (distance > maxDistance)
        return hit;
    hit.position = nearest->position;
    hit.distance = distance;
    hit.mask = AreaMaskAt(nearest->poly);
    hit.hit = true;
    return hit;
}

}  // namespace engine::detail
