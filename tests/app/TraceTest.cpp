/*
 * Plays small scripted scenes and checks the text lines that app::Trace writes about them. The
 * fixture attaches a trace to a string stream and loads the menu; a test then runs scenario
 * scripts or calls the engine directly, and looks in the stream for the lines it expects. Play
 * wires the scenario runner's steps and frames to the trace, while some changes are checked with
 * no frame run after them, so those must be written the moment they happen. The later fixture adds
 * a tower, its missiles and a walker on top of the same trace and helpers.
 */
#include "Trace.h"

#include "ScenarioRunner.h"
#include "TestMenu.h"
#include "TraceLines.h"

#include "support/EngineTest.h"

#include "Scripts/ActionGameFramework/Health/DamageCollider.h"
#include "Scripts/ActionGameFramework/Health/Damager.h"
#include "Scripts/ActionGameFramework/Projectiles/LinearProjectile.h"
#include "Scripts/Core/Health/SimpleAlignment.h"
#include "Scripts/MyScripts/ObjectEnabler.h"
#include "Scripts/TowerDefense/Affectors/AttackAffector.h"
#include "Scripts/TowerDefense/Agents/AttackingAgent.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"
#include "Scripts/TowerDefense/Towers/Projectiles/HitComponents.h"
#include "Scripts/TowerDefense/Towers/TowerLaunchers/Launcher.h"
#include "Scripts/Tutorial/TutorialManager.h"
#include "_Vantrel/Scripts/Services/Utilities.h"

#include "engine/animation/Timeline.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/packages/animal/InputEvents.h"
#include "engine/packages/animal/Stats.h"
#include "engine/packages/animal/Variables.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Store.h"
#include "engine/rendering/Renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::Not;

// Owns the trace and the stream it writes to. A test usually calls Play one or more times, changes
// engine state in between, and then checks the collected lines with InOrder.
class TraceTest : public testsupport::EngineTest {
protected:
    // The scenes are registered first because LoadScene looks them up by name, and the trace is
    // attached before the load so that "scene 'Menu' loaded" and the first pages are in the
    // output.
    TraceTest() {
        apptest::RegisterTestScenes(engine, clicks);
        trace.emplace(engine, out);
        engine.LoadScene("Menu");
    }

    // Runs a script to its end with a runner of its own, so a test can call this several times and
    // act on the engine in between; the scene and the trace carry on from one call to the next.
    // Any outcome but Failed is accepted, which lets a script end by clicking Quit. The ASSERT
    // returns from Play only, so the test's own checks still run after a failed script.
    void Play(std::string_view script) {
        app::ScenarioRunner runner(engine, kFrameTime);
        runner.beforeStep = [this](const app::Step& step) { trace->StepStarted(step); };
        // The trace gets its end-of-frame call only through this hook; frames stepped on the
        // engine directly would not make it.
        runner.afterFrame = [this] { trace->AfterFrame(); };
        const app::RunResult result = runner.Run(app::ParseScenario(script));
        ASSERT_NE(result.outcome, app::RunResult::Outcome::Failed) << result.Report();
    }

    /// The trace's lines without their time stamps.
    std::vector<std::string> Lines() const { return apptest::TraceLines(out.str()); }

    /// True when the lines hold `expected` in this order (other lines may come between).
    testing::AssertionResult InOrder(const std::vector<std::string>& expected) const {
        // Walks the lines once with a single iterator that only moves forward. For the lines a, x,
        // b, expecting {a, b} succeeds and expecting {b, a} fails, because after b nothing is left
        // to search.
        const std::vector<std::string> lines = Lines();
        auto at = lines.begin();
        for (const std::string& line : expected) {
            // Whole lines are compared, so an expected entry must match to the last character,
            // number formats included.
            at = std::find(at, lines.end(), line);
            if (at == lines.end())
                return testing::AssertionFailure() << "no '" << line << "' in order in\n"
                                                   << out.str();
            // Steps past the match, so a line expected twice must have been written twice; the
            // test that loads "Level" two times depends on this.
            ++at;
        }
        return testing::AssertionSuccess();
    }

