#pragma once
// A wall-clock date in the machine's local time, for tests that set the engine's clock.

#include "engine/Clock.h"

namespace testsupport {

inline engine::DateTime Local(int year, int month, int day, int hour, int minute = 0,
                              int second = 0) {
    return *engine::DateTime::FromParts(year, month, day, hour, minute, second,
                                        engine::DateTimeKind::Local);
}

}  // namespace testsupport
