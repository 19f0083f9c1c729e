// The frame: the order of the steps, when first-frame steps run, what happens to things added
// while a list is walked, and how many fixed steps a frame gets.

#include "engine/Probe.h"
#include "engine/core/Time.h"

namespace {
using namespace enginetests;
using engine::GameObject;
using engine::Routine;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Runs whole frames and checks the exact list of steps the engine went through. Probes, spawned
// with optional hooks, write entries such as "X.Awake" into a shared journal; a test typically
// clears the journal, runs frames and compares what was written. Hooks create, enable or destroy
// objects in the middle of a step, and parameterised cases repeat one expectation for several
// places where that can happen. With kStep as the frame length a frame holds exactly one fixed
// step, which keeps the expected lists regular; the fixed-step tests at the end vary the length
// instead.
constexpr double kStep = engine::Engine::kFixedDeltaTime;  // one fixed step per frame

// Parameters are taken by value: a coroutine keeps copies of them in its frame, so the journal and
// the text last through every suspension. A reference could dangle once the caller had returned.
Routine EveryFrame(std::shared_ptr<Journal> journal, std::string entry) {
    for (;;) {
        co_await engine::NextFrame{};
        journal->Write(entry);
    }
}

Routine EveryEndOfFrame(std::shared_ptr<Journal> journal, std::string entry) {
    for (;;) {
        // Resumes after the late updates, where NextFrame resumes between Update and LateUpdate.
        co_await engine::EndOfFrame{};
        journal->Write(entry);
    }
}

// Does its step a single time and ends. The step is held by value, so it outlasts the call that
// started the routine.
Routine NextFrameThen(std::function<void()> step) {
    co_await engine::NextFrame{};
    step();
}

Routine EndOfFrameThen(std::function<void()> step) {
    co_await engine::EndOfFrame{};
    step();
}

using FrameTest = EngineFixture;

TEST_F(FrameTest, EveryStepRunsInItsPlaceWithinOneFrame) {
    // Set between the frames, so that Host gets through the first frame and asks for its own
    // destruction in the second.
    bool destroyHost = false;
    Probe& host =
        Spawn("Host", {.start =
                           [this](Probe& p) {
                               p.StartRoutine(EveryFrame(journal, "Host.routine"));
                               p.StartRoutine(EveryEndOfFrame(journal, "Host.endOfFrame"));
                           },
                       .update =
                           [&destroyHost](Probe& p) {
                               if (destroyHost)
                                   engine::Destroy(p.gameObject());
                           }});
    // Keeps Host through the scene load, so that one frame shows a surviving object beside a new
    // one; Old is not kept and goes with the load.
    engine::DontDestroyOnLoad(host.gameObject());
    Spawn("Old");
    engine.RegisterScene("Level", [this] {
        Spawn("New", {.awake = [this](Probe&) {
                  // The frame number shows that the load happens inside the frame: the counter
                  // already reads 2 when New wakes.
                  journal->Write(fmt::format("frame {}", engine::Time::frameCount()));
              }});
    });
    Frames(1, kStep);
    journal->clear();

    engine.LoadScene("Level");
    destroyHost = true;
    Frames(1, kStep);

    // Host asks for its destruction in Update, yet its routine, late update and end-of-frame
    // routine still run; it goes as the last step. New is created early enough in the frame to get
    // its Start and a full set of steps at once.
    EXPECT_THAT(journal->calls, ElementsAre("Old.OnDisable", "Old.OnDestroy",        // 2 load
                                            "New.Awake", "frame 2", "New.OnEnable",  // 2, time on
                                            "New.Start",                             // 3
                                            "Host.FixedUpdate", "New.FixedUpdate",   // 4
                                            "Host.Update", "New.Update",             // 5
                                            "Host.routine",                          // 6
                                            "Host.LateUpdate", "New.LateUpdate",     // 7
                                            "Host.endOfFrame",                       // 8
                                            "Host.OnDisable", "Host.OnDestroy"));    // 9
}

TEST_F(FrameTest, SceneObjectsAreCreatedAfterTheBuilderInTheOrderItAddedThem) {
    engine.RegisterScene("Level", [this] {
        GameObject& c = GameObject::Create("C");
        // Components are created in the order they were added, not object by object: C2, added to
        // C last, wakes after A and B. None wakes until the builder has returned, so "built" comes
        // first.
        c.AddComponent<Probe>(journal, ProbeHooks{}, "C1");
        Spawn("A");
        Spawn("B", {}, &c.transform());
        c.AddComponent<Probe>(journal, ProbeHooks{}, "C2");
        journal->Write("built");
    });
    const auto loadAndRecord = [this] {
        journal->clear();
        engine.LoadScene("Level");
        Frames(2, kStep);
        return journal->calls;
    };
    const std::vector<std::string> first = loadAndRecord();

    // One "built" entry and two steps for each of four components make nine. The first load has no
    // earlier scene objects to remove, so nothing comes before them.
    EXPECT_THAT(std::vector(first.begin(), first.begin() + 9),
                ElementsAre("built", "C1.Awake", "C1.OnEnable", "A.Awake", "A.OnEnable", "B.Awake",
                            "B.OnEnable", "C2.Awake", "C2.OnEnable"));
    EXPECT_THAT(Entries(".Start"), ElementsAre("C1.Start", "A.Start", "B.Start", "C2.Start"));
    // The leading dot keeps FixedUpdate and LateUpdate out of the selection.
    EXPECT_THAT(Entries(".Update"), ElementsAre("C1.Update", "A.Update", "B.Update", "C2.Update",
                                                "C1.Update", "A.Update", "B.Update", "C2.Update"));
    EXPECT_THAT(Entries(".LateUpdate"),
                ElementsAre("C1.LateUpdate", "A.LateUpdate", "B.LateUpdate", "C2.LateUpdate",
                            "C1.LateUpdate", "A.LateUpdate", "B.LateUpdate", "C2.LateUpdate"));

    // Loading it again gives the same steps in the same order, after the old copy goes.
    std::vector<std::string> second = loadAndRecord();
    // The second load first takes down the old copy; those entries have no counterpart in the
    // first list.
    std::erase_if(second, [](const std::string& e) {
        return e.ends_with(".OnDisable") || e.ends_with(".OnDestroy");
    });
    EXPECT_EQ(second, first);
}

TEST_F(FrameTest, AddingAComponentOutsideASceneLoadRunsItsCreationStepsAtOnce) {
    Spawn("X");
    // No frame has run yet: both steps happen within the Spawn call, while Start waits for the
    // first frame.
    EXPECT_THAT(journal->calls, ElementsAre("X.Awake", "X.OnEnable"));

    journal->clear();
    Frames(2, kStep);
    EXPECT_THAT(journal->calls, ElementsAre("X.Start", "X.FixedUpdate", "X.Update", "X.LateUpdate",
                                            "X.FixedUpdate", "X.Update", "X.LateUpdate"));
}

TEST_F(FrameTest, DisablingStopsTheFrameStepsAndEnablingResumesThemWithoutAnotherStart) {
    Probe& p = Spawn("X");
    Frames(1, kStep);
    journal->clear();

    p.set_enabled(false);
    EXPECT_FALSE(p.isActiveAndEnabled());
    Frames(2, kStep);
    // OnDisable comes from set_enabled itself; the two frames after it add nothing.
    EXPECT_THAT(journal->calls, ElementsAre("X.OnDisable"));

    journal->clear();
    p.set_enabled(true);
    Frames(1, kStep);
    EXPECT_THAT(journal->calls,
                ElementsAre("X.OnEnable", "X.FixedUpdate", "X.Update", "X.LateUpdate"));
}

TEST_F(FrameTest, DeactivatingAParentTurnsOffItsChildrenUntilItIsActiveAgain) {
    Probe& parent = Spawn("Parent");
    Probe& child = Spawn("Child", {}, &parent.transform());
    Frames(1, kStep);
    journal->clear();

    parent.gameObject().SetActive(false);
    EXPECT_THAT(journal->calls, ElementsAre("Parent.OnDisable", "Child.OnDisable"));
    // The child keeps its own flag; it is off only because being active also depends on the
    // parent. That is why switching the parent back on is enough to restore it.
    EXPECT_TRUE(child.gameObject().activeSelf());
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_FALSE(child.isActiveAndEnabled());
    Frames(2, kStep);
    EXPECT_THAT(Entries("Update"), IsEmpty());

    journal->clear();
    parent.gameObject().SetActive(true);
    Frames(1, kStep);
    EXPECT_THAT(
        journal->calls,
        ElementsAre("Parent.OnEnable", "Child.OnEnable", "Parent.FixedUpdate", "Child.FixedUpdate",
                    "Parent.Update", "Child.Update", "Parent.LateUpdate", "Child.LateUpdate"));
}

// ---------------------------------------------------------------------------------------------
// The first-frame step waits for the component to be on.

struct OffCase {
    const char* name;
    // Builds a probe that has been created but is not on. The journal is passed in because the
    // cases are made outside any fixture.
    std::function<Probe&(std::shared_ptr<Journal>)> make;
    std::function<void(Probe&)> turnOn;
};

class StartDeferral : public EngineFixture, public ::testing::WithParamInterface<OffCase> {};

TEST_P(StartDeferral, StartWaitsUntilTheComponentIsFirstOn) {
    Probe& p = GetParam().make(journal);
    Frames(3, kStep);
    // Awake runs even though the component is off; the three frames bring nothing more.
    EXPECT_THAT(journal->calls, ElementsAre("Victim.Awake"));
    EXPECT_FALSE(p.isActiveAndEnabled());

    journal->clear();
    GetParam().turnOn(p);
    EXPECT_THAT(journal->calls, ElementsAre("Victim.OnEnable"));
    Frames(2, kStep);
    // Switching on ran OnEnable at once; Start follows in the next frame, ahead of the fixed step,
    // and is not repeated in the frame after.
    EXPECT_THAT(journal->calls,
                ElementsAre("Victim.OnEnable", "Victim.Start", "Victim.FixedUpdate",
                            "Victim.Update", "Victim.LateUpdate", "Victim.FixedUpdate",
                            "Victim.Update", "Victim.LateUpdate"));
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, StartDeferral,
    ::testing::Values(
        OffCase{"InactiveObject",
                [](std::shared_ptr<Journal> journal) -> Probe& {
                    GameObject& o = GameObject::Create("Victim");
                    o.SetActive(false);
                    return o.AddComponent<Probe>(journal);
                },
                [](Probe& p) { p.gameObject().SetActive(true); }},
        OffCase{"InactiveParent",
                [](std::shared_ptr<Journal> journal) -> Probe& {
                    GameObject& parent = GameObject::Create("Parent");
                    parent.SetActive(false);
                    GameObject& o = GameObject::Create("Victim", &parent.transform());
                    return o.AddComponent<Probe>(journal);
                },
                [](Probe& p) { p.transform().parent()->gameObject().SetActive(true); }},
        OffCase{"DisabledInAwake",
                [](std::shared_ptr<Journal> journal) -> Probe& {
                    GameObject& o = GameObject::Create("Victim");
                    // Awake comes before OnEnable, so disabling the component there means that
                    // OnEnable is not called until turnOn.
                    return o.AddComponent<Probe>(
                        journal, ProbeHooks{.awake = [](Probe& p) { p.set_enabled(false); }});
                },
                [](Probe& p) { p.set_enabled(true); }},
        OffCase{"ActivatedObjectUnderInactiveParent",
                [](std::shared_ptr<Journal> journal) -> Probe& {
                    GameObject& parent = GameObject::Create("Parent");
                    GameObject& o = GameObject::Create("Victim", &parent.transform());
                    o.SetActive(false);
                    parent.SetActive(false);
                    Probe& p = o.AddComponent<Probe>(journal);
                    o.SetActive(true);  // still off: its parent is inactive
                    return p;
                },
                [](Probe& p) { p.transform().parent()->gameObject().SetActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// An object scheduled for destruction never gets its first-frame step.

struct DoomCase {
    const char* name;
    /// Creates "Victim" and arranges its destruction for the coming frame.
    std::function<void(std::shared_ptr<Journal>)> arrange;
};

class StartOfDoomed : public EngineFixture, public ::testing::WithParamInterface<DoomCase> {};

TEST_P(StartOfDoomed, StartNeverRunsForAnObjectScheduledForDestruction) {
    GetParam().arrange(journal);
    // Where Destroy has already been called, the destruction is only scheduled, so the object can
    // still be found.
    GameObject* victim = GameObject::Find("Victim");
    ASSERT_NE(victim, nullptr);
    // A raw pointer would dangle after the frames; the Ref reads as false once the component is
    // destroyed.
    const engine::Ref<Probe> probe(victim->GetComponent<Probe>());

    Frames(2, kStep);

    EXPECT_FALSE(probe);
    // Awake and OnEnable ran at creation. No update entry appears either, so a doomed object gets
    // none of the frame's steps before it goes.
    EXPECT_THAT(Entries("Victim."), ElementsAre("Victim.Awake", "Victim.OnEnable",
                                                "Victim.OnDisable", "Victim.OnDestroy"));
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, StartOfDoomed,
    ::testing::Values(DoomCase{"DestroyedObject",
                               [](std::shared_ptr<Journal> journal) {
                                   GameObject& o = GameObject::Create("Victim");
                                   o.AddComponent<Probe>(journal);
                                   engine::Destroy(o);
                               }},
                      DoomCase{"DestroyedComponent",
                               [](std::shared_ptr<Journal> journal) {
                                   GameObject& o = GameObject::Create("Victim");
                                   engine::Destroy(o.AddComponent<Probe>(journal));
                               }},
                      DoomCase{"DestroyedParent",
                               [](std::shared_ptr<Journal> journal) {
                                   GameObject& parent = GameObject::Create("Parent");
                                   GameObject& o =
                                       GameObject::Create("Victim", &parent.transform());
                                   o.AddComponent<Probe>(journal);
                                   engine::Destroy(parent);
                               }},
                      DoomCase{"DestroyedByAnEarlierStart",
                               [](std::shared_ptr<Journal> journal) {
                                   GameObject& killer = GameObject::Create("Killer");
                                   // Killer is created first, so its Start runs before Victim's.
                                   // The other way round, Victim would have started already.
                                   killer.AddComponent<Probe>(
                                       journal, ProbeHooks{.start = [](Probe&) {
                                           engine::Destroy(*GameObject::Find("Victim"));
                                       }});
                                   GameObject::Create("Victim").AddComponent<Probe>(journal);
                               }},
                      DoomCase{"KeptAfterBeingScheduled",
                               [](std::shared_ptr<Journal> journal) {
                                   GameObject& o = GameObject::Create("Victim");
                                   o.AddComponent<Probe>(journal);
                                   engine::Destroy(o);
                                   // Keeping an object through scene loads does not call off a
                                   // destruction already asked for.
                                   engine::DontDestroyOnLoad(o);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Anything added while a list is walked is first handled in the next frame.

struct WalkCase {
    const char* name;
    /// Arranges for `spawn` to be called once during the coming frame, from the spawner.
    std::function<void(Probe& spawner, std::function<void()> spawn)> arm;
};

std::function<void(Probe&)> Once(std::function<void()> f) {
    // Copying a std::function copies what it holds, so the flag sits behind a shared pointer; with
    // a plain captured bool each copy could run f once.
    auto done = std::make_shared<bool>(false);
    return [f = std::move(f), done](Probe&) {
        // Sets the flag and reads its old value before f runs, so a call made from within f does
        // nothing.
        if (!std::exchange(*done, true))
            f();
    };
}

class AddedDuringWalk : public EngineFixture, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(AddedDuringWalk, IsFirstHandledInTheNextFrame) {
    Probe& spawner = Spawn("Spawner");
    // Takes the spawner past its own Start, so the next frame holds the step under test without
    // the spawner's first-frame step.
    Frames(1, kStep);
    GetParam().arm(spawner, [this] { Spawn("Newcomer"); });
    journal->clear();

    Frames(1, kStep);
    // The newcomer wakes inside the walk that created it but gets no later step of that frame:
    // spawned in FixedUpdate, it still has no Update or LateUpdate.
    EXPECT_THAT(Entries("Newcomer."), ElementsAre("Newcomer.Awake", "Newcomer.OnEnable"));

    journal->clear();
    Frames(1, kStep);
    EXPECT_THAT(Entries("Newcomer."), ElementsAre("Newcomer.Start", "Newcomer.FixedUpdate",
                                                  "Newcomer.Update", "Newcomer.LateUpdate"));
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, AddedDuringWalk,
                         ::testing::Values(
                             WalkCase{"FixedStep",
                                      [](Probe& spawner, std::function<void()> spawn) {
                                          spawner.hooks.fixed = Once(std::move(spawn));
                                      }},
                             WalkCase{"PerFrameStep",
                                      [](Probe& spawner, std::function<void()> spawn) {
                                          spawner.hooks.update = Once(std::move(spawn));
                                      }},
                             WalkCase{"LateStep",
                                      [](Probe& spawner, std::function<void()> spawn) {
                                          spawner.hooks.late = Once(std::move(spawn));
                                      }},
                             WalkCase{"Routine",
                                      [](Probe& spawner, std::function<void()> spawn) {
                                          spawner.StartRoutine(NextFrameThen(std::move(spawn)));
                                      }},
                             WalkCase{"EndOfFrameRoutine",
                                      [](Probe& spawner, std::function<void()> spawn) {
                                          spawner.StartRoutine(EndOfFrameThen(std::move(spawn)));
                                      }},
                             WalkCase{"DelayedCall",
                                      [](Probe& spawner, std::function<void()> spawn) {
                                          // A delay of 0 still leaves the call to the coming
                                          // frame; run at once, its entries would be cleared
                                          // before the check.
                                          spawner.Invoke("spawn", 0, std::move(spawn));
                                      }},
                             WalkCase{"DestructionStep",
                                      [](Probe& spawner, std::function<void()> spawn) {
                                          // The hook alone would not fire in this frame; the
                                          // spawner is also marked for destruction, which takes
                                          // place at the end of the frame and runs it.
                                          spawner.hooks.destroy = Once(std::move(spawn));
                                          engine::Destroy(spawner.gameObject());
                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, AComponentAddedInAnotherFirstFrameStepStartsNextFrame) {
    Spawn("Spawner", {.start = Once([this] { Spawn("Newcomer"); })});
    Frames(1, kStep);
    EXPECT_THAT(Entries("Newcomer."), ElementsAre("Newcomer.Awake", "Newcomer.OnEnable"));

    journal->clear();
    Frames(1, kStep);
    EXPECT_THAT(Entries("Newcomer."), ElementsAre("Newcomer.Start", "Newcomer.FixedUpdate",
                                                  "Newcomer.Update", "Newcomer.LateUpdate"));
}

TEST_F(FrameTest, AComponentEnabledDuringTheWalkFirstUpdatesNextFrame) {
    Probe& sleeper = Spawn("Sleeper");
    // Calls set_enabled in each of its updates; on a component that is already enabled this does
    // nothing, so the last frame shows no second OnEnable.
    Spawn("Waker", {.update = [&sleeper](Probe&) { sleeper.set_enabled(true); }});
    Frames(1, kStep);
    sleeper.set_enabled(false);
    journal->clear();

    Frames(1, kStep);
    EXPECT_TRUE(Has("Sleeper.OnEnable"));
    EXPECT_FALSE(Has("Sleeper.Update"));

    journal->clear();
    Frames(1, kStep);
    EXPECT_THAT(Entries("Sleeper."),
                ElementsAre("Sleeper.FixedUpdate", "Sleeper.Update", "Sleeper.LateUpdate"));
}

// ---------------------------------------------------------------------------------------------
// Fixed steps.

/// Counts its fixed steps and, once a frame, how many it got since the last frame.
class FixedCounter : public engine::Component {
public:
    void FixedUpdate() override {
        ++m_Fixed;
        // Within a fixed step deltaTime reads as the length of the step, not of the frame.
        fixedDeltas.push_back(engine::Time::deltaTime());
    }
    void Update() override {
        // The fixed steps come before Update in a frame, so the count here belongs to the current
        // frame; setting it to 0 starts the next.
        perFrame.push_back(m_Fixed);
        m_Fixed = 0;
        frameDeltas.push_back(engine::Time::deltaTime());
    }
    std::vector<int> perFrame;
    std::vector<float> fixedDeltas;
    std::vector<float> frameDeltas;

private:
    int m_Fixed = 0;
};

struct FixedCase {
    const char* name;
    float timeScale;
    std::vector<double> frames;
    std::vector<int> stepsPerFrame;
};

class FixedSteps : public testsupport::EngineTest,
                   public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSteps, CountPerFrameFromTheAccumulatedGameTime) {
    auto& counter = GameObject::Create("Counter").AddComponent<FixedCounter>();
    engine.set_timeScale(GetParam().timeScale);
    for (double frame : GetParam().frames)
        engine.Step(frame);

    EXPECT_THAT(counter.perFrame, ElementsAreArray(GetParam().stepsPerFrame));
    // Time scale changes how many fixed steps a frame gets, not how long a step is.
    for (float dt : counter.fixedDeltas)
        EXPECT_FLOAT_EQ(dt, engine::Engine::kFixedDeltaTime);
    // The frame's own delta follows the scale and is not cut by the cap on steps: the one-second
    // frame reports 1.0 though it gets 8 steps.
    for (std::size_t i = 0; i < counter.frameDeltas.size(); ++i)
        EXPECT_FLOAT_EQ(counter.frameDeltas[i],
                        static_cast<float>(GetParam().frames[i] * GetParam().timeScale));
}

constexpr double kThirtieth = 1.0 / 30.0;

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, FixedSteps,
    ::testing::Values(
        FixedCase{"OnePerFrame", 1, {0.02, 0.02, 0.02, 0.02}, {1, 1, 1, 1}},
        FixedCase{"HalfAStepPerFrame", 1, {0.01, 0.01, 0.01, 0.01}, {0, 1, 0, 1}},
        FixedCase{"ThirtyFramesASecond",
                  1,
                  {kThirtieth, kThirtieth, kThirtieth, kThirtieth, kThirtieth, kThirtieth},
                  {1, 2, 2, 1, 2, 2}},
        FixedCase{"DoubleSpeed", 2, {kThirtieth, kThirtieth, kThirtieth}, {3, 3, 4}},
        FixedCase{"Paused", 0, {kThirtieth, kThirtieth, kThirtieth}, {0, 0, 0}},
        FixedCase{"LongFrameIsCappedAndDropsTheRest", 1, {1.0, kThirtieth, kThirtieth}, {8, 1, 2}},
        FixedCase{"FrameJustOverTheCapKeepsItsRemainder", 1, {0.17, kThirtieth}, {8, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
