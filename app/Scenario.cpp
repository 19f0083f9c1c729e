#include "Scenario.h"

#include "ParseNumber.h"

#include "engine/Excerpt.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace app {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

/// Takes the first line off the script: lines end with LF, CR LF or a CR alone (old Mac
/// editors), so a script of CR endings reads as lines, not as one.
std::string_view TakeLine(std::string_view& script) {
    const std::size_t end = std::min(script.find_first_of("\r\n"), script.size());
    const std::string_view line = script.substr(0, end);
    const bool crlf = script.substr(end).starts_with("\r\n");
    script.remove_prefix(std::min(end + (crlf ? 2 : 1), script.size()));
    return line;
}

/// The line without its comment: a '#' at the start or after a blank. A '#' inside a word
/// ("Level#2") is part of the text.
std::string_view WithoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1])))
            return line.substr(0, i);
    }
    return line;
}

struct StepName {
    std::string_view name;
    StepKind kind;
    /// What the argument is, for the message when it is missing; empty when it may be left out.
    std::string_view needs;
};

constexpr StepName kStepNames[] = {
    {"click", StepKind::Click, "a button's label or name"},
    {"key", StepKind::Key, "a key name"},
    {"wait", StepKind::Wait, "a number of seconds"},
    {"wait-until", StepKind::WaitUntil, "a text and a number of seconds"},
    {"frames", StepKind::Frames, "a number of frames"},
    {"expect", StepKind::Expect, "a text"},
    {"expect-scene", StepKind::ExpectScene, "a scene name"},
    {"touch", StepKind::Touch, "an object name"},
    {"ads", StepKind::Ads, "'ready' or 'none'"},
    {"mouse-down", StepKind::MouseDown, "a screen point X Y"},
    {"mouse-move", StepKind::MouseMove, "a screen point X Y"},
    {"mouse-up", StepKind::MouseUp, ""},
    {"wheel", StepKind::Wheel, "a number of notches"},
    {"finger-down", StepKind::FingerDown, "a finger and a screen point X Y"},
    {"finger-move", StepKind::FingerMove, "a finger and a screen point X Y"},
    {"finger-up", StepKind::FingerUp, "a finger"},
    {"hold", StepKind::Hold, "a key name and a number of seconds"},
    {"tap", StepKind::Tap, "an object name"},
    {"drag", StepKind::Drag, "an object name and another object's name or a screen point X Y"},
    {"set", StepKind::Set, "a control's name and a value"},
    {"advance", StepKind::Advance, "a duration such as 6h"},
    {"lives", StepKind::Lives, "a number of lives"},
    {"runner-coins", StepKind::RunnerCoins, "a number of runner coins"},
    {"tower", StepKind::Tower, "a tower's name and a ground point X Z"},
    {"upgrade", StepKind::Upgrade, "a ground point X Z"},
    {"sell", StepKind::Sell, "a ground point X Z"},
};

/// The words of the text, split at blanks.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (true) {
        text = Trim(text);
        if (text.empty())
            return words;
        const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
}

/// The game time of a `wait` or `hold`, bounded so a slip of the keyboard cannot run for
/// hours. Throws ScenarioError.
double ReadSeconds(int line, std::string_view name, std::string_view word) {
    const auto seconds = ParseNumber<double>(word);
    if (!seconds || !(*seconds > 0 && *seconds <= kLongestWaitSeconds)) {
        throw ScenarioError(line,
                            fmt::format("{} takes a number of seconds above 0 and at most {}, "
                                        "not '{}'",
                                        name, kLongestWaitSeconds, Excerpt(word)));
    }
    return *seconds;
}

