/*
 * Tests the score and coin stores: their saved values, the events they raise, their limits and
 * their life across scenes. SetUp turns the events of both stores into text in one Recorder, so a
 * test can compare which were raised and in what order. LoadStores then creates the stores and
 * runs the frame in which they read the preferences. Saved values must therefore be written before
 * LoadStores is called, while a test that cares about later events clears the recorder first.
 */
#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Runner/CoinManager.h"
#include "_Vantrel/Scripts/Runner/ScoreManager.h"

#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <limits>
#include <string>
#include <vector>

namespace {
using _Vantrel::CoinManager;
using _Vantrel::GameManager;
using _Vantrel::ScoreManager;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using testsupport::EngineTest;
using testsupport::Recorder;

class RunnerStoresTest : public EngineTest {
protected:
    void SetUp() override {
        m_Score = ScoreManager::ScoreUpdated.Subscribe(
            [this](int score) { events(fmt::format("ScoreUpdated({})", score)); });
        m_High = ScoreManager::HighscoreUpdated.Subscribe(
            [this](int best) { events(fmt::format("HighscoreUpdated({})", best)); });
        m_Coins = CoinManager::CoinsUpdated.Subscribe(
            [this](int coins) { events(fmt::format("CoinsUpdated({})", coins)); });
    }

    /// Loads a scene holding both stores (and a hub when asked), past their first frame.
    void LoadStores(int initialCoins = 0, bool withHub = false) {
        // The arguments are captured by value, so the builder does not depend on this call's
        // locals.
        LoadScene("Stores", [initialCoins, withHub] {
            GameObject::Create("ScoreManager").AddComponent<ScoreManager>();
            GameObject::Create("CoinManager").AddComponent<CoinManager>().initialCoins =
                initialCoins;
            if (withHub)
                GameObject::Create("GameManager").AddComponent<GameManager>();
        });
        // The stores read their saved values in their first frame. Without it, a test would see
        // them before loading.
        Frames(1);
    }

    Recorder events;

private:
    engine::Subscription m_Score, m_High, m_Coins;
};

TEST_F(RunnerStoresTest, KeysAndDefaults) {
    EXPECT_STREQ(ScoreManager::HIGHSCORE, "HIGHSCORE");
    EXPECT_STREQ(CoinManager::PPK_COINS, "QORVA_COINS");
    LoadStores();
    EXPECT_EQ(ScoreManager::Instance()->Score(), 0);
    EXPECT_EQ(ScoreManager::Instance()->HighScore(), 0);
    EXPECT_FALSE(ScoreManager::Instance()->HasNewHighScore());
    EXPECT_EQ(CoinManager::Instance()->Coins(), 0);
    // Loading with defaults leaves no trace in the preferences, so a missing key still means that
    // nothing was ever saved.
    EXPECT_FALSE(PlayerPrefs::HasKey("HIGHSCORE"));
    EXPECT_FALSE(PlayerPrefs::HasKey("QORVA_COINS"));
}

TEST_F(RunnerStoresTest, StoredValuesAreReadAtTheFirstFrame) {
    PlayerPrefs::SetInt("HIGHSCORE", 77);
    PlayerPrefs::SetInt("QORVA_COINS", 12);
    // The starting amount of 100 gives way to the saved 12; it applies when no balance is stored.
    LoadStores(100);
    EXPECT_EQ(ScoreManager::Instance()->HighScore(), 77);
    EXPECT_EQ(CoinManager::Instance()->Coins(), 12);
}

TEST_F(RunnerStoresTest, ScoreRaisesTheHighScoreOnlyWhenBeatingIt) {
    PlayerPrefs::SetInt("HIGHSCORE", 50);
    LoadStores();
    ScoreManager& store = *ScoreManager::Instance();
    // Starts at 40, below the saved best of 50, so the first step of 10 lands exactly on the best.
    // Clearing the events then leaves this call out of the comparison.
    store.AddScore(40);
    events.clear();

    struct Step {
        int score;
        int best;
        bool newBest;
        std::vector<std::string> raised;
    };
    const std::vector<Step> steps = {
        {50, 50, false, {"ScoreUpdated(50)"}},
        {60, 60, true, {"ScoreUpdated(60)", "HighscoreUpdated(60)"}},
        {70, 70, true, {"ScoreUpdated(70)", "HighscoreUpdated(70)"}},
    };
    // Adds 10 per step: 40 to 50 only equals the best, so there is no new record. 60 beats it, and
    // 70 beats it again, raising both events with the score first.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.score);
        store.AddScore(10);
        EXPECT_EQ(store.Score(), step.score);
        EXPECT_EQ(store.HighScore(), step.best);
        EXPECT_EQ(PlayerPrefs::GetInt("HIGHSCORE"), step.best);
        EXPECT_EQ(store.HasNewHighScore(), step.newBest);
        EXPECT_EQ(events.calls, step.raised);
        events.clear();
    }
    // A score that falls back below the best clears the flag.
    store.AddScore(-5);
    EXPECT_FALSE(store.HasNewHighScore());
    // The score is now 65. The flag follows the current score, but the best stays at 70.
    EXPECT_EQ(store.HighScore(), 70);
}

