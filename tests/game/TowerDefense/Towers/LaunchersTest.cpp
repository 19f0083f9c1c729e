// Each launcher against a moving target through the real physics step, and the components that
// finish an attack: the hitscan strike, the splash and the return to the pool.

#include "Scripts/ActionGameFramework/Health/DamageCollider.h"
#include "Scripts/ActionGameFramework/Health/Damager.h"
#include "Scripts/ActionGameFramework/Projectiles/BallisticProjectile.h"
#include "Scripts/ActionGameFramework/Projectiles/LinearProjectile.h"
#include "Scripts/Core/Utilities/Poolable.h"
#include "Scripts/TowerDefense/Affectors/AttackAffector.h"
#include "Scripts/TowerDefense/Towers/Projectiles/HitComponents.h"
#include "Scripts/TowerDefense/Towers/TowerLaunchers/Launcher.h"

#include "game/support/WeaponsFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using ActionGameFramework::Projectiles::BallisticFireMode;
using ActionGameFramework::Projectiles::BallisticProjectile;
using ActionGameFramework::Projectiles::HomingLinearProjectile;
using engine::Vector3;
using namespace TowerDefense::Towers::TowerLaunchers;
using TowerDefense::Towers::Projectiles::HitscanAttack;
using TowerDefense::Towers::Projectiles::SplashDamager;

/// A launching tower at the origin with a firing point 1 up, a floor the level lists as its
/// scenery, and attack templates of every kind, each dealing 10 for the defenders.
class LaunchersTest : public testsupport::WeaponsFixture {
protected:
    void Build() override {
        engine::GameObject& floor = engine::GameObject::Create("Floor");
        floor.transform().set_position({0, -0.5f, 0});
        // The box is 1 high and centred at y = -0.5, so its top surface lies at y = 0.
        ground = &floor.AddComponent<engine::BoxCollider>();
        ground->size = {80, 1, 80};

        tower = &engine::GameObject::Create("Tower");
        // The tower stays at the origin, so the local positions of both firing points are also
        // their world positions. They differ in z alone, 0 against 1, which later tells which one
        // fired.
        muzzle = &engine::GameObject::Create("Muzzle", &tower->transform());
        muzzle->transform().set_localPosition({0, 1, 0});
        second = &engine::GameObject::Create("Second muzzle", &tower->transform());
        second->transform().set_localPosition({0, 1, 1});

        missile = &Template("Missile", [](engine::GameObject& root) {
            root.AddComponent<HomingLinearProjectile>().startSpeed = 15;
        });
        shell = &Template("Shell", [](engine::GameObject& root) {
            auto& projectile = root.AddComponent<BallisticProjectile>();
            projectile.startSpeed = 14;
            // Of the two arcs that can reach a target at a given speed, the shell takes the
            // flatter one, which also arrives sooner.
            projectile.arcPreference = ActionGameFramework::Projectiles::BallisticArcHeight::UseLow;
            auto& splash = root.AddComponent<SplashDamager>();
            splash.attackRange = 1.5f;
            splash.damageAmount = 20;
        });
        strike = &Template("Strike", [](engine::GameObject& root) {
            root.AddComponent<HitscanAttack>().delay = 0.3f;
        });
        // Has the common parts but no projectile, for the test in which the launchers are given a
        // template they cannot fire.
        dud = &Template("Dud", [](engine::GameObject&) {});
    }

    // The base set-up runs first, because it provides the level and the floor that are used here.
    void SetUp() override {
        WeaponsFixture::SetUp();
        level().environmentColliders = {*ground};
    }

    /// A poolable attack template: a small sphere on a dynamic body without gravity (the shell
    /// adds it), a damager and a contact destroyer, and whatever `more` adds.
    engine::Prefab& Template(const char* name, std::function<void(engine::GameObject&)> more) {
        // `more` is copied into the builder, as the asset may outlive the call that passes it in.
        return engine.CreateAsset<engine::Prefab>(name, [this, more](engine::GameObject& root) {
            auto& body = root.AddComponent<engine::Rigidbody>();
            body.useGravity = false;
            root.AddComponent<engine::SphereCollider>().radius = 0.2f;
            auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
            damager.damage = 10;
            damager.alignment.objectReference = &defenders;
            more(root);
            // Asked after `more` has run, since before that the projectile would not be there to
            // find. The missile and the strike stay weightless.
            if (root.GetComponent<BallisticProjectile>())
                body.useGravity = true;
            root.AddComponent<TowerDefense::Towers::Projectiles::ContactDestroyer>();
            root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 2;
        });
    }

    Targetable& MakeEnemy(const char* name, Vector3 position, Vector3 velocity = {}) {
        Targetable& enemy = MakeTarget(name, position, &enemies, velocity);
        // The collider is what lets a projectile's contact reach the enemy's health.
        enemy.gameObject().AddComponent<ActionGameFramework::Health::DamageCollider>();
        return enemy;
    }

