// Attack, slowing and currency affectors on their own objects, and the walker that stops to
// fight the tower blocking its path.

#include "Scripts/ActionGameFramework/Health/Damager.h"
#include "Scripts/Core/Utilities/Poolable.h"
#include "Scripts/TowerDefense/Affectors/AttackAffector.h"
#include "Scripts/TowerDefense/Affectors/CurrencyAffector.h"
#include "Scripts/TowerDefense/Affectors/SlowAffector.h"
#include "Scripts/TowerDefense/Agents/AgentSlower.h"
#include "Scripts/TowerDefense/Agents/AttackingAgent.h"
#include "Scripts/TowerDefense/Nodes/Node.h"
#include "Scripts/TowerDefense/Towers/Projectiles/HitComponents.h"
#include "Scripts/TowerDefense/Towers/TowerLaunchers/Launcher.h"

#include "engine/core/Time.h"
#include "engine/navigation/Navigation.h"
#include "game/support/WeaponsFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using engine::Vector3;
using TowerDefense::Affectors::AttackAffector;
using TowerDefense::Targetting::Targetter;
using TowerDefense::Towers::FiringPoints;
using TowerDefense::Towers::Targets;

/// Writes down what it was asked to launch and when.
class RecordingLauncher : public engine::Component, public TowerDefense::Towers::ILauncher {
public:
    using Targetable = ActionGameFramework::Health::Targetable;
    // One call to Launch, whichever overload took it. A single-target launch stores one name and a
    // multi-target launch stores the whole list, so the size of shots counts volleys and not
    // enemies hit.
    struct Shot {
        float time;
        std::vector<std::string> enemies;
    };
    std::vector<Shot> shots;

    void Launch(Targetable& enemy, engine::GameObject&, engine::GameObject&) override {
        shots.push_back({engine::Time::time(), {enemy.gameObject().name()}});
    }
    void Launch(Targetable& enemy, const engine::Prefab&, const FiringPoints&) override {
        shots.push_back({engine::Time::time(), {enemy.gameObject().name()}});
    }
    // The whole volley goes into one Shot. An attack on two enemies at once is told from two
    // separate shots by the length of the name list, not by the number of entries.
    void Launch(const Targets& enemies, const engine::Prefab&, const FiringPoints&) override {
        Shot shot{engine::Time::time(), {}};
        for (const auto& enemy : enemies)
            shot.enemies.push_back(enemy->gameObject().name());
        shots.push_back(shot);
    }
};

/// A targetter of range `radius` on a child of `object`.
Targetter& AddRange(engine::GameObject& object, float radius) {
    // The range sits on a child, so it moves with its tower or walker while having a trigger of
    // its own, apart from any collider on the parent.
    engine::GameObject& child = engine::GameObject::Create("Range", &object.transform());
    auto& sphere = child.AddComponent<engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = radius;
    auto& targetter = child.AddComponent<Targetter>();
    // The targetter reads its effect radius from this collider, so the radius given here is also
    // what an affector using the targetter reports as its range.
    targetter.attachedCollider = sphere;
    return targetter;
}

// ---------------------------------------------------------------------------------------------
// Attack affector

class AttackAffectorTest : public testsupport::WeaponsFixture {
protected:
    void Build() override {
        // The projectile carries two sources of harm, 4 direct and 3 splash. The values differ so
        // that a test can tell the sum, 7, from either part alone.
        projectile = &engine.CreateAsset<engine::Prefab>("Shell", [](engine::GameObject& root) {
            root.AddComponent<ActionGameFramework::Health::Damager>().damage = 4;
            root.AddComponent<TowerDefense::Towers::Projectiles::SplashDamager>().damageAmount = 3;
        });
        engine::GameObject& tower = engine::GameObject::Create("Tower");
        launcher = &tower.AddComponent<RecordingLauncher>();
        affector = &tower.AddComponent<AttackAffector>();
        affector->towerTargetter = AddRange(tower, 5);
        affector->projectile = *projectile;
        affector->projectilePoints = {tower};
        // Two shots a second make an interval of 0.5 s, which is 15 frames of 1/30 s. The frame
        // counts in the tests below are worked out from this.
        affector->fireRate = 2;
        // Comes last, once the targetter, projectile and rate are in place. The targetter was
        // given no alignment in AddRange; the defenders passed here are what keep friends from
        // being shot.
        affector->Initialize(&defenders);
    }

