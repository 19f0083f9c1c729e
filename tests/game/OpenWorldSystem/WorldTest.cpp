/*
 * Checks the open world's spawner, shop, day and night lighting, water splash and look input, each
 * in a scene built for the test. The larger fixtures share one pattern: Build wires a component to
 * its scene objects inside LoadScene, the load runs a frame, and the test then calls the component
 * or runs more frames. Stored preferences are an input to the spawner and the look axes, so those
 * tests write them before the scene is loaded. Triggers and buttons are called directly, without
 * moving bodies through the physics.
 */
#include "Scripts/OpenWorldSystem/DayNightCycle/LightingManager.h"
#include "Scripts/OpenWorldSystem/Interaction/InGameShop.h"
#include "Scripts/OpenWorldSystem/Interaction/WaterSplash.h"
#include "Scripts/OpenWorldSystem/SpawnManager.h"
#include "Scripts/OpenWorldSystem/TouchLookAxisInput.h"

#include "support/EngineTest.h"

#include "engine/packages/VirtualCamera.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;

// ---------------------------------------------------------------------------------------------
// Spawner

class SpawnerTest : public testsupport::EngineTest {
protected:
    // The templates are made once per test, not in Build, because a test may call Build several
    // times and use the same ones in each scene.
    SpawnerTest() {
        food = &engine.CreateAsset<engine::Prefab>("Food", [](GameObject&) {});
        chest = &engine.CreateAsset<engine::Prefab>("Chest", [](GameObject&) {});
        enemy =
            &engine.CreateAsset<engine::Prefab>("Enemy", [](GameObject& o) { o.set_tag("Enemy"); });
    }
    void Build(bool withEnemyTemplates = true) {
        LoadScene("World", [&, withEnemyTemplates] {
            GameObject& ground = GameObject::Create("Terrain");
            ground.transform().set_position({0, 3, 0});
            auto& terrain = ground.AddComponent<engine::Terrain>();
            auto data = std::make_shared<engine::TerrainData>();
            // Two samples a side give a plain slope along x that does not depend on z. At x = 20
            // the height is half of 10, and with the terrain standing at y = 3 an object there
            // belongs at y = 8.
            data->heightmapResolution = 2;
            data->size = {40, 10, 20};
            data->heights = {0, 1, 0, 1};  // rising along x from 0 to 10
            terrain.terrainData = data;
            spawner = &GameObject::Create("Spawner").AddComponent<SpawnManager>();
            spawner->foodPrefab = food;
            spawner->treasureChestPrefab = chest;
            // Without this the template list stays empty while enemies may still be wanted, which
            // is the case the warning test needs.
            if (withEnemyTemplates)
                spawner->enemyPrefabs = {enemy};
            spawner->terrain = terrain;
        });
    }
    engine::Prefab* food;
    engine::Prefab* chest;
    engine::Prefab* enemy;
    SpawnManager* spawner = nullptr;
};

// No choice about enemies is stored here, and three come all the same, so a missing preference
// counts as yes. Build sets no amounts, so 10, 5 and 3 are the component's own.
TEST_F(SpawnerTest, AFreshInstallFillsEveryListOnTheGround) {
    Build();
    ASSERT_EQ(spawner->spawnedFood().size(), 10u);
    EXPECT_EQ(spawner->spawnedTreasureChests().size(), 5u);
    EXPECT_EQ(spawner->spawnedEnemies().size(), 3u);
    for (const auto* list :
         {&spawner->spawnedFood(), &spawner->spawnedTreasureChests(), &spawner->spawnedEnemies()}) {
        for (const auto& object : *list) {
            ASSERT_TRUE(object);
            const engine::Vector3 at = object->transform().position();
            EXPECT_GE(at.x, 0);
            // The terrain is 40 wide and 20 deep, so mixing up the two axes could put objects past
            // the limit in z.
            EXPECT_LE(at.x, 40);
            EXPECT_GE(at.z, 0);
            EXPECT_LE(at.z, 20);
            EXPECT_NEAR(at.y, 3 + at.x / 40 * 10, 1e-3);  // on the slope, above the terrain
        }
    }
}

