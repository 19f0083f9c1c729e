// The towers of "Defense1". Six towers: the Archer strikes one enemy at a time, the Cannon lobs
// shells that burst over an area, the Frost slows what walks past it, the Mint earns coins, the
// Rocket sends missiles that weave a moment, then home onto their enemy, and the
// Super tower's turret throws a missile high before it homes onto one enemy in range. They
// stand on a grid south of the paths or on four single spots, one of them in the gate before
// the base, where a tower blocks the walkers' way; the enemies walk on layer 0, the towers on
// kTowerLayer and the areas on kAreaLayer.

#include "DefenseTowers.h"

#include "Scripts/ActionGameFramework/Health/Damager.h"
#include "Scripts/ActionGameFramework/Projectiles/BallisticProjectile.h"
#include "Scripts/ActionGameFramework/Projectiles/LinearProjectile.h"
#include "Scripts/Core/Health/SimpleAlignment.h"
#include "Scripts/Core/Utilities/PoolManager.h"
#include "Scripts/Core/Utilities/Poolable.h"
#include "Scripts/TowerDefense/Affectors/AttackAffector.h"
#include "Scripts/TowerDefense/Affectors/CurrencyAffector.h"
#include "Scripts/TowerDefense/Affectors/SlowAffector.h"
#include "Scripts/TowerDefense/Effects/PoolableEffect.h"
#include "Scripts/TowerDefense/Effects/ProjectileEffect.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Targetting/Targetter.h"
#include "Scripts/TowerDefense/Towers/Data/TowerLevelData.h"
#include "Scripts/TowerDefense/Towers/Data/TowerLibrary.h"
#include "Scripts/TowerDefense/Towers/Placement/TowerPlacementGrid.h"
#include "Scripts/TowerDefense/Towers/Projectiles/HitComponents.h"
#include "Scripts/TowerDefense/Towers/SelfDestroyTimer.h"
#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/Towers/TowerLaunchers/Launcher.h"
#include "Scripts/TowerDefense/Towers/TowerLevel.h"
#include "Scripts/TowerDefense/UI/HUD/PlacementTile.h"

