/*
 * Walks the player through the task list by one index. Start puts a trigger on each task's place
 * and shows the first label. A task is completed either by its trigger or by ActivateTasks, which
 * is handed the current needs, and both paths end in CompleteTask. That marks the shared record,
 * waits, then moves the index on and refreshes the label. An index equal to the list's size means
 * that the tasks are done.
 */
#include "TaskManager1.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

#include <fmt/format.h>

void TaskManager1::Start() {
    // Hidden before the list is looked at, so the early return for an empty list leaves no button
    // to press.
    if (followTaskButton)
        followTaskButton->gameObject().SetActive(false);
    if (tasks.empty()) {
        if (taskDescriptionText)
            taskDescriptionText->set_text("No tasks available!");
        return;
    }
    if (followTaskButton)
        followTaskButton->gameObject().SetActive(true);
    ShowCurrentTask();
    if (followTaskButton)
        followTaskButton->onClick.AddListener(*this, &TaskManager1::FollowTask);
    for (const std::shared_ptr<Task>& task : tasks) {
        if (!task || !task->taskObject)
            continue;
        engine::GameObject& place = *task->taskObject;
        engine::Collider* collider = place.GetComponent<engine::Collider>();
        if (!collider) {
            engine::Log::Warning(fmt::format(
                "Task '{}' has no collider. Adding a trigger collider.", task->taskName));
            collider = &place.AddComponent<engine::BoxCollider>();
        }
        // Set on a collider the place already had as well, since TaskTrigger1 acts on trigger
        // contacts.
        collider->isTrigger = true;
        auto& trigger = place.AddComponent<TaskTrigger1>();
        trigger.taskManager = this;
        trigger.task = task;
    }
}

// Looks at the current task alone, and only at the need that matches its type: for an Eat task,
// hunger 19.9 completes it, while 20 does not, whatever thirst and sleep are.
void TaskManager1::ActivateTasks(float hunger, float thirst, float sleep) {
    if (m_CurrentTaskIndex >= static_cast<int>(tasks.size()))
        return;
    Task* task = tasks[static_cast<std::size_t>(m_CurrentTaskIndex)].get();
    if (!task || task->isCompleted)
        return;
    const bool low = (task->taskType == TaskType::Eat && hunger < kLowNeed) ||
                     (task->taskType == TaskType::Drink && thirst < kLowNeed) ||
                     (task->taskType == TaskType::Sleep && sleep < kLowNeed);
    if (low)
        CompleteTask(*task);
}

void TaskManager1::CompleteTask(Task& task) {
    if (task.isCompleted)
        return;
    // Set before the wait begins, so further calls during the delay return early and cannot start
    // a second routine that would advance the index twice.
    task.isCompleted = true;
    engine::Log::Info(fmt::format("Task '{}' completed!", task.taskName));
    StartRoutine(ActivateNextTaskAfterDelay());
}

engine::Routine TaskManager1::ActivateNextTaskAfterDelay() {
    co_await engine::Seconds(kAdvanceDelaySeconds);
    m_CurrentTaskIndex += 1;
    ShowCurrentTask();
}

void TaskManager1::ShowCurrentTask() {
    if (!taskDescriptionText)
        return;
    // With three tasks the index reaches 3 after the last one, which must be caught before it is
    // used as a subscript.
    if (m_CurrentTaskIndex >= static_cast<int>(tasks.size())) {
        taskDescriptionText->set_text("All tasks completed!");
        return;
    }
    const Task* task = tasks[static_cast<std::size_t>(m_CurrentTaskIndex)].get();
    taskDescriptionText->set_text("Task: " + (task ? task->taskName : std::string()));
}

void TaskManager1::FollowTask() {
    if (m_CurrentTaskIndex >= static_cast<int>(tasks.size()))
        return;
    const Task* task = tasks[static_cast<std::size_t>(m_CurrentTaskIndex)].get();
    if (!task || !task->taskObject)
        return;
    if (!taskCamera) {
        engine::Log::Warning("TaskManager1 has no task camera to follow the task with.");
        return;
    }
    // Off until the camera is handed back: a second click during the wait would start another
    // routine, which would remember kFollowPriority as the priority to restore.
    if (followTaskButton)
        followTaskButton->set_interactable(false);
    taskCamera->Follow = task->taskObject;
    taskCamera->LookAt = task->taskObject;
    StartRoutine(TemporarilyIncreaseCameraPriority());
}

engine::Routine TaskManager1::TemporarilyIncreaseCameraPriority() {
    const int remembered = taskCamera->Priority;
    taskCamera->Priority = kFollowPriority;
    co_await engine::Seconds(kCameraSeconds);
    // The camera and the button may have gone during the wait, so both are tested again.
    if (taskCamera) {
        taskCamera->Priority = remembered;
        taskCamera->Follow = nullptr;
        taskCamera->LookAt = nullptr;
    }
    if (followTaskButton)
        followTaskButton->set_interactable(true);
}

void TaskTrigger1::OnTriggerEnter(engine::Collider& other) {
    if (taskManager && task && other.gameObject().CompareTag("Player"))
        taskManager->CompleteTask(*task);
}
