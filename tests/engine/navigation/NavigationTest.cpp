// Navigation: the mesh built from scene data, paths over it, agents walking them, carving
// obstacles, area masks, mesh ray casts and on-mesh tests.

#include "engine/navigation/Navigation.h"

#include "engine/Probe.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
using namespace enginetests;
using engine::GameObject;
using engine::LogLevel;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshHit;
using engine::NavMeshObstacle;
using engine::NavMeshObstacleShape;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::NavMeshSource;
using engine::Quaternion;
using engine::Vector3;

// An area mask holds one bit per area, at the position of the area's index: Walkable is 0 and Jump
// is 2, as AreasAreNamed checks.
constexpr int kWalkableBit = 1 << 0;
constexpr int kJumpBit = 1 << 2;

// Agents keep the agent's radius (0.5) from walls and a voxel more (0.75) from the floor's
// edge, on a grid of quarter units.
constexpr float kTolerance = 0.13f;

// Compares axis by axis, not by distance, so a point may be off by the tolerance on all three axes
// at once. A tolerance of 0 asks for equal values, and a NaN coordinate never matches.
MATCHER_P2(IsNear, expected, tolerance, "") {
    const Vector3 d = arg - expected;
    *result_listener << "(" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance &&
           std::fabs(d.z) <= tolerance;
}

// The object is left where it was created, with no parent and no placement, so the boxes added to
// it can be given in world coordinates. Call it from a scene's build function: a source made later
// does not join the mesh.
NavMeshSource& Source(const std::string& name, int area = 0) {
    NavMeshSource& source = GameObject::Create(name).AddComponent<NavMeshSource>();
    source.area = area;
    return source;
}

// The level, seen from above (x to the right, z up; floor tops at y = 0): a floor x -10..10,
// z -5..5, split into two rooms by Not Walkable walls 2 high at x -2..2, but for a corridor 3
// wide along z = 0. The walkable part: rooms to x = ±9.25 and z = ±4.25, up to x = ±2.5 beside
// the walls, and the corridor z -1..1.
void BuildRooms() {
    // AddBox takes a centre and a full size: 0.5 high around y = -0.25 puts the top at 0, and 20
    // by 10 gives x -10..10 and z -5..5.
    Source("Floor").AddBox({0, -0.25f, 0}, {20, 0.5f, 10});
    // Each wall is 3.5 deep around z = ±3.25, so it spans 1.5 to 5 and leaves the corridor z
    // -1.5..1.5. Taking the agents' 0.5 off both sides gives the walkable -1..1.
    Source("Walls", NavMesh::GetAreaFromName("Not Walkable"))
        .AddBox({0, 1, -3.25f}, {4, 2, 3.5f})
        .AddBox({0, 1, 3.25f}, {4, 2, 3.5f});
}

// The rooms with the corridor's middle (x -0.5..0.5) in the "Jump" area.
void BuildRoomsWithJump() {
    BuildRooms();
    // Lies in the same space as the floor and fills the corridor's full width of 3, so no walkable
    // strip is left beside it. Where the two overlap, the mesh takes the Jump area.
    Source("Jump", NavMesh::GetAreaFromName("Jump")).AddBox({0, -0.25f, 0}, {1, 0.5f, 3});
}

// The helpers create objects in the running scene, so a test loads its scene before it calls them.
// The references they return point to components that belong to their game objects.
class NavigationTest : public EngineFixture {
protected:
    // The scene stays known under the name "Rooms", so a test can load it again through the
    // engine.
    void LoadRooms(std::function<void()> build = BuildRooms) { LoadScene("Rooms", build); }

    // The object is placed before the component is added, because an agent looks for the mesh as
    // soon as it is switched on. Added first, it would look from the origin, which in these rooms
    // lies on the mesh in the corridor, and an agent meant to start off the mesh would not.
    static NavMeshAgent& Agent(Vector3 at, float speed = 2) {
        GameObject& object = GameObject::Create("Walker");
        object.transform().set_position(at);
        NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
        agent.set_speed(speed);
        return agent;
    }

    // Size is the full extent before the agents' radius is added, and the yaw turns the box about
    // y. Shape and size can be set after the component is added, because the carve is not made
    // before the next navigation step.
    static NavMeshObstacle& BoxObstacle(Vector3 at, Vector3 size, float yawDegrees = 0) {
        GameObject& object = GameObject::Create("Crate");
        object.transform().set_position(at);
        object.transform().set_rotation(Quaternion::AngleAxis(yawDegrees, Vector3::up()));
        NavMeshObstacle& obstacle = object.AddComponent<NavMeshObstacle>();
        obstacle.shape = NavMeshObstacleShape::Box;
        obstacle.size = size;
        return obstacle;
    }

    // Keeps the default shape, a capsule, which carves an upright cylinder. At its default height
    // it reaches 1 above and below its position, so a post at y = 1 stands on a floor at 0.
    static NavMeshObstacle& Post(Vector3 at, float radius) {
        GameObject& object = GameObject::Create("Post");
        object.transform().set_position(at);
        NavMeshObstacle& obstacle = object.AddComponent<NavMeshObstacle>();
        obstacle.radius = radius;
        return obstacle;
    }