    testsupport::Recorder clicks;
    // Declared before the trace, which is given this stream: members are destroyed in reverse
    // order, so the trace goes first and the stream outlives it.
    std::ostringstream out;
    // Optional so that the constructor body can create it after the scenes are registered.
    std::optional<app::Trace> trace;
};

// Two buttons read "Begin", but the HiddenBegin object is inactive, so its label is missing from
// the page's line and the click lands on StartButton. "Locked door" is listed although its group
// takes no clicks: the line tells what is shown, not what can be pressed. The outer Canvas has no
// texts after its name, as they are listed under the nested page that holds them. The five frames
// give the asynchronous load time to finish.
TEST_F(TraceTest, PagesAreShownWithTheirTextsAndHiddenAsThePlayerMovesOn) {
    Play("click Begin\nclick Load\nframes 5\n");
    EXPECT_TRUE(InOrder({
        "scene 'Menu' loaded",
        "page 'Canvas' shown",
        "page 'StartPage' shown: Welcome | Begin | Locked door",
        "scenario line 1: click Begin",
        "page 'StartPage' hidden",
        "page 'NextPage' shown: Next page | Quit | Website | Load",
        "scenario line 2: click Load",
        // The menu's pages go with their scene.
        "page 'Canvas' hidden",
        "page 'NextPage' hidden",
        "scene 'Level' loaded",
        "page 'Hud' shown: Win",
    }));
}

// The first Play gives the trace a frame with the old text, so the change shows up as "shows:" on
// a page already up rather than as part of its first "shown:" line.
TEST_F(TraceTest, ATextChangingOnAShownPageIsTraced) {
    Play("frames 1");
    // Both menu pages have an object named "Title"; the expected line holds only if the one found
    // is the StartPage's, which is created first.
    engine::GameObject::Find("Title")->GetComponent<engine::Text>()->set_text("Welcome back");
    Play("frames 1");
    EXPECT_TRUE(InOrder({"page 'StartPage' shown: Welcome | Begin | Locked door",
                         "page 'StartPage' shows: Welcome back | Begin | Locked door"}));
}

// Emptied texts are left out of a page's line, and a page with none left gets the wording "shows
// nothing" instead of an empty list.
TEST_F(TraceTest, APageWhoseTextsAllGoShowsNothing) {
    Play("frames 1");
    for (const char* name : {"Title", "Label"}) {
        engine.ForEachObject([&](engine::GameObject& object) {
            // Matches the titles and button labels of both pages. The Text pointer is used
            // unchecked, which holds because AddText makes the objects with these names; another
            // object called "Label" without a Text would break this.
            if (object.name() == name)
                object.GetComponent<engine::Text>()->set_text("");
        });
    }
    Play("frames 1");
    EXPECT_TRUE(InOrder({"page 'StartPage' shown: Welcome | Begin | Locked door",
                         "page 'StartPage' shows nothing"}));
}

// The tutorial events are raised directly, so no tutorial has to be set up in the scene.
TEST_F(TraceTest, TutorialEntriesAndTheTimeScaleAreTraced) {
    Play("frames 1");
    _Pelmora::TutorialManager::EntryStarted.Raise(3, _Pelmora::TutorialStep::Jump);
    _Pelmora::TutorialManager::EntryCompleted.Raise(3, _Pelmora::TutorialStep::Jump);
    engine::Time::set_timeScale(0);
    // The runner counts frames here, so the script ends although game time stands still.
    Play("frames 2");
    engine::Time::set_timeScale(0.5f);
    Play("frames 1");
    EXPECT_TRUE(InOrder({"tutorial entry 3 started: Jump", "tutorial entry 3 completed: Jump",
                         "time scale 0", "time scale 0.5"}));
    const std::vector<std::string> lines = Lines();
    // Two frames ran at scale 0, yet one line is expected: the trace writes the change, not the
    // state of each frame.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "time scale 0"), 1);
}

// No frame runs between the two calls or after them. A trace that compared the scale at the end of
// each frame would find 1 as before and miss the stop, so the lines have to be written as the
// scale is set.
TEST_F(TraceTest, ATimeScaleChangeIsTracedInItsFrameEvenWhenUndoneInIt) {
    Play("frames 1");
    engine::Time::set_timeScale(0);
    engine::Time::set_timeScale(1);
    const std::vector<std::string> lines = Lines();
    // Guards the index below: with fewer than two lines, size() - 2 would wrap round to a huge
    // unsigned number.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "time scale 0");
    EXPECT_EQ(lines.back(), "time scale 1");
}

