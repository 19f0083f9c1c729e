/*
 * Checks object pools from the bottom up: a plain pool on integers, pools that switch engine
 * objects on and off, pools that copy a prefab, and a scene manager that keeps one pool per
 * template. A pool tracks all the items it made and the ones available. A take grows the pool when
 * nothing is available and runs the reset, and a return is refused unless the item is currently
 * out. The poolable component links a copy to its pool, and taking and giving back through it fall
 * back to plain creation and destruction when there is no pool. Later fixtures build on the
 * earlier ones and share a recorder that notes the order of switching and resetting.
 */
#include "Scripts/Core/Utilities/Pool.h"
#include "Scripts/Core/Utilities/PoolManager.h"
#include "Scripts/Core/Utilities/Poolable.h"

#include "support/EngineTest.h"
#include "support/Throws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {
using Core::Utilities::AutoComponentPrefabPool;
using Core::Utilities::AutoGameObjectPrefabPool;
using Core::Utilities::ComponentPool;
using Core::Utilities::GameObjectPool;
using Core::Utilities::Pool;
using Core::Utilities::Poolable;
using Core::Utilities::PoolManager;
using engine::InvalidOperationException;
using engine::LogLevel;
using engine::Ref;
using testsupport::EngineTest;
using testsupport::Thrown;

// Gives each parameter set a readable test name. The framework needs such names to be unique and
// made of letters, digits and underscores, so the cases are named without spaces.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// ---------------------------------------------------------------------------------------------
// The plain pool, on numbered items

class NumberedPool {
public:
    // Counts the items made and is also the number of the newest item, so the items come out as 1,
    // 2, 3.
    int made = 0;
    // The factory captures `this`, so the object must stay where it is and outlive every pool that
    // uses it.
    Pool<int>::Factory factory = [this] { return ++made; };
};

// With no initial capacity, constructing the pool makes nothing. The count staying at 1 after the
// second take shows that the returned item was reused.
TEST(PoolTest, FreshPoolMakesItsFirstItemOnDemandAndHandsItOutAgainOnceReturned) {
    NumberedPool numbers;
    Pool<int> pool(numbers.factory);
    EXPECT_EQ(numbers.made, 0);
    EXPECT_TRUE(pool.all().empty());

    const int first = pool.Get();
    EXPECT_EQ(numbers.made, 1);
    pool.Return(first);
    EXPECT_EQ(pool.Get(), first);
    EXPECT_EQ(numbers.made, 1);
}

