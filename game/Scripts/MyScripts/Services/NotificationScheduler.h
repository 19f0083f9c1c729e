#pragma once
// Sets up local notifications and schedules one-time reminders. Long-lived: the first
// scheduler stays and is kept across scene loads; a later one is destroyed at the end of its
// frame, though it still sets up notifications and asks for the permission first (the kept
// one logs its answer).

#include "Scripts/Core/Utilities/Singleton.h"

#include <string>

class NotificationScheduler : public Core::Utilities::PersistentSingleton<NotificationScheduler> {
public:
    static NotificationScheduler* Instance() { return instance(); }

    void Awake() override;

    /// Sets up the channel "default", logs, and asks for the permission (its answer is logged).
    void InitializeNotifications();
    /// One notification at the local time `minutes` from now; earlier ones stay scheduled.
    void ScheduleNotifications(const std::string& title, const std::string& message, int minutes);
    void CancelAllScheduledNotifications();
    void CancelAllScheduledNotifications(int id);
    void CancelAllDeliveredNotifications();
    void CancelAllDeliveredNotifications(int id);

private:
    /// Touches nothing of its scheduler, so any scheduler can wait for the answer.
    static engine::Routine RequestPermission();
};
