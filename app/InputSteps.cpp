// The steps that drive the mouse, the fingers and held keys, one frame each unless they say
// otherwise. Each row's comment is its form in the language.

#include "ParseNumber.h"
#include "Scenario.h"
#include "ScenarioRunner.h"

#include "engine/platform/Input.h"

#include <fmt/format.h>

namespace app {
namespace {

using engine::Input;

/// A drag moves its finger to the end in this many even steps, a frame each.
constexpr int kDragMoves = 8;

std::string ButtonName(int button) {
    constexpr const char* kNames[] = {"left", "right", "middle"};
    return button >= 0 && button < Input::kMouseButtons ? kNames[button] : "unknown";
}

int ReadButton(const StepLine& line, std::string_view word) {
    const auto button = ParseNumber<int>(word);
    if (!button || *button < 0 || *button >= Input::kMouseButtons) {
        throw ScenarioError(
            line.line,
            fmt::format("the mouse buttons are 0 (left), 1 (right) and 2 (middle), not '{}'",
                        Excerpt(word)));
    }
    return *button;
}

int ReadFinger(const StepLine& line, std::string_view word) {
    const auto finger = ParseNumber<int>(word);
    if (!finger || *finger < 0) {
        throw ScenarioError(line.line, fmt::format("a finger is a whole number from 0 up, not '{}'",
                                                   Excerpt(word)));
    }
    return *finger;
}

/// The words of the argument when there are `least` to `most` of them. Throws ScenarioError
/// naming `takes`.
std::vector<std::string_view> WordsOf(const StepLine& line, std::size_t least, std::size_t most,
                                      std::string_view takes) {
    std::vector<std::string_view> words = Words(line.argument);
    if (words.size() < least || words.size() > most) {
        throw ScenarioError(line.line, fmt::format("{} takes {}, not '{}'", line.name, takes,
                                                   Excerpt(line.argument)));
    }
    return words;
}

/// A finger down or moved: "ID X Y".
template <class FingerStep>
FingerStep ReadFingerAt(const StepLine& line) {
    const auto w = WordsOf(line, 3, 3, "a finger and X Y");
    return FingerStep{ReadFinger(line, w[0]), ReadPoint(line, w[1], w[2])};
}

/// Puts the lowest finger that is free on the screen at `at`, and says which.
int PressFreeFinger(engine::Vector2 at) {
    int finger = 0;
    while (!Input::PressTouch(finger, at))
        ++finger;
    return finger;
}

bool RunDrag(ScenarioRunner& runner, const Step&, const steps::Drag& drag) {
    const engine::Vector2 from = runner.ScreenPointOf(drag.object);
    const engine::Vector2 to = drag.target.empty() ? drag.point : runner.ScreenPointOf(drag.target);
    const int finger = PressFreeFinger(from);
    if (runner.Frame())
        return true;
    for (int i = 1; i <= kDragMoves; ++i) {
        const float t = static_cast<float>(i) / kDragMoves;
        Input::MoveTouch(finger, from + (to - from) * t);
        if (runner.Frame())
            return true;
    }
    Input::ReleaseTouch(finger);
    return runner.Frame();
}

steps::Drag ReadDrag(const StepLine& line) {
    const std::string_view argument = line.argument;
    const auto w = Words(argument);
    // A name may hold blanks when a point follows it; two names are one word each.
    if (w.size() >= 3 && Coordinate(w[w.size() - 2]) && Coordinate(w.back())) {
        const auto nameEnd = static_cast<std::size_t>(w[w.size() - 2].data() - argument.data());
        steps::Drag drag;
        drag.object = std::string(Trim(argument.substr(0, nameEnd)));
        drag.point = ReadPoint(line, w[w.size() - 2], w.back());
        return drag;
    }
    if (w.size() == 2 && !(Coordinate(w[0]) && Coordinate(w[1])))
        return steps::Drag{std::string(w[0]), std::string(w[1]), {}};
    throw ScenarioError(line.line,
                        fmt::format("drag takes an object name and another object's name or X Y, "
                                    "not '{}'",
                                    Excerpt(argument)));
}

}  // namespace

std::vector<StepRow> InputStepRows() {
    return {
        // mouse-down X Y [BUTTON], mouse-move X Y, mouse-up [BUTTON], wheel NOTCHES
        //                    the mouse at a screen point, one frame each
        StepRow::Of<steps::MouseDown>(
            "mouse-down", "a screen point X Y",
            [](const StepLine& line) {
                const auto w = WordsOf(line, 2, 3, "X Y and an optional button");
                steps::MouseDown down{ReadPoint(line, w[0], w[1])};
                if (w.size() == 3)
                    down.button = ReadButton(line, w[2]);
                return down;
            },
            [](ScenarioRunner& runner, const Step&, const steps::MouseDown& down) {
                if (runner.mouseHeld(down.button))
                    throw StepFailure(
                        fmt::format("the {} button is down already", ButtonName(down.button)));
                Input::SetMousePosition({down.point.x, down.point.y, 0});
                Input::SetMouseButton(down.button, true);
                runner.mouseHeld(down.button) = true;
                return runner.Frame();
            }),
        StepRow::Of<steps::MouseMove>(
            "mouse-move", "a screen point X Y",
            [](const StepLine& line) {
                const auto w = WordsOf(line, 2, 2, "X Y");
                return steps::MouseMove{ReadPoint(line, w[0], w[1])};
            },
            [](ScenarioRunner& runner, const Step&, const steps::MouseMove& move) {
                Input::SetMousePosition({move.point.x, move.point.y, 0});
                return runner.Frame();
            }),
        StepRow::Of<steps::MouseUp>(
            "mouse-up", "",
            [](const StepLine& line) {
                const auto w = WordsOf(line, 0, 1, "an optional button");
                steps::MouseUp up;
                if (w.size() == 1)
                    up.button = ReadButton(line, w[0]);
                return up;
            },
            [](ScenarioRunner& runner, const Step&, const steps::MouseUp& up) {
                if (!runner.mouseHeld(up.button))
                    throw StepFailure(
                        fmt::format("the {} button is not down", ButtonName(up.button)));
                Input::SetMouseButton(up.button, false);
                runner.mouseHeld(up.button) = false;
                return runner.Frame();
            }),
        StepRow::Of<steps::Wheel>(
            "wheel", "a number of notches",
            [](const StepLine& line) {
                const auto notches = Coordinate(line.argument);
                if (!notches || *notches == 0) {
                    throw ScenarioError(
                        line.line,
                        fmt::format("wheel takes a number of notches other than 0, not '{}'",
                                    Excerpt(line.argument)));
                }
                return steps::Wheel{*notches};
            },
            [](ScenarioRunner& runner, const Step&, const steps::Wheel& wheel) {
                Input::ScrollForNextFrame(wheel.notches);
                return runner.Frame();
            }),

        // finger-down ID X Y, finger-move ID X Y, finger-up ID
        //                    the fingers at screen points, one frame each
        StepRow::Of<steps::FingerDown>(
            "finger-down", "a finger and a screen point X Y", ReadFingerAt<steps::FingerDown>,
            [](ScenarioRunner& runner, const Step&, const steps::FingerDown& down) {
                if (!Input::PressTouch(down.finger, down.point))
                    throw StepFailure(fmt::format("finger {} is down already", down.finger));
                return runner.Frame();
            }),
        StepRow::Of<steps::FingerMove>(
            "finger-move", "a finger and a screen point X Y", ReadFingerAt<steps::FingerMove>,
            [](ScenarioRunner& runner, const Step&, const steps::FingerMove& move) {
                if (!Input::MoveTouch(move.finger, move.point))
                    throw StepFailure(fmt::format("finger {} is not down", move.finger));
                return runner.Frame();
            }),
        StepRow::Of<steps::FingerUp>(
            "finger-up", "a finger",
            [](const StepLine& line) {
                const auto w = WordsOf(line, 1, 1, "a finger");
                return steps::FingerUp{ReadFinger(line, w[0])};
            },
            [](ScenarioRunner& runner, const Step&, const steps::FingerUp& up) {
                if (!Input::ReleaseTouch(up.finger))
                    throw StepFailure(fmt::format("finger {} is not down", up.finger));
                return runner.Frame();
            }),

        // hold KEY SECONDS   holds a key down while that much game time passes (at most an hour)
        StepRow::Of<steps::Hold>(
            "hold", "a key name and a number of seconds",
            [](const StepLine& line) {
                const auto w = WordsOf(line, 2, 2, "a key name and a number of seconds");
                const engine::KeyCode key = ReadKey(line, w[0]);
                return steps::Hold{key, ReadSeconds(line, w[1])};
            },
            [](ScenarioRunner& runner, const Step&, const steps::Hold& hold) {
                // Let go however the wait ends; the next frame sees the key up.
                struct LetGo {
                    engine::KeyCode key;
                    ~LetGo() { Input::SetHeld(key, false); }
                } letGo{hold.key};
                Input::SetHeld(hold.key, true);
                return runner.Wait(hold.seconds);
            }),

        // tap NAME           a finger taps the screen point of the object named NAME
        StepRow::Of<steps::Tap>(
            "tap", "an object name",
            [](const StepLine& line) { return steps::Tap{std::string(line.argument)}; },
            [](ScenarioRunner& runner, const Step&, const steps::Tap& tap) {
                const int finger = PressFreeFinger(runner.ScreenPointOf(tap.object));
                if (runner.Frame())
                    return true;
                Input::ReleaseTouch(finger);
                return runner.Frame();
            }),

        // drag NAME TARGET   a finger drags from that object's screen point to another object's,
        // drag NAME X Y      or to a screen point
        StepRow::Of<steps::Drag>("drag",
                                 "an object name and another object's name or a screen point X Y",
                                 ReadDrag, RunDrag),
    };
}

}  // namespace app
