// The open world: the player's animal with its needs, tasks and experience over a terrain
// strewn with food, chests and (when the menu chose them) enemies, a shop in the world, the
// day turning to night, a lake that splashes, the look input, the level-up picture and the
// pause menu.

#include "Assets.h"
#include "MissionPause.h"
#include "SceneNames.h"
#include "Widgets.h"

#include "Scripts/Messages/EventSpriteMessageSystem.h"

#include "Scripts/OpenWorldSystem/DayNightCycle/LightingManager.h"
#include "Scripts/OpenWorldSystem/Interaction/InGameShop.h"
#include "Scripts/OpenWorldSystem/Interaction/WaterSplash.h"
#include "Scripts/OpenWorldSystem/LevelAndXpSystem/InfiniteLevelUpSystem.h"
#include "Scripts/OpenWorldSystem/SpawnManager.h"
#include "Scripts/OpenWorldSystem/TaskManager1.h"
#include "Scripts/OpenWorldSystem/TouchLookAxisInput.h"
#include "Scripts/OpenWorldSystem/WolfManager.h"

#include "engine/core/Engine.h"
#include "engine/packages/VirtualCamera.h"
#include "engine/packages/animal/Animal.h"
#include "engine/packages/animal/Appearance.h"
#include "engine/packages/animal/Stats.h"
#include "engine/packages/animal/Triggers.h"
#include "engine/packages/animal/Variables.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Terrain.h"
#include "engine/platform/Audio.h"
#include "engine/rendering/Effects.h"
#include "engine/rendering/Lighting.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <memory>
#include <string>
#include <vector>