TEST(PoolTest, InitialCapacityIsMadeAtOnceAndTheNewestItemComesOutFirst) {
    NumberedPool numbers;
    Pool<int> pool(numbers.factory, 3);
    EXPECT_EQ(pool.all(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pool.Get(), 3);
}

// Items 1 and 2 exist. The first take hands out 2 and the second hands out 1 without making
// another. The third take finds nothing and makes 3, which goes straight out and is never left in
// the available list.
TEST(PoolTest, LastAvailableItemIsHandedOutWithoutGrowingAndAnEmptyTakeGrowsByExactlyOne) {
    NumberedPool numbers;
    Pool<int> pool(numbers.factory, 2);
    pool.Get();
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(numbers.made, 2);
    EXPECT_TRUE(pool.available().empty());

    EXPECT_EQ(pool.Get(), 3);
    EXPECT_EQ(pool.all().size(), 3u);
    EXPECT_TRUE(pool.available().empty());
}

// Growing does not disturb items in use: item 1 stays in the full list, and so still belongs to
// the pool, but it is not available.
TEST(PoolTest, GrowAddsAvailableItemsAfterTheExistingOnes) {
    NumberedPool numbers;
    Pool<int> pool(numbers.factory, 1);
    const int inUse = pool.Get();
    pool.Grow(2);
    EXPECT_EQ(pool.all(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pool.available(), (std::vector<int>{2, 3}));
    EXPECT_TRUE(pool.Contains(inUse));
}

TEST(PoolTest, ItemsGivenBackComeOutLastInFirstOut) {
    NumberedPool numbers;
    Pool<int> pool(numbers.factory);
    const int a = pool.Get();
    const int b = pool.Get();
    pool.Return(a);
    pool.Return(b);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
}

// The reset belongs to the take and not to making an item. An action passed to a take runs instead
// of the default one, so item 1 gets no "reset" entry.
TEST(PoolTest, DefaultResetRunsOnEveryTakeAndAnOverrideReplacesIt) {
    std::vector<std::string> calls;
    NumberedPool numbers;
    Pool<int> pool(
        numbers.factory, [&](const int& item) { calls.push_back("reset " + std::to_string(item)); },
        2);
    EXPECT_TRUE(calls.empty());  // making items resets nothing

    pool.Get();
    pool.Get([&](const int& item) { calls.push_back("override " + std::to_string(item)); });
    EXPECT_EQ(calls, (std::vector<std::string>{"reset 2", "override 1"}));
}

TEST(PoolTest, MissingFactoryIsAnArgumentErrorNamingIt) {
    const auto error = Thrown<engine::ArgumentNullException>([] { Pool<int> pool(nullptr); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->paramName(), "factory");
}

// Forgets every item it makes.
class LeakyPool : public Pool<int> {
public:
    LeakyPool() : Pool<int>([] { return 7; }) {}

protected:
    // Makes the item but enters it in neither list, which breaks what a take relies on: after
    // growing, an item must be available.
    int AddNewElement() override { return m_Factory(); }
};

// The take must check again after growing and throw, as the available list is still empty at that
// point.
TEST(PoolTest, AddNewElementThatLeavesNothingAvailableFailsTheTake) {
    LeakyPool pool;
    const auto error = Thrown<InvalidOperationException>([&] { pool.Get(); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Failed to grow pool");
}

struct BadReturnCase {
    const char* name;
    // Prepares its situation and returns the item that the test then tries to give back. It may
    // change both pools.
    std::function<int(Pool<int>& pool, Pool<int>& other)> pick;
};

void PrintTo(const BadReturnCase& c, std::ostream* os) {
    *os << c.name;
}

class PoolBadReturnTest : public ::testing::TestWithParam<BadReturnCase> {};

TEST_P(PoolBadReturnTest, IsRefusedWithTheItemAndPoolNamedAndChangesNothing) {
    int made = 0;
    Pool<int> pool([&] { return ++made; }, 2);
    // Numbering starts at 101, so an item of the other pool cannot be equal to one of this pool.
    int otherMade = 100;
    Pool<int> other([&] { return ++otherMade; }, 1);
    // Leaves item 2 in use and item 1 available, so the pool has both kinds when the bad return
    // arrives.
    pool.Get();
    const int item = GetParam().pick(pool, other);
    // Copied after `pick`, which may have taken or returned items. The refused return must leave
    // exactly this state behind.
    const std::vector<int> all = pool.all();
    const std::vector<int> available = pool.available();

    const auto error = Thrown<InvalidOperationException>([&] { pool.Return(item); });

    ASSERT_TRUE(error);
    EXPECT_EQ(std::string(error->what()),
              "Trying to return an item to a pool that does not contain it: " +
                  std::to_string(item) + ", Core::Utilities::Pool<int>");
    EXPECT_EQ(pool.all(), all);
    EXPECT_EQ(pool.available(), available);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoolBadReturnTest,
    ::testing::Values(
        BadReturnCase{"AlreadyAvailable",
                      [](Pool<int>& pool, Pool<int>&) { return pool.available().back(); }},
        BadReturnCase{"GivenBackTwice",
                      [](Pool<int>& pool, Pool<int>&) {
                          // Takes item 1 and gives it back properly, so that the test's own return
                          // is the second one for the same take.
                          const int item = pool.Get();
                          pool.Return(item);
                          return item;
                      }},
        BadReturnCase{"FromAnotherPool", [](Pool<int>&, Pool<int>& other) { return other.Get(); }},
        BadReturnCase{"NeverPooled", [](Pool<int>&, Pool<int>&) { return 42; }}),
    CaseName<BadReturnCase>);

TEST(PoolTest, ReturnAllGivesBackOnlyTheItemsInUseRunningTheCallbackOnEachFirst) {
    NumberedPool numbers;
    std::vector<std::string> calls;
    Pool<int> pool(
        numbers.factory, [&](const int&) { calls.push_back("reset"); }, 3);
    pool.Get();
    pool.Get();
    // Drops the resets of the two takes above, so any reset made while giving back would show up.
    calls.clear();

    // The takes handed out 3 and then 2, but the items go back in the order they were made. Item 2
    // is reported while two are in use and item 3 while one is. Item 1 was never taken, so it gets
    // no callback.
    pool.ReturnAll([&](const int& item) {
        calls.push_back("before " + std::to_string(item) +
                        " in use: " + std::to_string(3 - pool.available().size()));
    });

    // Oldest first, each still in use when its callback runs; no reset on the way back.
    EXPECT_EQ(calls, (std::vector<std::string>{"before 2 in use: 2", "before 3 in use: 1"}));
    EXPECT_EQ(pool.available().size(), 3u);
}

// ---------------------------------------------------------------------------------------------
// The switching pools

// Records what the pool does to the object it sits on.
class Probe : public engine::Component {
public:
    // Static because probes are made by factories and prefabs that have no access to the fixture.
    // While it is null, probes record nothing.
    static inline std::vector<std::string>* calls = nullptr;
    void OnEnable() override { Note("on"); }
    void OnDisable() override { Note("off"); }
    void Note(const std::string& what) {
        if (calls)
            calls->push_back(gameObject().name() + " " + what);
    }
};

class SwitchingPoolTest : public EngineTest {
protected:
    SwitchingPoolTest() { Probe::calls = &recorder.calls; }
    // The recorder is destroyed right after this body, while engine objects may still be switched
    // off later by the base class. Clearing the pointer keeps those probes from writing into it.
    ~SwitchingPoolTest() override { Probe::calls = nullptr; }

    static engine::GameObject& NewProbe(const std::string& name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.AddComponent<Probe>();
        return object;
    }

    // Notes, at reset time, whether the item is on.
    std::function<void(engine::GameObject&)> NoteReset() {
        return [this](engine::GameObject& object) {
            recorder(object.name() + " reset while " + (object.activeSelf() ? "on" : "off"));
        };
    }

    testsupport::Recorder recorder;
};

// The first "on" comes from adding the probe and the "off" from the pool putting the new item
// away. On a take the reset runs while the item is still off, so the item is already reset when
// its OnEnable runs. Giving it back switches it off again.
TEST_F(SwitchingPoolTest, ComponentPoolSwitchesItemsOffWhenMadeAndGivenBackAndOnAfterTheReset) {
    int made = 0;
    ComponentPool<Probe> pool(
        [&] {
            return Ref<Probe>(NewProbe("probe" + std::to_string(++made)).GetComponent<Probe>());
        },
        [&](const Ref<Probe>& item) { NoteReset()(item->gameObject()); }, 1);
    EXPECT_FALSE(pool.all().front()->gameObject().activeSelf());

    const Ref<Probe> item = pool.Get();
    EXPECT_TRUE(item->gameObject().activeSelf());
    pool.Return(item);
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"probe1 on", "probe1 off", "probe1 reset while off",
                                        "probe1 on", "probe1 off"}));
}

// The same sequence as for components, here given back through ReturnAll without a callback.
TEST_F(SwitchingPoolTest, GameObjectPoolSwitchesWholeObjectsTheSameWay) {
    int made = 0;
    GameObjectPool pool(
        [&] { return Ref<engine::GameObject>(NewProbe("object" + std::to_string(++made))); },
        [&](const Ref<engine::GameObject>& item) { NoteReset()(*item); }, 1);

    const Ref<engine::GameObject> item = pool.Get();
    EXPECT_TRUE(item->activeSelf());
    pool.ReturnAll();
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"object1 on", "object1 off", "object1 reset while off",
                                        "object1 on", "object1 off"}));
}

