/*
 * Turns the words of the command line into an Options value, or throws UsageError at the first one
 * it cannot take. ParseOptions walks the arguments once from left to right: a flag is set at once,
 * while other options take the next word as their value and check it, through ParseNumber,
 * ParseScreenSize or ParseDate where it is more than text, before storing it. What is not given
 * keeps the default set in the Options struct. No scenario or folder is opened here: RunProgram
 * acts on the result and reports the error.
 */
#include "Options.h"

#include "ParseNumber.h"
#include "Scenario.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

namespace app {
namespace {

// The defaults and the --frame-time range are written out by hand here, while the values in force
// are those in Options.h, so a change there needs one here too.
constexpr std::string_view kUsage =
    "usage: brackenholt [options]\n"
    "Plays the game headless, driven by a scenario, and prints a trace of what happens.\n"
    "\n"
    "  --scenario NAME|FILE  a shipped scenario (see --list-scenarios) or a scenario file\n"
    "                        (default: the shipped 'mission-win')\n"
    "  --list-scenarios      lists the shipped scenarios and ends\n"
    "  --data-dir DIR        folder of the save file and preferences\n"
    "                        (default: $XDG_DATA_HOME/brackenholt or ~/.local/share/brackenholt)\n"
    "  --device-id ID        the device identifier that keys the save file\n"
    "                        (default: $BRACKENHOLT_DEVICE_ID, else /etc/machine-id)\n"
    "  --seed N              seed of the game's random generator (default: a fresh one, printed)\n"
    "  --frame-time SECONDS  real time of one frame, from 0.0001 to 1 (default 1/30)\n"
    "  --ads ready|none      whether ads are ready to show (default ready)\n"
    "  --screen WxH          the screen's size in pixels (default 1920x1080)\n"
    "  --date YYYY-MM-DD[THH:MM[:SS]]\n"
    "                        the clock's starting local date and time (default: the machine's)\n"
    "  --quiet               no trace: only a failed step is reported\n"
    "  --help                prints this text and ends\n"
    "\n"
    "Exit status: 0 when the scenario ran to its end or the game quit, 1 when a step failed,\n"
    "2 for a bad command line, a scenario that does not read, or a data folder that cannot\n"
    "be used or is in use by another run.\n";

// Wider or higher than this is no screen a phone has.
constexpr int kLargestScreenSide = 16384;

/// "1920x1080" as width and height. Throws UsageError.
std::pair<int, int> ParseScreenSize(const std::string& value) {
    // With no 'x' in the text, find gives npos and the width is read from the whole of it: "1920"
    // gives width 1920 and no height, and the missing height is what refuses it.
    const std::size_t x = value.find('x');
    const auto width = ParseNumber<int>(std::string_view(value).substr(0, x));
    const auto height = x == std::string::npos
                            ? std::nullopt
                            : ParseNumber<int>(std::string_view(value).substr(x + 1));
    // ParseNumber takes a text whole or not at all, so "1920x1080x2" fails here too: its height
    // part is "1080x2".
    auto fits = [](std::optional<int> side) {
        return side && *side >= 1 && *side <= kLargestScreenSide;
    };
    if (!fits(width) || !fits(height)) {
        throw UsageError(fmt::format(
            "--screen takes WIDTHxHEIGHT in whole pixels from 1 to {}, such as 1920x1080, not "
            "'{}'",
            kLargestScreenSide, Excerpt(value)));
    }
    return {*width, *height};
}

/// "2024-05-01", "2024-05-01T10:00" or "2024-05-01T10:00:30" as a local date and time.
std::optional<engine::DateTime> ParseDate(std::string_view text) {
    // The length alone picks the form: 10 is a date, 16 adds hours and minutes, 19 adds seconds.
    // Refusing other lengths first also keeps the fixed offsets below inside the text, since
    // substr throws when it starts past the end.
    const bool withTime = text.size() == 16 || text.size() == 19;
    if (text.size() != 10 && !withTime)
        return std::nullopt;
    auto part = [&](std::size_t at, std::size_t length) {
        const std::string_view digits = text.substr(at, length);
        // ParseNumber by itself would take a minus sign: in "2024-05--1" the day part is "-1",
        // which reads as a number but is not all digits.
        const bool allDigits = digits.find_first_not_of("0123456789") == std::string_view::npos;
        return allDigits ? ParseNumber<int>(digits) : std::nullopt;
    };
    auto at = [&](std::size_t i, char c) { return i < text.size() && text[i] == c; };
    const auto year = part(0, 4);
    const auto month = part(5, 2);
    const auto day = part(8, 2);
    if (!year || !month || !day || !at(4, '-') || !at(7, '-'))
        return std::nullopt;
    // A date without a time means midnight.
    std::optional<int> hour = 0;
    std::optional<int> minute = 0;
    std::optional<int> second = 0;
    if (withTime) {
        if (!at(10, 'T') || !at(13, ':') || (text.size() == 19 && !at(16, ':')))
            return std::nullopt;
        hour = part(11, 2);
        minute = part(14, 2);
        second = text.size() == 19 ? part(17, 2) : 0;
        if (!hour || !minute || !second)
            return std::nullopt;
    }
    // Only the shape and the digits are checked by now: a month of 13 or an hour of 25 reaches
    // FromParts as it stands.
    return engine::DateTime::FromParts(*year, *month, *day, *hour, *minute, *second,
                                       engine::DateTimeKind::Local);
}

}  // namespace

std::string_view Usage() {
    return kUsage;
}

// A repeated option takes its last value. Flags do not end the walk, so a bad argument after
// --help still throws.
Options ParseOptions(std::span<const std::string> args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (arg == "--list-scenarios") {
            options.listScenarios = true;
            continue;
        }
        // Each name here needs its own branch in the chain below, whose last else reads whatever
        // is left as --frame-time.
        const bool takesValue = arg == "--scenario" || arg == "--data-dir" ||
                                arg == "--device-id" || arg == "--seed" || arg == "--frame-time" ||
                                arg == "--ads" || arg == "--screen" || arg == "--date";
        if (!takesValue) {
            throw UsageError(arg.starts_with("-")
                                 ? fmt::format("unknown option '{}'", Excerpt(arg))
                                 : fmt::format("unexpected argument '{}'", Excerpt(arg)));
        }
        if (i + 1 >= args.size())
            throw UsageError(fmt::format("{} needs a value", arg));
        // "--scenario --help" lacks its value; it names no scenario called "--help".
        if (args[i + 1].starts_with("--")) {
            throw UsageError(
                fmt::format("{} needs a value, not the option '{}'", arg, Excerpt(args[i + 1])));
        }
        // Stepping i keeps the value from being read as the next option. A value with a single
        // dash does get this far, so "--seed -5" is refused by the seed's own check and message.
        const std::string& value = args[++i];

        if (arg == "--scenario") {
            if (value.empty())
                throw UsageError("--scenario needs a scenario name or file");
            options.scenario = value;
        } else if (arg == "--data-dir") {
            if (value.empty())
                throw UsageError("--data-dir needs a folder");
            options.dataDir = value;
        } else if (arg == "--device-id") {
            if (value.empty())
                throw UsageError("--device-id needs an identifier");
            options.deviceId = value;
        } else if (arg == "--seed") {
            // A number too large for 32 bits is refused, not wrapped: 4294967296 gives no value
            // instead of 0.
            const auto seed = ParseNumber<std::uint32_t>(value);
            if (!seed) {
                throw UsageError(fmt::format(
                    "--seed takes a whole number from 0 to 4294967295, not '{}'", Excerpt(value)));
            }
            options.seed = *seed;
        } else if (arg == "--ads") {
            if (value != "ready" && value != "none")
                throw UsageError(
                    fmt::format("--ads takes 'ready' or 'none', not '{}'", Excerpt(value)));
            options.adsReady = value == "ready";
        } else if (arg == "--screen") {
            // ParseScreenSize throws before anything is assigned, so width and height change
            // together or not at all.
            std::tie(options.screenWidth, options.screenHeight) = ParseScreenSize(value);
        } else if (arg == "--date") {
            options.date = ParseDate(value);
            if (!options.date) {
                throw UsageError(
                    fmt::format("--date takes a date and time as YYYY-MM-DD[THH:MM[:SS]], not '{}'",
                                Excerpt(value)));
            }
        } else {
            // The range test is written as a negated "inside" because ParseNumber<double> accepts
            // "nan". Every comparison with NaN is false, so it counts as outside; testing for
            // "below or above" would let it through.
            const auto seconds = ParseNumber<double>(value);
            if (!seconds || !(*seconds >= kShortestFrameTime && *seconds <= kLongestFrameTime)) {
                throw UsageError(
                    fmt::format("--frame-time takes a number of seconds from {} to {}, not '{}'",
                                kShortestFrameTime, kLongestFrameTime, Excerpt(value)));
            }
            options.frameTime = *seconds;
        }
    }
    // The values are sound only one by one: whether the scenario exists and whether the clock can
    // start at the date is checked by RunProgram.
    return options;
}

}  // namespace app
