#pragma once
// Navigation: a mesh of where agents can walk, built when a scene loads from the walkable
// geometry its data marks (NavMeshSource); obstacles that carve holes in it while they are on
// (NavMeshObstacle); agents that walk paths over it (NavMeshAgent); and queries (NavMesh).
//
// The navigation step runs once a frame, right after the per-frame steps: it first applies the
// obstacles switched on or off since the last step, then moves every agent along its path. A path
// is found at once when asked for, so no path is ever pending.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
class NavigationSystem;
}

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

/// What a query found: the point, the normal of the edge a ray cast stopped at, the distance
/// from the query's start and the area bit of the mesh there.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0;
    int mask = 0;
    bool hit = false;
};

/// A path over the mesh: its corners from start to end. Partial when the end could not be
/// reached: it then ends at the reachable point nearest to it.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;
};

/// The mesh and its queries. Areas are numbered: 0 "Walkable", 1 "Not Walkable", 2 "Jump" and
/// more up to 15 by index; an area mask holds the bit 1 << area of each area it allows.
struct NavMesh {
    static constexpr int AllAreas = -1;
    static constexpr int kAreaCount = 16;
    // The agent the mesh is built for: it keeps this far from edges and walls, fits under this
    // height, steps up this much and walks slopes up to this angle (degrees).
    static constexpr float kAgentRadius = 0.5f;
    static constexpr float kAgentHeight = 2.0f;
    static constexpr float kAgentClimb = 0.4f;
    static constexpr float kMaxSlope = 45.0f;
    // A point counts as on the mesh when the mesh lies within this much of it across and up or
    // down (agents, destinations, the start of a ray cast or path).
    static constexpr float kOnMeshAcross = 1.0f;
    static constexpr float kOnMeshVertical = 2.0f;

    /// The index of a built-in area ("Walkable", "Not Walkable", "Jump"), -1 for another name.
    static int GetAreaFromName(std::string_view name);

    /// Walks the mesh in a straight line from `sourcePosition` towards `targetPosition`: a hit
    /// where the walk leaves the mesh or meets an area outside `areaMask`, with the point it
    /// stopped at. Without a hit the position is the target's, on the mesh. A source off the
    /// mesh is a hit at the source.
    static NavMeshHit Raycast(Vector3 sourcePosition, Vector3 targetPosition, int areaMask);
    /// The nearest point of the mesh within `maxDistance` of `sourcePosition`, in the areas of
    /// `areaMask`; no hit when there is none.
    static NavMeshHit SamplePosition(Vector3 sourcePosition, float maxDistance, int areaMask);
    /// The path between two points in the areas of `areaMask`; invalid when either is off the
    /// mesh.
    static NavMeshPath CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask);
};

/// Walkable geometry for the mesh: solid boxes in this object's frame (its position, rotation
/// and scale apply), all of one area. The mesh is built from the sources on the active objects
/// of a scene when it loads; one added later is left out (and says so). A box's top is walkable
/// where it slopes no more than NavMesh::kMaxSlope; where tops of two boxes meet within a step
/// the higher area index wins, and "Not Walkable" always does, so a Not Walkable box is a wall
/// or a hole in a floor.
class NavMeshSource : public Component {
public:
    struct Box {
        Vector3 center;
        Vector3 size = Vector3::one();
    };

    int area = 0;
    std::vector<Box> boxes;

    NavMeshSource& AddBox(Vector3 center, Vector3 size) {
        boxes.push_back({center, size});
        return *this;
    }

    void Awake() override;

private:
    friend class detail::NavigationSystem;
    bool m_InMesh = false;
};

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

/// Carves its shape, grown by the agents' radius, out of the mesh while it is on: from the
/// navigation step after it is switched on until the one after it is switched off or destroyed.
/// Its shape and placement are read at that first step; to move a carve, switch it off and on.
/// A capsule carves an upright cylinder; a box turns with its object about the vertical only.
class NavMeshObstacle : public Component {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Capsule;
    Vector3 center{};
    Vector3 size = Vector3::one();  // box
    float radius = 0.5f;            // capsule
    float height = 2.0f;            // capsule

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::NavigationSystem;
    int m_Slot = -1;
};

/// Walks its object over the mesh to a destination at its speed, along the shortest path in
/// the areas of its mask, and stops within its stopping distance of the path's end, where the
/// path ends (hasPath false). When switched on it settles on the nearest point of the mesh;
/// moving its object from code puts it there afresh. Its path is found again when a carve is
/// made or taken away where it stands or along the rest of its path, and at any carve while the
/// path is partial. Switching it off drops its path.
class NavMeshAgent : public Component {
public:
    float speed() const { return m_Speed; }
    void set_speed(float value) { m_Speed = value > 0 ? value : 0; }
    float stoppingDistance() const { return m_StoppingDistance; }
    void set_stoppingDistance(float value) { m_StoppingDistance = value > 0 ? value : 0; }
    /// Takes effect from the next path found.
    int areaMask() const { return m_AreaMask; }
    void set_areaMask(int mask) { m_AreaMask = mask; }
    /// A stopped agent keeps its path and stands still until resumed.
    bool isStopped() const { return m_IsStopped; }
    void set_isStopped(bool stopped) { m_IsStopped = stopped; }

    /// The last destination asked for.
    Vector3 destination() const { return m_Destination; }
    void set_destination(Vector3 target) { SetDestination(target); }
    /// Finds the path to `target` at once; false (and the path invalid) when the agent is off
    /// the mesh or switched off, or `target` is off the mesh.
    bool SetDestination(Vector3 target);
    /// Moves the agent to the nearest point of the mesh to `position`, dropping its path; false
    /// when there is none (or the agent is switched off).
    bool Warp(Vector3 position);
    void ResetPath();

    Vector3 velocity() const { return m_Velocity; }
    /// The distance left along the path to its end.
    float remainingDistance() const { return m_RemainingDistance; }
    NavMeshPathStatus pathStatus() const { return m_PathStatus; }
    /// The end of the current or last path: the destination on the mesh, or the nearest
    /// reachable point to it for a partial path.
    Vector3 pathEndPosition() const { return m_PathEnd; }
    bool isOnNavMesh() const { return m_OnNavMesh; }
    bool hasPath() const { return m_HasPath; }
    bool pathPending() const { return false; }

    /// Makes room for a path at creation: a pooled agent's first walk in play allocates nothing.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::NavigationSystem;
    /// The navigation step for this agent.
    void Advance(float deltaTime);
    /// Settles afresh when its object was moved by code or the mesh changed, finding its path
    /// again.
    void CatchUp();
    /// Settles on the mesh near `position`; false (and nothing changed) when it is off the mesh.
    bool Settle(Vector3 position);
    bool FindPath();
    void DropPath();
    void PlaceObject(Vector3 position);

    float m_Speed = 3.5f;
    float m_StoppingDistance = 0;
    int m_AreaMask = NavMesh::AllAreas;
    bool m_IsStopped = false;
    bool m_OnNavMesh = false;
    bool m_HasPath = false;
    NavMeshPathStatus m_PathStatus = NavMeshPathStatus::PathComplete;
    Vector3 m_Destination{};
    Vector3 m_Velocity{};
    Vector3 m_PathEnd{};
    float m_RemainingDistance = 0;
    // Where the agent stands on the mesh, and where it last put its object: an object that has
    // moved since was moved by code.
    Vector3 m_Position{};
    Vector3 m_Placed{};
    std::vector<Vector3> m_Corners;
    std::size_t m_NextCorner = 0;
    std::uint64_t m_MeshVersion = 0;
    int m_Index = -1;
};

}  // namespace engine
