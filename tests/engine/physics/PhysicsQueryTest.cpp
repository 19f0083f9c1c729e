// Questions asked of the collision world and of one collider: ray and sphere casts against layer
// masks, a ray against one collider, closest points, and the mesh and terrain colliders that
// floors and ground are made of.

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"
#include "support/Near.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::LayerMask;
using engine::MeshCollider;
using engine::Physics;
using engine::Quaternion;
using engine::Ray;
using engine::RaycastHit;
using engine::SphereCollider;
using engine::TerrainCollider;
using engine::TerrainData;
using engine::TriangleMesh;
using engine::Vector3;

using testsupport::ExpectNear;

// Sets up a few colliders at known places, asks the physics world or a single collider a question,
// and compares the answer with one worked out by hand. Hits are matched by the collider's address,
// point, normal and distance. The world answers from the last physics step for moved objects and
// replaced meshes, so those tests run a frame before expecting the new state, while a question put
// to one collider uses its present transform. The fixtures name the water layer before placing
// anything on it. Parameterised cases carry functions that create their colliders, since these
// need the engine of the running test.
void ExpectHit(const std::optional<RaycastHit>& hit, const Collider& collider, Vector3 point,
               Vector3 normal, float distance) {
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &collider);
    ExpectNear(hit->point, point);
    ExpectNear(hit->normal, normal);
    EXPECT_NEAR(hit->distance, distance, 1e-3f);
}

/// An object at `position` on `layer` with a collider of type C.
template <class C = SphereCollider>
C& Place(const std::string& name, Vector3 position, const char* layer = "Default") {
    GameObject& object = GameObject::Create(name);
    object.transform().set_position(position);
    // The name must be registered by now, as an unknown one gives -1. The layer is set before the
    // collider is added, so the collider starts out on it.
    object.set_layer(LayerMask::NameToLayer(layer));
    // The collider comes back with its default shape; callers set radius, size or mesh afterwards,
    // which the next query or step has to take into account.
    return object.AddComponent<C>();
}

/// With the water layer named, as a game names its own layers.
class PhysicsQueryTest : public testsupport::EngineTest {
protected:
    // Done in the base constructor because derived fixtures place water objects in their member
    // initialisers, which run after it.
    PhysicsQueryTest() { LayerMask::NameLayer(20, "Water"); }
};

// ---------------------------------------------------------------------------------------------
// Ray casts

/// Along +x from the origin: a sphere of radius 1 on the water at x = 5, then a box on the
/// default layer at x = 10.
class RayLineTest : public PhysicsQueryTest {
protected:
    // Static, as it runs while the fixture is still being constructed and needs nothing from it.
    static SphereCollider& MakeBuoy() {
        auto& sphere = Place("Buoy", {5, 0, 0}, "Water");
        sphere.radius = 1;
        return sphere;
    }
    SphereCollider& buoy = MakeBuoy();
    // With the default box size of 1 its near face is at x = 9.5, the number the pier hits below
    // come to.
    BoxCollider& pier = Place<BoxCollider>("Pier", {10, 0, 0});
};

// The buoy's front is at 5 - 1 = 4. At height 0.6 the surface lies at 5 - sqrt(1 - 0.36) = 4.2,
// and the distance is reported as 4.2 although the direction given is 20 long: distances are in
// world units, not multiples of the direction.
TEST_F(RayLineTest, ARayOfUnlimitedLengthFindsTheNearestHit) {
    ExpectHit(Physics::Raycast({0, 0, 0}, {1, 0, 0}), buoy, {4, 0, 0}, {-1, 0, 0}, 4);
    // The Ray form, and a direction of any length.
    ExpectHit(Physics::Raycast(Ray({0, 0.6f, 0}, {20, 0, 0})), buoy, {4.2f, 0.6f, 0},
              {-0.8f, 0.6f, 0}, 4.2f);
    // Starting 1000 further back only adds to the distance: 1000 + 4.
    ExpectHit(Physics::Raycast({-1000, 0, 0}, {1, 0, 0}), buoy, {4, 0, 0}, {-1, 0, 0}, 1004);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}).has_value());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}).has_value()) << "no direction";
}

