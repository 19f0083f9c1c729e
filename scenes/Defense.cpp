// The tower-defense level "Defense1": the level manager with its waves, two kinds of enemy, a
// path of nodes S -> A/B (in turn) -> C/D (by weight) -> the home base, area meshes on the
// nodes, and a floor whose strip of "Jump" ground only walkers cross, so flyers push over it.
// A hedge before the base has one gap, the gate: a tower there blocks the walkers, who bite it
// until it falls, while flyers push past it. Its towers are in DefenseTowers.cpp: left
// without them, the level is lost when its base falls.

#include "Assets.h"
#include "DefenseCamera.h"
#include "DefenseInterface.h"
#include "DefenseLevel.h"
#include "DefenseTowers.h"
#include "SceneNames.h"
#include "Widgets.h"

#include "Scripts/ActionGameFramework/Audio/RandomAudioSource.h"
#include "Scripts/ActionGameFramework/Health/Damager.h"
#include "Scripts/Core/Health/DamageableListener.h"
#include "Scripts/Core/Health/SimpleAlignment.h"
#include "Scripts/Core/Utilities/PoolManager.h"
#include "Scripts/Core/Utilities/Poolable.h"
#include "Scripts/Messages/SpawnDamagerNumbers.h"
#include "Scripts/TowerDefense/Agents/AttackingAgent.h"
#include "Scripts/TowerDefense/Agents/FlyingAgent.h"
#include "Scripts/TowerDefense/Agents/HomeBaseAttacker.h"
#include "Scripts/TowerDefense/Economy/LootDrop.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/PlayerHomeBase.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"
#include "Scripts/TowerDefense/MeshCreator/AreaMeshCreator.h"
#include "Scripts/TowerDefense/MeshCreator/Triangulator.h"
#include "Scripts/TowerDefense/Nodes/Node.h"
#include "_Vantrel/Scripts/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Audio.h"
#include "engine/rendering/Effects.h"
#include "engine/ui/Canvas.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace scenes {
namespace {

using TowerDefense::Agents::AgentConfiguration;
using TowerDefense::Nodes::Node;

/// The hedge's ground: an area of its own, which neither kind of enemy walks.
constexpr int kHedgeArea = 3;

struct DefenseAssets {
    Core::Health::SimpleAlignment* players;
    Core::Health::SimpleAlignment* enemies;
    AgentConfiguration* walker;
    AgentConfiguration* flyer;
    DefenseTowerAssets towers;
    DefenseInterfaceAssets interface;
    engine::AudioClip* baseAlarm;
    engine::AudioClip* baseHit;
};

/// The agent template both kinds share; `Kind` is the walking or flying agent.
template <class Kind>
void BuildAgent(engine::GameObject& root, const Core::Health::SimpleAlignment* alignment,
                engine::DamageNumber* damageNumbers, float speed, int areaMask, float health,
                int loot) {
    auto& navigation = root.AddComponent<engine::NavMeshAgent>();
    navigation.set_speed(speed);
    navigation.set_stoppingDistance(0.5f);
    navigation.set_areaMask(areaMask);
    // Kinematic, so the agent meets the nodes' triggers wherever navigation puts it.
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    root.AddComponent<engine::SphereCollider>().radius = 0.4f;
    auto& agent = root.AddComponent<Kind>();
    agent.configuration.SetMaxHealth(health);
    agent.configuration.alignment.objectReference =
        const_cast<Core::Health::SimpleAlignment*>(alignment);
    root.AddComponent<TowerDefense::Agents::HomeBaseAttacker>();
    auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
    damager.damage = 20;
    damager.alignment.objectReference = const_cast<Core::Health::SimpleAlignment*>(alignment);
    root.AddComponent<TowerDefense::Economy::LootDrop>().lootDropped = loot;
    root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 5;
    // Each hit floats its damage up from the agent.
    auto& numbers = root.AddComponent<SpawnDamagerNumbers>();
    numbers.numberTemplate = damageNumbers;
    root.AddComponent<Core::Health::DamageableListener>().damaged.AddListener(
        numbers, [](SpawnDamagerNumbers& shown, const Core::Health::HealthChangeInfo& change) {
            shown.SpawnNumber(change.absHealthDifference());
        });
}

DefenseAssets CreateDefenseAssets(engine::Engine& engine, engine::DamageNumber& damageNumbers) {
    DefenseAssets assets{};
    assets.players = &engine.CreateAsset<Core::Health::SimpleAlignment>("DefenderAlignment");
    assets.enemies = &engine.CreateAsset<Core::Health::SimpleAlignment>("EnemyAlignment");
    assets.players->opponents.emplace_back(*assets.enemies);
    assets.enemies->opponents.emplace_back(*assets.players);
    const Core::Health::SimpleAlignment* enemies = assets.enemies;
    const int walkable = 1 << engine::NavMesh::GetAreaFromName("Walkable");
    engine::DamageNumber* numbers = &damageNumbers;
    assets.towers = CreateDefenseTowerAssets(engine, *assets.players);

    engine::Prefab& bite = CreateDefenseStrike(engine, assets.towers, "WalkerBite", 10, *enemies);
    auto& walkerPrefab = engine.CreateAsset<engine::Prefab>(
        "Walker", [enemies, numbers, &bite](engine::GameObject& root) {
            BuildAgent<TowerDefense::Agents::AttackingAgent>(
                root, enemies, numbers, 3.5f, engine::NavMesh::AllAreas & ~(1 << kHedgeArea), 30,
                2);
            ArmDefenseAgent(root, bite, 2.5f);
        });
    auto& flyerPrefab = engine.CreateAsset<engine::Prefab>("Flyer", [enemies, numbers, walkable](
                                                                        engine::GameObject& root) {
        BuildAgent<TowerDefense::Agents::FlyingAgent>(root, enemies, numbers, 5, walkable, 20, 3);
    });
    assets.walker = &engine.CreateAsset<AgentConfiguration>("WalkerConfiguration");
    assets.walker->agentName = "Walker";
    assets.walker->agentDescription = "Walks the paths and fights what blocks them.";
    assets.walker->agentPrefab = walkerPrefab;
    assets.flyer = &engine.CreateAsset<AgentConfiguration>("FlyerConfiguration");
    assets.flyer->agentName = "Flyer";
    assets.flyer->agentDescription = "Flies over ground it cannot walk.";
    assets.flyer->agentPrefab = flyerPrefab;
    assets.interface = CreateDefenseInterfaceAssets(engine, *assets.towers.library);
    assets.baseAlarm = &engine.CreateAsset<engine::AudioClip>("base-alarm", 1.0f);
    assets.baseHit = &engine.CreateAsset<engine::AudioClip>("base-hit", 0.5f);
    return assets;
}

void BuildDefenseHud(const engine::Ref<TowerDefense::Level::LevelManager>& level) {
    engine::GameObject& hud = engine::GameObject::Create("DefenseHud");
    hud.AddComponent<engine::Canvas>();
    MakeText(hud.transform(), "Title", "Meadow Hold");
    PlaceOnScreen(MakeButton(hud.transform(), "Start Wave", level,
                             &TowerDefense::Level::LevelManager::BuildingCompleted)
                      .gameObject(),
                  {1800, 120}, {220, 90});
}

/// A particle system and a one-clip sound on their own object under `parent`.
std::pair<engine::ParticleSystem*, ActionGameFramework::Audio::RandomAudioSource*> MakeBaseEffect(
    engine::Transform& parent, const char* name, engine::AudioClip& clip, bool loop) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.loop = loop;
    object.AddComponent<engine::AudioSource>();
    auto& sound = object.AddComponent<ActionGameFramework::Audio::RandomAudioSource>();
    sound.clips.weightedItems = {{engine::Ref<engine::AudioClip>(clip), 1}};
    return {&particles, &sound};
}

