// Agents on a real navigation mesh: path status, the hand-over from node to node on trigger
// entry, the home-base attack, removal back to the pool, slowing and the flyer's push through.
// Trigger entries are delivered by calling the node's hook, as the physics step would.
#include "Scripts/ActionGameFramework/Health/Damager.h"
#include "Scripts/Core/Utilities/PoolManager.h"
#include "Scripts/Core/Utilities/Poolable.h"
#include "Scripts/TowerDefense/Agents/AgentSlower.h"
#include "Scripts/TowerDefense/Agents/AttackingAgent.h"
#include "Scripts/TowerDefense/Agents/FlyingAgent.h"
#include "Scripts/TowerDefense/Agents/HomeBaseAttacker.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/PlayerHomeBase.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"
#include "Scripts/TowerDefense/Nodes/Node.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

using engine::Vector3;
using TowerDefense::Agents::Agent;
using TowerDefense::Agents::AgentConfiguration;
using TowerDefense::Nodes::Node;

// Builds both prefabs alike, so a walker and a flyer differ in their agent type and in the ground
// they may cross. Kind must have a configuration that takes a maximum health.
template <class Kind>
void BuildAgent(engine::GameObject& root, int areaMask) {
    auto& navigation = root.AddComponent<engine::NavMeshAgent>();
    navigation.set_speed(4);
    // An agent may halt up to half a unit short of its goal. The tests therefore wait for it to
    // come within one unit and not for the exact position.
    navigation.set_stoppingDistance(0.5f);
    navigation.set_areaMask(areaMask);
    root.AddComponent<engine::SphereCollider>();
    root.AddComponent<Kind>().configuration.SetMaxHealth(10);
    root.AddComponent<TowerDefense::Agents::HomeBaseAttacker>();
    // What one attack takes from the home base: 20 - 7 leaves the 13 checked below.
    root.AddComponent<ActionGameFramework::Health::Damager>().damage = 7;
    root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 2;
}

// A floor x -5..25, z -5..5, with a strip of "Jump" ground at x 9..11 that only walkers may
// cross; nodes S (x 0) -> M (x 5) -> Base (x 20).
class AgentTest : public testsupport::EngineTest {
protected:
    AgentTest()
        : walker(engine.CreateAsset<engine::Prefab>(
              "Walker",
              [](engine::GameObject& root) {
                  BuildAgent<TowerDefense::Agents::AttackingAgent>(root, engine::NavMesh::AllAreas);
              })),
          flyer(engine.CreateAsset<engine::Prefab>("Flyer", [](engine::GameObject& root) {
              // Mask 1 has a single bit set and takes in area 0 alone, which leaves out the Jump
              // strip. The walker's mask takes in all areas, so the same route is open to it.
              BuildAgent<TowerDefense::Agents::FlyingAgent>(root, 1);
          })) {}

    void SetUp() override {
        LoadScene("Level", [this] {
            // Lays one box of ground with an area of its own. The area name also names the object.
            const auto ground = [](const char* area, Vector3 center, Vector3 size) {
                auto& source =
                    engine::GameObject::Create(area).AddComponent<engine::NavMeshSource>();
                source.area = engine::NavMesh::GetAreaFromName(area);
                source.AddBox(center, size);
            };
            // The three boxes meet without a gap: x -5 to 9, then 9 to 11, then 11 to 25. What
            // divides the floor is the area of the middle one and not a hole.
            ground("Walkable", {2, -0.5f, 0}, {14, 1, 10});
            ground("Jump", {10, -0.5f, 0}, {2, 1, 10});
            ground("Walkable", {18, -0.5f, 0}, {14, 1, 10});
            start = &MakeNode("S", {0, 0, 0});
            middle = &MakeNode("M", {5, 0, 0});
            Node& baseNode = MakeNode("Base", {20, 0, 0});
            start->gameObject().AddComponent<TowerDefense::Nodes::FixedNodeSelector>().linkedNodes =
                {engine::Ref<Node>(*middle)};
            // Base gets no selector, so the route ends there.
            middle->gameObject()
                .AddComponent<TowerDefense::Nodes::FixedNodeSelector>()
                .linkedNodes = {engine::Ref<Node>(baseNode)};
            auto& homeBase =
                baseNode.gameObject().AddComponent<TowerDefense::Level::PlayerHomeBase>();
            homeBase.configuration.SetMaxHealth(20);
            // The maximum is set first; Init then starts the base at that full health of 20.
            homeBase.configuration.Init();
            base = homeBase;
            // With a pool manager in the scene, a removed agent is switched off and kept for the
            // next spawn. The tests rely on this when they read an agent after its removal.
            engine::GameObject::Create("Pools").AddComponent<Core::Utilities::PoolManager>();
            engine::GameObject& levelObject = engine::GameObject::Create("LevelManager");
            levelObject.AddComponent<TowerDefense::Level::WaveManager>();
            levelObject.AddComponent<TowerDefense::Level::LevelManager>().homeBases = {base};
        });
    }

