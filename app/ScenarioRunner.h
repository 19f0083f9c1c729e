#pragma once
// Plays a scenario on an engine: runs its steps in order, frame by frame, and stops at the
// first step that fails or once the game has asked to quit. Each step runs through its row
// (StepRow); the runner gives the rows its frames, waits and look-ups.

#include "Scenario.h"

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

namespace engine {
class Engine;
}

namespace app {

/// A step that did not hold; the text says why.
class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Game time that stands still this long in real time (a paused game) fails a wait.
inline constexpr double kLongestStandstillSeconds = 10;
/// Frame times add up with rounding; a wait this close to its end is over.
inline constexpr double kTimeEpsilon = 1e-6;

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

    // What the steps run with. Each answers true when the game has asked to quit, and throws
    // StepFailure for a step that does not hold.

    engine::Engine& engine() const { return m_Engine; }
    /// The real time of a frame, in seconds.
    double frameTime() const { return m_FrameTime; }
    /// One frame.
    bool Frame();
    /// Runs frames until that much game time has passed; fails once game time stands still.
    bool Wait(double seconds);
    /// Whether a shown text label shows `text`, all of it or a part.
    bool Shows(const std::string& text) const;
    /// Where the object named `name` shows on the screen.
    engine::Vector2 ScreenPointOf(const std::string& name);
    /// Whether the steps hold that mouse button (0 to kMouseButtons - 1) down.
    bool& mouseHeld(int button) { return m_MouseHeld[static_cast<std::size_t>(button)]; }

private:
    engine::Engine& m_Engine;
    double m_FrameTime;
    std::array<bool, engine::Input::kMouseButtons> m_MouseHeld{};
};

}  // namespace app
