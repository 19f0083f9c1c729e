#include "Scenario.h"

#include "ParseNumber.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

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
    /// What the argument is, for the message when it is missing.
    std::string_view needs;
};

constexpr StepName kStepNames[] = {
    {"click", StepKind::Click, "a button's label or name"},
    {"key", StepKind::Key, "a key name"},
    {"wait", StepKind::Wait, "a number of seconds"},
    {"frames", StepKind::Frames, "a number of frames"},
    {"expect", StepKind::Expect, "a text"},
    {"expect-scene", StepKind::ExpectScene, "a scene name"},
    {"touch", StepKind::Touch, "an object name"},
    {"ads", StepKind::Ads, "'ready' or 'none'"},
    {"set", StepKind::Set, "a control's name and a value"},
    {"advance", StepKind::Advance, "a duration such as 6h"},
    {"lives", StepKind::Lives, "a number of lives"},
};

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
        throw ScenarioError(line, fmt::format("unknown step '{}'", name));
    if (argument.empty())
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
                throw ScenarioError(line, fmt::format("unknown key '{}'", argument));
            break;
        case StepKind::Wait: {
            const auto seconds = ParseNumber<double>(argument);
            if (!seconds || !std::isfinite(*seconds) || *seconds <= 0) {
                throw ScenarioError(
                    line,
                    fmt::format("wait takes a positive number of seconds, not '{}'", argument));
            }
            step.seconds = *seconds;
            break;
        }
        case StepKind::Frames: {
            const auto frames = ParseNumber<int>(argument);
            if (!frames || *frames <= 0) {
                throw ScenarioError(
                    line, fmt::format("frames takes a positive whole number, not '{}'", argument));
            }
            step.frames = *frames;
            break;
        }
        case StepKind::Ads:
            if (argument != "ready" && argument != "none") {
                throw ScenarioError(line,
                                    fmt::format("ads takes 'ready' or 'none', not '{}'", argument));
            }
            step.adsReady = argument == "ready";
            break;
        case StepKind::Set: {
            const std::size_t nameEnd = std::min(argument.find_first_of(" \t"), argument.size());
            step.control = std::string(argument.substr(0, nameEnd));
            step.value = std::string(Trim(argument.substr(nameEnd)));
            if (step.value.empty())
                throw ScenarioError(line, fmt::format("set {} needs a value", step.control));
            break;
        }
        case StepKind::Advance: {
            const auto seconds = ParseDuration(argument);
            if (!seconds) {
                throw ScenarioError(
                    line, fmt::format("advance takes a duration such as 6h, 30m, 1d or 2h30m, "
                                      "not '{}'",
                                      argument));
            }
            step.seconds = *seconds;
            break;
        }
        case StepKind::Lives: {
            const auto lives = ParseNumber<int>(argument);
            if (!lives || *lives < 0 || *lives > 10) {
                throw ScenarioError(
                    line,
                    fmt::format("lives takes a whole number from 0 to 10, not '{}'", argument));
            }
            step.lives = *lives;
            break;
        }
        case StepKind::Click:
        case StepKind::Expect:
        case StepKind::ExpectScene:
        case StepKind::Touch:
            break;
    }
    return step;
}

}  // namespace

ScenarioError::ScenarioError(int line, const std::string& reason)
    : std::runtime_error(fmt::format("scenario line {}: {}", line, reason)), m_Line(line) {}

Scenario ParseScenario(std::string_view script) {
    Scenario scenario;
    int line = 0;
    while (!script.empty()) {
        ++line;
        const std::size_t end = std::min(script.find('\n'), script.size());
        const std::string_view text = Trim(WithoutComment(script.substr(0, end)));
        script.remove_prefix(std::min(end + 1, script.size()));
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

std::string_view ScenarioSummary(std::string_view script) {
    const std::string_view first = Trim(script.substr(0, script.find('\n')));
    if (!first.starts_with('#'))
        return {};
    return Trim(first.substr(1));
}

}  // namespace app
