// Mission scenes: the level manager, three stars, coins to pick up, the player, the end screen
// with its score panel and reward window, and the review entry point that a game over may ask;
// and each level's objective: things to clear under a countdown, a checkpoint race behind a
// start countdown, or a chain of tasks among levelled enemies and a fire that burns.

#include "Missions.h"

#include "Assets.h"
#include "MissionPause.h"
#include "SceneNames.h"
#include "Widgets.h"

#include "Scripts/Messages/SpawnDamagerNumbers.h"
#include "Scripts/MyScripts/LevelManagerNew.h"
#include "Scripts/MyScripts/Missions/CheckpointsManager.h"
#include "Scripts/MyScripts/Missions/DragonRacingManager.h"
#include "Scripts/MyScripts/Missions/EnemyLevel.h"
#include "Scripts/MyScripts/Missions/EnemyStubs.h"
#include "Scripts/MyScripts/Missions/ParticleCollisionDamage.h"
#include "Scripts/MyScripts/Missions/TaskManager.h"
#include "Scripts/MyScripts/MyEndGameScreen.h"
#include "Scripts/MyScripts/Rewards/Coin.h"
#include "Scripts/MyScripts/Services/Reviews.h"
#include "Scripts/RuntimeCollection/ThingMonitor.h"
#include "_Vantrel/Scripts/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/packages/GameKit.h"
#include "engine/packages/VirtualCamera.h"
#include "engine/packages/animal/InputEvents.h"
#include "engine/packages/animal/Stats.h"
#include "engine/packages/animal/Triggers.h"
#include "engine/packages/animal/Variables.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Effects.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace scenes {
namespace {

// A trigger reports overlaps without blocking movement, so the player passes through stars, coins
// and gates instead of bumping into them. Add it to the object that carries the reacting
// component.
engine::Collider& MakeTrigger(engine::GameObject& object, float radius) {
    auto& collider = object.AddComponent<engine::SphereCollider>();
    collider.isTrigger = true;
    collider.radius = radius;
    return collider;
}

engine::GameObject& BuildHud(const Assets& assets) {
    engine::GameObject& hud = engine::GameObject::Create("Hud");
    hud.AddComponent<engine::Canvas>();
    // Each row ties a label to a shared string variable. ThingMonitor is given the same three
    // variables in BuildMission, so the counts reach the screen without the monitor and the labels
    // knowing each other.
    const std::pair<const char*, engine::animal::StringVar*> labels[] = {
        {"ThingsLeft", assets.thingsText},
        {"StarsLeft", assets.starsText},
        {"TimeLeft", assets.timeText}};
    for (const auto& [name, variable] : labels) {
        auto& text = MakeText(hud.transform(), name, "");
        auto& display = text.gameObject().AddComponent<engine::animal::StringVarText>();
        display.variable = variable;
        display.label = text;
    }
    return hud;
}

MyEndGameScreen& BuildEndScreen(const Assets& assets) {
    engine::GameObject& root = engine::GameObject::Create("EndGameScreen");
    auto& canvas = root.AddComponent<engine::Canvas>();
    auto& screen = root.AddComponent<MyEndGameScreen>();
    // This is the same set the stars are given in BuildMissionBase, which is how the screen can
    // tell how the player did without a link to the star objects.
    screen.StarSet = assets.stars;
    screen.victorySound = assets.victory;
    screen.defeatSound = assets.defeat;
    screen.audioSource = root.AddComponent<engine::AudioSource>();
    screen.endGameCanvas = canvas;
    screen.background = root.AddComponent<engine::Image>();
    screen.winBackgroundColor = {0.2f, 0.6f, 0.3f, 1};
    screen.loseBackgroundColor = {0.6f, 0.2f, 0.2f, 1};
    screen.endGameMessageText = MakeText(root.transform(), "Title", "");

    screen.scorePanel = MakeScorePanel(root.transform(), assets.starAchieved);

    MakeButton(root.transform(), "Main Menu", screen, &MyEndGameScreen::GoToMainMenu);
    MakeButton(root.transform(), "Restart", screen, &MyEndGameScreen::RestartLevel);
    auto& next =
        MakeButton(root.transform(), "Next Level", screen, &MyEndGameScreen::GoToNextLevel);
    // The button gets a canvas of its own so that it can be shown or hidden apart from the rest of
    // the end screen.
    screen.nextLevelButton = next.gameObject().AddComponent<engine::Canvas>();

    // The window is a root object of its own, not a child of the end screen, so the screen's
    // canvas does not govern whether it shows.
    engine::Transform& window = engine::GameObject::Create("RewardWindow").transform();
    screen.modelWindow = MakePopupWindow(window, "Window");
    return screen;
}

/// What every mission has: the hub, the level manager, the player and the scene's input
/// component, three stars, two coins, the review entry point and the end screen.
engine::Ref<LevelManagerNew> BuildMissionBase(const Assets& assets, bool youngAnimal,
                                              MissionScene& scene) {
    engine::GameObject::Create("_Vantrel").AddComponent<_Vantrel::GameManager>();
    auto& level = engine::GameObject::Create("LevelManager").AddComponent<LevelManagerNew>();
    const engine::Ref<LevelManagerNew> manager(level);

    engine::GameObject& player = engine::GameObject::Create("Player");
    player.set_tag("Player");
    player.AddComponent<engine::CapsuleCollider>();
    // Moved by the animal's controller, not by physics; the body lets the triggers see it.
    player.AddComponent<engine::Rigidbody>().isKinematic = true;
    // The pointers in `scene` do not own anything: the objects belong to the running scene, and
    // the pointers are good only as long as it is.
    scene.player = &player;
    // Either builder works on the player object. BuildTaskChain later looks for Stats on the
    // player's direct children, so the animals must stay at that level.
    if (youngAnimal)
        BuildYoungAnimal(player, assets);
    else
        BuildChosenAnimal(player, assets);
    engine::GameObject::Create("PlayerInput").AddComponent<engine::animal::SceneInput>();

    // Stars go when the player touches them.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Star" + std::to_string(i + 1));
        // The stars stand in a row at x = 4, 8 and 12, on the z = 2 line; BuildMission puts its
        // things on the other side, at z = -2.
        object.transform().set_position({4.0f * static_cast<float>(i + 1), 0, 2});
        object.AddComponent<Star>().RuntimeSet = assets.stars;
        MakeTrigger(object, 0.5f);
        // A touched star is deactivated, not destroyed, so the pointer stored in `scene.stars`
        // still refers to an object afterwards.
        object.AddComponent<engine::animal::TriggerProxy>().OnTriggerEntered.AddListener(
            object, [](engine::GameObject& star) { star.SetActive(false); });
        scene.stars.push_back(&object);
    }

