// Scene loads: when they take effect, what goes and what stays, and asynchronous loads.

#include "engine/Probe.h"

namespace {
using namespace enginetests;
using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using engine::SceneManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests begin in a scene "Menu" that holds Panel with Button under it. "Level" is registered but
// not loaded, so a test can watch the change from one to the other.
class SceneTest : public EngineFixture {
protected:
    void SetUp() override {
        LoadScene("Menu", [this] {
            Probe& panel = Spawn("Panel");
            Spawn("Button", {}, &panel.transform());
        });
        // The counter goes up when the builder runs, not when a load is requested, so 0 means the
        // request is still waiting and 2 would mean a double load.
        engine.RegisterScene("Level", [this] {
            ++levelBuilds;
            Spawn("Board");
        });
        journal->clear();
    }

    std::string ActiveName() { return SceneManager::GetActiveScene().name(); }

    int levelBuilds = 0;
};

TEST_F(SceneTest, ALoadTakesEffectAtTheStartOfTheNextFrame) {
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // plain pointer would dangle.
    const Ref<GameObject> panel(GameObject::Find("Panel"));
    std::string sceneInLateStep;
    // The request comes from Update and the name is read in the late step of the same frame, so a
    // change of scene in mid-frame would show up as "Level".
    panel->GetComponent<Probe>()->hooks.update = [](Probe&) { SceneManager::LoadScene("Level"); };
    panel->GetComponent<Probe>()->hooks.late = [&](Probe&) { sceneInLateStep = ActiveName(); };
    Frames(1);
    EXPECT_EQ(sceneInLateStep, "Menu");
    EXPECT_EQ(ActiveName(), "Menu");
    EXPECT_TRUE(panel);
    EXPECT_EQ(levelBuilds, 0);

    journal->clear();
    Frames(1);
    EXPECT_EQ(ActiveName(), "Level");
    EXPECT_FALSE(panel);
    EXPECT_EQ(levelBuilds, 1);
    // The old tree is disabled from parent to child, then destroyed in the same order, and after
    // that the new scene wakes. Board goes on to Start and Update in this same frame, so the
    // comparison stops after six entries.
    EXPECT_THAT(std::vector(journal->calls.begin(), journal->calls.begin() + 6),
                ElementsAre("Panel.OnDisable", "Button.OnDisable", "Panel.OnDestroy",
                            "Button.OnDestroy", "Board.Awake", "Board.OnEnable"));
}

TEST_F(SceneTest, RepeatedRequestsLoadOnce) {
    SceneManager::LoadScene("Level");
    SceneManager::LoadScene("Level");
    // This request goes through the engine and the two above through SceneManager; all three must
    // end up as one pending load.
    engine.LoadScene("Level");
    Frames(3);

    EXPECT_EQ(levelBuilds, 1);
    EXPECT_THAT(Entries("Board.Awake"), ElementsAre("Board.Awake"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneTest, AnUnknownSceneIsLoggedAndNothingChanges) {
    const Ref<GameObject> panel(GameObject::Find("Panel"));
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Nowhere'"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    Frames(3);

    EXPECT_EQ(ActiveName(), "Menu");
    EXPECT_TRUE(panel);
    // Entries picks out the journal entries that contain the given text, so "OnD" covers both
    // OnDisable and OnDestroy.
    EXPECT_THAT(Entries("OnD"), IsEmpty());
}

TEST_F(SceneTest, AnUnknownSceneLeavesAnEarlierRequestInPlace) {
    SceneManager::LoadScene("Level");
    // This must be turned down before it touches the pending request; otherwise Level would be
    // lost and Menu would stay active.
    SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(ActiveName(), "Level");
}

TEST_F(SceneTest, OldObjectsGoAndKeptOnesStay) {
    Probe& music = Spawn("Music");
    Spawn("Note", {}, &music.transform());
    engine::DontDestroyOnLoad(music.gameObject());
    Probe& loose = Spawn("Loose");  // made by code, in the active scene
    const Ref<Probe> looseRef(loose);
    EXPECT_EQ(loose.gameObject().scene(), &engine.activeScene());
    Frames(1);
    journal->clear();

    SceneManager::LoadScene("Level");
    Frames(1);

    EXPECT_FALSE(looseRef);
    EXPECT_THAT(Entries("OnDestroy"),
                ElementsAre("Panel.OnDestroy", "Button.OnDestroy", "Loose.OnDestroy"));
    EXPECT_FALSE(Has("Music.OnDisable"));
    EXPECT_FALSE(Has("Note.OnDisable"));
    EXPECT_TRUE(Has("Music.Update"));
    EXPECT_TRUE(Has("Note.Update"));
    EXPECT_EQ(music.gameObject().scene(), &engine.keptScene());
    EXPECT_EQ(GameObject::Find("Note")->scene(), &engine.keptScene());
    EXPECT_EQ(GameObject::Find("Music"), &music.gameObject());
    EXPECT_NE(GameObject::Find("Board"), nullptr);
}

TEST_F(SceneTest, KeepingAChildKeepsItsWholeTree) {
    Probe& root = Spawn("Root");
    Probe& child = Spawn("Child", {}, &root.transform());
    // Marking the child has to move Root as well. Moving Child alone would cut it from its parent,
    // and moving nothing would lose it along with Menu.
    engine::DontDestroyOnLoad(child.gameObject());
    SceneManager::LoadScene("Level");
    Frames(1);

    EXPECT_TRUE(Ref<Probe>(root));
    EXPECT_TRUE(Ref<Probe>(child));
    EXPECT_EQ(child.transform().parent(), &root.transform());
    EXPECT_EQ(root.gameObject().scene(), &engine.keptScene());
}

TEST_F(SceneTest, KeepingAnObjectAlreadyScheduledForDestructionStillDestroysIt) {
    Probe& doomed = Spawn("Doomed");
    const Ref<Probe> ref(doomed);
    Frames(1);
    engine::Destroy(doomed.gameObject());
    // Destroy only schedules the object, so it can still be moved to the kept scene here. The move
    // must not cancel the schedule.
    engine::DontDestroyOnLoad(doomed.gameObject());
    EXPECT_TRUE(ref);  // until the end of the frame
    Frames(1);

    EXPECT_FALSE(ref);
    EXPECT_TRUE(Has("Doomed.OnDestroy"));
    EXPECT_THAT(engine.keptScene().rootObjects(), IsEmpty());
}

TEST_F(SceneTest, AKeptObjectCanStillBeDestroyed) {
    Probe& kept = Spawn("Kept");
    engine::DontDestroyOnLoad(kept.gameObject());
    const Ref<Probe> ref(kept);
    Frames(1);
    engine::Destroy(kept.gameObject());
    Frames(1);

    EXPECT_FALSE(ref);
    EXPECT_THAT(engine.keptScene().rootObjects(), IsEmpty());
}

TEST_F(SceneTest, ObjectsMadeWhileTheSceneLoadsBelongToTheNewScene) {
    engine.RegisterScene("Spawning", [this] {
        // Awake runs after the builder has returned but while the load is still going on. Create
        // names no scene, so the object lands in whichever is active then, which must be Spawning
        // and not Menu.
        Spawn("Spawner", {.awake = [](Probe&) { GameObject::Create("Made in Awake"); }});
    });
    SceneManager::LoadScene("Spawning");
    Frames(1);
    GameObject* made = GameObject::Find("Made in Awake");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->scene(), &engine.activeScene());

    const Ref<GameObject> ref(made);
    SceneManager::LoadScene("Level");
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, AFailingBuilderIsLoggedAndWhatItBuiltRuns) {
    engine.RegisterScene("Broken", [this] {
        Spawn("Built");
        // The throw comes after Built exists. The engine catches it and logs the scene's name and
        // the exception's text; the half-built scene becomes active all the same.
        throw std::runtime_error("missing prefab");
    });
    SceneManager::LoadScene("Broken");
    Frames(2);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "building scene 'Broken'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing prefab"));
    EXPECT_EQ(ActiveName(), "Broken");
    // Two frames give two updates because the load happens at the start of the first, and Built is
    // updated in that frame already.
    EXPECT_THAT(Entries("Built.Update"), ElementsAre("Built.Update", "Built.Update"));
}

