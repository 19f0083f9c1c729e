/*
 * Passes analytics and tracking permission calls on to the listeners of the matching events, with
 * the initialized flag and the tracking answer held in the current platform's state. Nothing is
 * queued here, so an event that has no listener at the time is not raised later.
 */
#include "engine/platform/Analytics.h"

#include "platform/PlatformState.h"

namespace engine {
namespace {
detail::AnalyticsState& State() {
    return detail::CurrentPlatform().analytics;
}
}  // namespace

void Analytics::Initialize() {
    // Set before the event, so a listener that asks initialized() already gets true.
    State().initialized = true;
    if (started.HasListeners())
        started.Raise();
}

bool Analytics::initialized() {
    return State().initialized;
}

const char* ToString(TrackingAuthorizationStatus status) {
    switch (status) {
        case TrackingAuthorizationStatus::NotDetermined:
            return "NotDetermined";
        case TrackingAuthorizationStatus::Restricted:
            return "Restricted";
        case TrackingAuthorizationStatus::Denied:
            return "Denied";
        case TrackingAuthorizationStatus::Authorized:
            return "Authorized";
    }
    return "?";
}

// Answers before it returns: first the answered event, then the caller's own listener. The answer
// is read once, so both get the same value even if a handler calls SetAnswer in between.
void TrackingAuthorization::Request(
    const std::function<void(TrackingAuthorizationStatus)>& listener) {
    const TrackingAuthorizationStatus answer = State().trackingAnswer;
    if (answered.HasListeners())
        answered.Raise(answer);
    if (listener)
        listener(answer);
}

void TrackingAuthorization::SetAnswer(TrackingAuthorizationStatus answer) {
    State().trackingAnswer = answer;
}

const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "?";
}

void Analytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02,
                                    const std::string& progression03) {
    if (progressionSent.HasListeners()) {
        progressionSent.Raise(
            ProgressionEvent{status, progression01, progression02, progression03});
    }
}

}  // namespace engine
