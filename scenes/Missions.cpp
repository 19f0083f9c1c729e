// Mission scenes: the level manager, three stars, things to clear under a countdown, coins to
// pick up, the player, a small HUD, the end screen with its score panel and reward window, and
// the review entry point that a game over may ask.

#include "Missions.h"

#include "Assets.h"
#include "Widgets.h"

#include "Scripts/MyScripts/LevelManagerNew.h"
#include "Scripts/MyScripts/MyEndGameScreen.h"
#include "Scripts/MyScripts/Rewards/Coin.h"
#include "Scripts/MyScripts/Services/Reviews.h"
#include "Scripts/RuntimeCollection/ThingMonitor.h"
#include "_Vantrel/Scripts/GameManager.h"

#include "engine/AnimalController.h"
#include "engine/Engine.h"
#include "engine/Physics.h"

#include <string>

namespace scenes {
namespace {

engine::Collider& MakeTrigger(engine::GameObject& object, float radius) {
    auto& collider = object.AddComponent<engine::SphereCollider>();
    collider.isTrigger = true;
    collider.radius = radius;
    return collider;
}

engine::GameObject& BuildHud(const Assets& assets) {
    engine::GameObject& hud = engine::GameObject::Create("Hud");
    hud.AddComponent<engine::Canvas>();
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
    const engine::Ref<MyEndGameScreen> ref(screen);
    screen.StarSet = assets.stars;
    screen.victorySound = assets.victory;
    screen.defeatSound = assets.defeat;
    screen.audioSource = root.AddComponent<engine::AudioSource>();
    screen.endGameCanvas = canvas;
    screen.background = root.AddComponent<engine::Image>();
    screen.winBackgroundColor = {0.2f, 0.6f, 0.3f, 1};
    screen.loseBackgroundColor = {0.6f, 0.2f, 0.2f, 1};
    screen.endGameMessageText = MakeText(root.transform(), "Title", "");

    auto& panelObject = engine::GameObject::Create("ScorePanel", &root.transform());
    auto& panel = panelObject.AddComponent<TowerDefense::UI::ScorePanel>();
    for (int i = 0; i < 3; ++i) {
        panel.starImages.emplace_back(
            engine::GameObject::Create("Star" + std::to_string(i + 1), &panelObject.transform())
                .AddComponent<engine::Image>());
    }
    panel.achievedStarSprite = assets.starAchieved;
    panel.scoreText = MakeText(panelObject.transform(), "Score", "");
    panel.rewardText = MakeText(panelObject.transform(), "Reward", "");
    screen.scorePanel = panel;

    MakeButton(root.transform(), "Main Menu", [ref] { ref->GoToMainMenu(); });
    MakeButton(root.transform(), "Restart", [ref] { ref->RestartLevel(); });
    auto& next = MakeButton(root.transform(), "Next Level", [ref] { ref->GoToNextLevel(); });
    screen.nextLevelButton = next.gameObject().AddComponent<engine::Canvas>();

    engine::Transform& window = engine::GameObject::Create("RewardWindow").transform();
    screen.modelWindow = MakePopupWindow(window, "Window");
    return screen;
}

}  // namespace

MissionScene BuildMission(const Assets& assets, MissionLayout layout) {
    MissionScene scene{};
    engine::GameObject::Create("_Vantrel").AddComponent<_Vantrel::GameManager>();
    auto& level = engine::GameObject::Create("LevelManager").AddComponent<LevelManagerNew>();
    const engine::Ref<LevelManagerNew> manager(level);

    engine::GameObject& player = engine::GameObject::Create("Player");
    player.set_tag("Player");
    player.AddComponent<engine::CapsuleCollider>();
    // Moved by the animal's controller, not by physics; the body lets the triggers see it.
    player.AddComponent<engine::Rigidbody>().isKinematic = true;
    scene.player = &player;
    if (layout.youngAnimal)
        BuildYoungAnimal(player, assets);
    else
        BuildChosenAnimal(player, assets);

    // Stars go when the player touches them.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Star" + std::to_string(i + 1));
        object.transform().set_position({4.0f * static_cast<float>(i + 1), 0, 2});
        object.AddComponent<Star>().RuntimeSet = assets.stars;
        MakeTrigger(object, 0.5f);
        const engine::Ref<engine::GameObject> star(object);
        object.AddComponent<engine::animal::TriggerProxy>().OnTriggerEntered.AddListener(
            [star] { star->SetActive(false); });
        scene.stars.push_back(&object);
    }

    // Things are cleared when the player touches them.
    for (int i = 0; i < layout.things; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Thing" + std::to_string(i + 1));
        object.transform().set_position({3.0f * static_cast<float>(i + 1), 0, -2});
        auto& thing = object.AddComponent<Thing>();
        thing.runtimeSet = assets.things;
        thing.spawnOnDisable.emplace_back(assets.debris);
        MakeTrigger(object, 0.75f);
        const engine::Ref<Thing> ref(thing);
        object.AddComponent<engine::animal::TriggerProxy>().OnTriggerEntered.AddListener(
            [ref] { ref->Disable(0); });
        scene.things.push_back(&object);
    }

    // Coins go when the player picks them up.
    for (const bool big : {false, true}) {
        engine::GameObject& object = engine::GameObject::Create(big ? "BigCoin" : "Coin");
        object.transform().set_position({big ? -4.0f : -2.0f, 0, 0});
        auto& coin = object.AddComponent<Coin>();
        coin.isBigCoin = big;
        MakeTrigger(object, 0.4f);
        const engine::Ref<Coin> ref(coin);
        object.AddComponent<engine::animal::TriggerProxy>().OnTriggerEntered.AddListener([ref] {
            ref->onCollectCoin();
            ref->gameObject().SetActive(false);
        });
    }

    engine::GameObject::Create("Reviews").AddComponent<Reviews>();

    auto& monitor = engine::GameObject::Create("ThingMonitor").AddComponent<ThingMonitor>();
    monitor.Set = assets.things;
    monitor.StarSet = assets.stars;
    monitor.checkpointsText = assets.thingsText;
    monitor.starsText = assets.starsText;
    monitor.timeText = assets.timeText;
    monitor.levelTime = layout.levelTime;
    monitor.AllDead.AddListener([manager] { manager->Win(); });
    monitor.timeCompleted.AddListener([manager] { manager->Lose(); });

    scene.hud = &BuildHud(assets);
    scene.endScreen = &BuildEndScreen(assets);
    return scene;
}

void RegisterMissions(engine::Engine& engine, const Assets& assets) {
    engine.RegisterScene("Mission1", [assets] { BuildMission(assets, {2, 30}); });
    engine.RegisterScene("Mission2", [assets] { BuildMission(assets, {3, 40}); });
    engine.RegisterScene("Mission3", [assets] { BuildMission(assets, {4, 50}); });
    RegisterBabyWolf(engine, assets);
}

}  // namespace scenes
