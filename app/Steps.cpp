// The steps every scene meets: clicks, keys, waits, what the screen shows, triggers, ads, the
// settings' controls and the wall clock. Each row's comment is its form in the language.

#include "ParseNumber.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "Screen.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/packages/animal/InputEvents.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Ads.h"
#include "engine/ui/Controls.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <utility>

namespace app {
namespace {

using steps::Click;

/// "Buy in Antler" as the label and what it is in; nothing without " in ".
std::optional<std::pair<std::string_view, std::string_view>> LabelIn(std::string_view text) {
    constexpr std::string_view kIn = " in ";
    const std::size_t at = text.find(kIn);
    if (at == std::string_view::npos)
        return std::nullopt;
    return std::pair{text.substr(0, at), text.substr(at + kIn.size())};
}

bool RunClick(ScenarioRunner& runner, const Step&, const Click& click) {
    engine::Engine& engine = runner.engine();
    const std::string& text = click.text;
    // A label that holds " in " is taken whole first.
    engine::Button* button = FindClickableButton(engine, text);
    const auto labelIn = LabelIn(text);
    if (!button && labelIn)
        button = FindClickableButtonIn(engine, labelIn->first, labelIn->second);
    if (!button) {
        if (const engine::Button* blocked = FindBlockedButton(engine, text)) {
            throw StepFailure(fmt::format("the button '{}' is shown but takes no clicks",
                                          blocked->gameObject().name()));
        }
        if (labelIn && FindClickableButton(engine, labelIn->first)) {
            throw StepFailure(fmt::format(
                "no shown button labelled or named '{}' is in an object named or showing '{}'",
                Excerpt(labelIn->first), Excerpt(labelIn->second)));
        }
        throw StepFailure(
            fmt::format("no shown button is labelled or named '{}' (shown buttons: {})",
                        Excerpt(text), NameList(ClickableButtonLabels(engine))));
    }
    // Like every handler the engine calls, a click that throws is logged and play goes on.
    engine::Guarded(fmt::format("click on {}", button->DebugName()),
                    [button] { button->OnPointerClick(); });
    return runner.Frame();
}

/// Where a collider's centre stands in the world.
engine::Vector3 WorldCenter(const engine::Collider& collider) {
    const engine::Transform& t = collider.transform();
    return t.position() + t.rotation() * engine::Vector3::Scale(t.lossyScale(), collider.center);
}

bool RunTouch(ScenarioRunner& runner, const Step&, const steps::Touch& touch) {
    engine::Engine& engine = runner.engine();
    const std::string& name = touch.object;
    engine::Collider* trigger = FindTrigger(engine, name);
    if (!trigger)
        throw StepFailure(fmt::format("no trigger named {} (triggers: {})", Excerpt(name),
                                      NameList(TriggerNames(engine))));
    engine::Collider* player = FindPlayerCollider(engine);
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
    const int stepsBefore = engine.physicsStepCount();
    double waited = 0;
    for (;;) {
        if (runner.Frame())
            return true;
        if (engine.physicsStepCount() != stepsBefore)
            return false;
        waited += runner.frameTime();
        if (waited >= kLongestStandstillSeconds) {
            throw StepFailure(
                fmt::format("no physics step ran for {:.0f} s of real time (time "
                            "scale {}), so nothing found the contact",
                            waited, engine.timeScale()));
        }
    }
}

bool RunSet(ScenarioRunner& runner, const Step&, const steps::Set& set) {
    engine::Selectable* control = FindSettableControl(runner.engine(), set.control);
    if (!control) {
        throw StepFailure(
            fmt::format("no shown slider, dropdown or toggle is named '{}' (shown: {})",
                        Excerpt(set.control), NameList(SettableControlNames(runner.engine()))));
    }
    // Like a click, a change whose handlers throw is logged and play goes on.
    const std::string where = fmt::format("set {}", control->DebugName());
    if (auto* slider = dynamic_cast<engine::Slider*>(control)) {
        const auto value = ParseNumber<float>(set.value);
        if (!value || !std::isfinite(*value))
            throw StepFailure(
                fmt::format("the slider takes a number, not '{}'", Excerpt(set.value)));
        engine::Guarded(where, [slider, value] { slider->set_value(*value); });
    } else if (auto* dropdown = dynamic_cast<engine::Dropdown*>(control)) {
        const int index = dropdown->IndexOf(set.value);
        if (index < 0) {
            throw StepFailure(fmt::format("the dropdown has no entry '{}'", Excerpt(set.value)));
        }
        engine::Guarded(where, [dropdown, index] { dropdown->set_value(index); });
    } else if (auto* toggle = dynamic_cast<engine::Toggle*>(control)) {
        if (set.value != "on" && set.value != "off")
            throw StepFailure(
                fmt::format("the toggle takes 'on' or 'off', not '{}'", Excerpt(set.value)));
        const bool on = set.value == "on";
        engine::Guarded(where, [toggle, on] { toggle->set_isOn(on); });
    }
    return runner.Frame();
}

bool RunWaitUntil(ScenarioRunner& runner, const Step&, const steps::WaitUntil& wait) {
    // Game time counts, but a frame in which it stands still counts its real time: a stopped
    // game cannot hold the step for ever.
    double waited = 0;
    while (!runner.Shows(wait.shown)) {
        if (waited + kTimeEpsilon >= wait.seconds) {
            throw StepFailure(fmt::format("no shown text showed '{}' within {:g} s",
                                          Excerpt(wait.shown), wait.seconds));
        }
        const double before = runner.engine().time();
        if (runner.Frame())
            return true;
        const double passed = runner.engine().time() - before;
        waited += passed > 0 ? passed : runner.frameTime();
    }
    return false;
}

/// "6h", "30m", "1d", "90s" or a run of them ("2h30m") in seconds; nothing when it does not
/// read or comes to no time.
std::optional<double> ParseDuration(std::string_view text) {
    double seconds = 0;
    while (!text.empty()) {
        const std::size_t unitAt = text.find_first_not_of("0123456789");
        if (unitAt == 0 || unitAt == std::string_view::npos)
            return std::nullopt;
        const auto count = ParseNumber<int>(text.substr(0, unitAt));
        if (!count)
            return std::nullopt;
        double unit = 0;
        switch (text[unitAt]) {
            case 'd':
                unit = 86400;
                break;
            case 'h':
                unit = 3600;
                break;
            case 'm':
                unit = 60;
                break;
            case 's':
                unit = 1;
                break;
            default:
                return std::nullopt;
        }
        seconds += *count * unit;
        text.remove_prefix(unitAt + 1);
    }
    if (seconds <= 0)
        return std::nullopt;
    return seconds;
}

}  // namespace

std::vector<StepRow> CoreStepRows() {
    return {
        // click TEXT         clicks the first shown, interactable button labelled or named TEXT
        // click TEXT in OBJECT
        //                    when none is labelled or named the whole text: of the buttons
        //                    labelled or named TEXT, the one nearest below an object named or
        //                    showing OBJECT
        StepRow::Of<Click>(
            "click", "a button's label or name",
            [](const StepLine& line) { return Click{std::string(line.argument)}; }, RunClick),

        // key NAME           presses a key for one frame
        StepRow::Of<steps::Key>(
            "key", "a key name",
            [](const StepLine& line) { return steps::Key{ReadKey(line, line.argument)}; },
            [](ScenarioRunner& runner, const Step&, const steps::Key& key) {
                engine::Input::PressForNextFrame(key.key);
                return runner.Frame();
            }),

        // wait SECONDS       runs frames until that much game time has passed (at most an hour)
        StepRow::Of<steps::Wait>(
            "wait", "a number of seconds",
            [](const StepLine& line) { return steps::Wait{ReadSeconds(line, line.argument)}; },
            [](ScenarioRunner& runner, const Step&, const steps::Wait& wait) {
                return runner.Wait(wait.seconds);
            }),

        // wait-until TEXT SECONDS
        //                    runs frames until a shown text label shows TEXT (as expect),
        //                    failing after SECONDS of game time (bounded as wait is); a frame
        //                    in which game time stands still counts its real time
        StepRow::Of<steps::WaitUntil>(
            "wait-until", "a text and a number of seconds",
            [](const StepLine& line) {
                // The text may hold blanks: the seconds are the last word.
                const std::string_view argument = line.argument;
                const std::size_t last = argument.find_last_of(" \t");
                const auto seconds = last == std::string_view::npos
                                         ? std::nullopt
                                         : ParseNumber<double>(argument.substr(last + 1));
                if (!seconds || !(*seconds > 0 && *seconds <= kLongestWaitSeconds)) {
                    throw ScenarioError(
                        line.line,
                        fmt::format("wait-until takes a text and a number of seconds above 0 "
                                    "and at most {}, not '{}'",
                                    kLongestWaitSeconds, Excerpt(argument)));
                }
                return steps::WaitUntil{std::string(Trim(argument.substr(0, last))), *seconds};
            },
            RunWaitUntil),

        // frames N           runs N frames (at most 100,000)
        StepRow::Of<steps::Frames>(
            "frames", "a number of frames",
            [](const StepLine& line) {
                const auto frames = ParseNumber<int>(line.argument);
                if (!frames || *frames <= 0 || *frames > kMostFrames) {
                    throw ScenarioError(
                        line.line, fmt::format("frames takes a whole number from 1 to {}, not '{}'",
                                               kMostFrames, Excerpt(line.argument)));
                }
                return steps::Frames{*frames};
            },
            [](ScenarioRunner& runner, const Step&, const steps::Frames& frames) {
                for (int i = 0; i < frames.frames; ++i) {
                    if (runner.Frame())
                        return true;
                }
                return false;
            }),

        // expect TEXT        a shown text label shows TEXT (all of it or a part)
        StepRow::Of<steps::Expect>(
            "expect", "a text",
            [](const StepLine& line) { return steps::Expect{std::string(line.argument)}; },
            [](ScenarioRunner& runner, const Step&, const steps::Expect& expect) {
                if (runner.Shows(expect.text))
                    return false;
                throw StepFailure(fmt::format("no shown text shows '{}'", Excerpt(expect.text)));
            }),

        // expect-scene NAME  NAME is the active scene
        StepRow::Of<steps::ExpectScene>(
            "expect-scene", "a scene name",
            [](const StepLine& line) { return steps::ExpectScene{std::string(line.argument)}; },
            [](ScenarioRunner& runner, const Step&, const steps::ExpectScene& expect) {
                const std::string& active = runner.engine().activeScene().name();
                if (active != expect.scene)
                    throw StepFailure(fmt::format("the active scene is '{}'", active));
                return false;
            }),

        // touch NAME         the player enters the trigger of the object named NAME
        StepRow::Of<steps::Touch>(
            "touch", "an object name",
            [](const StepLine& line) { return steps::Touch{std::string(line.argument)}; },
            RunTouch),

        // ads ready|none     whether ads are ready to show from here on
        StepRow::Of<steps::Ads>(
            "ads", "'ready' or 'none'",
            [](const StepLine& line) {
                if (line.argument != "ready" && line.argument != "none") {
                    throw ScenarioError(line.line,
                                        fmt::format("ads takes 'ready' or 'none', not '{}'",
                                                    Excerpt(line.argument)));
                }
                return steps::Ads{line.argument == "ready"};
            },
            [](ScenarioRunner&, const Step&, const steps::Ads& ads) {
                engine::ads::AdManager::SetReady(ads.ready, ads.ready);
                return false;
            }),

        // set NAME VALUE     sets the shown slider (a number), dropdown (an entry) or toggle (on
        //                    or off) on the object named NAME, as a player would
        StepRow::Of<steps::Set>(
            "set", "a control's name and a value",
            [](const StepLine& line) {
                const std::string_view argument = line.argument;
                const std::size_t nameEnd =
                    std::min(argument.find_first_of(" \t"), argument.size());
                steps::Set set{std::string(argument.substr(0, nameEnd)),
                               std::string(Trim(argument.substr(nameEnd)))};
                if (set.value.empty()) {
                    throw ScenarioError(line.line,
                                        fmt::format("set {} needs a value", Excerpt(set.control)));
                }
                return set;
            },
            RunSet),

        // advance DURATION   moves the wall clock forward (6h, 30m, 1d, 90s, 2h30m)
        StepRow::Of<steps::Advance>(
            "advance", "a duration such as 6h",
            [](const StepLine& line) {
                const auto seconds = ParseDuration(line.argument);
                if (!seconds) {
                    throw ScenarioError(
                        line.line,
                        fmt::format("advance takes a duration such as 6h, 30m, 1d or 2h30m, "
                                    "not '{}'",
                                    Excerpt(line.argument)));
                }
                return steps::Advance{*seconds};
            },
            [](ScenarioRunner& runner, const Step&, const steps::Advance& advance) {
                runner.engine().clock().Advance(engine::TimeSpan::FromSeconds(advance.seconds));
                return runner.Frame();
            }),
    };
}

}  // namespace app
