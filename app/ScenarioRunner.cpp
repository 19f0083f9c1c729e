#include "ScenarioRunner.h"

#include "Screen.h"

#include "engine/Ads.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/UI.h"

#include <fmt/format.h>

#include <stdexcept>

namespace app {
namespace {

/// A step that did not hold; the text says why.
class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Game time that stands still this long in real time (a paused game) fails a wait.
constexpr double kLongestStandstillSeconds = 10;
/// Frame times add up with rounding; a wait this close to its end is over.
constexpr double kTimeEpsilon = 1e-6;

/// Where a collider's centre stands in the world.
engine::Vector3 WorldCenter(const engine::Collider& collider) {
    const engine::Transform& t = collider.transform();
    return t.position() + t.rotation() * engine::Vector3::Scale(t.lossyScale(), collider.center);
}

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
            if (RunStep(step))
                return Ended(RunResult::Outcome::Quit);
        } catch (const StepFailure& failure) {
            RunResult result = Ended(RunResult::Outcome::Failed);
            result.line = step.line;
            result.step = step.text;
            result.reason = failure.what();
            result.screen = DescribeScreen(m_Engine);
            return result;
        }
    }
    return Ended(RunResult::Outcome::Finished);
}

bool ScenarioRunner::Frame() {
    m_Engine.Step(m_FrameTime);
    if (afterFrame)
        afterFrame();
    return engine::Application::quitRequested();
}

bool ScenarioRunner::RunStep(const Step& step) {
    switch (step.kind) {
        case StepKind::Click:
            return Click(step.argument);
        case StepKind::Key:
            engine::Input::PressForNextFrame(step.key);
            return Frame();
        case StepKind::Wait:
            return Wait(step.seconds);
        case StepKind::Frames:
            for (int i = 0; i < step.frames; ++i) {
                if (Frame())
                    return true;
            }
            return false;
        case StepKind::Expect:
            for (const std::string& text : ShownTexts(m_Engine)) {
                if (text.find(step.argument) != std::string::npos)
                    return false;
            }
            throw StepFailure(fmt::format("no shown text shows '{}'", step.argument));
        case StepKind::ExpectScene:
            if (m_Engine.activeScene().name() != step.argument) {
                throw StepFailure(
                    fmt::format("the active scene is '{}'", m_Engine.activeScene().name()));
            }
            return false;
        case StepKind::Touch:
            return Touch(step.argument);
        case StepKind::Ads:
            engine::ads::AdManager::SetReady(step.adsReady, step.adsReady);
            return false;
    }
    return false;
}

bool ScenarioRunner::Click(const std::string& text) {
    engine::Button* button = FindClickableButton(m_Engine, text);
    if (!button) {
        if (const engine::Button* blocked = FindBlockedButton(m_Engine, text)) {
            throw StepFailure(fmt::format("the button '{}' is shown but takes no clicks",
                                          blocked->gameObject().name()));
        }
        throw StepFailure(fmt::format("no shown button is labelled or named '{}'", text));
    }
    // Like every handler the engine calls, a click that throws is logged and play goes on.
    engine::Guarded(fmt::format("click on {}", button->DebugName()),
                    [button] { button->OnPointerClick(); });
    return Frame();
}

bool ScenarioRunner::Touch(const std::string& name) {
    engine::Collider* trigger = FindTrigger(m_Engine, name);
    if (!trigger)
        throw StepFailure(fmt::format("no trigger named {}", name));
    engine::Collider* player = FindPlayerCollider(m_Engine);
    if (!player)
        throw StepFailure("no player (an object tagged Player with a collider)");
    // The player steps in, centre on centre, and stays there. The next physics step finds the
    // contact: in this very frame at the default frame time, a frame or so later at shorter ones.
    engine::Transform& placed = player->transform();
    placed.set_position(placed.position() + (WorldCenter(*trigger) - WorldCenter(*player)));
    const int stepsBefore = m_Engine.physicsStepCount();
    double waited = 0;
    for (;;) {
        if (Frame())
            return true;
        if (m_Engine.physicsStepCount() != stepsBefore)
            return false;
        waited += m_FrameTime;
        if (waited >= kLongestStandstillSeconds) {
            throw StepFailure(
                fmt::format("no physics step ran for {:.0f} s of real time (time "
                            "scale {}), so nothing found the contact",
                            waited, m_Engine.timeScale()));
        }
    }
}

bool ScenarioRunner::Wait(double seconds) {
    const double start = m_Engine.time();
    double last = start;
    double standstill = 0;
    while (m_Engine.time() - start + kTimeEpsilon < seconds) {
        if (Frame())
            return true;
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

}  // namespace app
