/*
 * Keeps local notifications in one list in the platform's state and tells scheduled from delivered
 * by comparing fire times with the engine's clock. Nothing moves an entry from one group to the
 * other: it changes sides when the clock reaches its fire time. Permission requests get their
 * answer from the same state, one frame after they are made.
 */
#include "engine/platform/Notifications.h"

#include "platform/PlatformState.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine::notifications {
namespace {

detail::NotificationsState& State() {
    return detail::CurrentPlatform().notifications;
}

bool IsDelivered(const Notification& n) {
    // A notification due exactly now already counts as delivered.
    return n.fireTime <= Engine::Current().clock().Now();
}

std::vector<Notification> Where(bool delivered) {
    std::vector<Notification> found;
    for (const Notification& n : State().notifications) {
        if (IsDelivered(n) == delivered)
            found.push_back(n);
    }
    return found;
}

// A null id cancels the whole group. With an id both conditions must hold, so CancelScheduled
// leaves a notification alone once it is delivered.
void CancelWhere(bool delivered, const int* id) {
    std::erase_if(State().notifications, [&](const Notification& n) {
        return IsDelivered(n) == delivered && (!id || n.id == *id);
    });
}

}  // namespace

const char* ToString(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::NotRequested:
            return "NotRequested";
        case PermissionStatus::RequestPending:
            return "RequestPending";
        case PermissionStatus::Allowed:
            return "Allowed";
        case PermissionStatus::Denied:
            return "Denied";
    }
    return "?";
}

// A request made in frame 10 is pending through that frame and answered from frame 11. The answer
// is looked up on each call, so a later SetPermissionAnswer shows in older requests too.
PermissionStatus PermissionRequest::Status() const {
    return Engine::Current().frameCount() > m_AskedInFrame ? State().answer
                                                           : PermissionStatus::RequestPending;
}

void LocalNotifications::Initialize(const Channel& channel) {
    State().channel = channel;
}

const Channel& LocalNotifications::channel() {
    return State().channel;
}

std::shared_ptr<PermissionRequest> LocalNotifications::RequestPermission() {
    return std::make_shared<PermissionRequest>(Engine::Current().frameCount());
}

void LocalNotifications::SetPermissionAnswer(PermissionStatus answer) {
    State().answer = answer;
}

int LocalNotifications::Schedule(std::string title, std::string text, DateTime fireTime) {
    // A copy: a listener may schedule another, which moves the list.
    detail::NotificationsState& state = State();
    // The id is used up before the event, so a listener that schedules another gets the next one.
    // A fire time already past is accepted and shows up in Delivered at once.
    const Notification n{state.nextId++, std::move(title), std::move(text), fireTime};
    state.notifications.push_back(n);
    if (scheduled.HasListeners())
        scheduled.Raise(n);
    return n.id;
}

std::vector<Notification> LocalNotifications::Scheduled() {
    return Where(false);
}
std::vector<Notification> LocalNotifications::Delivered() {
    return Where(true);
}
void LocalNotifications::CancelAllScheduled() {
    CancelWhere(false, nullptr);
}
void LocalNotifications::CancelScheduled(int id) {
    CancelWhere(false, &id);
}
void LocalNotifications::CancelAllDelivered() {
    CancelWhere(true, nullptr);
}
void LocalNotifications::CancelDelivered(int id) {
    CancelWhere(true, &id);
}

}  // namespace engine::notifications
