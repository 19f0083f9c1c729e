// The navigation components and queries game code sees; the work is the navigation system's.
#include "core/EngineInternal.h"
#include "navigation/NavigationSystem.h"

#include <span>

namespace engine {
namespace {

// The static queries have no object to start from, so they use the current engine; components use
// the overload below, which finds the engine they belong to.
detail::NavigationSystem& System() {
    return Engine::Current().navigation();
}
detail::NavigationSystem& System(const Component& of) {
    return detail::EngineOf(of).navigation();
}

// An object that has moved more than this since its agent placed it was moved by code.
constexpr float kMovedByCode = 1e-3f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Queries

int NavMesh::GetAreaFromName(std::string_view name) {
    // The match is exact and case-sensitive. The result is an area index, not a mask: Jump is 2,
    // and its mask bit is 1 << 2 = 4. Check for -1 before shifting.
    if (name == "Walkable")
        return 0;
    if (name == "Not Walkable")
        return 1;
    if (name == "Jump")
        return 2;
    return -1;
}

NavMeshHit NavMesh::Raycast(Vector3 sourcePosition, Vector3 targetPosition, int areaMask) {
    return System().Raycast(sourcePosition, targetPosition, areaMask);
}

NavMeshHit NavMesh::SamplePosition(Vector3 sourcePosition, float maxDistance, int areaMask) {
    return System().SamplePosition(sourcePosition, maxDistance, areaMask);
}

NavMeshPath NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask) {
    NavMeshPath path;
    path.status = System().FindPath(sourcePosition, targetPosition, areaMask, path.corners);
    return path;
}

// ---------------------------------------------------------------------------------------------
// Sources and obstacles

void NavMeshSource::Awake() {
    if (!m_InMesh)
        Log::Warning(fmt::format(
            "{} is left out of the navigation mesh: the mesh is built from the active objects of "
            "a scene as it loads",
            DebugName()));
}

void NavMeshObstacle::OnEnable() {
    System(*this).AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    System(*this).RemoveObstacle(*this);
}

// ---------------------------------------------------------------------------------------------
// Agents

void NavMeshAgent::Awake() {
    // Clearing a vector keeps its capacity, so later searches can refill the corners without
    // allocating while they fit.
    m_Corners.reserve(detail::kCornersKept);
}

void NavMeshAgent::OnEnable() {
    detail::NavigationSystem& system = System(*this);
    system.AddAgent(*this);
    // Recorded so that CatchUp does not take the mesh as it stands now for a change.
    m_MeshVersion = system.meshVersion();
    m_OnNavMesh = Settle(transform().position());
    if (!m_OnNavMesh) {
        // Taking the present position as the placed one keeps CatchUp from seeing a move that
        // never happened.
        m_Placed = transform().position();
        m_Position = m_Placed;
        Log::Warning(fmt::format("{} is not close enough to the navigation mesh to walk on it",
                                 DebugName()));
    }
    // Comes after settling, because it copies m_Position into m_PathEnd.
    ResetPath();
}

void NavMeshAgent::OnDisable() {
    System(*this).RemoveAgent(*this);
    m_OnNavMesh = false;
    ResetPath();
}

// Snaps the agent to the nearest mesh point within the search extents and its area mask. On
// failure neither the object nor m_Position changes, and callers set m_OnNavMesh themselves.
bool NavMeshAgent::Settle(Vector3 position) {
    const std::optional<detail::NavigationSystem::MeshPoint> point = System(*this).Nearest(
        position, {NavMesh::kOnMeshAcross, NavMesh::kOnMeshVertical, NavMesh::kOnMeshAcross},
        m_AreaMask);
    if (!point)
        return false;
    m_Position = point->position;
    PlaceObject(m_Position);
    return true;
}

void NavMeshAgent::PlaceObject(Vector3 position) {
    transform().set_position(position);
    // Read back rather than copied from the argument: the trip through a parent's rotation and
    // scale can round, and the difference could later pass for a move by code.
    m_Placed = transform().position();
}

// Brings the agent up to date with moves made by code and with mesh changes. It returns early when
// neither concerns it; otherwise it settles again and searches anew for the same destination.
void NavMeshAgent::CatchUp() {
    detail::NavigationSystem& system = System(*this);
    const Vector3 now = transform().position();
    const bool moved = (now - m_Placed).sqrMagnitude() > kMovedByCode * kMovedByCode;
    if (!moved) {
        if (m_MeshVersion == system.meshVersion())
            return;
        // Stored even if the change turns out not to matter, so the same change is not tested
        // again on the next call.
        m_MeshVersion = system.meshVersion();
        // A carve elsewhere leaves a complete path as it was; a partial one may now go through.
        const bool blocked = m_HasPath && m_PathStatus == NavMeshPathStatus::PathPartial;
        // Only the corners still ahead matter. Without a path the span must be empty, since
        // arrival clears the corners but leaves m_NextCorner past their end.
        const std::span<const Vector3> ahead =
            m_HasPath ? std::span<const Vector3>(m_Corners).subspan(m_NextCorner)
                      : std::span<const Vector3>();
        if (!blocked && !system.ChangeReaches(m_Position, ahead))
            return;
    }
    m_MeshVersion = system.meshVersion();
    const bool hadPath = m_HasPath;
    m_OnNavMesh = Settle(moved ? now : m_Position);
    if (!m_OnNavMesh) {
        m_Placed = now;
        m_Position = now;
        DropPath();
        return;
    }
    if (hadPath)
        FindPath();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    // Catching up first lets the search start from where the object is now, on the present mesh.
    if (isActiveAndEnabled())
        CatchUp();
    if (!isActiveAndEnabled() || !m_OnNavMesh) {
        Log::Error(fmt::format(
            "{}: SetDestination can only be called on an active agent that has been placed on a "
            "navigation mesh",
            DebugName()));
        return false;
    }
    m_Destination = target;
    return FindPath();
}

bool NavMeshAgent::FindPath() {
    m_PathStatus = System(*this).FindPath(m_Position, m_Destination, m_AreaMask, m_Corners);
    // DropPath leaves the status alone, so callers can still read PathInvalid afterwards.
    if (m_PathStatus == NavMeshPathStatus::PathInvalid) {
        DropPath();
        m_PathEnd = m_Position;
        return false;
    }
    m_HasPath = true;
    // Corner 0 is the start, so walking begins at corner 1. From (0, 0, 0) through (3, 0, 0) to
    // (3, 0, 4) the remaining distance is 3 + 4 = 7.
    m_NextCorner = 1;
    m_PathEnd = m_Corners.back();
    m_RemainingDistance = 0;
    Vector3 from = m_Position;
    for (std::size_t i = 1; i < m_Corners.size(); ++i) {
        m_RemainingDistance += Vector3::Distance(from, m_Corners[i]);
        from = m_Corners[i];
    }
    return true;
}

// A failed warp leaves the agent's position and path as they were.
bool NavMeshAgent::Warp(Vector3 position) {
    if (!isActiveAndEnabled() || !Settle(position))
        return false;
    m_OnNavMesh = true;
    m_MeshVersion = System(*this).meshVersion();
    ResetPath();
    return true;
}

// Keeps m_PathStatus and m_PathEnd; ResetPath is the one that resets those too.
void NavMeshAgent::DropPath() {
    m_HasPath = false;
    m_Corners.clear();
    m_NextCorner = 0;
    m_Velocity = {};
    m_RemainingDistance = 0;
}

void NavMeshAgent::ResetPath() {
    DropPath();
    m_PathStatus = NavMeshPathStatus::PathComplete;
    m_PathEnd = m_Position;
}

void NavMeshAgent::Advance(float deltaTime) {
    CatchUp();
    if (!m_OnNavMesh || !m_HasPath || m_IsStopped) {
        m_Velocity = {};
        return;
    }
    // The step ends at the stopping distance: speed 3 for 0.1 s allows 0.3, but with 1.2 remaining
    // and a stopping distance of 1 only 0.2 is walked.
    float travel =
        std::min(m_Speed * deltaTime, std::max(0.0f, m_RemainingDistance - m_StoppingDistance));
    const float planned = travel;
    Vector3 position = m_Position;
    // One step may pass several corners: a travel of 5 with corners 3 and then 4 away passes the
    // first and goes 2 towards the second.
    while (travel > 0 && m_NextCorner < m_Corners.size()) {
        const Vector3 corner = m_Corners[m_NextCorner];
        const float length = Vector3::Distance(position, corner);
        if (length <= travel) {
            position = corner;
            travel -= length;
            ++m_NextCorner;
        } else {
            // Here length exceeds a positive travel, so the division is never by zero.
            position += (corner - position) * (travel / length);
            travel = 0;
        }
    }
    // What was planned less what is left of travel is the distance actually walked.
    m_RemainingDistance = m_NextCorner < m_Corners.size()
                              ? std::max(0.0f, m_RemainingDistance - (planned - travel))
                              : 0.0f;
    // A step of zero length, as with a zero deltaTime, leaves the transform unwritten.
    if (planned > 0) {
        m_Position = position;
        PlaceObject(position);
    }
    constexpr float kArrived = 1e-4f;
    if (m_NextCorner >= m_Corners.size() || m_RemainingDistance <= m_StoppingDistance + kArrived) {
        // Arrived: the path ends, its status and end stay to be read. What rounding left of the
        // way to the end is walked.
        if (m_RemainingDistance <= kArrived) {
            m_RemainingDistance = 0;
            // Must run before the corners are cleared below. An agent that halts at a larger
            // stopping distance skips this and stays short of the end.
            m_Position = m_Corners.back();
            PlaceObject(m_Position);
        }
        m_HasPath = false;
        m_Corners.clear();
        m_Velocity = {};
        return;
    }
    // Points at the next corner with full speed, even if this step was cut short.
    m_Velocity = (m_Corners[m_NextCorner] - position).normalized() * m_Speed;
}

}  // namespace engine
