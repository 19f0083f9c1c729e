// Meadow Hold played through the whole program: where the level's flow, its interface, the
// input schemes, the pause menu and the end screen meet.

#include "Program.h"

#include "Scenes.h"
#include "TraceLines.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing::IsEmpty;

/// The road from the splash screen into Meadow Hold, its intro still running.
constexpr const char* kIntoTheLevel =
    "frames 30\nclick Tap to Start\nclick Play\nclick Meadow Hold\nframes 30\n"
    "expect-scene Defense1\n";

// Plays a scenario through the whole program and reads the trace it leaves. A test may play more
// than once; the folder then stays the same, and the streams keep the earlier output unless the
// test clears them.
class DefenseProgramTest : public testing::Test {
protected:
    /// Plays `steps` after the road into the level, with a fixed seed and device.
    int Play(const std::string& steps) {
        const std::string script = (folder.path() / "defense.txt").string();
        std::ofstream(script) << kIntoTheLevel << steps;
        const std::vector<std::string> args = {
            "--scenario",  script,        "--data-dir", (folder.path() / "data").string(),
            "--device-id", "test-device", "--seed",     "1"};
        const app::Game game{scenes::RegisterAll, scenes::kFirstScene, scenes::kAppNames};
        return app::RunProgram(args, game, out, err);
    }

    /// The trace's lines without their time stamps.
    std::vector<std::string> Lines() const { return apptest::TraceLines(out.str()); }

    /// Fails unless the trace shows `expected` in this order.
    void ExpectInOrder(const std::vector<std::string>& expected) const {
        const std::vector<std::string> lines = Lines();
        auto at = lines.begin();
        for (const std::string& line : expected) {
            // The search goes on from the last match, so other lines may lie between the expected
            // ones, but each must match in full.
            at = std::find(at, lines.end(), line);
            // A fatal failure leaves only this function; the test that called it is marked as
            // failed and runs on.
            ASSERT_NE(at, lines.end()) << "no '" << line << "' in order in\n" << out.str();
        }
    }

    /// The trace's lines that start with `start`.
    std::vector<std::string> LinesStartingWith(const std::string& start) const {
        std::vector<std::string> found;
        for (const std::string& line : Lines()) {
            if (line.starts_with(start))
                found.push_back(line);
        }
        return found;
    }

