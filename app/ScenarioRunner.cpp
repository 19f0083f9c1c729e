#include "ScenarioRunner.h"

#include "ParseNumber.h"
#include "ScenarioTowers.h"
#include "Screen.h"

#include "Scripts/TowerDefense/Game/GameManager.h"
#include "_Vantrel/Scripts/Runner/CoinManager.h"

#include "engine/Ads.h"
#include "engine/AnimalController.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/UI.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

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
/// A drag moves its finger to the end in this many even steps, a frame each.
constexpr int kDragMoves = 8;

std::string ButtonName(int button) {
    constexpr const char* kNames[] = {"left", "right", "middle"};
    return button >= 0 && button < engine::Input::kMouseButtons ? kNames[button] : "unknown";
}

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
        case StepKind::WaitUntil:
            return WaitUntil(step);
        case StepKind::Frames:
            for (int i = 0; i < step.frames; ++i) {
                if (Frame())
                    return true;
            }
            return false;
        case StepKind::Expect:
            if (Shows(step.argument))
                return false;
            throw StepFailure(fmt::format("no shown text shows '{}'", Excerpt(step.argument)));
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
        case StepKind::MouseDown:
        case StepKind::MouseMove:
        case StepKind::MouseUp:
        case StepKind::Wheel:
            return Mouse(step);
        case StepKind::FingerDown:
        case StepKind::FingerMove:
        case StepKind::FingerUp:
            return Finger(step);
        case StepKind::Hold:
            return Hold(step);
        case StepKind::Tap:
            return Tap(step.object);
        case StepKind::Drag:
            return Drag(step);
        case StepKind::Set:
            return Set(step);
        case StepKind::Advance:
            return Advance(step.seconds);
        case StepKind::Lives:
            SetLives(step.lives);
            return false;
        case StepKind::RunnerCoins:
            SetRunnerCoins(step.runnerCoins);
            return false;
        case StepKind::Tower:
        case StepKind::Upgrade:
        case StepKind::Sell:
            return Towers(step);
    }
    return false;
}

namespace {

/// "Buy in Antler" as the label and what it is in; nothing without " in ".
std::optional<std::pair<std::string_view, std::string_view>> LabelIn(std::string_view text) {
    constexpr std::string_view kIn = " in ";
    const std::size_t at = text.find(kIn);
    if (at == std::string_view::npos)
        return std::nullopt;
    return std::pair{text.substr(0, at), text.substr(at + kIn.size())};
}

}  // namespace

bool ScenarioRunner::Click(const std::string& text) {
    // A label that holds " in " is taken whole first.
    engine::Button* button = FindClickableButton(m_Engine, text);
    const auto labelIn = LabelIn(text);
    if (!button && labelIn)
        button = FindClickableButtonIn(m_Engine, labelIn->first, labelIn->second);
    if (!button) {
        if (const engine::Button* blocked = FindBlockedButton(m_Engine, text)) {
            throw StepFailure(fmt::format("the button '{}' is shown but takes no clicks",
                                          blocked->gameObject().name()));
        }
        if (labelIn && FindClickableButton(m_Engine, labelIn->first)) {
            throw StepFailure(fmt::format(
                "no shown button labelled or named '{}' is in an object named or showing '{}'",
                Excerpt(labelIn->first), Excerpt(labelIn->second)));
        }
        throw StepFailure(
            fmt::format("no shown button is labelled or named '{}' (shown buttons: {})",
                        Excerpt(text), NameList(ClickableButtonLabels(m_Engine))));
    }
    // Like every handler the engine calls, a click that throws is logged and play goes on.
    engine::Guarded(fmt::format("click on {}", button->DebugName()),
                    [button] { button->OnPointerClick(); });
    return Frame();
}