/// A clip that jumps the director to 1 s when it is first evaluated.
class JumpClip : public engine::PlayableAsset {
    // Moves the director that plays the graph, reached as the graph's resolver, from inside the
    // evaluation of a clip. That makes the trace deal with a time that changes while the director
    // is being advanced.
    class Jump : public engine::PlayableBehaviour {
        void OnBehaviourPlay(engine::Playable& playable, const engine::FrameData&) override {
            playable.GetGraph().GetResolver().set_time(1);
        }
    };

public:
    // Makes a new behaviour on each call and hands its ownership to the caller. Jump is private,
    // so outside code sees it only as a PlayableBehaviour.
    std::unique_ptr<engine::PlayableBehaviour> CreatePlayable(engine::PlayableGraph&,
                                                              engine::GameObject&) override {
        return std::make_unique<Jump>();
    }
};

TEST_F(TraceTest, CutscenesAndThePlayersInputOfALoadedSceneAreTraced) {
    auto& timeline = engine.CreateAsset<engine::TimelineAsset>("DenCutscene");
    auto& track = timeline.CreateTrack<engine::TrackAsset>("Flow");
    // Leap is entered at 0 s and jumps to 1 s, where Land begins, so the half second between the
    // clips is never played through.
    track.CreateClip<JumpClip>(0, 0.5, "Leap");
    // Land covers 1.00 s to 1.05 s. The first frame after the jump reaches 1.033 s, which is still
    // inside it; a clip much shorter than a frame could be stepped over and leave no line.
    track.CreateClip<JumpClip>(1, 0.05, "Land");
    engine.RegisterScene("Cutscene", [&timeline] {
        auto& director =
            engine::GameObject::Create("Director").AddComponent<engine::PlayableDirector>();
        director.playableAsset = timeline;
        // Starts the cutscene with its scene, so the test never calls Play on the director.
        director.playOnAwake = true;
        engine::GameObject::Create("Player").AddComponent<engine::animal::InputEventListener>();
    });
    engine.LoadScene("Cutscene");
    // Enough frames to run past the end of the last clip at 1.05 s, so that the director has
    // already stopped when Pause is called below.
    Play("frames 4");
    auto* input = engine::FindObjectOfType<engine::animal::InputEventListener>();
    // Switched off and on with no frame in between: both lines are expected, so the trace has to
    // hear of each change as it is made.
    input->set_enabled(false);
    input->set_enabled(true);
    engine::FindObjectOfType<engine::PlayableDirector>()->Pause();
    EXPECT_TRUE(InOrder({"scene 'Cutscene' loaded", "cutscene 'DenCutscene' playing at 0.000 s",
                         "cutscene 'DenCutscene' at 0.000 s: clip 'Leap'",
                         "cutscene 'DenCutscene' jumped from 0.000 s to 1.000 s",
                         "cutscene 'DenCutscene' at 1.033 s: clip 'Land'",
                         "cutscene 'DenCutscene' stopped", "player input off", "player input on"}));
    EXPECT_THAT(out.str(), Not(HasSubstr("paused")));  // a stopped one does not pause
}

// The plain "90%" line is matched whole, so a load that is free to activate must not carry the
// waiting note that the next test expects.
TEST_F(TraceTest, AnAsynchronousLoadIsTracedAtEachStepOfItsProgress) {
    Play("click Begin\nclick Load\nframes 5\n");
    EXPECT_TRUE(InOrder({"loading scene 'Level': 30%", "loading scene 'Level': 60%",
                         "loading scene 'Level': 90%", "scene 'Level' loaded"}));
}

TEST_F(TraceTest, ALoadHeldBeforeActivationSaysItIsWaiting) {
    Play("frames 1");
    // With activation held back the load stops at 90% and the level does not replace the menu.
    engine.LoadSceneAsync("Level")->set_allowSceneActivation(false);
    Play("frames 6");
    EXPECT_TRUE(InOrder({"loading scene 'Level': 90% (waiting to activate)"}));
    const auto lines = Lines();
    // The three lines are 30%, 60% and 90%. Six frames were played, so the frames in which the
    // load waited at 90% must have added none.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("loading scene"); }),
              3)
        << "a load that holds still is not traced again";
    EXPECT_THAT(out.str(), Not(HasSubstr("scene 'Level' loaded")));
}

