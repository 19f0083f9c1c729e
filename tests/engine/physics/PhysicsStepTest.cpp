// The physics step: bodies moved by velocity and gravity, trigger entry and exit and collision
// begin found from where the colliders stand, the pairing rules, and what switching colliders on
// and off, destroying them and ignoring pairs does to the contacts.

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"
#include "support/Near.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::Collision;
using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using testsupport::ExpectNear;

/// Writes what its object hears of, with the frame: "enter Other @3", "exit Other @9",
/// "collide Other @5".
class Contacts : public engine::Component {
public:
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
    void OnCollisionEnter(Collision& collision) override {
        // The log line reads the collider through the record's pointer, so the record must still
        // name a collider when this handler runs.
        Write("collide", *collision.collider);
        // Stores a copy, so a test can read the record after the step even if a later handler
        // writes over the one that was delivered.
        collisions.push_back(collision);
    }
    /// The events without their frames.
    std::vector<std::string> heard() const {
        // Cuts each entry at the first " @", so "enter Ball @21" becomes "enter Ball". An object
        // name containing " @" would be cut short as well.
        std::vector<std::string> plain;
        for (const std::string& e : events)
            plain.push_back(e.substr(0, e.find(" @")));
        return plain;
    }

    // Entries stand in the order of delivery, and repeats are kept, so a second entry for the same
    // contact makes an ElementsAre check fail.
    std::vector<std::string> events;
    std::vector<Collision> collisions;

private:
    // The name is read while the event is being delivered, so the entry stays readable after the
    // other object is destroyed. Under Steps the frame number equals the number of physics steps
    // run so far in the test.
    void Write(const char* what, const Collider& other) {
        events.push_back(std::string(what) + " " + other.gameObject().name() + " @" +
                         std::to_string(engine::Time::frameCount()));
    }
};

// None means no Rigidbody at all, which makes the collider static. The other two add one and
// differ in isKinematic.
enum class Body { None, Kinematic, Dynamic };

class PhysicsStepTest : public testsupport::EngineTest {
protected:
    /// Frames of one fixed step each, so each frame has exactly one physics step.
    void Steps(int count) { Frames(count, engine::Engine::kFixedDeltaTime); }

    /// An object at `position` with a collider of type C and a contact log.
    template <class C = SphereCollider>
    C& Place(const std::string& name, Vector3 position, bool trigger = false,
             Body body = Body::None) {
        // The object is in position before its collider and body are added, and no step runs in
        // here, so the first step already sees the finished set-up.
        GameObject& object = GameObject::Create(name);
        object.transform().set_position(position);
        C& collider = object.AddComponent<C>();
        collider.isTrigger = trigger;
        // With Body::None no Rigidbody is added, so BodyOf must not be called on the returned
        // collider.
        if (body != Body::None) {
            auto& rigidbody = object.AddComponent<Rigidbody>();
            rigidbody.isKinematic = body == Body::Kinematic;
            // Gravity is off so that positions follow from the set velocity alone. Tests about
            // falling switch it back on themselves.
            rigidbody.useGravity = false;
        }
        // The log goes on last, so components a test adds later come after it on the object. The
        // Scribbler test relies on that order.
        object.AddComponent<Contacts>();
        return collider;
    }

    // Dereferences without a check: the object must still carry a Contacts, which holds for
    // whatever Place made until a test destroys it.
    static Contacts& LogOf(const Collider& collider) {
        return *collider.gameObject().GetComponent<Contacts>();
    }
    static Rigidbody& BodyOf(const Collider& collider) {
        return *collider.gameObject().GetComponent<Rigidbody>();
    }
};

// ---------------------------------------------------------------------------------------------
// Triggers found from motion

TEST_F(PhysicsStepTest, AMovingBodyEntersATriggerOnceAndLeavesItOnce) {
    SphereCollider& trigger = Place("Gate", {0, 0, 0}, true);
    // The odd 0.05 keeps the ball off the exact touching distance of 1, where rounding could shift
    // an event by a frame. The distance is 1.05 after 20 steps and 0.95 after 21, then 0.95 after
    // 40 and 1.05 after 41.
    SphereCollider& ball = Place("Ball", {-3.05f, 0, 0}, false, Body::Kinematic);
    // 0.1 a step: the spheres first overlap after 21 steps (x = -0.95) and part after 41.
    BodyOf(ball).set_velocity({5, 0, 0});

    // Runs 19 steps past the exit, so a repeated entry or exit would still land in the logs.
    Steps(60);

    EXPECT_THAT(LogOf(trigger).events, ElementsAre("enter Ball @21", "exit Ball @41"));
    EXPECT_THAT(LogOf(ball).events, ElementsAre("enter Gate @21", "exit Gate @41"));
    // 60 steps of 0.1 from -3.05 end at 2.95: a trigger neither stops nor slows the body.
    ExpectNear(BodyOf(ball).position(), {2.95f, 0, 0});
}

