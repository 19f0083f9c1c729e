#pragma once
// Scenarios: small scripts of input steps, one a line, that drive the game headless.
//
//   click TEXT         clicks the first shown, interactable button labelled or named TEXT
//   click TEXT in OBJECT
//                      when none is labelled or named the whole text: of the buttons labelled
//                      or named TEXT, the one nearest below an object named or showing OBJECT
//   key NAME           presses a key for one frame
//   wait SECONDS       runs frames until that much game time has passed (at most an hour)
//   wait-until TEXT SECONDS
//                      runs frames until a shown text label shows TEXT (as expect), failing
//                      after SECONDS of game time (bounded as wait is); a frame in which game
//                      time stands still counts its real time
//   frames N           runs N frames (at most 100,000)
//   expect TEXT        a shown text label shows TEXT (all of it or a part)
//   expect-scene NAME  NAME is the active scene
//   touch NAME         the player enters the trigger of the object named NAME
//   ads ready|none     whether ads are ready to show from here on
//   hold KEY SECONDS   holds a key down while that much game time passes (at most an hour)
//   mouse-down X Y [BUTTON], mouse-move X Y, mouse-up [BUTTON], wheel NOTCHES,
//   finger-down ID X Y, finger-move ID X Y, finger-up ID
//                      the mouse and the fingers at screen points, one frame each
//   tap NAME           a finger taps the screen point of the object named NAME
//   drag NAME TARGET   a finger drags from that object's screen point to another object's, or
//   drag NAME X Y      to a screen point
//   set NAME VALUE     sets the shown slider (a number), dropdown (an entry) or toggle (on or
//                      off) on the object named NAME, as a player would
//   advance DURATION   moves the wall clock forward (6h, 30m, 1d, 90s, 2h30m)
//   lives N            sets the saved lives (0 to 10): nothing in the game spends lives
//   runner-coins N     sets the runner's coins (0 to 1,000,000), kept apart from the saved coins
//   tower NAME X Z     buys the tower-defense level's tower NAME and places it on the placement
//                      area at the ground point (world x and z), its footprint centred there
//   upgrade X Z        pays for the next level of the tower standing at the ground point
//   sell X Z           sells the tower standing at the ground point
//
// A '#' at the start of a line or after a space or tab starts a comment; blank lines are
// skipped, and so is a UTF-8 byte-order mark at the start of the script.

#include "engine/Input.h"
#include "engine/Math.h"

#include <cstddef>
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

enum class StepKind {
    Click,
    Key,
    Wait,
    WaitUntil,
    Frames,
    Expect,
    ExpectScene,
    Touch,
    Ads,
    MouseDown,
    MouseMove,
    MouseUp,
    Wheel,
    FingerDown,
    FingerMove,
    FingerUp,
    Hold,
    Tap,
    Drag,
    Set,
    Advance,
    Lives,
    RunnerCoins,
    Tower,
    Upgrade,
    Sell,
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
    /// For a `wait-until` step: the text it waits for.
    std::string shown;
    /// For an `ads` step: whether ads are ready.
    bool adsReady = true;
    /// For the pointer steps: the screen point (also where `drag` goes without a target
    /// object), the mouse button, the finger, the wheel's notches.
    engine::Vector2 point;
    int button = engine::Input::kLeftButton;
    int finger = 0;
    float notches = 0;
    /// For `tap` and `drag`: the object, and the object `drag` goes to (empty for a point).
    std::string object;
    std::string target;
    /// For a `set` step: the control's object name and the value, as written.
    std::string control;
    std::string value;
    /// For a `lives` step.
    int lives = 0;
    /// For a `runner-coins` step.
    int runnerCoins = 0;
    /// For `tower`, `upgrade` and `sell`: the tower's name (`tower` only) and the ground point,
    /// world x and z.
    std::string towerName;
    engine::Vector2 ground;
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
