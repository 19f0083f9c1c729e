// Transforms: world placement through the hierarchy, and moving objects between parents.

#include "engine/Probe.h"
#include "engine/core/Math.h"
#include "support/Near.h"

#include <ostream>
#include <string>

namespace {
using namespace enginetests;
using engine::ArgumentException;
using engine::GameObject;
using engine::LogLevel;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using ::testing::ElementsAre;

// Takes Vector3 parameters, so callers can write an expected point as a bare braced list such as
// {2, 2, 3}. The default tolerance leaves room for the rounding that turns and scales bring into
// float results.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    testsupport::ExpectNear(actual, expected, tolerance);
}

// The axis of the turns made with AngleAxis below. A turn of 90 degrees about it takes +x to -z
// and +z to +x, which is where the expected signs come from.
const Vector3 kUp{0, 1, 0};

// A row must satisfy childWorld = parentPosition + parentRotation * (parentScale * childLocal).
// The test also goes backwards through the parent, so no component of parentScale may be zero.
struct PlacementCase {
    const char* name;
    Vector3 parentPosition;
    Quaternion parentRotation;
    Vector3 parentScale;
    Vector3 childLocal;
    Vector3 childWorld;
};

// The engine fixture already is a test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class Placement : public testsupport::EngineTest,
                  public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, AChildsWorldPositionComesThroughItsParent) {
    const PlacementCase& c = GetParam();
    Transform& parent = GameObject::Create("Parent").transform();
    parent.set_localPosition(c.parentPosition);
    parent.set_localRotation(c.parentRotation);
    parent.set_localScale(c.parentScale);
    Transform& child = GameObject::Create("Child", &parent).transform();
    child.set_localPosition(c.childLocal);
    ExpectNear(child.position(), c.childWorld);

    // Setting the world position finds the same local one.
    child.set_localPosition({});
    // The local position was zeroed just before, so the check below cannot pass on the old value.
    // For the last case: {1, 2, 1} - {1, 2, 3} = {0, 0, -2}, turned back to {2, 0, 0}, divided by
    // the scale 2 gives {1, 0, 0}.
    child.set_position(c.childWorld);
    ExpectNear(child.localPosition(), c.childLocal);
}

