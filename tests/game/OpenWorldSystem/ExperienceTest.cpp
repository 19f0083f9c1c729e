/*
 * Checks how experience turns into levels and how the level shows in the text, the slider, the
 * wolf's shape and the saved preferences. Build() makes a scene from a table of requirements, a
 * growth factor and a number of shapes; the tests then add experience and read the results. The
 * level data belongs to the fixture and outlives the scene, so a test can set it before or after
 * Build(). Preferences outlive the scene too and are read when the system is created, so tests
 * that build more than once reset or overwrite both.
 */
#include "Scripts/OpenWorldSystem/LevelAndXpSystem/InfiniteLevelUpSystem.h"

#include "support/EngineTest.h"

#include "engine/platform/Preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;

class ExperienceTest : public testsupport::EngineTest {
protected:
    /// The system over `table`, with a bone preset for every level up to `presets` - 1.
    InfiniteLevelUpSystem& Build(std::vector<int> table, float factor = 1.2f, int presets = 6) {
        // The fields are filled in while the scene is being built, because the system uses them at
        // creation: it turns the table into running totals and brings a stored level into range.
        LoadScene("World", [&, table, factor, presets] {
            wolf = &GameObject::Create("Wolf");
            GameObject::Create("Spine", &wolf->transform());
            auto& object = GameObject::Create("XP");
            system = &object.AddComponent<InfiniteLevelUpSystem>();
            system->xpAndCurrentLevel = &data;
            system->baseXPRequired = table;
            system->xpIncreaseFactor = factor;
            for (int i = 0; i < presets; ++i) {
                auto& preset =
                    engine.CreateAsset<engine::animal::BonePreset>("Shape" + std::to_string(i));
                // Preset i scales the spine by 1 + 0.5 * i, so the wolf's size tells which preset
                // is in use.
                const float s = 1 + 0.5f * static_cast<float>(i);
                preset.bones = {{"Spine", {}, {s, s, s}}};
                system->BonePreset.emplace_back(&preset);
            }
            system->wolfTransform = *wolf;
            system->xpText = GameObject::Create("Level").AddComponent<engine::Text>();
            system->xpSlider = GameObject::Create("Slider").AddComponent<engine::Slider>();
        });
        // Assigning a new subscription ends the one from an earlier Build(); otherwise a level
        // gained would be counted twice.
        levelUps = InfiniteLevelUpSystem::LevelUpActionEvent.Subscribe([this] { ++raised; });
        return *system;
    }

    XpAndCurrentLevel data;
    GameObject* wolf = nullptr;
    InfiniteLevelUpSystem* system = nullptr;
    engine::Subscription levelUps;
    int raised = 0;
};

// The table becomes running totals, and level n asks for total n times the factor to the power n -
// 1. Level 3 asks 450 * 1.2 * 1.2 = 648. Level 5 has no entry and gives 0.
TEST_F(ExperienceTest, TheRequirementGrowsWithTheRunningTotalsAndTheFactor) {
    auto& xp = Build({100, 150, 200, 300});
    EXPECT_THAT(xp.baseXPRequired, testing::ElementsAre(100, 250, 450, 750));
    const std::pair<int, int> cases[] = {{1, 100}, {2, 300}, {3, 648}, {4, 1296}, {5, 0}};
    for (const auto& [level, required] : cases) {
        data.currentLevel = level;
        EXPECT_EQ(xp.GetRequiredXP(), required) << "level " << level;
    }
}

// 5 * 0.5 = 2.5 lies midway between 2 and 3; rounding half up would give 3.
TEST_F(ExperienceTest, RequirementTiesGoToTheEvenNumber) {
    auto& xp = Build({1, 4}, 0.5f);  // running totals 1, 5: level 2 asks 2.5
    data.currentLevel = 2;
    EXPECT_EQ(xp.GetRequiredXP(), 2);
}

// 95 + 10 = 105 reaches the 100 that level 1 asks. Level 2's requirement of 300 is then
// subtracted, and the negative result is kept as 0.
TEST_F(ExperienceTest, ALevelGainedSubtractsTheNewLevelsRequirementAndIsAnnouncedOnce) {
    auto& xp = Build({100, 150, 200, 300});
    data.set_currentXP(95);
    xp.AddXP(10);
    EXPECT_EQ(data.currentLevel, 2);
    EXPECT_EQ(data.currentXP(), 0);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Level Up! New level: 2"));
    EXPECT_EQ(xp.xpText->text(), "2");
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentXP"), 0);
    // The wolf grows into its second shape.
    Frames(30);
    // Presets are indexed by level, so level 2 uses preset 2, whose scale is 1 + 0.5 * 2 = 2.
    EXPECT_FLOAT_EQ(wolf->transform().Find("Spine")->localScale().x, 2);
}

