#pragma once
// Scenarios: small scripts of input steps, one a line, that drive the game headless. A line is
// a step's name, then its argument; each step's form and meaning are written beside its row
// (StepRow): Steps.cpp, InputSteps.cpp and the modes' ScenarioLives.cpp, ScenarioRunnerCoins.cpp
// and ScenarioTowers.cpp.
//
// A '#' at the start of a line or after a space or tab starts a comment; blank lines are
// skipped, and so is a UTF-8 byte-order mark at the start of the script.

#include "ScenarioSteps.h"

#include "engine/core/Math.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// The bounds of `wait`, `wait-until` and `hold`, and of `frames`, so a slip of the keyboard
/// cannot run for hours.
inline constexpr double kLongestWaitSeconds = 3600;
inline constexpr int kMostFrames = 100'000;
/// No script needs more; a scenario file larger than this is refused before it is read.
inline constexpr std::size_t kLargestScenarioBytes = std::size_t{4} << 20;
/// How much of a line a message quotes, in characters.
inline constexpr std::size_t kExcerptLength = 60;
/// A screen coordinate a script may give, in pixels either way: far off any screen, yet near
/// enough for every distance the pointers make to stay a number.
inline constexpr float kFarthestCoordinate = 1e6f;

struct Step {
    /// The line of the script, from 1.
    int line = 0;
    /// The step as written, without its comment.
    std::string text;
    /// What follows the step's name: a label, key, scene or object name, or a number.
    std::string argument;
    /// What the argument reads as, for this step.
    StepAction action;
};

struct Scenario {
    std::vector<Step> steps;
};

/// A line of a script that does not read; the text starts with "scenario line N: ".
class ScenarioError : public std::runtime_error {
public:
    ScenarioError(int line, const std::string& reason);
    int line() const { return m_Line; }

private:
    int m_Line;
};

/// Reads a whole script. Throws ScenarioError for the first line that does not read.
Scenario ParseScenario(std::string_view script);

class ScenarioRunner;

/// A step's line as its row reads it: the name and, trimmed, what follows.
struct StepLine {
    int line = 0;
    std::string_view name;
    std::string_view argument;
};

/// One step of the language: its name, what its argument is, how the line reads and how the
/// step runs. Every step has one row, and the file of the step's row documents its form.
struct StepRow {
    std::string_view name;
    /// What the argument is, for the message when it is missing; empty when it may be left out.
    std::string_view needs;
    /// Reads the argument. Throws ScenarioError.
    std::function<StepAction(const StepLine&)> read;
    /// Runs the step; true when the game has asked to quit. Throws StepFailure.
    std::function<bool(ScenarioRunner&, const Step&)> run;
    /// The alternative of StepAction the row reads into.
    std::size_t action = 0;

    /// The row of the step whose data is T.
    template <class T>
    static StepRow Of(std::string_view name, std::string_view needs, T (*read)(const StepLine&),
                      bool (*run)(ScenarioRunner&, const Step&, const T&)) {
        return {name, needs, [read](const StepLine& line) -> StepAction { return read(line); },
                [run](ScenarioRunner& runner, const Step& step) {
                    return run(runner, step, std::get<T>(step.action));
                },
                StepAction(std::in_place_type<T>).index()};
    }
};

// Each file of steps registers its rows; StepRows() gathers them.
std::vector<StepRow> CoreStepRows();
std::vector<StepRow> InputStepRows();
std::vector<StepRow> LivesStepRows();
std::vector<StepRow> RunnerCoinsStepRows();
std::vector<StepRow> TowerStepRows();

/// Every step of the language.
const std::vector<StepRow>& StepRows();
/// The row that reads the step's data, or nullptr.
const StepRow* RowOf(const Step& step);
/// The step's name as scripts write it ("wait"), or "" for data no row reads.
std::string_view StepName(const Step& step);

// What the rows read with. Each throws ScenarioError naming the step's line.

/// The text without blanks at either end.
std::string_view Trim(std::string_view text);
/// The words of the text, split at blanks.
std::vector<std::string_view> Words(std::string_view text);
/// The game time of a `wait` or `hold`, bounded so a slip of the keyboard cannot run for
/// hours.
double ReadSeconds(const StepLine& line, std::string_view word);
/// A key by its name ("Escape", "W").
engine::KeyCode ReadKey(const StepLine& line, std::string_view word);
/// A finite number, or nothing.
std::optional<float> Coordinate(std::string_view word);
/// A screen point "X Y", each coordinate at most kFarthestCoordinate either way.
engine::Vector2 ReadPoint(const StepLine& line, std::string_view x, std::string_view y);

/// A piece of a script or of a command line fit to quote in a message or the trace: at most
/// its first kExcerptLength characters, then "..." when there is more; control characters,
/// bytes that are not UTF-8 and the backslash are escaped ("\x07", "\xFF", "\\"), so a
/// message stays one short line.
std::string Excerpt(std::string_view text);

/// How many names a message lists before it counts the rest.
inline constexpr std::size_t kMostNamesListed = 10;

/// Names for a message, each quoted as Excerpt quotes, joined with ", ": at most
/// kMostNamesListed of them, then "and N more"; "none" when there are none.
std::string NameList(std::span<const std::string> names);

/// A scenario built into the program from scenarios/NAME.txt.
struct ShippedScenario {
    std::string_view name;
    std::string_view text;
};

/// Every shipped scenario, by name.
std::span<const ShippedScenario> ShippedScenarios();
/// The shipped scenario of that name, or nullptr.
const ShippedScenario* FindShippedScenario(std::string_view name);
/// The comment the script starts with, its first paragraph (up to a blank line, an empty
/// comment or a step), its lines joined with blanks, without the '#'s.
std::string ScenarioSummary(std::string_view script);

}  // namespace app
