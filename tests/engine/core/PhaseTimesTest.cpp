// The frame's phase times: the physics steps and the navigation step, each on its own, and
// nothing of the game code that runs beside them.

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using engine::Engine;

// Far longer than an empty physics or navigation step, so game code that leaked into either
// shows at once.
constexpr auto kSlowCall = std::chrono::milliseconds(15);
constexpr double kSlowSeconds = 0.015;

/// Spends a while in each of the steps that run next to the physics and navigation steps.
class SlowSteps : public engine::Component {
public:
    void FixedUpdate() override { std::this_thread::sleep_for(kSlowCall); }
    void Update() override { std::this_thread::sleep_for(kSlowCall); }
    void OnTriggerEnter(engine::Collider&) override {
        std::this_thread::sleep_for(kSlowCall);
        ++entries;
    }
    int entries = 0;
};

class PhaseTimesTest : public testsupport::EngineTest {};

TEST_F(PhaseTimesTest, AFrameWithoutAFixedStepSpendsNothingOnPhysics) {
    Frames(1, Engine::kFixedDeltaTime);
    ASSERT_GT(engine.lastFramePhaseTimes().physics, 0);

    // Too short for a fixed step: what the last frame spent is not carried over.
    Frames(1, Engine::kFixedDeltaTime / 4);

    EXPECT_EQ(engine.lastFramePhaseTimes().physics, 0);
    EXPECT_GT(engine.lastFramePhaseTimes().navigation, 0);
}

TEST_F(PhaseTimesTest, GameStepsAndContactHandlersAreLeftOut) {
    engine::GameObject& gate = engine::GameObject::Create("Gate");
    gate.AddComponent<engine::SphereCollider>().isTrigger = true;
    SlowSteps& slow = gate.AddComponent<SlowSteps>();
    engine::GameObject& ball = engine::GameObject::Create("Ball");
    ball.AddComponent<engine::SphereCollider>();
    ball.AddComponent<engine::Rigidbody>().isKinematic = true;

    // Two fixed steps; the ball enters the gate at the first.
    Frames(1, 2 * Engine::kFixedDeltaTime);

    ASSERT_EQ(slow.entries, 1);
    const Engine::PhaseTimes times = engine.lastFramePhaseTimes();
    EXPECT_GT(times.physics, 0);
    EXPECT_LT(times.physics, kSlowSeconds);
    EXPECT_LT(times.navigation, kSlowSeconds);
}

}  // namespace