// Of the stored values tried, 1 brings enemies while 0 and 7 do not, so a nonzero value is not
// enough. The preference is written before Build because the first objects are spawned as the
// scene loads.
TEST_F(SpawnerTest, TheMenusChoiceDecidesWhetherEnemiesCome) {
    const std::pair<int, std::size_t> cases[] = {{1, 3}, {0, 0}, {7, 0}};
    for (const auto& [stored, enemies] : cases) {
        PlayerPrefs::SetInt("SpawnEnemies", stored);
        Build();
        // Missing enemies are added one a frame, so three more frames would reveal a refill that
        // ignored the choice.
        Frames(3);
        EXPECT_EQ(spawner->spawnedEnemies().size(), enemies) << stored;
        EXPECT_EQ(spawner->spawnedFood().size(), 10u);
    }
}

TEST_F(SpawnerTest, EnemiesTakenOutAreReplacedOneAFrameAndFoodNever) {
    Build();
    // Switching food off or destroying it does not take it out of the list. Both entries still
    // count towards the ten, so nothing is spawned in their place, and the list can hold objects
    // that are gone.
    spawner->spawnedFood()[0]->SetActive(false);
    engine::Destroy(*spawner->spawnedFood()[1]);
    // Both references are taken before the first removal, because removing an entry shifts the
    // ones behind it and index 1 would then mean another enemy.
    GameObject& a = *spawner->spawnedEnemies()[0];
    GameObject& b = *spawner->spawnedEnemies()[1];
    spawner->RemoveFromList(a);
    spawner->RemoveFromList(b);
    EXPECT_EQ(spawner->spawnedEnemies().size(), 1u);
    Frames(1);
    EXPECT_EQ(spawner->spawnedEnemies().size(), 2u);
    Frames(1);
    EXPECT_EQ(spawner->spawnedEnemies().size(), 3u);
    EXPECT_EQ(spawner->spawnedFood().size(), 10u);
}

// RemoveFromList works on the enemies alone, so a listed piece of food is left where it is. No
// frame runs before the checks, so a refill cannot hide a wrong removal.
TEST_F(SpawnerTest, AnObjectNotListedChangesNothing) {
    Build();
    spawner->RemoveFromList(GameObject::Create("Stranger"));
    spawner->RemoveFromList(*spawner->spawnedFood()[0]);
    EXPECT_EQ(spawner->spawnedEnemies().size(), 3u);
    EXPECT_EQ(spawner->spawnedFood().size(), 10u);
}

