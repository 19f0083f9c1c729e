#include "engine/Notifications.h"

#include "engine/Engine.h"

#include <algorithm>

namespace engine::notifications {
namespace {

// Like a phone's, the notifications outlive one run of the app's engine.
Channel s_Channel;
PermissionStatus s_Answer = PermissionStatus::Allowed;
std::vector<Notification> s_Notifications;
int s_NextId = 1;

bool IsDelivered(const Notification& n) {
    return n.fireTime <= Engine::Current().clock().Now();
}

std::vector<Notification> Where(bool delivered) {
    std::vector<Notification> found;
    for (const Notification& n : s_Notifications) {
        if (IsDelivered(n) == delivered)
            found.push_back(n);
    }
    return found;
}

void CancelWhere(bool delivered, const int* id) {
    std::erase_if(s_Notifications, [&](const Notification& n) {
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

PermissionStatus PermissionRequest::Status() const {
    return Engine::Current().frameCount() > m_AskedInFrame ? s_Answer
                                                           : PermissionStatus::RequestPending;
}

void LocalNotifications::Initialize(const Channel& channel) {
    s_Channel = channel;
}

const Channel& LocalNotifications::channel() {
    return s_Channel;
}

std::shared_ptr<PermissionRequest> LocalNotifications::RequestPermission() {
    return std::make_shared<PermissionRequest>(Engine::Current().frameCount());
}

void LocalNotifications::SetPermissionAnswer(PermissionStatus answer) {
    s_Answer = answer;
}

int LocalNotifications::Schedule(std::string title, std::string text, DateTime fireTime) {
    // A copy: a listener may schedule another, which moves the list.
    const Notification n{s_NextId++, std::move(title), std::move(text), fireTime};
    s_Notifications.push_back(n);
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
