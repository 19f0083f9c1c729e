// brackenholt: runs the game headless and prints a readable trace of what happens.

#include "Scenes.h"

#include "Scripts/MyScripts/LevelManagerNew.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "_Vantrel/Scripts/GameManager.h"

#include "engine/AnimalController.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Platform.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Options {
    int frames = 100'000;
    std::uint32_t seed = 0;
    bool seedGiven = false;
    double frameTime = 1.0 / 30.0;
    std::optional<std::string> dataDir;
    std::optional<std::string> deviceId;
};

constexpr const char* kUsage =
    "usage: brackenholt [--frames N] [--seed N] [--data-dir DIR] [--device-id ID]\n"
    "  --frames N       stop after N frames at the latest (default 100000)\n"
    "  --seed N         seed of the game's random generator (default: a fresh one)\n"
    "  --data-dir DIR   folder of the save file and preferences\n"
    "                   (default: $XDG_DATA_HOME/brackenholt or ~/.local/share/brackenholt)\n"
    "  --device-id ID   the device identifier that keys the save file\n"
    "                   (default: $BRACKENHOLT_DEVICE_ID, else /etc/machine-id)\n";

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (i + 1 >= args.size()) {
            fmt::print(stderr, "brackenholt: {} needs a value\n{}", arg, kUsage);
            return std::nullopt;
        }
        const std::string_view value = args[++i];
        if (arg == "--frames") {
            auto n = ParseNumber<int>(value);
            if (!n || *n <= 0) {
                fmt::print(stderr,
                           "brackenholt: --frames takes a positive whole number, not '{}'\n",
                           value);
                return std::nullopt;
            }
            options.frames = *n;
        } else if (arg == "--seed") {
            auto n = ParseNumber<std::uint32_t>(value);
            if (!n) {
                fmt::print(
                    stderr,
                    "brackenholt: --seed takes a whole number from 0 to 4294967295, not '{}'\n",
                    value);
                return std::nullopt;
            }
            options.seed = *n;
            options.seedGiven = true;
        } else if (arg == "--data-dir") {
            options.dataDir = std::string(value);
        } else if (arg == "--device-id") {
            options.deviceId = std::string(value);
        } else {
            fmt::print(stderr, "brackenholt: unknown option '{}'\n{}", arg, kUsage);
            return std::nullopt;
        }
    }
    return options;
}

/// Prints what happens, one line an event, stamped with game time and frame.
class Trace {
public:
    explicit Trace(engine::Engine& engine) : m_Engine(engine) {}

    template <class... A>
    void Line(fmt::format_string<A...> format, A&&... args) {
        fmt::print("[{:8.3f}s f{:<5}] {}\n", m_Engine.time(), m_Engine.frameCount(),
                   fmt::format(format, std::forward<A>(args)...));
        std::fflush(stdout);
    }

    void Watch(LevelManagerNew& level) {
        m_Subscriptions.push_back(
            level.levelStateChanged.Subscribe([this](MyLevelState from, MyLevelState to) {
                Line("level state {} -> {}", ToString(from), ToString(to));
            }));
        m_Subscriptions.push_back(level.numberOfEnemiesChanged.Subscribe(
            [this](int count) { Line("enemies standing: {}", count); }));
        m_Subscriptions.push_back(
            level.levelCompleted.Subscribe([this] { Line("level completed: WIN"); }));
        m_Subscriptions.push_back(
            level.levelFailed.Subscribe([this] { Line("level failed: LOSS"); }));
    }

    /// The services: hub states, sounds, currencies and files written.
    void WatchServices() {
        m_Subscriptions.push_back(_Vantrel::GameManager::GameStateChanged.Subscribe(
            [this](_Vantrel::GameState now, _Vantrel::GameState old) {
                Line("hub state {} (was {})", _Vantrel::ToString(now), _Vantrel::ToString(old));
            }));
        m_Subscriptions.push_back(
            engine::AudioSource::played.Subscribe([this](const engine::AudioPlay& play) {
                Line("sound '{}' {} at volume {:.2f}{}", play.clip->name(),
                     play.oneShot ? "played" : "started", play.volume,
                     play.source->mute() ? " (muted)" : "");
            }));
        m_Subscriptions.push_back(engine::AtomicFileWriter::fileWritten.Subscribe(
            [this](const std::filesystem::path& file, std::size_t bytes) {
                Line("wrote {} ({} bytes)", file.filename().string(), bytes);
            }));
        if (auto* currencyChanged =
                m_Engine.FindAsset<engine::animal::TextEvent>("CurrencyChanged")) {
            currencyChanged->Response.AddListener([this](const std::string&) { Currencies(); });
        }
    }

    void Currencies() {
        if (auto* save = TowerDefense::Game::GameManager::instance()) {
            Line("coins {}, gems {}, lives {}, stars {}", save->coinsCurrency(),
                 save->gemsCurrency(), save->lifeCurrency(), save->starsCurrency());
        }
    }

private:
    engine::Engine& m_Engine;
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options)
        return 2;

    engine::Engine engine;
    engine.set_persistentDataPath(options->dataDir ? std::filesystem::path(*options->dataDir)
                                                   : engine::DefaultPersistentDataPath());
    engine.set_deviceUniqueIdentifier(engine::ResolveDeviceId(options->deviceId));
    const std::uint32_t seed = options->seedGiven ? options->seed : std::random_device{}();
    engine.random().InitState(seed);
    scenes::RegisterAll(engine);

    Trace trace(engine);
    fmt::print("brackenholt: seed {}, frame time {:.4f} s, data folder {}\n", seed,
               options->frameTime, engine.persistentDataPath().string());
    trace.WatchServices();
    engine::Log::AddSink([&trace](const engine::LogEntry& e) {
        trace.Line("{}: {}", engine::ToString(e.level), e.text);
    });
    engine::Log::SetStderrMuted(true);

    engine.LoadScene(scenes::kFirstScene);
    engine.Step(options->frameTime);
    trace.Line("scene '{}' loaded", engine.activeScene().name());
    trace.Currencies();

    LevelManagerNew* level = LevelManagerNew::instance();
    if (!level) {
        trace.Line("no level manager in scene '{}'", engine.activeScene().name());
        return 1;
    }
    trace.Watch(*level);
    trace.Line("level state {}, enemies standing: {}", ToString(level->levelState()),
               level->numberOfEnemies());

    for (int frame = 1; frame < options->frames && !level->isGameOver(); ++frame)
        engine.Step(options->frameTime);

    if (!level->isGameOver()) {
        trace.Line("stopped after {} frames with the level still running", options->frames);
        return 0;
    }
    trace.Line("level over: {}", level->levelState() == MyLevelState::Win ? "win" : "loss");
    return 0;
}
