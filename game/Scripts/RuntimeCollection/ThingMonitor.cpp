/*
 * Runs two independent checks: Update compares the set sizes every frame, while SecondElapsed
 * re-arms itself for the countdown. They share gameOver, which stops the countdown and keeps
 * AllDead from being raised.
 */
#include "Scripts/RuntimeCollection/ThingMonitor.h"

#include <fmt/format.h>

#include <string>

void ThingMonitor::Init() {
    ScheduleNextSecond();
}

void ThingMonitor::ScheduleNextSecond() {
    Invoke("SecondElapsed", 1, [this] { SecondElapsed(); });
}

void ThingMonitor::SecondElapsed() {
    // A paused tick still schedules the next one, or the countdown could not resume.
    if (pause) {
        ScheduleNextSecond();
        return;
    }
    ++totalSeconds;
    // With levelTime 125, the first tick leaves 124 and shows "2m 4s ".
    const int remaining = levelTime - totalSeconds;
    if (timeText)
        timeText->SetValue(fmt::format("{}m {}s ", remaining / 60, remaining % 60));
    if (totalSeconds < levelTime) {
        if (!gameOver)
            ScheduleNextSecond();
    } else if (!gameOver) {
        TimeElapsed();
        gameOver = true;
    }
}

void ThingMonitor::TimeElapsed() {
    SafelyBroadcastWaveCompletedEvent();
}

void ThingMonitor::SafelyBroadcastWaveCompletedEvent() {
    // With nothing left in the set, running out of time raises no event.
    if (!Set->Items.empty())
        timeCompleted.Invoke();
}

void ThingMonitor::Update() {
    const int count = static_cast<int>(Set->Items.size());
    // previousCount starts at -1, so the first frame always counts as a change, and a set that is
    // empty then raises AllDead at once.
    if (count != previousCount) {
        UpdateText();
        previousCount = count;
        if (count <= 0 && !gameOver)
            AllDead.Invoke();
    }
    const int stars = StarSet ? static_cast<int>(StarSet->Items.size()) : 0;
    if (stars != previousCountStars) {
        UpdateStarsText();
        previousCountStars = stars;
    }
}

void ThingMonitor::UpdateText() {
    if (checkpointsText && Set)
        checkpointsText->SetValue(std::to_string(Set->Items.size()));
}

void ThingMonitor::UpdateStarsText() {
    if (starsText && StarSet)
        starsText->SetValue(std::to_string(StarSet->Items.size()));
}