    // Set in Build and not owned by the fixture: the prefab is an engine asset, and the two
    // components belong to the Tower object.
    engine::Prefab* projectile = nullptr;
    RecordingLauncher* launcher = nullptr;
    AttackAffector* affector = nullptr;
};

TEST_F(AttackAffectorTest, ATrackedEnemyIsShotAtTheFireRateFromTheFirstFrameItIsTracked) {
    Frames(30);  // a second with nothing tracked: the first shot is due at once
    ASSERT_TRUE(launcher->shots.empty());
    MakeTarget("Enemy", {3, 0, 0}, &enemies);
    // The range hears of it in this frame's physics step and takes it in its own step, which
    // comes after the affector's: the shot goes in the next frame.
    Frames(1);
    EXPECT_TRUE(launcher->shots.empty());
    Frames(1);
    ASSERT_EQ(launcher->shots.size(), 1u);
    EXPECT_EQ(affector->trackingEnemy()->gameObject().name(), "Enemy");
    // Three intervals of 15 frames, or 16 when the timer lands short, need 45 to 48 frames. A
    // fourth would need at least 60, so 50 frames give exactly three more shots.
    Frames(50);  // three intervals, each a frame over when the timer lands just short
    ASSERT_EQ(launcher->shots.size(), 4u);
    for (std::size_t i = 1; i < launcher->shots.size(); ++i)
        EXPECT_NEAR(launcher->shots[i].time - launcher->shots[i - 1].time, 0.5f, 0.04f);
    EXPECT_THAT(launcher->shots.back().enemies, testing::ElementsAre("Enemy"));
}

TEST_F(AttackAffectorTest, NoShotWithoutATrackedEnemyAZeroRateOrAFalseCondition) {
    Targetable& enemy = MakeTarget("Enemy", {3, 0, 0}, &enemies);
    bool allowed = false;
    // The condition captures the flag by reference, so setting the flag later opens fire without
    // touching the affector again. The enemy is in range from the start, which leaves the
    // condition as the one thing holding fire.
    affector->fireCondition = [&] { return allowed; };
    Frames(30);
    EXPECT_TRUE(launcher->shots.empty());
    allowed = true;
    // One interval of 15 frames and one to spare: room for a single shot after the condition turns
    // true.
    Frames(16);
    EXPECT_EQ(launcher->shots.size(), 1u);
    enemy.Remove();
    // No frame runs between the removal and this check, so the affector must drop a removed enemy
    // at once and not at its next update.
    EXPECT_EQ(affector->trackingEnemy(), nullptr);
    Frames(30);
    EXPECT_EQ(launcher->shots.size(), 1u);
    // The rate is changed before Initialize is called again, and the new enemy is well inside the
    // range. At the old rate the 60 frames would bring about four shots; at zero the count stays
    // where it was.
    affector->fireRate = 0;
    affector->Initialize(&defenders);
    MakeTarget("Second", {2, 0, 0}, &enemies);
    Frames(60);
    EXPECT_EQ(launcher->shots.size(), 1u);
}

