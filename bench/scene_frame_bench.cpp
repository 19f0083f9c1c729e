// A steady frame of each play scene as a player meets it: the menu, the three missions, the open
// world, the young wolf's level, Meadow Hold with its waves running and the runner in flight.
//
// Reading the figures
//   BM_SceneFrame/<scene>  engine.Step(1/30 s), the program's frame, in the scene reached as the
//                          game reaches it: the start-up services from "Splash", then the scene
//                          loaded and played into its steady state (the menu's main page after
//                          "Tap to Start", the race past its countdown, Meadow Hold after "Start
//                          Wave", the runner after "Fly"). Only the frames are timed (manual
//                          time); every kVisitFrames frames the scene is loaded and played in
//                          again outside the timing, so a mission's countdown or the runner's
//                          course never runs out while it is measured.
//     allocs_per_frame     heap allocations per timed frame. The goal is 0 in every scene.
//     log_lines_per_frame  log lines written in the timed frames (each costs allocations).
//   Meadow Hold is played with an Archer, a Frost, a Cannon and a Mint (built as the scenario
//   step `tower` builds them, paid with coins given for them).

#include "ScenarioTowers.h"
#include "Scenes.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"

#include "support/CountingAllocator.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 30.0;
/// Frames timed in one visit: 5 s of play.
constexpr int kVisitFrames = 150;

struct SceneCase {
    const char* name;
    const char* scene;
    /// Frames played after the load before the timing starts.
    int warmFrames;
    /// A button pressed after the load, before the warm frames (none when empty).
    const char* press;
    /// Frames between the load and the press.
    int framesBeforePress;
    /// Done right before the press, when set.
    void (*prepare)() = nullptr;
};

/// A tower of each kind on the spots and the grid (none in the gate, which the walkers would
/// fight through), paid for with coins given for them.
void BuildDefenseTowers() {
    auto* level = TowerDefense::Level::LevelManager::instance();
    if (!level)
        throw std::runtime_error("no tower-defense level to build towers in");
    level->currency().AddCurrency(1000);
    struct Placed {
        const char* tower;
        engine::Vector2 ground;
    };
    for (const Placed& placed :
         {Placed{"Archer", {3.5f, 0}}, Placed{"Frost", {18, 8.5f}}, Placed{"Cannon", {29, -3}},
          Placed{"Mint", {4.5f, -9.25f}}, Placed{"Rocket", {8.25f, -9.25f}},
          Placed{"Super", {11.25f, -7.75f}}}) {
        if (const auto problem = app::BuildTowerAt(placed.tower, placed.ground))
            throw std::runtime_error(*problem);
    }
}

const SceneCase kCases[] = {
    {"MenuStartPage", "MainMenu", 60, "", 0},
    {"MenuMainPage", "MainMenu", 60, "Tap to Start", 3},
    {"Mission1", "Mission1", 60, "", 0},
    // Past the race's 3 s countdown and the second the player is held after it.
    {"Mission2", "Mission2", 150, "", 0},
    {"Mission3", "Mission3", 60, "", 0},
    {"OpenWorld", "OpenWorld", 60, "", 0},
    {"BabyWolf", "baby_wolf1", 60, "", 0},
    // After the one-second intro, towers are built, the waves started and their first enemies
    // walk in among the towers.
    {"MeadowHold", "Defense1", 150, "Start Wave", 45, BuildDefenseTowers},
    // In flight, well before the set course's middle block.
    {"Runner", "Runner", 30, "Fly", 3},
};

/// The game from its first scene, with every long-lived service in place.
class Game {
public:
    Game() {
        engine::Log::SetStderrMuted(true);
        m_Logged = engine::Log::AddSink([this](const engine::LogEntry&) { ++logLines; });
        m_Engine.set_persistentDataPath(m_Folder.path());
        m_Engine.set_deviceUniqueIdentifier("bench-device");
        scenes::RegisterAll(m_Engine);
        m_Engine.LoadScene(scenes::kFirstScene);
        Frames(1);
        for (int i = 0; i < 600 && m_Engine.activeScene().name() != "MainMenu"; ++i)
            Frames(1);
        if (m_Engine.activeScene().name() != "MainMenu")
            throw std::runtime_error("the splash screen never handed over to the menu");
    }
    ~Game() { engine::Log::RemoveSink(m_Logged); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Loads the case's scene and plays it into its steady state.
    void Visit(const SceneCase& c) {
        m_Engine.set_timeScale(1);
        m_Engine.LoadScene(c.scene);
        Frames(1);
        if (m_Engine.activeScene().name() != c.scene)
            throw std::runtime_error(std::string("the scene ") + c.scene + " did not load");
        if (*c.press) {
            Frames(c.framesBeforePress);
            if (c.prepare)
                c.prepare();
            Press(c.press);
        }
        Frames(c.warmFrames);
    }

    engine::Engine& engine() { return m_Engine; }
    int logLines = 0;

private:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            m_Engine.Step(kFrame);
    }

    /// Clicks the shown, interactable button named `name`, as the scenario's `click` does.
    void Press(const std::string& name) {
        engine::Button* found = nullptr;
        m_Engine.ForEachObject([&](engine::GameObject& object) {
            if (found || !object.alive() || object.name() != name)
                return;
            if (auto* button = object.GetComponent<engine::Button>();
                button && engine::IsInteractive(*button))
                found = button;
        });
        if (!found)
            throw std::runtime_error("no button '" + name + "' to press");
        found->OnPointerClick();
    }

    benchsupport::TemporaryFolder m_Folder{"brackenholt-scene-bench."};
    engine::Engine m_Engine;
    int m_Logged = 0;
};

void BM_SceneFrame(benchmark::State& state, const SceneCase& c) {
    Game game;
    game.Visit(c);
    std::uint64_t allocations = 0;
    int logLines = 0;
    std::int64_t frames = 0;
    int inVisit = 0;
    for (auto _ : state) {
        if (inVisit == kVisitFrames) {
            game.Visit(c);
            inVisit = 0;
        }
        const int logBefore = game.logLines;
        const std::uint64_t before = benchsupport::Allocations();
        const auto start = std::chrono::steady_clock::now();
        game.engine().Step(kFrame);
        const auto end = std::chrono::steady_clock::now();
        allocations += benchsupport::Allocations() - before;
        logLines += game.logLines - logBefore;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        ++frames;
        ++inVisit;
    }
    const double n = static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["log_lines_per_frame"] = logLines / n;
}

const int kRegistered = [] {
    for (const SceneCase& c : kCases) {
        benchmark::RegisterBenchmark((std::string("BM_SceneFrame/") + c.name).c_str(),
                                     BM_SceneFrame, c)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