// ---------------------------------------------------------------------------------------------
// Asynchronous loads.

TEST_F(SceneTest, AnAsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    const Ref<GameObject> panel(GameObject::Find("Panel"));
    const std::shared_ptr<engine::AsyncOperation> op = SceneManager::LoadSceneAsync("Level");
    ASSERT_NE(op, nullptr);
    op->set_allowSceneActivation(false);
    // Asking again for a scene that is already loading gives back the same operation instead of
    // starting a second load.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Level"), op);

    float last = op->progress();
    for (int frame = 1; frame <= engine::Engine::kAsyncLoadFrames; ++frame) {
        Frames(1);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        EXPECT_FLOAT_EQ(op->progress(), 0.9f);
        EXPECT_FALSE(op->isDone());
    }
    EXPECT_EQ(ActiveName(), "Menu");
    EXPECT_TRUE(panel);
    EXPECT_EQ(levelBuilds, 0);

    // The scene changes in the frame after the hold is lifted, and the builder runs then, not
    // during the loading frames: the count was still 0 above.
    op->set_allowSceneActivation(true);
    Frames(1);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(ActiveName(), "Level");
    EXPECT_FALSE(panel);
    EXPECT_EQ(levelBuilds, 1);

    Frames(3);
    EXPECT_EQ(levelBuilds, 1);
}

TEST_F(SceneTest, AnAsyncLoadActivatesOnItsOwnWhenAllowed) {
    const std::shared_ptr<engine::AsyncOperation> op = SceneManager::LoadSceneAsync("Level");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone());
    int frames = 0;
    // The limit of 20 stops the loop if the load never finishes. Menu has to stay active up to the
    // frame in which the operation reports that it is done.
    while (!op->isDone() && frames < 20) {
        EXPECT_EQ(ActiveName(), "Menu");
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(ActiveName(), "Level");
    EXPECT_GT(frames, 1);  // not at once: it loads over frames
}

}  // namespace