using LayerNameTest = testsupport::EngineTest;

// Runs on the plain engine fixture, where no game layer is named yet, so "Water" is unknown until
// this test names it.
TEST_F(LayerNameTest, TheEngineNamesOnlyItsOwnLayersAndAGameNamesTheRest) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "an unnamed layer is not found by no name";
    LayerMask::NameLayer(20, "Water");
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 20);
    // A name without a layer adds no bit: "Beyond" is passed over, leaving bit 20 for the water
    // and bit 0 for the default layer.
    EXPECT_EQ(LayerMask::GetMask({"Water", "Default", "Beyond"}), (1 << 20) | 1);
    // The numbers just outside 0 to 31, the range that a 32-bit mask can hold. Each is refused
    // with an error and the name stays unknown.
    for (const int layer : {-1, 32}) {
        LayerMask::NameLayer(layer, "Beyond");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 fmt::format("There is no layer {} to name 'Beyond'", layer)));
    }
    EXPECT_EQ(LayerMask::NameToLayer("Beyond"), -1);
}

// The mask is a function because the cases are built before the test's engine has named its
// layers.
struct MaskCase {
    const char* name;
    int (*mask)();    // read once the test's engine has its layers
    const char* hit;  // nullptr: nothing
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class RayMaskTest : public RayLineTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayMaskTest, OnlyTheMasksLayersAreHit) {
    // One mask goes to both a ray and a thin sphere along the same line, so the two kinds of cast
    // must filter alike.
    const int mask = GetParam().mask();
    const auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::Infinity, mask);
    const auto swept = Physics::SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, Physics::Infinity, mask);
    // Where nothing is expected, both results are empty and the test returns before the lines that
    // read them.
    if (!GetParam().hit) {
        EXPECT_FALSE(hit.has_value());
        EXPECT_FALSE(swept.has_value());
        return;
    }
    ASSERT_TRUE(hit && swept);
    // Compared by name, since a case is built before the colliders of its test exist.
    EXPECT_EQ(hit->collider->gameObject().name(), GetParam().hit);
    EXPECT_EQ(swept->collider->gameObject().name(), GetParam().hit);
}

// With only the default layer the cast passes through the nearer buoy and reaches the pier behind
// it; with both layers the buoy wins by distance. A mask of 0 hits nothing.
INSTANTIATE_TEST_SUITE_P(
    Masks, RayMaskTest,
    ::testing::Values(MaskCase{"AllLayers", [] { return Physics::AllLayers; }, "Buoy"},
                      MaskCase{"Water", [] { return LayerMask::GetMask({"Water"}); }, "Buoy"},
                      MaskCase{"Default", [] { return LayerMask::GetMask({"Default"}); }, "Pier"},
                      MaskCase{"Both",
                               [] {
                                   return LayerMask::GetMask({"Default", "Water"});
                               },
                               "Buoy"},
                      MaskCase{"Other", [] { return LayerMask::GetMask({"UI"}); }, nullptr},
                      MaskCase{"None", [] { return 0; }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayLineTest, TheMaximumDistanceEndsTheRay) {
    // The surface is 4 away, so 3.9 ends short of it and 4.1 reaches it. A maximum of 0 finds
    // nothing; it does not mean unlimited.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 3.9f).has_value());
    ExpectHit(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.1f), buoy, {4, 0, 0}, {-1, 0, 0}, 4);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 0).has_value());
}

TEST_F(RayLineTest, ARayFromInsideAColliderPassesItByAndTriggersAreHit) {
    // The start is the buoy's centre. Its far side at x = 6 is not reported, so the first hit is
    // the pier's face, 9.5 - 5 = 4.5 away.
    ExpectHit(Physics::Raycast({5, 0, 0}, {1, 0, 0}), pier, {9.5f, 0, 0}, {-1, 0, 0}, 4.5f);
    // Turning the buoy into a trigger changes nothing for a ray.
    buoy.isTrigger = true;
    ExpectHit(Physics::Raycast({0, 0, 0}, {1, 0, 0}), buoy, {4, 0, 0}, {-1, 0, 0}, 4);
}

