/*
 * Checks the set template with two kinds of member. Plain int pointers test order, duplicates and
 * removal directly, while a component that adds itself in OnEnable and removes itself in OnDisable
 * tests membership through the engine. That second set is a data asset, so it must follow the
 * enabled members from one scene to the next.
 */
#include "Scripts/RuntimeCollection/RuntimeSet.h"

#include "support/EngineTest.h"

#include <vector>

namespace {
using engine::GameObject;
using engine::Ref;
using testsupport::EngineTest;

// Declared ahead because the set type names Pebble while Pebble holds a Ref to the set.
class Pebble;
class PebbleSet : public RuntimeSet<Pebble> {};

// A member that keeps itself in the set while enabled.
class Pebble : public engine::Component {
public:
    Ref<PebbleSet> set;
    void OnEnable() override { set->Add(this); }
    void OnDisable() override { set->Remove(this); }
};

class RuntimeSetTest : public EngineTest {
protected:
    PebbleSet& pebbles = engine.CreateAsset<PebbleSet>("Pebbles");

    // OnEnable dereferences set, which is assigned after AddComponent, so call this from a
    // LoadScene builder.
    Pebble* Spawn(const char* name) {
        auto& pebble = GameObject::Create(name).AddComponent<Pebble>();
        pebble.set = pebbles;
        return &pebble;
    }
};

TEST_F(RuntimeSetTest, AddKeepsOrderWithoutDuplicatesAndRemoveOfAnAbsentMemberDoesNothing) {
    int a = 0;
    int b = 0;
    int c = 0;
    class IntSet : public RuntimeSet<int> {};
    IntSet set;

    set.Add(&a);
    set.Add(&b);
    set.Add(&a);
    EXPECT_EQ(set.Items, (std::vector<int*>{&a, &b}));

    set.Remove(&c);
    EXPECT_EQ(set.Items, (std::vector<int*>{&a, &b}));

    set.Remove(&a);
    EXPECT_EQ(set.Items, (std::vector<int*>{&b}));
    // A member added again goes to the end, not back to its old place.
    set.Add(&a);
    EXPECT_EQ(set.Items, (std::vector<int*>{&b, &a}));
}

TEST_F(RuntimeSetTest, HoldsTheEnabledMembersOfTheLoadedSceneAcrossLoads) {
    Pebble* lit = nullptr;
    Pebble* dark = nullptr;
    LoadScene("Meadow", [&] {
        lit = Spawn("Lit");
        dark = Spawn("Dark");
        dark->set_enabled(false);
    });
    EXPECT_EQ(pebbles.Items, (std::vector<Pebble*>{lit}));

    dark->set_enabled(true);
    lit->gameObject().SetActive(false);
    EXPECT_EQ(pebbles.Items, (std::vector<Pebble*>{dark}));

    Pebble* next = nullptr;
    LoadScene("Ridge", [&] { next = Spawn("Next"); });
    // The set is a data asset: it outlives the scene, and the old members took themselves out.
    EXPECT_EQ(engine.FindAsset<PebbleSet>("Pebbles"), &pebbles);
    EXPECT_EQ(pebbles.Items, (std::vector<Pebble*>{next}));
}

}  // namespace