// Takes come from the back of the available list, so the destroyed object2 would be next. The pool
// must notice the dead reference, warn, and go on to object1 instead of handing it out.
TEST_F(SwitchingPoolTest, ItemDestroyedOutsideThePoolIsSkippedWithAWarning) {
    int made = 0;
    GameObjectPool pool(
        [&] { return Ref<engine::GameObject>(NewProbe("object" + std::to_string(++made))); }, 2);
    engine::DestroyImmediate(*pool.available().back());

    const Ref<engine::GameObject> item = pool.Get();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name(), "object1");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "destroyed outside the pool"));
}

// The item was made for the initial capacity and never taken, so returning it is already one
// return too many. The message names the object as well, since the type alone would not tell which
// item it was.
TEST_F(SwitchingPoolTest, DoubleReturnNamesTheComponentAndItsObject) {
    ComponentPool<Probe> pool([] { return Ref<Probe>(NewProbe("probe").GetComponent<Probe>()); },
                              1);
    const auto error =
        Thrown<InvalidOperationException>([&] { pool.Return(pool.available().back()); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(),
                 "Trying to return an item to a pool that does not contain it: "
                 "(anonymous namespace)::Probe on 'probe', "
                 "Core::Utilities::ComponentPool<(anonymous namespace)::Probe>");
}

// ---------------------------------------------------------------------------------------------
// The prefab pools

class PrefabPoolTest : public SwitchingPoolTest {
protected:
    engine::Prefab& probePrefab = engine.CreateAsset<engine::Prefab>(
        "Spark", [](engine::GameObject& root) { root.AddComponent<Probe>(); });
};

struct PrefabPoolCase {
    const char* name;
    // A function rather than a finished pool, because each form uses another constructor and the
    // prefab does not exist until the test runs.
    std::function<std::unique_ptr<AutoComponentPrefabPool<Probe>>(
        engine::Prefab&, AutoComponentPrefabPool<Probe>::Action)>
        make;
    std::size_t made;
    std::size_t initialized;  // after one take
};

void PrintTo(const PrefabPoolCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefabPoolFormTest : public PrefabPoolTest,
                           public ::testing::WithParamInterface<PrefabPoolCase> {};

// The initialize action belongs to making an item and not to taking it. With capacity 0 the one
// take makes one item and initializes it. With capacity 3 all three are initialized up front and
// the take adds none.
TEST_P(PrefabPoolFormTest, MakesSwitchedOffCopiesOfTheTemplateAndInitializesEachOnce) {
    int initialized = 0;
    auto pool = GetParam().make(probePrefab, [&](const Ref<Probe>&) { ++initialized; });
    ASSERT_EQ(pool->all().size(), GetParam().made);
    for (const Ref<Probe>& item : pool->all()) {
        EXPECT_EQ(item->gameObject().sourcePrefab(), &probePrefab);
        EXPECT_FALSE(item->gameObject().activeSelf());
        EXPECT_EQ(item->transform().parent(), nullptr);
    }

    const Ref<Probe> taken = pool->Get();
    EXPECT_TRUE(taken->gameObject().activeSelf());
    EXPECT_EQ(taken->gameObject().sourcePrefab(), &probePrefab);
    EXPECT_EQ(static_cast<std::size_t>(initialized), GetParam().initialized);
}

using Action = AutoComponentPrefabPool<Probe>::Action;
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefabPoolFormTest,
    ::testing::Values(PrefabPoolCase{"TemplateOnly",
                                     [](engine::Prefab& p, Action) {
                                         return std::make_unique<AutoComponentPrefabPool<Probe>>(p);
                                     },
                                     0, 0},
                      PrefabPoolCase{"WithInitialize",
                                     [](engine::Prefab& p, Action init) {
                                         return std::make_unique<AutoComponentPrefabPool<Probe>>(
                                             p, init);
                                     },
                                     0, 1},
                      PrefabPoolCase{"WithInitializeAndReset",
                                     [](engine::Prefab& p, Action init) {
                                         // The empty reset action must be accepted and skipped
                                         // when an item is taken.
                                         return std::make_unique<AutoComponentPrefabPool<Probe>>(
                                             p, init, Action{});
                                     },
                                     0, 1},
                      PrefabPoolCase{"WithCapacity",
                                     [](engine::Prefab& p, Action) {
                                         return std::make_unique<AutoComponentPrefabPool<Probe>>(p,
                                                                                                 2);
                                     },
                                     2, 0},
                      PrefabPoolCase{"WithEverything",
                                     [](engine::Prefab& p, Action init) {
                                         return std::make_unique<AutoComponentPrefabPool<Probe>>(
                                             p, init, Action{}, 3);
                                     },
                                     3, 3}),
    CaseName<PrefabPoolCase>);

TEST_F(PrefabPoolTest, GameObjectPrefabPoolHandsOutCopiesOfTheTemplate) {
    AutoGameObjectPrefabPool pool(probePrefab, 2);
    ASSERT_EQ(pool.all().size(), 2u);
    const Ref<engine::GameObject> taken = pool.Get();
    EXPECT_EQ(taken->sourcePrefab(), &probePrefab);
    EXPECT_TRUE(taken->activeSelf());
    EXPECT_TRUE(taken.Is(pool.all().back().get()));
}

// The template has no probe, so the factory has nothing to hand to the pool. The cause is logged
// with the template's name, and the take then fails with the general growth error.
TEST_F(PrefabPoolTest, TemplateWithoutTheComponentMakesNothingAndTheTakeFails) {
    engine::Prefab& bare = engine.CreateAsset<engine::Prefab>("Bare");
    AutoComponentPrefabPool<Probe> pool(bare);
    const auto error = Thrown<InvalidOperationException>([&] { pool.Get(); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Failed to grow pool");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the template 'Bare' carries no"));
    // Lets a frame pass so that a copy marked for destruction is really gone before the search for
    // leftovers.
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Bare"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The pool manager and Poolable

class PoolManagerTest : public EngineTest {
protected:
    engine::Prefab& PoolablePrefab(const std::string& name, int capacity) {
        // The capacity is captured by value, since the builder can run again for later copies,
        // when this function has long returned.
        return engine.CreateAsset<engine::Prefab>(name, [capacity](engine::GameObject& root) {
            root.AddComponent<Poolable>().initialPoolCapacity = capacity;
        });
    }

    Ref<PoolManager> AddManager(std::vector<Ref<engine::Prefab>> listed) {
        PoolManager& manager = engine::GameObject::Create("Pools").AddComponent<PoolManager>();
        // The list arrives after AddComponent has returned, so the manager has to make its listed
        // pools at a later point than that.
        manager.poolables = std::move(listed);
        return Ref<PoolManager>(manager);
    }

    // Looks at direct children only, switched on or off. A copy that was moved under another
    // parent is not counted.
    static std::vector<engine::GameObject*> CopiesUnder(PoolManager& manager,
                                                        const engine::Prefab& prefab) {
        std::vector<engine::GameObject*> copies;
        for (int i = 0; i < manager.transform().childCount(); ++i) {
            engine::GameObject& child = manager.transform().GetChild(i).gameObject();
            if (child.sourcePrefab() == &prefab)
                copies.push_back(&child);
        }
        return copies;
    }

    engine::Prefab& bullet = PoolablePrefab("Bullet", 3);
    engine::Prefab& plain = engine.CreateAsset<engine::Prefab>("Rock");
};

// The null entry in the list must be skipped without stopping the entries after it.
TEST_F(PoolManagerTest, ListedTemplatesStartWithTheirCapacityOfSwitchedOffCopiesUnderTheManager) {
    engine::Prefab& shell = PoolablePrefab("Shell", 2);
    Ref<PoolManager> manager;
    LoadScene("Level", [&] { manager = AddManager({nullptr, bullet, shell}); });

    const auto bullets = CopiesUnder(*manager, bullet);
    EXPECT_EQ(bullets.size(), 3u);
    EXPECT_EQ(CopiesUnder(*manager, shell).size(), 2u);
    for (engine::GameObject* copy : bullets)
        EXPECT_FALSE(copy->activeSelf());
}

// Three copies and not six: the second listing is reported but builds no second pool.
TEST_F(PoolManagerTest, TemplateListedTwiceIsPooledOnceWithAWarning) {
    Ref<PoolManager> manager;
    LoadScene("Level", [&] { manager = AddManager({bullet, bullet}); });
    EXPECT_EQ(CopiesUnder(*manager, bullet).size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "listed more than once"));
}

TEST_F(PoolManagerTest, PooledCopyGoesBackSwitchedOffUnderTheManagerAndComesOutAgain) {
    Ref<PoolManager> manager;
    LoadScene("Level", [&] { manager = AddManager({bullet}); });

    engine::GameObject& copy = Poolable::TryGetPoolable(bullet);
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_FALSE(copy.GetComponent<Poolable>()->pool.expired());
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    // Moved away from the manager and given a position, so that the return has to bring the copy
    // back under it while keeping the local position.
    copy.transform().SetParent(&holder.transform(), false);
    copy.transform().set_localPosition({1, 2, 3});

    Poolable::TryPool(copy);
    // A destroyed object would disappear by the end of this frame, so the copy still being alive
    // afterwards proves it was pooled.
    Frames(1);

    ASSERT_TRUE(copy.alive());
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.transform().parent(), &manager->transform());
    EXPECT_EQ(copy.transform().localPosition(), (engine::Vector3{1, 2, 3}));
    // The copy returned last is the next one out, so the same object must come back, and the total
    // stays at three.
    EXPECT_EQ(&Poolable::TryGetPoolable(bullet), &copy);
    EXPECT_EQ(CopiesUnder(*manager, bullet).size(), 3u);
}

