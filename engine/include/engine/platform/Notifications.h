#pragma once
// Local notifications' stand-in: a channel set up once, a permission request whose answer
// comes a frame later, and one-time notifications at a local date and time that are kept (as
// a phone keeps them for the app) until cancelled. Nothing is ever shown; every schedule is
// announced on `scheduled` for the trace and tests.

#include "engine/core/Clock.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::notifications {

struct Channel {
    std::string id;
    std::string name;
    std::string description;
};

enum class PermissionStatus { NotRequested, RequestPending, Allowed, Denied };

const char* ToString(PermissionStatus status);

/// A permission request: pending until the frame after it was made, then the set answer.
class PermissionRequest {
public:
    explicit PermissionRequest(int askedInFrame) : m_AskedInFrame(askedInFrame) {}
    PermissionStatus Status() const;

private:
    int m_AskedInFrame;
};

struct Notification {
    int id = 0;
    std::string title;
    std::string text;
    /// Local time.
    DateTime fireTime;
};

struct LocalNotifications {
    static void Initialize(const Channel& channel);
    static const Channel& channel();
    static std::shared_ptr<PermissionRequest> RequestPermission();
    /// What the player answers to permission requests (Allowed unless set).
    static void SetPermissionAnswer(PermissionStatus answer);

    /// Schedules a notification to fire once at `fireTime` (local time); returns its id.
    static int Schedule(std::string title, std::string text, DateTime fireTime);
    /// Notifications not yet due by the current engine's clock, and those already delivered.
    static std::vector<Notification> Scheduled();
    static std::vector<Notification> Delivered();
    static void CancelAllScheduled();
    static void CancelScheduled(int id);
    static void CancelAllDelivered();
    static void CancelDelivered(int id);

    static inline Event<const Notification&> scheduled;
};

}  // namespace engine::notifications