// Each load of "Level" builds a new level manager. The same four lines are expected twice over, so
// the second manager has to be picked up after the first has gone with its scene.
TEST_F(TraceTest, EveryLevelManagerThatASceneLoadBringsIsWatched) {
    Play("click Begin\nclick Load\nframes 5\nclick Win\n");
    engine.LoadScene("Level");
    Play("click Win");
    EXPECT_TRUE(InOrder({
        "scene 'Level' loaded",
        "level state Intro, enemies standing: 1",
        "level state Intro -> Win",
        "level completed: WIN",
        "scene 'Level' loaded",
        "level state Intro, enemies standing: 1",
        "level state Intro -> Win",
        "level completed: WIN",
    }));
}

// Begin is clicked first because Website and Quit are on the page it opens. The warning is logged
// between the two scripts and must therefore appear between their lines.
TEST_F(TraceTest, UrlOpensQuitRequestsAndLogLinesAreTraced) {
    Play("click Begin\nclick Website");
    engine::Log::Warning("the forest is quiet");
    Play("click Quit");
    EXPECT_TRUE(InOrder({"opened URL https://example.org/brackenholt",
                         "warning: the forest is quiet", "quit requested"}));
}

// The scripts set whether an ad is there: with "ads none" the question is traced as "none ready",
// and after "ads ready" the same manager shows one. ShowRewarded gets no callback, and its
// completion is traced all the same.
TEST_F(TraceTest, AdsAndAnalyticsProgressionsAreTraced) {
    Play("ads none");
    auto& ads = engine::GameObject::Create("Ads").AddComponent<engine::ads::AdManager>();
    ads.IsRewardedReady();
    Play("ads ready");
    ads.ShowRewarded(nullptr);
    Play("frames 1");
    engine::Analytics::NewProgressionEvent(engine::ProgressionStatus::Fail, "Mission2");
    EXPECT_TRUE(InOrder({"ad: rewarded ad asked: none ready", "ad: rewarded ad shown",
                         "ad: rewarded ad completed", "analytics: fail Mission2"}));
}

TEST_F(TraceTest, AppServicesAreTraced) {
    Play("frames 1");
    engine.clock().set_utcOffset({});
    // The result is dereferenced without a check, which holds because these parts form a real
    // date.
    const engine::DateTime ten =
        *engine::DateTime::FromParts(2024, 5, 1, 10, 0, 0, engine::DateTimeKind::Local);
    engine::Analytics::Initialize();
    engine::TrackingAuthorization::Request(nullptr);
    engine::store::ReviewManager::RequestReviewFlow();
    engine::notifications::LocalNotifications::Schedule("Brackenholt", "Come back", ten);
    // Storing the date saves the preferences first, so the file line is expected ahead of the
    // "date stored" line. The 50 bytes depend on the key and on how the date is written, so
    // changing either changes the expected line.
    _Vantrel::Utilities::StoreTime("QORVA_INSTALL_TIMESTAMP", ten);
    engine::QualitySettings::SetQualityLevel(3);
    EXPECT_TRUE(InOrder({"analytics: started", "tracking authorisation: Authorized",
                         "review: review flow requested: granted",
                         "notification scheduled: 'Brackenholt' 'Come back' at 2024-05-01 10:00:00",
                         "wrote preferences.json (50 bytes)",
                         "date stored: QORVA_INSTALL_TIMESTAMP = 2024-05-01 10:00:00",
                         "quality level 3 (High)"}));
}

// Setting a preference to the value it already has writes no second line. No frame is run, so the
// lines come from the calls themselves.
TEST_F(TraceTest, ChangedPreferencesAreTraced) {
    engine::PlayerPrefs::SetInt("SelectedWolf", 2);
    engine::PlayerPrefs::SetInt("SelectedWolf", 2);
    engine::PlayerPrefs::SetString("Name", "Wren");
    EXPECT_TRUE(InOrder({"preference SelectedWolf = 2", "preference Name = Wren"}));
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "preference SelectedWolf = 2"), 1);
}

