/*
 * Builds a small runner scene in code and gives tests short ways to start and inspect it. SetUp
 * makes the shared assets and prefabs, LoadWorld places the services, road, optional craft and
 * optional camera according to WorldOptions, and Play moves the hub on from Prepare. The order
 * matters: tuning goes into `tuneHub` before LoadWorld, and the accessors work on singletons that
 * exist once the world is loaded. Clip names gather in `plays` from SetUp on, so sounds made
 * during loading are recorded too.
 */
#pragma once
// A small runner world for tests: a hub, the stores, a road of plain segments with one
// obstacle and one coin template, and a craft with a body one unit wide and high.

#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Runner/CameraController.h"
#include "_Vantrel/Scripts/Runner/CoinManager.h"
#include "_Vantrel/Scripts/Runner/InputManager.h"
#include "_Vantrel/Scripts/Runner/PlayerController.h"
#include "_Vantrel/Scripts/Runner/RoadManager.h"
#include "_Vantrel/Scripts/Runner/ScoreManager.h"
#include "_Vantrel/Scripts/Runner/TunnelItems.h"

#include "_Vantrel/Scripts/Runner/Character.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Audio.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Effects.h"
#include "engine/rendering/Renderer.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

namespace runnertest {

using _Vantrel::GameManager;
using _Vantrel::GameState;
using engine::GameObject;
using engine::Prefab;
using engine::Ref;
using engine::Vector3;

// Chooses what LoadWorld puts in the scene. The defaults give a craft, no camera and a road length
// of 0, enough for steering tests that need no floor.
struct WorldOptions {
    // Passed to the road manager as its length.
    int segments = 0;
    float coinFrequency = 0.1f;
    bool craft = true;
    bool camera = false;
};

// Base fixture for the runner tests. It holds the assets that the prefab builders share, so a test
// can compare what it finds in the scene with these pointers.
class RunnerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // A static flag outlives a single test, so it is reset here to keep one test's restart
        // from reaching the next.
        GameManager::isRestart = false;
        coinClip = &engine.CreateAsset<engine::AudioClip>("coin", 0.3f);
        m_Played = engine::AudioSource::played.Subscribe(
            [this](const engine::AudioPlay& play) { plays.push_back(play.clip->name()); });
        tunnelMaterial = &engine.CreateAsset<engine::Material>("Tunnel");
        // The coin and the obstacle are created before the segment, whose builder reads both
        // pointers through `this`. They are set whenever that builder runs.
        coin = &engine.CreateAsset<Prefab>("Coin", [](GameObject& root) {
            root.set_name("Coin");
            root.set_tag("Gold");
            // A trigger reports contact without pushing back, so a craft can pass through a coin.
            // The obstacle's box below is left solid.
            root.AddComponent<engine::SphereCollider>().isTrigger = true;
            root.AddComponent<_Vantrel::CoinController>();
        });
        obstacle = &engine.CreateAsset<Prefab>("Block", [](GameObject& root) {
            root.set_tag("Enemy");
            root.AddComponent<engine::BoxCollider>().size = {0.8f, 0.8f, 0.8f};
            root.AddComponent<_Vantrel::ObstacleContrller>();
        });
        segment = &engine.CreateAsset<Prefab>("Segment", [this](GameObject& root) {
            // The plane has to stay the first child: Contents finds the floor with GetChild(0).
            // Creating a wall before it would make Contents look inside that wall.
            auto& plane = GameObject::Create("Plane", &root.transform());
            auto& floor = plane.AddComponent<_Vantrel::PlaneController>();
            floor.coin = coin;
            floor.listEnemys = {obstacle};
            auto& part = root.AddComponent<_Vantrel::PartOfRoadManager>();
            // Pairs a wall's name with the address of the field that refers to it, so one loop
            // body creates the four objects and fills the four references.
            for (auto [name, wall] :
                 {std::pair{"Left", &part.left}, std::pair{"Right", &part.right},
                  std::pair{"Top", &part.top}, std::pair{"Bot", &part.bot}}) {
                auto& object = GameObject::Create(name, &root.transform());
                *wall = Ref<GameObject>(object);
            }
            auto& shader = root.AddComponent<engine::Renderer>();
            // Segments refer to the one `tunnelMaterial` asset, which lets a test look at the
            // material through the fixture's pointer.
            shader.sharedMaterials = {Ref(*tunnelMaterial)};
            root.AddComponent<_Vantrel::SetShaderForPartRoad>();
        });
    }

    /// Loads the world and runs its first frame; the hub stays in Prepare.
    void LoadWorld(WorldOptions options) {
        LoadScene("Runner", [this, options] {
            auto& hub = GameObject::Create("GameManager").AddComponent<GameManager>();
            hub.coinFrequency = options.coinFrequency;
            // Runs after coinFrequency is set, so a tuning function can override the value from
            // the options. An empty function is skipped.
            if (tuneHub)
                tuneHub(hub);
            auto& sound = GameObject::Create("SoundManager");
            auto& service = sound.AddComponent<_Vantrel::SoundManager>();
            service.sfxSource = GameObject::Create("Effects", &sound.transform())
                                    .AddComponent<engine::AudioSource>();
            service.coin.clip = coinClip;
            GameObject::Create("ScoreManager").AddComponent<_Vantrel::ScoreManager>();
            GameObject::Create("CoinManager").AddComponent<_Vantrel::CoinManager>();
            GameObject::Create("InputManager").AddComponent<_Vantrel::InputManager>();
            auto& effect = GameObject::Create("Crash");
            effect.set_tag("ParticleSystem");
            effect.AddComponent<engine::ParticleSystem>();
            auto& roadObject = GameObject::Create("RoadManager");
            auto& road = roadObject.AddComponent<_Vantrel::RoadManager>();
            // The prefab and the length are set while the scene is being built, before LoadWorld's
            // first frame.
            road.partOfRoad = segment;
            road.lenghtRoad = options.segments;
            if (options.craft) {
                // The craft stands at the origin with its body and trail as children. Gravity is
                // off, so it does not fall in a world without a floor.
                auto& craft = GameObject::Create("Craft");
                auto& body = GameObject::Create("Body", &craft.transform());
                body.AddComponent<engine::Renderer>();
                auto& trail = GameObject::Create("Trail", &craft.transform());
                trail.AddComponent<engine::TrailRenderer>();
                craft.AddComponent<engine::Rigidbody>().useGravity = false;
                craft.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
                auto& character = craft.AddComponent<_Vantrel::Character>();
                character.charColor = {1, 0, 0, 1};
                // The hub learns of the craft here and nowhere else in this fixture. With `craft`
                // false the reference stays empty, and craft() must not be called until a test
                // assigns one.
                hub.playerController = craft.AddComponent<_Vantrel::PlayerController>();
            }
            if (options.camera) {
                auto& camera = GameObject::Create("Main Camera");
                camera.set_tag("MainCamera");
                camera.AddComponent<engine::Camera>();
                // With the craft at the origin, this position is also the camera's starting offset
                // from it: (0, 1, -4).
                camera.transform().set_position({0, 1, -4});
                camera.AddComponent<_Vantrel::CameraController>();
            }
        });
    }

    /// Starts play: Playing from the end of this frame.
    void Play() {
        // StartGame alone is not enough: the frame that follows completes the change to Playing.
        GameManager::Instance()->StartGame();
        Frames(1);
    }

    GameManager& hub() { return *GameManager::Instance(); }
    _Vantrel::PlayerController& craft() { return *hub().playerController; }
    _Vantrel::RoadManager& road() { return *_Vantrel::RoadManager::Instance(); }

    /// The road's segments, in order.
    std::vector<GameObject*> Segments() {
        // Takes the road object's direct children in sibling order. Unlike Contents, it does not
        // filter out objects that are no longer alive.
        std::vector<GameObject*> found;
        engine::Transform& root = road().transform();
        for (int i = 0; i < root.childCount(); ++i)
            found.push_back(&root.GetChild(i).gameObject());
        return found;
    }

    /// What lies on a segment's floor (alive children only).
    static std::vector<GameObject*> Contents(GameObject& segment) {
        // A destroyed object can remain a child for a while, so alive() is checked to leave out
        // coins or obstacles that are already gone.
        std::vector<GameObject*> found;
        engine::Transform& plane = segment.transform().GetChild(0);
        for (int i = 0; i < plane.childCount(); ++i) {
            if (plane.GetChild(i).gameObject().alive())
                found.push_back(&plane.GetChild(i).gameObject());
        }
        return found;
    }

    /// The clips played, in order.
    std::vector<std::string> plays;
    engine::AudioClip* coinClip = nullptr;
    /// Sets the hub's tuning before the world starts.
    std::function<void(GameManager&)> tuneHub;
    engine::Material* tunnelMaterial = nullptr;
    Prefab* coin = nullptr;
    Prefab* obstacle = nullptr;
    Prefab* segment = nullptr;

private:
    // Declared after `plays`, so it is destroyed first and its callback cannot outlive the vector
    // it appends to.
    engine::Subscription m_Played;
};

}  // namespace runnertest