// 40 reaches level 2 and leaves 30, then reaches level 3 and leaves 20. Level 3 is the last in the
// table, so the climb ends there.
TEST_F(ExperienceTest, OneGainCanRaiseSeveralLevelsEachAnnounced) {
    auto& xp = Build({10, 0, 0}, 1, 5);  // levels 2 and 3 ask 10 each
    xp.AddXP(40);
    EXPECT_EQ(data.currentLevel, 3);
    EXPECT_EQ(raised, 2);
}

TEST_F(ExperienceTest, TheEventIsRaisedOnlyWithListeners) {
    auto& xp = Build({10, 10, 10}, 1, 4);
    const auto& event = InfiniteLevelUpSystem::LevelUpActionEvent;
    const std::uint64_t before = event.timesRaised();
    xp.AddXP(10);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(event.timesRaised(), before + 1);
    levelUps.Reset();
    xp.AddXP(20);  // nothing listens: no raise, and nothing goes wrong
    EXPECT_EQ(data.currentLevel, 3);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(event.timesRaised(), before + 1);
}

// The top level is the smaller of the table's size and the number of presets less one, but at
// least 1. Four entries with 3 presets stop at level 2, because preset 2 is the last shape.
TEST_F(ExperienceTest, ExperienceStopsAtTheHighestLevelWithARequirementAndAShape) {
    struct Case {
        const char* name;
        std::vector<int> table;
        int presets;
        int top;
    };
    const Case cases[] = {
        {"the table ends first", {10, 10}, 6, 2},
        {"the shapes end first", {10, 10, 10, 10}, 3, 2},
        {"no shapes at all", {10, 10}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case saved its level; without this the next Build() would load it.
        PlayerPrefs::DeleteAll();
        data.currentLevel = 1;
        data.set_currentXP(0);
        auto& xp = Build(c.table, 1, c.presets);
        raised = 0;
        xp.AddXP(1'000'000);
        EXPECT_EQ(data.currentLevel, c.top);
        EXPECT_EQ(xp.highestLevel(), c.top);
        EXPECT_EQ(raised, c.top - 1);
        Frames(30);
        EXPECT_FLOAT_EQ(xp.xpSlider->value(), 1);  // the top level's slider is full
    }
}

// By its requirement the slider would stand at 5 / 20 = 0.25.
TEST_F(ExperienceTest, TheTopLevelsSliderStandsFullWhateverItsTableEntry) {
    // Shapes for levels 1 and 2 only: level 2 is the top, though the table asks 20 of it.
    data.currentLevel = 2;
    auto& xp = Build({10, 10, 10}, 1, 3);
    xp.AddXP(5);
    Frames(30);
    EXPECT_EQ(data.currentLevel, 2);
    EXPECT_FLOAT_EQ(xp.xpSlider->value(), 1);
}

// The slider still reads 0 right after the gain and reaches 25 / 100 over the following frames, so
// a check needs Frames() first.
TEST_F(ExperienceTest, TheSliderGlidesToTheShareOfTheRequirement) {
    auto& xp = Build({100, 100});  // level 1 has a next level to fill towards
    xp.AddXP(25);
    EXPECT_FLOAT_EQ(xp.xpSlider->value(), 0);
    Frames(30);
    EXPECT_FLOAT_EQ(xp.xpSlider->value(), 0.25f);
}

TEST_F(ExperienceTest, AGainOfNothingStillSavesAndNegativeExperienceIsZero) {
    auto& xp = Build({100});
    xp.AddXP(0);
    // The default of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentXP", -1), 0);
    xp.AddXP(-50);
    EXPECT_EQ(data.currentXP(), 0);
}

struct StoredCase {
    const char* name;
    int level, xp;
    int loadedLevel, loadedXP;
};

// Four entries and six presets make level 4 the top, so a stored 99 becomes 4 while its experience
// of 7 is kept.
TEST_F(ExperienceTest, StoredValuesAreLoadedAtCreationAndBroughtIntoRange) {
    const StoredCase cases[] = {
        {"in range", 3, 40, 3, 40},
        {"negative experience", 2, -5, 2, 0},
        {"level 0", 0, 0, 1, 0},
        {"past the top", 99, 7, 4, 7},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt("CurrentLevel", c.level);
        PlayerPrefs::SetInt("CurrentXP", c.xp);
        // Clears what the previous case left in memory, so the values checked below must come from
        // the preferences.
        data.currentLevel = 1;
        data.set_currentXP(0);
        Build({100, 150, 200, 300});
        EXPECT_EQ(data.currentLevel, c.loadedLevel);
        EXPECT_EQ(data.currentXP(), c.loadedXP);
        EXPECT_EQ(system->xpText->text(), std::to_string(c.loadedLevel));
    }
}

// The level in memory stays at 2, so a later AddXP() would write the keys again from it.
TEST_F(ExperienceTest, ResetForgetsTheKeysButNotTheLevelInMemory) {
    auto& xp = Build({10, 10}, 1, 3);
    xp.AddXP(10);
    xp.ResetData();
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentXP"));
    EXPECT_EQ(data.currentLevel, 2);
}

}  // namespace
