/*
 * Turns script text into steps and keeps the table of rows that gives each step its meaning.
 * ParseScenario cuts the text line by line, and ParseStep finds the row by the line's first word
 * and lets that row read the rest into a StepAction. The first line that does not read throws
 * ScenarioError, so a caller gets a whole scenario or none. The runner later finds the row again
 * through RowOf, by the kind of data the step holds. The readers and message helpers here are
 * shared by the files that register rows.
 */
#include "Scenario.h"

#include "ParseNumber.h"

#include "engine/core/Excerpt.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

namespace app {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

/// Takes the first line off the script: lines end with LF, CR LF or a CR alone (old Mac
/// editors), so a script of CR endings reads as lines, not as one.
std::string_view TakeLine(std::string_view& script) {
    const std::size_t end = std::min(script.find_first_of("\r\n"), script.size());
    const std::string_view line = script.substr(0, end);
    const bool crlf = script.substr(end).starts_with("\r\n");
    // The line and its ending go together: "a\r\nb" has its end at 1, so 3 characters go and "b"
    // is left. A last line without an ending would ask for one character more than there is, which
    // remove_prefix does not allow, hence the bound.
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

// Expects text already trimmed and not empty, as ParseScenario passes it; otherwise the name would
// come out empty and match no row.
Step ParseStep(int line, std::string_view text) {
    const std::size_t nameEnd = std::min(text.find_first_of(" \t"), text.size());
    const std::string_view name = text.substr(0, nameEnd);
    const std::string_view argument = Trim(text.substr(nameEnd));

    const std::vector<StepRow>& rows = StepRows();
    const auto known = std::find_if(rows.begin(), rows.end(),
                                    [&](const StepRow& row) { return row.name == name; });
    if (known == rows.end())
        throw ScenarioError(line, fmt::format("unknown step '{}'", Excerpt(name)));
    // A row with an empty `needs` gets the empty argument and decides itself what that means.
    if (argument.empty() && !known->needs.empty())
        throw ScenarioError(line, fmt::format("{} needs {}", name, known->needs));

    Step step;
    step.line = line;
    // Text and argument are copied because the views point into the script, which the step may
    // outlive.
    step.text = std::string(text);
    step.argument = std::string(argument);
    step.action = known->read(StepLine{line, name, argument});
    return step;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    // Each round trims first, so the next word starts at offset 0 and has at least one character;
    // that is what makes the loop end. The words are views into `text`, a property ReadGroundPoint
    // relies on.
    while (true) {
        text = Trim(text);
        if (text.empty())
            return words;
        const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
}

double ReadSeconds(const StepLine& line, std::string_view word) {
    const auto seconds = ParseNumber<double>(word);
    // The range is tested as a negation so that NaN, which fails every comparison, is refused too.
    // 0 is refused, 3600 is accepted.
    if (!seconds || !(*seconds > 0 && *seconds <= kLongestWaitSeconds)) {
        throw ScenarioError(line.line,
                            fmt::format("{} takes a number of seconds above 0 and at most {}, "
                                        "not '{}'",
                                        line.name, kLongestWaitSeconds, Excerpt(word)));
    }
    return *seconds;
}

engine::KeyCode ReadKey(const StepLine& line, std::string_view word) {
    const engine::KeyCode key = engine::KeyCodeFromName(word);
    if (key == engine::KeyCode::None)
        throw ScenarioError(line.line, fmt::format("unknown key '{}'", Excerpt(word)));
    return key;
}

std::optional<float> Coordinate(std::string_view word) {
    const auto value = ParseNumber<float>(word);
    // Infinity and NaN are numbers to a float but not places on a screen or the ground.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

engine::Vector2 ReadPoint(const StepLine& line, std::string_view x, std::string_view y) {
    for (const std::string_view word : {x, y}) {
        if (!Coordinate(word)) {
            throw ScenarioError(
                line.line, fmt::format("{} takes screen coordinates in pixels, not '{}'", line.name,
                                       Excerpt(word)));
        }
        // The bound holds for the size of the number, so -2000000 is refused just like 2000000.
        if (std::fabs(*Coordinate(word)) > kFarthestCoordinate) {
            throw ScenarioError(
                line.line,
                fmt::format("{} takes screen coordinates of at most {} pixels "
                            "either way, not '{}'",
                            line.name, static_cast<long>(kFarthestCoordinate), Excerpt(word)));
        }
    }
    return {*Coordinate(x), *Coordinate(y)};
}

const std::vector<StepRow>& StepRows() {
    // Built on the first call and not changed afterwards, so the row pointers RowOf and ParseStep
    // take from it stay valid. A new file of steps must be added to this list, or its names read
    // as unknown steps.
    static const std::vector<StepRow> rows = [] {
        std::vector<StepRow> all;
        for (std::vector<StepRow> (*rowsOf)() :
             {CoreStepRows, InputStepRows, LivesStepRows, RunnerCoinsStepRows, TowerStepRows}) {
            std::vector<StepRow> part = rowsOf();
            all.insert(all.end(), std::make_move_iterator(part.begin()),
                       std::make_move_iterator(part.end()));
        }
        return all;
    }();
    return rows;
}

const StepRow* RowOf(const Step& step) {
    for (const StepRow& row : StepRows()) {
        // Compares the variant's index, not the name, so two rows reading into the same type would
        // both resolve to the first one.
        if (row.action == step.action.index())
            return &row;
    }
    return nullptr;
}

std::string_view StepName(const Step& step) {
    const StepRow* row = RowOf(step);
    return row ? row->name : std::string_view();
}

ScenarioError::ScenarioError(int line, const std::string& reason)
    : std::runtime_error(fmt::format("scenario line {}: {}", line, reason)), m_Line(line) {}

std::string Excerpt(std::string_view text) {
    return engine::Excerpt(text, kExcerptLength);
}

std::string NameList(std::span<const std::string> names) {
    if (names.empty())
        return "none";
    std::string list;
    // With 12 names the loop writes 10 and the line after it adds " and 2 more".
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
        // Blank and comment lines count as well, so the number in an error is the one an editor
        // shows.
        ++line;
        // The comment goes before the trim, so the blanks in front of it go too: "wait 2  # pause"
        // becomes "wait 2".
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
        // Drops the first character, the '#' when there is one. The bound matters for an empty
        // line, where substr(1) would throw.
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