struct FallbackCase {
    const char* name;
    bool withManager;
    bool poolableTemplate;
};

void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << c.name;
}

class PoolFallbackTest : public PoolManagerTest,
                         public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(PoolFallbackTest, TakingAndGivingBackPoolsOnlyWithAManagerAndAPoolableTemplate) {
    const FallbackCase& c = GetParam();
    Ref<PoolManager> manager;
    LoadScene("Level", [&] {
        if (c.withManager)
            manager = AddManager({});
    });
    engine::Prefab& prefab = c.poolableTemplate ? bullet : plain;
    // Both conditions are needed for pooling. In the other three cases taking makes a plain copy
    // and giving back destroys it.
    const bool pooled = c.withManager && c.poolableTemplate;

    // Held through a reference that becomes false once the object is destroyed, which the last
    // check reads.
    Ref<engine::GameObject> copy(Poolable::TryGetPoolable(prefab));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->sourcePrefab(), &prefab);
    EXPECT_TRUE(copy->activeInHierarchy());
    // This takes a second copy. The typed form returns null when the template does not carry the
    // component, even though an object was asked for.
    EXPECT_EQ(Poolable::TryGetPoolable<Poolable>(prefab) != nullptr, c.poolableTemplate);
    if (Poolable* poolable = copy->GetComponent<Poolable>()) {
        EXPECT_EQ(!poolable->pool.expired(), pooled);
    }

    Poolable::TryPool(*copy);
    Frames(1);
    EXPECT_EQ(static_cast<bool>(copy), pooled);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PoolFallbackTest,
                         ::testing::Values(FallbackCase{"ManagerAndPoolable", true, true},
                                           FallbackCase{"ManagerPlainTemplate", true, false},
                                           FallbackCase{"NoManagerPoolable", false, true},
                                           FallbackCase{"NoManagerPlainTemplate", false, false}),
                         CaseName<FallbackCase>);

