#pragma once
// The animal's needs: hunger, thirst and sleep fall while it idles, walks or runs and rise while
// it eats, drinks or sleeps; a critical need drains its health. The values live in the animal's
// stats ("Hunger", "Thirst", "Sleep", "Health").

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/packages/animal/Stats.h"
#include "engine/ui/Controls.h"

#include <string>

class InfiniteLevelUpSystem;
class TaskManager1;

enum class HorseStates : int {
    Idle = 0,
    Walking = 1,
    Running = 2,
    Eating = 3,
    Drinking = 4,
    Sleeping = 5
};

class WolfManager : public engine::Component {
public:
    static constexpr float kMaxValue = 100;
    /// Thirst drains health below this; hunger and sleep only when empty.
    static constexpr float kThirstCritical = 10;
    static constexpr int kActionXP = 10;

    HorseStates currentState = HorseStates::Idle;
    engine::Ref<engine::Slider> hungerSlider;
    engine::Ref<engine::Slider> thirstSlider;
    engine::Ref<engine::Slider> sleepinessSlider;
    engine::Ref<engine::animal::Stats> stats;
    float decreaseRate = 0.3f;
    /// The refill is five times this per second.
    float increaseRate = 1;
    float healthDecreaseRate = 0.5f;
    engine::Ref<TaskManager1> taskManager;
    engine::Ref<InfiniteLevelUpSystem> xpSystem;

    float Hunger() const { return Read("Hunger"); }
    float Thirst() const { return Read("Thirst"); }
    float Sleep() const { return Read("Sleep"); }
    float Health() const { return Read("Health"); }

    // Bound to the animal's actions in scene data.
    void Feed();
    void Water();
    void Rest();
    void ChangeToIdle();
    /// One step of need loss or refill, by the current state.
    void Consumtion();

    /// A need ("Hunger", "Thirst", "Sleep") became critical (true) or stopped being so.
    engine::Event<const std::string&, bool> criticalChanged;

    void Start() override;
    void Update() override;

private:
    float Read(const char* id) const;
    void Write(const char* id, float value);
    void Award();
    void ReportCritical(bool hunger, bool thirst, bool sleep);

    bool m_Critical[3] = {false, false, false};
};