std::optional<float> Coordinate(std::string_view word) {
    const auto value = ParseNumber<float>(word);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

/// Reads "X Y" into the step. Throws ScenarioError.
void ReadPoint(Step& step, std::string_view name, std::string_view x, std::string_view y) {
    for (const std::string_view word : {x, y}) {
        if (!Coordinate(word)) {
            throw ScenarioError(step.line,
                                fmt::format("{} takes screen coordinates in pixels, not '{}'", name,
                                            Excerpt(word)));
        }
        if (std::fabs(*Coordinate(word)) > kFarthestCoordinate) {
            throw ScenarioError(
                step.line,
                fmt::format("{} takes screen coordinates of at most {} pixels "
                            "either way, not '{}'",
                            name, static_cast<long>(kFarthestCoordinate), Excerpt(word)));
        }
    }
    step.point = {*Coordinate(x), *Coordinate(y)};
}

void ReadButton(Step& step, std::string_view word) {
    const auto button = ParseNumber<int>(word);
    if (!button || *button < 0 || *button >= engine::Input::kMouseButtons) {
        throw ScenarioError(
            step.line,
            fmt::format("the mouse buttons are 0 (left), 1 (right) and 2 (middle), not '{}'",
                        Excerpt(word)));
    }
    step.button = *button;
}

void ReadFinger(Step& step, std::string_view word) {
    const auto finger = ParseNumber<int>(word);
    if (!finger || *finger < 0) {
        throw ScenarioError(step.line, fmt::format("a finger is a whole number from 0 up, not '{}'",
                                                   Excerpt(word)));
    }
    step.finger = *finger;
}

/// The words of a pointer step's argument when there are `least` to `most` of them. Throws
/// ScenarioError naming `takes`.
std::vector<std::string_view> WordsOf(const Step& step, std::string_view name, std::size_t least,
                                      std::size_t most, std::string_view takes) {
    std::vector<std::string_view> words = Words(step.argument);
    if (words.size() < least || words.size() > most) {
        throw ScenarioError(
            step.line, fmt::format("{} takes {}, not '{}'", name, takes, Excerpt(step.argument)));
    }
    return words;
}

void ReadInputStep(Step& step, std::string_view name) {
    switch (step.kind) {
        case StepKind::MouseDown: {
            const auto w = WordsOf(step, name, 2, 3, "X Y and an optional button");
            ReadPoint(step, name, w[0], w[1]);
            if (w.size() == 3)
                ReadButton(step, w[2]);
            break;
        }
        case StepKind::MouseMove: {
            const auto w = WordsOf(step, name, 2, 2, "X Y");
            ReadPoint(step, name, w[0], w[1]);
            break;
        }
        case StepKind::MouseUp: {
            const auto w = WordsOf(step, name, 0, 1, "an optional button");
            if (w.size() == 1)
                ReadButton(step, w[0]);
            break;
        }
        case StepKind::Wheel: {
            const auto notches = Coordinate(step.argument);
            if (!notches || *notches == 0) {
                throw ScenarioError(
                    step.line, fmt::format("wheel takes a number of notches other than 0, not '{}'",
                                           Excerpt(step.argument)));
            }
            step.notches = *notches;
            break;
        }
        case StepKind::FingerDown:
        case StepKind::FingerMove: {
            const auto w = WordsOf(step, name, 3, 3, "a finger and X Y");
            ReadFinger(step, w[0]);
            ReadPoint(step, name, w[1], w[2]);
            break;
        }
        case StepKind::FingerUp: {
            const auto w = WordsOf(step, name, 1, 1, "a finger");
            ReadFinger(step, w[0]);
            break;
        }
        case StepKind::Hold: {
            const auto w = WordsOf(step, name, 2, 2, "a key name and a number of seconds");
            step.key = engine::KeyCodeFromName(w[0]);
            if (step.key == engine::KeyCode::None)
                throw ScenarioError(step.line, fmt::format("unknown key '{}'", Excerpt(w[0])));
            step.seconds = ReadSeconds(step.line, name, w[1]);
            break;
        }
        case StepKind::Tap:
            step.object = step.argument;
            break;
        case StepKind::Drag: {
            const std::string_view argument = step.argument;
            const auto w = Words(argument);
            // A name may hold blanks when a point follows it; two names are one word each.
            if (w.size() >= 3 && Coordinate(w[w.size() - 2]) && Coordinate(w.back())) {
                const auto nameEnd =
                    static_cast<std::size_t>(w[w.size() - 2].data() - argument.data());
                step.object = std::string(Trim(argument.substr(0, nameEnd)));
                ReadPoint(step, name, w[w.size() - 2], w.back());
            } else if (w.size() == 2 && !(Coordinate(w[0]) && Coordinate(w[1]))) {
                step.object = std::string(w[0]);
                step.target = std::string(w[1]);
            } else {
                throw ScenarioError(
                    step.line,
                    fmt::format("drag takes an object name and another object's name or X Y, "
                                "not '{}'",
                                Excerpt(argument)));
            }
            break;
        }
        default:
            break;
    }
}

/// Reads the tower steps: a name (which may hold blanks) before a ground point for `tower`, the
/// point alone for `upgrade` and `sell`. Throws ScenarioError.
void ReadTowerStep(Step& step, std::string_view name) {
    const std::string_view argument = step.argument;
    const auto w = Words(argument);
    const bool named = step.kind == StepKind::Tower;
    const std::size_t least = named ? 3 : 2;
    if (w.size() < least || (!named && w.size() > 2) || !Coordinate(w[w.size() - 2]) ||
        !Coordinate(w.back())) {
        throw ScenarioError(step.line, fmt::format("{} takes {}, not '{}'", name,
                                                   named ? "a tower's name and a ground point X Z"
                                                         : "a ground point X Z",
                                                   Excerpt(argument)));
    }
    if (named) {
        const auto nameEnd = static_cast<std::size_t>(w[w.size() - 2].data() - argument.data());
        step.towerName = std::string(Trim(argument.substr(0, nameEnd)));
    }
    step.ground = {*Coordinate(w[w.size() - 2]), *Coordinate(w.back())};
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

Step ParseStep(int line, std::string_view text) {
    const std::size_t nameEnd = std::min(text.find_first_of(" \t"), text.size());
    const std::string_view name = text.substr(0, nameEnd);
    const std::string_view argument = Trim(text.substr(nameEnd));

    const auto* known = std::find_if(std::begin(kStepNames), std::end(kStepNames),
                                     [&](const StepName& s) { return s.name == name; });
    if (known == std::end(kStepNames))
        throw ScenarioError(line, fmt::format("unknown step '{}'", Excerpt(name)));
    if (argument.empty() && !known->needs.empty())
        throw ScenarioError(line, fmt::format("{} needs {}", name, known->needs));

    Step step;
    step.kind = known->kind;
    step.line = line;
    step.text = std::string(text);
    step.argument = std::string(argument);
    switch (step.kind) {
        case StepKind::Key:
            step.key = engine::KeyCodeFromName(argument);
            if (step.key == engine::KeyCode::None)
                throw ScenarioError(line, fmt::format("unknown key '{}'", Excerpt(argument)));
            break;
        case StepKind::Wait:
            step.seconds = ReadSeconds(line, name, argument);
            break;
        case StepKind::WaitUntil: {
            // The text may hold blanks: the seconds are the last word.
            const std::size_t last = argument.find_last_of(" \t");
            const auto seconds = last == std::string_view::npos
                                     ? std::nullopt
                                     : ParseNumber<double>(argument.substr(last + 1));
            if (!seconds || !(*seconds > 0 && *seconds <= kLongestWaitSeconds)) {
                throw ScenarioError(
                    line, fmt::format("wait-until takes a text and a number of seconds above 0 "
                                      "and at most {}, not '{}'",
                                      kLongestWaitSeconds, Excerpt(argument)));
            }
            step.shown = std::string(Trim(argument.substr(0, last)));
            step.seconds = *seconds;
            break;
        }
        case StepKind::Frames: {
            const auto frames = ParseNumber<int>(argument);
            if (!frames || *frames <= 0 || *frames > kMostFrames) {
                throw ScenarioError(
                    line, fmt::format("frames takes a whole number from 1 to {}, not '{}'",
                                      kMostFrames, Excerpt(argument)));
            }
            step.frames = *frames;
            break;
        }
        case StepKind::Ads:
            if (argument != "ready" && argument != "none") {
                throw ScenarioError(
                    line, fmt::format("ads takes 'ready' or 'none', not '{}'", Excerpt(argument)));
            }
            step.adsReady = argument == "ready";
            break;
        case StepKind::Set: {
            const std::size_t nameEnd = std::min(argument.find_first_of(" \t"), argument.size());
            step.control = std::string(argument.substr(0, nameEnd));
            step.value = std::string(Trim(argument.substr(nameEnd)));
            if (step.value.empty())
                throw ScenarioError(line,
                                    fmt::format("set {} needs a value", Excerpt(step.control)));
            break;
        }
        case StepKind::Advance: {
            const auto seconds = ParseDuration(argument);
            if (!seconds) {
                throw ScenarioError(
                    line, fmt::format("advance takes a duration such as 6h, 30m, 1d or 2h30m, "
                                      "not '{}'",
                                      Excerpt(argument)));
            }
            step.seconds = *seconds;
            break;
        }
        case StepKind::Lives: {
            const auto lives = ParseNumber<int>(argument);
            if (!lives || *lives < 0 || *lives > 10) {
                throw ScenarioError(line,
                                    fmt::format("lives takes a whole number from 0 to 10, not '{}'",
                                                Excerpt(argument)));
            }
            step.lives = *lives;
            break;
        }
        case StepKind::RunnerCoins: {
            const auto coins = ParseNumber<int>(argument);
            if (!coins || *coins < 0 || *coins > 1'000'000) {
                throw ScenarioError(line, fmt::format("runner-coins takes a whole number from 0 "
                                                      "to 1000000, not '{}'",
                                                      Excerpt(argument)));
            }
            step.runnerCoins = *coins;
            break;
        }
        case StepKind::Tower:
        case StepKind::Upgrade:
        case StepKind::Sell:
            ReadTowerStep(step, name);
            break;
        case StepKind::Click:
        case StepKind::Expect:
        case StepKind::ExpectScene:
        case StepKind::Touch:
            break;
        case StepKind::MouseDown:
        case StepKind::MouseMove:
        case StepKind::MouseUp:
        case StepKind::Wheel:
        case StepKind::FingerDown:
        case StepKind::FingerMove:
        case StepKind::FingerUp:
        case StepKind::Hold:
        case StepKind::Tap:
        case StepKind::Drag:
            ReadInputStep(step, name);
            break;
    }
    return step;
}

}  // namespace

ScenarioError::ScenarioError(int line, const std::string& reason)
    : std::runtime_error(fmt::format("scenario line {}: {}", line, reason)), m_Line(line) {}

std::string Excerpt(std::string_view text) {
    return engine::Excerpt(text, kExcerptLength);
}

std::string NameList(std::span<const std::string> names) {
    if (names.empty())
        return "none";
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < kMostNamesListed; ++i)
        list += (i == 0 ? "" : ", ") + Excerpt(names[i]);
    if (names.size() > kMostNamesListed)
        list += fmt::format(" and {} more", names.size() - kMostNamesListed);
    return list;
}

Scenario ParseScenario(std::string_view script) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (script.starts_with("\xEF\xBB\xBF"))
        script.remove_prefix(3);
    Scenario scenario;
    int line = 0;
    while (!script.empty()) {
        ++line;
        const std::string_view text = Trim(WithoutComment(TakeLine(script)));
        if (!text.empty())
            scenario.steps.push_back(ParseStep(line, text));
    }
    return scenario;
}

const ShippedScenario* FindShippedScenario(std::string_view name) {
    for (const ShippedScenario& s : ShippedScenarios()) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

std::string ScenarioSummary(std::string_view script) {
    std::string summary;
    while (!script.empty()) {
        const std::string_view line = Trim(TakeLine(script));
        const std::string_view text = Trim(line.substr(std::min<std::size_t>(1, line.size())));
        if (!line.starts_with('#') || text.empty())
            break;
        if (!summary.empty())
            summary += ' ';
        summary += text;
    }
    return summary;
}

}  // namespace app