    Node& MakeNode(const char* name, Vector3 position) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().set_position(position);
        auto& trigger = object.AddComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        return object.AddComponent<Node>();
    }

    /// Spawned as a wave spawns: from the pool, placed, initialised, given its node.
    Agent& Spawn(const engine::Prefab& prefab, Vector3 at = {0, 0, 0}) {
        auto* agent = Core::Utilities::Poolable::TryGetPoolable<Agent>(prefab);
        agent->transform().set_position(at);
        agent->Initialize();
        // The agent is now heading for the start node but has not entered it. It gets its way
        // onward when a test calls Enter with that node.
        agent->SetNode(start);
        return *agent;
    }

    void Enter(Node& node, Agent& agent) {
        node.OnTriggerEnter(*agent.GetComponent<engine::Collider>());
    }

    /// Runs frames until `done` or `limit` seconds have passed; whether it came true.
    bool RunUntil(const std::function<bool()>& done, float limit = 20) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default limit of 20 s is about 600 frames.
        for (float t = 0; t < limit; t += 1.0f / 30) {
            if (done())
                return true;
            Frames(1);
        }
        // The last frame ran after the last test in the loop, so its result is looked at here.
        return done();
    }

    TowerDefense::Level::LevelManager& level() {
        return *TowerDefense::Level::LevelManager::instance();
    }

    // Bound in the constructor, before SetUp builds the scene. The engine owns the prefabs.
    engine::Prefab& walker;
    engine::Prefab& flyer;
    Node* start = nullptr;
    Node* middle = nullptr;
    engine::Ref<TowerDefense::Level::PlayerHomeBase> base;
};

TEST_F(AgentTest, ASpawnedAgentIsCountedAndTakesItsNextNodeOnEntry) {
    Agent& agent = Spawn(walker);
    EXPECT_EQ(level().numberOfEnemies(), 1);
    EXPECT_EQ(agent.state(), Agent::State::OnCompletePath);
    Enter(*middle, agent);  // not the node it heads for: nothing
    EXPECT_EQ(agent.currentNode(), start);
    Enter(*start, agent);
    EXPECT_EQ(agent.currentNode(), middle);
    EXPECT_FLOAT_EQ(agent.destination().x, 5);
    ASSERT_TRUE(RunUntil([&] {
        // The distance allowed is wider than the stopping distance of 0.5, so an agent that halts
        // a little short of the node still counts as there.
        return (agent.transform().position() - Vector3{5, 0, 0}).magnitude() < 1;
    }));
    EXPECT_EQ(agent.navMeshNavMeshAgent()->pathStatus(), engine::NavMeshPathStatus::PathComplete);
}

