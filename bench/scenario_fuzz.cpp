// The scenario-script fuzzer: it writes scripts of random and adversarial lines (steps that
// read, lines known not to read, byte noise, huge lines, odd line endings, escapes and NUL
// bytes), has `brackenholt` play each one on a small scene and checks the program's contract:
//   - a script with a line that does not read ends with exit status 2, naming that line (or an
//     earlier line of noise), before any scene is made;
//   - a script that reads ends with 0 (to its end, or the game quit) or with 1 naming a step
//     no later than the first step sure to fail;
//   - every line printed is one short line: no control byte, nothing quoted whole;
//   - it never crashes and never hangs: each run plays in a child process of its own, which a
//     clock stops after kSecondsPerRun.
//
// The cases of a run follow from its seed, so a run can be repeated exactly. Not a test by
// itself: CTest runs a short fixed-seed pass (see CMakeLists.txt); longer runs are by hand.

#include "Program.h"
#include "Scenario.h"
#include "Widgets.h"

#include "support/Fuzz.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"

#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Random = std::mt19937_64;

constexpr long long kDefaultCount = 500;

/// A run that has not ended by then hangs.
constexpr unsigned kSecondsPerRun = 30;
/// Real time of a frame: a long one keeps the waits' frames few.
constexpr const char* kFrameTime = "0.1";
/// No line the program prints is longer (a quote is cut at 60 characters; the report of a
/// failed step lists the scene's few shown texts).
constexpr std::size_t kLongestOutputLine = 1000;

// ---------------------------------------------------------------------------------------------
// The scene: one page of buttons (two that share the label "Buy"), a slider, a dropdown and a
// toggle, a second page, a trigger and a player that can step into it.

/// Set when the Quit button asked the game to quit (each run plays in a process of its own).
bool g_QuitAsked = false;

void BuildScene() {
    using engine::GameObject;
    engine::Transform& root =
        GameObject::Create("Screen").AddComponent<engine::Canvas>().transform();
    GameObject& start = GameObject::Create("Start", &root);
    GameObject& next = GameObject::Create("Next", &root);
    const engine::Ref<engine::Canvas> startPage(start.AddComponent<engine::Canvas>());
    const engine::Ref<engine::Canvas> nextPage(next.AddComponent<engine::Canvas>());
    nextPage->set_enabled(false);

    scenes::MakeText(start.transform(), "Title", "Welcome");
    auto& play = scenes::MakeButton(start.transform(), "Play", [startPage, nextPage] {
        startPage->set_enabled(false);
        nextPage->set_enabled(true);
    });
    scenes::PlaceOnScreen(play.gameObject(), {960, 600}, {200, 80});
    scenes::MakeButton(start.transform(), "Quit", [] {
        g_QuitAsked = true;
        engine::Application::Quit();
    });
    for (const char* item : {"Antler", "Bone"}) {
        engine::Transform& row = GameObject::Create(item, &start.transform()).transform();
        scenes::MakeText(row, "Name", item);
        scenes::MakeButton(row, "Buy", [] {});
    }
    GameObject::Create("Volume", &start.transform()).AddComponent<engine::Slider>();
    GameObject::Create("Quality", &start.transform()).AddComponent<engine::Dropdown>().options = {
        "Low", "High"};
    GameObject::Create("Music", &start.transform()).AddComponent<engine::Toggle>();

    scenes::MakeText(next.transform(), "Title", "Next page");
    scenes::MakeButton(next.transform(), "Back", [startPage, nextPage] {
        nextPage->set_enabled(false);
        startPage->set_enabled(true);
    });

    GameObject& pond = GameObject::Create("Pond");
    pond.transform().set_position({5, 0, 0});
    pond.AddComponent<engine::BoxCollider>().isTrigger = true;
    GameObject& hero = GameObject::Create("Hero");
    hero.set_tag("Player");
    hero.AddComponent<engine::CapsuleCollider>();
    hero.AddComponent<engine::Rigidbody>().isKinematic = true;
}

// ---------------------------------------------------------------------------------------------
// Cases

enum class Reads { Yes, No, Unknown };