// The load's frame and five more all find an enemy missing and no template to make one from, yet
// the warning is logged a single time.
TEST_F(SpawnerTest, NoEnemyTemplatesWithEnemiesChosenIsToldOnce) {
    Build(false);
    Frames(5);
    EXPECT_TRUE(spawner->spawnedEnemies().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no enemy templates"));
}

// ---------------------------------------------------------------------------------------------
// Shop

class ShopTest : public testsupport::EngineTest {
protected:
    ShopTest() {
        coins = &engine.CreateAsset<engine::animal::IntVar>("Coins");
        // The shop fills a row by finding these children by name, so the names here must match the
        // ones it looks for.
        row = &engine.CreateAsset<engine::Prefab>("Row", [](GameObject& root) {
            GameObject::Create("ItemName", &root.transform()).AddComponent<engine::Text>();
            GameObject::Create("ItemPrice", &root.transform()).AddComponent<engine::Text>();
            GameObject::Create("ItemIcon", &root.transform()).AddComponent<engine::Image>();
            GameObject::Create("BuyButton", &root.transform()).AddComponent<engine::Button>();
        });
        bone = &engine.CreateAsset<engine::Prefab>("Bone", [](GameObject&) {});
        icon = &engine.CreateAsset<engine::Sprite>("BoneIcon");
    }
    void Build() {
        LoadScene("World", [&] {
            GameObject& place = GameObject::Create("Shop");
            place.AddComponent<engine::BoxCollider>().isTrigger = true;
            shop = &place.AddComponent<InGameShop>();
            // Unlike the two cameras the panel is not switched off here, so the shop itself has to
            // close it on load.
            panel = &GameObject::Create("Panel");
            shop->shopUI = *panel;
            shop->itemContainer = GameObject::Create("Items", &panel->transform());
            shop->itemPrefab = row;
            shopCamera = &GameObject::Create("ShopCamera");
            shopCamera->SetActive(false);
            shop->shopCamera = *shopCamera;
            purchaseCamera = &GameObject::Create("PurchaseCamera");
            purchaseCamera->SetActive(false);
            shop->purchaseCamera = *purchaseCamera;
            spawnPoint = &GameObject::Create("SpawnPoint");
            shop->spawnPoint = *spawnPoint;
            shop->coins = coins;
            // An item is given as name, price, icon and prefab. The second has neither icon nor
            // prefab, and its row must still appear with its name and price.
            shop->availableItems = {{"Bone", 50, icon, bone}, {"Antler", 80, nullptr, nullptr}};
        });
    }
    // `row` is the item's position in availableItems and hides the member of the same name. The
    // button is looked up anew on each call, since Build makes new rows. This works while the
    // panel is closed.
    engine::Button& Buy(int row) {
        engine::Transform& items = *panel->transform().Find("Items");
        return *items.GetChild(row).Find("BuyButton")->gameObject().GetComponent<engine::Button>();
    }

    engine::animal::IntVar* coins;
    engine::Prefab* row;
    engine::Prefab* bone;
    engine::Sprite* icon;
    InGameShop* shop = nullptr;
    GameObject* panel = nullptr;
    GameObject* shopCamera = nullptr;
    GameObject* purchaseCamera = nullptr;
    GameObject* spawnPoint = nullptr;
};

TEST_F(ShopTest, TheRowsListTheItemsAndThePanelWaitsClosed) {
    Build();
    EXPECT_FALSE(panel->activeSelf());
    engine::Transform& items = *panel->transform().Find("Items");
    ASSERT_EQ(items.childCount(), 2);
    auto text = [&](int i, const char* part) {
        return items.GetChild(i).Find(part)->gameObject().GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(text(0, "ItemName"), "Bone");
    EXPECT_EQ(text(0, "ItemPrice"), "50");
    EXPECT_EQ(text(1, "ItemName"), "Antler");
    EXPECT_EQ(text(1, "ItemPrice"), "80");
    EXPECT_EQ(items.GetChild(0)
                  .Find("ItemIcon")
                  ->gameObject()
                  .GetComponent<engine::Image>()
                  ->sprite.get(),
              icon);
}

// The shop opens for the tag "Animal", and a body without that tag leaves it shut.
TEST_F(ShopTest, OnlyTheAnimalOpensItAndCloseShutsBothCameras) {
    Build();
    GameObject& deer = GameObject::Create("Deer");
    auto& deerBody = deer.AddComponent<engine::SphereCollider>();
    shop->OnTriggerEnter(deerBody);
    EXPECT_FALSE(panel->activeSelf());
    GameObject& wolf = GameObject::Create("Wolf");
    wolf.set_tag("Animal");
    shop->OnTriggerEnter(wolf.AddComponent<engine::SphereCollider>());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(shopCamera->activeSelf());
    // Opening does not need this camera, so it is switched on by hand to give CloseShop something
    // to shut.
    purchaseCamera->SetActive(true);
    shop->CloseShop();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(shopCamera->activeSelf());
    EXPECT_FALSE(purchaseCamera->activeSelf());
}

// The bone costs 50, and having exactly 50 is not enough. With 51 the sale goes through and one
// coin is left. A refused sale must leave the coins, the spawn point, the camera and the event
// untouched.
TEST_F(ShopTest, APurchaseNeedsMoreCoinsThanThePrice) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case c : {Case{50, false}, Case{49, false}, Case{51, true}}) {
        SCOPED_TRACE(c.coins);
        Build();
        // The coins are an asset shared by all three scenes, so the amount left by the case before
        // is overwritten here.
        coins->SetValue(c.coins);
        std::vector<std::string> bought;
        auto sub = shop->itemBought.Subscribe(
            [&](const InGameShop::Item& item) { bought.push_back(item.name); });
        Buy(0).OnPointerClick();
        EXPECT_EQ(coins->Value(), c.bought ? 1 : c.coins);
        EXPECT_EQ(spawnPoint->transform().childCount(), c.bought ? 1 : 0);
        EXPECT_EQ(purchaseCamera->activeSelf(), c.bought);
        EXPECT_EQ(bought.size(), c.bought ? 1u : 0u);
    }
}

// Paying twice takes 200 down to 100, and the second copy joins the first under the spawn point
// instead of replacing it.
TEST_F(ShopTest, TwoPurchasesPlaceTwoCopies) {
    Build();
    coins->SetValue(200);
    Buy(0).OnPointerClick();
    Buy(0).OnPointerClick();
    EXPECT_EQ(coins->Value(), 100);
    EXPECT_EQ(spawnPoint->transform().childCount(), 2);
}

// ---------------------------------------------------------------------------------------------
// Day and night

