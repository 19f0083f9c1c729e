// Failures never stop the game: a throwing step is logged naming its object and component,
// and the frame goes on. Also the log itself.

#include "engine/Probe.h"
#include "engine/core/Log.h"

namespace {
using namespace enginetests;
using engine::GameObject;
using engine::Log;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs frames in which one component step throws, then reads two records: the captured log for the
// error lines, and the probes' journal for the steps that still ran. The later tests call the
// guard and the log directly, without a scene. Log sinks are registered through static calls and
// outlive the function that adds them, so the tests here take out by id every sink they add.
constexpr double kStep = engine::Engine::kFixedDeltaTime;

/// Throws from one chosen step.
class Thrower : public engine::Component {
public:
    explicit Thrower(std::string step) : m_Step(std::move(step)) {}
    void Awake() override { Throw("Awake"); }
    void OnEnable() override { Throw("OnEnable"); }
    void Start() override { Throw("Start"); }
    void FixedUpdate() override { Throw("FixedUpdate"); }
    void Update() override { Throw("Update"); }
    void LateUpdate() override { Throw("LateUpdate"); }
    void OnDisable() override { Throw("OnDisable"); }
    void OnDestroy() override { Throw("OnDestroy"); }

private:
    // Each override passes its own name, so just the step chosen in the constructor throws and the
    // other seven do nothing.
    void Throw(const char* step) {
        // Compares the whole text, as m_Step is a std::string; "Update" therefore does not also
        // set off FixedUpdate or LateUpdate.
        if (m_Step == step)
            throw engine::InvalidOperationException(fmt::format("{} went wrong", step));
    }
    std::string m_Step;
};

class FailingStep : public EngineFixture, public ::testing::WithParamInterface<const char*> {
protected:
    /// True when one error line holds every part.
    bool LoggedError(std::initializer_list<std::string> parts) const {
        // The parts must all be in the same entry, in any order; parts spread over two error lines
        // do not count.
        for (const auto& e : log.entries()) {
            if (e.level == LogLevel::Error &&
                std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
                    return e.text.find(part) != std::string::npos;
                }))
                return true;
        }
        return false;
    }
};

// The failing component has a sibling on its own object and a probe on an object created before
// and after it, so a failure that cut short any of these would show in the journal.
TEST_P(FailingStep, IsLoggedNamingTheObjectAndComponentAndTheFrameGoesOn) {
    const std::string step = GetParam();
    Spawn("Before");
    GameObject& bad = GameObject::Create("Bad");
    bad.AddComponent<Thrower>(step);
    bad.AddComponent<Probe>(journal, ProbeHooks{}, "Sibling");
    Spawn("After");
    Frames(2, kStep);
    // Destruction is deferred: the object still gets its updates in the third frame, which is why
    // Sibling is expected to have three of them, and its OnDisable and OnDestroy follow.
    engine::Destroy(bad);
    Frames(1, kStep);

    EXPECT_TRUE(LoggedError({step + " of ", "Thrower on 'Bad'", step + " went wrong"}))
        << (log.entries().empty() ? "nothing logged" : log.entries().front().text);
    // The three steps ending in "Update" fail in each of the 3 frames, FixedUpdate too because a
    // frame of kStep holds one fixed step. The other five run once in the object's life and give 1
    // error.
    EXPECT_EQ(log.Count(LogLevel::Error), step.ends_with("Update") ? 3 : 1);  // once a frame
    // Every other component got all its steps.
    for (const char* other : {"Before", "Sibling", "After"}) {
        EXPECT_EQ(Entries(fmt::format("{}.Update", other)).size(), 3u) << other;
        EXPECT_EQ(Entries(fmt::format("{}.LateUpdate", other)).size(), 3u) << other;
    }
    // Destruction must reach the sibling even when Thrower fails in OnDisable or OnDestroy.
    EXPECT_TRUE(Has("Sibling.OnDestroy"));
}

// The names must match the strings Thrower passes to Throw exactly; an unknown name would throw
// nothing and the test would find no error.
INSTANTIATE_TEST_SUITE_P(LogAndGuard, FailingStep,
                         ::testing::Values("Awake", "OnEnable", "Start", "FixedUpdate", "Update",
                                           "LateUpdate", "OnDisable", "OnDestroy"));

TEST_F(EngineFixture, UsingAMissingObjectInAStepIsLoggedAndTheFrameGoesOn) {
    engine::Ref<GameObject> target(GameObject::Create("Target"));
    // The lambda keeps its own copy of the reference, which outlives the object; using it after
    // the destruction is what throws inside Update.
    Spawn("Watcher", {.update = [target](Probe& p) { p.Note(target->name()); }});
    Spawn("After");
    Frames(1);
    // Takes effect at once, so the first frame finds the target alive and the second finds it
    // gone. A deferred destroy would leave it usable for one more frame.
    engine::DestroyImmediate(*target);
    Frames(1);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Update of enginetests::Probe on 'Watcher'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "destroyed engine::GameObject"));
    EXPECT_EQ(Entries("After.Update").size(), 2u);
    // Two entries, one from the failing frame: an Update that throws does not cost the same
    // component its LateUpdate.
    EXPECT_EQ(Entries("Watcher.LateUpdate").size(), 2u);
}