#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Effects.h"
#include "engine/rendering/Renderer.h"

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace scenes {
namespace {

using Core::Health::SimpleAlignment;
using TowerDefense::Towers::Tower;
using TowerDefense::Towers::TowerLevel;
using TowerDefense::Towers::Data::TowerLevelData;

constexpr int kEnemyLayer = 0;
constexpr int kTowerLayer = 9;
constexpr int kAreaLayer = 10;

/// Where the attacks leave a tower from.
constexpr float kFiringHeight = 2;

/// What one level costs, sells for and can take.
struct LevelPrice {
    int cost;
    int sell;
    int maxHealth;
    const char* description;
};

SimpleAlignment* Mutable(const SimpleAlignment& alignment) {
    // Alignments are data assets; scene data only hands them on.
    return const_cast<SimpleAlignment*>(&alignment);
}

/// The level data of a tower's levels, first to last ("Archer" gives "ArcherLevel1", ...). A
/// level's upgrade text says what upgrading to it brings, which is what it does; the first level
/// is bought, never upgraded to, so it has none.
std::vector<TowerLevelData*> LevelsData(engine::Engine& engine, const std::string& tower,
                                        std::initializer_list<LevelPrice> prices) {
    std::vector<TowerLevelData*> levels;
    for (const LevelPrice& price : prices) {
        auto& data =
            engine.CreateAsset<TowerLevelData>(tower + "Level" + std::to_string(levels.size() + 1));
        data.cost = price.cost;
        data.sell = price.sell;
        data.maxHealth = price.maxHealth;
        data.startingHealth = price.maxHealth;
        data.description = price.description;
        if (!levels.empty())
            data.upgradeDescription = price.description;
        levels.push_back(&data);
    }
    return levels;
}

/// A sphere trigger of `radius` with a targetter, under `parent`.
TowerDefense::Targetting::Targetter& MakeRange(engine::GameObject& parent, float radius) {
    engine::GameObject& range = engine::GameObject::Create("Range", &parent.transform());
    auto& sphere = range.AddComponent<engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = radius;
    auto& targetter = range.AddComponent<TowerDefense::Targetting::Targetter>();
    targetter.attachedCollider = sphere;
    targetter.searchRate = 0.2f;
    return targetter;
}

engine::GameObject& MakeFiringPoint(engine::GameObject& parent) {
    engine::GameObject& point = engine::GameObject::Create("FiringPoint", &parent.transform());
    point.transform().set_localPosition({0, kFiringHeight, 0});
    return point;
}

/// A level that attacks through `Launcher` with the attack template `attack`.
template <class Launcher>
void BuildAttackLevel(engine::GameObject& root, TowerLevelData& data, engine::Prefab& attack,
                      float range, float fireRate) {
    root.AddComponent<TowerLevel>().levelData = data;
    auto& affector = root.AddComponent<TowerDefense::Affectors::AttackAffector>();
    root.AddComponent<Launcher>();
    affector.projectile = attack;
    affector.fireRate = fireRate;
    affector.towerTargetter = MakeRange(root, range);
    affector.projectilePoints = {engine::Ref<engine::GameObject>(MakeFiringPoint(root))};
    affector.epicenter = root;
    affector.description = data.description;
}

/// A tower of `levels` on the defenders' side with a footprint of `cells`: a selection box on
/// the tower layer and a carve in the navigation mesh where it stands.
engine::Prefab& MakeTower(engine::Engine& engine, const std::string& name,
                          std::vector<engine::Ref<engine::Prefab>> levels,
                          Core::Utilities::IntVector2 cells, const SimpleAlignment& defenders) {
    SimpleAlignment* alignment = Mutable(defenders);
    return engine.CreateAsset<engine::Prefab>(
        name + "Tower", [name, levels, cells, alignment](engine::GameObject& root) {
            root.set_layer(kTowerLayer);
            auto& tower = root.AddComponent<Tower>();
            tower.towerName = name;
            tower.levels = levels;
            tower.dimensions = cells;
            tower.enemyLayerMask.value = 1 << kEnemyLayer;
            tower.configuration.alignment.objectReference = alignment;
            // A trigger, so the tower's own shells fly out of it; the carve takes the whole
            // footprint, so a tower in a narrow way blocks it.
            const engine::Vector3 footprint{static_cast<float>(cells.x) * kDefenseCellSize, 2,
                                            static_cast<float>(cells.y) * kDefenseCellSize};
            auto& box = root.AddComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = footprint;
            box.center = {0, 1, 0};
            auto& carve = root.AddComponent<engine::NavMeshObstacle>();
            carve.shape = engine::NavMeshObstacleShape::Box;
            carve.size = footprint;
            carve.center = {0, 1, 0};
        });
}

/// A pooled effect of `seconds`: its particles and trail switch on when it is used and off
/// when it goes back, which its timer does. One of 0 seconds has no timer: what uses it gives
/// it back.
engine::Prefab& MakeEffect(engine::Engine& engine, const std::string& name, float seconds,
                           bool trail) {
    return engine.CreateAsset<engine::Prefab>(name, [seconds, trail](engine::GameObject& root) {
        root.AddComponent<engine::ParticleSystem>().rateOverTime = 20;
        if (trail)
            root.AddComponent<engine::TrailRenderer>().time = seconds;
        root.AddComponent<TowerDefense::Effects::PoolableEffect>().initialPoolCapacity = 4;
        if (seconds > 0)
            root.AddComponent<TowerDefense::Towers::SelfDestroyTimer>().time = seconds;
    });
}

struct Attacks {
    engine::Prefab* bolt;
    engine::Prefab* heavyBolt;
    engine::Prefab* shell;
    engine::Prefab* heavyShell;
    engine::Prefab* missile;
    engine::Prefab* heavyMissile;
    engine::Prefab* superMissile;
};

/// A hitscan attack: it strikes its enemy a moment after it is sent.
engine::Prefab& MakeBolt(engine::Engine& engine, const std::string& name, float damage,
                         const SimpleAlignment& defenders, engine::Prefab& spark) {
    SimpleAlignment* alignment = Mutable(defenders);
    return engine.CreateAsset<engine::Prefab>(
        name,
        [damage, alignment, spark = engine::Ref<engine::Prefab>(spark)](engine::GameObject& root) {
            auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
            damager.damage = damage;
            damager.alignment.objectReference = alignment;
            damager.collisionParticles = spark;
            root.AddComponent<TowerDefense::Towers::Projectiles::HitscanAttack>().delay = 0.1f;
            root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 6;
        });
}

/// A shell on an arc that bursts over `radius` where it lands, a smoke trail following it.
engine::Prefab& MakeShell(engine::Engine& engine, const std::string& name, float splash,
                          float radius, const SimpleAlignment& defenders, engine::Prefab& smoke) {
    SimpleAlignment* alignment = Mutable(defenders);
    return engine.CreateAsset<engine::Prefab>(
        name, [splash, radius, alignment,
               smoke = engine::Ref<engine::Prefab>(smoke)](engine::GameObject& root) {
            auto& body = root.AddComponent<engine::Rigidbody>();
            body.useGravity = true;
            root.AddComponent<engine::SphereCollider>().radius = 0.25f;
            auto& shell =
                root.AddComponent<ActionGameFramework::Projectiles::BallisticProjectile>();
            shell.fireMode = ActionGameFramework::Projectiles::BallisticFireMode::UseLaunchSpeed;
            shell.arcPreference = ActionGameFramework::Projectiles::BallisticArcHeight::UseLow;
            shell.startSpeed = 14;
            auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
            damager.alignment.objectReference = alignment;
            auto& burst = root.AddComponent<TowerDefense::Towers::Projectiles::SplashDamager>();
            burst.damageAmount = splash;
            burst.attackRange = radius;
            burst.mask.value = 1 << kEnemyLayer;
            burst.alignment.objectReference = alignment;
            root.AddComponent<TowerDefense::Towers::Projectiles::ContactDestroyer>();
            root.AddComponent<TowerDefense::Effects::ProjectileEffect>().effectPrefab = smoke;
            root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 4;
        });
}

/// A missile of kind `Missile` (homing or weaving) that bursts where it meets something,
/// hurting what stands within a unit, a trail following it. Its timer gives back one that lost
/// its enemy and flies on.
template <class Missile>
engine::Prefab& MakeMissile(engine::Engine& engine, const std::string& name, float burst,
                            float speed, float acceleration, const SimpleAlignment& defenders,
                            engine::Prefab& trail) {
    SimpleAlignment* alignment = Mutable(defenders);
    return engine.CreateAsset<engine::Prefab>(name, [burst, speed, acceleration, alignment,
                                                     trail = engine::Ref<engine::Prefab>(trail)](
                                                        engine::GameObject& root) {
        root.AddComponent<engine::Rigidbody>().useGravity = false;
        root.AddComponent<engine::SphereCollider>().radius = 0.2f;
        auto& missile = root.AddComponent<Missile>();
        missile.startSpeed = speed;
        missile.acceleration = acceleration;
        missile.leadTarget = true;
        if constexpr (std::is_same_v<Missile,
                                     ActionGameFramework::Projectiles::WobblingHomingProjectile>) {
            // A short, gentle weave, so it still finds its enemy before the ground.
            missile.wobbleTimeRange = {0.3f, 0.6f};
            missile.wobbleMagnitude = 2;
        }
        root.AddComponent<ActionGameFramework::Health::Damager>().alignment.objectReference =
            alignment;
        auto& splash = root.AddComponent<TowerDefense::Towers::Projectiles::SplashDamager>();
        splash.damageAmount = burst;
        splash.attackRange = 1;
        splash.mask.value = 1 << kEnemyLayer;
        splash.alignment.objectReference = alignment;
        root.AddComponent<TowerDefense::Towers::Projectiles::ContactDestroyer>();
        root.AddComponent<TowerDefense::Effects::ProjectileEffect>().effectPrefab = trail;
        root.AddComponent<TowerDefense::Towers::SelfDestroyTimer>().time = 4;
        root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 4;
    });
}

/// A level whose turret turns towards its enemy and whose launcher throws a missile, from the
/// turret's forward direction raised steeply, at one enemy in range drawn at random each volley.
void BuildSuperLevel(engine::GameObject& root, TowerLevelData& data, engine::Prefab& attack,
                     float range, float fireRate) {
    BuildAttackLevel<TowerDefense::Towers::TowerLaunchers::SuperTowerLauncher>(root, data, attack,
                                                                               range, fireRate);
    auto& affector = *root.GetComponent<TowerDefense::Affectors::AttackAffector>();
    affector.isMultiAttack = true;
    engine::GameObject& turret = engine::GameObject::Create("Turret", &root.transform());
    turret.transform().set_localPosition({0, kFiringHeight, 0});
    affector.towerTargetter->turret = engine::Ref<engine::GameObject>(turret);
    affector.towerTargetter->onlyYTurretRotation = true;
}

/// A level that slows every enemy in `range` to `factor` of its speed, a chill from the pools
/// on each enemy it slows and a puff of frost as one comes in.
void BuildFrostLevel(engine::GameObject& root, TowerLevelData& data, float range, float factor,
                     engine::Prefab& chill) {
    root.AddComponent<TowerLevel>().levelData = data;
    auto& slow = root.AddComponent<TowerDefense::Affectors::SlowAffector>();
    slow.slowFactor = factor;
    slow.towerTargetter = MakeRange(root, range);
    slow.description = data.description;
    slow.slowFxPrefab = chill;
    slow.enterParticleSystem = engine::GameObject::Create("FrostPuff", &root.transform())
                                   .AddComponent<engine::ParticleSystem>();
}

/// A level that earns `coins` every `seconds` while the waves run.
void BuildMintLevel(engine::GameObject& root, TowerLevelData& data, int coins, float seconds) {
    root.AddComponent<TowerLevel>().levelData = data;
    auto& mint = root.AddComponent<TowerDefense::Affectors::CurrencyAffector>();
    mint.currencyGainer.constantCurrencyAddition = coins;
    mint.currencyGainer.constantCurrencyGainRate = 1 / seconds;
    mint.description = data.description;
}

template <class Build>
engine::Ref<engine::Prefab> Level(engine::Engine& engine, const std::string& name, Build build) {
    return engine::Ref<engine::Prefab>(engine.CreateAsset<engine::Prefab>(name, std::move(build)));
}

/// A level template that attacks through `Launcher` with `attack`.
template <class Launcher>
engine::Ref<engine::Prefab> AttackLevel(engine::Engine& engine, const std::string& name,
                                        TowerLevelData& data, engine::Prefab& attack, float range,
                                        float fireRate) {
    return Level(engine, name, [&data, &attack, range, fireRate](engine::GameObject& root) {
        BuildAttackLevel<Launcher>(root, data, attack, range, fireRate);
    });
}

engine::Prefab& MakeTile(engine::Engine& engine) {
    auto& free = engine.CreateAsset<engine::Material>("TileFree");
    free.color = {0.4f, 0.8f, 0.4f, 1};
    auto& taken = engine.CreateAsset<engine::Material>("TileTaken");
    taken.color = {0.8f, 0.3f, 0.3f, 1};
    return engine.CreateAsset<engine::Prefab>(
        "PlacementTile", [&free, &taken](engine::GameObject& root) {
            auto& renderer = root.AddComponent<engine::Renderer>();
            auto& tile = root.AddComponent<TowerDefense::UI::HUD::PlacementTile>();
            tile.tileRenderer = renderer;
            tile.emptyMaterial = free;
            tile.filledMaterial = taken;
        });
}

engine::Ref<engine::Prefab> ArcherTower(engine::Engine& engine, const SimpleAlignment& defenders,
                                        const Attacks& attacks) {
    const auto levels = LevelsData(engine, "Archer",
                                   {{20, 10, 60, "Strikes one enemy at a time."},
                                    {15, 25, 80, "Strikes harder and faster."},
                                    {25, 40, 100, "Strikes hardest and farther."}});
    auto& l1 = *levels[0];
    auto& l2 = *levels[1];
    auto& l3 = *levels[2];
    Attacks a = attacks;
    using TowerDefense::Towers::TowerLaunchers::HitscanLauncher;
    return engine::Ref<engine::Prefab>(
        MakeTower(engine, "Archer",
                  {AttackLevel<HitscanLauncher>(engine, "Archer1", l1, *a.bolt, 6, 1.5f),
                   AttackLevel<HitscanLauncher>(engine, "Archer2", l2, *a.bolt, 6.5f, 2.5f),
                   AttackLevel<HitscanLauncher>(engine, "Archer3", l3, *a.heavyBolt, 7, 2.5f)},
                  {1, 1}, defenders));
}

engine::Ref<engine::Prefab> CannonTower(engine::Engine& engine, const SimpleAlignment& defenders,
                                        const Attacks& attacks) {
    const auto levels = LevelsData(engine, "Cannon",
                                   {{30, 15, 80, "Shells that burst over an area."},
                                    {30, 40, 100, "Bigger shells, wider bursts."}});
    auto& l1 = *levels[0];
    auto& l2 = *levels[1];
    Attacks a = attacks;
    using TowerDefense::Towers::TowerLaunchers::BallisticLauncher;
    return engine::Ref<engine::Prefab>(
        MakeTower(engine, "Cannon",
                  {AttackLevel<BallisticLauncher>(engine, "Cannon1", l1, *a.shell, 8, 0.8f),
                   AttackLevel<BallisticLauncher>(engine, "Cannon2", l2, *a.heavyShell, 9, 1)},
                  {2, 1}, defenders));
}

engine::Ref<engine::Prefab> FrostTower(engine::Engine& engine, const SimpleAlignment& defenders,
                                       engine::Prefab& chill) {
    const auto levels = LevelsData(
        engine, "Frost",
        {{15, 8, 50, "Slows what passes to 60%."}, {20, 20, 70, "Slows what passes to 40%."}});
    auto& l1 = *levels[0];
    auto& l2 = *levels[1];
    return engine::Ref<engine::Prefab>(
        MakeTower(engine, "Frost",
                  {Level(engine, "Frost1",
                         [&l1, &chill](engine::GameObject& root) {
                             BuildFrostLevel(root, l1, 4.5f, 0.6f, chill);
                         }),
                   Level(engine, "Frost2",
                         [&l2, &chill](engine::GameObject& root) {
                             BuildFrostLevel(root, l2, 5.5f, 0.4f, chill);
                         })},
                  {1, 1}, defenders));
}

engine::Ref<engine::Prefab> MintTower(engine::Engine& engine, const SimpleAlignment& defenders) {
    const auto levels = LevelsData(engine, "Mint",
                                   {{10, 5, 40, "Earns 3 coins every 2 seconds."},
                                    {25, 20, 50, "Earns 5 coins every 2 seconds."}});
    auto& l1 = *levels[0];
    auto& l2 = *levels[1];
    return engine::Ref<engine::Prefab>(
        MakeTower(engine, "Mint",
                  {Level(engine, "Mint1",
                         [&l1](engine::GameObject& root) { BuildMintLevel(root, l1, 3, 2); }),
                   Level(engine, "Mint2",
                         [&l2](engine::GameObject& root) { BuildMintLevel(root, l2, 5, 2); })},
                  {1, 1}, defenders));
}

engine::Ref<engine::Prefab> RocketTower(engine::Engine& engine, const SimpleAlignment& defenders,
                                        const Attacks& attacks) {
    const auto levels = LevelsData(engine, "Rocket",
                                   {{25, 12, 70, "Missiles that weave, then home onto one enemy."},
                                    {25, 30, 90, "Heavier weaving missiles, from farther."}});
    auto& l1 = *levels[0];
    auto& l2 = *levels[1];
    using TowerDefense::Towers::TowerLaunchers::HomingLauncher;
    return engine::Ref<engine::Prefab>(MakeTower(
        engine, "Rocket",
        {AttackLevel<HomingLauncher>(engine, "Rocket1", l1, *attacks.missile, 7, 1),
         AttackLevel<HomingLauncher>(engine, "Rocket2", l2, *attacks.heavyMissile, 7.5f, 1.2f)},
        {1, 1}, defenders));
}

engine::Ref<engine::Prefab> SuperTower(engine::Engine& engine, const SimpleAlignment& defenders,
                                       const Attacks& attacks) {
    auto& l1 = *LevelsData(engine, "Super",
                           {{35, 15, 120, "Throws a missile high onto any enemy in range."}})[0];
    engine::Prefab& missile = *attacks.superMissile;
    const auto level = [&l1, &missile](engine::GameObject& root) {
        BuildSuperLevel(root, l1, missile, 9, 0.8f);
    };
    return engine::Ref<engine::Prefab>(
        MakeTower(engine, "Super", {Level(engine, "Super1", level)}, {1, 1}, defenders));
}

void MakeSpot(const std::string& name, engine::Vector3 position, const engine::Prefab& tile) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.set_layer(kAreaLayer);
    object.transform().set_position(position);
    object.AddComponent<engine::BoxCollider>().size = {2, 0, 2};
    object.AddComponent<TowerDefense::Towers::Placement::SingleTowerPlacementArea>()
        .placementTilePrefabMobile =
        engine::Ref<engine::Prefab>(const_cast<engine::Prefab*>(&tile));
}

}  // namespace