// The last case shows the order of steps: {1, 0, 0} is scaled to {2, 0, 0}, turned to {0, 0, -2},
// then moved by {1, 2, 3} to {1, 2, 1}. The names become part of the test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Transform, Placement,
    ::testing::Values(
        PlacementCase{
            "Moved", {1, 2, 3}, Quaternion::identity(), Vector3::one(), {1, 0, 0}, {2, 2, 3}},
        PlacementCase{"Turned",
                      {0, 0, 0},
                      Quaternion::AngleAxis(90, kUp),
                      Vector3::one(),
                      {1, 0, 0},
                      {0, 0, -1}},
        PlacementCase{"Scaled", {0, 0, 0}, Quaternion::identity(), {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
        PlacementCase{"MovedTurnedAndScaled",
                      {1, 2, 3},
                      Quaternion::AngleAxis(90, kUp),
                      {2, 2, 2},
                      {1, 0, 0},
                      {1, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two turns of 45 degrees make 90 for b and c. The local x of c is scaled by 1 in b and by 2 in a,
// so it ends 2 units along -z.
TEST_F(EngineFixture, RotationAndScaleCompoundDownTheHierarchy) {
    Transform& a = GameObject::Create("A").transform();
    Transform& b = GameObject::Create("B", &a).transform();
    Transform& c = GameObject::Create("C", &b).transform();
    a.set_localRotation(Quaternion::AngleAxis(45, kUp));
    b.set_localRotation(Quaternion::AngleAxis(45, kUp));
    a.set_localScale({2, 2, 2});
    b.set_localScale({1, 3, 1});
    c.set_localPosition({1, 0, 0});

    ExpectNear(b.rotation() * Vector3{1, 0, 0}, {0, 0, -1});
    // Scales multiply axis by axis: {2 * 1, 2 * 3, 2 * 1}. The 3 on y leaves the position of c
    // alone, because its local y is 0.
    ExpectNear(c.lossyScale(), {2, 6, 2});
    ExpectNear(c.position(), {0, 0, -2});
    EXPECT_EQ(&c.root(), &a);
}

TEST_F(EngineFixture, ReparentingKeepsTheWorldPlacementUnlessToldNotTo) {
    Transform& parent = GameObject::Create("Parent").transform();
    parent.set_localPosition({10, 0, 0});
    parent.set_localRotation(Quaternion::AngleAxis(90, kUp));
    Transform& kept = GameObject::Create("Kept").transform();
    Transform& local = GameObject::Create("Local").transform();
    kept.set_localPosition({1, 2, 3});
    local.set_localPosition({1, 2, 3});

    kept.SetParent(&parent);
    local.SetParent(&parent, /*worldPositionStays=*/false);

    // By default the local values are recomputed to hold the world ones, so the parent's turn must
    // not show in kept's rotation either.
    ExpectNear(kept.position(), {1, 2, 3});
    ExpectNear(kept.rotation() * Vector3{1, 0, 0}, {1, 0, 0});
    ExpectNear(local.localPosition(), {1, 2, 3});
    // With the local values held instead, {1, 2, 3} is turned by the parent to {3, 2, -1} and then
    // moved by 10 along x.
    ExpectNear(local.position(), {10 + 3, 2, -1});

    // Detaching follows the same default as attaching. Only local is left under the parent
    // afterwards.
    kept.SetParent(nullptr);
    EXPECT_EQ(kept.parent(), nullptr);
    ExpectNear(kept.position(), {1, 2, 3});
    EXPECT_EQ(parent.childCount(), 1);
}

TEST_F(EngineFixture, AnObjectCannotMoveUnderItsOwnChild) {
    Transform& a = GameObject::Create("A").transform();
    Transform& b = GameObject::Create("B", &a).transform();
    Transform& c = GameObject::Create("C", &b).transform();
    // This would close a loop a, b, c, a. The call logs an error naming the object and returns
    // without throwing, and the hierarchy must be just as it was.
    a.SetParent(&c);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'A'"));
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    // IsChildOf looks through the whole chain of parents, not just the nearest one: c is under b,
    // which is under a.
    EXPECT_TRUE(c.IsChildOf(a));
    EXPECT_FALSE(a.IsChildOf(c));
}

TEST_F(EngineFixture, ChildrenAreFoundByIndexAndName) {
    Transform& root = GameObject::Create("Root").transform();
    Transform& first = GameObject::Create("First", &root).transform();
    Transform& second = GameObject::Create("Second", &root).transform();
    // A grandchild of root, there to show that neither childCount nor Find goes deeper than one
    // level.
    GameObject::Create("Deep", &first);

    EXPECT_EQ(root.childCount(), 2);
    EXPECT_EQ(&root.GetChild(0), &first);
    EXPECT_EQ(&root.GetChild(1), &second);
    EXPECT_EQ(root.Find("Second"), &second);
    EXPECT_EQ(root.Find("Deep"), nullptr);  // direct children only
    // With two children the valid indices are 0 and 1; one past either end throws rather than
    // returning null.
    EXPECT_THROW(root.GetChild(2), ArgumentException);
    EXPECT_THROW(root.GetChild(-1), ArgumentException);
}

TEST_F(EngineFixture, SiblingsKeepTheirOrderUntilOneIsMovedLast) {
    Transform& root = GameObject::Create("Root").transform();
    Transform& a = GameObject::Create("A", &root).transform();
    Transform& b = GameObject::Create("B", &root).transform();
    Transform& c = GameObject::Create("C", &root).transform();
    Transform& loose = GameObject::Create("Loose").transform();
    EXPECT_EQ(a.GetSiblingIndex(), 0);
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    // Objects without a parent are siblings too, ordered among the roots of the scene: root was
    // made first, loose second, and a, b and c do not count.
    EXPECT_EQ(root.GetSiblingIndex(), 0);
    EXPECT_EQ(loose.GetSiblingIndex(), 1);

    // The others close the gap: a, b, c becomes b, c, a.
    a.SetAsLastSibling();
    EXPECT_EQ(&root.GetChild(0), &b);
    EXPECT_EQ(&root.GetChild(1), &c);
    EXPECT_EQ(&root.GetChild(2), &a);
    EXPECT_EQ(a.GetSiblingIndex(), 2);
    root.SetAsLastSibling();
    EXPECT_EQ(loose.GetSiblingIndex(), 0);
}

TEST_F(EngineFixture, MovingUnderAnInactiveParentTurnsTheObjectOff) {
    Probe& parent = Spawn("Parent");
    Probe& mover = Spawn("Mover");
    Frames(1);
    parent.gameObject().SetActive(false);
    // Drops what the setup and the parent's switching off recorded. ElementsAre matches the whole
    // journal, so a leftover or repeated call would fail the test.
    journal->clear();

    mover.transform().SetParent(&parent.transform());
    EXPECT_FALSE(mover.gameObject().activeInHierarchy());
    mover.transform().SetParent(nullptr);
    EXPECT_TRUE(mover.gameObject().activeInHierarchy());
    EXPECT_THAT(journal->calls, ElementsAre("Mover.OnDisable", "Mover.OnEnable"));
}

TEST_F(EngineFixture, MovingUnderAKeptObjectKeepsTheObjectAcrossLoads) {
    // The next scene builds nothing, so whatever is found after the load was carried over.
    engine.RegisterScene("Next", [] {});
    Probe& keeper = Spawn("Keeper");
    engine::DontDestroyOnLoad(keeper.gameObject());
    Probe& mover = Spawn("Mover");
    Probe& child = Spawn("Child", {}, &mover.transform());
    mover.transform().SetParent(&keeper.transform());
    // The scene changes at once on reparenting, and for the whole subtree: child was never moved
    // itself.
    EXPECT_EQ(child.gameObject().scene(), &engine.keptScene());

    engine.LoadScene("Next");
    Frames(1);
    EXPECT_TRUE(engine::Ref<Probe>(child));
    EXPECT_FALSE(Has("Mover.OnDestroy"));

    // And out again: a root of the kept scene.
    mover.transform().SetParent(nullptr);
    EXPECT_EQ(mover.gameObject().scene(), &engine.keptScene());
    // Keeper and mover are the two roots; child still hangs under mover and is not counted.
    EXPECT_EQ(engine.keptScene().rootObjects().size(), 2u);
}

struct EulerCase {
    const char* name;
    Vector3 degrees;
    Vector3 forward;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EulerCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << c.name;
}

// Quaternion arithmetic needs no running engine, so the plain GoogleTest base is enough.
class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, TurnsAboutZThenXThenYAndReadsBack) {
    const EulerCase& c = GetParam();
    const Quaternion rotation = Quaternion::Euler(c.degrees);
    ExpectNear(rotation * Vector3::forward(), c.forward);
    // The angles read back make the same rotation.
    ExpectNear(Quaternion::Euler(rotation.eulerAngles()) * Vector3::forward(), c.forward);
    // Forward alone would not show a wrong roll about itself, so up is compared as well. Rotated
    // vectors are compared rather than angles, since different angles can describe one rotation,
    // as at a pitch of 90.
    ExpectNear(Quaternion::Euler(rotation.eulerAngles()) * kUp, rotation * kUp);
}

// In the mixed case the roll leaves forward alone, the pitch of 30 gives {0, -0.5, 0.866}, and the
// turn of 200 multiplies 0.866 by its sine and cosine: x -0.296, z -0.814.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerTest,
    ::testing::Values(EulerCase{"None", {0, 0, 0}, {0, 0, 1}},
                      EulerCase{"QuarterTurnAboutY", {0, 90, 0}, {1, 0, 0}},
                      // Pitched down first, then turned: turning about y leaves it pointing down.
                      EulerCase{"PitchThenTurn", {90, 90, 0}, {0, -1, 0}},
                      EulerCase{"Rolled", {0, 0, 45}, {0, 0, 1}},
                      EulerCase{"Mixed", {30, 200, 75}, {-0.29619813f, -0.5f, -0.81379768f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EulerAnglesTest, ReadBackFromZeroUpTo360) {
    ExpectNear(Quaternion::Euler({0, 90, 0}).eulerAngles(), {0, 90, 0});
    // Angles come back in the range from 0 up to 360, so -90 reads as -90 + 360 = 270.
    ExpectNear(Quaternion::Euler({0, -90, 0}).eulerAngles(), {0, 270, 0});
    ExpectNear(Quaternion::Euler({10, 20, 30}).eulerAngles(), {10, 20, 30});
}

}  // namespace