namespace scenes {
namespace {

using engine::GameObject;

/// What the open world's scenes share for the whole run.
struct OpenWorldAssets {
    // BuildOpenWorld receives these by pointer, so a value written to an asset during play, such
    // as coins spent, is still there the next time the scene is built.
    XpAndCurrentLevel* experience;
    // Five shapes, indexed by level from 0; BuildOpenWorld hands them on in this order, so
    // inserting one in the middle shifts the size of the levels after it.
    std::vector<engine::animal::BonePreset*> bodyShapes;
    engine::animal::IntVar* shopCoins;
    engine::Prefab* shopRow;
    std::vector<InGameShop::Item> shopItems;
    engine::Prefab* food;
    engine::Prefab* chest;
    std::vector<engine::Prefab*> enemies;
    LightingPreset* lighting;
    engine::AudioClip* birdsong;
    engine::AudioClip* crickets;
    // The terrain and its collider are given this same data, which keeps the ground that is drawn
    // and the ground that is stood on alike.
    std::shared_ptr<const engine::TerrainData> ground;
    engine::Sprite* levelUpPicture;
};

/// The coins the shop starts each run with.
constexpr int kShopCoins = 100;
/// Hours the day moves on per frame: at 30 frames a second an hour passes in about 2 s.
constexpr float kHoursPerFrame = 0.02f;
// Counted in the hours kHoursPerFrame adds: at 0.02 an hour takes 50 frames, so 24 hours take 1200
// frames, 40 s at 30 frames a second.
constexpr float kStartHour = 15;

// Makes a prefab that is just a tag and a trigger sphere. The tag is captured as a bare pointer,
// so it has to outlive the prefab; the callers pass string literals, which do.
engine::Prefab& MakeMarker(engine::Engine& engine, const std::string& name, const char* tag) {
    return engine.CreateAsset<engine::Prefab>(name, [tag](GameObject& root) {
        root.set_tag(tag);
        auto& collider = root.AddComponent<engine::SphereCollider>();
        // As a trigger the sphere reports an overlap and does not block what walks into it.
        collider.isTrigger = true;
    });
}

// Night holds from 0 to 0.2 of the day, full day is reached at 0.5 and night is back from 0.8 on.
// The doubled night keys keep both ends flat, so the colour does not jump when the time wraps from
// 1 to 0.
engine::Gradient Gradient(engine::Color night, engine::Color day) {
    return engine::Gradient{{{night, 0}, {night, 0.2f}, {day, 0.5f}, {night, 0.8f}, {night, 1}}};
}

// Runs once, while RegisterOpenWorld sets up its lambda, before the scene is first built. Values
// set here are therefore starting values for the run, not for a visit to the scene.
OpenWorldAssets CreateOpenWorldAssets(engine::Engine& engine) {
    OpenWorldAssets a{};
    a.experience = &engine.CreateAsset<XpAndCurrentLevel>("XpAndCurrentLevel");
    // Each level the wolf grows a little: entry k is the shape of level k.
    for (int level = 0; level <= 4; ++level) {
        auto& shape =
            engine.CreateAsset<engine::animal::BonePreset>("WolfLevel" + std::to_string(level));
        // Levels 0 and 1 both give 1, then each level adds a tenth: 1.1 at level 2, 1.2 at 3 and
        // 1.3 at 4. The test on level keeps level 0 from coming out smaller than level 1.
        const float grown = 1 + 0.1f * static_cast<float>(level > 0 ? level - 1 : 0);
        // The head's offset is multiplied by the same factor as the body, so the head stays in
        // place on a larger spine: at level 4 it is 0.78 up and 1.04 forward. The legs stretch in
        // height alone. The bone names have to match the children of the wolf made in
        // BuildOpenWorld.
        shape.bones = {{"Spine", {}, {grown, grown, grown}},
                       {"Head", {0, 0.6f * grown, 0.8f * grown}, {grown, grown, grown}},
                       {"Legs", {}, {1, grown, 1}}};
        a.bodyShapes.push_back(&shape);
    }
    a.shopCoins = &engine.CreateAsset<engine::animal::IntVar>("ShopCoins");
    // Set here and not in BuildOpenWorld, so leaving the open world and coming back does not
    // refill the purse.
    a.shopCoins->SetValue(kShopCoins);
    // One row serves for any item: its texts are left empty and its button has no action yet. The
    // child names are how the parts of a row can be told apart, so renaming one here affects
    // whoever looks it up.
    a.shopRow = &engine.CreateAsset<engine::Prefab>("ShopItemRow", [](GameObject& root) {
        MakeText(root.transform(), "ItemName", "");
        MakeText(root.transform(), "ItemPrice", "");
        GameObject::Create("ItemIcon", &root.transform()).AddComponent<engine::Image>();
        auto& buy = MakeButton(root.transform(), "Buy", nullptr);
        buy.gameObject().set_name("BuyButton");
    });
    // Writing out the pair for the first entry fixes the type of the list, which lets the others
    // be plain braces. With the 100 starting coins the Bone at 60 can be bought at once, leaving
    // 40; the other two have to be saved for.
    for (const auto& [name, price] :
         {std::pair<const char*, int>{"Bone", 60}, {"Antler", 150}, {"Golden Collar", 500}}) {
        auto& sprite = engine.CreateAsset<engine::Sprite>(std::string(name) + "Icon");
        // The empty builder adds nothing to the root, so a bought item is a bare object that
        // carries the prefab and no visible parts.
        auto& item = engine.CreateAsset<engine::Prefab>(name, [](GameObject&) {});
        a.shopItems.push_back({name, price, &sprite, &item});
    }
    // Food and chest share one tag, so code that looks at the tag alone treats them the same way;
    // the enemies below get a tag of their own.
    a.food = &MakeMarker(engine, "Food", "Gold");
    a.chest = &MakeMarker(engine, "TreasureChest", "Gold");
    a.enemies = {&MakeMarker(engine, "Boar", "Enemy"), &MakeMarker(engine, "Lynx", "Enemy")};
    auto& lighting = engine.CreateAsset<LightingPreset>("ForestLight");
    lighting.AmbientColor = Gradient({0.05f, 0.05f, 0.15f, 1}, {0.6f, 0.6f, 0.55f, 1});
    lighting.DirectionalColor = Gradient({0.1f, 0.1f, 0.3f, 1}, {1, 0.95f, 0.8f, 1});
    lighting.FogColor = Gradient({0.02f, 0.02f, 0.08f, 1}, {0.7f, 0.75f, 0.8f, 1});
    a.lighting = &lighting;
    a.birdsong = &engine.CreateAsset<engine::AudioClip>("birdsong", 30.0f);
    a.crickets = &engine.CreateAsset<engine::AudioClip>("crickets", 30.0f);
    // Gentle hills over 100 x 100, up to 8 high.
    auto ground = std::make_shared<engine::TerrainData>();
    // Resolution 5 means 5 x 5 = 25 heights, and the list must have exactly that many. Samples lie
    // 25 units apart across the 100. Heights are fractions of the 8 in size: the 1 in the middle
    // is a hill 8 high at (50, 50), and 0.5 is 4 high. The grid is symmetric, so swapping rows and
    // columns changes nothing.
    ground->heightmapResolution = 5;
    ground->size = {100, 8, 100};
    ground->heights = {0,    0.1f, 0.2f, 0.1f, 0,    0.1f, 0.3f, 0.5f, 0.3f, 0.1f, 0.2f, 0.5f, 1,
                       0.5f, 0.2f, 0.1f, 0.3f, 0.5f, 0.3f, 0.1f, 0,    0.1f, 0.2f, 0.1f, 0};
    a.ground = std::move(ground);
    a.levelUpPicture = &engine.CreateAsset<engine::Sprite>("LevelUpBadge");
    return a;
}

// The top of the slider comes from WolfManager's own limit, so a full need fills the bar exactly;
// changing the limit there carries over to here.
engine::Slider& NeedSlider(engine::Transform& parent, const std::string& name) {
    auto& slider = GameObject::Create(name, &parent).AddComponent<engine::Slider>();
    slider.maxValue = WolfManager::kMaxValue;
    return slider;
}

// The object gets no parent, so the position given is its place in the world.
GameObject& Place(const std::string& name, engine::Vector3 at) {
    GameObject& object = GameObject::Create(name);
    object.transform().set_position(at);
    return object;
}

// Builds a fresh set of objects from the shared assets. The wolf's needs are created early because
// the buttons and the animal's listener bind to them; their links to the experience and the tasks
// are filled in further down, once those exist.
void BuildOpenWorld(const OpenWorldAssets& a) {
    GameObject& ground = GameObject::Create("Terrain");
    auto& terrain = ground.AddComponent<engine::Terrain>();
    terrain.terrainData = a.ground;
    ground.AddComponent<engine::TerrainCollider>().terrainData = a.ground;

    // The player: tagged for the tasks, its wolf tagged for the shop.
    GameObject& player = Place("Player", {50, 0, 50});
    player.set_tag("Player");
    player.AddComponent<engine::CapsuleCollider>();
    // Kinematic: it goes where it is put and meets the triggers it is put into.
    auto& body = player.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    GameObject& wolf = GameObject::Create("Wolf", &player.transform());
    wolf.set_tag("Animal");
    wolf.AddComponent<engine::SphereCollider>();
    // Same names as the bones in the presets from CreateOpenWorldAssets, which is how a body shape
    // finds the parts to resize.
    for (const char* bone : {"Spine", "Head", "Legs"})
        GameObject::Create(bone, &wolf.transform());
    auto& stats = wolf.AddComponent<engine::animal::Stats>();
    // The third member is left empty here, where the mission animals give a shared variable. The
    // numbers thus belong to this wolf alone, and a newly built scene starts again from 50, 30, 70
    // and 100.
    stats.stats = {{"Hunger", 50, {}}, {"Thirst", 30, {}}, {"Sleep", 70, {}}, {"Health", 100, {}}};
    auto& animal = wolf.AddComponent<engine::animal::Animal>();
    auto& splash = player.AddComponent<WaterSplash>();
    GameObject& splashEffect = GameObject::Create("Splash");
    // It plays each time it is switched on and switches itself off when done, ready for the next.
    auto& splashParticles = splashEffect.AddComponent<engine::ParticleSystem>();
    splashParticles.playOnAwake = true;
    splashParticles.stopAction = engine::ParticleSystem::StopAction::Disable;
    // Off to begin with, so no splash is seen until WaterSplash switches it on.
    splashEffect.SetActive(false);
    splash.SplashPar = splashEffect;

    // The HUD: needs, level, task and the actions that set the animal's state.
    GameObject& hud = GameObject::Create("OpenWorldHud");
    hud.AddComponent<engine::Canvas>();
    auto& needs = wolf.AddComponent<WolfManager>();
    needs.stats = stats;
    needs.hungerSlider = NeedSlider(hud.transform(), "Hunger");
    needs.thirstSlider = NeedSlider(hud.transform(), "Thirst");
    needs.sleepinessSlider = NeedSlider(hud.transform(), "Sleep");
    for (const auto& [label, state] : {std::pair<const char*, engine::animal::AnimalState>{
                                           "Eat", engine::animal::AnimalState::Eat},
                                       {"Drink", engine::animal::AnimalState::Drink},
                                       {"Sleep", engine::animal::AnimalState::Sleep},
                                       {"Stand", engine::animal::AnimalState::Idle}}) {
        // The button does no more than set the animal's state; the needs follow through the
        // listener below. Pressing Eat sets AnimalState::Eat, and the listener answers that with
        // Feed. The state is copied into the lambda because the loop's own binding is gone by the
        // time the button is pressed.
        auto& button =
            MakeButton(hud.transform(), label, animal,
                       [state = state](engine::animal::Animal& wolf) { wolf.SetState(state); });
        button.gameObject().set_name(std::string(label) + "Button");
    }
    // Listening to the animal and not to the buttons means that a state set from elsewhere reaches
    // the needs as well.
    animal.OnStateChanged.AddListener(
        needs, [](WolfManager& wolfNeeds, engine::animal::AnimalState state) {
            using engine::animal::AnimalState;
            // There is no default branch, so a compiler can warn about a state added to
            // AnimalState and not handled here.
            switch (state) {
                case AnimalState::Eat:
                    wolfNeeds.Feed();
                    break;
                case AnimalState::Drink:
                    wolfNeeds.Water();
                    break;
                case AnimalState::Sleep:
                    wolfNeeds.Rest();
                    break;
                case AnimalState::Walk:
                    // Walking and running just record the state, with no method of WolfManager run
                    // for them.
                    wolfNeeds.currentState = HorseStates::Walking;
                    break;
                case AnimalState::Run:
                    wolfNeeds.currentState = HorseStates::Running;
                    break;
                case AnimalState::Idle:
                // Death is taken together with Idle, so a wolf that dies while eating, drinking or
                // sleeping leaves that state.
                case AnimalState::Death:
                    wolfNeeds.ChangeToIdle();
                    break;
            }
        });

    auto& experience = GameObject::Create("Experience").AddComponent<InfiniteLevelUpSystem>();
    experience.xpAndCurrentLevel = a.experience;
    experience.baseXPRequired = {20, 30, 40, 60};
    for (engine::animal::BonePreset* shape : a.bodyShapes)
        experience.BonePreset.emplace_back(shape);
    // The wolf is handed over and not the Player above it, so growing leaves the player's capsule
    // at its size.
    experience.wolfTransform = wolf;
    experience.xpText = MakeText(hud.transform(), "Level", "");
    experience.xpSlider = GameObject::Create("XP", &hud.transform()).AddComponent<engine::Slider>();
    // Set now because WolfManager was added before the experience existed.
    needs.xpSystem = experience;

    // Each level gained pops the badge up 3 s later, with its caption.
    GameObject& message = GameObject::Create("LevelUpMessage");
    message.AddComponent<engine::Canvas>();
    auto& pictures = message.AddComponent<EventSpriteMessageSystem>();
    pictures.eventImage =
        GameObject::Create("Picture", &message.transform()).AddComponent<engine::Image>();
    // A child of the picture, so it is shown and hidden along with the picture's object. The image
    // has to be assigned first, since its transform is the parent here.
    MakeText(pictures.eventImage->transform(), "Caption", "Level Up!");
    pictures.sprites.emplace_back(a.levelUpPicture);

    // The tasks, at the lake, the berry bush and the den.
    auto& tasks = GameObject::Create("Tasks").AddComponent<TaskManager1>();
    tasks.taskDescriptionText = MakeText(hud.transform(), "Task", "");
    tasks.followTaskButton = MakeButton(hud.transform(), "Follow Task", nullptr);
    tasks.taskCamera = GameObject::Create("TaskCamera").AddComponent<engine::VirtualCamera>();
    GameObject& lake = Place("Lake", {30, 0, 70});
    // The layer comes from WaterSplash's own constant, so the lake and the code that looks for
    // water cannot drift apart. Its box reaches from 25 to 35 in x and from 65 to 75 in z.
    lake.set_layer(WaterSplash::kWaterLayer);
    lake.AddComponent<engine::BoxCollider>().size = {10, 1, 10};
    GameObject& bush = Place("BerryBush", {70, 0, 40});
    GameObject& den = Place("Den", {20, 0, 20});
    den.AddComponent<engine::SphereCollider>().radius = 2;
    using Type = TaskManager1::TaskType;
    // The three tuples deduce to one type, as string literals of any length become const char*;
    // that is what lets them stand in one list. Their order is the order of the tasks.
    for (const auto& [name, type, place] : {std::tuple{"Drink at the lake", Type::Drink, &lake},
                                            std::tuple{"Find berries to eat", Type::Eat, &bush},
                                            std::tuple{"Rest in the den", Type::Sleep, &den}}) {
        // Tasks are held by shared pointer, so one stays at its address when the list grows, and
        // whoever holds it keeps it alive.
        tasks.tasks.push_back(std::make_shared<TaskManager1::Task>(
            TaskManager1::Task{name, false, type, engine::Ref<GameObject>(place)}));
    }
    needs.taskManager = tasks;

    auto& spawner = GameObject::Create("Spawner").AddComponent<SpawnManager>();
    spawner.foodPrefab = a.food;
    spawner.treasureChestPrefab = a.chest;
    // The enemy prefabs are handed over whatever the menu chose; nothing here reads that choice.
    for (engine::Prefab* enemy : a.enemies)
        spawner.enemyPrefabs.emplace_back(enemy);
    spawner.terrain = terrain;

    // The shop by the den: its panel lists the items, its cameras look at the counter.
    GameObject& shopPlace = Place("Shop", {80, 0, 80});
    auto& shopTrigger = shopPlace.AddComponent<engine::BoxCollider>();
    shopTrigger.isTrigger = true;
    // Centred on the shop, the trigger covers 78 to 82 in x and z, well away from the player's
    // start at (50, 50), so the shop does not open on load.
    shopTrigger.size = {4, 2, 4};
    auto& shop = shopPlace.AddComponent<InGameShop>();
    GameObject& panel = GameObject::Create("ShopPanel");
    panel.AddComponent<engine::Canvas>();
    MakeText(panel.transform(), "Title", "Trading Post");
    shop.shopUI = panel;
    // An empty holder apart from the title and the Close button, so the rows can be filled or
    // cleared without touching those two.
    shop.itemContainer = GameObject::Create("Items", &panel.transform());
    shop.itemPrefab = a.shopRow;
    // The player walking in opens it too, whichever of its colliders the step finds first.
    shopPlace.AddComponent<engine::animal::TriggerProxy>().OnTriggerEntered.AddListener(
        shop, &InGameShop::OpenShop);
    MakeButton(panel.transform(), "Close", shop, &InGameShop::CloseShop);
    GameObject& shopCamera = GameObject::Create("ShopCamera");
    shopCamera.AddComponent<engine::VirtualCamera>();
    // Both shop cameras start switched off, which leaves the view to FollowCamera until the shop
    // needs them.
    shopCamera.SetActive(false);
    shop.shopCamera = shopCamera;
    GameObject& purchaseCamera = GameObject::Create("PurchaseCamera");
    purchaseCamera.AddComponent<engine::VirtualCamera>();
    purchaseCamera.SetActive(false);
    shop.purchaseCamera = purchaseCamera;
    // A child of the shop with no offset of its own, so it sits at the shop's origin and moves
    // along if the shop is moved.
    shop.spawnPoint = GameObject::Create("ShopSpawnPoint", &shopPlace.transform());
    shop.coins = a.shopCoins;
    shop.availableItems = a.shopItems;

    // The sun, the day and the night.
    GameObject& sunObject = GameObject::Create("Sun");
    auto& sun = sunObject.AddComponent<engine::Light>();
    engine::RenderSettings::set_sun(sun);
    auto& lighting = GameObject::Create("Lighting").AddComponent<LightingManager>();
    lighting.DirectionalLight = sun;
    lighting.Preset = a.lighting;
    // Set on each build, so a visit always begins in the afternoon however late it was when the
    // player left.
    lighting.TimeOfDay = kStartHour;
    lighting.timeSpeed = kHoursPerFrame;
    // The last value of the tuple says whether the source goes to the night field of
    // LightingManager or to the day field; swapping it would swap the sounds.
    for (const auto& [name, clip, night] : {std::tuple{"DaySound", a.birdsong, false},
                                            std::tuple{"NightAmbience", a.crickets, true}}) {
        GameObject& object = GameObject::Create(name, &lighting.transform());
        auto& source = object.AddComponent<engine::AudioSource>();
        source.set_clip(clip);
        source.set_loop(true);
        source.playOnAwake = true;
        // Both sounds start switched off; looping and playing on awake are set beforehand, so
        // switching one on is enough to hear it.
        object.SetActive(false);
        (night ? lighting.nightAmbianceAudioSource : lighting.daySoundAudioSource) = source;
    }

    // The look input and the camera that follows the player, turned by it: with the default
    // sensitivity, 100 pixels of mouse turn it 30 degrees.
    GameObject::Create("LookInput").AddComponent<TouchLookAxisInput>();
    auto& follow = GameObject::Create("FollowCamera").AddComponent<engine::VirtualCamera>();
    follow.Follow = player;
    follow.LookAt = player;
    follow.lookGain = 30;

    // The way back to the menu: Escape opens the pause menu, as in the missions.
    BuildMissionPauseMenu();
}

}  // namespace

void RegisterOpenWorld(engine::Engine& engine) {
    // The capture is evaluated once, at registration, while the body runs for each build. Copying
    // the lambda copies pointers and a shared pointer, so the copies still refer to the same
    // assets.
    engine.RegisterScene(kOpenWorldScene,
                         [a = CreateOpenWorldAssets(engine)] { BuildOpenWorld(a); });
}

}  // namespace scenes