void BuildDefense(const DefenseAssets& assets) {
    engine::GameObject::Create("_Vantrel").AddComponent<_Vantrel::GameManager>();

    // The floor: walkable ground, then a strip of "Jump" ground across every way to the base.
    AddGround("Ground", "Walkable", {10, -0.5f, 0}, {30, 1, 20});
    AddGround("Ford", "Jump", {26, -0.5f, 0}, {2, 1, 20});
    // Past the ford (x 27) to the far end (x 37), the hedge before the base: a unit-wide strip
    // of ground that no enemy walks, but for the gate, two units wide. Being ground, unlike a
    // gap, it leaves no flyer that pushes over it out of reach of the ground beside it.
    const float hedgeWest = kDefenseGate.x - 0.5f;
    const float hedgeEast = kDefenseGate.x + 0.5f;
    AddGround("BaseGround", "Walkable", {(27 + hedgeWest) / 2, -0.5f, 0}, {hedgeWest - 27, 1, 20});
    AddGround("Gate", "Walkable", {kDefenseGate.x, -0.5f, kDefenseGate.z}, {1, 1, 2});
    auto& hedge = engine::GameObject::Create("Hedge").AddComponent<engine::NavMeshSource>();
    hedge.area = kHedgeArea;
    hedge.AddBox({kDefenseGate.x, -0.5f, -5.5f}, {1, 1, 9});
    hedge.AddBox({kDefenseGate.x, -0.5f, 5.5f}, {1, 1, 9});
    AddGround("BaseYard", "Walkable", {(hedgeEast + 37) / 2, -0.5f, 0}, {37 - hedgeEast, 1, 20});

    Node& start = MakeNode("NodeS", {-2, 0, 0}, 3);
    Node& a = MakeNode("NodeA", {7, 0, -5}, 3);
    Node& b = MakeNode("NodeB", {7, 0, 5}, 3);
    Node& c = MakeNode("NodeC", {16, 0, -5}, 3);
    Node& d = MakeNode("NodeD", {16, 0, 5}, 3);
    d.weight = 3;
    Node& base = MakeNode("Base", {33, 0, 0}, 3);
    Link<TowerDefense::Nodes::FixedNodeSelector>(start, {&a, &b});
    Link<TowerDefense::Nodes::RandomNodeSelector>(a, {&c, &d});
    Link<TowerDefense::Nodes::RandomNodeSelector>(b, {&c, &d});
    Link<TowerDefense::Nodes::FixedNodeSelector>(c, {&base});
    Link<TowerDefense::Nodes::FixedNodeSelector>(d, {&base});
    auto& homeBase = base.gameObject().AddComponent<TowerDefense::Level::PlayerHomeBase>();
    homeBase.configuration.SetMaxHealth(100);
    homeBase.configuration.Init();
    homeBase.configuration.alignment.objectReference = assets.players;
    // An alarm while enemies stand at the base, a blow each time it is hurt.
    std::tie(homeBase.chargePfx, homeBase.chargeSound) =
        MakeBaseEffect(base.transform(), "BaseAlarm", *assets.baseAlarm, true);
    std::tie(homeBase.attackPfx, homeBase.attackSound) =
        MakeBaseEffect(base.transform(), "BaseBlow", *assets.baseHit, false);

    auto& pools =
        engine::GameObject::Create("PoolManager").AddComponent<Core::Utilities::PoolManager>();
    pools.poolables = {assets.walker->agentPrefab, assets.flyer->agentPrefab};

    // The waves sit beside the manager: the second is timed and lets the third start early.
    engine::GameObject& levelObject = engine::GameObject::Create("LevelManager");
    auto& waves = levelObject.AddComponent<TowerDefense::Level::WaveManager>();
    const auto instruction = [&](AgentConfiguration* kind, float delay) {
        return TowerDefense::Level::SpawnInstruction{engine::Ref<AgentConfiguration>(*kind), delay,
                                                     engine::Ref<Node>(start)};
    };
    auto& first = engine::GameObject::Create("Wave1", &levelObject.transform())
                      .AddComponent<TowerDefense::Level::Wave>();
    first.spawnInstructions = {instruction(assets.walker, 1), instruction(assets.walker, 1.5f),
                               instruction(assets.walker, 1.5f)};
    auto& second = engine::GameObject::Create("Wave2", &levelObject.transform())
                       .AddComponent<TowerDefense::Level::TimedWave>();
    second.timeToNextWave = 6;
    second.spawnInstructions = {instruction(assets.flyer, 2), instruction(assets.flyer, 0),
                                instruction(assets.walker, 2)};
    auto& third = engine::GameObject::Create("Wave3", &levelObject.transform())
                      .AddComponent<TowerDefense::Level::Wave>();
    third.spawnInstructions = {instruction(assets.walker, 1), instruction(assets.flyer, 1),
                               instruction(assets.walker, 1)};
    waves.waves = {engine::Ref<TowerDefense::Level::Wave>(first),
                   engine::Ref<TowerDefense::Level::Wave>(second),
                   engine::Ref<TowerDefense::Level::Wave>(third)};

    auto& intro = levelObject.AddComponent<TowerDefense::Level::TimedLevelIntro>();
    intro.time = 1;
    auto& level = levelObject.AddComponent<TowerDefense::Level::LevelManager>();
    level.intro = intro;
    level.startingCurrency = 20;
    level.currencyGainer.constantCurrencyAddition = 5;
    level.currencyGainer.constantCurrencyGainRate = 0.5f;
    level.homeBases = {engine::Ref<TowerDefense::Level::PlayerHomeBase>(homeBase)};
    BuildDefenseTowers(assets.towers, level, pools);

    BuildDefenseHud(engine::Ref<TowerDefense::Level::LevelManager>(level));
    BuildDefenseInterface(assets.interface, BuildDefenseCamera());
}

}  // namespace

