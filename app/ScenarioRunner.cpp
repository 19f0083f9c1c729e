/*
 * Drives the engine frame by frame through a scenario and turns the way it ends into a RunResult.
 * Run looks up each step's row and calls it with the runner, and the row calls back into Frame,
 * Wait, Shows and ScreenPointOf. A true answer means the game asked to quit and is passed up at
 * once, while a StepFailure is caught in Run and becomes a failed result.
 */
#include "ScenarioRunner.h"

#include "Screen.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

#include <fmt/format.h>

namespace app {
namespace {

RunResult Ended(RunResult::Outcome outcome) {
    RunResult result;
    result.outcome = outcome;
    return result;
}

}  // namespace

std::string RunResult::Report() const {
    return fmt::format("scenario line {}: {}: {}\n  {}", line, step, reason, screen);
}

RunResult ScenarioRunner::Run(const Scenario& scenario) {
    if (Frame())
        return Ended(RunResult::Outcome::Quit);
    for (const Step& step : scenario.steps) {
        if (beforeStep)
            beforeStep(step);
        try {
            const StepRow* row = RowOf(step);
            if (!row)
                throw StepFailure("no step of the language reads into this one");
            if (row->run(*this, step))
                return Ended(RunResult::Outcome::Quit);
        } catch (const StepFailure& failure) {
            // The screen is described here, before another frame can change what the failing step
            // saw. Exceptions of other types are not caught and leave Run.
            RunResult result = Ended(RunResult::Outcome::Failed);
            result.line = step.line;
            result.step = Excerpt(step.text);
            result.reason = failure.what();
            result.screen = DescribeScreen(m_Engine);
            return result;
        }
    }
    return Ended(RunResult::Outcome::Finished);
}

bool ScenarioRunner::Frame() {
    m_Engine.Step(m_FrameTime);
    // The listener runs before the quit check, so it hears of the frame in which the game quits
    // too.
    if (afterFrame)
        afterFrame();
    return engine::Application::quitRequested();
}

bool ScenarioRunner::Wait(double seconds) {
    const double start = m_Engine.time();
    double last = start;
    double standstill = 0;
    // The epsilon saves a needless frame: ten steps of 0.1 add up to 0.9999999999999999 in
    // doubles, which would otherwise still count as short of 1.
    while (m_Engine.time() - start + kTimeEpsilon < seconds) {
        if (Frame())
            return true;
        // Counts real time by frames and starts again at 0 once game time moves, so only an
        // unbroken standstill fails the wait. With frames of 0.02 s that takes about 500 of them.
        standstill = m_Engine.time() == last ? standstill + m_FrameTime : 0;
        last = m_Engine.time();
        if (standstill >= kLongestStandstillSeconds) {
            throw StepFailure(fmt::format(
                "game time stood still for {:.0f} s of real time (time scale {}) after {:.3f} s",
                standstill, m_Engine.timeScale(), last - start));
        }
    }
    return false;
}

bool ScenarioRunner::Shows(const std::string& text) const {
    for (const std::string& shown : ShownTexts(m_Engine)) {
        if (shown.find(text) != std::string::npos)
            return true;
    }
    return false;
}

engine::Vector2 ScenarioRunner::ScreenPointOf(const std::string& name) {
    const ScreenPoint found = FindScreenPoint(m_Engine, name);
    if (!found.point)
        throw StepFailure(found.problem);
    return *found.point;
}

}  // namespace app