    /// Writes down what the launchers send off, by kind, and where each attack starts.
    void Launches() {
        // The event is static, so one subscription hears all launchers, whichever one a test adds
        // to the tower. The start position is read during the event, before a frame can move the
        // attack.
        subscription = Launcher::attackLaunched.Subscribe(
            [this](Launcher&, const char* kind, engine::GameObject& attack) {
                launched.push_back(kind);
                starts.push_back(attack.transform().position());
            });
    }

    // Targets begin with 100 health, so any loss at all counts as a hit.
    bool Damaged(const Targetable& enemy) const {
        return enemy.configuration.currentHealth() < 100;
    }

    engine::BoxCollider* ground = nullptr;
    engine::GameObject* tower = nullptr;
    engine::GameObject* muzzle = nullptr;
    engine::GameObject* second = nullptr;
    engine::Prefab* missile = nullptr;
    engine::Prefab* shell = nullptr;
    engine::Prefab* strike = nullptr;
    engine::Prefab* dud = nullptr;
    // Kept in the fixture, so that recording goes on after Launches returns and ends with the
    // test.
    engine::Subscription subscription;
    std::vector<std::string> launched;
    std::vector<Vector3> starts;
};

TEST_F(LaunchersTest, AHomingMissileCatchesAMovingEnemyAndGoesBackToItsPool) {
    Launches();
    Targetable& enemy = MakeEnemy("Runner", {10, 0.5f, -3}, {0, 0, 3});
    Frames(2);  // its velocity measured
    auto& launcher = tower->AddComponent<HomingLauncher>();
    launcher.Launch(enemy, *missile, {*muzzle});
    ASSERT_THAT(launched, testing::ElementsAre("homing"));
    // Looked up while the missile is in flight. After the hit it is inactive in its pool, so its
    // address is needed to check that.
    auto* flying = engine::FindObjectOfType<HomingLinearProjectile>();
    ASSERT_NE(flying, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Damaged(enemy); }, 3));
    // Exactly one hit of 10: the missile must not strike again before it is put away.
    EXPECT_FLOAT_EQ(enemy.configuration.currentHealth(), 90);
    EXPECT_FALSE(flying->gameObject().activeSelf());
}

// The enemy walks along z while the shell is in the air, so a shot at its position at launch would
// come down behind it. The launcher has to aim at where it will be.
TEST_F(LaunchersTest, ABallisticShellLandsOnAMovingEnemyAndSplashesIt) {
    Launches();
    Targetable& enemy = MakeEnemy("Runner", {12, 0.5f, -3}, {0, 0, 2});
    // Two frames give a velocity measured from the enemy's movement, which the aiming depends on.
    Frames(2);
    auto& launcher = tower->AddComponent<BallisticLauncher>();
    launcher.Launch(enemy, *shell, {*muzzle});
    ASSERT_THAT(launched, testing::ElementsAre("ballistic"));
    ASSERT_TRUE(RunUntil([&] { return Damaged(enemy); }, 4));
    // The splash (20) at least, and the direct hit (10) when it struck the enemy itself.
    EXPECT_LE(enemy.configuration.currentHealth(), 80);
    // Shows that the enemy had really moved on from its start at z = -3 when it was hit.
    EXPECT_GT(enemy.transform().position().z, -3);
}

TEST_F(LaunchersTest, BothFireModesAimAStationaryEnemysOwnPosition) {
    for (const BallisticFireMode mode :
         {BallisticFireMode::UseLaunchSpeed, BallisticFireMode::UseLaunchAngle}) {
        Targetable& enemy = MakeEnemy("Still", {8, 0.5f, 6}, {});
        Frames(2);
        // The copy is taken from the pool by hand, so the fire mode is changed on it and not on
        // the template. It therefore goes through the Launch that takes a ready attack and a
        // single firing point.
        auto& copy = Core::Utilities::Poolable::TryGetPoolable(*shell);
        auto& projectile = *copy.GetComponent<BallisticProjectile>();
        projectile.fireMode = mode;
        // Matters to the mode that fires at a given angle; the other mode starts from the launch
        // speed.
        projectile.firingAngle = 40;
        auto& launcher = tower->AddComponent<BallisticLauncher>();
        launcher.Launch(enemy, copy, *muzzle);
        // Followed until it comes down to the enemy's height: it lands on the enemy.
        ASSERT_TRUE(RunUntil([&] { return Damaged(enemy); }, 4)) << static_cast<int>(mode);
        // The next mode gets a fresh enemy at full health in the same place; the old one would
        // already count as damaged. The launcher goes too, so the tower carries one at a time, and
        // the frame lets the removal take effect.
        engine::Destroy(enemy.gameObject());
        engine::DestroyImmediate(launcher);
        Frames(1);
    }
}

