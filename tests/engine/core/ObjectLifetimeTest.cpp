// Object lifetime: when handles read as missing, what using a missing one does, the disable and
// destruction steps, and destroying from inside a step.

#include "engine/Probe.h"

namespace {
using namespace enginetests;
using engine::GameObject;
using engine::MissingObjectException;
using engine::Ref;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// A frame of this length is long enough to include a fixed step, so Frames(1, kStep) exercises the
// fixed, per-frame and late steps together.
constexpr double kStep = engine::Engine::kFixedDeltaTime;

// ---------------------------------------------------------------------------------------------
// When a handle reads as missing.

enum class Target { Object, Component };
// AtFrameEnd stands for engine::Destroy, which leaves the target live for the rest of the frame;
// Now stands for engine::DestroyImmediate, which takes effect within the call.
enum class How { AtFrameEnd, Now };

struct MissingCase {
    const char* name;
    Target target;
    How how;
};

class HandleAfterDestroy : public EngineFixture,
                           public ::testing::WithParamInterface<MissingCase> {};

TEST_P(HandleAfterDestroy, ReadsMissingFromTheMomentItsObjectIsDestroyed) {
    const MissingCase& c = GetParam();
    Probe& killer = Spawn("Killer");
    Probe& target = Spawn("Target");
    // The handles are taken while the target is alive. The third is converted from the second, so
    // the test also shows that a base-class handle goes missing together with the handle it was
    // made from.
    const Ref<GameObject> object(target.gameObject());
    const Ref<Probe> component(target);
    const Ref<engine::Component> asComponent(component);
    // This frame gets the start-up steps over with, and clearing the journal afterwards leaves
    // only what the destroying frame writes.
    Frames(1, kStep);
    journal->clear();

    // Maps the case to one of four calls. It runs inside the killer's Update rather than here, so
    // the destruction falls in the middle of a frame.
    const auto destroyTarget = [&] {
        GameObject& o = target.gameObject();
        if (c.target == Target::Object)
            c.how == How::Now ? engine::DestroyImmediate(o) : engine::Destroy(o);
        else
            c.how == How::Now ? engine::DestroyImmediate(target) : engine::Destroy(target);
    };
    // Both flags start as true, so the Now cases can pass only if the hooks really ran and stored
    // false.
    bool liveRightAfter = true;
    bool liveInLateStep = true;
    // The killer was spawned before the target and updates first. That is what lets a missing
    // Target.Update show that an immediate destruction already counts in the frame it happens in.
    killer.hooks.update = [&](Probe&) {
        destroyTarget();
        liveRightAfter = static_cast<bool>(component);
    };
    killer.hooks.late = [&](Probe&) { liveInLateStep = static_cast<bool>(component); };
    Frames(1, kStep);

    const bool now = c.how == How::Now;
    // With Destroy the handle still reads as live right after the call and in the late step of the
    // same frame; with DestroyImmediate it reads as missing at both points.
    EXPECT_EQ(liveRightAfter, !now);
    EXPECT_EQ(liveInLateStep, !now);
    // A component destroyed at once misses the rest of the frame; one destroyed at the end of
    // the frame still gets its steps.
    EXPECT_EQ(Has("Target.Update"), !now);
    EXPECT_EQ(Has("Target.LateUpdate"), !now);

    // From here on the frame is over, so both ways of destroying must give the same answers
    // through the bool test, get() and the comparison with nullptr.
    EXPECT_FALSE(component);
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_TRUE(component == nullptr);
    EXPECT_FALSE(asComponent);
    EXPECT_TRUE(component.Is(&target));  // still stored: it knows what it was made from
    // Destroying only the component leaves its object live, so this handle is missing only in the
    // two Object cases. The object that remains must then no longer offer the component.
    EXPECT_EQ(static_cast<bool>(object), c.target == Target::Component);
    if (object) {
        EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    }
    // The filter text matches both OnDisable and OnDestroy. All four cases expect each of them
    // once, with the disable step first.
    EXPECT_THAT(Entries("Target.OnD"), ElementsAre("Target.OnDisable", "Target.OnDestroy"));
}

INSTANTIATE_TEST_SUITE_P(
    ObjectLifetime, HandleAfterDestroy,
    ::testing::Values(MissingCase{"DestroyObject", Target::Object, How::AtFrameEnd},
                      MissingCase{"DestroyObjectNow", Target::Object, How::Now},
                      MissingCase{"DestroyComponent", Target::Component, How::AtFrameEnd},
                      MissingCase{"DestroyComponentNow", Target::Component, How::Now}),
    [](const auto& info) { return std::string(info.param.name); });

// Each way of reaching through a handle must throw instead of touching the dead object: the arrow,
// the star and Require().
TEST_F(EngineFixture, UsingADestroyedObjectThroughItsHandleThrows) {
    Probe& p = Spawn("Target");
    const Ref<GameObject> object(p.gameObject());
    const Ref<Probe> component(p);
    // An immediate destruction makes the handles read as missing without a frame having to run.
    engine::DestroyImmediate(p.gameObject());

    // The message has to say "destroyed", which tells this case apart from a handle that never
    // referred to anything and reports an "empty reference".
    const auto destroyed = ThrowsMessage<MissingObjectException>(HasSubstr("destroyed"));
    EXPECT_THAT([&] { (void)object->name(); }, destroyed);
    EXPECT_THAT([&] { (void)(*object).name(); }, destroyed);
    EXPECT_THAT([&] { (void)component->Label(); }, destroyed);
    EXPECT_THAT([&] { (void)component.Require(); }, destroyed);
}

// A default-made handle compares equal to nullptr just like a handle to a destroyed object, but
// the exception text names a different cause.
TEST_F(EngineFixture, UsingAnEmptyHandleThrows) {
    const Ref<GameObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_THAT([&] { (void)empty->name(); },
                ThrowsMessage<MissingObjectException>(HasSubstr("empty reference")));
}

// A handle that compared nothing but addresses would come back to life once a new object was
// allocated where the old one had been. Creating eight after freeing eight makes such reuse
// likely.
TEST_F(EngineFixture, AHandleStaysMissingWhenNewObjectsTakeTheDestroyedOnesPlace) {
    std::vector<Ref<GameObject>> old;
    for (int i = 0; i < 8; ++i)
        old.emplace_back(GameObject::Create(fmt::format("Old{}", i)));
    // Each handle is still live when it is dereferenced here, because destroying one of these root
    // objects does not affect the others.
    for (const auto& ref : old)
        engine::DestroyImmediate(*ref);
    Frames(1);  // frees them

    std::vector<Ref<GameObject>> fresh;
    for (int i = 0; i < 8; ++i)
        fresh.emplace_back(GameObject::Create(fmt::format("New{}", i)));

    // Both directions matter: the old handles must stay missing, and the new ones must not be
    // taken for dead because of an earlier object at the same address.
    for (const auto& ref : old)
        EXPECT_FALSE(ref);
    for (const auto& ref : fresh)
        EXPECT_TRUE(ref);
}

// ---------------------------------------------------------------------------------------------
// Disable and destruction steps.

enum class State { Enabled, Disabled, OnInactiveObject };

// The steps are the exact list expected from the destroying frame, in order, so an extra step
// fails a case just as a missing one does.
struct TeardownCase {
    const char* name;
    State state;
    Target target;
    std::vector<std::string> steps;
};

class DestructionSteps : public EngineFixture,
                         public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(DestructionSteps, AComponentThatIsOnIsDisabledBeforeItIsDestroyed) {
    const TeardownCase& c = GetParam();
    Probe& p = Spawn("Target");
    Frames(1, kStep);
    // The component is switched off before the journal is cleared, so the OnDisable caused by that
    // switch is not counted as part of the destruction.
    if (c.state == State::Disabled)
        p.set_enabled(false);
    if (c.state == State::OnInactiveObject)
        p.gameObject().SetActive(false);
    journal->clear();

    if (c.target == Target::Object)
        engine::Destroy(p.gameObject());
    else
        engine::Destroy(p);
    Frames(1, kStep);

    // The filter "Target.O" also matches OnEnable, so a destruction that briefly switched the
    // component on again would fail here.
    EXPECT_THAT(Entries("Target.O"), ::testing::ElementsAreArray(c.steps));
}

// OnDisable is paired with having been on. An enabled component gets OnDisable and then OnDestroy;
// one that is disabled, or sits on an inactive object, has already had its OnDisable and gets
// OnDestroy alone. Whether the object or the component is destroyed makes no difference.
INSTANTIATE_TEST_SUITE_P(
    ObjectLifetime, DestructionSteps,
    ::testing::Values(
        TeardownCase{"EnabledObject",
                     State::Enabled,
                     Target::Object,
                     {"Target.OnDisable", "Target.OnDestroy"}},
        TeardownCase{"EnabledComponent",
                     State::Enabled,
                     Target::Component,
                     {"Target.OnDisable", "Target.OnDestroy"}},
        TeardownCase{"DisabledObject", State::Disabled, Target::Object, {"Target.OnDestroy"}},
        TeardownCase{"DisabledComponent", State::Disabled, Target::Component, {"Target.OnDestroy"}},
        TeardownCase{
            "InactiveObject", State::OnInactiveObject, Target::Object, {"Target.OnDestroy"}},
        TeardownCase{"ComponentOnInactiveObject",
                     State::OnInactiveObject,
                     Target::Component,
                     {"Target.OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Destroying the root of a three-level tree must take the levels below with it and leave the
// unrelated sibling alone.
TEST_F(EngineFixture, DestroyingAParentDestroysItsChildren) {
    Probe& parent = Spawn("Parent");
    Probe& child = Spawn("Child", {}, &parent.transform());
    Probe& grandchild = Spawn("Grandchild", {}, &child.transform());
    Probe& sibling = Spawn("Sibling");
    const std::vector<Ref<Probe>> tree{Ref<Probe>(parent), Ref<Probe>(child),
                                       Ref<Probe>(grandchild)};
    // Every handle into the tree reads as missing before any of its handlers runs.
    const Hook countLive = [&tree](Probe& p) {
        // Counts from 0 to 3 how many handles into the tree still read as live when a handler
        // runs. The result is written under the probe's own label, as in "Parent.sees 0 live".
        int live = 0;
        for (const auto& r : tree)
            live += r ? 1 : 0;
        p.Note(fmt::format("sees {} live", live));
    };
    // The same hook serves both steps, so each of the three probes reports twice: once while being
    // disabled and once while being destroyed.
    for (Probe* p : {&parent, &child, &grandchild})
        p->hooks.disable = p->hooks.destroy = countLive;
    Frames(1, kStep);
    journal->clear();

    engine::Destroy(parent.gameObject());
    Frames(1, kStep);

    // The whole tree is disabled before any of it is destroyed, and each pass goes from parent to
    // child. Destroying one object completely before moving on to the next would give a different
    // order.
    EXPECT_THAT(Entries(".OnD"),
                ElementsAre("Parent.OnDisable", "Child.OnDisable", "Grandchild.OnDisable",
                            "Parent.OnDestroy", "Child.OnDestroy", "Grandchild.OnDestroy"));
    EXPECT_THAT(Entries("sees"), ::testing::Each(HasSubstr("sees 0 live")));
    for (const auto& r : tree)
        EXPECT_FALSE(r);
    // The size is asserted first because the next line reads element 0. Had a child been detached
    // instead of destroyed, it would show up here as a further root.
    ASSERT_EQ(engine.activeScene().rootObjects().size(), 1u);
    EXPECT_EQ(engine.activeScene().rootObjects()[0].get(), &sibling.gameObject());
}

TEST_F(EngineFixture, DestroyingAChildLeavesItsParent) {
    Probe& parent = Spawn("Parent");
    Probe& child = Spawn("Child", {}, &parent.transform());
    engine::Destroy(child.gameObject());
    EXPECT_EQ(parent.transform().childCount(), 1);  // until the end of the frame
    // The frame's end removes the child from the parent's list, so the count drops from 1 to 0
    // while the parent itself stays live.
    Frames(1);

    EXPECT_TRUE(Ref<Probe>(parent));
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_FALSE(Has("Parent.OnDestroy"));
}

TEST_F(EngineFixture, DestroyingAComponentLeavesItsObjectAndTheOtherComponents) {
    Probe& first = Spawn("Thing");
    GameObject& thing = first.gameObject();
    // The second probe gets a label of its own, since both sit on one object and the journal tells
    // them apart by label only.
    Probe& second = thing.AddComponent<Probe>(journal, ProbeHooks{}, "Second");
    engine::Destroy(first);
    Frames(1);

    EXPECT_TRUE(Ref<GameObject>(thing));
    // The lookup has to pass over the destroyed first probe and find the second; the list of all
    // probes must not keep a gap for the first one either.
    EXPECT_EQ(thing.GetComponent<Probe>(), &second);
    EXPECT_THAT(thing.GetComponents<Probe>(), ElementsAre(&second));
    EXPECT_TRUE(Has("Second.Update"));
}

// Mixes requests in an awkward order: two for the end of the frame, one for the component, two
// immediate ones, and one more after the object is already destroyed. Only the first destruction
// that takes effect may run the steps.
TEST_F(EngineFixture, DestroyingTwiceRunsTheDestructionStepsOnce) {
    Probe& p = Spawn("Target");
    engine::Destroy(p.gameObject());
    engine::Destroy(p.gameObject());
    engine::Destroy(p);
    // The later calls can still use p after this one because the memory of a destroyed object is
    // kept until the end of a frame, and no frame runs before the last call.
    engine::DestroyImmediate(p.gameObject());
    engine::DestroyImmediate(p.gameObject());
    engine::Destroy(p.gameObject());
    // The second frame would reveal a leftover request that was carried over and carried out late.
    Frames(2);

    EXPECT_THAT(Entries("OnDestroy"), ElementsAre("Target.OnDestroy"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(EngineFixture, ObjectsDestroyedByDestructionStepsGoInTheSameFrame) {
    // The objects are spawned in the reverse of the order in which they go, because each hook
    // needs a reference to the one it destroys. First destroys the Middle component, whose
    // destruction in turn destroys the Last object.
    Probe& last = Spawn("Last");
    Probe& middle =
        Spawn("Middle", {.destroy = [&last](Probe&) { engine::Destroy(last.gameObject()); }});
    Spawn("First", {.destroy = [&middle](Probe&) { engine::Destroy(middle); }});
    const Ref<Probe> lastRef(last);
    engine::Destroy(*GameObject::Find("First"));
    // One frame has to be enough for the whole chain, so requests made while destruction is being
    // carried out must be picked up before that frame ends.
    Frames(1);

    EXPECT_FALSE(lastRef);
    EXPECT_THAT(Entries("OnDestroy"),
                ElementsAre("First.OnDestroy", "Middle.OnDestroy", "Last.OnDestroy"));
}

TEST_F(EngineFixture, FindSkipsInactiveAndDestroyedObjects) {
    Probe& p = Spawn("Target");
    EXPECT_EQ(GameObject::Find("Target"), &p.gameObject());
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), &p);

    p.gameObject().SetActive(false);
    EXPECT_EQ(GameObject::Find("Target"), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), nullptr);

    // The object is made active again before it is destroyed, so that the misses below come from
    // its destruction and not from its being inactive.
    p.gameObject().SetActive(true);
    engine::DestroyImmediate(p.gameObject());
    EXPECT_EQ(GameObject::Find("Target"), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), nullptr);
}

// Component A destroys itself from its own OnDisable while SetActive is still going through the
// object's components. The walk must cope with the list changing and still reach B, C and the
// child.
TEST_F(EngineFixture, AComponentDestroyedWhileItsObjectIsDeactivatedLeavesTheOthersOff) {
    GameObject& o = GameObject::Create("Thing");
    o.AddComponent<Probe>(
        journal, ProbeHooks{.disable = [](Probe& p) { engine::DestroyImmediate(p); }}, "A");
    o.AddComponent<Probe>(journal, ProbeHooks{}, "B");
    o.AddComponent<Probe>(journal, ProbeHooks{}, "C");
    GameObject::Create("Child", &o.transform()).AddComponent<Probe>(journal);
    Frames(1, kStep);
    journal->clear();

    o.SetActive(false);
    Frames(1, kStep);

    // The whole journal is compared, so a second A.OnDisable, or an Update from the frame after
    // the deactivation, would fail the test as well. A.OnDestroy comes before B.OnDisable because
    // the destruction is immediate.
    EXPECT_THAT(journal->calls, ElementsAre("A.OnDisable", "A.OnDestroy", "B.OnDisable",
                                            "C.OnDisable", "Child.OnDisable"));
    // Only B and C are left to be listed here, and both must read as off.
    for (Probe* p : o.GetComponents<Probe>())
        EXPECT_FALSE(p->isActiveAndEnabled()) << p->Label();
}

// A coroutine keeps its parameters in its own frame, so the token is held for exactly as long as
// that frame exists. This is how the test can tell whether the routine was freed.
engine::Routine Ticking(std::shared_ptr<Journal> journal, std::string label, FrameToken token) {
    for (;;) {
        // The wait comes before the first write, so a label in the journal proves that the routine
        // was resumed in some later step.
        co_await engine::NextFrame{};
        journal->Write(label);
    }
    (void)token;
}

TEST_F(EngineFixture, WhatTheDestructionStepsAddToADyingObjectGoesWithIt) {
    auto token = std::make_shared<int>();
    // Each newcomer starts a routine as it wakes; it must end with the object.
    const std::weak_ptr<int> weak = token;  // only the routines hold the token itself
    const auto startTicking = [this, weak](std::string label) {
        // Awake is used because it runs while the component is being added, so the routine already
        // exists when the destruction of its object carries on.
        return ProbeHooks{.awake = [this, weak, label](Probe& p) {
            p.StartRoutine(Ticking(journal, label + " ticks", weak.lock()));
        }};
    };
    Spawn("Dying", {.disable =
                        [this, startTicking](Probe& p) {
                            // This component arrives when the object is already on its way out,
                            // after the disable step has begun.
                            p.gameObject().AddComponent<Probe>(
                                journal, startTicking("AddedOnDisable"), "AddedOnDisable");
                        },
                    .destroy =
                        [this, startTicking](Probe& p) {
                            // This one arrives even later, during the destroy step, and is
                            // followed by a whole new child object.
                            p.gameObject().AddComponent<Probe>(
                                journal, startTicking("AddedOnDestroy"), "AddedOnDestroy");
                            GameObject::Create("Kid", &p.transform())
                                .AddComponent<Probe>(journal, startTicking("Kid"));
                        }});
    Frames(1, kStep);
    engine::Destroy(*GameObject::Find("Dying"));
    // Three frames give a routine that outlived its object time to tick, and a newcomer that was
    // missed time to show up.
    Frames(3, kStep);

    EXPECT_THAT(Entries("ticks"), ::testing::IsEmpty());
    EXPECT_TRUE(FrameFreed(token));
    for (const char* added : {"AddedOnDisable", "AddedOnDestroy", "Kid"}) {
        // Each newcomer must be destroyed exactly once and, having been on, be disabled before
        // that.
        EXPECT_EQ(Entries(fmt::format("{}.OnDestroy", added)).size(), 1u) << added;
        EXPECT_LT(IndexOf(fmt::format("{}.OnDisable", added)),
                  IndexOf(fmt::format("{}.OnDestroy", added)))
            << added;
    }
    EXPECT_EQ(Entries("Dying.OnDestroy").size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Destroying from inside a step.

struct SelfCase {
    const char* name;
    Target target;
    How how;
};

class DestroyItself : public EngineFixture, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(DestroyItself, InsideItsPerFrameStepIsSafe) {
    const SelfCase& c = GetParam();
    // Before and After are spawned around Self, so they show whether the loop over the components
    // skips or repeats a neighbour when one entry disappears in the middle.
    Spawn("Before");
    Probe& self = Spawn("Self");
    Spawn("After");
    Frames(1, kStep);
    journal->clear();

    // The case is captured by value because the hook is stored in the probe. After the destruction
    // the hook goes on using p, which even in the immediate cases must still be readable.
    self.hooks.update = [c](Probe& p) {
        if (c.target == Target::Object)
            c.how == How::Now ? engine::DestroyImmediate(p.gameObject())
                              : engine::Destroy(p.gameObject());
        else
            c.how == How::Now ? engine::DestroyImmediate(p) : engine::Destroy(p);
        // Its step runs to its end with the object still readable.
        p.Note(fmt::format("still reads '{}' at {}", p.gameObject().name(),
                           p.transform().position().x));
    };
    const Ref<Probe> ref(self);
    Frames(2, kStep);

    EXPECT_FALSE(ref);
    EXPECT_TRUE(Has("Self.still reads 'Self' at 0"));
    // Two frames ran, so each neighbour has two updates. Self has one, whichever way it was
    // destroyed, because even a request for the end of the frame takes effect before the second
    // frame.
    EXPECT_EQ(Entries("Before.Update").size(), 2u);
    EXPECT_EQ(Entries("After.Update").size(), 2u);
    EXPECT_EQ(Entries("Self.OnDestroy").size(), 1u);
    EXPECT_EQ(Entries("Self.Update").size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(ObjectLifetime, DestroyItself,
                         ::testing::Values(SelfCase{"Object", Target::Object, How::AtFrameEnd},
                                           SelfCase{"ObjectNow", Target::Object, How::Now},
                                           SelfCase{"Component", Target::Component,
                                                    How::AtFrameEnd},
                                           SelfCase{"ComponentNow", Target::Component, How::Now}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both hooks ask again for a destruction that is already under way, once immediately and once for
// the end of the frame. Neither request may start the steps anew.
TEST_F(EngineFixture, AnObjectDestroyingItselfInItsDestructionStepIsSafe) {
    Spawn("Self", {.disable = [](Probe& p) { engine::DestroyImmediate(p.gameObject()); },
                   .destroy = [](Probe& p) { engine::Destroy(p.gameObject()); }});
    engine::Destroy(*GameObject::Find("Self"));
    Frames(2);
    // The journal is not cleared in this test, so the OnEnable written when Self was spawned is
    // part of the expected list.
    EXPECT_THAT(Entries("Self.O"),
                ElementsAre("Self.OnEnable", "Self.OnDisable", "Self.OnDestroy"));
}

}  // namespace
