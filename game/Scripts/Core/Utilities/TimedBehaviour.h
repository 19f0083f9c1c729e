#pragma once
// A component base that ticks the timers its subclass starts on it: once a frame while it is
// enabled, with the frame's game time, dropping each one-shot timer in the frame it fires.
//
// The list does not own its timers. The usual owner is the subclass, which keeps a timer as a
// member and starts it on itself. A timer destroyed while active leaves the list on its own,
// and a behaviour destroyed first lets go of its timers, so neither is left pointing at the
// other. A callback may start, pause, stop or re-time any timer, its own included, but must not
// destroy the timer that is running it.

#include "Scripts/Core/Utilities/Timer.h"
#include "engine/core/Component.h"

#include <cstddef>
#include <vector>

namespace Core::Utilities {

class TimedBehaviour : public engine::Component {
public:
    ~TimedBehaviour() override;

    /// Ticks the active timers, the last started first. A timer started during the walk is
    /// first ticked in the next frame. A subclass that replaces this step without calling it
    /// ticks nothing.
    void Update() override;

protected:
    TimedBehaviour() = default;

    /// Makes the timer active; one that already is stays as it is, with a warning.
    void StartTimer(Timer& newTimer);
    /// Takes the timer out of the list, keeping its elapsed time, so a later start resumes it.
    void PauseTimer(Timer& timer);
    /// Resets the timer's elapsed time, then pauses it (the reset happens even when inactive).
    void StopTimer(Timer& timer);

private:
    friend class Timer;

    /// Takes the timer out of the list, keeping the walk on the timer it is at.
    bool Remove(Timer& timer);

    std::vector<Timer*> m_ActiveTimers;
    // Index of the timer being ticked, while m_Walking.
    std::ptrdiff_t m_WalkIndex = 0;
    bool m_Walking = false;
};

}  // namespace Core::Utilities