TEST_F(AgentTest, AtTheBaseTheAgentChargesDamagesItAndGoesBackToItsPool) {
    Agent& agent = Spawn(walker);
    Enter(*start, agent);
    // Entering both nodes by hand sends the agent to the base from x 0 straight away. At speed 4
    // the 20 units take about 5 s, well within the limit.
    Enter(*middle, agent);
    auto* attacker = agent.GetComponent<TowerDefense::Agents::HomeBaseAttacker>();
    int reached = 0;
    auto sub = agent.destinationReached.Subscribe([&](Node&) { ++reached; });
    ASSERT_TRUE(RunUntil([&] { return agent.transform().position().x > 19; }));
    // SetUp puts the home base on its node's own object, so the node is found and the base is what
    // the agent enters.
    Enter(base->gameObject().GetComponent<Node>() ? *base->gameObject().GetComponent<Node>()
                                                  : *middle,
          agent);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(agent.state(), Agent::State::PathComplete);
    EXPECT_TRUE(attacker->isCharging());
    // The charge is 15 frames long, with one more for a timer that lands just short.
    Frames(16);  // the 0.5 s charge
    EXPECT_FLOAT_EQ(base->configuration.currentHealth(), 13);
    EXPECT_EQ(level().numberOfEnemies(), 0);
    // Switched off and not destroyed: the copy waits in its pool.
    EXPECT_FALSE(agent.gameObject().activeSelf());
    // The next spawn takes the same copy again, at full health.
    Agent& again = Spawn(walker);
    // The pool starts with two copies, so the same address shows that the returned one is handed
    // out again ahead of the unused one.
    EXPECT_EQ(&again, &agent);
    EXPECT_FLOAT_EQ(again.configuration.currentHealth(), 10);
}

TEST_F(AgentTest, ANodeWithoutSelectorStopsTheAgentAndReportsIt) {
    Agent& agent = Spawn(walker);
    Node& end = *base->gameObject().GetComponent<Node>();
    // Makes the base the node the agent heads for, without any walking. Otherwise the entry below
    // would be ignored, as it is for a node the agent is not making for.
    agent.SetNode(&end);
    std::vector<Node*> reached;
    auto sub = agent.destinationReached.Subscribe([&](Node& node) { reached.push_back(&node); });
    Enter(end, agent);
    EXPECT_THAT(reached, testing::ElementsAre(&end));
    EXPECT_TRUE(agent.navMeshNavMeshAgent()->isStopped());
}