DefenseTowerAssets CreateDefenseTowerAssets(engine::Engine& engine, SimpleAlignment& defenders) {
    DefenseTowerAssets assets;
    engine::Prefab& spark = MakeEffect(engine, "BoltSpark", 0.3f, false);
    engine::Prefab& smoke = MakeEffect(engine, "ShellSmoke", 0.6f, true);
    engine::Prefab& exhaust = MakeEffect(engine, "MissileTrail", 0.4f, true);
    // The chill stays on its enemy until the slow lets go.
    engine::Prefab& chill = MakeEffect(engine, "FrostChill", 0, false);
    using ActionGameFramework::Projectiles::HomingLinearProjectile;
    using ActionGameFramework::Projectiles::WobblingHomingProjectile;
    const Attacks attacks{
        &MakeBolt(engine, "ArcherBolt", 10, defenders, spark),
        &MakeBolt(engine, "ArcherHeavyBolt", 16, defenders, spark),
        &MakeShell(engine, "CannonShell", 15, 2, defenders, smoke),
        &MakeShell(engine, "CannonHeavyShell", 25, 2.5f, defenders, smoke),
        &MakeMissile<WobblingHomingProjectile>(engine, "RocketMissile", 12, 9, 3, defenders,
                                               exhaust),
        &MakeMissile<WobblingHomingProjectile>(engine, "RocketHeavyMissile", 18, 9, 3, defenders,
                                               exhaust),
        &MakeMissile<HomingLinearProjectile>(engine, "SuperMissile", 30, 6, 8, defenders, exhaust)};
    assets.pooled = {spark,
                     smoke,
                     exhaust,
                     chill,
                     *attacks.bolt,
                     *attacks.heavyBolt,
                     *attacks.shell,
                     *attacks.heavyShell,
                     *attacks.missile,
                     *attacks.heavyMissile,
                     *attacks.superMissile};
    assets.library = &engine.CreateAsset<TowerDefense::Towers::Data::TowerLibrary>("MeadowTowers");
    assets.library->configurations = {
        ArcherTower(engine, defenders, attacks), CannonTower(engine, defenders, attacks),
        FrostTower(engine, defenders, chill),    MintTower(engine, defenders),
        RocketTower(engine, defenders, attacks), SuperTower(engine, defenders, attacks)};
    assets.library->OnAfterDeserialize();
    assets.tile = &MakeTile(engine);
    assets.spark = &spark;
    return assets;
}

