#include "Scenario.h"

#include "ParseNumber.h"

#include <fmt/format.h>

#include <algorithm>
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

/// The length of the UTF-8 sequence that starts `text`, or 0 when it does not start with one
/// (a stray, overlong or cut-short sequence, a surrogate, or beyond U+10FFFF).
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

/// C0 controls, DEL and the C1 controls (U+0080 to U+009F).
bool IsControl(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1)
        return lead < 0x20 || lead == 0x7F;
    return lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (const char c : bytes)
        out += fmt::format("\\x{:02X}", static_cast<unsigned char>(c));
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
};

Step ParseStep(int line, std::string_view text) {
    const std::size_t nameEnd = std::min(text.find_first_of(" \t"), text.size());
    const std::string_view name = text.substr(0, nameEnd);
    const std::string_view argument = Trim(text.substr(nameEnd));

    const auto* known = std::find_if(std::begin(kStepNames), std::end(kStepNames),
                                     [&](const StepName& s) { return s.name == name; });
    if (known == std::end(kStepNames))
        throw ScenarioError(line, fmt::format("unknown step '{}'", Excerpt(name)));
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
                throw ScenarioError(line, fmt::format("unknown key '{}'", Excerpt(argument)));
            break;
        case StepKind::Wait: {
            const auto seconds = ParseNumber<double>(argument);
            if (!seconds || !(*seconds > 0 && *seconds <= kLongestWaitSeconds)) {
                throw ScenarioError(
                    line, fmt::format("wait takes a number of seconds above 0 and at most {}, "
                                      "not '{}'",
                                      kLongestWaitSeconds, Excerpt(argument)));
            }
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

std::string Excerpt(std::string_view text) {
    std::string out;
    std::size_t characters = 0;
    while (!text.empty()) {
        if (characters == kExcerptLength)
            return out + "...";
        const std::size_t length = Utf8Length(text);
        const std::string_view character = text.substr(0, std::max<std::size_t>(length, 1));
        if (length == 0 || IsControl(character))
            AppendEscaped(out, character);
        else if (character == "\\")
            out += "\\\\";
        else
            out += character;
        text.remove_prefix(character.size());
        ++characters;
    }
    return out;
}

Scenario ParseScenario(std::string_view script) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (script.starts_with("\xEF\xBB\xBF"))
        script.remove_prefix(3);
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
