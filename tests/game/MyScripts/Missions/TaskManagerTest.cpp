// A task chain: completion by entering a task's object, the shown task moving on 5 s after each
// completion, and the follow button pointing the camera at the current task for 5 s.

#include "Scripts/MyScripts/Missions/TaskManager.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>

namespace {
using engine::GameObject;
using testsupport::EngineTest;

// Checks a chain of tasks that are completed by entering their objects, together with the button
// that turns a camera to the current task. `Build` makes the text, button, camera, player and up
// to three places, and the chain prepares the places when the scene loads. `Enter` then completes
// a task and `Seconds` moves time on, which matters because the shown task and the camera change
// only after a delay. The tests compare the text, the camera and the log on both sides of the 5 s
// mark.
class TaskManagerTest : public EngineTest {
protected:
    TaskManager* chain = nullptr;
    engine::Text* text = nullptr;
    engine::Button* button = nullptr;
    engine::VirtualCamera* camera = nullptr;
    engine::Collider* player = nullptr;
    GameObject* places[3] = {};

    // `taskCount` may be 0 to 3, the size of `places`. Entries beyond it stay null.
    void Build(int taskCount) {
        LoadScene("Tasks", [this, taskCount] {
            GameObject& hud = GameObject::Create("Hud");
            text = &hud.AddComponent<engine::Text>();
            text->set_text("editor text");
            button = &GameObject::Create("Follow", &hud.transform()).AddComponent<engine::Button>();
            camera = &GameObject::Create("Camera").AddComponent<engine::VirtualCamera>();
            // An unusual value, so that the tests can tell a restored priority from a default one.
            camera->Priority = 7;
            chain = &GameObject::Create("Tasks").AddComponent<TaskManager>();
            chain->taskDescriptionText = text;
            chain->followTaskButton = button;
            chain->taskCamera = camera;
            for (int i = 0; i < taskCount; ++i) {
                places[i] = &GameObject::Create("Place" + std::to_string(i + 1));
                // The second place gets no collider, so that the chain has to add one and warn
                // about it.
                if (i != 1)
                    places[i]->AddComponent<engine::SphereCollider>();
                chain->tasks.push_back({"Task" + std::to_string(i + 1), false, places[i]});
            }
            GameObject& runner = GameObject::Create("Player");
            // The tag is what makes this collider count as the player.
            runner.set_tag("Player");
            player = &runner.AddComponent<engine::CapsuleCollider>();
        });
    }