TEST_F(PhysicsStepTest, ABodyThatStopsAndGoesEntersATriggerOnceAndLeavesItOnce) {
    SphereCollider& trigger = Place("Gate", {0, 0, 0}, true);
    SphereCollider& ball = Place("Ball", {-3.05f, 0, 0}, false, Body::Kinematic);
    // 0.1 on every odd step and still on every even one: the 21st move (step 41) overlaps
    // and the 41st (step 81) parts.
    for (int step = 1; step <= 120; ++step) {
        // Move n falls on step 2n - 1, so move 21 is step 41. On the still steps in between, such
        // as step 42, the overlap persists without motion and must count neither as an exit nor as
        // a new entry.
        BodyOf(ball).set_velocity(step % 2 == 1 ? Vector3{5, 0, 0} : Vector3{});
        Steps(1);
    }

    EXPECT_THAT(LogOf(trigger).events, ElementsAre("enter Ball @41", "exit Ball @81"));
    EXPECT_THAT(LogOf(ball).events, ElementsAre("enter Gate @41", "exit Gate @81"));
    // 120 steps hold 60 moves of 0.1, the same distance as in the test with steady motion.
    ExpectNear(BodyOf(ball).position(), {2.95f, 0, 0});
}

TEST_F(PhysicsStepTest, AStaticTriggerMovedByItsTransformOntoABodyIsEntered) {
    SphereCollider& trigger = Place("Gate", {10, 0, 0}, true);
    SphereCollider& player = Place("Player", {0, 0, 0}, false, Body::Kinematic);
    // One step with the gate 10 away lets the physics see the pair apart before the transform
    // moves it.
    Steps(1);
    // The trigger has no body and no velocity, so the overlap can be found only by reading its
    // transform again at the next step.
    trigger.transform().set_position({0.5f, 0, 0});

    EXPECT_THAT(LogOf(player).events, IsEmpty()) << "only the next physics step finds it";
    Steps(1);

    EXPECT_THAT(LogOf(player).heard(), ElementsAre("enter Gate"));
}

TEST_F(PhysicsStepTest, NothingMeetsWhileTimeStandsStill) {
    SphereCollider& trigger = Place("Gate", {0, 0, 0}, true);
    Place("Player", {0.5f, 0, 0}, false, Body::Kinematic);
    // At time scale 0 frames still run but gain no scaled time, so no fixed step comes due
    // although the two colliders already overlap.
    engine.set_timeScale(0);

    Frames(5);
    EXPECT_THAT(LogOf(trigger).events, IsEmpty()) << "no fixed step, no physics step";

    engine.set_timeScale(1);
    Frames(1);
    EXPECT_THAT(LogOf(trigger).heard(), ElementsAre("enter Player"));
}

TEST_F(PhysicsStepTest, ABodyMovesOnlyInPhysicsSteps) {
    SphereCollider& ball = Place("Ball", {0, 0, 0}, false, Body::Kinematic);
    BodyOf(ball).set_velocity({1, 0, 0});

    // The 0.03 s hold one whole step of 0.02 s, which moves the ball by 1 * 0.02. The 0.01 s left
    // over must not show in the position, neither as a partial step nor as interpolation.
    Frames(3, 0.01);  // 0.03 s: one fixed step
    EXPECT_FLOAT_EQ(BodyOf(ball).position().x, 0.02f);

    engine.set_timeScale(0);
    Frames(3);
    EXPECT_FLOAT_EQ(BodyOf(ball).position().x, 0.02f);
}

// ---------------------------------------------------------------------------------------------
// Leaving without an exit, entering when switched on

