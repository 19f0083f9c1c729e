#include "Scripts/Core/Utilities/TimedBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <algorithm>

namespace Core::Utilities {

TimedBehaviour::~TimedBehaviour() {
    for (Timer* timer : m_ActiveTimers)
        std::erase(timer->m_Holders, this);
}

void TimedBehaviour::Update() {
    if (m_Walking) {
        // Only a callback calling this step directly gets here; a second walk would tick the
        // timers twice in one frame.
        engine::Log::Warning(
            fmt::format("{}: timers ticked again while being ticked; skipped", DebugName()));
        return;
    }
    // A callback that throws ends the walk; the next frame walks afresh.
    struct WalkScope {
        bool& walking;
        explicit WalkScope(bool& flag) : walking(flag) { walking = true; }
        ~WalkScope() { walking = false; }
    } scope(m_Walking);

    const float deltaTime = engine::Time::deltaTime();
    // Backwards over the timers active when the walk began: one started by a callback lands
    // behind the cursor, so it waits for the next frame. Removing a timer the walk has yet to
    // reach shifts the cursor with the rest (see Remove), so every timer still active when its
    // turn comes is ticked exactly once.
    for (m_WalkIndex = static_cast<std::ptrdiff_t>(m_ActiveTimers.size()) - 1; m_WalkIndex >= 0;
         --m_WalkIndex) {
        Timer& timer = *m_ActiveTimers[static_cast<std::size_t>(m_WalkIndex)];
        if (timer.Tick(deltaTime))
            StopTimer(timer);
    }
}

void TimedBehaviour::StartTimer(Timer& newTimer) {
    if (std::find(m_ActiveTimers.begin(), m_ActiveTimers.end(), &newTimer) !=
        m_ActiveTimers.end()) {
        engine::Log::Warning("Timer already exists!");
        return;
    }
    m_ActiveTimers.push_back(&newTimer);
    newTimer.m_Holders.push_back(this);
}

void TimedBehaviour::PauseTimer(Timer& timer) {
    if (Remove(timer))
        std::erase(timer.m_Holders, this);
}

void TimedBehaviour::StopTimer(Timer& timer) {
    timer.Reset();
    PauseTimer(timer);
}

bool TimedBehaviour::Remove(Timer& timer) {
    const auto it = std::find(m_ActiveTimers.begin(), m_ActiveTimers.end(), &timer);
    if (it == m_ActiveTimers.end())
        return false;
    if (m_Walking && it - m_ActiveTimers.begin() < m_WalkIndex)
        --m_WalkIndex;
    m_ActiveTimers.erase(it);
    return true;
}

}  // namespace Core::Utilities