engine::Prefab& CreateDefenseStrike(engine::Engine& engine, DefenseTowerAssets& assets,
                                    const std::string& name, float damage,
                                    const SimpleAlignment& alignment) {
    engine::Prefab& strike = MakeBolt(engine, name, damage, alignment, *assets.spark);
    assets.pooled.emplace_back(strike);
    return strike;
}

void ArmDefenseAgent(engine::GameObject& agent, engine::Prefab& strike, float reach) {
    auto& affector = agent.AddComponent<TowerDefense::Affectors::AttackAffector>();
    agent.AddComponent<TowerDefense::Towers::TowerLaunchers::HitscanLauncher>();
    affector.projectile = strike;
    affector.fireRate = 1;
    affector.towerTargetter = MakeRange(agent, reach);
    // Off the layers the pointer's rays and the bursts' gathers look at.
    affector.towerTargetter->gameObject().set_layer(
        engine::LayerMask::NameToLayer("Ignore Raycast"));
    engine::GameObject& point = engine::GameObject::Create("FiringPoint", &agent.transform());
    point.transform().set_localPosition({0, 1, 0});
    affector.projectilePoints = {engine::Ref<engine::GameObject>(point)};
    affector.epicenter = agent;
}

void BuildDefenseTowers(const DefenseTowerAssets& assets, TowerDefense::Level::LevelManager& level,
                        Core::Utilities::PoolManager& pools) {
    // What the shells land on when they miss: the level's scenery.
    engine::GameObject& floor = engine::GameObject::Create("Floor");
    auto& box = floor.AddComponent<engine::BoxCollider>();
    box.center = {16, -0.5f, 0};
    box.size = {44, 1, 20};
    level.environmentColliders.emplace_back(box);
    level.towerLibrary = *assets.library;
    pools.poolables.insert(pools.poolables.end(), assets.pooled.begin(), assets.pooled.end());

    // Two rows of six cells south of the paths, and four spots: one where the paths fork, one
    // north of them, one by the base, within an Archer's reach of both ways into it, and one in
    // the gate before it.
    engine::GameObject& gridObject = engine::GameObject::Create("TowerGrid");
    gridObject.set_layer(kAreaLayer);
    gridObject.transform().set_position({3, 0, -10});
    gridObject.AddComponent<engine::BoxCollider>();
    auto& grid = gridObject.AddComponent<TowerDefense::Towers::Placement::TowerPlacementGrid>();
    grid.dimensions = {6, 2};
    grid.gridSize = kDefenseCellSize;
    grid.placementTilePrefabMobile = *assets.tile;
    MakeSpot("SpotFork", {3.5f, 0, 0}, *assets.tile);
    MakeSpot("SpotNorth", {18, 0, 8.5f}, *assets.tile);
    MakeSpot("SpotBase", {29, 0, -3}, *assets.tile);
    MakeSpot("SpotGate", kDefenseGate, *assets.tile);
}

}  // namespace scenes
