#include "Program.h"

#include "Options.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "Trace.h"

#include "Scripts/Core/Extensions/IListExtensions.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

namespace app {
namespace {

struct ScenarioSource {
    /// The shipped scenario's name or the file, as messages name it.
    std::string name;
    std::string text;
};

std::string ShippedNames() {
    std::string names;
    for (const ShippedScenario& s : ShippedScenarios())
        names += fmt::format("{}{}", names.empty() ? "" : ", ", s.name);
    return names.empty() ? "none" : names;
}

/// What a file that is neither a folder nor a regular file is, for the message refusing it.
std::string_view FileKind(mode_t mode) {
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "of another kind";
}

/// The whole of a scenario file. Only a regular file of at most kLargestScenarioBytes, read
/// to its end, is taken: a device reads without end and a pipe may never answer, so the file
/// is opened without waiting and looked at before a byte is read. Throws UsageError.
std::string ReadScenarioFile(const std::string& path) {
    const std::string quoted = Excerpt(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            throw UsageError(
                fmt::format("no scenario '{}': no such file, and no shipped "
                            "scenario of that name (shipped: {})",
                            quoted, ShippedNames()));
        }
        throw UsageError(
            fmt::format("cannot read the scenario file '{}': {}", quoted, std::strerror(errno)));
    }
    struct CloseOnExit {
        int fd;
        ~CloseOnExit() { ::close(fd); }
    } closeOnExit{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        throw UsageError(
            fmt::format("cannot read the scenario file '{}': {}", quoted, std::strerror(errno)));
    }
    if (S_ISDIR(status.st_mode))
        throw UsageError(fmt::format("the scenario '{}' is a folder, not a file", quoted));
    if (!S_ISREG(status.st_mode)) {
        throw UsageError(fmt::format("the scenario '{}' is {}, not a regular file", quoted,
                                     FileKind(status.st_mode)));
    }
    const auto tooLarge = [&] {
        return UsageError(
            fmt::format("the scenario file '{}' is larger than {} MiB, more than "
                        "any script needs",
                        quoted, kLargestScenarioBytes >> 20));
    };
    if (static_cast<std::uintmax_t>(status.st_size) > kLargestScenarioBytes)
        throw tooLarge();
    // The size told is not trusted (files under /proc tell 0): read to the end, stopping
    // once past the largest.
    std::string text;
    char buffer[64 * 1024];
    while (text.size() <= kLargestScenarioBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw UsageError(fmt::format("cannot read the scenario file '{}' whole: {}", quoted,
                                         std::strerror(errno)));
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (text.size() > kLargestScenarioBytes)
        throw tooLarge();
    return text;
}

/// A shipped scenario of that name, else the file. Throws UsageError.
ScenarioSource FindScenario(const std::string& nameOrFile) {
    if (const ShippedScenario* shipped = FindShippedScenario(nameOrFile))
        return {std::string(shipped->name), std::string(shipped->text)};
    return {Excerpt(nameOrFile), ReadScenarioFile(nameOrFile)};
}

/// Throws UsageError when the clock cannot start at that local time in the machine's zone (its
/// range ends hours early or starts hours late in a zone far from UTC).
void CheckClockStart(engine::DateTime local) {
    const engine::Clock clock;
    if (clock.Covers(local))
        return;
    const std::int64_t minutes = clock.utcOffset().ticks / engine::TimeSpan::TicksPerMinute;
    throw UsageError(fmt::format(
        "--date {}: the clock cannot start there in this time zone (UTC{}{:02}:{:02}), where it "
        "runs from {} to {} local time",
        local.ToString(), minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60,
        clock.EarliestLocal().ToString(), clock.LatestLocal().ToString()));
}

/// Keeps standard error free of log lines while the game runs (the trace shows them), and
/// gives it back after.
class MutedStderr {
public:
    MutedStderr() : m_WasMuted(engine::Log::stderrMuted()) { engine::Log::SetStderrMuted(true); }
    ~MutedStderr() { engine::Log::SetStderrMuted(m_WasMuted); }
    MutedStderr(const MutedStderr&) = delete;
    MutedStderr& operator=(const MutedStderr&) = delete;

private:
    bool m_WasMuted;
};

void ReportLogLine(std::ostream& err, const engine::LogEntry& entry) {
    err << fmt::format("brackenholt: {}: {}\n", engine::ToString(entry.level), entry.text);
}

/// Sends the log lines written while it lives to `err`: those of the set-up, before any trace
/// exists (a device identifier falling back to a fixed one), are seen even under --quiet.
class SetUpLog {
public:
    explicit SetUpLog(std::ostream& err)
        : m_Sink(engine::Log::AddSink(
              [&err](const engine::LogEntry& entry) { ReportLogLine(err, entry); })) {}
    ~SetUpLog() { engine::Log::RemoveSink(m_Sink); }
    SetUpLog(const SetUpLog&) = delete;
    SetUpLog& operator=(const SetUpLog&) = delete;

private:
    int m_Sink;
};

int Play(const Options& options, const std::filesystem::path& dataFolder,
         const ScenarioSource& source, const Scenario& scenario, const Game& game,
         std::ostream& out, std::ostream& err) {
    const MutedStderr muted;
    std::optional<SetUpLog> setUpLog(std::in_place, err);
    engine::Engine engine;
    engine.set_persistentDataPath(dataFolder);
    engine.set_deviceUniqueIdentifier(engine::ResolveDeviceId(options.deviceId, game.names));
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    engine.random().InitState(seed);
    Core::Extensions::IListExtensions::SeedSharedRandom(seed);
    engine::ads::AdManager::SetReady(options.adsReady, options.adsReady);
    engine.SetScreenSize(options.screenWidth, options.screenHeight);
    if (options.date)
        engine.clock().SetNow(*options.date);
    game.registerScenes(engine);
    // Read now, so what the preference store says of its file is seen with the set-up.
    engine.preferences();
    setUpLog.reset();

    // The trace shows the store's later lines; without it they go to standard error.
    std::optional<engine::Subscription> preferenceLines;
    if (options.quiet) {
        preferenceLines = engine::PreferenceStore::logged.Subscribe(
            [&err](const engine::LogEntry& entry) { ReportLogLine(err, entry); });
    }
    std::optional<Trace> trace;
    ScenarioRunner runner(engine, options.frameTime);
    if (!options.quiet) {
        trace.emplace(engine, out);
        out << fmt::format(
            "brackenholt: scenario {}, seed {}, frame time {:.4f} s, data folder {}, clock {}\n",
            source.name, seed, options.frameTime, engine.persistentDataPath().string(),
            engine.clock().Now().ToString());
        runner.beforeStep = [&trace](const Step& step) { trace->StepStarted(step); };
        runner.afterFrame = [&trace] { trace->AfterFrame(); };
    }

    engine.LoadScene(game.firstScene);
    const RunResult result = runner.Run(scenario);
    // Written here rather than as the engine ends, so what the store says is still shown.
    engine.preferences().Save();
    switch (result.outcome) {
        case RunResult::Outcome::Finished:
            if (trace)
                trace->Line("scenario finished");
            break;
        case RunResult::Outcome::Quit:
            if (trace)
                trace->Line("the game quit; scenario stopped");
            break;
        case RunResult::Outcome::Failed:
            if (trace)
                trace->Line("scenario line {}: failed", result.line);
            err << fmt::format("brackenholt: {}: {}\n  seed {}\n", source.name, result.Report(),
                               seed);
            break;
    }
    return result.exitStatus();
}

}  // namespace

int RunProgram(std::span<const std::string> args, const Game& game, std::ostream& out,
               std::ostream& err) {
    Options options;
    ScenarioSource source;
    Scenario scenario;
    try {
        options = ParseOptions(args);
        if (options.help) {
            out << Usage();
            return kExitPlayed;
        }
        if (options.listScenarios) {
            for (const ShippedScenario& s : ShippedScenarios()) {
                const std::string summary = ScenarioSummary(s.text);
                out << (summary.empty() ? fmt::format("{}\n", s.name)
                                        : fmt::format("{:<16} {}\n", s.name, summary));
            }
            return kExitPlayed;
        }
        if (options.date)
            CheckClockStart(*options.date);
        source = FindScenario(options.scenario);
    } catch (const UsageError& e) {
        err << fmt::format("brackenholt: {}\nRun 'brackenholt --help' for the options.\n",
                           e.what());
        return kExitUsage;
    }
    try {
        scenario = ParseScenario(source.text);
    } catch (const ScenarioError& e) {
        err << fmt::format("brackenholt: {}: {}\n", source.name, e.what());
        return kExitUsage;
    }
    const std::filesystem::path dataFolder = options.dataDir
                                                 ? std::filesystem::path(*options.dataDir)
                                                 : engine::DefaultPersistentDataPath(game.names);
    // Held until the engine has written its last file.
    std::optional<engine::DataFolderLock> lock;
    try {
        lock.emplace(dataFolder);
    } catch (const engine::DataFolderError& e) {
        err << fmt::format("brackenholt: {}\n", e.what());
        return kExitUsage;
    }
    try {
        return Play(options, dataFolder, source, scenario, game, out, err);
    } catch (const std::exception& e) {
        err << fmt::format("brackenholt: {}\n", e.what());
        return kExitStepFailed;
    }
}

}  // namespace app
