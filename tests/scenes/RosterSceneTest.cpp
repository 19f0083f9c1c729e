// The animals in the game's own scenes: the menu's Characters and Upgrades pages, and the
// animal each play scene starts with, from good and bad stored choices.

#include "Scenes.h"
#include "Scripts/MyScripts/ObjectSelector.h"
#include "Scripts/MyScripts/PlayerUpgrades.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"
#include "support/EngineTest.h"

#include "engine/animation/Animator.h"
#include "engine/packages/animal/Stats.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Preferences.h"
#include "engine/rendering/Renderer.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::LogLevel;
using ::testing::ElementsAre;

class RosterSceneTest : public testsupport::EngineTest {
protected:
    RosterSceneTest() { scenes::RegisterAll(engine); }

    /// Loads `scene` and runs its first frame, in which its components start.
    void Load(const std::string& scene) {
        engine.LoadScene(scene);
        Frames(1);
    }

    // Takes the first object of that name and does not ask whether it is active. Being static, it
    // reaches the engine through Engine::Current() and not through the fixture's member.
    static GameObject& Find(const std::string& name) {
        GameObject* found = nullptr;
        engine::Engine::Current().ForEachObject([&](GameObject& object) {
            if (!found && object.name() == name)
                found = &object;
        });
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    /// The wolf the player plays: the active child with stats, its material and its stats.
    static std::string PlayerAnimal() {
        // Joins everything into one line, such as "TimberWolf CoatFrost Health=220 Stamina=110",
        // so one comparison covers wolf, coat and stats. The stats keep the order of their list,
        // and the cast drops fractions: 2.9 would read as 2.
        GameObject& player = Find("Player");
        auto* stats = player.GetComponentInChildren<engine::animal::Stats>();
        if (!stats)
            return "none";
        std::string text = stats->gameObject().name();
        if (auto* renderer = stats->GetComponent<engine::Renderer>())
            text += " " + renderer->sharedMaterial()->name();
        for (const engine::animal::Stat& stat : stats->stats)
            text += " " + stat.ID + "=" + std::to_string(static_cast<int>(stat.Value()));
        return text;
    }

    // Collects every active child and not just the first, so a badge that shows two names at once,
    // or none, fails against a list of one.
    static std::vector<std::string> BadgeNames() {
        std::vector<std::string> shown;
        GameObject& badge = Find("AnimalBadge");
        for (int i = 0; i < badge.transform().childCount(); ++i) {
            GameObject& child = badge.transform().GetChild(i).gameObject();
            if (child.activeSelf())
                shown.push_back(child.GetComponent<engine::Text>()->text());
        }
        return shown;
    }
};

TEST_F(RosterSceneTest, TheCharactersPageOffersAFreeACoinAndAGemWolfOnTheSelectionLayer) {
    Load("Splash");
    Load("MainMenu");
    auto* roster = engine::FindObjectOfType<PlayerUpgrades>();
    ASSERT_NE(roster, nullptr);
    ASSERT_EQ(roster->Character.size(), 3u);
    std::vector<std::string> offers;
    for (const PlayerCharacters& animal : roster->Character) {
        // Name, price and currency in one string: the free wolf reads "0 coins", and a price in
        // the wrong currency fails as plainly as a wrong number.
        offers.push_back(animal.PlayerNames + " " + std::to_string(animal.playerUnlockPrice) +
                         (animal.isUnlockByGems ? " gems" : " coins"));
        EXPECT_EQ(animal.body->layer(), engine::LayerMask::NameToLayer("CharacterSelectionUI"));
        EXPECT_GT(animal.body->GetComponent<engine::Animator>()->GetInteger("AniIndex"), 0);
    }
    EXPECT_THAT(offers,
                ElementsAre("Grey Wolf 0 coins", "Timber Wolf 60 coins", "Arctic Wolf 20 gems"));
    EXPECT_TRUE(roster->Character[0].body->activeSelf());
    // The upgrade menu is expected to start at zero scale, so its active flag would not tell
    // whether it can be seen.
    EXPECT_EQ(roster->UpgradeMenu->transform().localScale(), engine::Vector3::zero());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstOpen"), 1);

    auto* coats = engine::FindObjectOfType<ObjectSelector>();
    ASSERT_NE(coats, nullptr);
    EXPECT_EQ(coats->ObjectName, "WolfColor");
    EXPECT_EQ(coats->Object.size(), 3u);
    // One material for each of the three entries, so the valid coat indices are 0 to 2.
    EXPECT_EQ(coats->mc->materialCount(), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LockedWolfColor0"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

struct Carried {
    const char* name;
    // Since -1 means that nothing is stored, it cannot also be tested as a stored value; the
    // negative case uses -5 for this reason. The colour has its mark far off at -1000, which
    // leaves -1 free as a bad value.
    int wolf;    // -1: not stored
    int colour;  // -1000: not stored
    const char* animal;
    const char* badge;
    int warnings;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Carried.
// Without it a failure would print the struct's raw bytes in place of the case's name.
void PrintTo(const Carried& c, std::ostream* os) {
    *os << c.name;
}

class CarriedChoiceTest : public RosterSceneTest, public testing::WithParamInterface<Carried> {};

TEST_P(CarriedChoiceTest, AMissionStartsWithTheStoredWolfAndCoatWithinTheirLists) {
    const Carried& c = GetParam();
    // A value that is not stored leaves its key absent, which is a different case from a stored 0.
    // Both are written before the scenes load, so the mission's components find them when they
    // start.
    if (c.wolf != -1)
        engine::PlayerPrefs::SetInt("SelectedWolf", c.wolf);
    if (c.colour != -1000)
        engine::PlayerPrefs::SetInt("WolfColor", c.colour);
    Load("Splash");
    Load("Mission1");
    EXPECT_EQ(PlayerAnimal(), c.animal);
    EXPECT_THAT(BadgeNames(), ElementsAre(c.badge));
    // The count is exact: a good choice must log no warning, and a bad pair must log one from each
    // of the three places that correct it.
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The second case takes index 1 and coat 2, the last one, and gets the Timber Wolf in CoatFrost.
// The third stores 3, the first index past a list of three, and falls back to entry 0 of both. The
// case names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Stored, CarriedChoiceTest,
    testing::Values(Carried{"NothingChosen", -1, -1000,
                            "GreyWolf CoatAsh Health=200 Stamina=100 Attack=10 RegenerateRate=2",
                            "Grey Wolf", 0},
                    Carried{
                        "TimberWolfInFrost", 1, 2,
                        "TimberWolf CoatFrost Health=220 Stamina=110 Attack=12 RegenerateRate=2",
                        "Timber Wolf", 0},
                    // Out of range: the first of each list, with a warning from the wolf's enabler,
                    // the badge's and the material loader.
                    Carried{"PastTheLists", 3, 3,
                            "GreyWolf CoatAsh Health=200 Stamina=100 Attack=10 RegenerateRate=2",
                            "Grey Wolf", 3},
                    Carried{"Negative", -5, -1,
                            "GreyWolf CoatAsh Health=200 Stamina=100 Attack=10 RegenerateRate=2",
                            "Grey Wolf", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RosterSceneTest, WhatTheMenuRaisedIsWhatTheMissionsWolfHas) {
    Load("Splash");
    Load("MainMenu");
    auto* roster = engine::FindObjectOfType<PlayerUpgrades>();
    // The fresh save's 100 coins would cover the Timber Wolf's 60 but leave just 40, so the
    // balance is raised before anything is bought.
    TowerDefense::Game::GameManager::instance()->set_coinsCurrency(1000);
    // The order matters: the roster moves on to the second wolf, and the unlocking, choosing and
    // upgrading that follow are meant for that wolf.
    roster->NextPlayer();
    roster->UnlockPlayer();
    roster->SelectPlayerToPlay();
    roster->UpgradeAttack();
    Load("Mission2");
    // Attack is 14 where the Timber Wolf starts with 12, and the other stats are unchanged. No
    // coat was chosen, so it wears the first one.
    EXPECT_EQ(PlayerAnimal(),
              "TimberWolf CoatAsh Health=220 Stamina=110 Attack=14 RegenerateRate=2");
}

TEST_F(RosterSceneTest, TheYoungWolfsLevelStartsFromTheFirstLevelOfItsTable) {
    Load("Splash");
    Load("baby_wolf1");
    // The cub's list has its own order, with Attack first, and a RegenerateTime the grown wolves
    // lack. PlayerAnimal keeps the list's order, so reordering the stats would fail this check
    // even with equal values.
    EXPECT_EQ(
        PlayerAnimal(),
        "WolfCub CoatAsh Attack=10 Health=200 RegenerateRate=2 RegenerateTime=10 Stamina=100");
    EXPECT_THAT(BadgeNames(), ElementsAre("Wolf Cub"));
}

}  // namespace