// The first request builds a full pool from the template's own capacity of 3 and then takes from
// it. The newest copy goes out, so one of the three is on and no fourth is made.
TEST_F(PoolManagerTest, UnlistedTemplateGetsItsPoolOnFirstUseAndOneOfThoseCopiesIsHandedOut) {
    Ref<PoolManager> manager;
    LoadScene("Level", [&] { manager = AddManager({}); });
    EXPECT_TRUE(CopiesUnder(*manager, bullet).empty());

    // The manager is asked with the template's own component and not with one on a copy.
    Poolable* poolTemplate = engine.TemplateOf(bullet).GetComponent<Poolable>();
    Poolable* copy = manager->GetPoolable(*poolTemplate);

    ASSERT_NE(copy, nullptr);
    const auto copies = CopiesUnder(*manager, bullet);
    EXPECT_EQ(copies.size(), 3u);
    EXPECT_EQ(&copy->gameObject(), copies.back());
    EXPECT_EQ(std::count_if(copies.begin(), copies.end(),
                            [](engine::GameObject* o) { return o->activeSelf(); }),
              1);
}

// Takes a bullet from its creation step, before the manager's first frame.
class EarlyShooter : public engine::Component {
public:
    // Static, because the component is created by the scene builder and needs the prefab already
    // in its creation step. It must be set before the scene loads.
    static inline const engine::Prefab* prefab = nullptr;
    static inline Ref<engine::GameObject> shot;
    void Awake() override { shot = Poolable::TryGetPoolable(*prefab); }
};

