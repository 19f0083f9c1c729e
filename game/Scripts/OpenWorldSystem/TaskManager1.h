#pragma once
// The open world's guided tasks: eat, drink or sleep, each tied to a place, offered one at a
// time on a label, with a button that swings the task camera to the place for a while.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/packages/VirtualCamera.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <memory>
#include <string>
#include <vector>

class TaskManager1 : public engine::Component {
public:
    static constexpr float kAdvanceDelaySeconds = 5;
    static constexpr float kCameraSeconds = 5;
    static constexpr int kFollowPriority = 10001;
    /// A need below this completes its task.
    static constexpr float kLowNeed = 20;

    enum class TaskType : int { Eat = 0, Drink = 1, Sleep = 2 };

    struct Task {
        std::string taskName;
        bool isCompleted = false;
        TaskType taskType = TaskType::Eat;
        engine::Ref<engine::GameObject> taskObject;
    };

    /// Shared with the triggers on the tasks' places, which complete the same records.
    std::vector<std::shared_ptr<Task>> tasks;
    engine::Ref<engine::Text> taskDescriptionText;
    engine::Ref<engine::Button> followTaskButton;
    engine::Ref<engine::VirtualCamera> taskCamera;

    void ActivateTasks(float hunger, float thirst, float sleep);
    void CompleteTask(Task& task);
    void FollowTask();
    int currentTaskIndex() const { return m_CurrentTaskIndex; }

    void Start() override;

private:
    void ShowCurrentTask();
    engine::Routine ActivateNextTaskAfterDelay();
    engine::Routine TemporarilyIncreaseCameraPriority();

    int m_CurrentTaskIndex = 0;
};

/// Completes its task when the player enters the trigger on the task's place.
class TaskTrigger1 : public engine::Component {
public:
    engine::Ref<TaskManager1> taskManager;
    std::shared_ptr<TaskManager1::Task> task;

    void OnTriggerEnter(engine::Collider& other) override;
};
