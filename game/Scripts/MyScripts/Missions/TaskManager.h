#pragma once
// A chain of tasks, each done by entering its object: shows the current task, completes any task
// whose object the player enters, moves the shown task on 5 s after each completion, and offers a
// button that points a camera at the current task for 5 s.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/packages/VirtualCamera.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <string>
#include <vector>

class TaskManager : public engine::Component {
public:
    struct Task {
        std::string taskName;
        bool isCompleted = false;
        /// May be empty: such a task cannot be completed.
        engine::Ref<engine::GameObject> taskObject;
    };

    static constexpr float kHandOverSeconds = 5;
    static constexpr float kFollowSeconds = 5;
    static constexpr int kFollowPriority = 10001;

    // Editor data.
    std::vector<Task> tasks;
    engine::Ref<engine::Text> taskDescriptionText;
    engine::Ref<engine::Button> followTaskButton;
    engine::Ref<engine::VirtualCamera> taskCamera;
    int currentTaskIndex = 0;

    void Start() override;
    /// Completes `task` (once); the shown task moves on by one 5 s later.
    void CompleteTask(Task& task);
    /// Points the camera at the current task for 5 s.
    void FollowTask();
    /// The task at currentTaskIndex, or nullptr past the end.
    Task* GetNextTask();
    bool AreAllTasksCompleted() const { return currentTaskIndex >= static_cast<int>(tasks.size()); }

private:
    void ShowCurrentTask();
    engine::Routine HandOver();
    engine::Routine PointCamera();
};

/// Added at start to each task's object: the player entering it completes the task.
class TaskTrigger : public engine::Component {
public:
    engine::Ref<TaskManager> taskManager;
    /// The task's place in the manager's list.
    int taskIndex = -1;

    void OnTriggerEnter(engine::Collider& other) override;
};