    // The reach of 0.1 is less than half a grid cell, so a point in a wall or past an edge is not
    // pulled onto the mesh beside it. It counts for height too: the point must be given at the
    // floor's level.
    static bool OnMesh(Vector3 point, int areaMask = NavMesh::AllAreas) {
        return NavMesh::SamplePosition(point, 0.1f, areaMask).hit;
    }

    // Returns a copy, so a stored result is a snapshot that later frames do not change.
    static Vector3 Position(const NavMeshAgent& agent) { return agent.transform().position(); }

    // Seconds in one frame, so an agent covers speed * kStep in each. The tests count 30 frames to
    // the second.
    static constexpr float kStep = static_cast<float>(kFrameTime);
};

// ---------------------------------------------------------------------------------------------
// The mesh

TEST_F(NavigationTest, TheMeshCoversTheFloorButNotItsWallsOrEdges) {
    LoadRooms();
    // The pairs of points lie on either side of the mesh's borders: z = 1 by the corridor's wall
    // (0.9 and 1.2), x = -2.5 by the room's wall (-2.6 and -2.3), and z = 4.25 by the floor's edge
    // (4.1 and 4.5). Each lies more than 0.1 from the border on the outside, so the sampling reach
    // cannot blur the answer.
    const struct {
        const char* where;
        Vector3 point;
        bool onMesh;
    } cases[] = {
        {"the left room", {-6, 0, 0}, true},
        {"the right room", {6, 0, 2}, true},
        {"the corridor", {0, 0, 0}, true},
        {"the corridor by its side", {0, 0, 0.9f}, true},
        {"the corridor against its wall", {0, 0, 1.2f}, false},
        {"inside a wall", {0, 0, 3}, false},
        {"on top of a wall", {0, 2, 3}, false},
        {"the room beside a wall", {-2.6f, 0, 3}, true},
        {"against the room's wall", {-2.3f, 0, 3}, false},
        {"near the floor's edge", {-6, 0, 4.1f}, true},
        {"at the floor's edge", {-6, 0, 4.5f}, false},
        {"far away", {30, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const NavMeshHit hit = NavMesh::SamplePosition(c.point, 0.1f, NavMesh::AllAreas);
        EXPECT_EQ(hit.hit, c.onMesh);
        // Position and mask are compared only for points that should be found.
        if (c.onMesh) {
            EXPECT_THAT(hit.position, IsNear(c.point, kTolerance));
            EXPECT_EQ(hit.mask, kWalkableBit);
        }
    }
}

TEST_F(NavigationTest, SamplePositionFindsTheNearestPointWithinReach) {
    LoadRooms();
    // The point is inside a wall, 2 from the corridor's walkable edge at z = 1: a reach of 2.5
    // finds that edge and one of 1.5 finds nothing.
    const NavMeshHit found = NavMesh::SamplePosition({0, 0, 3}, 2.5f, NavMesh::AllAreas);
    ASSERT_TRUE(found.hit);
    EXPECT_THAT(found.position, IsNear(Vector3{0, 0, 1}, kTolerance));
    EXPECT_NEAR(found.distance, 2, kTolerance);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 3}, 1.5f, NavMesh::AllAreas).hit);
    // A reach of zero finds nothing, even for a point that is on the mesh.
    EXPECT_FALSE(NavMesh::SamplePosition({-6, 0, 0}, 0, NavMesh::AllAreas).hit);
}

TEST_F(NavigationTest, EachLoadedSceneHasItsOwnMesh) {
    LoadRooms();
    LoadScene("Bare", [] { GameObject::Create("Nothing to walk on"); });
    EXPECT_FALSE(OnMesh({-6, 0, 0}));
    EXPECT_EQ(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas).status,
              NavMeshPathStatus::PathInvalid);
    // With no mesh to walk on, a ray cast reports a hit: the walk is blocked from the start.
    EXPECT_TRUE(NavMesh::Raycast({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas).hit);

    // The ledge's top is at 2.75 + 0.25 = 3, away from the rooms in both x and height, so neither
    // scene's points can be found on the other's mesh.
    LoadScene("Ledge", [] { Source("Ledge").AddBox({40, 2.75f, 0}, {4, 0.5f, 4}); });
    EXPECT_TRUE(OnMesh({40, 3, 0}));
    EXPECT_FALSE(OnMesh({-6, 0, 0}));
}

TEST_F(NavigationTest, SourcesOnInactiveObjectsAreLeftOut) {
    // Covers both ways a source can be off: its object inactive, or the component itself disabled.
    // Both are switched off inside the build function, before the mesh is made from the scene.
    LoadRooms([] {
        BuildRooms();
        NavMeshSource& hidden = Source("Hidden");
        hidden.AddBox({40, -0.25f, 0}, {4, 0.5f, 4});
        hidden.gameObject().SetActive(false);
        Source("Switched off").AddBox({-40, -0.25f, 0}, {4, 0.5f, 4}).set_enabled(false);
    });
    EXPECT_FALSE(OnMesh({40, 0, 0}));
    EXPECT_FALSE(OnMesh({-40, 0, 0}));
    // Shows that the other sources still made a mesh, so the two misses above are not due to an
    // empty one.
    EXPECT_TRUE(OnMesh({-6, 0, 0}));
}

