// Hit objects spawned where a hit landed: the template chosen, where the copy stands, and the
// hit record its hit objects are told.

#include "Scripts/ActionGameFramework/Spawning/HitObject.h"
#include "Scripts/ActionGameFramework/Spawning/HitObjectSpawner.h"
#include "Scripts/ActionGameFramework/Spawning/WeightedObjectList.h"
#include "Scripts/Core/Health/HitInfo.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"
#include "support/Throws.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {
using ActionGameFramework::Spawning::HitObject;
using ActionGameFramework::Spawning::RandomHitObjectSpawner;
using ActionGameFramework::Spawning::SingleHitObjectSpawner;
using ActionGameFramework::Spawning::WeightedObjectList;
using Core::Health::HealthChangeInfo;
using Core::Health::HitInfo;
using engine::GameObject;
using engine::Prefab;
using engine::Vector3;
using ::testing::ElementsAre;
using testsupport::EngineTest;
using testsupport::Thrown;

// Remembers the hits it was told of, in a list the test reads.
class RecordingHitObject : public HitObject {
public:
    // Must point at a list before the first hit arrives, since SetHitInfo writes through it. A
    // copy keeps the pointer set on its template, so the hit objects of one copy all report into
    // the fixture's single list.
    std::vector<std::string>* told = nullptr;
    void SetHitInfo(const HitInfo& hitInfo) override {
        // std::to_string writes a float with six decimals, so a hit of 25 at x = 3 is recorded as
        // "Spark 25.000000 at 3.000000".
        told->push_back(gameObject().name() + " " +
                        std::to_string(hitInfo.healthChangeInfo().absHealthDifference()) + " at " +
                        std::to_string(hitInfo.damagePoint().x));
    }
};

class HitObjectSpawnerTest : public EngineTest {
protected:
    // The root object is given the asset's name as well, because RootsNamed finds spawned copies
    // by object name.
    Prefab& Named(const std::string& name) {
        return engine.CreateAsset<Prefab>(name, [name](GameObject& root) { root.set_name(name); });
    }

    // The two health values differ by exactly the damage: Hit(25, ...) pairs 100 with 75, so the
    // absolute difference reported is 25.
    HitInfo Hit(float damage, Vector3 point) {
        return HitInfo(HealthChangeInfo{nullptr, 100, 100 - damage, nullptr}, point);
    }

    // Objects with a parent are passed over, so a copy counts once however many children its
    // template has.
    std::vector<GameObject*> RootsNamed(const std::string& name) {
        std::vector<GameObject*> found;
        engine.ForEachObject([&](GameObject& o) {
            if (o.name() == name && o.transform().parent() == nullptr)
                found.push_back(&o);
        });
        return found;
    }

    std::vector<std::string> told;
};

TEST_F(HitObjectSpawnerTest, EveryActiveHitObjectOfTheCopyIsToldTheHit) {
    Prefab& spark = engine.CreateAsset<Prefab>("Spark", [this](GameObject& root) {
        root.set_name("Spark");
        // The template is turned by 90 degrees so that the identity rotation checked at the end
        // can only come from the spawner, not from the template.
        root.transform().set_rotation(engine::Quaternion::AngleAxis(90, Vector3::up()));
        root.AddComponent<RecordingHitObject>().told = &told;
        GameObject& trail = GameObject::Create("Trail", &root.transform());
        trail.AddComponent<RecordingHitObject>().told = &told;
        GameObject& hidden = GameObject::Create("Hidden", &root.transform());
        hidden.AddComponent<RecordingHitObject>().told = &told;
        // Hidden carries a recorder like the other two but is inactive, so it must be missing from
        // the list of those told.
        hidden.SetActive(false);
    });
    GameObject& tower = GameObject::Create("Tower");
    auto& spawner = tower.AddComponent<SingleHitObjectSpawner>();
    spawner.gameObjectToSpawn = spark;

    spawner.InstantiateHitObject(Hit(25, {3, 1, 0}));

    // ElementsAre checks order and length too: the root is told before its child, and a third
    // entry from Hidden would fail here.
    EXPECT_THAT(told, ElementsAre("Spark 25.000000 at 3.000000", "Trail 25.000000 at 3.000000"));
    const auto copies = RootsNamed("Spark");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->transform().position(), (Vector3{3, 1, 0}));
    EXPECT_EQ(copies[0]->transform().rotation(), engine::Quaternion::identity());
}

TEST_F(HitObjectSpawnerTest, ASpawnerWithoutATemplateSpawnsNothingAndSaysSo) {
    auto& spawner = GameObject::Create("Tower").AddComponent<SingleHitObjectSpawner>();

    // With no template assigned the call must return normally; the only trace is the error in the
    // log.
    spawner.InstantiateHitObject(Hit(5, {}));

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no hit object to spawn"));
}

TEST_F(HitObjectSpawnerTest, ARandomSpawnerDrawsByWeight) {
    // A fixed seed makes the forty draws repeatable, so the loose bounds below cannot pass on one
    // run and fail on the next.
    engine.random().InitState(99);
    auto& spawner = GameObject::Create("Tower").AddComponent<RandomHitObjectSpawner>();
    // The weights add up to 2: "Never" has no share, while "Dust" and "Smoke" have a half each,
    // about 20 of the 40 draws.
    spawner.objectList.weightedItems = {
        {Named("Never"), 0}, {Named("Dust"), 1}, {Named("Smoke"), 1}};

    for (int i = 0; i < 40; ++i)
        spawner.InstantiateHitObject(Hit(5, {}));

    EXPECT_TRUE(RootsNamed("Never").empty());
    EXPECT_GT(RootsNamed("Dust").size(), 5u);
    EXPECT_GT(RootsNamed("Smoke").size(), 5u);
    // Together with the empty "Never" count, a sum of 40 shows that each call spawned exactly one
    // object and no draw was lost.
    EXPECT_EQ(RootsNamed("Dust").size() + RootsNamed("Smoke").size(), 40u);
}

TEST_F(HitObjectSpawnerTest, AnEmptyListDrawsNothing) {
    WeightedObjectList list;
    // An empty list is an ordinary case answered with null, unlike the list of zero weights below,
    // which throws.
    EXPECT_EQ(list.WeightedSelection(), nullptr);
}

TEST_F(HitObjectSpawnerTest, WeightsAllZeroFailTheDraw) {
    WeightedObjectList list;
    list.weightedItems = {{Named("Dust"), 0}, {Named("Smoke"), 0}};

    // There are items to choose from, but their weights add up to 0, so no draw can be made and
    // the call throws instead of picking one.
    const auto error = Thrown<engine::ArgumentException>([&] { list.WeightedSelection(); });

    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "WeightSum should be a positive value");
}

}  // namespace