TEST_F(RunnerStoresTest, HighScoreIsWrittenButNotFlushed) {
    LoadStores();
    ScoreManager::Instance()->AddScore(5);
    EXPECT_EQ(PlayerPrefs::GetInt("HIGHSCORE"), 5);
    // GetInt already returns 5 from memory, while the file on disk does not exist yet. Saving it
    // is a separate step from setting the value.
    EXPECT_FALSE(std::filesystem::exists(dataFolder.path() / "preferences.json"));
}

TEST_F(RunnerStoresTest, UpdateHighScoreIgnoresALowerValue) {
    PlayerPrefs::SetInt("HIGHSCORE", 30);
    LoadStores();
    ScoreManager::Instance()->UpdateHighScore(20);
    // An equal value counts as no improvement too, so it raises no event either.
    ScoreManager::Instance()->UpdateHighScore(30);
    EXPECT_EQ(ScoreManager::Instance()->HighScore(), 30);
    EXPECT_TRUE(events.calls.empty());
}

TEST_F(RunnerStoresTest, EachRunScoresFromZeroAndKeepsTheBestRun) {
    LoadStores(0, /*withHub=*/true);
    GameManager& hub = *GameManager::Instance();
    ScoreManager& store = *ScoreManager::Instance();

    hub.StartGame();
    Frames(1);
    store.AddScore(30);
    // Ending a run leaves the score and the flag as they are, so they can still be shown. The next
    // StartGame resets them.
    hub.GameOver();
    EXPECT_TRUE(store.HasNewHighScore());

    events.clear();
    hub.StartGame();
    Frames(1);
    EXPECT_EQ(store.Score(), 0);
    EXPECT_FALSE(store.HasNewHighScore());
    // Resetting the score raises one event and no high score event, as the best run is left alone.
    EXPECT_EQ(events.calls, std::vector<std::string>{"ScoreUpdated(0)"});
    // 20 beats the new run's zero but not the earlier run's 30, so the best is kept and the flag
    // stays clear.
    store.AddScore(20);
    EXPECT_EQ(store.HighScore(), 30);
    EXPECT_FALSE(store.HasNewHighScore());
    EXPECT_EQ(PlayerPrefs::GetInt("HIGHSCORE"), 30);
}

TEST_F(RunnerStoresTest, CoinsAreWrittenOnEveryChange) {
    LoadStores(100);
    CoinManager& coins = *CoinManager::Instance();
    EXPECT_EQ(coins.Coins(), 100);
    // The starting coins exist in memory alone until the first change writes the balance.
    EXPECT_FALSE(PlayerPrefs::HasKey("QORVA_COINS"));

    coins.AddCoins(1);
    EXPECT_EQ(PlayerPrefs::GetInt("QORVA_COINS"), 101);
    // The caller checks the price: the balance may go below zero and is kept as it is.
    coins.RemoveCoins(150);
    // 101 - 150 = -49.
    EXPECT_EQ(coins.Coins(), -49);
    EXPECT_EQ(PlayerPrefs::GetInt("QORVA_COINS"), -49);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"CoinsUpdated(101)", "CoinsUpdated(-49)"}));
}

TEST_F(RunnerStoresTest, SumsHoldAtTheIntLimits) {
    LoadStores();
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    ScoreManager::Instance()->AddScore(kMax);
    // Signed overflow is undefined in C++, so the sum has to be limited before it is stored; a
    // plain addition could wrap to a negative score.
    ScoreManager::Instance()->AddScore(1);
    EXPECT_EQ(ScoreManager::Instance()->Score(), kMax);
    CoinManager::Instance()->AddCoins(kMax);
    CoinManager::Instance()->AddCoins(5);
    EXPECT_EQ(CoinManager::Instance()->Coins(), kMax);
    // Three removals are needed to reach the lower limit: the first brings the balance to 0, the
    // second to -kMax, which is kMin + 1, and the third would pass kMin and is held there.
    for (int i = 0; i < 3; ++i)
        CoinManager::Instance()->RemoveCoins(kMax);
    EXPECT_EQ(CoinManager::Instance()->Coins(), kMin);
}

TEST_F(RunnerStoresTest, TheFirstStoresStayAcrossSceneLoads) {
    PlayerPrefs::SetInt("QORVA_COINS", 3);
    LoadStores();
    // The references are taken before the second load. They then tell whether the original objects
    // survived, which Instance() alone could not show.
    Ref<ScoreManager> firstScore(*ScoreManager::Instance());
    Ref<CoinManager> firstCoins(*CoinManager::Instance());
    firstScore->AddScore(9);

    // A second scene with its own stores: the newcomers go at once, the first keep their values.
    LoadStores();
    ASSERT_TRUE(firstScore);
    ASSERT_TRUE(firstCoins);
    EXPECT_EQ(ScoreManager::Instance(), firstScore.get());
    EXPECT_EQ(CoinManager::Instance(), firstCoins.get());
    // Keeping the 9 shows that the surviving store was not reset by the second scene either.
    EXPECT_EQ(firstScore->Score(), 9);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Stores");
}

}  // namespace