TEST_F(EngineFixture, AnExceptionOfAnyTypeIsLogged) {
    // An int is no std::exception and has no message to quote, hence the "unknown error" expected
    // below.
    Spawn("Odd", {.update = [](Probe&) { throw 42; }});
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Update of enginetests::Probe on 'Odd'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown error"));
}

TEST_F(EngineFixture, AStepThatKeepsFailingIsLoggedEachFrame) {
    Spawn("Broken", {.update = [](Probe&) { throw std::runtime_error("still broken"); }});
    Frames(3);
    // One error for each of 3 frames: a failing component is not switched off, and repeated
    // messages are not merged.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

// The text naming a guarded call is built only when the call throws, so a guard on a busy path
// formats nothing; when it throws, the error names what the text says.
TEST(GuardTest, BuildsItsContextOnlyWhenSomethingIsCaught) {
    engine::LogCapture capture;
    int built = 0;
    const auto context = [&] {
        ++built;
        return std::string("the step of Thing on 'Object'");
    };
    engine::Guarded(context, [] {});
    EXPECT_EQ(built, 0);
    engine::Guarded(context, [] { throw std::runtime_error("it broke"); });
    EXPECT_EQ(built, 1);
    EXPECT_THAT(capture.entries().back().text,
                HasSubstr("Exception in the step of Thing on 'Object': it broke"));
    // The context may also be plain text instead of a callable.
    engine::Guarded("a fixed text", [] { throw 7; });
    EXPECT_THAT(capture.entries().back().text,
                HasSubstr("Exception in a fixed text: unknown error"));
    // Two throwing calls, two errors; the call that did not throw logged nothing.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

// ---------------------------------------------------------------------------------------------
// The log.

TEST(LogTest, SinksGetEveryLineWithItsLevel) {
    engine::LogCapture capture;
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken");

    // An assertion that ends the test, since the indexing below needs all three entries.
    ASSERT_EQ(capture.entries().size(), 3u);
    EXPECT_EQ(capture.entries()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.entries()[0].text, "hello");
    EXPECT_EQ(capture.entries()[2].level, LogLevel::Error);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    // Contains matches part of a text, "rok" in "broken", but the level must match as well, as the
    // next check shows.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "rok"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "broken"));
}

TEST(LogTest, ARemovedSinkGetsNoMoreLines) {
    std::vector<std::string> seen;
    const int id = Log::AddSink([&](const engine::LogEntry& e) { seen.push_back(e.text); });
    Log::Info("one");
    Log::RemoveSink(id);
    Log::Info("two");
    EXPECT_THAT(seen, ElementsAre("one"));
}

TEST(LogTest, ASinkMayAddAndRemoveSinks) {
    std::vector<std::string> seen;
    int added = 0;
    int self = 0;
    // The sink reads self by reference because the id is known only after AddSink returns, before
    // any line is logged.
    self = Log::AddSink([&](const engine::LogEntry& e) {
        seen.push_back("self " + e.text);
        added = Log::AddSink([&](const engine::LogEntry& f) { seen.push_back("added " + f.text); });
        Log::RemoveSink(self);
        seen.push_back("self removed");  // its captures still readable after removing itself
    });
    Log::Info("one");
    Log::Info("two");
    Log::RemoveSink(added);
    // "one" reaches just the first sink; the sink added meanwhile does not get that line, or
    // "added one" would appear. By "two" the first is gone and only the added one is left.
    EXPECT_THAT(seen, ElementsAre("self one", "self removed", "added two"));
}

TEST(LogTest, ASinkRemovingItselfLeavesTheOthersTheLine) {
    std::vector<std::string> seen;
    int first = 0;
    first = Log::AddSink([&](const engine::LogEntry& e) {
        seen.push_back("first " + e.text);
        Log::RemoveSink(first);
    });
    const int second =
        Log::AddSink([&](const engine::LogEntry& e) { seen.push_back("second " + e.text); });
    const int third =
        Log::AddSink([&](const engine::LogEntry& e) { seen.push_back("third " + e.text); });
    // The first sink drops out while this line is being handed round. A loop over a list that
    // shrinks under it would skip the second sink; all three must get "one", in the order they
    // were added.
    Log::Info("one");
    Log::Info("two");
    Log::RemoveSink(second);
    Log::RemoveSink(third);
    EXPECT_THAT(seen,
                ElementsAre("first one", "second one", "third one", "second two", "third two"));
}

TEST(LogTest, ACaptureRestoresTheStandardErrorSetting) {
    // The setting is global and may already be muted, so the end is compared with this value and
    // not with false.
    const bool before = Log::stderrMuted();
    {
        engine::LogCapture capture(/*echoToStderr=*/false);
        EXPECT_TRUE(Log::stderrMuted());
    }
    EXPECT_EQ(Log::stderrMuted(), before);
}

}  // namespace