    testsupport::TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

// The first click leaves the intro early. When the intro's own time runs out, it must neither set
// the level back nor start the first wave again, and the second click must do nothing.
TEST_F(DefenseProgramTest, StartingTheWavesDuringTheIntroKeepsThemGoingWhenItEnds) {
    ASSERT_EQ(Play("click Start Wave\n"  // during the intro
                   "wait 2.5\n"          // past its end, long enough for an income
                   "click Start Wave\n"  // the waves run already: nothing
                   "tower Archer 3.5 0\n"
                   "sell 3.5 0\n"),  // mid-wave: its level's sell value
              app::kExitPlayed)
        << err.str();
    EXPECT_THAT(err.str(), IsEmpty());
    ExpectInOrder({"defense state Intro -> SpawningEnemies", "wave 1 of 3 started",
                   "level currency 25", "tower 'Archer' on 'SpotFork' at X: 0, Y: 0 sold for 10"});
    // The list is exact: the opening state and one change. Another change at the intro's end would
    // add a line and fail.
    EXPECT_THAT(LinesStartingWith("defense state "),
                testing::ElementsAre("defense state Intro, currency 20, home bases' health 100",
                                     "defense state Intro -> SpawningEnemies"));
    EXPECT_THAT(LinesStartingWith("wave 1 of 3 started"), testing::SizeIs(1));
}

/// The coins of the save's currency lines, in order.
std::vector<int> SavedCoins(const std::vector<std::string>& currencyLines) {
    std::vector<int> coins;
    // Cuts off the leading "coins ", which each line must have, and lets stoi stop at the first
    // character that is no digit: "coins 150, gems 15" gives 150.
    for (const std::string& line : currencyLines)
        coins.push_back(std::stoi(line.substr(std::string("coins ").size())));
    return coins;
}

// The reward is not written down here. It is worked out from the save, and the end screen has to
// show the same number.
TEST_F(DefenseProgramTest, TheEndScreensCountRunsToWhatTheSaveReceivedWhileGameTimeStands) {
    ASSERT_EQ(Play("wait 1.5\ntower Archer 3.5 0\nclick Start Wave\nwait 4.5\n"
                   "tower Mint 4.5 -9.25\nwait 5\ntower Archer 18 8.5\nframes 400\n"
                   "expect MEADOW HOLD COMPLETE!\n"),
              app::kExitPlayed)
        << err.str();
    ExpectInOrder({"defense level won", "time scale 0"});
    const std::vector<int> coins = SavedCoins(LinesStartingWith("coins "));
    // With a single line, front and back would be the same one and the reward would come out as 0.
    ASSERT_GE(coins.size(), 2u) << out.str();
    const int reward = coins.back() - coins.front();
    EXPECT_GT(reward, 0);
    const std::vector<std::string> screens = LinesStartingWith("page 'EndGameScreen' show");
    ASSERT_FALSE(screens.empty()) << out.str();
    // The page can be traced several times while its count runs, so only the last line has to show
    // the full reward.
    EXPECT_THAT(screens.back(),
                testing::HasSubstr(" | " + std::to_string(reward) + " | Main Menu"));
    // One line in the whole run means that game time never started again after the win, so the
    // count cannot have depended on it.
    EXPECT_THAT(LinesStartingWith("time scale"), testing::ElementsAre("time scale 0"));
}

// Wins the level with the same steps as the test before, then tries the ways back into play: the
// pause button by tap and click, Escape, a tower's digit key, and a tap and a drag in the sidebar.
TEST_F(DefenseProgramTest, AFinishedLevelCannotBeResumedOrBuiltOn) {
    ASSERT_EQ(Play("wait 1.5\ntower Archer 3.5 0\nclick Start Wave\nwait 4.5\n"
                   "tower Mint 4.5 -9.25\nwait 5\ntower Archer 18 8.5\nframes 400\n"
                   "expect MEADOW HOLD COMPLETE!\n"
                   "tap Pause\nframes 10\nclick Pause\nkey Escape\nframes 10\n"
                   "mouse-move 960 300\nkey Alpha1\nframes 10\ntap Archer\n"
                   "drag Archer SpotNorth\n"),
              app::kExitPlayed)
        << err.str();
    EXPECT_THAT(err.str(), IsEmpty());
    ExpectInOrder(
        {"defense level won", "interface Normal -> GameOver", "scenario line 16: tap Pause"});
    EXPECT_THAT(LinesStartingWith("interface "),
                testing::ElementsAre("interface Normal -> GameOver"));
    EXPECT_THAT(LinesStartingWith("time scale"), testing::ElementsAre("time scale 0"));
    EXPECT_THAT(LinesStartingWith("error"), IsEmpty());
}

TEST_F(DefenseProgramTest, EscapeInTheFrameAfterAKeyboardPauseResumes) {
    ASSERT_EQ(Play("wait 1.5\nmouse-move 960 300\nkey Escape\nkey Escape\nframes 5\n"),
              app::kExitPlayed)
        << err.str();
    ExpectInOrder({"scenario line 9: key Escape", "interface Normal -> Paused",
                   "pause menu opened: Meadow Hold", "scenario line 10: key Escape", "time scale 1",
                   "interface Paused -> Normal", "pause menu closed"});
    EXPECT_THAT(LinesStartingWith("interface "),
                testing::ElementsAre("interface Normal -> Paused", "interface Paused -> Normal"));
}

/// The lines between the step on script line `from` and the one on line `to`.
std::vector<std::string> Between(const std::vector<std::string>& lines, int from, int to) {
    const auto step = [&](int line) {
        const std::string start = "scenario line " + std::to_string(line) + ":";
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.starts_with(start); });
    };
    // Starts with the line of step `from` itself and stops before that of step `to`. The step
    // `from` must be in the trace and come before `to`; if `to` is not found, the rest of the
    // trace is taken.
    return {step(from), step(to)};
}