TEST_F(NavigationTest, ARampLeadsUpToARaisedFloor) {
    // A floor at 0 and a platform at 2 joined by a ramp (20 degrees) from x = 0 to x = 5.6.
    LoadScene("Hill", [] {
        Source("Floor").AddBox({-5, -0.25f, 0}, {10, 0.5f, 6});
        Source("Platform").AddBox({10, 1.75f, 0}, {10, 0.5f, 6});
        GameObject& rampObject = GameObject::Create("Ramp");
        rampObject.transform().set_position({2.75f, 1, 0});
        // The box's top passes through the object's position, {2.75, 1}. Half its length, 3,
        // tilted by 20 degrees reaches 2.82 along x and 1.03 up, so the top runs from about
        // (-0.07, -0.03) to (5.57, 2.03) and meets both the floor and the platform.
        rampObject.transform().set_rotation(Quaternion::AngleAxis(20, {0, 0, 1}));
        rampObject.AddComponent<NavMeshSource>().AddBox({0, -0.25f, 0}, {6, 0.5f, 6});
    });
    const NavMeshPath path = NavMesh::CalculatePath({-5, 0, 0}, {10, 2, 0}, NavMesh::AllAreas);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_THAT(path.corners.back(), IsNear(Vector3{10, 2, 0}, kTolerance));
    // Sampled from half a unit above the slope, with a reach of 1.
    const NavMeshHit onTheRamp = NavMesh::SamplePosition({2.75f, 1.5f, 0}, 1, NavMesh::AllAreas);
    // Heights on a slope come from voxels a tenth high, taken at cell corners: up to 0.2 over.
    constexpr float kOnASlope = 0.2f;
    EXPECT_THAT(onTheRamp.position, IsNear(Vector3{2.75f, 1, 0}, kOnASlope));

    // An agent walking up keeps to the floor, the ramp and the platform.
    const auto groundAt = [](float x) {
        // A line of slope tan 20 = 0.364 through (2.75, 1), held between the floor at 0 and the
        // platform at 2. At x = 4 it gives 1 + 1.25 * 0.364 = 1.455.
        return std::clamp(1 + (x - 2.75f) * std::tan(20 * 3.14159265f / 180), 0.0f, 2.0f);
    };
    NavMeshAgent& agent = Agent({-5, 0, 0}, 3);
    ASSERT_TRUE(agent.SetDestination({10, 2, 0}));
    // Six seconds at speed 3 allow 18 units for a walk of a little over 15. The loop ends early on
    // arrival, when the agent drops its path.
    for (int frame = 0; frame < 6 * 30 && agent.hasPath(); ++frame) {
        Frames(1);
        const Vector3 at = Position(agent);
        // An ASSERT, so that an agent that leaves the ground fails once and not again in every
        // later frame.
        ASSERT_NEAR(at.y, groundAt(at.x), kOnASlope) << "at x " << at.x;
    }
    EXPECT_THAT(Position(agent), IsNear(Vector3{10, 2, 0}, kTolerance));
}

TEST_F(NavigationTest, BadSourcesAreLoggedAndLeftOut) {
    LoadRooms([] {
        BuildRooms();
        // An area index out of range drops the source; the NaN size below drops the box. Both are
        // errors in the log, and the rest of the scene still gets its mesh.
        Source("Lava", 40).AddBox({40, -0.25f, 0}, {4, 0.5f, 4});
        Source("Void").AddBox({-40, -0.25f, 0}, {NAN, 0.5f, 4});
    });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NavMeshSource on 'Lava': area 40 is not one of 0"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "NavMeshSource on 'Void': a box whose place or size"));
    EXPECT_FALSE(OnMesh({40, 0, 0}));
    EXPECT_TRUE(OnMesh({-6, 0, 0}));

    // The mesh is made from the sources present when the scene is loaded. One added afterwards
    // gets a warning and changes nothing.
    Source("Late").AddBox({40, -0.25f, 0}, {4, 0.5f, 4});
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "NavMeshSource on 'Late' is left out of the navigation mesh"));
    EXPECT_FALSE(OnMesh({40, 0, 0}));
}

TEST_F(NavigationTest, AreasAreNamed) {
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
    // An unknown name gives -1, which must be checked for before it is used as a shift to build a
    // mask.
    EXPECT_EQ(NavMesh::GetAreaFromName("Swim"), -1);
}

// ---------------------------------------------------------------------------------------------
// Paths

