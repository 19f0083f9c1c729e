/*
 * Checks how a wolf's needs change frame by frame and how a task list advances, using components
 * placed in a small scene. Each fixture has a Build helper that fills the scene inside LoadScene,
 * which also runs a frame, and keeps raw pointers to the parts a test drives. The needs tests set
 * a state or raw stat values, step the engine by an exact time and read the needs back. The task
 * tests call the manager, a trigger or the button directly, then run frames past the five second
 * delays. The pointers start as null, so the scene must be built first.
 */
#include "Scripts/OpenWorldSystem/LevelAndXpSystem/InfiniteLevelUpSystem.h"
#include "Scripts/OpenWorldSystem/TaskManager1.h"
#include "Scripts/OpenWorldSystem/WolfManager.h"

#include "support/EngineTest.h"

#include "engine/physics/Physics.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::LogLevel;

class NeedsTest : public testsupport::EngineTest {
protected:
    // The wolf is built asleep, so the load's frame raises Sleep but leaves Hunger and Thirst
    // alone. A test that needs an exact Sleep value must write it again after Build.
    void Build(float hunger, float thirst, float sleep, float health = 100) {
        // The numbers are captured by value, so the builder holds its own copies and does not
        // depend on the parameters of Build. The members are reached through `this`.
        LoadScene("World", [&, hunger, thirst, sleep, health] {
            GameObject& wolf = GameObject::Create("Wolf");
            wolf.set_tag("Player");
            stats = &wolf.AddComponent<engine::animal::Stats>();
            stats->stats = {{"Hunger", hunger, {}},
                            {"Thirst", thirst, {}},
                            {"Sleep", sleep, {}},
                            {"Health", health, {}}};
            needs = &wolf.AddComponent<WolfManager>();
            needs->stats = *stats;
            // Still until the test says otherwise.
            needs->currentState = HorseStates::Sleeping;
        });
    }
    /// One frame of exactly `seconds` of game time.
    void Frame(double seconds = 0.1) { engine.Step(seconds); }

    // Not owned by the fixture. A test that loads its own scene may set just `needs` and leave
    // `stats` null.
    engine::animal::Stats* stats = nullptr;
    WolfManager* needs = nullptr;
};

// One state, with the needs expected after a single frame.
struct StateCase {
    const char* name;
    HorseStates state;
    float hunger, thirst, sleep;
};

TEST_F(NeedsTest, EachStateLowersOrRaisesTheNeedsAtItsRate) {
    // From 50 each, one frame of 0.1 s: 0.03 down in the moving states, 0.5 up for the one need.
    const StateCase cases[] = {
        {"idle", HorseStates::Idle, 49.97f, 49.97f, 49.97f},
        {"walking", HorseStates::Walking, 49.97f, 49.97f, 49.97f},
        {"running", HorseStates::Running, 49.97f, 49.97f, 49.97f},
        {"eating", HorseStates::Eating, 50.5f, 50, 50},
        {"drinking", HorseStates::Drinking, 50, 50.5f, 50},
        {"sleeping", HorseStates::Sleeping, 50, 50, 50.5f},
    };
    Build(50, 50, 50);
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The values carry over from case to case, so they are set back before the next state
        // runs. Health goes back to 100 because it has a check of its own below.
        for (auto& stat : stats->stats)
            stat.value = stat.ID == "Health" ? 100 : 50;
        needs->currentState = c.state;
        Frame();
        EXPECT_NEAR(needs->Hunger(), c.hunger, 1e-4);
        EXPECT_NEAR(needs->Thirst(), c.thirst, 1e-4);
        EXPECT_NEAR(needs->Sleep(), c.sleep, 1e-4);
        EXPECT_FLOAT_EQ(needs->Health(), 100);
    }
}