void AddGround(const char* name, const char* area, engine::Vector3 center, engine::Vector3 size) {
    auto& source = engine::GameObject::Create(name).AddComponent<engine::NavMeshSource>();
    source.area = engine::NavMesh::GetAreaFromName(area);
    source.AddBox(center, size);
}

/// A node at `position` with a square area of side `side`, triangulated from its outline, and a
/// trigger a little larger than the area.
Node& MakeNode(const std::string& name, engine::Vector3 position, float side) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().set_position(position);
    auto& area = object.AddComponent<TowerDefense::MeshCreator::AreaMeshCreator>();
    const float h = side / 2;
    const std::vector<engine::Vector2> outline{{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    const std::vector<int> indices = TowerDefense::MeshCreator::Triangulator(outline).Triangulate();
    std::vector<TowerDefense::MeshCreator::Triangle> triangles;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto corner = [&](int index) {
            const engine::Vector2 p = outline[static_cast<std::size_t>(index)];
            return engine::Vector3{p.x, 0, p.y};
        };
        triangles.emplace_back(corner(indices[i]), corner(indices[i + 1]), corner(indices[i + 2]));
    }
    area.meshObject = TowerDefense::MeshCreator::MeshObject(std::move(triangles));
    auto& trigger = object.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {side + 1, 4, side + 1};
    auto& node = object.AddComponent<Node>();
    node.areaMesh = area;
    return node;
}

void RegisterDefense(engine::Engine& engine, const Assets& shared) {
    const DefenseAssets assets = CreateDefenseAssets(engine, *shared.damageNumbers);
    engine.RegisterScene(kDefenseScene, [assets] { BuildDefense(assets); });
}

}  // namespace scenes