TEST_F(NavigationTest, APathCrossesTheFloorThroughTheCorridor) {
    LoadRooms();
    const Vector3 from{-8, 0, 4};
    const Vector3 to{8, 0, 4};
    const NavMeshPath path = NavMesh::CalculatePath(from, to, NavMesh::AllAreas);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // At least the start, one corner at each mouth of the corridor, and the destination.
    ASSERT_GE(path.corners.size(), 4u);
    EXPECT_THAT(path.corners.front(), IsNear(from, kTolerance));
    EXPECT_THAT(path.corners.back(), IsNear(to, kTolerance));
    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
        // Picks the corners well inside the corridor, whose mouths are at x = ±2.5; there a corner
        // past z = ±1 would lie in a wall.
        if (std::fabs(path.corners[i].x) < 2.4f) {
            EXPECT_LE(std::fabs(path.corners[i].z), 1 + kTolerance) << "corner " << i;
        }
    }
    // The straight line is 16 long. Round the wall corners at (±2.5, 1) it is about 6.27 + 5 +
    // 6.27 = 17.5, so a path through the walls would fail here.
    EXPECT_GT(length, 17);

    // Nothing stands between these two points, so the path has no corners but its ends.
    const NavMeshPath across = NavMesh::CalculatePath({-8, 0, 0}, {-4, 0, 1}, NavMesh::AllAreas);
    EXPECT_EQ(across.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(across.corners.size(), 2u);
}

TEST_F(NavigationTest, APathFromOrToOffTheMeshIsInvalid) {
    LoadRooms();
    // In turn: a start far from the floor, an end inside a wall, and an end that is not a number.
    // The end in the wall is 2 from the corridor and is not moved onto the mesh.
    for (const auto& [from, to] : {std::pair<Vector3, Vector3>{{30, 0, 0}, {6, 0, 0}},
                                   std::pair<Vector3, Vector3>{{-6, 0, 0}, {0, 0, 3}},
                                   std::pair<Vector3, Vector3>{{-6, 0, 0}, {NAN, 0, 0}}}) {
        const NavMeshPath path = NavMesh::CalculatePath(from, to, NavMesh::AllAreas);
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.corners.empty());
    }
}

// ---------------------------------------------------------------------------------------------
// Agents

TEST_F(NavigationTest, AnAgentSettlesOnTheMeshWhenSwitchedOn) {
    LoadRooms();
    // Starts half a unit above the floor, near enough to be set down on it.
    NavMeshAgent& agent = Agent({-6, 0.5f, 1});
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_THAT(Position(agent), IsNear(Vector3{-6, 0, 1}, kTolerance));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    // PathComplete is also what an agent without a path reports, so the status alone does not show
    // that it is walking; hasPath does.
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);

    // A copy of a template placed on the mesh settles where it is placed.
    const auto& enemy = engine.CreateAsset<engine::Prefab>(
        "Enemy", [](GameObject& root) { root.AddComponent<NavMeshAgent>(); });
    // The copy must have its place before its agent is switched on, or it would settle near the
    // template's position instead.
    GameObject& copy = engine.Instantiate(enemy, {6, 0, 2}, Quaternion::identity());
    EXPECT_TRUE(copy.GetComponent<NavMeshAgent>()->isOnNavMesh());
    EXPECT_THAT(copy.transform().position(), IsNear(Vector3{6, 0, 2}, kTolerance));
    // Has to come before the lost agent below, which logs a warning on purpose.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    NavMeshAgent& lost = Agent({30, 0, 0});
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, "NavMeshAgent on 'Walker' is not close enough to the navigation mesh"));
    // Without a mesh under it the agent refuses the call: it returns false, logs an error and gets
    // no path.
    EXPECT_FALSE(lost.SetDestination({6, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetDestination can only be called on an active"));
    EXPECT_FALSE(lost.hasPath());
}

TEST_F(NavigationTest, WarpPutsAnAgentOnTheMeshOrLeavesItWhereItIs) {
    LoadRooms();
    NavMeshAgent& agent = Agent({30, 0, 0});
    // Warping also works for an agent that has not found the mesh, and sets it down from slightly
    // above.
    EXPECT_TRUE(agent.Warp({6, 0.3f, 2}));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_THAT(Position(agent), IsNear(Vector3{6, 0, 2}, kTolerance));

    ASSERT_TRUE(agent.SetDestination({-6, 0, 0}));
    // A warp to a place off the mesh changes nothing: the agent keeps both its position and its
    // path.
    EXPECT_FALSE(agent.Warp({30, 0, 0}));
    EXPECT_THAT(Position(agent), IsNear(Vector3{6, 0, 2}, kTolerance));
    EXPECT_TRUE(agent.hasPath());

    EXPECT_TRUE(agent.Warp({-6, 0, -2}));
    EXPECT_FALSE(agent.hasPath());
    // With the path dropped by the warp, the path's end reads as the agent's own position.
    EXPECT_THAT(agent.pathEndPosition(), IsNear(Vector3{-6, 0, -2}, kTolerance));
}

TEST_F(NavigationTest, AnAgentWalksToItsDestinationAtItsSpeed) {
    LoadRooms();
    NavMeshAgent& agent = Agent({-8, 0, 0}, 2);
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_THAT(agent.pathEndPosition(), IsNear(Vector3{8, 0, 0}, kTolerance));
    // The destination reads back exactly as it was given, hence the tolerance of 0; the end of the
    // path is a point on the mesh and may differ slightly.
    EXPECT_THAT(agent.destination(), IsNear(Vector3{8, 0, 0}, 0));
    EXPECT_NEAR(agent.remainingDistance(), 16, kTolerance);

    for (int i = 0; i < 30; ++i) {
        const float before = agent.remainingDistance();
        Frames(1);
        // Checks each frame's step, not just the total, so a slow start or an uneven pace would
        // show.
        EXPECT_NEAR(before - agent.remainingDistance(), 2 * kStep, 1e-3f);
    }
    EXPECT_THAT(Position(agent), IsNear(Vector3{-6, 0, 0}, kTolerance));
    EXPECT_THAT(agent.velocity(), IsNear(Vector3{2, 0, 0}, 1e-3f));

    // The 14 units left take 7 seconds at speed 2; five more frames leave room for rounding.
    Frames(7 * 30 + 5);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_THAT(Position(agent), IsNear(Vector3{8, 0, 0}, kTolerance));
    EXPECT_THAT(agent.velocity(), IsNear(Vector3{}, 0));
    EXPECT_EQ(agent.remainingDistance(), 0);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavigationTest, AnAgentStopsWithinItsStoppingDistance) {
    LoadRooms();
    NavMeshAgent& agent = Agent({-8, 0, 0}, 4);
    agent.set_stoppingDistance(1.5f);
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    // The agent has 16 - 1.5 = 14.5 units to walk, about 3.6 seconds at speed 4, so 5 seconds are
    // enough.
    Frames(5 * 30);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_THAT(Position(agent), IsNear(Vector3{6.5f, 0, 0}, kTolerance));
    EXPECT_NEAR(agent.remainingDistance(), 1.5f, 1e-3f);
    // The usual test for arrival. It has no tolerance, so an agent that stopped a rounding error
    // too early would look as if it never arrived.
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance());
}

TEST_F(NavigationTest, AStoppedAgentKeepsItsPathUntilResumed) {
    LoadRooms();
    NavMeshAgent& agent = Agent({-8, 0, 0}, 2);
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    Frames(10);
    agent.set_isStopped(true);
    const Vector3 stoppedAt = Position(agent);
    const float remaining = agent.remainingDistance();
    Frames(10);
    // Tolerance 0: a stopped agent must not drift at all.
    EXPECT_THAT(Position(agent), IsNear(stoppedAt, 0));
    EXPECT_THAT(agent.velocity(), IsNear(Vector3{}, 0));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), remaining);

    agent.set_isStopped(false);
    Frames(1);
    // The first frame after resuming covers a full step; there is no speeding up.
    EXPECT_THAT(Position(agent), IsNear(stoppedAt + Vector3{2 * kStep, 0, 0}, 1e-3f));
    EXPECT_NEAR(agent.remainingDistance(), remaining - 2 * kStep, 1e-3f);
}

