/*
 * Checks which copy of a Singleton or PersistentSingleton component stays registered as scenes
 * load, objects are destroyed and extra copies turn up. The base Awake registers the first copy
 * and schedules the game object of a later one for destruction at the end of the frame, so a
 * doomed copy is still alive for a while. Subclasses that override Awake or OnDestroy have to call
 * the base version. The tests watch objects through engine::Ref handles, which read as false once
 * their target is gone.
 */
#include "Scripts/Core/Utilities/Singleton.h"

#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

namespace {
using Core::Utilities::PersistentSingleton;
using Core::Utilities::Singleton;
using testsupport::EngineTest;

// A scene-wide manager whose own set-up runs after the base step, like the game's managers.
class Warden : public Singleton<Warden> {
public:
    static inline int setUps = 0;
    // Starts as true, so a false value proves that OnDestroy ran and found no registered instance.
    static inline bool registeredWhileDestroying = true;

    void Awake() override {
        Singleton::Awake();
        ++setUps;
    }
    void OnDestroy() override {
        // Read before the base handler runs; afterwards a false value could simply be the result
        // of the base unregistering this copy.
        registeredWhileDestroying = instanceExists();
        Singleton::OnDestroy();
    }
};

// A manager kept across scene loads.
class Archive : public PersistentSingleton<Archive> {
public:
    static inline int setUps = 0;

    void Awake() override {
        PersistentSingleton::Awake();
        ++setUps;
    }
};

class SingletonTest : public EngineTest {
protected:
    void SetUp() override {
        // Statics outlive a single test, so counts left by an earlier one would spoil the totals
        // expected here.
        Warden::setUps = 0;
        Warden::registeredWhileDestroying = true;
        Archive::setUps = 0;
    }

    template <class T>
    static engine::Ref<T> Spawn(const std::string& name) {
        return engine::Ref<T>(engine::GameObject::Create(name).AddComponent<T>());
    }
};

TEST_F(SingletonTest, FirstCopyInASceneStaysAndTheSecondObjectIsDestroyedWholeAfterTheFrame) {
    engine::Ref<Warden> first;
    engine::Ref<Warden> second;
    engine::Ref<engine::Rigidbody> secondsBody;
    LoadScene("Keep", [&] {
        first = Spawn<Warden>("First");
        second = Spawn<Warden>("Second");
        // A second component on the same object shows that the whole object goes, not just the
        // surplus Warden.
        secondsBody = second->gameObject().AddComponent<engine::Rigidbody>();
    });

    ASSERT_TRUE(first);
    EXPECT_EQ(Warden::instance(), first.get());
    EXPECT_FALSE(second);
    EXPECT_FALSE(secondsBody);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    // The doomed copy's own set-up still ran once.
    EXPECT_EQ(Warden::setUps, 2);
}

TEST_F(SingletonTest, LateCopyLivesUntilTheEndOfItsFrameAndNeverReplacesTheInstance) {
    engine::Ref<Warden> first;
    LoadScene("Keep", [&] { first = Spawn<Warden>("First"); });

    // Spawned outside a scene load, so no frame has ended yet and the doomed copy can be inspected
    // while its destruction is still pending.
    engine::Ref<Warden> late = Spawn<Warden>("Late");
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->gameObject().destroyScheduled());
    EXPECT_EQ(Warden::instance(), first.get());

    Frames(1);
    EXPECT_FALSE(late);
    // The newcomer's destruction handler left the winner registered.
    EXPECT_TRUE(Warden::instanceExists());
    EXPECT_EQ(Warden::instance(), first.get());
}

TEST_F(SingletonTest, DestroyedInstanceReadsAsMissingBeforeItsDestructionHandlerRuns) {
    engine::Ref<Warden> first;
    LoadScene("Keep", [&] { first = Spawn<Warden>("First"); });
    ASSERT_TRUE(Warden::instanceExists());

    engine::DestroyImmediate(first->gameObject());

    EXPECT_FALSE(Warden::registeredWhileDestroying);
    EXPECT_FALSE(Warden::instanceExists());
    EXPECT_EQ(Warden::instance(), nullptr);
}

TEST_F(SingletonTest, NextSceneCopyRegistersOnceTheOldSceneIsGone) {
    engine::Ref<Warden> old;
    LoadScene("Old", [&] { old = Spawn<Warden>("Warden"); });
    LoadScene("Empty", [] {});
    EXPECT_FALSE(Warden::instanceExists());
    EXPECT_EQ(Warden::instance(), nullptr);

    engine::Ref<Warden> fresh;
    LoadScene("New", [&] { fresh = Spawn<Warden>("Warden"); });
    EXPECT_FALSE(old);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(Warden::instance(), fresh.get());
}

TEST_F(SingletonTest, PersistentCopyFromTheFirstLoadSurvivesReloadsAndLaterCopiesAreDestroyed) {
    engine::Ref<Archive> original;
    engine::Ref<Archive> copy;
    bool firstLoad = true;
    auto level = [&] {
        auto archive = Spawn<Archive>("Archive");
        (firstLoad ? original : copy) = archive;
        firstLoad = false;
    };
    LoadScene("Level", level);
    ASSERT_TRUE(original);
    EXPECT_EQ(original->gameObject().scene(), &engine.keptScene());

    // Loading by name runs the `level` builder again. With firstLoad now false, the new Archive
    // lands in `copy`, and the set-up count of 2 below confirms that it really was created.
    engine.LoadScene("Level");
    Frames(1);

    ASSERT_TRUE(original);
    EXPECT_EQ(Archive::instance(), original.get());
    EXPECT_FALSE(copy);
    // Only the original is left here. The doomed copy was moved into the kept scene too, so it
    // would show up as a second root if it had not been destroyed.
    EXPECT_EQ(engine.keptScene().rootObjects().size(), 1u);
    EXPECT_EQ(Archive::setUps, 2);

    LoadScene("Elsewhere", [] {});
    EXPECT_TRUE(original);
    EXPECT_EQ(Archive::instance(), original.get());
}

TEST_F(SingletonTest, DoomedPersistentCopyIsStillMovedOutOfItsScene) {
    engine::Ref<Archive> original;
    LoadScene("Level", [&] { original = Spawn<Archive>("Archive"); });

    engine::Ref<Archive> copy = Spawn<Archive>("Copy");
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->gameObject().destroyScheduled());
    EXPECT_EQ(copy->gameObject().scene(), &engine.keptScene());

    Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Archive::instance(), original.get());
}

}  // namespace
