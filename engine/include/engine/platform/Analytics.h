#pragma once
// The analytics service's stand-in: its start and the progression events are announced (for
// the trace and tests), never sent anywhere. Beside it, the iPhone's tracking-authorisation
// request, answered at once with a set answer.

#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

const char* ToString(ProgressionStatus status);

struct ProgressionEvent {
    ProgressionStatus status;
    std::string progression01;
    std::string progression02;
    std::string progression03;
};

struct Analytics {
    static void Initialize();
    static bool initialized();
    static inline Event<> started;
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02 = {},
                                    const std::string& progression03 = {});
    static inline Event<const ProgressionEvent&> progressionSent;
};

enum class TrackingAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

const char* ToString(TrackingAuthorizationStatus status);

struct TrackingAuthorization {
    /// Asks the player whether the app may track them; `listener` gets the answer at once.
    static void Request(const std::function<void(TrackingAuthorizationStatus)>& listener);
    /// The answer requests get (Authorized unless set).
    static void SetAnswer(TrackingAuthorizationStatus answer);
    static inline Event<TrackingAuthorizationStatus> answered;
};

}  // namespace engine
