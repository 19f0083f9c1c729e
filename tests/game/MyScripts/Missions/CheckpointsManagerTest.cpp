// A checkpoint course: gates judged in order, each passage raising the right or the wrong event.

#include "Scripts/MyScripts/Missions/CheckpointsManager.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {
using engine::GameObject;
using ::testing::ElementsAreArray;
using testsupport::EngineTest;
using testsupport::Recorder;

// Checks that a course accepts its gates only in order and reports each passage through one of two
// events. `Build` makes a course with a list of gates and a player, and its listeners write the
// events to `events` as text. `Pass` then plays the player entering a gate, and the tests compare
// the recorded calls and the next index. The parameterized cases cover the orders of passage, and
// the other tests cover layers, foreign gates and incomplete scenes.
class CheckpointsManagerTest : public EngineTest {
protected:
    // A layer of the game's own, as its registration names it.
    CheckpointsManagerTest() { engine::LayerMask::NameLayer(20, "Water"); }

    CheckpointsManager* course = nullptr;
    std::vector<CheckPointSingle*> gates;
    engine::Collider* player = nullptr;
    Recorder events;

    void Build(int count) {
        LoadScene("Course", [this, count] {
            GameObject& root = GameObject::Create("Course");
            GameObject& list = GameObject::Create("Checkpoints", &root.transform());
            for (int i = 0; i < count; ++i) {
                GameObject& gate =
                    GameObject::Create("Gate" + std::to_string(i + 1), &list.transform());
                auto& single = gate.AddComponent<CheckPointSingle>();
                // The mask holds only "Default", so a player moved to another layer, such as
                // "Water", is not counted.
                single.layers.value = engine::LayerMask::GetMask({"Default"});
                gate.AddComponent<engine::SphereCollider>().isTrigger = true;
                gates.push_back(&single);
            }
            // Added after the gates, because the manager collects the children that exist when it
            // is created.
            course = &root.AddComponent<CheckpointsManager>();
            // The index is read while the event is being raised. The first correct gate records
            // "right 0" although the index is 1 afterwards, so this pins down that the event comes
            // before the index moves.
            course->correctCheckpointEvent.AddListener(
                [this] { events("right " + std::to_string(course->nextCheckpointIndex())); });
            course->wrongCheckpointEvent.AddListener([this] { events("wrong"); });
            GameObject& runner = GameObject::Create("Player");
            player = &runner.AddComponent<engine::CapsuleCollider>();
        });
    }

    // Calls the trigger handler directly, so no physics step or player movement is involved.
    // `gate` counts from 0, so 0 is the object named "Gate1".
    void Pass(int gate) { gates[static_cast<std::size_t>(gate)]->OnTriggerEnter(*player); }
};

TEST_F(CheckpointsManagerTest, CreationTakesTheGatesInChildOrder) {
    Build(3);
    ASSERT_EQ(course->checkPointSinglesList().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(course->checkPointSinglesList()[i].get(), gates[i]);
        // The link has to run both ways: the course lists the gate, and the gate knows the course
        // it reports to.
        EXPECT_EQ(gates[i]->trackCheckpoints.get(), course);
    }
    EXPECT_EQ(course->nextCheckpointIndex(), 0);
}

// A sequence of gate numbers, the events it should raise in that order, and the index at which the
// course should end.
struct Passages {
    const char* name;
    std::vector<int> gates;
    std::vector<std::string> events;
    int nextIndex;
};

void PrintTo(const Passages& p, std::ostream* os) {
    *os << p.name;
}

class CheckpointPassagesTest : public CheckpointsManagerTest,
                               public testing::WithParamInterface<Passages> {};

TEST_P(CheckpointPassagesTest, JudgesEachPassage) {
    Build(3);
    for (int gate : GetParam().gates)
        Pass(gate);
    EXPECT_THAT(events.calls, ElementsAreArray(GetParam().events));
    EXPECT_EQ(course->nextCheckpointIndex(), GetParam().nextIndex);
}

// In the out-of-order case gate 1 is wrong while 0 is due, gate 0 is right and moves the index to
// 1, and gate 2 is wrong because 1 is now due. After the last gate the index is 3, equal to the
// number of gates, so no gate can match it.
INSTANTIATE_TEST_SUITE_P(
    Courses, CheckpointPassagesTest,
    testing::Values(Passages{"InOrder", {0, 1, 2}, {"right 0", "right 1", "right 2"}, 3},
                    Passages{
                        "OutOfOrderChangesNothing", {1, 0, 2}, {"wrong", "right 0", "wrong"}, 1},
                    Passages{"TheSameGateTwice", {0, 0}, {"right 0", "wrong"}, 1},
                    Passages{"AfterTheLastEveryGateIsWrong",
                             {0, 1, 2, 2, 0},
                             {"right 0", "right 1", "right 2", "wrong", "wrong"},
                             3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckpointsManagerTest, APlayerWithTwoCollidersPassesOnceRightThenWrong) {
    Build(2);
    auto& second = player->gameObject().AddComponent<engine::SphereCollider>();
    gates[0]->OnTriggerEnter(*player);
    // Nothing merges the colliders of one object: the first moves the index to 1, so the second
    // enters a gate that is no longer due.
    gates[0]->OnTriggerEnter(second);
    EXPECT_THAT(events.calls, ElementsAreArray({"right 0", "wrong"}));
}

TEST_F(CheckpointsManagerTest, AColliderOnALayerNotCountedPassesNothing) {
    Build(2);
    player->gameObject().set_layer(engine::LayerMask::NameToLayer("Water"));
    Pass(0);
    EXPECT_TRUE(events.calls.empty());
    EXPECT_EQ(course->nextCheckpointIndex(), 0);
}

TEST_F(CheckpointsManagerTest, AGateOfNoCourseIsWrong) {
    Build(2);
    GameObject& stray = GameObject::Create("Stray");
    auto& gate = stray.AddComponent<CheckPointSingle>();
    // The stray gate is in no list, so it is handed to the course directly.
    course->PlayerThroughCheckpoint(gate);
    EXPECT_THAT(events.calls, ElementsAreArray({"wrong"}));
}

// Two faults in one scene: a list whose child is no gate, and a manager with no list at all. Both
// must be logged, and the load must still finish.
TEST_F(CheckpointsManagerTest, MissingSceneDataIsLoggedAndLeavesAnEmptyCourse) {
    LoadScene("Broken", [] {
        GameObject& root = GameObject::Create("Course");
        GameObject& list = GameObject::Create("Checkpoints", &root.transform());
        GameObject::Create("NotAGate", &list.transform());
        root.AddComponent<CheckpointsManager>();
        GameObject::Create("NoList").AddComponent<CheckpointsManager>();
    });
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "checkpoint 'NotAGate' has no CheckPointSingle"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no child 'Checkpoints'"));
}

}  // namespace