class LightingTest : public testsupport::EngineTest {
protected:
    // `hour` is the time expected once the load is done, and `speed` is how many hours one frame
    // adds. For hour 0.5 at speed 1 the clock starts at -0.5 and the load's frame brings it to
    // 0.5.
    void Build(float hour, float speed = 1) {
        LoadScene("World", [&, hour, speed] {
            preset = &engine.CreateAsset<LightingPreset>("Light");
            const engine::Color dark{0, 0, 0, 1};
            const engine::Color bright{1, 1, 1, 1};
            // Plain ramps from black to white, or back for the fog, make a colour channel equal to
            // the part of the day gone by. At 12 ambient light and fog are both 0.5, and at 6 they
            // are 0.25 and 0.75.
            preset->AmbientColor.colorKeys = {{dark, 0}, {bright, 1}};
            preset->FogColor.colorKeys = {{bright, 0}, {dark, 1}};
            preset->DirectionalColor.colorKeys = {{dark, 0}, {bright, 1}};
            sun = &GameObject::Create("Sun").AddComponent<engine::Light>();
            lighting = &GameObject::Create("Lighting").AddComponent<LightingManager>();
            lighting->Preset = preset;
            lighting->DirectionalLight = *sun;
            lighting->TimeOfDay = hour - speed;  // the load's frame moves it on
            lighting->timeSpeed = speed;
            // The loop runs over the addresses of the two members so that it can fill them in.
            // Both sources loop a long clip and would play on waking.
            for (auto* source : {&day, &night}) {
                GameObject& object = GameObject::Create(source == &day ? "Day" : "Night");
                *source = &object.AddComponent<engine::AudioSource>();
                (*source)->set_clip(&engine.CreateAsset<engine::AudioClip>("clip", 100.0f));
                (*source)->set_loop(true);
                (*source)->playOnAwake = true;
                // Switched off, a source stays silent until the lighting switches its object on,
                // which is what starts the sound.
                object.SetActive(false);
            }
            lighting->daySoundAudioSource = *day;
            lighting->nightAmbianceAudioSource = *night;
        });
    }
    LightingPreset* preset = nullptr;
    engine::Light* sun = nullptr;
    LightingManager* lighting = nullptr;
    engine::AudioSource* day = nullptr;
    engine::AudioSource* night = nullptr;
};

// The sun's angle is hour / 24 * 360 - 90, so 6 gives 0, 12 gives 90 and 5.99 gives -0.15.
struct HourCase {
    float hour;
    bool night;
    float sunAngle;
};

TEST_F(LightingTest, KeyHoursLightTheSceneAndChooseDayOrNight) {
    // Day includes 6 and ends before 18, so both borders are tried exactly, and 5.99 is tried just
    // before the morning one.
    const HourCase cases[] = {
        {6, false, 0},         {12, false, 90},      {18, true, 180},
        {5.99f, true, -0.15f}, {0.5f, true, -82.5f},
    };
    for (const HourCase& c : cases) {
        SCOPED_TRACE(c.hour);
        Build(c.hour);
        EXPECT_NEAR(lighting->TimeOfDay, c.hour, 1e-4);
        EXPECT_EQ(lighting->IsNight, c.night);
        const float p = c.hour / 24;
        EXPECT_NEAR(engine::RenderSettings::ambientLight().r, p, 1e-4);
        EXPECT_NEAR(engine::RenderSettings::fogColor().r, 1 - p, 1e-4);
        EXPECT_NEAR(sun->color.g, p, 1e-4);
        const engine::Quaternion expected = engine::Quaternion::Euler({c.sunAngle, 170, 0});
        const engine::Quaternion got = sun->transform().localRotation();
        // A quaternion and its negative describe the same rotation, so the absolute value of their
        // dot product is compared with 1 instead of comparing the parts.
        EXPECT_NEAR(std::abs(got.x * expected.x + got.y * expected.y + got.z * expected.z +
                             got.w * expected.w),
                    1, 1e-3);
        EXPECT_EQ(night->isPlaying(), c.night);
        EXPECT_EQ(day->isPlaying(), !c.night);
    }
}

// One frame takes 23.5 to 24.5, which wraps to 0.5 and keeps the half hour instead of starting
// again at 0.
TEST_F(LightingTest, TheHourWrapsPastMidnight) {
    Build(23.5f);
    Frames(1);
    EXPECT_NEAR(lighting->TimeOfDay, 0.5f, 1e-4);
    EXPECT_TRUE(lighting->IsNight);
}