// Checks that the description follows the player's choice: only the wolf that is enabled counts,
// it is described once, and the Stats on the untagged Scenery object are passed over.
TEST_F(TraceTest, ThePlayersAnimalIsDescribedOnceItsSceneHasSetItUp) {
    auto& stamina = engine.CreateAsset<engine::animal::FloatVar>("TimberWolfStamina");
    stamina.SetValue(130);
    auto& ember = engine.CreateAsset<engine::Material>("CoatEmber");
    // An index into ObjectsToEnable, which is filled in the order GreyWolf (0), TimberWolf (1), so
    // 1 picks TimberWolf.
    engine::PlayerPrefs::SetInt("SelectedWolf", 1);
    engine.RegisterScene("Play", [&] {
        engine::GameObject::Create("Scenery").AddComponent<engine::animal::Stats>();
        engine::GameObject& player = engine::GameObject::Create("Player");
        player.set_tag("Player");
        auto& enabler = player.AddComponent<ObjectEnabler>();
        enabler.PlayerPrefStringOfTheObject = "SelectedWolf";
        for (const char* name : {"GreyWolf", "TimberWolf"}) {
            engine::GameObject& wolf = engine::GameObject::Create(name, &player.transform());
            wolf.SetActive(false);
            wolf.AddComponent<engine::Renderer>().sharedMaterials.emplace_back(ember);
            // Health holds its number directly. Stamina has 0 of its own but refers to the shared
            // variable set to 130, and the expected line says 130, so the variable wins over the
            // plain number.
            wolf.AddComponent<engine::animal::Stats>().stats = {
                {"Health", 220, {}},
                {"Stamina", 0, engine::Ref<engine::animal::FloatVar>(stamina)}};
            enabler.ObjectsToEnable.emplace_back(wolf);
        }
    });
    engine.LoadScene("Play");
    Play("frames 2");
    EXPECT_TRUE(InOrder(
        {"scene 'Play' loaded", "player animal TimberWolf in CoatEmber: Health 220, Stamina 130"}));
    const std::vector<std::string> lines = Lines();
    // Counts each line that begins with "player", so a "player input" line would be counted too;
    // this scene has no input listener to cause one.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("player"); }),
              1);
}

TEST_F(TraceTest, AScenePlayedWithoutAnAnimalDescribesNone) {
    Play("click Begin\nclick Load\nframes 5\n");
    EXPECT_THAT(out.str(), Not(HasSubstr("player animal")));
}

}  // namespace

// A defense level with one homing tower and walkers in its range.
class DefenseTraceTest : public TraceTest {
protected:
    // Runs after the base constructor, so the trace is already attached and the menu is replaced
    // by this level. The walker is created by the scene but not initialised: a test calls
    // Initialize on it when it wants the enemy to appear.
    DefenseTraceTest() {
        engine.RegisterScene("Defense", [this] {
            auto& defenders = engine.CreateAsset<Core::Health::SimpleAlignment>("Defenders");
            // Kept in a member because AddWalker needs it, both at the end of this builder and
            // later from a test.
            enemies = &engine.CreateAsset<Core::Health::SimpleAlignment>("Enemies");
            defenders.opponents.emplace_back(*enemies);
            engine::GameObject& level = engine::GameObject::Create("Level");
            level.AddComponent<TowerDefense::Level::WaveManager>();
            level.AddComponent<TowerDefense::Level::LevelManager>();
            auto& missile = engine.CreateAsset<engine::Prefab>("Missile", [&defenders](auto& root) {
                // The parameter is auto, so its type is dependent; without the word template the
                // "<" after AddComponent would be read as less-than.
                root.template AddComponent<engine::Rigidbody>().useGravity = false;
                root.template AddComponent<engine::SphereCollider>().radius = 0.2f;
                auto& damager = root.template AddComponent<ActionGameFramework::Health::Damager>();
                // Half of a walker's 20 health, so two hits kill: 20, 10, 0.
                damager.damage = 10;
                damager.alignment.objectReference = &defenders;
                root.template AddComponent<
                        ActionGameFramework::Projectiles::HomingLinearProjectile>()
                    .startSpeed = 20;
                root.template AddComponent<TowerDefense::Towers::Projectiles::ContactDestroyer>();
            });
            engine::GameObject& tower = engine::GameObject::Create("Tower");
            tower.AddComponent<TowerDefense::Towers::TowerLaunchers::HomingLauncher>();
            auto& attack = tower.AddComponent<TowerDefense::Affectors::AttackAffector>();
            engine::GameObject& range = engine::GameObject::Create("Range", &tower.transform());
            auto& sphere = range.AddComponent<engine::SphereCollider>();
            sphere.isTrigger = true;
            // Reaches beyond the walkers, which stand 5 units from the tower.
            sphere.radius = 8;
            attack.towerTargetter = range.AddComponent<TowerDefense::Targetting::Targetter>();
            attack.towerTargetter->attachedCollider = sphere;
            attack.projectile = missile;
            attack.projectilePoints = {tower};
            attack.fireRate = 4;
            // Called last, when the targetter, missile, firing point and rate are all in place.
            attack.Initialize(&defenders);
            AddWalker("Walker");
        });
        engine.LoadScene("Defense");
        Play("frames 2");
    }