TEST_F(RayLineTest, AColliderSwitchedOnIsSeenWithWhatItWasGivenBeforeTheQuery) {
    SphereCollider& rock = Place("Rock", {2, 0, 0});
    // Set after the collider was added and with no frame in between: the query must see a front at
    // 2 - 1 = 1, not the default radius's 1.5.
    rock.radius = 1;
    ExpectHit(Physics::Raycast({0, 0, 0}, {1, 0, 0}), rock, {1, 0, 0}, {-1, 0, 0}, 1);
}

TEST_F(RayLineTest, ASwitchedOffColliderIsNotHit) {
    // Switching takes effect on the very next query; no physics step is run here.
    buoy.set_enabled(false);
    ExpectHit(Physics::Raycast({0, 0, 0}, {1, 0, 0}), pier, {9.5f, 0, 0}, {-1, 0, 0}, 9.5f);
    buoy.set_enabled(true);
    ExpectHit(Physics::Raycast({0, 0, 0}, {1, 0, 0}), buoy, {4, 0, 0}, {-1, 0, 0}, 4);
}

TEST_F(RayLineTest, TheWorldSeesWhereTheLastPhysicsStepPutAColliderAndItsLayer) {
    // This step fixes the buoy's place and layer in the world. The changes below are invisible to
    // world queries until the next one.
    Frames(1);
    buoy.transform().set_position({5, 10, 0});
    buoy.gameObject().set_layer(LayerMask::NameToLayer("UI"));
    const int water = LayerMask::GetMask({"Water"});
    // Still found at its old place and under its old layer, although the transform and the object
    // already say otherwise.
    ExpectHit(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::Infinity, water), buoy, {4, 0, 0},
              {-1, 0, 0}, 4);

    Frames(1);

    // After the step the old place is empty, so the ray goes on to the pier; the buoy is now found
    // 10 higher and only under its new layer.
    ExpectHit(Physics::Raycast({0, 0, 0}, {1, 0, 0}), pier, {9.5f, 0, 0}, {-1, 0, 0}, 9.5f);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {1, 0, 0}, Physics::Infinity, water).has_value());
    ExpectHit(
        Physics::Raycast({0, 10, 0}, {1, 0, 0}, Physics::Infinity, LayerMask::GetMask({"UI"})),
        buoy, {4, 10, 0}, {-1, 0, 0}, 4);
}

// ---------------------------------------------------------------------------------------------
// Sphere casts

TEST_F(RayLineTest, ASphereCastMeetsTheFirstColliderInItsPath) {
    // Head on: the sphere's front reaches the buoy at 4, its centre at 3.5.
    ExpectHit(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}), buoy, {4, 0, 0}, {-1, 0, 0}, 3.5f);
    // Grazing: centres 1.5 apart when the sphere's centre is at x = 5 - 0.9.
    ExpectHit(Physics::SphereCast({0, 1.2f, 0}, 0.5f, {1, 0, 0}), buoy, {4.4f, 0.8f, 0},
              {-0.6f, 0.8f, 0}, 4.1f);
    // A ray would miss the buoy here; the sphere does not.
    EXPECT_FALSE(Physics::Raycast({0, 1.2f, 0}, {1, 0, 0}).has_value());
    // A sphere cast's distance is how far the centre travels, 3.5 here, not how far away the
    // contact is, so a limit of 3.4 falls short.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 3.4f).has_value());
}

// Centred at 4.5 with radius 0.5, the sphere already touches into the buoy, which spans 4 to 6,
// and so passes it by. Its centre meets the pier's face at 9.5 - 0.5 = 9, after 4.5.
TEST_F(RayLineTest, ASphereCastLeavesOutWhatItOverlapsAtTheStart) {
    ExpectHit(Physics::SphereCast({4.5f, 0, 0}, 0.5f, {1, 0, 0}), pier, {9.5f, 0, 0}, {-1, 0, 0},
              4.5f);
}

