// The level's readouts follow their sources: the currency, the wave counter and its bar, and
// the home bases' total health, every base counted.

#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/PlayerHomeBase.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"
#include "Scripts/TowerDefense/UI/HUD/CurrencyUI.h"
#include "Scripts/TowerDefense/UI/HUD/PlayerBaseHealth.h"
#include "Scripts/TowerDefense/UI/HUD/WaveUI.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using TowerDefense::Level::LevelManager;
using TowerDefense::Level::PlayerHomeBase;
using TowerDefense::Level::Wave;
using TowerDefense::Level::WaveManager;
using namespace TowerDefense::UI::HUD;

// Puts home bases, a level manager with waves and the three readouts into one scene, then changes
// the sources and reads the label texts. Label makes the text objects that the readouts write to.
// LoadLevel has to run first in each test, since it fills the fixture's pointers, and it can leave
// the level manager out to show what the readouts do without their source.
engine::Text& Label(GameObject& parent) {
    return GameObject::Create("Label", &parent.transform()).AddComponent<engine::Text>();
}

class ReadoutsTest : public testsupport::EngineTest {
protected:
    // The bases are created in both cases, but they reach the readouts only through the level
    // manager's list. Without a manager, level and waves stay null and must not be used.
    void LoadLevel(bool withManager = true) {
        LoadScene("Level", [this, withManager] {
            std::vector<engine::Ref<PlayerHomeBase>> homeBases;
            for (int i = 0; i < 2; ++i) {
                auto& base =
                    GameObject::Create("Base" + std::to_string(i)).AddComponent<PlayerHomeBase>();
                // The maximum is set before Init so that each base starts with a full 50, which
                // makes the total of the two 100.
                base.configuration.SetMaxHealth(50);
                base.configuration.Init();
                homeBases.emplace_back(base);
                bases.push_back(&base);
            }
            if (withManager) {
                GameObject& object = GameObject::Create("LevelManager");
                // The waves sit on the same object as the level manager and are filled before the
                // manager is added.
                waves = &object.AddComponent<WaveManager>();
                for (int i = 0; i < 2; ++i) {
                    auto& wave =
                        GameObject::Create("Wave", &object.transform()).AddComponent<Wave>();
                    // Long enough that nothing spawns while the test runs.
                    wave.spawnInstructions = {{{}, 100, {}}};
                    waves->waves.emplace_back(wave);
                }
                level = &object.AddComponent<LevelManager>();
                level->startingCurrency = 40;
                level->homeBases = homeBases;
            }
            GameObject& hud = GameObject::Create("Hud");
            currency = &hud.AddComponent<CurrencyUI>();
            currency->display = Label(hud);
            health = &hud.AddComponent<PlayerBaseHealth>();
            health->display = Label(hud);
            GameObject& waveObject = GameObject::Create("Waves", &hud.transform());
            waveObject.AddComponent<engine::Canvas>();
            waveUI = &waveObject.AddComponent<WaveUI>();
            waveUI->display = Label(waveObject);
            waveUI->waveFillImage = waveObject.AddComponent<engine::Image>();
        });
        // One frame lets the components start, so the labels already hold their first values when
        // a test reads them.
        Frames(1);
    }

    LevelManager* level = nullptr;
    WaveManager* waves = nullptr;
    std::vector<PlayerHomeBase*> bases;
    CurrencyUI* currency = nullptr;
    PlayerBaseHealth* health = nullptr;
    WaveUI* waveUI = nullptr;
};

TEST_F(ReadoutsTest, TheCurrencyShowsEveryChange) {
    LoadLevel();
    EXPECT_EQ(currency->display->text(), "40");
    level->currency().AddCurrency(25);
    EXPECT_EQ(currency->display->text(), "65");
    ASSERT_TRUE(level->currency().TryPurchase(60));
    // 40 + 25 - 60 leaves 5, and the label follows the gain and the purchase without a frame in
    // between.
    EXPECT_EQ(currency->display->text(), "5");
}

TEST_F(ReadoutsTest, TheBaseHealthFollowsEveryBase) {
    LoadLevel();
    EXPECT_EQ(health->display->text(), "100");
    bases[1]->configuration.SetHealth(12.5f);
    // The sum is 50 + 12.5. The fraction is shown when there is one, while the whole total above
    // reads "100" without decimals.
    EXPECT_EQ(health->display->text(), "62.5");
    bases[0]->configuration.SetHealth(0);
    // A base at 0 adds nothing but does not blank the readout: 0 + 12.5 remains.
    EXPECT_EQ(health->display->text(), "12.5");
}

TEST_F(ReadoutsTest, TheWaveCounterShowsOnceTheFirstWaveStarts) {
    LoadLevel();
    const auto& canvas = *waveUI->GetComponent<engine::Canvas>();
    EXPECT_FALSE(canvas.enabled());
    // Finishing the building phase starts the first of the two waves, which turns the canvas on
    // and sets "1/2" at once.
    level->BuildingCompleted();
    EXPECT_TRUE(canvas.enabled());
    EXPECT_EQ(waveUI->display->text(), "1/2");
    // The bar, unlike the counter, is refreshed by the frame update, so a frame passes before it
    // is compared with the wave's progress.
    Frames(1);
    EXPECT_FLOAT_EQ(waveUI->waveFillImage->fillAmount, waves->waveProgress());
}

TEST_F(ReadoutsTest, WithoutALevelManagerTheLabelsStayAsTheyWere) {
    LoadLevel(false);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[UI] No level manager to get currency from"));
    EXPECT_EQ(currency->display->text(), "");
    EXPECT_EQ(health->display->text(), "");
    EXPECT_FALSE(waveUI->GetComponent<engine::Canvas>()->enabled());
}

}  // namespace