TEST_F(LaunchersTest, AnEnemyOutOfReachGetsNoShellAndNothingFliesAtTheOrigin) {
    Launches();
    // At 9.81 of gravity, a shell with speed 14 carries about 14 * 14 / 9.81 = 20 units on level
    // ground, far short of 200.
    Targetable& enemy = MakeEnemy("Far", {200, 0.5f, 0}, {0, 0, 1});
    Frames(2);
    auto& copy = Core::Utilities::Poolable::TryGetPoolable(*shell);
    tower->AddComponent<BallisticLauncher>().Launch(enemy, copy, *muzzle);
    // With no arc that reaches, the launch is not announced, and the copy taken by hand is
    // switched off and left unfired. Otherwise it would remain in play where the pool handed it
    // out.
    EXPECT_TRUE(launched.empty());
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_FALSE(copy.GetComponent<BallisticProjectile>()->isFired());
}

TEST_F(LaunchersTest, AHitscanStrikeLandsAfterItsDelayAndGoesBackToItsPool) {
    Launches();
    Targetable& enemy = MakeEnemy("Runner", {5, 0.5f, 0}, {0, 0, 4});
    auto& launcher = tower->AddComponent<HitscanLauncher>();
    std::vector<HitscanAttack*> struck;
    // Declared after the list it writes to, so it unsubscribes before the list is destroyed.
    auto onStrike = HitscanAttack::struck.Subscribe(
        [&](HitscanAttack& attack, Targetable&) { struck.push_back(&attack); });
    // A frame is 1/30 s: after 8 the delay of 0.3 s is still running, after 10 (0.33 s) it has
    // passed. For shot 2 the health reads 80 before the strike and 70 after it.
    for (int shot = 0; shot < 3; ++shot) {
        launcher.Launch(enemy, *strike, {*muzzle});
        Frames(8);  // 0.27 s: not yet
        EXPECT_FLOAT_EQ(enemy.configuration.currentHealth(), 100 - 10 * shot) << shot;
        Frames(2);
        EXPECT_FLOAT_EQ(enemy.configuration.currentHealth(), 90 - 10 * shot) << shot;
    }
    ASSERT_EQ(struck.size(), 3u);
    // One copy, given back after each strike and taken again for the next.
    EXPECT_EQ(struck[0], struck[2]);
    // Between strikes the copy waits switched off, which is how it can be taken again.
    EXPECT_FALSE(struck[0]->gameObject().activeSelf());
    EXPECT_THAT(launched, testing::ElementsAre("hitscan", "hitscan", "hitscan"));
}

