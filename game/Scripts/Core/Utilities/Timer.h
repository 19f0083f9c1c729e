#pragma once
// Frame-ticked callback timers. A Timer counts elapsed seconds towards a period and runs its
// callback once the period is reached; a RepeatingTimer starts again from 0 after each firing
// and never finishes. Whoever owns a timer ticks it, by hand or through a TimedBehaviour.

#include <functional>
#include <vector>

namespace Core::Utilities {

class TimedBehaviour;

class Timer {
public:
    using Callback = std::function<void()>;

    /// A period that is not greater than 0 (NaN included) becomes 0.1 s.
    explicit Timer(float newTime, Callback onElapsed = {});
    /// Leaves the timer lists of the behaviours it is active in.
    virtual ~Timer();
    // Behaviours know a timer by its address, so a timer is never copied or moved.
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    /// Advances the timer; true once a plain timer has reached its period.
    virtual bool Tick(float deltaTime) { return AssessTime(deltaTime); }

    void Reset() { m_CurrentTime = 0; }
    /// Runs the callback now; the elapsed time is untouched.
    void FireEvent();
    /// Changes the period (0 or less, or NaN, becomes 0.1 s) and keeps the elapsed time.
    void SetTime(float newTime);

    /// Elapsed time over the period, clamped to 0..1.
    float normalizedProgress() const;

protected:
    /// Adds `deltaTime` to the elapsed time and, when that reaches the period, runs the
    /// callback. At most one firing per call, however large `deltaTime` is; the overshoot is
    /// kept. Returns whether the period is reached.
    bool AssessTime(float deltaTime);

    Callback m_Callback;
    float m_Time;
    float m_CurrentTime = 0;

private:
    friend class TimedBehaviour;
    // The behaviours whose list holds this timer.
    std::vector<TimedBehaviour*> m_Holders;
};

/// Fires in the first tick whose accumulated time reaches the period, then restarts from
/// exactly 0: the overshoot is dropped, so firings drift later by it.
class RepeatingTimer : public Timer {
public:
    explicit RepeatingTimer(float time, Callback onElapsed = {})
        : Timer(time, std::move(onElapsed)) {}

    /// Never reports the timer finished, so a TimedBehaviour keeps it.
    bool Tick(float deltaTime) override;
};

}  // namespace Core::Utilities
