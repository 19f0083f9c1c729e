/*
 * Wraps the engine's local notifications: on Awake it sets up the channel and starts a coroutine
 * that waits for the permission answer and logs it. Scheduling turns a delay in minutes into an
 * absolute time, and the cancel calls go straight through to the engine. No ids are kept here, so
 * a caller that cancels by id has to know the id already.
 */
#include "Scripts/MyScripts/Services/NotificationScheduler.h"

#include "engine/core/Log.h"
#include "engine/platform/Notifications.h"

#include <functional>
#include <memory>

namespace notifications = engine::notifications;

void NotificationScheduler::Awake() {
    // The base call comes first because InitializeNotifications reads Instance(), which the base
    // class provides.
    PersistentSingleton::Awake();
    InitializeNotifications();
}

void NotificationScheduler::InitializeNotifications() {
    notifications::LocalNotifications::Initialize(
        {"default", "Notifications", "Main notifications"});
    engine::Log::Info("InitializeNotifications");
    // A doomed copy goes at the end of this frame, before the answer comes: the kept scheduler
    // waits for it instead, so every copy's answer is logged.
    NotificationScheduler* waiter = Instance() ? Instance() : this;
    waiter->StartRoutine(RequestPermission());
}

engine::Routine NotificationScheduler::RequestPermission() {
    const std::shared_ptr<notifications::PermissionRequest> request =
        notifications::LocalNotifications::RequestPermission();
    // The predicate shares ownership of the request, and the coroutine's own copy keeps it
    // readable for the log line after the wait.
    const std::function<bool()> answered = [request] {
        return request->Status() != notifications::PermissionStatus::RequestPending;
    };
    co_await engine::Until(answered);
    engine::Log::Info(std::string("Permission result: ") +
                      notifications::ToString(request->Status()));
}

void NotificationScheduler::ScheduleNotifications(const std::string& title,
                                                  const std::string& message, int minutes) {
    notifications::LocalNotifications::Schedule(
        title, message, engine::DateTime::Now() + engine::TimeSpan::FromMinutes(minutes));
}

void NotificationScheduler::CancelAllScheduledNotifications() {
    notifications::LocalNotifications::CancelAllScheduled();
}
// Despite the plural name, this overload cancels by one id.
void NotificationScheduler::CancelAllScheduledNotifications(int id) {
    notifications::LocalNotifications::CancelScheduled(id);
}
void NotificationScheduler::CancelAllDeliveredNotifications() {
    notifications::LocalNotifications::CancelAllDelivered();
}
void NotificationScheduler::CancelAllDeliveredNotifications(int id) {
    notifications::LocalNotifications::CancelDelivered(id);
}