TEST_F(AttackAffectorTest, AMultiAttackFiresAtEveryTargetInRangeAndASwitchedOffOneHoldsFire) {
    affector->isMultiAttack = true;
    MakeTarget("A", {3, 0, 0}, &enemies);
    MakeTarget("B", {-3, 0, 0}, &enemies);
    // Stands at the same distance as the two enemies, so its absence from the volley comes from
    // its alignment and not from the range.
    MakeTarget("Friend", {0, 0, 3}, &defenders);
    Frames(16);
    ASSERT_FALSE(launcher->shots.empty());
    // Checks the latest volley, so an earlier one that found fewer targets would not matter, and
    // compares without order because the order of targets is not part of what is tested.
    EXPECT_THAT(launcher->shots.back().enemies, testing::UnorderedElementsAre("A", "B"));
    const std::size_t fired = launcher->shots.size();
    affector->set_enabled(false);
    // Two seconds, or four intervals, with both enemies still in range: nothing but the
    // switched-off affector holds the fire.
    Frames(60);
    EXPECT_EQ(launcher->shots.size(), fired);
}

TEST_F(AttackAffectorTest, ItsRangeDamageAndSearchRateComeFromItsTargetterAndProjectile) {
    EXPECT_FLOAT_EQ(affector->effectRadius(), 5);
    // The direct 4 and the splash 3 added together. The damager checked below holds the direct 4
    // alone.
    EXPECT_FLOAT_EQ(affector->GetProjectileDamage(), 7);
    ASSERT_NE(affector->damagerProjectile(), nullptr);
    EXPECT_FLOAT_EQ(affector->damagerProjectile()->damage, 4);
    // Set through the affector and read back from the targetter, which is where the rate is kept.
    affector->set_searchRate(0.25f);
    EXPECT_FLOAT_EQ(affector->targetter()->searchRate, 0.25f);
    Targetable& near = MakeTarget("Near", {1, 0, 0}, nullptr);
    Targetable& far = MakeTarget("Far", {0, 0, 4}, nullptr);
    // A three-way comparison by distance from the tower at the origin: 1 against 4 is negative,
    // swapped it is positive, and a target against itself is zero. No frame has run, so it works
    // on targets the range has not yet heard of.
    EXPECT_LT(affector->ByDistance(near, far), 0);
    EXPECT_GT(affector->ByDistance(far, near), 0);
    EXPECT_EQ(affector->ByDistance(near, near), 0);
}

// ---------------------------------------------------------------------------------------------
// Slowing affector

class SlowAffectorTest : public testsupport::WeaponsFixture {
protected:
    using Agent = TowerDefense::Agents::Agent;

    /// A slowing tower of range 3 at `position`.
    TowerDefense::Affectors::SlowAffector& MakeSlowTower(const char* name, Vector3 position,
                                                         float factor) {
        engine::GameObject& tower = engine::GameObject::Create(name);
        tower.transform().set_position(position);
        Targetter& range = AddRange(tower, 3);
        // The fields below are filled in before the call to Awake at the end, since that is when
        // the affector starts listening to its targetter. Called earlier, it would find no
        // targetter to listen to.
        auto& slow = tower.AddComponent<TowerDefense::Affectors::SlowAffector>();
        slow.towerTargetter = range;
        // Multiplies the agent's speed, so a smaller factor is a stronger slow: 0.5 turns a speed
        // of 4 into 2.
        slow.slowFactor = factor;
        slow.enterParticleSystem = tower.AddComponent<engine::ParticleSystem>();
        // Made after the targetter it listens to, as a level's copy is.
        slow.Awake();
        return slow;
    }

    // An agent of speed 4 with no alignment, which the ranges here accept. Its sphere collider is
    // what their triggers meet, and the agent component is added last, once the parts beside it
    // exist.
    Agent& MakeAgent(Vector3 position) {
        engine::GameObject& object = engine::GameObject::Create("Agent");
        object.transform().set_position(position);
        object.AddComponent<engine::NavMeshAgent>().set_speed(4);
        object.AddComponent<engine::Rigidbody>().isKinematic = true;
        object.AddComponent<engine::SphereCollider>();
        return object.AddComponent<TowerDefense::Agents::AttackingAgent>();
    }