TEST_F(LaunchersTest, TheSuperTowersMissileLeavesSteeplyUpwardThenHomesOntoOneEnemy) {
    Launches();
    engine::GameObject& turret = engine::GameObject::Create("Turret", &tower->transform());
    // The turret's heading gives the missile its direction along the ground, here +x. The launcher
    // finds it through the affector's targetter, so both have to be set up before the launch.
    turret.transform().set_forward({1, 0, 0});
    auto& affector = tower->AddComponent<TowerDefense::Affectors::AttackAffector>();
    affector.towerTargetter = turret.AddComponent<TowerDefense::Targetting::Targetter>();
    affector.towerTargetter->turret = turret;
    auto& launcher = tower->AddComponent<SuperTowerLauncher>();
    Targetable& enemy = MakeEnemy("Runner", {12, 0.5f, 0}, {0, 0, 1});
    Frames(2);
    launcher.Launch(TowerDefense::Towers::Targets{enemy}, *missile, {*muzzle});
    ASSERT_THAT(launched, testing::ElementsAre("super"));
    auto* flying = engine::FindObjectOfType<HomingLinearProjectile>();
    ASSERT_NE(flying, nullptr);
    // Read before any frame runs, so this is the launch velocity, untouched by homing.
    const Vector3 leaving = flying->GetComponent<engine::Rigidbody>()->velocity();
    // Equal parts along x and y mean 45 degrees upward: 15 * sqrt(0.5) is about 10.6 each, and
    // together they keep the start speed of 15.
    EXPECT_NEAR(leaving.x, 15 * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(leaving.y, 15 * std::sqrt(0.5f), 1e-3f);
    // From that steep start the missile must turn back down to the enemy within 4 s.
    EXPECT_TRUE(RunUntil([&] { return Damaged(enemy); }, 4));
}

TEST_F(LaunchersTest, AListLaunchAimsAtEachEnemyFromTheFiringPointsInTurn) {
    Launches();
    TowerDefense::Towers::Targets enemiesInRange;
    for (int i = 0; i < 5; ++i)
        enemiesInRange.emplace_back(MakeEnemy("Enemy", {10, 0.5f, 2.0f * i}));
    // Five enemies share two firing points, so the starts alternate 0, 1, 0, 1, 0 in z.
    tower->AddComponent<HomingLauncher>().Launch(enemiesInRange, *missile, {*muzzle, *second});
    ASSERT_EQ(starts.size(), 5u);
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_FLOAT_EQ(starts[i].z, i % 2 == 0 ? 0 : 1) << i;
    // Nothing to fire at, nothing fired.
    tower->GetComponent<HomingLauncher>()->Launch(TowerDefense::Towers::Targets{}, *missile,
                                                  {*muzzle});
    // An empty list of targets leaves the count at five, so it is accepted quietly and launches
    // nothing.
    EXPECT_EQ(starts.size(), 5u);
}

// Whatever a launcher cannot fire has to leave play again. The homing and super launchers switch
// the copy off, while the ballistic one destroys it, so the checks differ.
TEST_F(LaunchersTest, AnAttackTemplateWithoutItsProjectileIsLoggedAndNeverLeftInPlay) {
    Targetable& enemy = MakeEnemy("Enemy", {10, 0.5f, 0});
    auto& forMissile = Core::Utilities::Poolable::TryGetPoolable(*dud);
    tower->AddComponent<HomingLauncher>().Launch(enemy, forMissile, *muzzle);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "No HomingLinearProjectile attached to attack object"));
    EXPECT_FALSE(forMissile.activeSelf());  // given back to its pool
    auto& forSuper = Core::Utilities::Poolable::TryGetPoolable(*dud);
    tower->AddComponent<SuperTowerLauncher>().Launch(enemy, forSuper, *muzzle);
    EXPECT_FALSE(forSuper.activeSelf());
    // Held by a Ref, which turns false once its object is destroyed. A plain reference could not
    // be asked that afterwards.
    engine::Ref<engine::GameObject> forShell(Core::Utilities::Poolable::TryGetPoolable(*dud));
    tower->AddComponent<BallisticLauncher>().Launch(enemy, *forShell, *muzzle);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "No ballistic projectile attached to projectile"));
    EXPECT_FALSE(forShell);
}

// The blast is at the origin with a range of 1.5. The enemy at distance 1 loses 25, the friend at
// distance 1 is spared by its alignment, and the enemy at 3 is too far away.
TEST_F(LaunchersTest, ASplashHurtsTheEnemiesInItsRangeThatItsAlignmentMayHarm) {
    Targetable& inside = MakeEnemy("Inside", {1, 0, 0});
    Targetable& friendly = MakeTarget("Friend", {0, 0, 1}, &defenders);
    Targetable& outside = MakeEnemy("Outside", {3, 0, 0});
    engine::GameObject& blast = engine::GameObject::Create("Blast");
    auto& splash = blast.AddComponent<SplashDamager>();
    splash.attackRange = 1.5f;
    splash.damageAmount = 25;
    splash.alignment.objectReference = &defenders;
    // A frame is stepped before the blast, so the new objects are in the physics world when it
    // looks for them.
    Frames(1);
    // Names no collider: the splash searches around its own position and does not need to know
    // what it touched.
    engine::Collision contact{nullptr, {}, {}};
    splash.OnCollisionEnter(contact);
    EXPECT_FLOAT_EQ(inside.configuration.currentHealth(), 75);
    EXPECT_FLOAT_EQ(friendly.configuration.currentHealth(), 100);
    EXPECT_FLOAT_EQ(outside.configuration.currentHealth(), 100);
    // Layers outside its mask are not seen (a layer of the game's own, as its registration
    // names it).
    engine::LayerMask::NameLayer(20, "Water");
    // Narrows the mask to the single bit of layer 20. The enemy inside the range is on another
    // layer, so its health stays at 75 and does not drop to 50.
    splash.mask.value = 1 << engine::LayerMask::NameToLayer("Water");
    splash.OnCollisionEnter(contact);
    EXPECT_FLOAT_EQ(inside.configuration.currentHealth(), 75);
}

TEST_F(LaunchersTest, AnAttackThatFallsOutOfTheWorldGoesBackToItsPool) {
    auto& copy = Core::Utilities::Poolable::TryGetPoolable(*missile);
    // One unit above the height of -50 and falling at 30 per second, the missile crosses it in
    // about 1/30 s, well within the second allowed. It was never launched, so it has no target to
    // turn towards.
    copy.transform().set_position({30, -49, 30});
    copy.GetComponent<engine::Rigidbody>()->set_velocity({0, -30, 0});
    EXPECT_TRUE(RunUntil([&] { return !copy.activeSelf(); }, 1));
    EXPECT_LT(copy.transform().position().y, -50);
}

}  // namespace