TEST_F(LightingTest, TheSoundsSwitchWhenTheNightFallsAndNotBefore) {
    std::vector<const engine::AudioSource*> started;
    // Subscribed before Build, because the day sound already starts during the load's frame and
    // would be missed otherwise.
    auto sub = engine::AudioSource::played.Subscribe(
        [&](const engine::AudioPlay& play) { started.push_back(play.source); });
    Build(17, 0.5f);
    Frames(1);  // 17.5
    EXPECT_THAT(started, testing::ElementsAre(day));
    Frames(1);  // 18: the night ambience starts and the day goes quiet
    EXPECT_THAT(started, testing::ElementsAre(day, night));
    EXPECT_FALSE(day->gameObject().activeSelf());
    Frames(3);  // a night frame leaves the playing ambience alone
    EXPECT_THAT(started, testing::ElementsAre(day, night));
}

// The clock stands still as well as the colours, so taking the preset away freezes the time of day
// at 10.
TEST_F(LightingTest, WithoutAPresetNothingMoves) {
    Build(10);
    lighting->Preset = nullptr;
    Frames(3);
    EXPECT_FLOAT_EQ(lighting->TimeOfDay, 10);
}

// ---------------------------------------------------------------------------------------------
// Water and look input

class WaterAndLookTest : public testsupport::EngineTest {};

TEST_F(WaterAndLookTest, TheSplashGoesToTheWaterAndShowsForAnyEntry) {
    GameObject& effect = GameObject::Create("Splash");
    effect.SetActive(false);
    effect.transform().set_position({1, 1, 1});
    auto& splash = GameObject::Create("Wolf").AddComponent<WaterSplash>();
    splash.SplashPar = effect;

    // The rock is not given a layer, so the effect is shown but stays at its old position.
    GameObject& rock = GameObject::Create("Rock");
    rock.transform().set_position({9, 0, 9});
    splash.OnTriggerEnter(rock.AddComponent<engine::SphereCollider>());
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_EQ(effect.transform().position(), (engine::Vector3{1, 1, 1}));

    GameObject& lake = GameObject::Create("Lake");
    // Layer 20 is what makes the splash move to the object entered. The effect is already showing
    // by now, so only its position is checked.
    lake.set_layer(20);
    lake.transform().set_position({5, 0, 7});
    splash.OnTriggerEnter(lake.AddComponent<engine::BoxCollider>());
    EXPECT_EQ(effect.transform().position(), (engine::Vector3{5, 0, 7}));
}

// When `stored` is false nothing is written and `value` is not used. `divisor` is the sensitivity
// that should take effect.
struct SensitivityCase {
    const char* name;
    bool stored;
    float value;
    float divisor;
};

// A stored 0 would divide by zero, a negative value would turn the look around and an infinite one
// would stop it, so all three fall back to 10. With 20 stored, the mouse's 4 becomes 0.2, and with
// the default it becomes 0.4.
TEST_F(WaterAndLookTest, LookAxesAreDividedByGoodSensitivitiesAndTheDefaultElse) {
    const SensitivityCase cases[] = {
        {"missing", false, 0, 10},
        {"twenty", true, 20, 20},
        {"zero", true, 0, 10},
        {"negative", true, -4, 10},
        {"infinite", true, std::numeric_limits<float>::infinity(), 10},
    };
    for (const SensitivityCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before stored, so that "missing" really finds nothing.
        PlayerPrefs::DeleteAll();
        if (c.stored) {
            PlayerPrefs::SetFloat("SensitivityX", c.value);
            PlayerPrefs::SetFloat("SensitivityY", c.value);
        }
        LoadScene("World", [] { GameObject::Create("Look").AddComponent<TouchLookAxisInput>(); });
        // The axes come from the movement between frames, so a frame at the origin sets the
        // starting point for the move below.
        engine::Input::SetMousePosition({0, 0, 0});
        Frames(1);
        engine::Input::SetMousePosition({40, -20, 0});  // "Mouse X" 4, "Mouse Y" -2
        Frames(1);
        EXPECT_FLOAT_EQ(engine::CameraInput::GetInputAxis("Mouse X"), 4 / c.divisor);
        EXPECT_FLOAT_EQ(engine::CameraInput::GetInputAxis("Mouse Y"), -2 / c.divisor);
        EXPECT_FLOAT_EQ(engine::CameraInput::GetInputAxis("Mouse ScrollWheel"), 0);
        // Axis names are matched with their case, so a lower case name reads zero even while the
        // mouse moves.
        EXPECT_FLOAT_EQ(engine::CameraInput::GetInputAxis("mouse x"), 0);
    }
}

}  // namespace