namespace {

TEST_F(SceneTest, TheLoadedEventComesOnceTheNewObjectsAreUp) {
    engine::Subscription s = engine.sceneLoaded.Subscribe([this](const engine::Scene& scene) {
        journal->Write(fmt::format("loaded {} (active {})", scene.name(), ActiveName()));
    });
    SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_THAT(Notes(), IsEmpty());

    SceneManager::LoadScene("Level");
    Frames(2);
    EXPECT_THAT(Notes(), ElementsAre("loaded Level (active Level)"));
    // These two checks place the event between OnEnable and Start, so a handler finds the objects
    // awake but not yet started.
    EXPECT_LT(IndexOf("Board.OnEnable"), IndexOf("loaded Level (active Level)"));
    EXPECT_LT(IndexOf("loaded Level (active Level)"), IndexOf("Board.Start"));
}

// ---------------------------------------------------------------------------------------------
// Object templates.

class TemplateTest : public EngineFixture {
protected:
    // The root object takes the name Tower from the asset, while its Probe signs the journal as
    // Base. "built" is written last, so an entry after it was made once the builder had finished
    // its work.
    engine::Prefab& Tower() {
        return engine.CreateAsset<engine::Prefab>("Tower", [this](GameObject& root) {
            root.AddComponent<Probe>(journal, ProbeHooks{}, "Base");
            Spawn("Gun", {}, &root.transform());
            journal->Write("built");
        });
    }
};

TEST_F(TemplateTest, ACopyIsAFreshTreeWokenOnceItsBuilderReturns) {
    engine::Prefab& tower = Tower();
    GameObject& first = engine::Instantiate(tower);
    EXPECT_THAT(journal->calls,
                ElementsAre("built", "Base.Awake", "Base.OnEnable", "Gun.Awake", "Gun.OnEnable"));
    GameObject& second = engine::Instantiate(tower);

    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.name(), "Tower");
    ASSERT_EQ(first.transform().childCount(), 1);
    EXPECT_EQ(first.transform().GetChild(0).gameObject().name(), "Gun");
    EXPECT_NE(&first.transform().GetChild(0), &second.transform().GetChild(0));
    EXPECT_EQ(first.scene(), &engine.activeScene());

    const Ref<GameObject> secondRef(second);
    engine::Destroy(first);
    Frames(1);
    EXPECT_TRUE(secondRef);
    EXPECT_EQ(Entries("Base.Update").size(), 1u);  // only the second copy's
}

TEST_F(TemplateTest, ACopyUnderAnInactiveParentStaysOff) {
    GameObject& shelf = GameObject::Create("Shelf");
    // The parent is switched off before the copy is made. Awake still runs in that case, but
    // OnEnable and Start are held back.
    shelf.SetActive(false);
    GameObject& copy = engine::Instantiate(Tower(), &shelf.transform());
    EXPECT_EQ(copy.transform().parent(), &shelf.transform());
    EXPECT_THAT(journal->calls, ElementsAre("built", "Base.Awake", "Gun.Awake"));
    Frames(1);
    EXPECT_FALSE(Has("Base.Start"));
}

TEST_F(TemplateTest, CopiesMadeWhileBuildingWakeInCreationOrderAfterTheOutermostBuild) {
    engine::Prefab& tower = Tower();
    engine::Prefab& pair = engine.CreateAsset<engine::Prefab>("Pair", [&](GameObject& root) {
        engine::Instantiate(tower, &root.transform());
        engine::Instantiate(tower, &root.transform());
    });
    // Three builders are nested here: the scene's calls Pair's, which calls Tower's twice. Waking
    // waits for the scene's builder, the outermost.
    engine.RegisterScene("Field", [&] {
        Spawn("First");
        engine::Instantiate(pair);
        Spawn("Last");
    });
    engine.LoadScene("Field");
    Frames(1);

    EXPECT_THAT(Entries(".Awake"), ElementsAre("First.Awake", "Base.Awake", "Gun.Awake",
                                               "Base.Awake", "Gun.Awake", "Last.Awake"));
    EXPECT_LT(IndexOf("Last.Awake"), IndexOf("First.Start"));
    // The two "built" entries take places 0 and 1, so the first Awake stands at 2.
    EXPECT_EQ(IndexOf("First.Awake"), 2);  // after both copies were built
}

TEST_F(TemplateTest, AFailingTemplateIsLoggedAndWhatItBuiltWakes) {
    engine::Prefab& broken = engine.CreateAsset<engine::Prefab>("Broken", [this](GameObject& r) {
        r.AddComponent<Probe>(journal, ProbeHooks{}, "Part");
        throw std::runtime_error("missing mesh");
    });
    // Instantiate does not pass the exception on; it logs it and returns the copy with the parts
    // added before the throw, which then wake as usual.
    GameObject& copy = engine::Instantiate(broken);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "building a copy of 'Broken'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing mesh"));
    EXPECT_EQ(copy.name(), "Broken");
    EXPECT_THAT(journal->calls, ElementsAre("Part.Awake", "Part.OnEnable"));
}

}  // namespace