TEST_F(DefenseProgramTest, ASidebarTapStartsATouchPlacementWithNoButtonsShown) {
    ASSERT_EQ(Play("wait 1.5\ntap Archer\nframes 5\ntap SpotFork\ntap Cancel\n"), app::kExitPlayed)
        << err.str();
    const std::vector<std::string> afterTheSidebar = Between(Lines(), 8, 10);
    EXPECT_THAT(afterTheSidebar, testing::Contains("interface Normal -> Building"));
    EXPECT_THAT(afterTheSidebar, testing::Not(testing::Contains(testing::HasSubstr("Buttons'"))));
    ExpectInOrder({"scenario line 10: tap SpotFork",
                   "page 'ConfirmButtons' shown: Confirm | Cancel", "scenario line 11: tap Cancel",
                   "interface Building -> Normal", "page 'ConfirmButtons' hidden"});
}

TEST_F(DefenseProgramTest, AKeyWorksInTheFrameItIsPressedWhateverInputCameBefore) {
    // A finger, then the digit 4 with the cursor over the grid; a tap on the sidebar and its
    // placement given up, then the digit 1; a finger, then Escape twice (pause, resume).
    ASSERT_EQ(Play("wait 1.5\nmouse-move 466 172\nfinger-down 0 960 300\nfinger-up 0\n"
                   "key Alpha4\nkey Escape\n"
                   "tap Archer\ntap SpotFork\ntap Cancel\nkey Alpha1\nkey Escape\n"
                   "finger-down 0 960 300\nfinger-up 0\nkey Escape\nkey Escape\nframes 5\n"),
              app::kExitPlayed)
        << err.str();
    const std::vector<std::string> lines = Lines();
    // The range ends where the next step begins, so a key that took effect only later would fail
    // here. Other lines may be present, and the order of the two is not checked.
    EXPECT_THAT(Between(lines, 11, 12), testing::IsSupersetOf({"interface Normal -> Building",
                                                               "ghost of 'Mint' can be placed"}));
    EXPECT_THAT(Between(lines, 16, 17), testing::IsSupersetOf({"interface Normal -> Building",
                                                               "ghost of 'Archer' can be placed"}));
    EXPECT_THAT(Between(lines, 20, 21), testing::Contains("interface Normal -> Paused"));
    EXPECT_THAT(Between(lines, 21, 22), testing::Contains("interface Paused -> Normal"));
    EXPECT_EQ(LinesStartingWith("interface ").back(), "interface Paused -> Normal");
}

TEST_F(DefenseProgramTest, PausingTakesTheSelectedTowersPanelAway) {
    const std::string steps = "wait 1.5\ntower Archer 3.5 0\ntap ArcherTower\ntap Pause\n";
    ASSERT_EQ(Play(steps), app::kExitPlayed) << err.str();
    // The selection is cleared before the interface changes to Paused, and the panel is hidden
    // before the menu opens.
    ExpectInOrder({"selected 'Archer' at level 1", "scenario line 10: tap Pause",
                   "selection cleared", "interface Normal -> Paused", "page 'TowerPanel' hidden",
                   "pause menu opened: Meadow Hold"});

    // The streams add up over runs. Without this the check for error lines below would read the
    // first run's trace as well.
    out.str("");
    // The same steps again, now with a tap on the panel's button. The step fails because the
    // button is gone, which gives a different exit status; the game itself logs no error.
    EXPECT_EQ(Play(steps + "tap Sell\n"), app::kExitStepFailed);
    EXPECT_THAT(err.str(), testing::HasSubstr("tap Sell: 'Sell' is not shown"));
    EXPECT_THAT(LinesStartingWith("error"), IsEmpty());
}

TEST_F(DefenseProgramTest, ResumingWithEscapeHidesAnArmedConfirmation) {
    ASSERT_EQ(Play("wait 1.5\nmouse-move 960 300\nkey Escape\nframes 2\ntap Restart\n"
                   "key Escape\nframes 2\nkey Escape\nframes 2\n"),
              app::kExitPlayed)
        << err.str();
    ExpectInOrder({"interface Normal -> Paused", "scenario line 11: tap Restart",
                   "page 'Restart Level' shown: Restart Level", "scenario line 12: key Escape",
                   "interface Paused -> Normal", "page 'Restart Level' hidden",
                   "scenario line 14: key Escape", "pause menu opened: Meadow Hold"});
    EXPECT_THAT(Between(Lines(), 14, 15),
                testing::Not(testing::Contains(testing::HasSubstr("Restart Level' shown"))));
}

}  // namespace