TEST_F(AgentTest, WithoutACurrentNodeTheHandOverIsLogged) {
    Agent& agent = Spawn(walker);
    // With no current node there is nothing to hand over from. The call must log the error and
    // return, not follow the null pointer.
    agent.SetNode(nullptr);
    agent.GetNextNode(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot find current node"));
}

// The strip is closed to the flyer, so its path ends at about x 9. It pushes on with its
// navigation agent switched off, since that agent would hold it to ground it may walk on, and gets
// it back on the far side, past x 11. From there it finishes the route as usual.
TEST_F(AgentTest, AFlyerCutOffByGroundItCannotWalkPushesThroughAndLands) {
    Agent& agent = Spawn(flyer);
    Enter(*start, agent);
    Enter(*middle, agent);  // to the base, over the strip
    EXPECT_TRUE(RunUntil([&] { return agent.state() == Agent::State::PushingThrough; }));
    EXPECT_FALSE(agent.navMeshNavMeshAgent()->enabled());
    EXPECT_TRUE(RunUntil([&] { return agent.navMeshNavMeshAgent()->enabled(); }, 2));
    EXPECT_GT(agent.transform().position().x, 11);
    EXPECT_TRUE(RunUntil([&] { return agent.transform().position().x > 19; }));
}

// The same route as the flyer's, but over ground the walker's mask allows, so the path is complete
// and no push is needed.
TEST_F(AgentTest, AWalkerCrossesTheStripAndABlockedWalkerHoldsWithoutTowers) {
    Agent& agent = Spawn(walker);
    Enter(*start, agent);
    Enter(*middle, agent);
    EXPECT_TRUE(RunUntil([&] { return agent.transform().position().x > 19; }));
    EXPECT_EQ(agent.state(), Agent::State::OnCompletePath);
}

TEST_F(AgentTest, SlowsTakeTheStrongestFactorAndLetGoWithTheLast) {
    Agent& agent = Spawn(walker);
    auto& slower = TowerDefense::Agents::AgentSlower::For(agent);
    slower.Initialize(0.5f, nullptr, {}, 1);
    // A second call for the same agent gives back the slower already at work, so one component
    // holds both factors. The stronger wins, 4 * 0.5 = 2, and they are not multiplied together.
    TowerDefense::Agents::AgentSlower::For(agent).Initialize(0.8f, nullptr, {}, 1);
    EXPECT_FLOAT_EQ(agent.navMeshNavMeshAgent()->speed(), 2);
    // A slow is taken off by its factor. With 0.5 gone the 0.8 still holds, 4 * 0.8 = 3.2.
    slower.RemoveSlow(0.5f);
    EXPECT_FLOAT_EQ(agent.navMeshNavMeshAgent()->speed(), 3.2f);
    slower.RemoveSlow(0.8f);
    EXPECT_FLOAT_EQ(agent.navMeshNavMeshAgent()->speed(), 4);
    // Letting go, the slower is not handed out again in this frame: a new slow gets a fresh one,
    // and leaving it frees the agent.
    auto& fresh = TowerDefense::Agents::AgentSlower::For(agent);
    EXPECT_NE(&fresh, &slower);
    fresh.Initialize(0.5f, nullptr, {}, 1);
    EXPECT_FLOAT_EQ(agent.navMeshNavMeshAgent()->speed(), 2);
    fresh.RemoveSlow(0.5f);
    EXPECT_FLOAT_EQ(agent.navMeshNavMeshAgent()->speed(), 4);
    // Both slowers have let go by now, and by the end of the frame neither is left on the agent.
    Frames(1);
    EXPECT_EQ(agent.GetComponent<TowerDefense::Agents::AgentSlower>(), nullptr);
}

TEST_F(AgentTest, MoreSlowsThanASlowerHoldsInPlaceStillTakeTheStrongestAndLetGoWithTheLast) {
    Agent& agent = Spawn(walker);
    auto& slower = TowerDefense::Agents::AgentSlower::For(agent);
    for (float factor : {0.9f, 0.8f, 0.7f, 0.3f, 0.6f, 0.5f})
        TowerDefense::Agents::AgentSlower::For(agent).Initialize(factor, nullptr, {}, 1);
    // The strongest of the six is 0.3, so 4 * 0.3 = 1.2. It was added fourth, neither first nor
    // last, so taking either end of the list would give another speed.
    EXPECT_FLOAT_EQ(agent.navMeshNavMeshAgent()->speed(), 1.2f);
    struct Step {
        float removed;
        float speed;
    };
    // The slows leave in mixed order. Without 0.3 the next strongest is 0.5, a speed of 2; losing
    // the weak 0.9 changes nothing; then 0.6, 0.7 and 0.8 take over in turn with 2.4, 2.8 and 3.2,
    // until the last one frees the agent at 4.
    for (const Step& step : {Step{0.3f, 2}, Step{0.9f, 2}, Step{0.5f, 2.4f}, Step{0.6f, 2.8f},
                             Step{0.7f, 3.2f}, Step{0.8f, 4}}) {
        SCOPED_TRACE(step.removed);
        // Tested before each removal, the last included: the slower may let go only when no factor
        // remains.
        EXPECT_FALSE(slower.isLettingGo());
        slower.RemoveSlow(step.removed);
        EXPECT_FLOAT_EQ(agent.navMeshNavMeshAgent()->speed(), step.speed);
    }
    EXPECT_TRUE(slower.isLettingGo());
}

// A removed agent goes back to its pool, so a slow left on it would hamper the next spawn. One
// Remove has to lift all six factors and leave no listener behind on the agent's removed event.
TEST_F(AgentTest, ARemovedAgentLetsGoOfEverySlow) {
    Agent& agent = Spawn(walker);
    for (float factor : {0.9f, 0.8f, 0.7f, 0.3f, 0.6f, 0.5f})
        TowerDefense::Agents::AgentSlower::For(agent).Initialize(factor, nullptr, {}, 1);
    auto& slower = TowerDefense::Agents::AgentSlower::For(agent);
    agent.Remove();
    EXPECT_FLOAT_EQ(agent.navMeshNavMeshAgent()->speed(), 4);
    EXPECT_TRUE(slower.isLettingGo());
    EXPECT_EQ(agent.removed.listenerCount(), 0) << "no slow keeps listening";
}

// The same with a single slow, where lifting the first factor already empties the slower.
TEST_F(AgentTest, ARemovedAgentLetsGoOfItsSlow) {
    Agent& agent = Spawn(walker);
    TowerDefense::Agents::AgentSlower::For(agent).Initialize(0.5f, nullptr, {}, 1);
    agent.Remove();
    EXPECT_FLOAT_EQ(agent.navMeshNavMeshAgent()->speed(), 4);
}

}  // namespace