// ---------------------------------------------------------------------------------------------
// A ray against one collider

TEST_F(RayLineTest, ARayAgainstOneColliderSeesOnlyThatOne) {
    // The buoy stands in the way but is not consulted. The same limits as in the world apply: a
    // maximum of 9 ends before the face at 9.5.
    ExpectHit(pier.Raycast(Ray({0, 0, 0}, {1, 0, 0}), Physics::Infinity), pier, {9.5f, 0, 0},
              {-1, 0, 0}, 9.5f);
    EXPECT_FALSE(pier.Raycast(Ray({0, 0, 0}, {1, 0, 0}), 9).has_value());
    EXPECT_FALSE(pier.Raycast(Ray({0, 0, 0}, {0, 1, 0}), Physics::Infinity).has_value());
    EXPECT_FALSE(buoy.Raycast(Ray({5, 0, 0}, {1, 0, 0}), Physics::Infinity).has_value())
        << "from inside";
}

// A placement grid's box is flat (it keeps 5 mm of half-thickness); a ray from a camera high
// above meets its top however long the ray is and however far the world's other colliders lie.
TEST_F(PhysicsQueryTest, ARayMeetsAFlatBoxWhateverTheRaysLengthAndTheWorldsSize) {
    // With its centre offset the box covers x from 3 to 12 and z from -10 to -7, and its top is at
    // y = 0.005.
    auto& grid = Place<BoxCollider>("Grid", {3, 0, -10});
    grid.size = {9, 0, 3};
    grid.center = {4.5f, 0, 1.5f};
    // The ray comes down to the top after about 24 units, (21.33 - 0.005) / 0.8876, so even the
    // shortest length below, 30, is enough.
    const Ray ray({15.84155f, 21.331806f, -12.45222f}, {-0.441096f, -0.88755f, 0.133004f});
    const Vector3 top{5.2419f, 0.005f, -9.2561f};
    // The first pass has the grid alone. The far buoys of earlier passes stay, so the world's
    // extent grows from pass to pass.
    for (const float far : {0.0f, 60.0f, 500.0f, 5000.0f}) {
        SCOPED_TRACE(far);
        if (far > 0)
            Place("FarBuoy", {far, 0, far});
        for (const float length : {30.0f, 1000.0f, Physics::Infinity}) {
            SCOPED_TRACE(length);
            // The collider by itself and the whole world must give the same point, within 2 mm.
            const auto alone = grid.Raycast(ray, length);
            ASSERT_TRUE(alone.has_value());
            ExpectNear(alone->point, top, 2e-3f);
            const auto inWorld = Physics::Raycast(ray, length);
            ASSERT_TRUE(inWorld.has_value());
            EXPECT_EQ(inWorld->collider, &grid);
            ExpectNear(inWorld->point, top, 2e-3f);
        }
    }
}

TEST_F(RayLineTest, ARayAgainstOneColliderUsesWhereItStandsNowSwitchedOnOrNot) {
    // No frame follows the move, the turn or the switch-off, so a world query would not answer for
    // this placement. The expected x is 10 - 0.70711 + 0.2 = 9.49289.
    pier.transform().set_position({10, 0, 3});
    pier.transform().set_rotation(Quaternion::AngleAxis(45, Vector3::up()));
    pier.set_enabled(false);
    // Turned 45 degrees, the box points an edge back along the ray, 0.5 sqrt 2 from its centre;
    // a ray 0.2 to its side meets the face beside that edge 0.2 further on.
    ExpectHit(pier.Raycast(Ray({0, 0, 3.2f}, {1, 0, 0}), Physics::Infinity), pier,
              {9.49289f, 0, 3.2f}, {-0.70711f, 0, 0.70711f}, 9.49289f);
}

// ---------------------------------------------------------------------------------------------
// Closest points

