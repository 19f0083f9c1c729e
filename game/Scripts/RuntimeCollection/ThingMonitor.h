#pragma once
// Counts a mission's things and stars, shows the counts and a countdown in shared text
// variables, and raises AllDead when every thing is gone or timeCompleted when the time is up
// with things left. It uses none of its base's timers: its own per-frame step replaces the
// base's.

#include "Scripts/Core/Utilities/TimedBehaviour.h"
#include "Scripts/RuntimeCollection/Collectibles.h"

#include "engine/core/Event.h"
#include "engine/packages/animal/Variables.h"

class ThingMonitor : public Core::Utilities::TimedBehaviour {
public:
    engine::Ref<ThingRuntimeSet> Set;
    engine::Ref<StarsRuntimeSet> StarSet;
    engine::EventList<> AllDead;
    engine::Ref<engine::animal::StringVar> checkpointsText;
    engine::Ref<engine::animal::StringVar> starsText;
    engine::Ref<engine::animal::StringVar> timeText;
    int previousCount = -1;
    int previousCountStars = -1;
    engine::EventList<> timeCompleted;
    /// Seconds of the countdown.
    int levelTime = 60;
    int totalSeconds = 0;
    bool gameOver = false;
    bool pause = false;

    void OnEnable() override { UpdateText(); }
    void Start() override { Init(); }
    void Update() override;

    /// Toggles the countdown's hold.
    void Pause() { pause = !pause; }
    virtual void Init();
    /// One step of the countdown, once a second.
    void SecondElapsed();
    void UpdateText();
    void UpdateStarsText();
    virtual void TimeElapsed();

private:
    void SafelyBroadcastWaveCompletedEvent();
    void ScheduleNextSecond();
};
