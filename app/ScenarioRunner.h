#pragma once
// Plays a scenario on an engine: runs its steps in order, frame by frame, and stops at the
// first step that fails or once the game has asked to quit.

#include "Scenario.h"

#include "engine/Input.h"
#include "engine/Math.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

/// What a scenario run came to.
struct RunResult {
    enum class Outcome {
        /// Every step ran.
        Finished,
        /// The game asked to quit; the steps after that frame did not run.
        Quit,
        /// A step failed.
        Failed,
    };
    Outcome outcome = Outcome::Finished;
    /// For a failure: the step (an excerpt, see Excerpt), why it failed, and what the screen
    /// showed then.
    int line = 0;
    std::string step;
    std::string reason;
    std::string screen;

    /// 0 for a run to the end or a quit, 1 for a failure.
    int exitStatus() const { return outcome == Outcome::Failed ? 1 : 0; }
    /// "scenario line 7: expect Missions: no shown text shows 'Missions'", then the screen.
    std::string Report() const;
};

class ScenarioRunner {
public:
    ScenarioRunner(engine::Engine& engine, double frameTime)
        : m_Engine(engine), m_FrameTime(frameTime) {}

    /// Called before each step and after each frame the runner runs (the trace listens).
    std::function<void(const Step&)> beforeStep;
    std::function<void()> afterFrame;

    /// Runs one frame, so a load asked for before lands, then the steps.
    RunResult Run(const Scenario& scenario);

private:
    /// One frame; true when the game has asked to quit.
    bool Frame();
    /// Runs a step; true when the game has asked to quit. Throws StepFailure.
    bool RunStep(const Step& step);
    bool Click(const std::string& text);
    bool Touch(const std::string& name);
    bool Set(const Step& step);
    bool Advance(double seconds);
    void SetLives(int lives);
    void SetRunnerCoins(int coins);
    /// The tower steps: buy, upgrade or sell in the tower-defense level.
    bool Towers(const Step& step);
    bool Wait(double seconds);
    bool WaitUntil(const Step& step);
    /// Whether a shown text label shows `text`, all of it or a part.
    bool Shows(const std::string& text) const;
    bool Mouse(const Step& step);
    bool Finger(const Step& step);
    bool Hold(const Step& step);
    bool Tap(const std::string& name);
    bool Drag(const Step& step);
    /// Where the object named `name` shows on the screen. Throws StepFailure.
    engine::Vector2 ScreenPointOf(const std::string& name);

    engine::Engine& m_Engine;
    double m_FrameTime;
    /// The mouse buttons the steps hold down.
    std::array<bool, engine::Input::kMouseButtons> m_MouseHeld{};
};

}  // namespace app