// The shooter asks while the scene is still being built, so the pool has to be made on that
// request. When the manager later goes through its list it must find that pool and keep it: a
// second one would give six copies.
TEST_F(PoolManagerTest, RequestBeforeTheManagersFirstFrameIsPooledAndTheListedPoolIsMadeOnce) {
    EarlyShooter::prefab = &bullet;
    Ref<PoolManager> manager;
    LoadScene("Level", [&] {
        manager = AddManager({bullet});
        engine::GameObject::Create("Shooter").AddComponent<EarlyShooter>();
    });

    ASSERT_TRUE(EarlyShooter::shot);
    EXPECT_FALSE(EarlyShooter::shot->GetComponent<Poolable>()->pool.expired());
    EXPECT_EQ(CopiesUnder(*manager, bullet).size(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The second return moves the copy under the manager, where it already is, before the pool refuses
// it. The exception therefore reaches the caller, with the available count and the parent
// unchanged.
TEST_F(PoolManagerTest, GivingBackTwiceFailsAfterTheCopyWasMovedUnderTheManager) {
    Ref<PoolManager> manager;
    LoadScene("Level", [&] { manager = AddManager({bullet}); });
    engine::GameObject& copy = Poolable::TryGetPoolable(bullet);
    Poolable::TryPool(copy);
    const std::size_t available = copy.GetComponent<Poolable>()->pool.lock()->available().size();

    const auto error = Thrown<InvalidOperationException>([&] { Poolable::TryPool(copy); });

    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(),
                 "Trying to return an item to a pool that does not contain it: "
                 "Core::Utilities::Poolable on 'Bullet', "
                 "Core::Utilities::AutoComponentPrefabPool<Core::Utilities::Poolable>");
    EXPECT_EQ(copy.GetComponent<Poolable>()->pool.lock()->available().size(), available);
    EXPECT_EQ(copy.transform().parent(), &manager->transform());
}

// A copy's link to its pool does not keep the pool alive. When the scene and its manager go, the
// link expires, and giving the copy back falls through to destroying it, although the new scene
// has a manager too.
TEST_F(PoolManagerTest, CopyKeptPastItsScenesManagerIsDestroyedWhenGivenBack) {
    LoadScene("Level", [&] { AddManager({bullet}); });
    Ref<engine::GameObject> copy(Poolable::TryGetPoolable(bullet));
    // Detached first, because a child of the manager would be destroyed together with it, and
    // keeping an object across scenes works on root objects.
    copy->transform().SetParent(nullptr);
    engine::DontDestroyOnLoad(*copy);

    LoadScene("Next", [&] { AddManager({}); });
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->GetComponent<Poolable>()->pool.expired());

    Poolable::TryPool(*copy);
    Frames(1);
    EXPECT_FALSE(copy);
}

// A copy made directly from the prefab is linked to no pool. Repool then warns and does nothing,
// whereas TryPool destroys such a copy.
TEST_F(PoolManagerTest, RepoolWithoutAPoolWarnsAndLeavesTheCopyAlone) {
    LoadScene("Level", [&] { AddManager({}); });
    engine::GameObject& copy = engine::Instantiate(bullet);
    copy.GetComponent<Poolable>()->Repool();
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.transform().parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "it came from no pool"));
}

// The component was added to a loose object, so there is no template to copy from. The request
// returns null, and no empty pool or stray child is left under the manager.
TEST_F(PoolManagerTest, PoolableOffATemplateRootIsRefusedAndNothingIsPooled) {
    Ref<PoolManager> manager;
    LoadScene("Level", [&] { manager = AddManager({}); });
    Poolable& loose = engine::GameObject::Create("Loose").AddComponent<Poolable>();
    EXPECT_EQ(manager->GetPoolable(loose), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "belongs to no poolable object template"));
    EXPECT_EQ(manager->transform().childCount(), 0);
}

}  // namespace
