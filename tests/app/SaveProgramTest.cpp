// The save file through the whole program: what a damaged or unreachable save does to a played
// mission.

#include "Program.h"

#include "Scenes.h"

#include "game/Core/Data/SaveFiles.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::Not;

// Every test here runs the whole program on a save in its own temporary folder, then judges it by
// its exit code, its trace in out and the files left behind.
class SaveProgramTest : public testing::Test {
protected:
    // The data folder has to exist before a test puts anything in it, since both Plant and the
    // unreadable save's test write there before the program runs.
    SaveProgramTest() { std::filesystem::create_directories(data()); }

    int PlayMissionWin() {
        const std::vector<std::string> args = {"--data-dir", data().string(), "--seed",
                                               "1",          "--device-id",   kDevice,
                                               "--scenario", "mission-win"};
        const app::Game game{scenes::RegisterAll, scenes::kFirstScene, scenes::kAppNames};
        return app::RunProgram(args, game, out, err);
    }

    // Encrypts with the key for kDevice, the same id PlayMissionWin passes as --device-id. Call it
    // before the run.
    void Plant(std::string_view json) {
        savetests::WriteBytes(data() / "save",
                              savetests::EncryptSave(json, savetests::KeyFor(kDevice)));
    }

    /// The trace's last line that starts with "coins ", without its time stamp.
    std::string LastCurrencies() const {
        std::string last;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            // Cuts through the first "] ", so a line ending in "] coins 5" is compared from
            // "coins" on.
            const std::string text = line.substr(line.find("] ") + 2);
            if (text.starts_with("coins "))
                last = text;
        }
        return last;
    }

    std::filesystem::path data() const { return folder.path() / "data"; }

    static constexpr const char* kDevice = "test-device";
    testsupport::TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

// The planted coins leave room for 647 more before the int maximum. The expected total is exactly
// that maximum, so the win's coins must stop there and not wrap to a negative number.
TEST_F(SaveProgramTest, AWinOnCoinsNearTheLargestValueKeepsTheLargestValue) {
    Plant(R"({"currency":2147483000})");
    ASSERT_EQ(PlayMissionWin(), app::kExitPlayed) << err.str();
    EXPECT_EQ(LastCurrencies(), "coins 2147483647, gems 10, lives 10, stars 3");
}

TEST_F(SaveProgramTest, ASaveOutOfRangeIsPlayedWithinRangeAndWarnedAbout) {
    Plant(R"({"currency":-40,"lifeCurrency":99,"starCurrency":2147483647,)"
          R"("completedLevels":[{"id":"L1","numberOfStars":-2147483648}]})");
    ASSERT_EQ(PlayMissionWin(), app::kExitPlayed) << err.str();
    EXPECT_THAT(out.str(), HasSubstr(R"(warning: [GAME] The save's "lifeCurrency" was 99, )"
                                     R"(loaded as 10)"));
    // Looked for anywhere in the trace, not only in the last balance: -40 coins become 0, 99 lives
    // 10, and the stars come down to 45.
    EXPECT_THAT(out.str(), HasSubstr("] coins 0, gems 10, lives 10, stars 45"));
}

TEST_F(SaveProgramTest, ASaveThatCannotBeReadIsLeftAsItIsAndThePlayGoesOn) {
    // A folder in the save's place: a save the run cannot read, even as root.
    std::filesystem::create_directory(data() / "save");
    ASSERT_EQ(PlayMissionWin(), app::kExitPlayed) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("error: [GAME] Could not read the save file ("));
    EXPECT_THAT(out.str(), HasSubstr("warning: [GAME] Not saved: "));
    EXPECT_THAT(out.str(), Not(HasSubstr("wrote save")));
    EXPECT_THAT(LastCurrencies(), testing::EndsWith("stars 3"));
    // The folder must still stand under its own name, neither replaced by a new save nor moved
    // aside.
    EXPECT_TRUE(std::filesystem::is_directory(data() / "save"));
    EXPECT_THAT(savetests::FilesIn(data()), testing::Not(testing::Contains("save.unreadable")));
}

}  // namespace
