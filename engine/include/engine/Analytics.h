#pragma once
// The analytics service's stand-in: progression events are announced (for the trace and
// tests), never sent anywhere.

#include "engine/Event.h"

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
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02 = {},
                                    const std::string& progression03 = {});
    static inline Event<const ProgressionEvent&> progressionSent;
};

}  // namespace engine