bool ScenarioRunner::Touch(const std::string& name) {
    engine::Collider* trigger = FindTrigger(m_Engine, name);
    if (!trigger)
        throw StepFailure(fmt::format("no trigger named {} (triggers: {})", Excerpt(name),
                                      NameList(TriggerNames(m_Engine))));
    engine::Collider* player = FindPlayerCollider(m_Engine);
    if (!player)
        throw StepFailure("no player (an object tagged Player with a collider)");
    // The scene's input (a race's countdown) or the player's own (a cutscene) may hold it.
    const auto* sceneInput = engine::FindObjectOfType<engine::animal::SceneInput>();
    const auto* ownInput =
        player->gameObject().GetComponentInParent<engine::animal::InputEventListener>();
    if ((sceneInput && !sceneInput->enabled()) || (ownInput && !ownInput->enabled()))
        throw StepFailure("the player's input is held, so the player cannot move");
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

bool ScenarioRunner::Set(const Step& step) {
    engine::Selectable* control = FindSettableControl(m_Engine, step.control);
    if (!control) {
        throw StepFailure(
            fmt::format("no shown slider, dropdown or toggle is named '{}' (shown: {})",
                        Excerpt(step.control), NameList(SettableControlNames(m_Engine))));
    }
    // Like a click, a change whose handlers throw is logged and play goes on.
    const std::string where = fmt::format("set {}", control->DebugName());
    if (auto* slider = dynamic_cast<engine::Slider*>(control)) {
        const auto value = ParseNumber<float>(step.value);
        if (!value || !std::isfinite(*value))
            throw StepFailure(
                fmt::format("the slider takes a number, not '{}'", Excerpt(step.value)));
        engine::Guarded(where, [slider, value] { slider->set_value(*value); });
    } else if (auto* dropdown = dynamic_cast<engine::Dropdown*>(control)) {
        const int index = dropdown->IndexOf(step.value);
        if (index < 0) {
            throw StepFailure(fmt::format("the dropdown has no entry '{}'", Excerpt(step.value)));
        }
        engine::Guarded(where, [dropdown, index] { dropdown->set_value(index); });
    } else if (auto* toggle = dynamic_cast<engine::Toggle*>(control)) {
        if (step.value != "on" && step.value != "off")
            throw StepFailure(
                fmt::format("the toggle takes 'on' or 'off', not '{}'", Excerpt(step.value)));
        const bool on = step.value == "on";
        engine::Guarded(where, [toggle, on] { toggle->set_isOn(on); });
    }
    return Frame();
}

bool ScenarioRunner::Advance(double seconds) {
    m_Engine.clock().Advance(engine::TimeSpan::FromSeconds(seconds));
    return Frame();
}

void ScenarioRunner::SetLives(int lives) {
    auto* save = TowerDefense::Game::GameManager::instance();
    if (!save)
        throw StepFailure("no save-data manager holds the lives");
    save->set_lifeCurrency(lives);
}

void ScenarioRunner::SetRunnerCoins(int coins) {
    // Before the store exists its stored coins are what it starts from.
    if (auto* store = _Vantrel::CoinManager::Instance())
        store->AddCoins(coins - store->Coins());
    else
        engine::PlayerPrefs::SetInt(_Vantrel::CoinManager::PPK_COINS, coins);
}

bool ScenarioRunner::Towers(const Step& step) {
    std::optional<std::string> problem;
    // Like a click, what the purchase sets off is guarded; a refusal fails the step.
    engine::Guarded(step.text, [&] {
        switch (step.kind) {
            case StepKind::Tower:
                problem = BuildTowerAt(step.towerName, step.ground);
                break;
            case StepKind::Upgrade:
                problem = UpgradeTowerAt(step.ground);
                break;
            default:
                problem = SellTowerAt(step.ground);
                break;
        }
    });
    if (problem)
        throw StepFailure(*problem);
    return Frame();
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

bool ScenarioRunner::WaitUntil(const Step& step) {
    // Game time counts, but a frame in which it stands still counts its real time: a stopped
    // game cannot hold the step for ever.
    double waited = 0;
    while (!Shows(step.shown)) {
        if (waited + kTimeEpsilon >= step.seconds) {
            throw StepFailure(fmt::format("no shown text showed '{}' within {:g} s",
                                          Excerpt(step.shown), step.seconds));
        }
        const double before = m_Engine.time();
        if (Frame())
            return true;
        const double passed = m_Engine.time() - before;
        waited += passed > 0 ? passed : m_FrameTime;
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

bool ScenarioRunner::Mouse(const Step& step) {
    using engine::Input;
    const auto index = static_cast<std::size_t>(step.button);
    switch (step.kind) {
        case StepKind::MouseDown:
            if (m_MouseHeld[index])
                throw StepFailure(
                    fmt::format("the {} button is down already", ButtonName(step.button)));
            Input::SetMousePosition({step.point.x, step.point.y, 0});
            Input::SetMouseButton(step.button, true);
            m_MouseHeld[index] = true;
            break;
        case StepKind::MouseMove:
            Input::SetMousePosition({step.point.x, step.point.y, 0});
            break;
        case StepKind::MouseUp:
            if (!m_MouseHeld[index])
                throw StepFailure(
                    fmt::format("the {} button is not down", ButtonName(step.button)));
            Input::SetMouseButton(step.button, false);
            m_MouseHeld[index] = false;
            break;
        default:
            Input::ScrollForNextFrame(step.notches);
            break;
    }
    return Frame();
}

bool ScenarioRunner::Finger(const Step& step) {
    using engine::Input;
    switch (step.kind) {
        case StepKind::FingerDown:
            if (!Input::PressTouch(step.finger, step.point))
                throw StepFailure(fmt::format("finger {} is down already", step.finger));
            break;
        case StepKind::FingerMove:
            if (!Input::MoveTouch(step.finger, step.point))
                throw StepFailure(fmt::format("finger {} is not down", step.finger));
            break;
        default:
            if (!Input::ReleaseTouch(step.finger))
                throw StepFailure(fmt::format("finger {} is not down", step.finger));
            break;
    }
    return Frame();
}

bool ScenarioRunner::Hold(const Step& step) {
    // Let go however the wait ends; the next frame sees the key up.
    struct LetGo {
        engine::KeyCode key;
        ~LetGo() { engine::Input::SetHeld(key, false); }
    } letGo{step.key};
    engine::Input::SetHeld(step.key, true);
    return Wait(step.seconds);
}

namespace {

/// Puts the lowest finger that is free on the screen at `at`, and says which.
int PressFreeFinger(engine::Vector2 at) {
    int finger = 0;
    while (!engine::Input::PressTouch(finger, at))
        ++finger;
    return finger;
}

}  // namespace

bool ScenarioRunner::Tap(const std::string& name) {
    const int finger = PressFreeFinger(ScreenPointOf(name));
    if (Frame())
        return true;
    engine::Input::ReleaseTouch(finger);
    return Frame();
}

bool ScenarioRunner::Drag(const Step& step) {
    const engine::Vector2 from = ScreenPointOf(step.object);
    const engine::Vector2 to = step.target.empty() ? step.point : ScreenPointOf(step.target);
    const int finger = PressFreeFinger(from);
    if (Frame())
        return true;
    for (int i = 1; i <= kDragMoves; ++i) {
        const float t = static_cast<float>(i) / kDragMoves;
        engine::Input::MoveTouch(finger, from + (to - from) * t);
        if (Frame())
            return true;
    }
    engine::Input::ReleaseTouch(finger);
    return Frame();
}

engine::Vector2 ScenarioRunner::ScreenPointOf(const std::string& name) {
    const ScreenPoint found = FindScreenPoint(m_Engine, name);
    if (!found.point)
        throw StepFailure(found.problem);
    return *found.point;
}

}  // namespace app
