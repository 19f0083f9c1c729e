// The preference file through the whole program: what a damaged, strange or unwritable file
// says and does to a played scenario.

#include "Program.h"

#include "Scenes.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::Not;

// Reads the bytes as they are, without newline translation. A file that cannot be opened yields an
// empty string, so a comparison with the expected text fails rather than throwing.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the text is on disk before the program starts.
void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Plays shipped scenarios on the game's own scenes in a data folder that belongs to one test.
// Tests plant or inspect preferences.json between runs, and successive Play calls share the
// folder.
class PreferencesProgramTest : public testing::Test {
protected:
    // Created ahead of the first run so that a test can put a preference file in place before the
    // program sees the folder.
    PreferencesProgramTest() { std::filesystem::create_directories(data()); }

    // Empties both streams first, so after several runs the checks see the last one alone. Seed
    // and device identifier are fixed to keep the runs alike.
    int Play(const std::string& scenario, bool quiet = false) {
        out.str({});
        err.str({});
        std::vector<std::string> args = {"--data-dir",  data().string(), "--seed",     "1",
                                         "--device-id", "test-device",   "--scenario", scenario};
        if (quiet)
            args.push_back("--quiet");
        const app::Game game{scenes::RegisterAll, scenes::kFirstScene, scenes::kAppNames};
        return app::RunProgram(args, game, out, err);
    }

    std::filesystem::path data() const { return folder.path() / "data"; }
    std::filesystem::path file() const { return data() / "preferences.json"; }

    testsupport::TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

// One state of the preference file. `plant` receives the path of preferences.json and brings about
// that state before the program starts.
struct StoreLineCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> plant;
    /// What the store says as the preferences are read.
    const char* readLine;
    /// What it says later in the run, or nothing.
    const char* laterLine;
};

void PrintTo(const StoreLineCase& c, std::ostream* os) {
    *os << c.name;
}

// Each file state runs with and without --quiet; the bool of the tuple is the quiet flag.
class PreferencesStoreLineTest
    : public PreferencesProgramTest,
      public testing::WithParamInterface<std::tuple<StoreLineCase, bool>> {};

TEST_P(PreferencesStoreLineTest, ReachesStandardErrorOrTheTraceQuietOrNot) {
    const auto& [c, quiet] = GetParam();
    c.plant(file());
    ASSERT_EQ(Play("mission-win", quiet), app::kExitPlayed) << err.str();
    // Read with the set-up, before any trace: standard error, as the set-up's other warnings.
    EXPECT_THAT(err.str(), HasSubstr(c.readLine));
    // An empty string means there is no later line to look for. By then the trace exists, so the
    // line belongs on standard output, but a quiet run has no trace and puts it on standard error.
    if (*c.laterLine) {
        EXPECT_THAT(quiet ? err.str() : out.str(), HasSubstr(c.laterLine));
    }
}

// Combine crosses the three states with both flag values, which makes six tests. The folder case
// puts a child folder below the path preferences.json, so the path itself is a folder: reading
// fails at the start and saving fails later, hence two expected lines.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferencesStoreLineTest,
    testing::Combine(
        testing::Values(
            StoreLineCase{"Damaged", [](const auto& file) { WriteText(file, R"({"Quality":)"); },
                          "brackenholt: warning: The preference file '", ""},
            StoreLineCase{"AValueOfNoKnownKind",
                          [](const auto& file) { WriteText(file, R"({"Flags":[1,2]})"); },
                          "brackenholt: warning: Preference 'Flags' has a value of no known kind",
                          ""},
            StoreLineCase{"AFolderInItsPlace",
                          [](const auto& file) { std::filesystem::create_directories(file / "x"); },
                          "brackenholt: error: The preference file '", "Preferences not saved: '"}),
        testing::Bool()),
    [](const auto& info) {
        // Gives names such as "DamagedQuiet" and "DamagedTraced"; without the suffix the two runs
        // of one state would share a name, which GoogleTest rejects.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "Quiet" : "Traced");
    });