struct ClosestCase {
    // Labels the case in the test's name and in failure output.
    const char* name;
    // Called inside the test, when its engine is there to hold the collider.
    std::function<Collider&()> make;
    Vector3 position;
    Vector3 closest;
};

// Names the case in GoogleTest's output, as for the mask cases.
void PrintTo(const ClosestCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosestPointTest : public PhysicsQueryTest,
                         public ::testing::WithParamInterface<ClosestCase> {};

// Outside a shape the answer is the nearest surface point; inside it the position comes back
// unchanged. No step is run before asking, so the collider's present transform must be used.
TEST_P(ClosestPointTest, IsOnTheSurfaceOrThePositionItselfInside) {
    const ClosestCase& c = GetParam();
    ExpectNear(c.make().ClosestPoint(c.position), c.closest);
}

// The offset moves the centre to (2, 2, 3). From (2, 2, 13) the nearest surface point is therefore
// at z = 3 + 2 = 5.
SphereCollider& Ball() {
    auto& sphere = Place("Ball", {1, 2, 3});
    sphere.radius = 2;
    sphere.center = {1, 0, 0};
    return sphere;
}

// The height includes the round caps, so the shape reaches 1.5 from its centre along its axis.
// Direction 1 lies along y and 2 along z.
CapsuleCollider& Pill(int direction) {
    auto& capsule = Place<CapsuleCollider>("Pill", {0, 0, 0});
    capsule.radius = 0.5f;
    capsule.height = 3;
    capsule.direction = direction;
    return capsule;
}

// Half sizes are 1, 2 and 3; the turn is in degrees about y.
BoxCollider& Crate(float turn) {
    auto& box = Place<BoxCollider>("Crate", {0, 0, 0});
    box.size = {2, 4, 6};
    box.transform().set_rotation(Quaternion::AngleAxis(turn, Vector3::up()));
    return box;
}

// An unturned box clamps each coordinate by itself: (5, 5, 1) against half sizes 1, 2 and 3 gives
// (1, 2, 1), where z is already within range and stays.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPointTest,
    ::testing::Values(
        ClosestCase{"SphereOutside", Ball, {2, 2, 13}, {2, 2, 5}},
        ClosestCase{"SphereInside", Ball, {2.5f, 2, 3}, {2.5f, 2, 3}},
        ClosestCase{"SphereScaled",
                    []() -> Collider& {
                        // The scaled ball's centre is at (1 + 3, 2, 3) and its radius is 2 x 3 =
                        // 6, which puts the nearest point at z = 3 + 6 = 9.
                        SphereCollider& ball = Ball();
                        // The largest axis counts: radius 6, centre offset scaled to (3, 0, 0).
                        ball.transform().set_localScale({3, 1, 2});
                        return ball;
                    },
                    {4, 2, 13},
                    {4, 2, 9}},
        ClosestCase{
            "CapsuleSide", []() -> Collider& { return Pill(1); }, {3, 0.5f, 0}, {0.5f, 0.5f, 0}},
        ClosestCase{"CapsuleCap", []() -> Collider& { return Pill(1); }, {0, 5, 0}, {0, 1.5f, 0}},
        ClosestCase{
            "CapsuleAlongZ", []() -> Collider& { return Pill(2); }, {0, 0, -4}, {0, 0, -1.5f}},
        ClosestCase{"CapsuleInside", []() -> Collider& { return Pill(1); }, {0, 1, 0}, {0, 1, 0}},
        ClosestCase{"BoxFace", []() -> Collider& { return Crate(0); }, {5, 1, 1}, {1, 1, 1}},
        ClosestCase{"BoxEdge", []() -> Collider& { return Crate(0); }, {5, 5, 1}, {1, 2, 1}},
        ClosestCase{"BoxCorner", []() -> Collider& { return Crate(0); }, {5, -5, -9}, {1, -2, -3}},
        ClosestCase{
            "BoxInside", []() -> Collider& { return Crate(0); }, {0.5f, 1, -2}, {0.5f, 1, -2}},
        // Turned a quarter about y, the box's 6 lies along x: its face is at x = 3.
        ClosestCase{
            "BoxTurned", []() -> Collider& { return Crate(90); }, {5, 1, 0.5f}, {3, 1, 0.5f}},
        // Turned 45 degrees, its corner (1, 3) comes to x = 2 sqrt 2, z = sqrt 2.
        ClosestCase{"BoxTurnedToACorner",
                    []() -> Collider& { return Crate(45); },
                    {10, 0, 1.41421f},
                    {2.82843f, 0, 1.41421f}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Floors and ground

/// A 10 x 10 square of two triangles on the object's x-z plane, from (0, 0) to (10, 10).
std::shared_ptr<TriangleMesh> FloorMesh() {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    // Both triangles are wound so that their cross product points up, and they share the diagonal
    // from corner 0 to corner 2.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    return mesh;
}

TEST_F(PhysicsQueryTest, ARayFindsATriangleMeshFloor) {
    // The mesh starts at its object's origin, so this floor covers -5 to 5 in x and z at height 1.
    MeshCollider& floor = Place<MeshCollider>("Floor", {-5, 1, -5});
    floor.sharedMesh = FloorMesh();
    Frames(1);

    // The normal faces the side the ray comes from: up for the ray from above, 6 - 1 = 5 away, and
    // down for the one from below, 1 + 3 = 4 away.
    ExpectHit(Physics::Raycast({2, 6, 3}, {0, -1, 0}), floor, {2, 1, 3}, {0, 1, 0}, 5);
    // From below too.
    ExpectHit(Physics::Raycast({2, -3, 3}, {0, 1, 0}), floor, {2, 1, 3}, {0, -1, 0}, 4);
    EXPECT_FALSE(Physics::Raycast({6, 6, 3}, {0, -1, 0}).has_value()) << "past its edge";
}

TEST_F(PhysicsQueryTest, AFallingBodyLandsOnAMeshFloor) {
    Place<MeshCollider>("Floor", {-5, 0, -5}).sharedMesh = FloorMesh();
    SphereCollider& ball = Place("Ball", {0, 3, 0});
    auto& body = ball.gameObject().AddComponent<engine::Rigidbody>();

    // Time enough for the ball to drop 2.5 and settle. Resting on a floor at 0, its centre stays
    // one default radius of 0.5 above it.
    Frames(60);

    EXPECT_NEAR(body.position().y, 0.5f, 1e-2f);
}

TEST_F(PhysicsQueryTest, ARayFindsTheGroundOfAHeightField) {
    // A 10 x 10 patch of height 4 from (100, -1, 50), sampled every 2.5: flat but for a peak of
    // 1 at its middle sample.
    auto data = std::make_shared<TerrainData>();
    // Five samples a side leave four gaps, hence 10 / 4 = 2.5 between samples, and 25 heights in
    // all.
    data->heightmapResolution = 5;
    data->size = {10, 4, 10};
    data->heights.assign(25, 0);
    // Row 2, column 2: 2 x 5 + 2 = 12. Heights are fractions of the size's y, so 1 means 4 above
    // the base at -1, a peak at y = 3.
    data->heights[12] = 1;
    TerrainCollider& ground = Place<TerrainCollider>("Ground", {100, -1, 50});
    ground.terrainData = data;
    Frames(1);

    // Drops a ray from y = 20, so a distance is 20 minus the ground's height: 17 at the peak and
    // 21 on the flat part.
    const auto Down = [](float x, float z) { return Physics::Raycast({x, 20, z}, {0, -1, 0}); };
    ExpectNear(Down(105, 55).value().point, {105, 3, 55});
    EXPECT_NEAR(Down(105, 55).value().distance, 17, 1e-3f);
    // Halfway up the slope to the peak, along the middle row.
    ExpectNear(Down(103.75f, 55).value().point, {103.75f, 1, 55});
    // The same slope along the other axis: midway between the samples at 55 and 57.5 the ground is
    // 2 above its base, at y = 1. Checking both axes covers the way rows and columns are laid out.
    ExpectNear(Down(105, 56.25f).value().point, {105, 1, 56.25f});
    ExpectHit(Down(100.5f, 50.5f), ground, {100.5f, -1, 50.5f}, {0, 1, 0}, 21);
    EXPECT_FALSE(Down(111, 55).has_value()) << "past its edge";
}

// Pairs a builder that puts one unusable shape on an object with a part of the error it must log.
struct BadShapeCase {
    const char* name;
    std::function<void(GameObject&)> build;
    const char* error;
};

// Names the case in GoogleTest's output.
void PrintTo(const BadShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class BadShapeTest : public PhysicsQueryTest, public ::testing::WithParamInterface<BadShapeCase> {};

TEST_P(BadShapeTest, IsReportedOnceAndLeftOut) {
    // The object's name matters, as one expected message quotes it.
    GameObject& object = GameObject::Create("Ground");
    GetParam().build(object);
    // Several steps, so a shape reported again at each one would push the error count past 1.
    Frames(3);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().error)) << GetParam().error;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The mesh and terrain cases span 0 to 10, so this ray would cross them if any part had been
    // put into the world.
    EXPECT_FALSE(Physics::Raycast({5, 5, 5}, {0, -1, 0}).has_value());
    // A collider without a usable shape hands the position back unchanged.
    EXPECT_EQ(object.GetComponent<Collider>()->ClosestPoint({5, 5, 5}), (Vector3{5, 5, 5}));
}

// Vertices and indices are captured by value, because the returned function runs long after this
// call's arguments are gone.
std::function<void(GameObject&)> WithMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    return [vertices, indices](GameObject& object) {
        auto mesh = std::make_shared<TriangleMesh>();
        mesh->vertices = vertices;
        mesh->triangles = indices;
        object.AddComponent<MeshCollider>().sharedMesh = mesh;
    };
}

// The count is given apart from the resolution so that the two can disagree: a resolution of 3
// needs 9 heights, and the case below supplies 8.
std::function<void(GameObject&)> WithHeights(int resolution, std::size_t count) {
    return [resolution, count](GameObject& object) {
        auto data = std::make_shared<TerrainData>();
        data->heightmapResolution = resolution;
        data->size = {10, 1, 10};
        data->heights.assign(count, 0.5f);
        object.AddComponent<TerrainCollider>().terrainData = data;
    };
}

// The same square as the floor mesh. It is defined above the cases because they copy it while they
// are being built.
const std::vector<Vector3> kSquare{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};

// Four vertices allow indices 0 to 3, so 4 is the first one past the end. The expected texts quote
// the offending number, which keeps one fault from passing for another.
INSTANTIATE_TEST_SUITE_P(
    Data, BadShapeTest,
    ::testing::Values(BadShapeCase{"MeshIndexPastItsVertices",
                                   WithMesh(kSquare, {0, 2, 1, 0, 3, 4}),
                                   "the triangle index 4 but 4 vertices"},
                      BadShapeCase{"MeshNegativeIndex", WithMesh(kSquare, {0, -1, 2}),
                                   "the triangle index -1 but 4 vertices"},
                      BadShapeCase{"MeshIndicesNotInThrees", WithMesh(kSquare, {0, 2, 1, 0}),
                                   "its mesh has 4 triangle indices"},
                      BadShapeCase{"MeshWithoutTriangles", WithMesh(kSquare, {}),
                                   "its mesh has 0 triangle indices"},
                      BadShapeCase{"TerrainShortOfHeights", WithHeights(3, 8),
                                   "its 8 heights do not make a 3 x 3 height field"},
                      BadShapeCase{"TerrainOfOneSample", WithHeights(1, 1),
                                   "needs a resolution of at least 2, not 1"},
                      BadShapeCase{"SphereOfNoSize",
                                   [](GameObject& object) {
                                       // The collider is added first and spoiled afterwards, so
                                       // the bad size has to be caught when the shape is built.
                                       object.AddComponent<SphereCollider>().radius =
                                           std::numeric_limits<float>::quiet_NaN();
                                   },
                                   "SphereCollider on 'Ground': its size is not a finite number"},
                      BadShapeCase{"BoxOfEndlessSize",
                                   [](GameObject& object) {
                                       // One endless side is enough to have the whole box left
                                       // out.
                                       object.AddComponent<BoxCollider>().size.x =
                                           std::numeric_limits<float>::infinity();
                                   },
                                   "its size is not a finite number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueryTest, AReplacedMeshIsTakenUpAtTheNextStep) {
    MeshCollider& floor = Place<MeshCollider>("Floor", {-5, 0, -5});
    floor.sharedMesh = FloorMesh();
    Frames(1);
    // Works on a copy: raising the vertices of the mesh in use would change the old floor as well,
    // and the test is about replacing it.
    auto raised = std::make_shared<TriangleMesh>(*floor.sharedMesh);
    for (Vector3& v : raised->vertices)
        v.y = 2;
    floor.sharedMesh = raised;
    // The new mesh is assigned but no step has run, so the world still answers with the old floor
    // at height 0.
    ExpectNear(Physics::Raycast({0, 6, 0}, {0, -1, 0}).value().point, {0, 0, 0});

    Frames(1);

    // One step later the floor is found at height 2.
    ExpectNear(Physics::Raycast({0, 6, 0}, {0, -1, 0}).value().point, {0, 2, 0});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Overlap gathers

namespace {

TEST_F(PhysicsQueryTest, AnOverlapGathersEachTouchingColliderOnceOnTheMasksLayers) {
    auto& inside = Place("Inside", {1, 0, 0});
    auto& grazing = Place("Grazing", {0, 0, 2.45f});  // radius 0.5 reaches to 1.95
    // Its nearest point is 2.6 - 0.5 = 2.1 away, just beyond the query's radius of 2.
    Place("Apart", {0, 0, 2.6f});
    auto& trigger = Place("Trigger", {-1, 0, 0});
    trigger.isTrigger = true;
    auto& box = Place<BoxCollider>("Box", {0, 1.5f, 0});
    // A second collider on the same object: the two are gathered separately, as the query lists
    // colliders and not objects.
    auto& second = inside.gameObject().AddComponent<BoxCollider>();
    auto& water = Place("Water", {0, -1, 0}, "Water");
    // Larger than the six expected. Cutting it to the returned count keeps unused null entries out
    // of the comparison.
    std::vector<Collider*> found(8, nullptr);
    const int count = Physics::OverlapSphereNonAlloc({0, 0, 0}, 2, found);
    found.resize(static_cast<std::size_t>(count));
    EXPECT_THAT(found,
                testing::UnorderedElementsAre(&inside, &second, &grazing, &trigger, &box, &water));
    // The inverted mask takes every layer but the water. The buffer, now six long, is reused for
    // the result.
    const int dry =
        Physics::OverlapSphereNonAlloc({0, 0, 0}, 2, found, ~LayerMask::GetMask({"Water"}));
    EXPECT_EQ(dry, 5);
    // Only the first five entries belong to this query; whatever follows may be left from the one
    // before.
    EXPECT_EQ(std::count(found.begin(), found.begin() + dry, &water), 0);
}

TEST_F(PhysicsQueryTest, AnOverlapStoresNoMoreThanItsBufferHolds) {
    // Seventy balls with centres from x = 0 to 0.69, each within reach of the query below, against
    // a buffer of 64.
    for (int i = 0; i < 70; ++i)
        Place("Crowd", {0.01f * static_cast<float>(i), 0, 0});
    std::vector<Collider*> buffer(64, nullptr);
    // The count returned is what was stored, not how many colliders were touched.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1, buffer), 64);
    // No null is left, so the count matches entries that were really written.
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), nullptr), 0);
    // An empty buffer gives 0, as do a negative radius and a place with nothing near it.
    std::vector<Collider*> none;
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1, none), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, -1, buffer), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({100, 0, 0}, 1, buffer), 0);
}

}  // namespace