// Eating adds 0.5 in a frame, so 99.9 would become 100.4 without the upper limit. The idle loss of
// 0.03 would take an empty need to -0.03 without the lower one.
TEST_F(NeedsTest, ARefillStopsAtFullAndNeedsStopAtEmpty) {
    Build(99.9f, 0, 0);
    stats->Find("Sleep")->value = 0;  // the load's frame slept
    needs->currentState = HorseStates::Eating;
    Frame();
    EXPECT_FLOAT_EQ(needs->Hunger(), 100);
    EXPECT_FLOAT_EQ(needs->Thirst(), 0);
    needs->currentState = HorseStates::Idle;
    Frame();
    EXPECT_FLOAT_EQ(needs->Thirst(), 0);
    EXPECT_FLOAT_EQ(needs->Sleep(), 0);
}

// `drains` tells whether one frame should take Health from 80 to 79.95, a loss of 0.5 per second.
struct DrainCase {
    const char* name;
    float hunger, thirst, sleep;
    bool drains;
};

// The marks differ: Thirst drains health strictly below 10, while Hunger at 0.01 does not yet do
// so and at 0 does. The wolf is still asleep from Build, so in the last case Sleep is refilled
// during the frame. Health drops all the same, because the needs are tested before they are
// refilled.
TEST_F(NeedsTest, ACriticalNeedDrainsHealthAndOnlyThen) {
    const DrainCase cases[] = {
        {"all fine", 50, 50, 50, false},          {"thirst at its mark", 50, 10, 50, false},
        {"thirst below it", 50, 9.99f, 50, true}, {"hunger empty", 0, 50, 50, true},
        {"hunger nearly", 0.01f, 50, 50, false},  {"sleep empty", 50, 50, 0, true},
    };
    Build(50, 50, 50);
    for (const DrainCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All four stats are written for each case, since the frame before has changed Sleep and
        // perhaps Health.
        stats->Find("Hunger")->value = c.hunger;
        stats->Find("Thirst")->value = c.thirst;
        stats->Find("Sleep")->value = c.sleep;
        stats->Find("Health")->value = 80;
        Frame();
        EXPECT_NEAR(needs->Health(), c.drains ? 79.95f : 80, 1e-4);
    }
}

// One frame drains 0.05, more than the 0.02 given, so the result must stop at zero. The second
// frame shows that it stays there while needs are still empty.
TEST_F(NeedsTest, HealthDrainsToZeroAndNoFurther) {
    Build(0, 0, 0, 0.02f);
    needs->currentState = HorseStates::Idle;
    Frame();
    EXPECT_FLOAT_EQ(needs->Health(), 0);
    Frame();
    EXPECT_FLOAT_EQ(needs->Health(), 0);
}

TEST_F(NeedsTest, CrossingACriticalMarkIsAnnouncedOnceEachWay) {
    Build(50, 10.01f, 50);
    std::vector<std::pair<std::string, bool>> seen;
    auto sub = needs->criticalChanged.Subscribe(
        [&](const std::string& need, bool critical) { seen.emplace_back(need, critical); });
    needs->currentState = HorseStates::Idle;
    // Each frame tests the old value first and changes it afterwards. The second frame therefore
    // sees 9.98 and announces the crossing, and the third sees 9.95 and stays quiet.
    Frame();  // 10.01 is not yet critical; it falls to 9.98
    Frame();
    Frame();
    needs->currentState = HorseStates::Drinking;
    Frame();  // still below 10 at the test, then refilled
    // The refill took Thirst from 9.92 to 10.42, so this frame is the first to see it above the
    // mark and announces the way back.
    Frame();
    using P = std::pair<std::string, bool>;
    EXPECT_THAT(seen, testing::ElementsAre(P{"Thirst", true}, P{"Thirst", false}));
}

TEST_F(NeedsTest, ActionsSetTheStateAndEarnExperience) {
    XpAndCurrentLevel data;
    Build(50, 50, 50);
    auto& xp = GameObject::Create("XP").AddComponent<InfiniteLevelUpSystem>();
    xp.xpAndCurrentLevel = &data;
    // The first requirement is far above the 30 points that the four calls earn together.
    xp.baseXPRequired = {1000};
    needs->xpSystem = xp;
    needs->Feed();
    EXPECT_EQ(needs->currentState, HorseStates::Eating);
    needs->Water();
    EXPECT_EQ(needs->currentState, HorseStates::Drinking);
    needs->Rest();
    EXPECT_EQ(needs->currentState, HorseStates::Sleeping);
    needs->ChangeToIdle();
    EXPECT_EQ(needs->currentState, HorseStates::Idle);
    EXPECT_EQ(data.currentXP(), 30);
}

