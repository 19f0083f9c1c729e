// The runner: the long-lived stores, the hub with the chosen craft, the tunnel of recycled
// segments with their obstacles and coins, a set course of coins, a speed item and two blocks
// ahead, the palette,
// the drag reader, the follow camera and the HUD with its start and game-over panels.

#include "Runner.h"
#include "Assets.h"
#include "RunnerCharacters.h"
#include "SceneNames.h"
#include "Widgets.h"

#include "Scripts/MyScripts/Runner/RunnerHud.h"
#include "Scripts/MyScripts/Services/Reviews.h"
#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Runner/CameraController.h"
#include "_Vantrel/Scripts/Runner/CharacterManager.h"
#include "_Vantrel/Scripts/Runner/CoinManager.h"
#include "_Vantrel/Scripts/Runner/InputManager.h"
#include "_Vantrel/Scripts/Runner/PlayerController.h"
#include "_Vantrel/Scripts/Runner/RoadManager.h"
#include "_Vantrel/Scripts/Runner/ScoreManager.h"
#include "_Vantrel/Scripts/Runner/ScreenshotSharer.h"
#include "_Vantrel/Scripts/Runner/TunnelItems.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Preferences.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Effects.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <string>
#include <vector>

namespace scenes {
namespace {

using engine::GameObject;
using engine::Prefab;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// Also the number of segments the road gets; with walls 10 units long, twelve laid end to end make
// 120 units of tunnel.
constexpr int kSegments = 12;
// Width and height at once: the walls, the gates and the road's own measures are all taken from
// it, so they change together.
constexpr float kTunnelSize = 4;

// Plain pointers to assets made through the engine. Copying the struct copies the pointers alone,
// so each copy names the same materials and prefabs.
struct RunnerAssets {
    engine::Material* wall;
    engine::Material* obstacle;
    engine::Material* gold;
    Prefab* coin;
    Prefab* segment;
    std::vector<Prefab*> obstacles;
};

engine::Renderer& Paint(GameObject& object, engine::Material* material, Vector3 size) {
    auto& renderer = object.AddComponent<engine::Renderer>();
    renderer.sharedMaterials = {material};
    renderer.localSize = size;
    return renderer;
}

/// A block tagged "Enemy" that the craft crashes into, with a gate across the tunnel that it
/// flies through whether or not it misses the block.
Prefab& MakeObstacle(engine::Engine& engine, engine::Material* paint, const std::string& name,
                     Vector3 size, bool spins) {
    // The builder captures by value because the parameters are gone once this function returns,
    // while the prefab keeps the builder.
    return engine.CreateAsset<Prefab>(name, [paint, name, size, spins](GameObject& root) {
        root.set_name(name);
        root.set_tag("Enemy");
        root.AddComponent<engine::BoxCollider>().size = size;
        Paint(root, paint, size);
        auto& look = root.AddComponent<_Vantrel::ObstacleContrller>();
        look.scaleFrequency = 0.3f;
        // The bounds lie 20 percent either side of full size: a bar 1.6 long is 1.28 or 1.92 long
        // at them, still well inside a tunnel 4 wide.
        look.minScale = {0.8f, 0.8f, 0.8f};
        look.maxScale = {1.2f, 1.2f, 1.2f};
        look.randomRotationAtStart = true;
        look.maxRotation = {0, 0, 45};
        look.rotationFrequency = spins ? 0.5f : 0;
        look.dirRotation = {0, 0, 1};
        auto& gate = GameObject::Create("Gate", &root.transform());
        gate.set_tag("Enemy");
        auto& zone = gate.AddComponent<engine::BoxCollider>();
        // Both the block and its gate are tagged "Enemy", so the trigger flag is what tells them
        // apart: the gate reports a pass without stopping the craft, while the block stays solid.
        zone.isTrigger = true;
        // The sheet is 8 by 8, twice the tunnel, so that it still spans the tunnel when the block
        // sits off centre. Unturned and at full size, a block at x 2 has a gate from -2 to 6, and
        // the tunnel runs from -2 to 2.
        zone.size = {kTunnelSize * 2, kTunnelSize * 2, 0.2f};
    });
}

// The order matters: the materials come first because the prefabs paint with them, and the segment
// comes last because it refers to the coin and the obstacles.
RunnerAssets CreateRunnerAssets(engine::Engine& engine) {
    RunnerAssets assets{};
    assets.wall = &engine.CreateAsset<engine::Material>("TunnelWall");
    assets.obstacle = &engine.CreateAsset<engine::Material>("Obstacle");
    assets.gold = &engine.CreateAsset<engine::Material>("Gold");
    // A local copy of the pointer lets the builder capture just that, with no tie to the struct on
    // this function's stack.
    engine::Material* gold = assets.gold;
    assets.coin = &engine.CreateAsset<Prefab>("RunnerCoin", [gold](GameObject& root) {
        root.set_name("Coin");
        root.set_tag("Gold");
        root.AddComponent<engine::SphereCollider>().isTrigger = true;
        Paint(root, gold, {0.6f, 0.6f, 0.1f});
        root.AddComponent<_Vantrel::CoinController>();
    });
    assets.obstacles = {
        &MakeObstacle(engine, assets.obstacle, "Crate", {1, 1, 1}, false),
        &MakeObstacle(engine, assets.obstacle, "Bar", {1.6f, 0.5f, 0.5f}, true),
    };
    // The copy is taken once the coin, the wall material and the obstacles are set. Its own
    // segment pointer is still null, and a field filled in after this line would not reach the
    // builder below.
    const RunnerAssets partial = assets;
    assets.segment = &engine.CreateAsset<Prefab>("TunnelSegment", [partial](GameObject& root) {
        auto& plane = GameObject::Create("Plane", &root.transform());
        auto& floor = plane.AddComponent<_Vantrel::PlaneController>();
        floor.coin = partial.coin;
        for (Prefab* obstacle : partial.obstacles)
            floor.listEnemys.emplace_back(obstacle);
        auto& part = root.AddComponent<_Vantrel::PartOfRoadManager>();
        struct Wall {
            const char* name;
            Ref<GameObject>* slot;
            Vector3 size;
        };
        // Each row ties a wall to the field that must hold it, so the loop cannot mix them up. The
        // side walls are thin in x, the top and bottom thin in y, and all run 10 along z.
        const Wall walls[] = {{"Left", &part.left, {0.1f, kTunnelSize, 10}},
                              {"Right", &part.right, {0.1f, kTunnelSize, 10}},
                              {"Top", &part.top, {kTunnelSize, 0.1f, 10}},
                              {"Bottom", &part.bot, {kTunnelSize, 0.1f, 10}}};
        for (const Wall& wall : walls) {
            auto& object = GameObject::Create(wall.name, &root.transform());
            *wall.slot = object;
            Paint(object, partial.wall, wall.size);
            // The material bends the straight tunnel.
            object.AddComponent<_Vantrel::SetShaderForPartRoad>();
        }
    });
    return assets;
}

/// The saved choice, kept inside the list.
int ChosenCharacter(int count) {
    // With nothing saved the default of 0 picks the first craft.
    const int index =
        engine::PlayerPrefs::GetInt(_Vantrel::CharacterManager::CURRENT_CHARACTER_KEY, 0);
    // With three crafts a saved 7 becomes 2 and a saved -1 becomes 0. The inner max keeps the
    // upper bound from dropping to -1 for an empty list, which std::clamp does not allow; the 0
    // returned then is no valid index, so the caller checks for an empty list itself.
    return std::clamp(index, 0, std::max(0, count - 1));
}

void BuildHud(Transform& ui) {
    auto& hud = ui.gameObject().AddComponent<RunnerHud>();
    hud.scoreText = MakeText(ui, "Score", "Score 0");
    hud.highScoreText = MakeText(ui, "Best", "Best 0");
    hud.coinsText = MakeText(ui, "Coins", "Coins 0");

    GameObject& start = GameObject::Create("StartPanel", &ui);
    MakeText(start.transform(), "Hint", "Drag to steer");
    // The hub is looked up at the press rather than captured, so the button reaches whichever
    // instance is current by then. Without one the press does nothing.
    MakeButton(start.transform(), "Fly", [] {
        if (auto* hub = _Vantrel::GameManager::Instance())
            hub->StartGame();
    });
    hud.startPanel = start;

    GameObject& over = GameObject::Create("GameOverPanel", &ui);
    MakeText(over.transform(), "Crashed", "Crashed!");
    hud.newHighScore = MakeText(over.transform(), "NewBest", "New best!").gameObject();
    MakeButton(over.transform(), "Fly Again", [] {
        if (auto* hub = _Vantrel::GameManager::Instance())
            hub->RestartGame(0.5f);
    });
    MakeButton(over.transform(), "Crafts",
               [] { engine::SceneManager::LoadScene(kRunnerSelectScene); });
    MakeButton(over.transform(), "Menu", [] { engine::SceneManager::LoadScene(kMainMenuScene); });
    hud.gameOverPanel = over;
    // Switched off after its contents are in place; the start panel is left on, so the scene opens
    // with that one.
    over.SetActive(false);
}

void BuildRunner(const Assets& shared, const RunnerAssets& assets) {
    BuildCharacterList(shared.runnerCharacters);
    GameObject::Create("ScoreManager").AddComponent<_Vantrel::ScoreManager>();
    GameObject::Create("CoinManager").AddComponent<_Vantrel::CoinManager>();
    GameObject::Create("ScreenshotSharer").AddComponent<_Vantrel::ScreenshotSharer>();

    auto& hub = GameObject::Create("GameManager").AddComponent<_Vantrel::GameManager>();
    GameObject::Create("Reviews").AddComponent<Reviews>();
    hub.startPlayerPosition = {0, 0, 0};
    // Five points every five units flown.
    hub.set_DistanceGetScore(5);
    hub.set_PlusScore(5);

    auto& palette = GameObject::Create("ColorManager").AddComponent<_Vantrel::ColorManager>();
    palette.listColor = {{0.55f, 0.75f, 0.95f, 1},
                         {0.95f, 0.6f, 0.45f, 1},
                         {0.6f, 0.9f, 0.65f, 1},
                         {0.8f, 0.65f, 0.95f, 1}};
    // These are the same material objects the prefabs are painted with, so a new colour on one
    // shows on everything that shares it. Only the gold names a colour, as its mode is the one
    // that uses it.
    palette.ColorDataList = {{assets.wall, {}, _Vantrel::ColorMode::BaseOnFog},
                             {assets.obstacle, {}, _Vantrel::ColorMode::Random},
                             {assets.gold, {1, 0.84f, 0, 1}, _Vantrel::ColorMode::UseDefault}};

    GameObject& effect = GameObject::Create("CrashEffect");
    effect.set_tag("ParticleSystem");
    effect.AddComponent<engine::ParticleSystem>().duration = 0.5f;

    GameObject::Create("InputManager").AddComponent<_Vantrel::InputManager>();

    GameObject& roadObject = GameObject::Create("RoadManager");
    auto& road = roadObject.AddComponent<_Vantrel::RoadManager>();
    road.partOfRoad = assets.segment;
    road.lenghtRoad = kSegments;
    road.tunnelWidth = road.tunnelHeight = kTunnelSize;

    // The first segments stay empty of chance; the course there is set: a row of coins to the
    // right, a speed item to the left, and two blocks, one in the middle and one further on
    // to the left.
    GameObject& course = GameObject::Create("Course");
    // At 1.2 to the right a coin 0.6 wide reaches x 1.5, short of the wall at 2. The course object
    // stays at the origin, so its children's local and world positions agree.
    for (float z : {12.0f, 14.0f, 16.0f}) {
        engine::Instantiate(*assets.coin, {1.2f, 0, z}, {}, &course.transform());
    }
    GameObject& speedItem = GameObject::Create("SpeedItem", &course.transform());
    speedItem.set_tag("ItemSpeedUp");
    speedItem.transform().set_position({-1.2f, 0, 26});
    speedItem.AddComponent<engine::BoxCollider>().isTrigger = true;
    speedItem.AddComponent<_Vantrel::SpeedUptoItem>().speedUpTo = 10;
    struct Block {
        const char* name;
        Vector3 position;
    };
    // A craft 0.9 wide that steers to -1.2 for the speed item covers -1.65 to -0.75 and clears the
    // middle block, which reaches -0.5. Staying there it meets the left block 15 units later, so
    // the player has to steer again.
    for (const Block& block :
         {Block{"MiddleBlock", {0, 0, 35}}, Block{"LeftBlock", {-1.2f, 0, 50}}}) {
        GameObject& object = GameObject::Create(block.name, &course.transform());
        object.set_tag("Enemy");
        object.transform().set_position(block.position);
        object.AddComponent<engine::BoxCollider>();
        Paint(object, assets.obstacle, {1, 1, 1});
    }

    // The chosen craft, which the hub holds.
    const auto& crafts = shared.runnerCharacters.characters;
    // The check must come before the index is used, since ChosenCharacter gives 0 for an empty
    // list too.
    if (!crafts.empty()) {
        GameObject& craft = engine::Instantiate(
            *crafts[static_cast<std::size_t>(ChosenCharacter(static_cast<int>(crafts.size())))],
            hub.startPlayerPosition, {});
        hub.playerController = craft.GetComponent<_Vantrel::PlayerController>();
    }

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.set_tag("MainCamera");
    // Just above and 4 units behind the craft's starting point at the origin, looking along +z,
    // the way the course runs.
    cameraObject.transform().set_position({0, 0.8f, -4});
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<_Vantrel::CameraController>();

    GameObject& ui = GameObject::Create("RunnerHud");
    ui.AddComponent<engine::Canvas>();
    BuildHud(ui.transform());
}

}  // namespace

void AddCraftParts(GameObject& root) {
    auto& body = root.AddComponent<engine::Rigidbody>();
    // With gravity on, the craft would sink to the tunnel floor instead of holding its height.
    body.useGravity = false;
    root.AddComponent<engine::BoxCollider>().size = {0.9f, 0.5f, 1};
    root.AddComponent<_Vantrel::PlayerController>();
    root.AddComponent<_Vantrel::RotatePlayer>();
    for (const char* side : {"TrailLeft", "TrailRight"}) {
        GameObject& trail = GameObject::Create(side, &root.transform());
        // The sixth letter is the L of "TrailLeft" or the R of "TrailRight", so a name with a
        // different beginning would break the test. The trails start at the collider's rear face,
        // z -0.5, just inside its half width of 0.45.
        trail.transform().set_localPosition({side[5] == 'L' ? -0.4f : 0.4f, 0, -0.5f});
        trail.AddComponent<engine::TrailRenderer>();
    }
}

void RegisterRunner(engine::Engine& engine, const Assets& shared) {
    const RunnerAssets assets = CreateRunnerAssets(engine);
    // The assets are made once, at registration, and the scene is built from them whenever it
    // loads. Both structs are captured by value because the builder outlives this call.
    engine.RegisterScene(kRunnerScene, [shared, assets] { BuildRunner(shared, assets); });
}

}  // namespace scenes
