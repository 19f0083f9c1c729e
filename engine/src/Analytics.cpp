#include "engine/Analytics.h"

namespace engine {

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