    // Coins go when the player picks them up.
    for (const bool big : {false, true}) {
        engine::GameObject& object = engine::GameObject::Create(big ? "BigCoin" : "Coin");
        object.transform().set_position({big ? -4.0f : -2.0f, 0, 0});
        auto& coin = object.AddComponent<Coin>();
        coin.isBigCoin = big;
        MakeTrigger(object, 0.4f);
        object.AddComponent<engine::animal::TriggerProxy>().OnTriggerEntered.AddListener(
            coin, [](Coin& collected) {
                // The coin is collected before its object is switched off, so the handler still
                // runs on an active object. Switching it off then keeps the coin from being picked
                // up twice.
                collected.onCollectCoin();
                collected.gameObject().SetActive(false);
            });
    }

    engine::GameObject::Create("Reviews").AddComponent<Reviews>();
    scene.endScreen = &BuildEndScreen(assets);
    BuildMissionPauseMenu();
    // Nothing in this function binds a win or a loss. Each mission gets the manager back so that
    // it can attach its own conditions to it.
    return manager;
}

/// A race through gates in order, behind a start countdown: the last gate wins.
void BuildRace(const Assets& assets, int gates) {
    // Needed only as an argument for BuildMissionBase; the race does not read it afterwards.
    // Dropping it leaves the built objects in place.
    MissionScene scene{};
    const engine::Ref<LevelManagerNew> manager = BuildMissionBase(assets, false, scene);

    engine::GameObject& hud = engine::GameObject::Create("Hud");
    hud.AddComponent<engine::Canvas>();
    const engine::Ref<engine::Text> progress(MakeText(hud.transform(), "Gates", ""));

    engine::GameObject& countdown = engine::GameObject::Create("Countdown");
    countdown.AddComponent<engine::Canvas>();
    auto& start = countdown.AddComponent<DragonRacingManager>();
    start.CountdownTimetxt = MakeText(countdown.transform(), "CountdownText", "");
    start.CountdownTime = 3;

    engine::GameObject& race = engine::GameObject::Create("Race");
    auto& course = race.AddComponent<CheckpointsManager>();
    // The list holds nothing but the gates, created in racing order, so child 0 is "Gate1" and
    // sibling order is course order. Put other objects elsewhere.
    engine::GameObject& list = engine::GameObject::Create("Checkpoints", &race.transform());
    for (int i = 0; i < gates; ++i) {
        engine::GameObject& gate =
            engine::GameObject::Create("Gate" + std::to_string(i + 1), &list.transform());
        // Gates stand 12 units apart straight ahead: with four of them, at z = 12, 24, 36 and 48.
        gate.transform().set_position({0, 0, 12.0f * static_cast<float>(i + 1)});
        gate.AddComponent<CheckPointSingle>().layers.value =
            engine::LayerMask::GetMask({"Default"});
        MakeTrigger(gate, 1.5f);
    }
    course.correctCheckpointEvent.AddListener(
        course, [progress, manager, gates](CheckpointsManager& passing) {
            // Raised before the course moves on: the index is the gate just passed.
            const int passed = passing.nextCheckpointIndex() + 1;
            // With 4 gates, passing the last one means index 3, so `passed` is 4, the label reads
            // "Gates 4/4" and the level is won. The label is tested separately because only the
            // course is this listener's target.
            if (progress)
                progress->set_text(fmt::format("Gates {}/{}", passed, gates));
            if (passed == gates)
                manager->Win();
        });
    // A wrong gate costs nothing here but the message, which stays until the next correct gate
    // writes the progress over it.
    course.wrongCheckpointEvent.AddListener(
        progress, [](engine::Text& text) { text.set_text("Wrong gate!"); });
}

