/*
 * Turns analytics calls into events for whoever listens and answers tracking requests from a
 * file-wide value that SetAnswer replaces.
 */
#include "engine/Analytics.h"

namespace engine {
namespace {
bool s_Initialized = false;
TrackingAuthorizationStatus s_TrackingAnswer = TrackingAuthorizationStatus::Authorized;
}  // namespace

void Analytics::Initialize() {
    // Set before the event, so a listener that asks initialized() already reads true. A second
    // call raises `started` again.
    s_Initialized = true;
    if (started.HasListeners())
        started.Raise();
}

bool Analytics::initialized() {
    return s_Initialized;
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
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "?";
}

void TrackingAuthorization::Request(
    const std::function<void(TrackingAuthorizationStatus)>& listener) {
    // Both answers come before Request returns, the event's listeners first. The stored answer is
    // read again for `listener`, so a SetAnswer made by an event listener already counts for it.
    if (answered.HasListeners())
        answered.Raise(s_TrackingAnswer);
    if (listener)
        listener(s_TrackingAnswer);
}

void TrackingAuthorization::SetAnswer(TrackingAuthorizationStatus answer) {
    s_TrackingAnswer = answer;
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
    // The event is built only when someone listens.
    if (progressionSent.HasListeners()) {
        progressionSent.Raise(
            ProgressionEvent{status, progression01, progression02, progression03});
    }
}

}  // namespace engine
