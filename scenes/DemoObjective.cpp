/*
 * Fires registered on start, then completed from a routine that waits out the delay.
 */
#include "DemoObjective.h"

namespace scenes {

void DemoObjective::Start() {
    registered.Invoke();
    StartRoutine(CompleteAfterDelay());
}

engine::Routine DemoObjective::CompleteAfterDelay() {
    co_await engine::Seconds(secondsToComplete);
    completed.Invoke();
}

}  // namespace scenes