engine::GameObject& BuildEnemy(const std::string& name, engine::Vector3 position,
                               EnemyLevelAsset& data) {
    engine::GameObject& enemy = engine::GameObject::Create(name);
    enemy.set_tag("Enemy");
    enemy.transform().set_position(position);
    enemy.AddComponent<engine::CapsuleCollider>();
    auto& stats = enemy.AddComponent<engine::animal::Stats>();
    // Health is 0 at this point and is not the enemy's real strength. EnemyLevel below receives
    // both these stats and the level asset, so a different strength belongs in the asset.
    stats.stats = {{"Stamina", 100, nullptr}, {"Health", 0, nullptr}};
    enemy.AddComponent<EnemyAIStatesStub>();
    enemy.AddComponent<EnemyContactDamager>();
    auto& level = enemy.AddComponent<EnemyLevel>();
    level.levelAsset = data;
    level.stats = stats;
    level.levelText = MakeText(enemy.transform(), "LevelLabel", "");
    engine::GameObject& bite = engine::GameObject::Create(name + "Bite", &enemy.transform());
    // One unit ahead of the enemy with a radius of 1, the bite reaches from the enemy's own
    // position to 2 units in front of it.
    bite.transform().set_localPosition({0, 0, 1});
    MakeTrigger(bite, 1);
    // The attack trigger is registered with EnemyLevel so that the level can reach it along with
    // the stats. An enemy with more bites needs each one added here.
    level.mAttackTriggers.emplace_back(bite.AddComponent<engine::animal::AttackTrigger>());
    return enemy;
}