struct LeavingCase {
    // Also becomes the suffix of the test's name, so it must be unique in the suite and made of
    // characters GoogleTest accepts there, with no spaces.
    const char* name;
    std::function<void(Collider& trigger, Collider& player)> leave;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the type. A failure then prints the case's name instead of its raw bytes.
void PrintTo(const LeavingCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter comes in through WithParamInterface because the fixture base is already a test
// class; TestWithParam would bring in a second one.
class LeavingTest : public PhysicsStepTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingTest, AColliderThatGoesRaisesNoExitOnEitherSide) {
    SphereCollider& trigger = Place("Gate", {0, 0, 0}, true);
    SphereCollider& player = Place("Player", {0.5f, 0, 0}, false, Body::Kinematic);
    // Handles: a side that goes may take its log with it.
    const engine::Ref<Contacts> triggerLog = LogOf(trigger);
    const engine::Ref<Contacts> playerLog = LogOf(player);
    Steps(1);
    // The contact has to exist first, otherwise the missing exit checked below would prove
    // nothing.
    ASSERT_THAT(triggerLog->heard(), ElementsAre("enter Player"));

    GetParam().leave(trigger, player);
    // Three steps rather than one, so that an exit arriving late would be caught too.
    Steps(3);

    // A log that went with its object can't be read and is passed over. The last check demands
    // that at least one log survives, so the test can't pass with both comparisons skipped.
    if (triggerLog) {
        EXPECT_THAT(triggerLog->heard(), ElementsAre("enter Player"));
    }
    if (playerLog) {
        EXPECT_THAT(playerLog->heard(), ElementsAre("enter Gate"));
    }
    EXPECT_TRUE(triggerLog || playerLog);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTest,
    ::testing::Values(LeavingCase{"TheTriggerIsSwitchedOff",
                                  [](Collider& t, Collider&) { t.set_enabled(false); }},
                      LeavingCase{"ThePlayersColliderIsSwitchedOff",
                                  [](Collider&, Collider& p) { p.set_enabled(false); }},
                      LeavingCase{"TheTriggersObjectIsDeactivated",
                                  [](Collider& t, Collider&) { t.gameObject().SetActive(false); }},
                      LeavingCase{"TheTriggerIsDestroyed",
                                  [](Collider& t, Collider&) {
                                      // Passes the collider itself as the component to destroy,
                                      // whereas the last case destroys the player's whole object
                                      // and its log with it.
                                      engine::Destroy(static_cast<engine::Component&>(t));
                                  }},
                      LeavingCase{"ThePlayersObjectIsDestroyed",
                                  [](Collider&, Collider& p) {
                                      engine::DestroyImmediate(p.gameObject());
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsStepTest, AColliderSwitchedOnInsideEntersAtTheNextStepAndAgainEachTimeItComesBack) {
    SphereCollider& trigger = Place("Gate", {0, 0, 0}, true);
    SphereCollider& player = Place("Player", {0.5f, 0, 0}, false, Body::Kinematic);
    // Switched off before the first step, so the pair has never met when the collider comes on.
    player.set_enabled(false);
    Steps(2);
    EXPECT_THAT(LogOf(trigger).events, IsEmpty());

    player.set_enabled(true);
    EXPECT_THAT(LogOf(trigger).events, IsEmpty()) << "not before the next step";
    Steps(1);
    EXPECT_THAT(LogOf(trigger).events, ElementsAre("enter Player @3"));

    // The step run while the object is inactive makes the physics forget the contact. Coming back
    // then counts as a new entry, at frame 5, with no exit logged in between.
    player.gameObject().SetActive(false);
    Steps(1);
    player.gameObject().SetActive(true);
    Steps(1);
    EXPECT_THAT(LogOf(trigger).events, ElementsAre("enter Player @3", "enter Player @5"));
}

// ---------------------------------------------------------------------------------------------
// Which pairs hear of each other

struct PairingCase {
    const char* name;
    Body bodyA;
    bool triggerA;
    Body bodyB;
    bool triggerB;
    // Holds the verb as Contacts writes it, "enter" or "collide"; the test appends the other
    // object's name.
    const char* heard;  // by A, empty for nothing
};

void PrintTo(const PairingCase& c, std::ostream* os) {
    *os << c.name;
}

class PairingTest : public PhysicsStepTest, public ::testing::WithParamInterface<PairingCase> {};

// A pair with a trigger in it needs a Rigidbody on at least one side, and a kinematic one is
// enough. A pair of solids needs at least one dynamic body.
TEST_P(PairingTest, TriggersNeedABodyAndCollisionsADynamicOne) {
    const PairingCase& c = GetParam();
    SphereCollider& a = Place("A", {0, 0, 0}, c.triggerA, c.bodyA);
    // The centres are 0.5 apart and the radii add up to 1, so the pair overlaps from the start and
    // no motion is needed.
    SphereCollider& b = Place("B", {0.5f, 0, 0}, c.triggerB, c.bodyB);

    // The second step would expose an event that is raised again while the contact lasts.
    Steps(2);

    const std::string heard = c.heard;
    if (heard.empty()) {
        EXPECT_THAT(LogOf(a).events, IsEmpty());
        EXPECT_THAT(LogOf(b).events, IsEmpty());
    } else {
        // Both sides must hear the same verb, whichever of them carries the body or the trigger
        // flag.
        EXPECT_THAT(LogOf(a).heard(), ElementsAre(heard + " B"));
        EXPECT_THAT(LogOf(b).heard(), ElementsAre(heard + " A"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairingTest,
    ::testing::Values(
        PairingCase{"TwoStaticOnes", Body::None, true, Body::None, false, ""},
        PairingCase{"StaticTriggerKinematicBody", Body::None, true, Body::Kinematic, false,
                    "enter"},
        PairingCase{"KinematicTriggerStaticCollider", Body::Kinematic, true, Body::None, false,
                    "enter"},
        PairingCase{"TwoTriggersOneWithABody", Body::Kinematic, true, Body::None, true, "enter"},
        PairingCase{"DynamicTriggerDynamicBody", Body::Dynamic, true, Body::Dynamic, false,
                    "enter"},
        PairingCase{"StaticAndKinematicSolids", Body::None, false, Body::Kinematic, false, ""},
        PairingCase{"TwoKinematicSolids", Body::Kinematic, false, Body::Kinematic, false, ""},
        PairingCase{"StaticAndDynamicSolids", Body::None, false, Body::Dynamic, false, "collide"},
        PairingCase{"KinematicAndDynamicSolids", Body::Kinematic, false, Body::Dynamic, false,
                    "collide"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsStepTest, ABodyCarriesTheCollidersBelowItWhichNeverTouchEachOther) {
    SphereCollider& trigger = Place("Gate", {3, 0, 0}, true);
    GameObject& cart = GameObject::Create("Cart");
    auto& body = cart.AddComponent<Rigidbody>();
    body.isKinematic = true;
    cart.AddComponent<BoxCollider>();
    cart.AddComponent<Contacts>();
    GameObject& wheel = GameObject::Create("Wheel", &cart.transform());
    wheel.transform().set_localPosition({0.5f, 0, 0});
    // The wheel spans x 0 to 1 and so overlaps the cart's box, which ends at 0.5. As a trigger
    // next to a kinematic body it would be entered if the two did not share that body.
    wheel.AddComponent<SphereCollider>().isTrigger = true;
    wheel.AddComponent<Contacts>();

    Steps(1);
    EXPECT_THAT(wheel.GetComponent<Contacts>()->events, IsEmpty()) << "parts of one body";

    // After one step the wheel's centre is at 1.6, still 1.4 from the gate's. After two it is at
    // 2.7, and the cart's box reaches 2.7, past the gate's near side at 2.5.
    body.set_velocity({55, 0, 0});  // 1.1 a step: both overlap the gate after two
    Steps(1);
    EXPECT_THAT(LogOf(trigger).events, IsEmpty());
    Steps(1);
    // Both entries fall in the same step and their order is left open. The wheel has no Rigidbody
    // of its own and meets the gate through the one on its parent.
    EXPECT_THAT(LogOf(trigger).heard(), UnorderedElementsAre("enter Wheel", "enter Cart"));
}

TEST_F(PhysicsStepTest, ABodyAddedToAStaticColliderMakesItMeetTheTriggerItStandsIn) {
    SphereCollider& trigger = Place("Gate", {0, 0, 0}, true);
    SphereCollider& stone = Place("Stone", {0.5f, 0, 0});
    Steps(1);
    EXPECT_THAT(LogOf(trigger).events, IsEmpty());

    // Nothing moves here. The body alone turns a static pair, which is passed over, into one that
    // counts, so the step must notice a Rigidbody added after the collider.
    stone.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    Steps(1);

    EXPECT_THAT(LogOf(trigger).heard(), ElementsAre("enter Stone"));
}

// ---------------------------------------------------------------------------------------------
// Shapes picked up at the next step

struct GrowthCase {
    // The prefix picks the shape: "Capsule", "Box", or a sphere for anything else. The grow
    // function casts to that shape without a check, so the two must agree when a case is added or
    // renamed.
    const char* name;
    std::function<void(Collider&)> grow;
};

void PrintTo(const GrowthCase& c, std::ostream* os) {
    *os << c.name;
}

class GrowthTest : public PhysicsStepTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(GrowthTest, AColliderThatGrowsIntoATriggerEntersAtTheNextStep) {
    SphereCollider& trigger = Place("Gate", {0, 0, 0}, true);
    // Each shape's far side starts 1 short of the trigger's sphere.
    GameObject& player = GameObject::Create("Player");
    player.transform().set_position({3, 0, 0});
    player.AddComponent<Rigidbody>().isKinematic = true;
    Collider* collider = nullptr;
    const std::string name = GetParam().name;
    if (name.starts_with("Capsule")) {
        auto& capsule = player.AddComponent<CapsuleCollider>();
        // Direction 0 lays the capsule along x, so its height of 3 reaches 1.5 to either side of
        // the centre.
        capsule.direction = 0;
        capsule.height = 3;  // x 1.5 .. 4.5
        collider = &capsule;
    } else if (name.starts_with("Box")) {
        collider = &player.AddComponent<BoxCollider>();  // x 2.5 .. 3.5
        // Moved before the first step, so the box spans x 1.5 to 2.5 and has the same gap of 1 to
        // the gate's edge at 0.5 as the other shapes.
        collider->transform().set_position({2, 0, 0});
    } else {
        auto& sphere = player.AddComponent<SphereCollider>();
        sphere.radius = 1.5f;  // x 1.5 .. 4.5
        collider = &sphere;
    }
    Steps(1);
    ASSERT_THAT(LogOf(trigger).events, IsEmpty());

    GetParam().grow(*collider);
    // Changing a setting raises nothing by itself; the new shape counts from the next step.
    EXPECT_THAT(LogOf(trigger).events, IsEmpty());
    Steps(1);

    EXPECT_THAT(LogOf(trigger).heard(), ElementsAre("enter Player"));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, GrowthTest,
    ::testing::Values(GrowthCase{"SphereRadius",
                                 [](Collider& c) { static_cast<SphereCollider&>(c).radius = 3; }},
                      GrowthCase{"SphereCenter",
                                 [](Collider& c) {
                                     // The offset puts the sphere's centre at x 1.5, so it spans 0
                                     // to 3 while the object stays where it is.
                                     c.center = {-1.5f, 0, 0};
                                 }},
                      GrowthCase{"SphereScale",
                                 [](Collider& c) {
                                     c.transform().set_localScale({2, 2, 2});
                                 }},
                      GrowthCase{"CapsuleHeight",
                                 [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 6; }},
                      GrowthCase{"CapsuleDirection",
                                 [](Collider& c) {
                                     auto& capsule = static_cast<CapsuleCollider&>(c);
                                     capsule.direction = 1;
                                     // Upright, the capsule reaches along x by its radius alone,
                                     // so turning it would draw it away from the gate. A radius of
                                     // 3 brings its near side to x 0.
                                     capsule.radius = 3;
                                 }},
                      GrowthCase{"BoxSize",
                                 [](Collider& c) {
                                     // 4 wide around x 2, the box spans 0 to 4.
                                     static_cast<BoxCollider&>(c).size = {4, 1, 1};
                                 }},
                      GrowthCase{"BoxTurned",
                                 [](Collider& c) {
                                     // Unturned, the box would cover just x 1.9 to 2.1. Turned a
                                     // quarter about y, its 3.4 long side lies along x and reaches
                                     // 0.3, inside the gate's edge at 0.5, so the entry depends on
                                     // the rotation being used.
                                     static_cast<BoxCollider&>(c).size = {0.2f, 0.2f, 3.4f};
                                     c.transform().set_rotation(
                                         engine::Quaternion::AngleAxis(90, Vector3::up()));
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Collisions

TEST_F(PhysicsStepTest, BothSidesOfACollisionHearTheContactAndTheRelativeVelocity) {
    // The centres start 2.05 apart: 1.05 after 5 steps, 0.85 after 6. As before, the odd fraction
    // avoids an exact touch.
    SphereCollider& left = Place("Left", {-1.025f, 0, 0}, false, Body::Dynamic);
    SphereCollider& right = Place("Right", {1.025f, 0, 0}, false, Body::Dynamic);
    BodyOf(left).set_velocity({5, 0, 0});
    BodyOf(right).set_velocity({-5, 0, 0});

    // 0.2 closer a step: they first overlap, by 0.15, after 6 steps.
    Steps(10);

    // The four steps after the impact add no second entry although the spheres stay side by side.
    // The assertion also guards the index 0 used below.
    ASSERT_THAT(LogOf(left).events, ElementsAre("collide Right @6"));
    ASSERT_THAT(LogOf(right).events, ElementsAre("collide Left @6"));
    const Collision& seenByLeft = LogOf(left).collisions[0];
    const Collision& seenByRight = LogOf(right).collisions[0];
    EXPECT_EQ(seenByLeft.collider, &right);
    EXPECT_EQ(seenByRight.collider, &left);
    // The other side's velocity minus one's own, -5 - 5 = -10 for Left, taken before the response
    // stops the bodies.
    EXPECT_EQ(seenByLeft.relativeVelocity, (Vector3{-10, 0, 0}));
    EXPECT_EQ(seenByRight.relativeVelocity, (Vector3{10, 0, 0}));
    ASSERT_EQ(seenByLeft.contacts.size(), 1u);
    ASSERT_EQ(seenByRight.contacts.size(), 1u);
    ExpectNear(seenByLeft.contacts[0].point, {0, 0, 0});
    ExpectNear(seenByRight.contacts[0].point, {0, 0, 0});
    // The normal points from the other collider towards the one that hears of it, so the two sides
    // see opposite signs.
    ExpectNear(seenByLeft.contacts[0].normal, {-1, 0, 0});
    ExpectNear(seenByRight.contacts[0].normal, {1, 0, 0});
    // Pushed apart, each by half, and stopped.
    ExpectNear(BodyOf(left).velocity(), Vector3::zero());
    ExpectNear(BodyOf(right).velocity(), Vector3::zero());
    // The centres end up the sum of the radii apart, so the overlap of 0.15 is gone.
    EXPECT_NEAR(BodyOf(right).position().x - BodyOf(left).position().x, 1, 1e-3f);
}

/// Writes over every collision record it is handed.
class Scribbler : public engine::Component {
public:
    void OnCollisionEnter(Collision& collision) override {
        // A record shared between handlers would now give a null collider to the next Contacts,
        // which dereferences it.
        collision.collider = nullptr;
        // Three contacts instead of one, so a leaked record also fails the check on the count.
        collision.contacts.assign(3, {{9, 9, 9}, {9, 9, 9}});
        collision.relativeVelocity = {99, 99, 99};
    }
};

TEST_F(PhysicsStepTest, EachHandlerHearsItsOwnCollisionWhateverEarlierHandlersDidToTheRecord) {
    // Two pairs meet in the same step, one along x at the origin, one along y at height 10.
    SphereCollider& left = Place("Left", {-1.025f, 0, 0}, false, Body::Dynamic);
    SphereCollider& right = Place("Right", {1.025f, 0, 0}, false, Body::Dynamic);
    // Same gap and closing speed as Left and Right, so both pairs meet in step 6 and the second
    // pair's records are made in the same step as the scribbling on the first's.
    SphereCollider& low = Place("Low", {0, 8.975f, 0}, false, Body::Dynamic);
    SphereCollider& high = Place("High", {0, 11.025f, 0}, false, Body::Dynamic);
    BodyOf(left).set_velocity({5, 0, 0});
    BodyOf(right).set_velocity({-5, 0, 0});
    BodyOf(low).set_velocity({0, 5, 0});
    BodyOf(high).set_velocity({0, -5, 0});
    for (Collider* collider : {&left, &right, &low, &high})
        collider->gameObject().AddComponent<Scribbler>();
    // A second log, added after the Scribbler, so it hears the collision once the record has been
    // written over. The log from Place comes before it.
    Contacts& afterLeft = left.gameObject().AddComponent<Contacts>();

    Steps(10);

    struct Expected {
        const Contacts* log;
        const Collider* other;
        Vector3 point;
        Vector3 normal;
        Vector3 relativeVelocity;
    };
    const Expected cases[] = {
        {&LogOf(left), &right, {0, 0, 0}, {-1, 0, 0}, {-10, 0, 0}},
        {&afterLeft, &right, {0, 0, 0}, {-1, 0, 0}, {-10, 0, 0}},
        {&LogOf(right), &left, {0, 0, 0}, {1, 0, 0}, {10, 0, 0}},
        {&LogOf(low), &high, {0, 10, 0}, {0, -1, 0}, {0, -10, 0}},
        {&LogOf(high), &low, {0, 10, 0}, {0, 1, 0}, {0, 10, 0}},
    };
    for (const Expected& expected : cases) {
        // Adds the other collider's name to any failure inside the loop, since the line number is
        // the same for every row.
        SCOPED_TRACE(expected.other->gameObject().name());
        ASSERT_EQ(expected.log->collisions.size(), 1u);
        const Collision& heard = expected.log->collisions[0];
        EXPECT_EQ(heard.collider, expected.other);
        EXPECT_EQ(heard.relativeVelocity, expected.relativeVelocity);
        ASSERT_EQ(heard.contacts.size(), 1u);
        ExpectNear(heard.contacts[0].point, expected.point);
        ExpectNear(heard.contacts[0].normal, expected.normal);
    }
}

TEST_F(PhysicsStepTest, ADynamicBodyFallsOntoTheFloorAndRestsOnIt) {
    BoxCollider& floor = Place<BoxCollider>("Floor", {0, -0.5f, 0});
    // The floor's top lies at y = -0.5 + 0.5 = 0, so a ball of radius 0.5 rests with its centre at
    // 0.5.
    floor.size = {10, 1, 10};
    SphereCollider& ball = Place("Ball", {0, 2, 0}, false, Body::Dynamic);
    BodyOf(ball).useGravity = true;

    Steps(100);

    // Gravity keeps pulling the resting ball into the floor, yet the lasting contact must count as
    // one collision.
    EXPECT_THAT(LogOf(ball).heard(), ElementsAre("collide Floor"));
    EXPECT_THAT(LogOf(floor).heard(), ElementsAre("collide Ball"));
    EXPECT_NEAR(BodyOf(ball).position().y, 0.5f, 1e-3f);
    // The position alone would not show a fall speed that builds up step by step while the floor
    // holds the ball in place.
    EXPECT_NEAR(BodyOf(ball).velocity().y, 0, 1e-4f);
}

TEST_F(PhysicsStepTest, AProjectileFollowsTheClosedFormArcWithinTheIntegratorsError) {
    // The shell has no collider, so nothing but its velocity and gravity can affect the path.
    GameObject& shell = GameObject::Create("Shell");
    shell.transform().set_position({1, 2, 3});
    auto& body = shell.AddComponent<Rigidbody>();
    const Vector3 launch{3, 10, -2};
    body.set_velocity(launch);
    const float g = -Physics::gravity.y;
    const float dt = engine::Engine::kFixedDeltaTime;

    for (int step = 1; step <= 100; ++step) {
        Steps(1);
        // Computed from the step count instead of summed up, so the expected curve gathers no
        // rounding error of its own.
        const float t = static_cast<float>(step) * dt;
        const Vector3 at = body.position();
        // The step adds gravity to the velocity, then moves by it: each step lands g dt^2 / 2
        // lower than the curve's own chord, so the height lags by g dt t / 2.
        const float lag = g * dt * t / 2;
        const float closedHeight = 2 + launch.y * t - g * t * t / 2;
        EXPECT_NEAR(at.y, closedHeight - lag, 1e-3f) << "step " << step;
        EXPECT_LE(std::abs(at.y - closedHeight), lag + 1e-3f) << "step " << step;
        EXPECT_NEAR(at.x, 1 + launch.x * t, 1e-3f) << "step " << step;
        EXPECT_NEAR(at.z, 3 + launch.z * t, 1e-3f) << "step " << step;
        // The velocity has no lag: n equal additions of g dt give exactly g t, apart from
        // rounding.
        EXPECT_NEAR(body.velocity().y, launch.y - g * t, 1e-3f) << "step " << step;
    }
}

TEST_F(PhysicsStepTest, AKinematicBodyKeepsItsVelocityAndNeverFalls) {
    SphereCollider& ball = Place("Ball", {0, 0, 0}, false, Body::Kinematic);
    // Switched on deliberately: a kinematic body must ignore gravity even when the flag asks for
    // it.
    BodyOf(ball).useGravity = true;
    BodyOf(ball).set_velocity({0, 0, 1});

    Steps(50);

    ExpectNear(BodyOf(ball).position(), {0, 0, 1});
    // Compared exactly, since no step may touch the velocity of a kinematic body.
    EXPECT_EQ(BodyOf(ball).velocity(), (Vector3{0, 0, 1}));
}

// ---------------------------------------------------------------------------------------------
// Ignored pairs

TEST_F(PhysicsStepTest, AnIgnoredPairNeverMeetsUntilItIsUndone) {
    SphereCollider& trigger = Place("Gate", {0, 0, 0}, true);
    SphereCollider& player = Place("Player", {0.5f, 0, 0}, false, Body::Kinematic);
    Place("Other", {-0.5f, 0, 0}, false, Body::Kinematic);
    Physics::IgnoreCollision(trigger, player);

    Steps(2);
    EXPECT_THAT(LogOf(trigger).heard(), ElementsAre("enter Other")) << "others still meet it";

    // Kept while switched off.
    player.set_enabled(false);
    // A step has to run while the collider is off, so that the physics sees it go and come back
    // with the pair still ignored.
    Steps(1);
    player.set_enabled(true);
    Steps(1);
    EXPECT_THAT(LogOf(player).events, IsEmpty());

    // The arguments are swapped compared with the first call: an ignored pair has no order.
    Physics::IgnoreCollision(player, trigger, false);
    Steps(1);
    EXPECT_THAT(LogOf(player).heard(), ElementsAre("enter Gate"));
}

TEST_F(PhysicsStepTest, IgnoringAPairInContactEndsItAndADynamicBodyPassesThrough) {
    BoxCollider& wall = Place<BoxCollider>("Wall", {0, 0, 0});
    SphereCollider& ball = Place("Ball", {-2.05f, 0, 0}, false, Body::Dynamic);
    SphereCollider& gate = Place("Gate", {-2.05f, 0, 0}, true);
    BodyOf(ball).set_velocity({5, 0, 0});
    // The ball moves to -1.95, still inside the gate and well short of the wall, so one pair is in
    // contact and the other is not when both are ignored.
    Steps(1);
    ASSERT_THAT(LogOf(gate).heard(), ElementsAre("enter Ball"));

    Physics::IgnoreCollision(ball, wall);
    Physics::IgnoreCollision(ball, gate);
    Steps(40);

    // Unlike a collider that is switched off, an ignored pair does raise its exit.
    EXPECT_THAT(LogOf(gate).heard(), ElementsAre("enter Ball", "exit Ball"));
    EXPECT_THAT(LogOf(wall).events, IsEmpty());
    // 40 steps of 0.1 from -1.95 end at 2.05. A ball stopped by the wall would stay near x = -1.
    EXPECT_GT(BodyOf(ball).position().x, 1.5f) << "nothing pushed it back";
}

// ---------------------------------------------------------------------------------------------
// Delivery

/// Throws from its trigger entry.
class Thrower : public engine::Component {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("the trap sprang"); }
};

/// Destroys its object's contact log at once when its trigger is entered.
class LogBurner : public engine::Component {
public:
    void OnTriggerEnter(Collider&) override { engine::DestroyImmediate(*GetComponent<Contacts>()); }
};

TEST_F(PhysicsStepTest, EachHandlerIsGuardedAndOneDestroyedByAnEarlierOneIsSkipped) {
    GameObject& trap = GameObject::Create("Trap");
    trap.AddComponent<SphereCollider>().isTrigger = true;
    // The order of these three matters. The Thrower comes first, so its exception could cut off
    // the others, and the LogBurner precedes the log, so the log is gone before its turn.
    trap.AddComponent<Thrower>();
    trap.AddComponent<LogBurner>();
    trap.AddComponent<Contacts>();
    SphereCollider& player = Place("Player", {0.5f, 0, 0}, false, Body::Kinematic);

    Steps(1);

    // The exception must not leave the step; it ends up as an error in the log with its message.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the trap sprang"));
    // Shows that the LogBurner still ran after the Thrower had thrown.
    EXPECT_EQ(trap.GetComponent<Contacts>(), nullptr);
    // The other side of the pair gets its entry despite the exception and the destruction on the
    // trap.
    EXPECT_THAT(LogOf(player).heard(), ElementsAre("enter Trap"));
}

}  // namespace
