// Routines and delayed calls: when they resume, when they end, and what a failing one does.

#include "engine/Probe.h"
#include "engine/core/Time.h"

namespace {
using namespace enginetests;
using engine::EndOfFrame;
using engine::Engine;
using engine::LogLevel;
using engine::NextFrame;
using engine::RealSeconds;
using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;
using engine::Seconds;
using engine::Until;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Frames of a quarter second keep game-time sums exact.
constexpr double kQuarter = 0.25;

// Each value selects one kind of awaitable in Waiting, so a single routine body can serve all the
// tables below.
enum class Wait { NextFrame, EndOfFrame, NoSeconds, HalfSecond, HalfRealSecond, Condition };

/// Notes "begin", then "resumed in frame <n>" after each of `rounds` waits.
Routine Waiting(std::shared_ptr<Journal> journal, Wait wait, std::function<bool()> condition,
                FrameToken token, int rounds) {
    // Written ahead of the first wait, so it appears during StartRoutine itself.
    journal->Write("begin");
    for (int i = 0; i < rounds; ++i) {
        switch (wait) {
            case Wait::NextFrame:
                co_await NextFrame{};
                break;
            case Wait::EndOfFrame:
                co_await EndOfFrame{};
                break;
            case Wait::NoSeconds:
                co_await Seconds{0};
                break;
            case Wait::HalfSecond:
                co_await Seconds{0.5};
                break;
            case Wait::HalfRealSecond:
                co_await RealSeconds{0.5};
                break;
            case Wait::Condition:
                // The condition is used only by this wait; tests of the other kinds pass an empty
                // function.
                co_await Until{condition};
                break;
        }
        // The frame number is read after the wait, so the journal records the frame in which the
        // routine was actually resumed.
        journal->Write(fmt::format("resumed in frame {}", engine::Time::frameCount()));
    }
    (void)token;
}

// Has no end of its own: it writes its label once per frame until something stops it. The number
// of labels is therefore the number of frames it survived.
Routine Forever(std::shared_ptr<Journal> journal, std::string label, FrameToken token) {
    for (;;) {
        co_await NextFrame{};
        journal->Write(label);
    }
    (void)token;
}

class RoutineTest : public EngineFixture {
protected:
    // The host is taken through a first frame and the journal is cleared, so each test begins with
    // a component that has already started and with no entries.
    void SetUp() override {
        host = &Spawn("Host");
        Frames(1, kQuarter);
        journal->clear();
    }
    Probe* host = nullptr;
    // The fixture keeps one owner of the token and each routine frame that receives it holds
    // another. FrameFreed can therefore tell whether the routine's frame is gone.
    FrameToken token = std::make_shared<int>();
};

TEST_F(RoutineTest, TheBodyRunsAtOnceUpToItsFirstWait) {
    // StartRoutine returns only after the body has reached its first wait, so "begin" is already
    // in the journal although no frame has run since.
    const RoutineHandle handle =
        host->StartRoutine(Waiting(journal, Wait::NextFrame, {}, token, 1));
    EXPECT_TRUE(handle);
    EXPECT_THAT(journal->calls, ElementsAre("begin"));
}

// ---------------------------------------------------------------------------------------------
// Which frame each wait resumes in.

struct WaitCase {
    const char* name;
    Wait wait;
    float timeScale;
    /// Frames (of a quarter second) after the start in which the routine resumed, over
    /// eight frames.
    std::vector<int> resumedIn;
};

class RoutineWait : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// Each case asks for three waits and is given eight frames. Frames are compared relative to the
// start, since the fixture has already run one.
TEST_P(RoutineWait, ResumesWhenItsWaitIsOver) {
    const WaitCase& c = GetParam();
    engine.set_timeScale(c.timeScale);
    const int startFrame = engine.frameCount();
    // The condition holds from the fifth frame on.
    const auto condition = [this, startFrame] { return engine.frameCount() >= startFrame + 5; };
    host->StartRoutine(Waiting(journal, c.wait, condition, token, 3));
    Frames(8, kQuarter);

    std::vector<std::string> expected{"begin"};
    for (int frame : c.resumedIn)
        expected.push_back(fmt::format("resumed in frame {}", startFrame + frame));
    EXPECT_THAT(Notes(), ::testing::ElementsAreArray(expected));
    // The routine ends after its third resumption, and only then may its frame be freed. With two
    // resumptions or none it is still waiting and must still hold the token.
    EXPECT_EQ(FrameFreed(token), c.resumedIn.size() == 3);
}

// At normal speed a wait of 0.5 s takes two frames of 0.25 s, so the routine resumes in 2, 4 and
// 6. At half speed a frame adds only 0.125 s of game time, so it resumes in 4 and 8 and the third
// wait is left open. A condition that already holds costs one frame per wait: 5, 6, 7.
INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineWait,
    ::testing::Values(WaitCase{"NextFrame", Wait::NextFrame, 1, {1, 2, 3}},
                      WaitCase{"NextFramePaused", Wait::NextFrame, 0, {1, 2, 3}},
                      WaitCase{"EndOfFrame", Wait::EndOfFrame, 1, {1, 2, 3}},
                      WaitCase{"Seconds", Wait::HalfSecond, 1, {2, 4, 6}},
                      WaitCase{"SecondsAtHalfSpeed", Wait::HalfSecond, 0.5f, {4, 8}},
                      WaitCase{"SecondsPaused", Wait::HalfSecond, 0, {}},
                      WaitCase{"RealSeconds", Wait::HalfRealSecond, 1, {2, 4, 6}},
                      WaitCase{"RealSecondsPaused", Wait::HalfRealSecond, 0, {2, 4, 6}},
                      WaitCase{"RealSecondsAtDoubleSpeed", Wait::HalfRealSecond, 2, {2, 4, 6}},
                      WaitCase{"Condition", Wait::Condition, 1, {5, 6, 7}},
                      WaitCase{"ConditionPaused", Wait::Condition, 0, {5, 6, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both routines write the same text in the same frame, so only the position of the entries in the
// journal can tell which wait resumed where.
TEST_F(RoutineTest, WaitsResumeAtTheirPlaceInTheFrame) {
    host->StartRoutine(Waiting(journal, Wait::NextFrame, {}, token, 1));
    host->StartRoutine(Waiting(journal, Wait::EndOfFrame, {}, FrameToken(token), 1));
    journal->clear();
    Frames(1, kQuarter);

    const std::string resumed = fmt::format("resumed in frame {}", engine.frameCount());
    std::vector<int> at;
    for (std::size_t i = 0; i < journal->calls.size(); ++i) {
        if (journal->calls[i] == resumed)
            at.push_back(static_cast<int>(i));
    }
    // The positions are read by index below, so both entries must exist first. The earlier one
    // belongs to the next-frame wait, the later one to the end-of-frame wait.
    ASSERT_EQ(at.size(), 2u);
    EXPECT_LT(IndexOf("Host.Update"), at[0]);  // after the per-frame steps
    EXPECT_LT(at[0], IndexOf("Host.LateUpdate"));
    EXPECT_LT(IndexOf("Host.LateUpdate"), at[1]);  // at the end of the frame
    EXPECT_EQ(at[1], static_cast<int>(journal->calls.size()) - 1);
}

// A resumed routine at once waits for the end of a frame again, while the engine is still handling
// that very step. If the new wait were served in the same pass, all three entries would carry the
// first frame's number.
TEST_F(RoutineTest, AnEndOfFrameWaitInsideTheEndOfFrameStepWaitsForTheNextFrame) {
    host->StartRoutine(Waiting(journal, Wait::EndOfFrame, {}, token, 3));
    Frames(3, kQuarter);
    const int f = engine.frameCount();
    EXPECT_THAT(Entries("resumed"), ElementsAre(fmt::format("resumed in frame {}", f - 2),
                                                fmt::format("resumed in frame {}", f - 1),
                                                fmt::format("resumed in frame {}", f)));
}

// The inner routine is started from a body that the engine is resuming at that moment, so the list
// of routines grows while it is being worked through.
Routine StartsAnother(Probe* owner, std::shared_ptr<Journal> journal, FrameToken token) {
    co_await NextFrame{};
    journal->Write(fmt::format("outer in frame {}", engine::Time::frameCount()));
    owner->StartRoutine(Waiting(journal, Wait::NextFrame, {}, token, 1));
}

TEST_F(RoutineTest, ARoutineStartedByARoutineFirstResumesInTheNextFrame) {
    host->StartRoutine(StartsAnother(host, journal, token));
    const int f = engine.frameCount();
    Frames(3, kQuarter);
    // The inner "begin" follows directly after the outer entry because a body runs at once. Its
    // first wait ends one frame later, in f + 2.
    EXPECT_THAT(Notes(), ElementsAre(fmt::format("outer in frame {}", f + 1), "begin",
                                     fmt::format("resumed in frame {}", f + 2)));
}

struct InStepCase {
    const char* name;
    Wait wait;
};

class RoutineStartedInAStep : public RoutineTest,
                              public ::testing::WithParamInterface<InStepCase> {};

// Routines resume after the per-frame steps, so one started in Update could be picked up again in
// that same frame. It must wait for the next one, even with a wait of zero seconds or a condition
// that already holds.
TEST_P(RoutineStartedInAStep, FirstResumesInTheNextFrameEvenIfItsWaitIsAlreadyOver) {
    const InStepCase& c = GetParam();
    // This is the number of the coming frame, in which the hook starts the routine. The expected
    // resumption is the frame after it.
    const int f = engine.frameCount() + 1;
    host->hooks.update = [this, c](Probe& p) {
        p.hooks.update = nullptr;
        const auto always = [] { return true; };
        p.StartRoutine(Waiting(journal, c.wait, always, token, 1));
    };
    Frames(2, kQuarter);
    EXPECT_THAT(Notes(), ElementsAre("begin", fmt::format("resumed in frame {}", f + 1)));
}

INSTANTIATE_TEST_SUITE_P(Routine, RoutineStartedInAStep,
                         ::testing::Values(InStepCase{"NextFrame", Wait::NextFrame},
                                           InStepCase{"NoSeconds", Wait::NoSeconds},
                                           InStepCase{"HeldCondition", Wait::Condition}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// When routines end.

struct EndCase {
    // A case is an action on the host or on the routine's handle, together with how many more
    // frames the routine may tick.
    const char* name;
    std::function<void(Probe&, RoutineHandle)> end;
    /// Ticks in the three frames after `end`: an object destroyed at the end of the frame
    /// still has that frame.
    std::size_t ticks;
};

class RoutineEnd : public RoutineTest, public ::testing::WithParamInterface<EndCase> {};

// Two ticks are confirmed first, so a count of zero afterwards means that the routine was ended
// and not that it never ran.
TEST_P(RoutineEnd, EndsWithItsObjectOrWhenStopped) {
    const RoutineHandle handle = host->StartRoutine(Forever(journal, "tick", token));
    Frames(2, kQuarter);
    EXPECT_EQ(Entries("tick").size(), 2u);
    journal->clear();

    GetParam().end(*host, handle);
    Frames(3, kQuarter);
    EXPECT_EQ(Entries("tick").size(), GetParam().ticks);
    // Fewer than three ticks means that the routine has ended, and then its frame must be freed
    // too; with all three it is still running and must not be.
    EXPECT_EQ(FrameFreed(token), GetParam().ticks < 3);
}

// Disabling only the component does not end its routines, which is why that case keeps all three
// ticks, whereas deactivating the object ends them at once.
INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineEnd,
    ::testing::Values(
        EndCase{"ObjectDestroyed", [](Probe& p, RoutineHandle) { engine::Destroy(p.gameObject()); },
                1},
        EndCase{"ObjectDestroyedNow",
                [](Probe& p, RoutineHandle) { engine::DestroyImmediate(p.gameObject()); }, 0},
        EndCase{"ComponentDestroyed", [](Probe& p, RoutineHandle) { engine::Destroy(p); }, 1},
        EndCase{"ObjectDeactivated",
                [](Probe& p, RoutineHandle) { p.gameObject().SetActive(false); }, 0},
        EndCase{"ParentDeactivated",
                [](Probe& p, RoutineHandle) {
                    // The host itself is never switched off here. It becomes inactive through its
                    // new parent, and that alone must end the routine.
                    engine::GameObject& parent = engine::GameObject::Create("Parent");
                    p.transform().SetParent(&parent.transform());
                    parent.SetActive(false);
                },
                0},
        EndCase{"DeactivatedAndActivatedAgain",
                [](Probe& p, RoutineHandle) {
                    // Deactivating ends the routine for good; activating the object again within
                    // the same frame does not bring it back.
                    p.gameObject().SetActive(false);
                    p.gameObject().SetActive(true);
                },
                0},
        EndCase{"SceneUnloaded",
                [](Probe&, RoutineHandle) {
                    Engine::Current().RegisterScene("Elsewhere", [] {});
                    // The host goes with its scene before routines resume in the next frame, so
                    // there is not even one more tick.
                    engine::SceneManager::LoadScene("Elsewhere");
                },
                0},
        EndCase{"ObjectKeptAcrossALoad",
                [](Probe& p, RoutineHandle) {
                    // The object is marked before the load is requested, so it survives the change
                    // of scene and its routine goes on ticking.
                    engine::DontDestroyOnLoad(p.gameObject());
                    Engine::Current().RegisterScene("Elsewhere", [] {});
                    engine::SceneManager::LoadScene("Elsewhere");
                },
                3},
        EndCase{"Stopped", [](Probe& p, RoutineHandle h) { p.StopRoutine(h); }, 0},
        EndCase{"AllStopped", [](Probe& p, RoutineHandle) { p.StopAllRoutines(); }, 0},
        EndCase{"ComponentDisabled", [](Probe& p, RoutineHandle) { p.set_enabled(false); }, 3},
        EndCase{"StoppedByAnotherComponent",
                [](Probe& p, RoutineHandle h) {
                    // A handle only stops routines of the component that started it.
                    p.gameObject().AddComponent<engine::Component>().StopRoutine(h);
                },
                3}),
    [](const auto& info) { return std::string(info.param.name); });

// The handle exists only once StartRoutine has returned, which is after the body has run to its
// first wait. It is therefore passed through a shared pointer that the caller fills in and the
// body reads later.
Routine StopsItself(Probe* owner, std::shared_ptr<RoutineHandle> self,
                    std::shared_ptr<Journal> journal, FrameToken token) {
    co_await NextFrame{};
    // Stopping does not cut off the body that is running. It goes on to its next wait and is
    // simply not resumed from there.
    owner->StopRoutine(*self);
    journal->Write("ran on after stopping");
    co_await NextFrame{};
    journal->Write("resumed after stopping");
    (void)token;
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    auto self = std::make_shared<RoutineHandle>();
    *self = host->StartRoutine(StopsItself(host, self, journal, token));
    // Three frames leave one after the second wait would have ended, so a wrong resumption would
    // be in the journal.
    Frames(3, kQuarter);
    EXPECT_THAT(Entries("stopping"), ElementsAre("ran on after stopping"));
    EXPECT_TRUE(FrameFreed(token));
}

Routine DestroysItsObject(Probe* owner, std::shared_ptr<Journal> journal, FrameToken token) {
    co_await NextFrame{};
    // Destroys the object whose component is running this very routine. The routine's frame must
    // not be freed under the running body, and the object must stay readable until the body waits
    // again.
    engine::DestroyImmediate(owner->gameObject());
    journal->Write(fmt::format("still reads '{}'", owner->gameObject().name()));
    co_await NextFrame{};
    journal->Write("resumed after destroying");
    (void)token;
}

TEST_F(RoutineTest, ARoutineCanDestroyItsOwnObject) {
    host->StartRoutine(DestroysItsObject(host, journal, token));
    Frames(3, kQuarter);
    // The name could still be read after the destruction, yet the routine is never resumed and its
    // frame is freed, all without a logged error.
    EXPECT_TRUE(Has("still reads 'Host'"));
    EXPECT_FALSE(Has("resumed after destroying"));
    EXPECT_TRUE(FrameFreed(token));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RoutineTest, StoppingAFinishedOrUnknownRoutineIsHarmless) {
    const RoutineHandle done = host->StartRoutine(Waiting(journal, Wait::NextFrame, {}, token, 1));
    // Two frames let the first routine finish, so its handle is out of date when it is used below.
    Frames(2, kQuarter);
    host->StartRoutine(Forever(journal, "tick", FrameToken(token)));
    // Three handles that match no running routine: a finished one, an empty one and one that
    // StartRoutine never gave out. None of them may hit the routine that is ticking.
    host->StopRoutine(done);
    host->StopRoutine(RoutineHandle{});
    host->StopRoutine(RoutineHandle{12345});
    Frames(2, kQuarter);
    EXPECT_EQ(Entries("tick").size(), 2u);
}

// The refusal shows in three ways: an empty handle, an error naming the component and its object,
// and the release of the coroutine frame, which would otherwise leak.
TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
    host->gameObject().SetActive(false);
    const RoutineHandle handle = host->StartRoutine(Forever(journal, "tick", token));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Probe on 'Host'"));
    EXPECT_TRUE(FrameFreed(token));
    EXPECT_THAT(Notes(), IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Failures.

Routine Fails(std::shared_ptr<Journal> journal, bool atOnce, FrameToken token) {
    journal->Write("begin");
    // The function contains a wait and is therefore a coroutine even when atOnce skips it, so both
    // variants fail as routines and not as plain calls.
    if (!atOnce)
        co_await NextFrame{};
    (void)token;
    throw std::runtime_error("the routine broke");
}

TEST_F(RoutineTest, AnExceptionInARoutineIsLoggedAndTheFrameGoesOn) {
    for (bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "before the first wait" : "after a wait");
        journal->clear();
        log.Clear();
        // The failing routine gets its own token, because the ticking one holds the fixture's
        // token and is still alive when the check is made.
        auto failing = std::make_shared<int>();
        host->StartRoutine(Forever(journal, "tick", token));
        const RoutineHandle handle = host->StartRoutine(Fails(journal, atOnce, failing));
        // The handle is valid even if the body has already failed by the time StartRoutine
        // returns; the caller sees no exception.
        EXPECT_TRUE(handle);
        Frames(2, kQuarter);

        EXPECT_TRUE(log.Contains(LogLevel::Error, "the routine broke"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "routine of enginetests::Probe on 'Host'"));
        // Two frames ran but the failure is reported once, so a broken routine is not resumed and
        // does not fail again.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(FrameFreed(failing));
        // The other routine and the later steps of the frame must not miss a turn because of the
        // failure.
        EXPECT_EQ(Entries("tick").size(), 2u);
        EXPECT_EQ(Entries("Host.LateUpdate").size(), 2u);
        // Ends the ticking routine, or the second pass would find two of them and count four ticks
        // instead of two.
        host->StopAllRoutines();
    }
}

TEST_F(RoutineTest, AFailingConditionIsLogged) {
    // The return type is spelled out because the body only throws and would otherwise be deduced
    // as void.
    const auto condition = []() -> bool { throw std::runtime_error("bad condition"); };
    host->StartRoutine(Waiting(journal, Wait::Condition, condition, token, 1));
    Frames(1, kQuarter);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad condition"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Probe on 'Host'"));
    EXPECT_TRUE(Has("Host.LateUpdate"));
}

struct ConditionCase {
    const char* name;
    std::function<void(Probe&)> act;
};

class ConditionActingOnItsOwner : public RoutineTest,
                                  public ::testing::WithParamInterface<ConditionCase> {};

// The condition ends its own routine while the engine is in the middle of asking it, and then
// answers true. The engine must notice that the routine is gone before acting on that answer, so
// nothing follows "begin".
TEST_P(ConditionActingOnItsOwner, EndsTheRoutineSafely) {
    Probe* owner = host;
    const std::function<void(Probe&)> act = GetParam().act;
    const auto condition = [owner, act] {
        act(*owner);
        return true;
    };
    host->StartRoutine(Waiting(journal, Wait::Condition, condition, token, 1));
    Frames(3, kQuarter);
    EXPECT_THAT(Notes(), ElementsAre("begin"));
    EXPECT_TRUE(FrameFreed(token));
}

INSTANTIATE_TEST_SUITE_P(
    Routine, ConditionActingOnItsOwner,
    ::testing::Values(
        ConditionCase{"DestroysItNow", [](Probe& p) { engine::DestroyImmediate(p.gameObject()); }},
        ConditionCase{"DeactivatesIt", [](Probe& p) { p.gameObject().SetActive(false); }},
        ConditionCase{"StopsItsRoutines", [](Probe& p) { p.StopAllRoutines(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Delayed calls.

class InvokeTest : public RoutineTest {
protected:
    // The name serves both as the key for IsInvoking and CancelInvoke and as the text in the
    // journal, so an entry can be traced back to its call.
    void Call(const std::string& name, float delay) {
        host->Invoke(name, delay, [this, name] {
            journal->Write(fmt::format("{} in frame {}", name, engine::Time::frameCount()));
        });
    }
};

// With frames of 0.25 s, a delay of 0.5 s is over in the second frame and one of 1.0 s in the
// fourth. Six frames are run so that a call that repeated itself would show.
TEST_F(InvokeTest, RunsOnceItsGameTimeDelayHasPassed) {
    const int f = engine.frameCount();
    Call("soon", 0.5f);
    Call("later", 1.0f);
    EXPECT_TRUE(host->IsInvoking("soon"));
    EXPECT_FALSE(host->IsInvoking("never"));
    Frames(6, kQuarter);

    EXPECT_THAT(Entries(" in frame"), ElementsAre(fmt::format("soon in frame {}", f + 2),
                                                  fmt::format("later in frame {}", f + 4)));
    EXPECT_FALSE(host->IsInvoking("soon"));
    EXPECT_FALSE(host->IsInvoking("later"));
}

TEST_F(InvokeTest, RunsAfterThePerFrameStepsAndBeforeTheLateSteps) {
    // Even with no delay the call does not run inside Invoke; it waits for its place in the next
    // frame.
    Call("due", 0);
    Frames(1, kQuarter);
    const std::string due = fmt::format("due in frame {}", engine.frameCount());
    EXPECT_LT(IndexOf("Host.Update"), IndexOf(due));
    EXPECT_LT(IndexOf(due), IndexOf("Host.LateUpdate"));
}

TEST_F(InvokeTest, WaitsWhileTimeIsPaused) {
    Call("paused", 0.5f);
    engine.set_timeScale(0);
    // Eight frames are two seconds of real time, four times the delay, yet no game time passes and
    // the call stays pending.
    Frames(8, kQuarter);
    EXPECT_THAT(Entries(" in frame"), IsEmpty());
    EXPECT_TRUE(host->IsInvoking("paused"));

    engine.set_timeScale(1);
    // Two frames at normal speed supply the full 0.5 s, so nothing was counted while time was
    // paused.
    Frames(2, kQuarter);
    EXPECT_EQ(Entries("paused in frame").size(), 1u);
}

TEST_F(InvokeTest, CancelInvokeByNameCancelsOnlyThatName) {
    Call("keep", 0.25f);
    Call("drop", 0.25f);
    // A second call under the same name, with another delay: cancelling by name has to remove
    // both.
    Call("drop", 0.5f);
    host->CancelInvoke("drop");
    EXPECT_FALSE(host->IsInvoking("drop"));
    EXPECT_TRUE(host->IsInvoking("keep"));
    Frames(3, kQuarter);
    EXPECT_THAT(Entries(" in frame"),
                ElementsAre(fmt::format("keep in frame {}", engine.frameCount() - 2)));
}

TEST_F(InvokeTest, CancelInvokeCancelsAllOfTheComponentsCalls) {
    // A pending call on another component makes sure that cancelling without a name is limited to
    // the host's own calls.
    Probe& other = Spawn("Other");
    other.Invoke("theirs", 0.25f, [this] { journal->Write("theirs ran"); });
    Call("a", 0.25f);
    Call("b", 0.5f);
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking("a"));
    EXPECT_FALSE(host->IsInvoking("b"));
    EXPECT_TRUE(other.IsInvoking("theirs"));
    Frames(3, kQuarter);
    EXPECT_THAT(Entries(" in frame"), IsEmpty());
    EXPECT_TRUE(Has("theirs ran"));
}

TEST_F(InvokeTest, ACallOfADestroyedComponentNeverRuns) {
    Call("orphan", 0.5f);
    engine::Destroy(*host);  // at the end of this frame, before the call is due
    Frames(3, kQuarter);
    Probe& other = Spawn("Other");
    other.Invoke("now", 0.25f, [this] { journal->Write("now ran"); });
    // Here the component goes before any frame has run, in contrast to the host above, which lasts
    // to the end of its frame. In neither case may the pending call run.
    engine::DestroyImmediate(other);
    Frames(2, kQuarter);
    EXPECT_THAT(Notes(), IsEmpty());
}

TEST_F(InvokeTest, ANewComponentInADestroyedOnesMemoryHasNoneOfItsCalls) {
    // Destroyed after this frame's delayed calls, so its call is still listed when its memory
    // is freed at the end of the frame and handed to the next component of its size.
    Call("orphan", 1.0f);
    host->hooks.late = [](Probe& p) { engine::DestroyImmediate(p); };
    Frames(1, kQuarter);
    Probe& newcomer = Spawn("Newcomer");
    // If pending calls were matched by the address of their component alone, the newcomer would
    // appear to own the old one's call.
    EXPECT_FALSE(newcomer.IsInvoking("orphan"));
}

TEST_F(InvokeTest, ACallStartedByACallFirstRunsInTheNextFrame) {
    host->Invoke("outer", 0, [this] {
        journal->Write(fmt::format("outer in frame {}", engine::Time::frameCount()));
        // The inner call is due at once but is added while the due calls are being run. It must
        // wait a frame; otherwise a call that kept scheduling itself with no delay would never let
        // the frame end.
        Call("inner", 0);
    });
    Frames(3, kQuarter);
    const int f = engine.frameCount();
    EXPECT_THAT(Entries(" in frame"), ElementsAre(fmt::format("outer in frame {}", f - 2),
                                                  fmt::format("inner in frame {}", f - 1)));
}

TEST_F(InvokeTest, AFailingCallIsLoggedAndTheOthersRun) {
    // Added before "fine" and due in the same frame, so the failure comes up while another call is
    // still to be run.
    host->Invoke("boom", 0.25f, [] { throw std::runtime_error("delayed call broke"); });
    Call("fine", 0.25f);
    Frames(1, kQuarter);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "delayed call broke"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Probe on 'Host'"));
    EXPECT_EQ(Entries("fine in frame").size(), 1u);
    EXPECT_TRUE(Has("Host.LateUpdate"));
}

}  // namespace