// Thirst, Sleep and Health are missing, which makes three warnings. Both the load's frame and the
// one below look for them, so the exact count shows that a missing stat is not reported again.
TEST_F(NeedsTest, MissingStatsReadZeroAndAreReportedOnce) {
    LoadScene("World", [&] {
        GameObject& wolf = GameObject::Create("Wolf");
        auto& list = wolf.AddComponent<engine::animal::Stats>();
        list.stats = {{"Hunger", 50, {}}};
        needs = &wolf.AddComponent<WolfManager>();
        needs->stats = list;
    });
    Frame();
    EXPECT_FLOAT_EQ(needs->Thirst(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no stat 'Thirst'"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

// ---------------------------------------------------------------------------------------------
// Tasks

class TasksTest : public testsupport::EngineTest {
protected:
    using Type = TaskManager1::TaskType;

    // Each pair gives a task's type and whether it has a place in the scene. Tasks are named T1,
    // T2 and so on in list order, and the tests look for those names in the label and the log.
    void Build(std::vector<std::pair<Type, bool>> tasks) {
        LoadScene("World", [&, tasks] {
            GameObject& object = GameObject::Create("Tasks");
            manager = &object.AddComponent<TaskManager1>();
            label = &GameObject::Create("Label").AddComponent<engine::Text>();
            manager->taskDescriptionText = *label;
            button = &GameObject::Create("Follow").AddComponent<engine::Button>();
            manager->followTaskButton = *button;
            camera = &GameObject::Create("Camera").AddComponent<engine::VirtualCamera>();
            manager->taskCamera = *camera;
            int i = 0;
            for (const auto& [type, placed] : tasks) {
                auto task = std::make_shared<TaskManager1::Task>();
                task->taskName = fmt::format("T{}", ++i);
                task->taskType = type;
                if (placed) {
                    GameObject& place = GameObject::Create(task->taskName);
                    // The first task's place alone brings its own collider. Any later place has
                    // none, so the manager has to add one.
                    if (i == 1)
                        place.AddComponent<engine::SphereCollider>();
                    task->taskObject = place;
                }
                manager->tasks.push_back(task);
            }
        });
    }
    // Counts 30 frames to the second and adds one to get past the mark. Wait(4.9) is 147 + 1 = 148
    // frames, just short of the 150 in five seconds, and Wait(0.2) adds 7 to make 155.
    void Wait(double seconds) { Frames(static_cast<int>(seconds * 30) + 1); }

    TaskManager1* manager = nullptr;
    engine::Text* label = nullptr;
    engine::Button* button = nullptr;
    engine::VirtualCamera* camera = nullptr;
};

TEST_F(TasksTest, AnEmptyListSaysSoAndHidesTheButton) {
    Build({});
    EXPECT_EQ(label->text(), "No tasks available!");
    EXPECT_FALSE(button->gameObject().activeSelf());
}

// The three tasks cover a place with a collider, a place without one and no place at all. The
// single warning belongs to T2, so a task without a place is not complained about.
TEST_F(TasksTest, PlacesGetTriggersAndThoseWithoutAColliderAreTold) {
    Build({{Type::Eat, true}, {Type::Drink, true}, {Type::Sleep, false}});
    EXPECT_EQ(label->text(), "Task: T1");
    EXPECT_TRUE(button->gameObject().activeSelf());
    for (const auto& task : {manager->tasks[0], manager->tasks[1]}) {
        auto* collider = task->taskObject->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger);
        EXPECT_EQ(task->taskObject->GetComponent<TaskTrigger1>()->task, task);
    }
    EXPECT_NE(manager->tasks[1]->taskObject->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Task 'T2' has no collider. Adding a trigger collider."));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// ActivateTasks takes hunger, thirst and sleep in that order and looks at the current task alone.
// In the first call hunger is 5, but the drink task is on offer, so the eat task stays open.
TEST_F(TasksTest, TasksAreShownInTurnAsTheirNeedsRunLow) {
    Build({{Type::Drink, false}, {Type::Eat, false}});
    manager->ActivateTasks(5, 20, 5);  // thirst 20 is not below 20; the eat task waits its turn
    EXPECT_FALSE(manager->tasks[0]->isCompleted);
    EXPECT_FALSE(manager->tasks[1]->isCompleted);
    manager->ActivateTasks(50, 19.9f, 50);
    EXPECT_TRUE(manager->tasks[0]->isCompleted);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Task 'T1' completed!"));
    Wait(4.9);
    EXPECT_EQ(label->text(), "Task: T1");
    Wait(0.2);
    EXPECT_EQ(label->text(), "Task: T2");
    manager->ActivateTasks(10, 50, 50);
    Wait(5.1);
    EXPECT_EQ(label->text(), "All tasks completed!");
    // The index ends one past the last task, so it equals the size of the list and must not be
    // used to look up a task.
    EXPECT_EQ(manager->currentTaskIndex(), 2);
}

TEST_F(TasksTest, ATaskCompletedTwiceAdvancesOnce) {
    Build({{Type::Drink, true}, {Type::Eat, false}});
    GameObject& player = GameObject::Create("Player");
    player.set_tag("Player");
    auto& body = player.AddComponent<engine::SphereCollider>();
    auto* trigger = manager->tasks[0]->taskObject->GetComponent<TaskTrigger1>();
    trigger->OnTriggerEnter(body);
    manager->ActivateTasks(50, 0, 50);
    // Long enough for two delays of five seconds, so a second advance would show up in the index.
    Wait(10);
    EXPECT_EQ(manager->currentTaskIndex(), 1);
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
}

TEST_F(TasksTest, OnlyThePlayerCompletesATaskByItsPlace) {
    Build({{Type::Eat, true}, {Type::Sleep, true}});
    GameObject& other = GameObject::Create("Deer");
    auto& deer = other.AddComponent<engine::SphereCollider>();
    GameObject& player = GameObject::Create("Player");
    player.set_tag("Player");
    auto& body = player.AddComponent<engine::SphereCollider>();
    manager->tasks[1]->taskObject->GetComponent<TaskTrigger1>()->OnTriggerEnter(deer);
    EXPECT_FALSE(manager->tasks[1]->isCompleted);
    // A task not on offer still moves the list on by one.
    manager->tasks[1]->taskObject->GetComponent<TaskTrigger1>()->OnTriggerEnter(body);
    EXPECT_TRUE(manager->tasks[1]->isCompleted);
    // T1 was not completed, yet the list leaves it and shows T2, which is already marked as
    // completed.
    Wait(5.1);
    EXPECT_EQ(label->text(), "Task: T2");
}

TEST_F(TasksTest, TheFollowButtonSwingsTheCameraForFiveSeconds) {
    Build({{Type::Eat, true}});
    // A value other than the 10 an untouched camera has, so the check at the end proves that the
    // old priority was remembered and not reset to a default.
    camera->Priority = 7;
    button->OnPointerClick();
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(camera->Priority, 10001);
    EXPECT_EQ(camera->Follow.get(), manager->tasks[0]->taskObject.get());
    EXPECT_EQ(camera->LookAt.get(), manager->tasks[0]->taskObject.get());
    Wait(4.9);
    EXPECT_EQ(camera->Priority, 10001);
    Wait(0.2);
    EXPECT_EQ(camera->Priority, 7);
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(camera->Follow);
    EXPECT_FALSE(camera->LookAt);
}

// With no place to look at, the click must neither lock the button nor raise the camera's
// priority, or there would be a wait with nothing to show.
TEST_F(TasksTest, FollowingATaskWithoutAPlaceDoesNothing) {
    Build({{Type::Eat, false}});
    button->OnPointerClick();
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(camera->Priority, 10);
}

}  // namespace