// The link already occupies the first name, preferences.json.damaged, so the kept files go to
// .damaged.1 and .damaged.2. Writing through the link would have changed the file outside the data
// folder, and reusing a name would have lost the first damaged text.
TEST_F(PreferencesProgramTest, EachDamagedFileIsKeptUnderANameOfItsOwnNeverThroughALink) {
    const testsupport::TemporaryFolder elsewhere;
    const std::filesystem::path outside = elsewhere.path() / "outside";
    WriteText(outside, "not to be touched");
    std::filesystem::create_symlink(outside, data() / "preferences.json.damaged");

    WriteText(file(), "first damaged");
    ASSERT_EQ(Play("mission-win", true), app::kExitPlayed) << err.str();
    WriteText(file(), "second damaged");
    ASSERT_EQ(Play("mission-win", true), app::kExitPlayed) << err.str();

    EXPECT_EQ(ReadText(outside), "not to be touched");
    EXPECT_EQ(ReadText(data() / "preferences.json.damaged.1"), "first damaged");
    EXPECT_EQ(ReadText(data() / "preferences.json.damaged.2"), "second damaged");
    // Play cleared the stream before the second run, so this message is about the second file.
    EXPECT_THAT(err.str(), HasSubstr("it was kept as '" +
                                     (data() / "preferences.json.damaged.2").string() + "'"));
}

// A double ends near 1.8e308, so 1e400 and -1E+999 are valid JSON numbers that it cannot hold. The
// file as a whole still counts as readable: no damaged copy appears, and the neighbouring
// preference is still in the file after the run.
TEST_F(PreferencesProgramTest, ANumberBeyondADoubleLosesThatPreferenceAlone) {
    WriteText(file(), R"({"MusicPreference":0,"Huge":1e400,"Low":-1E+999})");
    ASSERT_EQ(Play("mission-win"), app::kExitPlayed) << err.str();
    EXPECT_THAT(err.str(), HasSubstr("Preference 'Huge' has a value of no known kind or out of "
                                     "its kind's range; it is ignored"));
    EXPECT_THAT(err.str(), HasSubstr("Preference 'Low' has a value of no known kind"));
    EXPECT_FALSE(std::filesystem::exists(data() / "preferences.json.damaged"));
    EXPECT_THAT(ReadText(file()), HasSubstr(R"("MusicPreference":0)"));
}

/// Files beyond a size fail to grow, as on a full disk.
class FileSizeLimit {
public:
    // Past the limit the system sends SIGXFSZ, which ends the process by default. Ignoring it
    // first turns the event into an ordinary failed write, which is what the tested code has to
    // handle.
    explicit FileSizeLimit(rlim_t bytes) : m_OldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_Old);
        rlimit limit = m_Old;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: the limit is lifted while the signal is still ignored, so no write
    // in between can end the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_OldHandler);
    }
    // A copy would restore the limit and the handler a second time, so the guard cannot be copied.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_Old{};
    void (*m_OldHandler)(int);
};

TEST_F(PreferencesProgramTest, APreferenceWriteThatFailsIsLoggedAndTheRosterPlaysOn) {
    // Declared outside the block so that the checks run once the limit is gone; while it stands it
    // applies to each file the test process writes.
    int status = 0;
    {
        // The save (under 200 bytes) still fits; the roster's preferences (over 500) do not.
        const FileSizeLimit limit(300);
        status = Play("roster-unlock");
    }
    ASSERT_EQ(status, app::kExitPlayed) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("error: Preferences not saved (Could not write '"));
    EXPECT_THAT(out.str(), HasSubstr("preference LockedWolfColor0 = 1"));
    // The opening "(5" stands for a size that starts with 5, the 500-odd bytes that cannot fit
    // under the limit of 300. A success line of that size would mean the write had not failed.
    EXPECT_THAT(out.str(), Not(HasSubstr("wrote preferences.json (5")));
    EXPECT_THAT(out.str(), HasSubstr("] scenario finished"));
}

}  // namespace