TEST_F(NavigationTest, AnAgentSwitchedOffDropsItsPathAndStandsStill) {
    LoadRooms();
    NavMeshAgent& agent = Agent({-8, 0, 0}, 2);
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    Frames(10);
    agent.set_enabled(false);
    // Taken after switching off, so the later check shows that ten frames leave the agent exactly
    // there.
    const Vector3 offAt = Position(agent);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    Frames(10);
    EXPECT_THAT(Position(agent), IsNear(offAt, 0));
    EXPECT_FALSE(agent.SetDestination({8, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetDestination can only be called"));

    // Switching on finds the mesh again from where the agent stands, but does not bring the old
    // path back; a destination has to be set again.
    agent.set_enabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    Frames(1);
    EXPECT_THAT(Position(agent), IsNear(offAt + Vector3{2 * kStep, 0, 0}, 1e-3f));
}

TEST_F(NavigationTest, AgentsMoveAfterThePerFrameStepsAndBeforeTheLateSteps) {
    LoadRooms();
    NavMeshAgent& agent = Agent({-8, 0, 0}, 3);
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    float seenInUpdate = 0;
    float seenInLateUpdate = 0;
    ProbeHooks hooks;
    hooks.update = [&](Probe&) { seenInUpdate = Position(agent).x; };
    hooks.late = [&](Probe&) { seenInLateUpdate = Position(agent).x; };
    Spawn("Watcher", hooks);
    Frames(2);  // the first frame is the watcher's first-frame step
    // The hooks overwrite their values, so these are from the second frame. The agent has moved
    // once when the update step sees it and twice by the late step.
    EXPECT_NEAR(seenInUpdate, -8 + 3 * kStep, 1e-3f);
    EXPECT_NEAR(seenInLateUpdate, -8 + 2 * 3 * kStep, 1e-3f);
}

TEST_F(NavigationTest, AnAgentMovedByCodeWalksOnFromWhereItWasPut) {
    LoadRooms();
    NavMeshAgent& agent = Agent({-8, 0, 0}, 2);
    ASSERT_TRUE(agent.SetDestination({-8, 0, 4}));
    Frames(5);
    // Puts the agent well off its path along x = -8, so only a path found anew from here can give
    // the remaining distance checked below.
    agent.transform().set_position({-4, 0, 0});
    Frames(1);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_NEAR(Vector3::Distance(Position(agent), {-4, 0, 0}), 2 * kStep, 1e-3f);
    // The straight line from the new place is the square root of 4 * 4 + 4 * 4, about 5.66, less
    // the one step already walked.
    EXPECT_NEAR(agent.remainingDistance(), Vector3::Distance({-4, 0, 0}, {-8, 0, 4}) - 2 * kStep,
                kTolerance);

    agent.transform().set_position({30, 0, 0});
    Frames(1);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    // Put off the mesh, the agent loses the mesh and its path but is not pulled back: it stays
    // exactly where the code put it.
    EXPECT_THAT(Position(agent), IsNear(Vector3{30, 0, 0}, 0));
}

// ---------------------------------------------------------------------------------------------
// Carving obstacles

TEST_F(NavigationTest, ACarveAcrossTheCorridorCutsThePathShortUntilItGoes) {
    const struct {
        const char* how;
        std::function<void(NavMeshObstacle&)> takeAway;
        int framesToLand;
    } cases[] = {
        {"switched off", [](NavMeshObstacle& o) { o.set_enabled(false); }, 1},
        {"object switched off", [](NavMeshObstacle& o) { o.gameObject().SetActive(false); }, 1},
        // Destroyed at the end of the frame; the carve goes in the next frame's step.
        {"destroyed", [](NavMeshObstacle& o) { engine::Destroy(o.gameObject()); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Each round loads the rooms afresh, so nothing from the round before is left in the scene
        // or its mesh.
        LoadRooms();
        NavMeshAgent& agent = Agent({-8, 0, 0}, 2);
        ASSERT_TRUE(agent.SetDestination({8, 0, 0}));

        // The crate spans x ±0.5 and z ±2. With the agents' 0.5 added it carves x -1..1 and z
        // -2.5..2.5, more than the walkable corridor, so no way past is left.
        NavMeshObstacle& crate = BoxObstacle({0, 1, 0}, {1, 2, 4});
        // The carve lands in this frame's navigation step, not before.
        EXPECT_EQ(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas).status,
                  NavMeshPathStatus::PathComplete);
        Frames(1);
        const NavMeshPath cut = NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas);
        EXPECT_EQ(cut.status, NavMeshPathStatus::PathPartial);
        ASSERT_FALSE(cut.corners.empty());
        // The path ends at the carve's near side, x = -1. The tolerance is a little over one grid
        // cell.
        EXPECT_THAT(cut.corners.back(), IsNear(Vector3{-1, 0, 0}, 0.26f));
        // The agent finds its new path by itself in the same step; nobody sets the destination
        // again.
        EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
        EXPECT_TRUE(agent.hasPath());
        EXPECT_THAT(agent.pathEndPosition(), IsNear(cut.corners.back(), 1e-3f));
        EXPECT_NEAR(agent.remainingDistance(),
                    Vector3::Distance(Position(agent), cut.corners.back()), 1e-3f);
        EXPECT_FALSE(OnMesh({0, 0, 0}));

        c.takeAway(crate);
        Frames(c.framesToLand);
        EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_TRUE(agent.hasPath());
        // The agent still holds the destination it was asked for, not the end of the shortened
        // path, so the way opens again once the carve is gone.
        EXPECT_THAT(agent.pathEndPosition(), IsNear(Vector3{8, 0, 0}, kTolerance));
        EXPECT_TRUE(OnMesh({0, 0, 0}));
        EXPECT_EQ(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas).status,
                  NavMeshPathStatus::PathComplete);
    }
}

TEST_F(NavigationTest, AnAgentFindsAWayRoundACarveFurtherAlongItsPath) {
    LoadRooms();
    NavMeshAgent& agent = Agent({-8, 0, -4}, 2);
    ASSERT_TRUE(agent.SetDestination({8, 0, -4}));
    Frames(1);
    // Taken after one frame of walking, so the next reading differs only by one step and the
    // detour.
    const float before = agent.remainingDistance();
    // On the last leg, from the corridor's mouth to the destination.
    Post({5.25f, 1, -2.6f}, 1);
    Frames(1);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    // Walking one step would shorten the path by 2 * kStep. A result longer than that by a clear
    // margin means that the path now bends round the post.
    EXPECT_GT(agent.remainingDistance(), before - 2 * kStep + 0.05f);
    EXPECT_THAT(agent.pathEndPosition(), IsNear(Vector3{8, 0, -4}, kTolerance));
}

TEST_F(NavigationTest, AnAgentOnAPartialPathStopsAtItsEnd) {
    LoadRooms();
    BoxObstacle({0, 1, 0}, {1, 2, 4});
    // Lets the carve land first, so the agent is given a partial path from the start.
    Frames(1);
    NavMeshAgent& agent = Agent({-8, 0, 0}, 4);
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    const Vector3 end = agent.pathEndPosition();
    // From x = -8 to the carve at -1 is 7 units, under 2 seconds at speed 4.
    Frames(3 * 30);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_THAT(Position(agent), IsNear(end, 1e-3f));
    // What an agent waiting at a blockage reads.
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    // The arrival test holds here as well, so code that waits for arrival must read the status
    // too, to tell this from reaching the destination.
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance());
}

TEST_F(NavigationTest, AnAgentWhereACarveLandsIsPushedToItsEdge) {
    LoadRooms();
    NavMeshAgent& agent = Agent({-6, 0, 0});
    Post({-6, 1, 0}, 0.2f);
    Frames(1);
    EXPECT_TRUE(agent.isOnNavMesh());
    // Out of the carve (radius 0.7, drawn as a polygon) onto the mesh.
    const Vector3 at = Position(agent);
    EXPECT_TRUE(OnMesh(at));
    // The lower bound is well under 0.7 because a polygon's sides cut inside its circle; the upper
    // bound shows that the agent goes to the near edge and no further.
    EXPECT_GT(std::hypot(at.x + 6, at.z), 0.4f);
    EXPECT_LT(std::hypot(at.x + 6, at.z), 0.8f);
}

TEST_F(NavigationTest, CapsulesCarveUprightCylinders) {
    LoadRooms();
    NavMeshObstacle& post = Post({-6, 1, 0}, 1);
    Frames(1);
    // Radius 1 and the agents' 0.5.
    EXPECT_FALSE(OnMesh({-6, 0, 0}));
    // The carve reaches 1.5 from the centre. Points 1.3 and 1.7 away are tried along z and along
    // x, one on each side of the edge.
    EXPECT_FALSE(OnMesh({-6, 0, 1.3f}));
    EXPECT_TRUE(OnMesh({-6, 0, 1.7f}));
    EXPECT_FALSE(OnMesh({-4.7f, 0, 0}));
    EXPECT_TRUE(OnMesh({-4.3f, 0, 0}));
    post.set_enabled(false);
    Frames(1);
    EXPECT_TRUE(OnMesh({-6, 0, 0}));
}

TEST_F(NavigationTest, ACarveHighAboveTheFloorLeavesItAlone) {
    LoadRooms();
    Post({-6, 5, 0}, 1);    // its bottom 4 above the floor: agents pass under it
    Post({6, 2.5f, 0}, 1);  // its bottom 1.5 above: they do not
    Frames(1);
    EXPECT_TRUE(OnMesh({-6, 0, 0}));
    EXPECT_FALSE(OnMesh({6, 0, 0}));
}

TEST_F(NavigationTest, BoxCarvesTurnWithTheirObject) {
    // A box 0.5 by 6 in the left room, carving 1.5 by 7.
    const struct {
        float yawDegrees;
        Vector3 carved;
        Vector3 open;
    } cases[] = {
        {0, {-6, 0, 3}, {-4, 0, 0}},
        {90, {-4, 0, 0}, {-6, 0, 3}},
        {45, {-6 + 2.5f * 0.7071f, 0, 2.5f * 0.7071f}, {-6 - 2.5f * 0.7071f, 0, 2.5f * 0.7071f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yawDegrees);
        LoadRooms();
        BoxObstacle({-6, 1, 0}, {0.5f, 2, 6}, c.yawDegrees);
        Frames(1);
        EXPECT_FALSE(OnMesh(c.carved));
        EXPECT_TRUE(OnMesh(c.open));
    }
}

TEST_F(NavigationTest, ManyObstaclesSwitchedOnInOneFrameAllCarve) {
    // A floor of 100 by 100 keeps the outermost posts, at ±45, and the points tested beside them
    // clear of its edge.
    LoadScene("Field", [] { Source("Field").AddBox({0, -0.25f, 0}, {100, 0.5f, 100}); });
    std::vector<NavMeshObstacle*> posts;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column)
            posts.push_back(&Post({-45.0f + 10 * column, 1, -45.0f + 10 * row}, 0.5f));
    }
    Frames(1);
    for (NavMeshObstacle* post : posts) {
        const Vector3 at = post->transform().position();
        EXPECT_FALSE(OnMesh({at.x, 0, at.z})) << at.x << ", " << at.z;
        // Each post carves 0.5 + 0.5 = 1 around itself, so 2 to the side is open floor, and with
        // 10 between posts the carves never meet.
        EXPECT_TRUE(OnMesh({at.x + 2, 0, at.z})) << at.x << ", " << at.z;
    }
    for (NavMeshObstacle* post : posts)
        post->set_enabled(false);
    // One frame must also be enough to take all the carves away again.
    Frames(1);
    for (NavMeshObstacle* post : posts) {
        const Vector3 at = post->transform().position();
        EXPECT_TRUE(OnMesh({at.x, 0, at.z})) << at.x << ", " << at.z;
    }
}