/// A chain of tasks done by entering their places among levelled enemies and a fire; the den
/// wins once every task is done, and the player's health running out loses.
void BuildTaskChain(const Assets& assets) {
    MissionScene scene{};
    const engine::Ref<LevelManagerNew> manager = BuildMissionBase(assets, false, scene);
    engine::GameObject& player = *scene.player;

    // Each wolf the player may be loses the level when its health runs out.
    for (engine::animal::Stats* stats : [&] {
             // Looks only at the player's direct children and takes one Stats from each, without
             // asking whether that child is in play. The list is gathered first, then each entry
             // gets its listener.
             std::vector<engine::animal::Stats*> found;
             for (int i = 0; i < player.transform().childCount(); ++i) {
                 if (auto* s = player.transform()
                                   .GetChild(i)
                                   .gameObject()
                                   .GetComponent<engine::animal::Stats>())
                     found.push_back(s);
             }
             return found;
         }()) {
        // The event is raised for whichever stat ran out and passes its id. Without the test, an
        // animal out of some other stat, such as stamina, would lose the level too.
        stats->OnStatEmpty.AddListener(manager, [](LevelManagerNew& level, const std::string& id) {
            if (id == "Health")
                level.Lose();
        });
    }
    // What burns the player takes off the health of the wolf it plays.
    auto& receiver = player.AddComponent<engine::gamekit::Damageable>();
    // The receiver is there to pass hits on, not to run out itself: at the fire's damage of 5 it
    // would take 200,000 hits to use this up. The wolf's Health decides the loss.
    receiver.maxHitPoints = 1'000'000;
    receiver.OnReceiveDamage.AddListener(
        player, [](engine::GameObject& hurt, const engine::gamekit::DamageMessage& hit) {
            // A hit of 5 becomes a change of -5. When that empties Health, the OnStatEmpty
            // listener above loses the level, so this code does not call Lose itself.
            if (auto* stats = hurt.GetComponentInChildren<engine::animal::Stats>())
                stats->Modify("Health", -static_cast<float>(hit.amount));
        });
    // Each hit floats its damage up from the player.
    auto& numbers = player.AddComponent<SpawnDamagerNumbers>();
    numbers.numberTemplate = assets.damageNumbers;
    // A second, separate listener on the same event, so the number appears even if no Stats is
    // found to take the damage.
    receiver.OnReceiveDamage.AddListener(
        numbers, [](SpawnDamagerNumbers& shown, const engine::gamekit::DamageMessage& hit) {
            shown.SpawnNumber(static_cast<float>(hit.amount));
        });

    engine::GameObject& hud = engine::GameObject::Create("Hud");
    hud.AddComponent<engine::Canvas>();
    engine::Text& taskText = MakeText(hud.transform(), "TaskText", "");
    auto& camera = engine::GameObject::Create("TaskCamera").AddComponent<engine::VirtualCamera>();

    auto& chain = engine::GameObject::Create("Tasks").AddComponent<TaskManager>();
    chain.taskDescriptionText = taskText;
    // Made without an action here; the chain is given the button, the camera and the text, and the
    // three belong together as its way of pointing at a task.
    chain.followTaskButton = MakeButton(hud.transform(), "Show Task", nullptr);
    chain.taskCamera = camera;
    const std::pair<const char*, engine::Vector3> places[] = {
        {"FallenLog", {-8, 0, 6}}, {"Pool", {8, 0, 14}}, {"Ridge", {0, 0, 24}}};
    const char* names[] = {"Find the fallen log", "Drink at the pool", "Scent the ridge"};
    // Names and places are paired by index and the loop runs to the length of `places`, so both
    // arrays must grow together. The order here is the order of the chain.
    for (std::size_t i = 0; i < std::size(places); ++i) {
        engine::GameObject& place = engine::GameObject::Create(places[i].first);
        place.transform().set_position(places[i].second);
        place.AddComponent<engine::SphereCollider>().radius = 1.5f;
        chain.tasks.push_back({names[i], false, place});
    }

    engine::GameObject& den = engine::GameObject::Create("Den");
    den.transform().set_position({0, 0, -8});
    MakeTrigger(den, 1.5f);
    // The tasks are checked on each entry and an early visit does nothing. A player who finishes
    // the last task elsewhere has to come back to the den to win.
    den.AddComponent<engine::animal::TriggerProxy>().OnTriggerEntered.AddListener(
        chain, [manager](TaskManager& done) {
            if (done.AreAllTasksCompleted())
                manager->Win();
        });

    // BuildEnemy takes the level asset by reference, so both assets must be loaded before this
    // scene is built; a null pointer must not get this far.
    BuildEnemy("RivalWolf", {-14, 0, 18}, *assets.rivalLevel);
    BuildEnemy("Bear", {16, 0, 30}, *assets.bearLevel);

    engine::GameObject& flames = engine::GameObject::Create("Flames");
    flames.transform().set_position({14, 0, 0});
    MakeTrigger(flames, 0.5f);
    auto& fire = flames.AddComponent<engine::ParticleSystem>();
    fire.loop = true;
    fire.rateOverTime = 4;
    fire.collision.enabled = true;
    // Particles report what they hit only when this is on. ParticleCollisionDamage depends on
    // those messages, so without it the fire would burn but hurt nobody.
    fire.collision.sendCollisionMessages = true;
    fire.collision.radius = 2;
    fire.collision.collidesWith = engine::LayerMask::GetMask({"Default"});
    flames.AddComponent<ParticleCollisionDamage>().damageAmount = 5;
    // Started last, when emission, collision and the damage component are all in place, so the
    // first particles already follow these settings.
    fire.Play();
}

}  // namespace

