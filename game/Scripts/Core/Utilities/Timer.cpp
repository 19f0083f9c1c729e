#include "Scripts/Core/Utilities/Timer.h"

#include "Scripts/Core/Utilities/TimedBehaviour.h"

#include <algorithm>
#include <utility>

namespace Core::Utilities {
namespace {
// Stands in for a period that would never let the timer count.
constexpr float kFallbackTime = 0.1f;

float ValidPeriod(float time) {
    // Written so that NaN fails the test too.
    return time > 0 ? time : kFallbackTime;
}
}  // namespace

Timer::Timer(float newTime, Callback onElapsed)
    : m_Callback(std::move(onElapsed)), m_Time(ValidPeriod(newTime)) {}

Timer::~Timer() {
    const std::vector<TimedBehaviour*> holders = std::move(m_Holders);
    for (TimedBehaviour* holder : holders)
        holder->Remove(*this);
}

void Timer::FireEvent() {
    if (m_Callback)
        m_Callback();
}

void Timer::SetTime(float newTime) {
    m_Time = ValidPeriod(newTime);
}

float Timer::normalizedProgress() const {
    return std::clamp(m_CurrentTime / m_Time, 0.0f, 1.0f);
}

bool Timer::AssessTime(float deltaTime) {
    m_CurrentTime += deltaTime;
    if (m_CurrentTime >= m_Time) {
        FireEvent();
        return true;
    }
    return false;
}

bool RepeatingTimer::Tick(float deltaTime) {
    if (AssessTime(deltaTime))
        m_CurrentTime = 0;
    return false;
}

}  // namespace Core::Utilities
