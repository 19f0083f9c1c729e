/*
 * Leads the player through a list of tasks, each completed by touching its object. Start puts a
 * TaskTrigger on each task object; when the player enters one, it calls CompleteTask, which marks
 * the task and, after a pause, moves currentTaskIndex on and refreshes the text. Apart from that,
 * FollowTask lends the task camera to the current task's object for a while and then gives back
 * its priority.
 */
#include "Scripts/MyScripts/Missions/TaskManager.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

void TaskManager::Start() {
    if (tasks.empty())
        engine::Log::Error("No tasks available!");
    else
        ShowCurrentTask();

    if (followTaskButton) {
        followTaskButton->onClick.AddListener(*this, &TaskManager::FollowTask);
    } else {
        engine::Log::Error(fmt::format("{}: no follow button", DebugName()));
    }

    for (std::size_t i = 0; i < tasks.size(); ++i) {
        engine::GameObject* object = tasks[i].taskObject.get();
        if (!object)
            continue;
        auto* collider = object->GetComponent<engine::Collider>();
        if (!collider) {
            engine::Log::Warning(fmt::format(
                "Task '{}' has no collider. Adding a trigger collider.", tasks[i].taskName));
            collider = &object->AddComponent<engine::BoxCollider>();
        }
        // Set on a collider that was already there too, because the task is completed through
        // OnTriggerEnter.
        collider->isTrigger = true;
        auto& trigger = object->AddComponent<TaskTrigger>();
        trigger.taskManager = this;
        // The trigger keeps a position in the list, so the tasks must not be reordered or removed
        // after Start.
        trigger.taskIndex = static_cast<int>(i);
    }
}

TaskManager::Task* TaskManager::GetNextTask() {
    // Null means there is no current task; ShowCurrentTask then reports the end and FollowTask
    // does nothing.
    if (currentTaskIndex < 0 || AreAllTasksCompleted())
        return nullptr;
    return &tasks[static_cast<std::size_t>(currentTaskIndex)];
}

void TaskManager::ShowCurrentTask() {
    if (!taskDescriptionText) {
        engine::Log::Error(fmt::format("{}: no task text", DebugName()));
        return;
    }
    const Task* task = GetNextTask();
    taskDescriptionText->set_text(task ? "Task: " + task->taskName : "All tasks completed!");
}

void TaskManager::CompleteTask(Task& task) {
    // Entering the trigger again during the pause must not start a second HandOver, which would
    // advance the index twice.
    if (task.isCompleted)
        return;
    task.isCompleted = true;
    engine::Log::Info(fmt::format("Task '{}' completed!", task.taskName));
    StartRoutine(HandOver());
}

engine::Routine TaskManager::HandOver() {
    co_await engine::Seconds(kHandOverSeconds);
    ++currentTaskIndex;
    ShowCurrentTask();
}

void TaskManager::FollowTask() {
    const Task* task = GetNextTask();
    if (!task)
        return;
    if (!task->taskObject) {
        engine::Log::Warning("No task object assigned for this task!");
        return;
    }
    if (!followTaskButton || !taskCamera) {
        engine::Log::Error(fmt::format("{}: no follow button or task camera", DebugName()));
        return;
    }
    // Disabled only after the checks above, so an early return leaves the button usable. It stays
    // off until PointCamera ends, since a second run would save the raised priority as the one to
    // restore.
    followTaskButton->set_interactable(false);
    taskCamera->Follow = task->taskObject;
    taskCamera->LookAt = task->taskObject;
    taskCamera->followOffset = {0, 5, -5};
    StartRoutine(PointCamera());
}

engine::Routine TaskManager::PointCamera() {
    const int priority = taskCamera->Priority;
    taskCamera->Priority = kFollowPriority;
    co_await engine::Seconds(kFollowSeconds);
    // Camera and button are tested again because either may have been destroyed during the wait.
    if (taskCamera) {
        taskCamera->Priority = priority;
        taskCamera->Follow = nullptr;
        taskCamera->LookAt = nullptr;
    }
    if (followTaskButton)
        followTaskButton->set_interactable(true);
}

void TaskTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player"))
        return;
    // The index is checked before its cast, as a negative one would become a huge position; with 3
    // tasks, 0 to 2 pass.
    if (!taskManager || taskIndex < 0 || taskIndex >= static_cast<int>(taskManager->tasks.size())) {
        engine::Log::Warning(fmt::format("{} belongs to no task", DebugName()));
        return;
    }
    taskManager->CompleteTask(taskManager->tasks[static_cast<std::size_t>(taskIndex)]);
}