struct Line {
    std::string text;
    Reads reads = Reads::Yes;
    /// A step, or a line of noise that may be one (blank lines and comments are not).
    bool step = true;
    /// A step that fails whatever came before it.
    bool failsSurely = false;
};

struct Case {
    std::string kind;
    std::vector<Line> lines;
    /// What ends each line: "\n", "\r\n" or "\r".
    std::string lineEnd = "\n";
    bool byteOrderMark = false;
    bool quiet = false;
    std::uint32_t seed = 0;

    std::string Script() const {
        std::string script = byteOrderMark ? "\xEF\xBB\xBF" : "";
        for (const Line& line : lines)
            script += line.text + lineEnd;
        return script;
    }
};

class CaseMaker {
public:
    explicit CaseMaker(Random& random) : m_Random(random) {}

    Case Make() {
        Case c;
        c.seed = static_cast<std::uint32_t>(m_Random());
        c.quiet = Chance(0.2);
        c.byteOrderMark = Chance(0.1);
        c.lineEnd = Pick<std::string>({"\n", "\n", "\n", "\r\n", "\r"});
        const int kind = Below(10);
        const int count = 1 + Below(14);
        if (kind < 5) {
            c.kind = "steps that read";
            for (int i = 0; i < count; ++i)
                c.lines.push_back(Chance(0.1) ? Aside() : Readable());
            if (Chance(0.3))
                c.lines.push_back(SureFailure());
        } else if (kind < 8) {
            c.kind = "a line that does not read";
            for (int i = 0; i < count; ++i)
                c.lines.push_back(Readable());
            c.lines.insert(c.lines.begin() + Below(static_cast<int>(c.lines.size()) + 1),
                           Unreadable());
            if (Chance(0.3))
                c.lines.push_back(Noise());
        } else {
            c.kind = "noise";
            for (int i = 0; i < count; ++i)
                c.lines.push_back(Chance(0.5) ? Noise() : Readable());
        }
        return c;
    }

private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_Random); }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_Random); }
    template <class T>
    T Pick(std::initializer_list<T> options) {
        return *(options.begin() + Below(static_cast<int>(options.size())));
    }
    std::string PickText(std::initializer_list<const char*> options) {
        return Pick<const char*>(options);
    }

    /// The name of a step whose row says it needs an argument, so the name alone cannot read.
    std::string NameThatNeedsAnArgument() {
        static const std::vector<std::string_view> names = [] {
            std::vector<std::string_view> needing;
            for (const app::StepRow& row : app::StepRows()) {
                if (!row.needs.empty())
                    needing.push_back(row.name);
            }
            return needing;
        }();
        return std::string(names[static_cast<std::size_t>(Below(static_cast<int>(names.size())))]);
    }

    /// A word no blank, '#' or line end breaks: plain names, escapes, NUL, bytes that are not
    /// UTF-8, and now and then thousands of characters.
    std::string HostileWord() {
        switch (Below(6)) {
            case 0:
                return "\x1B[2J\x1B]0;owned\x07";
            case 1:
                return std::string("ab\0cd", 5);
            case 2:
                return "\xFF\xFE\xC3\x28\xED\xA0\x80";
            case 3:
                return std::string(static_cast<std::size_t>(1 + Below(20'000)), 'x');
            case 4:
                return "\\x41\\\\";
            default: {
                std::string word;
                for (int i = 0, n = 1 + Below(40); i < n; ++i) {
                    char c = static_cast<char>(Below(256));
                    if (c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n' ||
                        c == '#')
                        c = '~';
                    word += c;
                }
                return word;
            }
        }
    }

    std::string Name() {
        return Chance(0.25) ? HostileWord()
                            : PickText({"Play", "Quit", "Back", "Buy", "Volume", "Quality", "Music",
                                        "Pond", "Hero", "Title", "Antler", "Nothing"});
    }

    /// A screen coordinate the reader takes: at most 1,000,000 pixels either way.
    std::string Coordinate() {
        switch (Below(6)) {
            case 0:
                return PickText({"-1", "0", "1e6", "-1e6", "999999.9", "1920", "1080", "-0"});
            default:
                return fmt::format("{}", Below(2000) - 40);
        }
    }

    /// A ground coordinate of a tower step: any finite number.
    std::string GroundCoordinate() {
        return Chance(0.2) ? PickText({"1e30", "-1e30", "3.4e38"}) : Coordinate();
    }

    std::string Key() {
        return PickText({"Escape", "Return", "Space", "Alpha0", "Alpha9", "LeftArrow", "RightArrow",
                         "UpArrow", "DownArrow", "A", "D", "W", "Z"});
    }

    /// Game time of a wait or hold: mostly short, now and then the longest.
    std::string Seconds() {
        if (Chance(0.005))
            return "3600";
        return PickText({"0.05", "0.1", "0.5", "1", "2.5", "1e-9", "0.0001"});
    }

    Line Step(std::string text, bool failsSurely = false) {
        return {std::move(text), Reads::Yes, true, failsSurely};
    }

    /// A blank line or a comment.
    Line Aside() {
        Line line;
        line.step = false;
        line.text = PickText({"", "   \t", "# a comment", "   # indented", "#"});
        if (Chance(0.2))
            line.text = "# " + HostileWord();
        return line;
    }

    /// A step sure to read; some fail whatever the screen shows.
    Line Readable() {
        switch (Below(24)) {
            case 0:
                return Step("click " + Pick<std::string>({Name(), "Buy in Antler", "Buy in Bone",
                                                          "Buy in " + Name()}));
            case 1:
                return Step("key " + Key());
            case 2:
                return Step("wait " + Seconds());
            case 3:
                return Step(fmt::format("frames {}", Chance(0.002) ? 100'000 : 1 + Below(20)));
            case 4:
                return Step("expect " + Name());
            case 5:
                return Chance(0.5) ? Step("expect-scene Fuzz")
                                   : Step("expect-scene " + Name(), true);
            case 6:
                return Step("touch " + Name());
            case 7:
                return Step(std::string("ads ") + (Chance(0.5) ? "ready" : "none"));
            case 8:
                return Step(fmt::format("mouse-down {} {}{}", Coordinate(), Coordinate(),
                                        Chance(0.3) ? fmt::format(" {}", Below(3)) : ""));
            case 9:
                return Step(fmt::format("mouse-move {} {}", Coordinate(), Coordinate()));
            case 10:
                return Step(Chance(0.5) ? "mouse-up" : fmt::format("mouse-up {}", Below(3)));
            case 11:
                return Step(std::string("wheel ") + PickText({"1", "-3", "0.5", "-1e30", "20"}));
            case 12:
                return Step(
                    fmt::format("finger-down {} {} {}", Finger(), Coordinate(), Coordinate()));
            case 13:
                return Step(
                    fmt::format("finger-move {} {} {}", Finger(), Coordinate(), Coordinate()));
            case 14:
                return Step(fmt::format("finger-up {}", Finger()));
            case 15:
                return Step("hold " + Key() + " " + Seconds());
            case 16:
                return Step("tap " + Name());
            case 17:
                return Chance(0.5)
                           ? Step("drag " + Name() + " " + PickText({"Play", "Pond", "Buy"}))
                           : Step(fmt::format("drag {} {} {}", Name(), Coordinate(), Coordinate()));
            case 18:
                return Step("set " + Name() + " " +
                            Pick<std::string>({"0.5", "on", "off", "High", "Low", "nan",
                                               "Very High", HostileWord()}));
            case 19:
                return Step(std::string("advance ") +
                            PickText({"1h", "30m", "2h30m", "1d", "90s", "2147483647d"}));
            case 20:
                // The scene holds no save-data manager, so setting the lives fails.
                return Step(fmt::format("lives {}", Below(11)), true);
            case 21:
                return Step(fmt::format("runner-coins {}", Below(1'000'001)));
            case 22:
                // Nor a tower-defense level.
                return Step(
                    fmt::format("tower {} {} {}", Name(), GroundCoordinate(), GroundCoordinate()),
                    true);
            default:
                return Step(fmt::format("{} {} {}", Chance(0.5) ? "upgrade" : "sell",
                                        GroundCoordinate(), GroundCoordinate()),
                            true);
        }
    }

    std::string Finger() { return Chance(0.05) ? "2147483647" : fmt::format("{}", Below(4)); }

    Line SureFailure() { return Step(Chance(0.5) ? "expect-scene Elsewhere" : "lives 3", true); }

    /// A line that cannot read, whatever surrounds it.
    Line Unreadable() {
        Line line;
        line.reads = Reads::No;
        // Never a number, a key, a duration or a setting.
        const std::string hostile = Chance(0.5) ? "\x01" + HostileWord() : "x";
        line.text = Pick<std::string>({
            PickText({"jump", "Click", "WAIT", "press", "sleep 1", "clik Play"}),
            "\x01" + hostile,
            NameThatNeedsAnArgument(),
            PickText({"wait 0",
                      "wait -1",
                      "wait 3601",
                      "wait 1e309",
                      "wait nan",
                      "wait inf",
                      "hold Space 3601",
                      "hold Space 0",
                      "hold Space",
                      "hold Nokey 1",
                      "frames 0",
                      "frames 100001",
                      "frames 2.5",
                      "frames 99999999999",
                      "mouse-down 1",
                      "mouse-down 1 2 3",
                      "mouse-move 1 2 3",
                      "finger-down 0 1e20 540",
                      "mouse-up 5",
                      "mouse-up 0 1",
                      "wheel 0",
                      "finger-down -1 1 1",
                      "finger-up 1.5",
                      "finger-move 0 1",
                      "ads maybe",
                      "lives 11",
                      "lives -1",
                      "runner-coins 1000001",
                      "advance 0h",
                      "advance 6",
                      "advance 1h 30m",
                      "set Volume",
                      "tower Archer",
                      "upgrade 1",
                      "sell 1 2 3",
                      "drag Play",
                      "drag 10 20",
                      "drag A B C",
                      "mouse-down 10 inf",
                      "finger-down 0 nan 1"}),
            "key " + hostile,
            "wait " + hostile,
            "frames " + hostile,
            "ads " + hostile,
            "advance " + hostile,
            "lives " + hostile,
            "runner-coins " + hostile,
            "mouse-down " + hostile + " 10",
            "mouse-move 10 " + hostile,
            "mouse-up " + hostile,
            "finger-down " + hostile + " 1 1",
            "finger-move 0 " + hostile + " 1",
            "hold " + hostile + " 1",
            "hold Space " + hostile,
            "wheel " + hostile,
            "drag " + hostile,
            "set " + hostile,
            "tower " + hostile,
        });
        return line;
    }

    /// Bytes of any kind but a line end: it may read or not.
    Line Noise() {
        Line line;
        line.reads = Reads::Unknown;
        const std::size_t length = Chance(0.05) ? static_cast<std::size_t>(Below(200'000))
                                                : static_cast<std::size_t>(Below(80));
        for (std::size_t i = 0; i < length; ++i) {
            char c = static_cast<char>(Chance(0.7) ? 'a' + Below(26) : Below(256));
            if (c == '\n' || c == '\r')
                c = ' ';
            line.text += c;
        }
        if (Chance(0.3))
            line.text =
                PickText({"click ", "wait ", "set ", "drag ", "tap ", "mouse-down "}) + line.text;
        return line;
    }

    Random& m_Random;
};

// ---------------------------------------------------------------------------------------------
// One run, in the child process

std::optional<int> ReportedLine(const std::string& text) {
    const std::string marker = "scenario line ";
    const std::size_t at = text.find(marker);
    if (at == std::string::npos)
        return std::nullopt;
    try {
        return std::stoi(text.substr(at + marker.size()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// Every line short, with no control byte but the line ends.
std::optional<std::string> CheckPrinted(std::string_view name, const std::string& text) {
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            if (i - lineStart > kLongestOutputLine)
                return fmt::format("a line of {} bytes on {}", i - lineStart, name);
            lineStart = i + 1;
        } else if (c < 0x20 || c == 0x7F) {
            return fmt::format("the control byte 0x{:02X} on {}: '{}'", c, name,
                               app::Excerpt(text.substr(lineStart, 120)));
        }
    }
    if (text.size() - lineStart > kLongestOutputLine)
        return fmt::format("a line of {} bytes on {}", text.size() - lineStart, name);
    return std::nullopt;
}

/// The line numbers of the script as the reader counts them: one per line, from 1.
std::optional<std::string> CheckOutcome(const Case& c, int status, bool sceneMade,
                                        const std::string& out, const std::string& err) {
    std::optional<int> firstUnreadable;
    std::optional<int> firstUnknown;
    std::optional<int> firstSureFailure;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const Line& line = c.lines[i];
        if (line.reads == Reads::No && !firstUnreadable)
            firstUnreadable = number;
        if (line.reads == Reads::Unknown && !firstUnknown)
            firstUnknown = number;
        if (line.failsSurely && !firstSureFailure)
            firstSureFailure = number;
    }
    const auto lineAt = [&](int number) -> const Line* {
        return number >= 1 && number <= static_cast<int>(c.lines.size())
                   ? &c.lines[static_cast<std::size_t>(number - 1)]
                   : nullptr;
    };
    const std::optional<int> reported = ReportedLine(err);

    if (status == app::kExitUsage) {
        if (sceneMade || !out.empty())
            return "a script that does not read started to play";
        if (!reported)
            return "exit 2 without the line that does not read: " + app::Excerpt(err);
        const Line* line = lineAt(*reported);
        if (!line || line->reads == Reads::Yes)
            return fmt::format("exit 2 names line {}, which reads", *reported);
        if (firstUnreadable && *reported > *firstUnreadable)
            return fmt::format("exit 2 names line {}, after line {}, which does not read",
                               *reported, *firstUnreadable);
        return std::nullopt;
    }
    if (firstUnreadable && (!firstUnknown || *firstUnknown > *firstUnreadable))
        return fmt::format("exit {} for a script whose line {} does not read", status,
                           *firstUnreadable);
    if (status == app::kExitStepFailed) {
        if (!reported)
            return "exit 1 without the step that failed: " + app::Excerpt(err);
        const Line* line = lineAt(*reported);
        if (!line || !line->step)
            return fmt::format("exit 1 names line {}, which is no step", *reported);
        if (firstSureFailure && *reported > *firstSureFailure)
            return fmt::format("exit 1 names line {}, after line {}, which fails surely", *reported,
                               *firstSureFailure);
        if (!c.quiet &&
            out.find(fmt::format("scenario line {}: failed\n", *reported)) == std::string::npos)
            return fmt::format("the trace does not end with line {} failed", *reported);
        return std::nullopt;
    }
    if (status == app::kExitPlayed) {
        if (!err.empty())
            return "exit 0 with something on standard error: " + app::Excerpt(err);
        const bool quit = g_QuitAsked;
        if (!c.quiet && quit != out.ends_with("the game quit; scenario stopped\n"))
            return "the trace does not say that the game quit";
        if (firstSureFailure && !quit)
            return fmt::format("exit 0 though line {} fails surely", *firstSureFailure);
        if (!c.quiet && !quit && !out.ends_with("scenario finished\n"))
            return "exit 0 without 'scenario finished'";
        return std::nullopt;
    }
    return fmt::format("exit status {}", status);
}

/// A child that kept the contract exits with this plus the program's exit status.
constexpr int kHeldStatus = 100;

/// Plays the case; nothing when the contract held, else the rule it broke. `status` is the
/// program's exit status.
std::optional<std::string> PlayCase(const Case& c, const std::filesystem::path& folder,
                                    int& status) {
    bool sceneMade = false;
    const app::Game game{[&sceneMade](engine::Engine& engine) {
                             sceneMade = true;
                             engine.RegisterScene("Fuzz", BuildScene);
                         },
                         "Fuzz",
                         {}};
    std::vector<std::string> args = {"--scenario",   (folder / "script.txt").string(),
                                     "--data-dir",   (folder / "data").string(),
                                     "--device-id",  "fuzz-device",
                                     "--seed",       fmt::format("{}", c.seed),
                                     "--frame-time", kFrameTime,
                                     "--date",       "2024-05-01T10:00"};
    if (c.quiet)
        args.push_back("--quiet");
    std::ostringstream out;
    std::ostringstream err;
    status = app::RunProgram(args, game, out, err);
    for (const auto& [name, text] :
         {std::pair{"standard output", out.str()}, std::pair{"standard error", err.str()}}) {
        if (auto broken = CheckPrinted(name, text))
            return broken;
    }
    return CheckOutcome(c, status, sceneMade, out.str(), err.str());
}

/// Plays the case in a child process, so a crash or a hang is seen and ends only that run.
/// `status` is the program's exit status.
std::optional<std::string> RunCase(const Case& c, const std::filesystem::path& folder,
                                   int& status) {
    std::ofstream(folder / "script.txt", std::ios::binary | std::ios::trunc) << c.Script();
    std::cout << std::flush;  // a child's copy of the buffer is never written
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot start a run: fork failed");
    if (child == 0) {
        ::alarm(kSecondsPerRun);
        int played = 0;
        const std::optional<std::string> broken = PlayCase(c, folder, played);
        if (broken)
            std::ofstream(folder / "broken.txt", std::ios::trunc) << *broken;
        std::_Exit(broken ? 1 : kHeldStatus + played);
    }
    int waited = 0;
    while (::waitpid(child, &waited, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("cannot wait for a run");
    }
    if (WIFSIGNALED(waited)) {
        return WTERMSIG(waited) == SIGALRM
                   ? fmt::format("the run did not end within {} s", kSecondsPerRun)
                   : fmt::format("the run crashed (signal {})", WTERMSIG(waited));
    }
    if (WEXITSTATUS(waited) < kHeldStatus) {
        std::ifstream reason(folder / "broken.txt");
        std::string text((std::istreambuf_iterator<char>(reason)),
                         std::istreambuf_iterator<char>());
        return text.empty() ? fmt::format("the run exited with {}", WEXITSTATUS(waited)) : text;
    }
    status = WEXITSTATUS(waited) - kHeldStatus;
    return std::nullopt;
}

/// The case's lines as a reader sees them, each quoted in part.
std::string Describe(const Case& c) {
    std::string text =
        fmt::format("  line ends {}, {}byte-order mark, {}\n", app::Excerpt(c.lineEnd),
                    c.byteOrderMark ? "" : "no ", c.quiet ? "--quiet" : "traced");
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        text += fmt::format("  {:>3}: {}\n", i + 1, app::Excerpt(c.lines[i].text));
    return text;
}

int Main(int argc, char** argv) {
    bool help = false;
    const std::optional<benchsupport::FuzzOptions> options =
        benchsupport::ReadFuzzOptions("scenario_fuzz", argc, argv, help, kDefaultCount);
    if (help) {
        std::cout << benchsupport::FuzzUsage("scenario_fuzz", kDefaultCount);
        return 0;
    }
    if (!options)
        return 2;

    const benchsupport::TemporaryFolder scratch("brackenholt-fuzz-");
    const std::filesystem::path& folder = scratch.path();

    Random random(options->seed);
    CaseMaker maker(random);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::cout << fmt::format("scenario_fuzz: seed {}\n", options->seed) << std::flush;

    long long done = 0;
    long long byStatus[3] = {};
    while ((!options->count || done < *options->count) &&
           (!options->seconds || elapsed() < *options->seconds)) {
        const Case c = maker.Make();
        if (options->verbose)
            std::cout << fmt::format("case {}: {}\n", done, c.kind) << std::flush;
        int status = 0;
        const std::optional<std::string> broken = RunCase(c, folder, status);
        ++done;
        if (broken) {
            std::cout << fmt::format(
                "scenario_fuzz: case {} ({}) broke the contract: {}\n{}  repeat with --seed {} "
                "--count {}\n",
                done - 1, c.kind, *broken, Describe(c), options->seed, done);
            return 1;
        }
        if (status >= 0 && status < 3)
            ++byStatus[status];
    }
    std::cout << fmt::format(
        "scenario_fuzz: {} cases in {:.1f} s: {} played (exit 0), {} failed a step (exit 1), {} "
        "did not read (exit 2); the contract held\n",
        done, elapsed(), byStatus[0], byStatus[1], byStatus[2]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return Main(argc, argv);
}