TEST_F(NavigationTest, AKeptObstacleCarvesTheNextScenesMesh) {
    LoadRooms();
    NavMeshObstacle& post = Post({-6, 1, 0}, 1);
    engine::DontDestroyOnLoad(post.gameObject());
    Frames(1);
    EXPECT_FALSE(OnMesh({-6, 0, 0}));
    // Loads the scene by the name that LoadRooms gave it. Its mesh is new, so the kept post has to
    // be carved into it again.
    engine.LoadScene("Rooms");
    Frames(1);
    EXPECT_FALSE(OnMesh({-6, 0, 0}));
    // Two units from the post and past its carve of 1.5: the mesh is there, and the miss above is
    // the carve's doing.
    EXPECT_TRUE(OnMesh({-4, 0, 0}));
}

// ---------------------------------------------------------------------------------------------
// Area masks

TEST_F(NavigationTest, AnAreaMaskKeepsPathsOutOfTheAreasItLeavesOut) {
    LoadRooms(BuildRoomsWithJump);
    EXPECT_EQ(NavMesh::SamplePosition({0, 0, 0}, 0.1f, NavMesh::AllAreas).mask, kJumpBit);
    // Walkable alone leaves out the Jump strip x -0.5..0.5. Both its sides are equally near the
    // origin, so only the size of x is checked.
    const NavMeshHit besideTheJump = NavMesh::SamplePosition({0, 0, 0}, 1, kWalkableBit);
    ASSERT_TRUE(besideTheJump.hit);
    EXPECT_NEAR(std::fabs(besideTheJump.position.x), 0.5f, kTolerance);

    // Leaving out Jump blocks the corridor, so the path stops at the strip. With Jump alone even
    // the two ends are off the permitted mesh, and the path is invalid instead of partial.
    const struct {
        const char* mask;
        int areaMask;
        NavMeshPathStatus status;
    } cases[] = {
        {"all areas", NavMesh::AllAreas, NavMeshPathStatus::PathComplete},
        {"walkable and jump", kWalkableBit | kJumpBit, NavMeshPathStatus::PathComplete},
        {"walkable only", kWalkableBit, NavMeshPathStatus::PathPartial},
        {"all but jump", NavMesh::AllAreas & ~kJumpBit, NavMeshPathStatus::PathPartial},
        {"jump only", kJumpBit, NavMeshPathStatus::PathInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        const NavMeshPath path = NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, c.areaMask);
        EXPECT_EQ(path.status, c.status);
        if (c.status == NavMeshPathStatus::PathPartial) {
            // The path runs right up to the strip's edge: an area's border is not a wall, and no
            // radius is kept from it.
            EXPECT_THAT(path.corners.back(), IsNear(Vector3{-0.5f, 0, 0}, kTolerance));
        }
    }

    NavMeshAgent& agent = Agent({-8, 0, 0}, 2);
    // The mask is set before the destination, so the path asked for next already keeps to it.
    agent.set_areaMask(kWalkableBit);
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_THAT(agent.pathEndPosition(), IsNear(Vector3{-0.5f, 0, 0}, kTolerance));
}