MissionScene BuildMission(const Assets& assets, MissionLayout layout) {
    MissionScene scene{};
    const engine::Ref<LevelManagerNew> manager =
        BuildMissionBase(assets, layout.youngAnimal, scene);

    // Things are cleared when the player touches them.
    for (int i = 0; i < layout.things; ++i) {
        // Numbered from 1 and spaced 3 units apart: two things become "Thing1" at x = 3 and
        // "Thing2" at x = 6.
        engine::GameObject& object = engine::GameObject::Create("Thing" + std::to_string(i + 1));
        object.transform().set_position({3.0f * static_cast<float>(i + 1), 0, -2});
        auto& thing = object.AddComponent<Thing>();
        // The monitor below watches this same set. A thing left out of it would not count towards
        // clearing the level.
        thing.runtimeSet = assets.things;
        thing.spawnOnDisable.emplace_back(assets.debris);
        MakeTrigger(object, 0.75f);
        object.AddComponent<engine::animal::TriggerProxy>().OnTriggerEntered.AddListener(
            thing, [](Thing& touched) { touched.Disable(0); });
        scene.things.push_back(&object);
    }

    // Connects the objective to the outcome: it gets the sets to watch, the variables to write and
    // the time allowed. Clearing the things raises AllDead and wins, while running out of time
    // loses.
    auto& monitor = engine::GameObject::Create("ThingMonitor").AddComponent<ThingMonitor>();
    monitor.Set = assets.things;
    monitor.StarSet = assets.stars;
    monitor.checkpointsText = assets.thingsText;
    monitor.starsText = assets.starsText;
    monitor.timeText = assets.timeText;
    monitor.levelTime = layout.levelTime;
    monitor.AllDead.AddListener(manager, &LevelManagerNew::Win);
    monitor.timeCompleted.AddListener(manager, &LevelManagerNew::Lose);

    // The HUD is built only for this kind of mission; the race and the task chain make their own
    // "Hud" with a single label, as they have no monitor to feed these three.
    scene.hud = &BuildHud(assets);
    return scene;
}

void RegisterMissions(engine::Engine& engine, const Assets& assets) {
    // The builders run later, when a scene is loaded, so each closure keeps its own copy of
    // `assets` instead of a reference to this function's parameter. The returned MissionScene is
    // not needed here and is discarded.
    engine.RegisterScene(kMission1Scene, [assets] { BuildMission(assets, {2, 30}); });
    engine.RegisterScene(kMission2Scene, [assets] { BuildRace(assets, 4); });
    engine.RegisterScene(kMission3Scene, [assets] { BuildTaskChain(assets); });
    RegisterBabyWolf(engine, assets);
}

}  // namespace scenes