    // Adds an enemy in the tower's range and returns it uninitialised; the caller has to call
    // Initialize. The "Defense" scene must have been built first, since the alignment comes from
    // it.
    TowerDefense::Agents::AttackingAgent& AddWalker(const std::string& name) {
        engine::GameObject& walker = engine::GameObject::Create(name);
        walker.transform().set_position({5, 0, 0});
        // Kinematic, so neither gravity nor a missile's impact moves the walker out of its place.
        walker.AddComponent<engine::Rigidbody>().isKinematic = true;
        walker.AddComponent<engine::SphereCollider>();
        walker.AddComponent<ActionGameFramework::Health::DamageCollider>();
        auto& agent = walker.AddComponent<TowerDefense::Agents::AttackingAgent>();
        agent.configuration.SetMaxHealth(20);
        agent.configuration.alignment.objectReference = enemies;
        return agent;
    }

    Core::Health::SimpleAlignment* enemies = nullptr;
};

// The shot, the hits and the kill are traced.
TEST_F(DefenseTraceTest, ShotsHitsAndKillsOfADefenseLevelAreTraced) {
    // The spawn line is expected from this call on, and the two shots, two hits and the kill
    // follow in the two seconds played next.
    engine::FindObjectOfType<TowerDefense::Agents::AttackingAgent>()->Initialize();
    Play("wait 2");
    EXPECT_TRUE(InOrder({"enemy Walker spawned, 1 alive", "Tower fires homing",
                         "enemy Walker hit for 10, health 10", "Tower fires homing",
                         "enemy Walker hit for 10, health 0", "enemy Walker killed",
                         "enemy Walker removed, 0 alive"}))
        << out.str();
}

// The component heap gives a destroyed agent's room to the next one: that one is watched as a
// new agent, not taken for the old one already watched.
TEST_F(DefenseTraceTest, AnAgentMadeWhereAKilledOneStoodIsWatchedAsNew) {
    auto* first = engine::FindObjectOfType<TowerDefense::Agents::AttackingAgent>();
    // Only the address is kept for the comparison further down, because the agent itself is
    // destroyed during the next script.
    const void* firstAt = first;
    first->Initialize();
    Play("wait 2");
    // The first agent has to be gone by now; while it lives, its room cannot be given to the
    // second.
    ASSERT_FALSE(engine::FindObjectOfType<TowerDefense::Agents::AttackingAgent>());
    TowerDefense::Agents::AttackingAgent& second = AddWalker("Runner");
    // The component heap hands the freed room straight back; a sanitizer's heap holds freed
    // room back a while, and then there is no reuse to mistake.
    if (static_cast<const void*>(&second) != firstAt)
        GTEST_SKIP() << "the heap gave the agent new room";
    second.Initialize();
    Play("wait 2");
    // Runner needs its own spawn, hit and kill lines. A trace that knew agents by address alone
    // would take it for the Walker and write none of them.
    EXPECT_TRUE(InOrder({"enemy Walker killed", "enemy Runner spawned, 1 alive",
                         "enemy Runner hit for 10, health 10", "enemy Runner hit for 10, health 0",
                         "enemy Runner killed"}))
        << out.str();
}
