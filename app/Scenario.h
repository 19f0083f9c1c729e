#pragma once
// Scenarios: small scripts of input steps, one a line, that drive the game headless.
//
//   click TEXT         clicks the first shown, interactable button labelled or named TEXT
//   key NAME           presses a key for one frame
//   wait SECONDS       runs frames until that much game time has passed
//   frames N           runs N frames
//   expect TEXT        a shown text label shows TEXT (all of it or a part)
//   expect-scene NAME  NAME is the active scene
//   touch NAME         the player enters the trigger of the object named NAME
//   ads ready|none     whether ads are ready to show from here on
//   set NAME VALUE     sets the shown slider (a number), dropdown (an entry) or toggle (on or
//                      off) on the object named NAME, as a player would
//   advance DURATION   moves the wall clock forward (6h, 30m, 1d, 90s, 2h30m)
//   lives N            sets the saved lives (0 to 10): nothing in the game spends lives
//
// A '#' at the start of a line or after a space or tab starts a comment; blank lines are
// skipped.

#include "engine/Input.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class StepKind {
    Click,
    Key,
    Wait,
    Frames,
    Expect,
    ExpectScene,
    Touch,
    Ads,
    Set,
    Advance,
    Lives
};

struct Step {
    StepKind kind = StepKind::Frames;
    /// The line of the script, from 1.
    int line = 0;
    /// The step as written, without its comment.
    std::string text;
    /// What follows the step's name: a label, key, scene or object name, or a number.
    std::string argument;
    engine::KeyCode key = engine::KeyCode::None;
    double seconds = 0;
    int frames = 0;
    /// For an `ads` step: whether ads are ready.
    bool adsReady = true;
    /// For a `set` step: the control's object name and the value, as written.
    std::string control;
    std::string value;
    /// For a `lives` step.
    int lives = 0;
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

/// A scenario built into the program from scenarios/NAME.txt.
struct ShippedScenario {
    std::string_view name;
    std::string_view text;
};

/// Every shipped scenario, by name.
std::span<const ShippedScenario> ShippedScenarios();
/// The shipped scenario of that name, or nullptr.
const ShippedScenario* FindShippedScenario(std::string_view name);
/// The text of the script's first line when that is a comment, without the '#'.
std::string_view ScenarioSummary(std::string_view script);

}  // namespace app