    // Reads the speed from the navigation agent, because that is the value a slow changes.
    static float Speed(const Agent& agent) { return agent.navMeshNavMeshAgent()->speed(); }
};

// Strong reaches from x -3 to 3 and Weak from x 1 to 7. At x 2 the agent is in both and takes the
// stronger slow, 4 * 0.5 = 2, not the product of the two. At x 6 Weak alone holds it, 4 * 0.8 =
// 3.2, and at x 20 it is free.
TEST_F(SlowAffectorTest, AnAgentMovesAtTheStrongestSlowOfTheTowersItIsInside) {
    auto& strong = MakeSlowTower("Strong", {0, 0, 0}, 0.5f);
    MakeSlowTower("Weak", {4, 0, 0}, 0.8f);
    Agent& agent = MakeAgent({2, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(Speed(agent), 2);
    EXPECT_EQ(strong.slowedAgentCount(), 1);
    EXPECT_EQ(strong.enterParticleSystem->playCount, 1);
    agent.transform().set_position({6, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(Speed(agent), 3.2f);
    agent.transform().set_position({20, 0, 0});
    // Two frames, so that the exit is heard and the emptied AgentSlower has also left the object
    // by the time it is looked for below.
    Frames(2);
    EXPECT_FLOAT_EQ(Speed(agent), 4);
    EXPECT_TRUE(agent.gameObject().GetComponents<TowerDefense::Agents::AgentSlower>().empty());
}

// The agent never moves here, so no exit comes from walking out. The slow has to be lifted by the
// tower itself, or the agent would stay at half speed for a tower that no longer exists.
TEST_F(SlowAffectorTest, ATowerThatGoesLetsGoOfTheAgentsInItsRange) {
    auto& strong = MakeSlowTower("Strong", {0, 0, 0}, 0.5f);
    MakeSlowTower("Weak", {1, 0, 0}, 0.8f);
    Agent& inside = MakeAgent({0.5f, 0, 0});
    Frames(1);
    ASSERT_FLOAT_EQ(Speed(inside), 2);
    // Sold, or replaced by its next level: the object goes at the end of the frame.
    engine::Destroy(strong.gameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(Speed(inside), 3.2f);
    // Letting go twice takes nothing more.
    auto& weak =
        *engine::GameObject::Find("Weak")->GetComponent<TowerDefense::Affectors::SlowAffector>();
    // The agent still stands inside the range, so its return to full speed comes from this call. A
    // second call must leave the speed at 4 and the count at 0, not below it.
    weak.ReleaseAgents();
    weak.ReleaseAgents();
    EXPECT_FLOAT_EQ(Speed(inside), 4);
    EXPECT_EQ(weak.slowedAgentCount(), 0);
}

// The agent is destroyed while the tower still counts it as slowed, so ReleaseAgents must not
// reach for it. The reference to the first agent is not used again once the frame has run.
TEST_F(SlowAffectorTest, AnAgentRemovedWhileSlowedOwesTheTowerNothing) {
    auto& slow = MakeSlowTower("Slow", {0, 0, 0}, 0.5f);
    Agent& agent = MakeAgent({1, 0, 0});
    Frames(1);
    agent.Remove();  // no pool manager holds it: it goes at the end of the frame
    Frames(1);
    slow.ReleaseAgents();
    EXPECT_EQ(slow.slowedAgentCount(), 0);
    // Takes the same place as the agent that went, and shows that the tower still slows newcomers:
    // 4 * 0.5 = 2.
    Agent& next = MakeAgent({1, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(Speed(next), 2);
}

// ---------------------------------------------------------------------------------------------
// Currency affector

using CurrencyAffectorTest = testsupport::WeaponsFixture;

// Pays 5 twice a second. The 31 frames hold payments at frames 15 and 30 with one frame to spare,
// which makes 10 and plays the particles twice. Switched off for two seconds it would have missed
// four payments, and it does not catch up: 16 frames after it is on again, a single 5 has been
// added.
TEST_F(CurrencyAffectorTest, ItEarnsIntoTheLevelCurrencyOnlyWhileSwitchedOn) {
    engine::GameObject& tower = engine::GameObject::Create("Mine");
    auto& mine = tower.AddComponent<TowerDefense::Affectors::CurrencyAffector>();
    mine.currencyGainer.constantCurrencyAddition = 5;
    mine.currencyGainer.constantCurrencyGainRate = 2;
    mine.currencyParticleSystem = tower.AddComponent<engine::ParticleSystem>();
    const int start = level().currency().currentCurrency();
    Frames(31);
    EXPECT_EQ(level().currency().currentCurrency(), start + 10);
    EXPECT_EQ(mine.currencyParticleSystem->playCount, 2);
    mine.set_enabled(false);
    Frames(60);
    EXPECT_EQ(level().currency().currentCurrency(), start + 10);
    mine.set_enabled(true);
    Frames(16);
    EXPECT_EQ(level().currency().currentCurrency(), start + 15);
}

// ---------------------------------------------------------------------------------------------
// The walker and the tower that blocks it

/// A floor x -5..25 by z -3..3, nodes Start (x 0) -> End (x 20), and a tower at x 10 whose
/// carve cuts the floor across.
class BlockingTowerTest : public testsupport::WeaponsFixture {
protected:
    using Node = TowerDefense::Nodes::Node;

    void Build() override {
        auto& floor = engine::GameObject::Create("Floor").AddComponent<engine::NavMeshSource>();
        floor.area = engine::NavMesh::GetAreaFromName("Walkable");
        // Centred at y -0.5 with a height of 1, so the top of the floor lies at y 0, where the
        // nodes and the walker are placed.
        floor.AddBox({10, -0.5f, 0}, {30, 1, 6});
        start = &MakeNode("Start", {0, 0, 0});
        end = &MakeNode("End", {20, 0, 0});
        // Start leads to End. End gets no selector, so the route stops there.
        start->gameObject().AddComponent<TowerDefense::Nodes::FixedNodeSelector>().linkedNodes = {
            engine::Ref<Node>(*end)};

        engine::GameObject& towerObject = engine::GameObject::Create("Tower");
        towerObject.transform().set_position({10, 0, 0});
        auto& box = towerObject.AddComponent<engine::BoxCollider>();
        // Eight deep against a floor of six, so the box reaches one unit past either edge and
        // leaves no way round. The obstacle below has the same size; the collider is what a range
        // detects, and the obstacle is what cuts the mesh.
        box.size = {1, 2, 8};
        auto& carve = towerObject.AddComponent<engine::NavMeshObstacle>();
        carve.shape = engine::NavMeshObstacleShape::Box;
        carve.size = {1, 2, 8};
        tower = &towerObject.AddComponent<Targetable>();
        tower->configuration.SetMaxHealth(30);
        // On the other side from the walker, so that the walker's attack may harm it.
        tower->configuration.alignment.objectReference = &defenders;

        strike = &engine.CreateAsset<engine::Prefab>("Bite", [this](engine::GameObject& root) {
            auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
            damager.damage = 10;
            damager.alignment.objectReference = &enemies;
            root.AddComponent<TowerDefense::Towers::Projectiles::HitscanAttack>().delay = 0.1f;
            root.AddComponent<Core::Utilities::Poolable>();
        });
        walker = &engine.CreateAsset<engine::Prefab>("Walker", [this](engine::GameObject& root) {
            auto& navigation = root.AddComponent<engine::NavMeshAgent>();
            navigation.set_speed(4);
            navigation.set_stoppingDistance(0.5f);
            root.AddComponent<engine::Rigidbody>().isKinematic = true;
            root.AddComponent<engine::SphereCollider>();
            root.AddComponent<TowerDefense::Towers::TowerLaunchers::HitscanLauncher>();
            auto& attack = root.AddComponent<AttackAffector>();
            // The near face of the tower is at x 9.5, so a range of 2.5 first touches it when the
            // walker is at about x 7, before the walker reaches the cut.
            attack.towerTargetter = AddRange(root, 2.5f);
            attack.projectile = *strike;
            attack.projectilePoints = {root};
            attack.fireRate = 2;
            auto& agent = root.AddComponent<TowerDefense::Agents::AttackingAgent>();
            agent.configuration.SetMaxHealth(10);
            agent.configuration.alignment.objectReference = &enemies;
            root.AddComponent<Core::Utilities::Poolable>();
        });
    }

    Node& MakeNode(const char* name, Vector3 position) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().set_position(position);
        object.AddComponent<engine::BoxCollider>().isTrigger = true;
        return object.AddComponent<Node>();
    }

    // The node is set before the trigger entry, because a node hands on just those agents that are
    // heading for it. The entry is delivered by hand, so the walker already makes for End when
    // this returns.
    TowerDefense::Agents::AttackingAgent& Spawn() {
        auto* agent =
            Core::Utilities::Poolable::TryGetPoolable<TowerDefense::Agents::AttackingAgent>(
                *walker);
        agent->transform().set_position({0, 0, 0});
        agent->Initialize();
        agent->SetNode(start);
        start->OnTriggerEnter(*agent->GetComponent<engine::SphereCollider>());
        return *agent;
    }

    Node* start = nullptr;
    Node* end = nullptr;
    Targetable* tower = nullptr;
    engine::Prefab* strike = nullptr;
    engine::Prefab* walker = nullptr;
};

TEST_F(BlockingTowerTest, AWalkerStopsAtTheTowerFightsItAndWalksOnOnceItIsGone) {
    Frames(2);  // the carve lands
    auto& agent = Spawn();
    using State = TowerDefense::Agents::Agent::State;
    ASSERT_TRUE(RunUntil([&] { return agent.state() == State::Attacking; }));
    EXPECT_EQ(agent.targetTower(), tower);
    EXPECT_TRUE(agent.attackAffector()->enabled());
    EXPECT_LT(agent.transform().position().x, 10);
    // Three seconds are time for several shots at two a second. The first hit takes 10 of the 30
    // health, so the tower still stands when it is sold.
    ASSERT_TRUE(RunUntil([&] { return tower->configuration.currentHealth() < 30; }, 3));
    // Sold while it fights: the carve goes with it, and the walker walks on.
    tower->Remove();
    // The obstacle is on this object, so the carve goes with it. The tower pointer must not be
    // read after the next frame.
    engine::Destroy(tower->gameObject());
    Frames(1);
    EXPECT_EQ(agent.targetTower(), nullptr);
    EXPECT_FALSE(agent.attackAffector()->enabled());
    // The far face of the tower was at x 10.5, so x 15 can be reached only by crossing where the
    // floor was cut.
    EXPECT_TRUE(RunUntil([&] { return agent.transform().position().x > 15; }));
}

// The walker goes back to its pool and not out of existence, so it can still be read after Remove.
// Anything left of its fight would pass to the next spawn, which is handed the same object.
TEST_F(BlockingTowerTest, ARemovedWalkerDropsItsTowerAndItsAttack) {
    Frames(2);
    auto& agent = Spawn();
    ASSERT_TRUE(RunUntil([&] { return agent.targetTower() != nullptr; }));
    agent.Remove();
    EXPECT_EQ(agent.targetTower(), nullptr);
    EXPECT_FALSE(agent.attackAffector()->enabled());
    // Spawned again from its pool, it starts afresh.
    auto& again = Spawn();
    EXPECT_EQ(&again, &agent);
    EXPECT_EQ(again.targetTower(), nullptr);
    // Checked before a frame has run since the spawn: this is the state a fresh walker starts in,
    // although the tower still blocks its way.
    EXPECT_EQ(again.state(), TowerDefense::Agents::Agent::State::OnCompletePath);
}

}  // namespace