    // Relies on the `TaskTrigger` that the chain adds while loading, so it works only after
    // `Build` and for a task that has an object.
    void Enter(int task) { places[task]->GetComponent<TaskTrigger>()->OnTriggerEnter(*player); }
    // Adding 0.5 rounds to the nearest frame, so a product that lands just below a whole number
    // does not lose one: 4.9 s gives 49 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 10 + 0.5), 0.1); }
};

TEST_F(TaskManagerTest, StartShowsTheFirstTaskAndMakesEveryTaskObjectATrigger) {
    Build(3);
    EXPECT_EQ(text->text(), "Task: Task1");
    for (GameObject* place : places) {
        ASSERT_NE(place->GetComponent<TaskTrigger>(), nullptr);
        EXPECT_TRUE(place->GetComponent<engine::Collider>()->isTrigger);
    }
    // The added collider is a box, on the one place that had none.
    EXPECT_NE(places[1]->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Task 'Task2' has no collider. Adding a trigger collider."));
}

TEST_F(TaskManagerTest, TheShownTaskMovesOnFiveSecondsAfterACompletion) {
    Build(2);
    Enter(0);
    // The task is completed at once; only the text waits for the 5 s.
    EXPECT_TRUE(chain->tasks[0].isCompleted);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Task 'Task1' completed!"));
    Seconds(4.9);
    EXPECT_EQ(text->text(), "Task: Task1");
    Seconds(0.2);
    EXPECT_EQ(text->text(), "Task: Task2");
    Enter(1);
    Seconds(5.1);
    EXPECT_EQ(text->text(), "All tasks completed!");
    EXPECT_TRUE(chain->AreAllTasksCompleted());
    EXPECT_EQ(chain->GetNextTask(), nullptr);
}

// The index counts completions and does not look for an open task. Finishing the third task moves
// it from 0 to 1 and shows Task2, and finishing the first moves it to 2 and shows Task3, although
// that one is done. Entering Task3 again adds nothing, and the last completion moves the index to
// 3, past the end of the list.
TEST_F(TaskManagerTest, AnyCompletionMovesTheIndexOnEvenOutOfOrder) {
    Build(3);
    Enter(2);  // the third first
    Seconds(5.1);
    EXPECT_EQ(text->text(), "Task: Task2");
    Enter(0);
    Seconds(5.1);
    EXPECT_EQ(text->text(), "Task: Task3");
    Enter(2);  // already done: nothing
    Seconds(5.1);
    EXPECT_EQ(text->text(), "Task: Task3");
    Enter(1);
    Seconds(5.1);
    EXPECT_EQ(text->text(), "All tasks completed!");
}

// Each completion has its own delay. They happen at 0 s and 1 s, so at 5.1 s only the first has
// moved the text, and at 6.1 s the second has too. A shared timer that restarted would still show
// Task1 at 5.1 s.
TEST_F(TaskManagerTest, TwoCompletionsWithinFiveSecondsEachMoveTheTaskOn) {
    Build(3);
    Enter(0);
    Seconds(1);
    Enter(1);
    Seconds(4.1);
    EXPECT_EQ(text->text(), "Task: Task2");
    Seconds(1);
    EXPECT_EQ(text->text(), "Task: Task3");
}

TEST_F(TaskManagerTest, OnlyThePlayerCompletesATask) {
    Build(1);
    // Has a collider but not the "Player" tag, so entering must change nothing.
    auto& other = GameObject::Create("Deer").AddComponent<engine::SphereCollider>();
    places[0]->GetComponent<TaskTrigger>()->OnTriggerEnter(other);
    EXPECT_FALSE(chain->tasks[0].isCompleted);
}

TEST_F(TaskManagerTest, TheFollowButtonPointsTheCameraAtTheTaskForFiveSeconds) {
    Build(2);
    button->OnPointerClick();
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(camera->Follow.get(), places[0]);
    EXPECT_EQ(camera->LookAt.get(), places[0]);
    EXPECT_EQ(camera->followOffset, engine::Vector3(0, 5, -5));
    EXPECT_EQ(camera->Priority, TaskManager::kFollowPriority);
    Seconds(2);
    button->OnPointerClick();  // not interactable: no effect, the first 5 s stand
    // Now at 4.9 s from the first click. The next step reaches 5.1 s, where a delay restarted by
    // the second click would still have about 2 s to run.
    Seconds(2.9);
    EXPECT_EQ(camera->Priority, TaskManager::kFollowPriority);
    Seconds(0.2);
    EXPECT_EQ(camera->Priority, 7);
    EXPECT_TRUE(button->interactable());
    // Both targets are cleared along with the priority, so the camera does not keep tracking the
    // place.
    EXPECT_EQ(camera->Follow.get(), nullptr);
    EXPECT_EQ(camera->LookAt.get(), nullptr);
}

TEST_F(TaskManagerTest, ATaskWithoutAnObjectGetsNoTriggerAndCannotBeFollowed) {
    Build(1);
    // Taken away after loading, so `FollowTask` has to check the object at the moment it is
    // called. It must give up before it disables the button or raises the priority.
    chain->tasks[0].taskObject = nullptr;
    chain->FollowTask();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No task object assigned for this task!"));
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(camera->Priority, 7);
}

TEST_F(TaskManagerTest, AnEmptyListLogsKeepsTheTextAndTheButtonDoesNothing) {
    Build(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No tasks available!"));
    // The text set in `Build` is still there, so with no tasks the chain does not write to the
    // label.
    EXPECT_EQ(text->text(), "editor text");
    // The click reaches a working button, but with no current task it must neither disable the
    // button nor give the camera a target.
    button->OnPointerClick();
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(camera->Follow.get(), nullptr);
}

}  // namespace
