/*
 * Runs the needs once per frame, with the animal's stats as the only store of their values. Update
 * shows the needs, reports critical changes, drains health and informs the task manager, and only
 * then lets Consumtion change the needs for the next frame. Feed, Water, Rest and ChangeToIdle
 * merely switch the state that Consumtion acts on.
 */
#include "WolfManager.h"

#include "Scripts/OpenWorldSystem/LevelAndXpSystem/InfiniteLevelUpSystem.h"
#include "TaskManager1.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// With increaseRate at 1 this gives 5 points a second, so an empty need is full after 20 seconds.
constexpr float kRefillFactor = 5;
// The first three must keep the order of m_Critical and of the flags in ReportCritical, which
// index this array.
constexpr const char* kStatIds[] = {"Hunger", "Thirst", "Sleep", "Health"};

float Clamped(float value) {
    return std::clamp(value, 0.0f, WolfManager::kMaxValue);
}

}  // namespace

// A missing stat cannot be told from an empty one: a need that reads 0 counts as critical in
// Update.
float WolfManager::Read(const char* id) const {
    if (!stats)
        return 0;
    const engine::animal::Stat* stat = stats->Find(id);
    return stat ? stat->Value() : 0;
}

void WolfManager::Write(const char* id, float value) {
    if (!stats)
        return;
    if (engine::animal::Stat* stat = stats->Find(id))
        stat->SetValue(value);
}

void WolfManager::Start() {
    // A missing stat reads 0 and takes no writes: say so once rather than every frame.
    if (!stats) {
        engine::Log::Warning("WolfManager has no stats: the needs stay at 0.");
        return;
    }
    for (const char* id : kStatIds) {
        if (!stats->Find(id))
            engine::Log::Warning(fmt::format("WolfManager: the animal has no stat '{}'.", id));
    }
}

void WolfManager::Update() {
    if (hungerSlider)
        hungerSlider->set_value(Hunger());
    if (thirstSlider)
        thirstSlider->set_value(Thirst());
    if (sleepinessSlider)
        sleepinessSlider->set_value(Sleep());

    const bool hungry = Hunger() <= 0;
    const bool thirsty = Thirst() < kThirstCritical;
    const bool tired = Sleep() <= 0;
    ReportCritical(hungry, thirsty, tired);
    // The drain is the same for one critical need as for three: at 0.5 a second, full health lasts
    // 200 seconds.
    if (hungry || thirsty || tired)
        Write("Health",
              Clamped(Health() - healthDecreaseRate * engine::Engine::Current().deltaTime()));

    if (taskManager)
        taskManager->ActivateTasks(Hunger(), Thirst(), Sleep());
    Consumtion();
}

void WolfManager::Consumtion() {
    const float dt = engine::Engine::Current().deltaTime();
    const float refill = increaseRate * dt * kRefillFactor;
    switch (currentState) {
        // Idling costs as much as running: at 0.3 a second a full need lasts about 333 seconds. In
        // the other states one need rises and the other two stand still.
        case HorseStates::Idle:
        case HorseStates::Walking:
        case HorseStates::Running: {
            const char* needs[] = {"Hunger", "Thirst", "Sleep"};
            for (const char* id : needs)
                Write(id, Read(id) - decreaseRate * dt);
            for (const char* id : needs)
                Write(id, Clamped(Read(id)));
            break;
        }
        case HorseStates::Eating:
            Write("Hunger", Clamped(Hunger() + refill));
            break;
        case HorseStates::Drinking:
            Write("Thirst", Clamped(Thirst() + refill));
            break;
        case HorseStates::Sleeping:
            Write("Sleep", Clamped(Sleep() + refill));
            break;
    }
}

// Raises the event only on a change: hunger reaching 0 reports true once, then nothing until it
// rises above 0. The flag is stored even without listeners, so one added later is not told of a
// need that is already critical.
void WolfManager::ReportCritical(bool hunger, bool thirst, bool sleep) {
    const bool now[] = {hunger, thirst, sleep};
    for (int i = 0; i < 3; ++i) {
        if (now[i] == m_Critical[i])
            continue;
        m_Critical[i] = now[i];
        if (criticalChanged.HasListeners())
            criticalChanged.Raise(kStatIds[i], now[i]);
    }
}

void WolfManager::Award() {
    if (xpSystem)
        xpSystem->AddXP(kActionXP);
}

// The state stays Eating, even at a full need, until another action changes it; the XP is paid on
// each call.
void WolfManager::Feed() {
    currentState = HorseStates::Eating;
    Award();
}

void WolfManager::Water() {
    currentState = HorseStates::Drinking;
    Award();
}

void WolfManager::Rest() {
    currentState = HorseStates::Sleeping;
    Award();
}

void WolfManager::ChangeToIdle() {
    currentState = HorseStates::Idle;
}