// ---------------------------------------------------------------------------------------------
// Ray casts

TEST_F(NavigationTest, RaycastsStopWhereTheWalkLeavesTheMeshOrItsAreas) {
    LoadRooms(BuildRoomsWithJump);
    // Where the walk is not stopped, position is the target on the floor and the normal is zero.
    // Where it is, the normal points back from the border towards the walker, as {-1, 0, 0} does
    // for a walk along +x.
    const struct {
        const char* what;
        Vector3 source;
        Vector3 target;
        int areaMask;
        bool hit;
        Vector3 position;
        Vector3 normal;
    } cases[] = {
        {"across open floor", {-6, 0, 0}, {-3, 0, -2}, NavMesh::AllAreas, false, {-3, 0, -2}, {}},
        {"through the corridor", {-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, false, {6, 0, 0}, {}},
        {"from just above the floor",
         {-6, 1, 0},
         {0, -1, 0},
         NavMesh::AllAreas,
         false,
         {0, 0, 0},
         {}},
        {"out over the floor's edge",
         {-6, 0, 0},
         {-6, 0, 20},
         NavMesh::AllAreas,
         true,
         {-6, 0, 4.25f},
         {0, 0, -1}},
        {"into a wall", {-6, 0, 3}, {6, 0, 3}, NavMesh::AllAreas, true, {-2.5f, 0, 3}, {-1, 0, 0}},
        {"into an area outside the mask",
         {-6, 0, 0},
         {6, 0, 0},
         kWalkableBit,
         true,
         {-0.5f, 0, 0},
         {-1, 0, 0}},
        {"from off the mesh", {30, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, true, {30, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const NavMeshHit hit = NavMesh::Raycast(c.source, c.target, c.areaMask);
        EXPECT_EQ(hit.hit, c.hit);
        EXPECT_THAT(hit.position, IsNear(c.position, kTolerance));
        EXPECT_THAT(hit.normal, IsNear(c.normal, 1e-3f));
        // The cast starts on the mesh, so a source near it is dropped to the floor at y = 0 before
        // measuring; {-6, 1, 0} to the origin is then 6. A source far from the mesh is its own
        // start and its own hit, at distance 0.
        const Vector3 start = NavMesh::SamplePosition(c.source, 2, NavMesh::AllAreas).hit
                                  ? Vector3{c.source.x, 0, c.source.z}
                                  : c.source;
        EXPECT_NEAR(hit.distance, Vector3::Distance(start, c.position), kTolerance);
    }
    // A stopped cast gives the area it was walking in, not the one that stopped it; a completed
    // one gives the area at its target, here the Jump strip.
    EXPECT_EQ(NavMesh::Raycast({-6, 0, 0}, {6, 0, 0}, kWalkableBit).mask, kWalkableBit);
    EXPECT_EQ(NavMesh::Raycast({-6, 0, 0}, {0, 0, 0}, NavMesh::AllAreas).mask, kJumpBit);
}

}  // namespace
