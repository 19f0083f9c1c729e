#pragma once
// The command line of `brackenholt`.

#include "engine/core/Clock.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

/// The range of --frame-time, in seconds. Below a ten-thousandth of a second a scenario's
/// waits take millions of frames, and far below it a frame rounds to no time at all.
inline constexpr double kShortestFrameTime = 1e-4;
inline constexpr double kLongestFrameTime = 1;

struct Options {
    /// A shipped scenario's name, else a scenario file.
    std::string scenario = "mission-win";
    std::optional<std::string> dataDir;
    std::optional<std::string> deviceId;
    /// A fresh seed when not given.
    std::optional<std::uint32_t> seed;
    double frameTime = 1.0 / 30.0;
    /// Whether interstitial and rewarded ads are ready to show.
    bool adsReady = true;
    /// The screen's size in pixels: a landscape phone unless given.
    int screenWidth = 1920;
    int screenHeight = 1080;
    /// The wall clock's starting local date and time; the machine's clock when not given.
    std::optional<engine::DateTime> date;
    bool quiet = false;
    bool listScenarios = false;
    bool help = false;
};

/// A bad command line; the text names the argument at fault.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the arguments that follow the program's name. Throws UsageError.
Options ParseOptions(std::span<const std::string> args);

/// The text `--help` prints.
std::string_view Usage();

}  // namespace app
