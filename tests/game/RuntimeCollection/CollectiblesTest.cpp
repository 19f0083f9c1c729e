// Stars and things in their sets, clearing a thing with its debris, and the monitor that counts
// both under a countdown.

#include "Scripts/RuntimeCollection/Collectibles.h"
#include "Scripts/RuntimeCollection/ThingMonitor.h"

#include "engine/core/Time.h"
#include "engine/packages/animal/Variables.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::EngineTest;
using testsupport::Recorder;

// Gives every test its own assets: the two sets, a debris prefab and the three text variables the
// monitor writes. The helpers wire a member to its set but leave loading the scene to the test.
class CollectiblesTest : public EngineTest {
protected:
    StarsRuntimeSet& stars = engine.CreateAsset<StarsRuntimeSet>("Stars");
    ThingRuntimeSet& things = engine.CreateAsset<ThingRuntimeSet>("Things");
    engine::Prefab& debris = engine.CreateAsset<engine::Prefab>("Debris");
    engine::animal::StringVar& thingsText =
        engine.CreateAsset<engine::animal::StringVar>("ThingsLeft");
    engine::animal::StringVar& starsText =
        engine.CreateAsset<engine::animal::StringVar>("StarsLeft");
    engine::animal::StringVar& timeText = engine.CreateAsset<engine::animal::StringVar>("TimeLeft");

    // Meant to be called from a LoadScene builder: the set is assigned after AddComponent returns,
    // and the tests expect the star to be listed once the load is done.
    Star& MakeStar(const std::string& name) {
        Star& star = GameObject::Create(name).AddComponent<Star>();
        star.RuntimeSet = stars;
        return star;
    }
    Thing& MakeThing(const std::string& name, engine::Vector3 position = {}) {
        GameObject& object = GameObject::Create(name);
        object.transform().set_position(position);
        Thing& thing = object.AddComponent<Thing>();
        thing.runtimeSet = things;
        return thing;
    }

    // Counts by name, since a spawned copy carries its prefab's name. The alive() check leaves out
    // an object that is destroyed but still visited.
    int DebrisCount() {
        int count = 0;
        engine.ForEachObject([&](GameObject& o) {
            if (o.alive() && o.name() == "Debris")
                ++count;
        });
        return count;
    }
};

TEST_F(CollectiblesTest, StarsAndThingsAreListedWhileEnabled) {
    Star* star = nullptr;
    Thing* thing = nullptr;
    LoadScene("Mission", [&] {
        star = &MakeStar("Star");
        thing = &MakeThing("Thing");
    });
    EXPECT_THAT(stars.Items, ElementsAre(star));
    EXPECT_THAT(things.Items, ElementsAre(thing));

    // The star goes through its object and the thing through its component, so both ways of being
    // disabled must take a member out of its set.
    star->gameObject().SetActive(false);
    thing->set_enabled(false);
    EXPECT_THAT(stars.Items, IsEmpty());
    EXPECT_THAT(things.Items, IsEmpty());

    star->gameObject().SetActive(true);
    thing->set_enabled(true);
    EXPECT_THAT(stars.Items, ElementsAre(star));
    EXPECT_THAT(things.Items, ElementsAre(thing));
}

TEST_F(CollectiblesTest, AnEnableHandlerRunTwiceListsAMemberOnce) {
    Star* star = nullptr;
    Thing* thing = nullptr;
    LoadScene("Mission", [&] {
        star = &MakeStar("Star");
        thing = &MakeThing("Thing");
    });
    // The load has already enabled both members, so these direct calls are the second run of each
    // handler.
    star->OnEnable();
    thing->OnEnable();
    EXPECT_THAT(stars.Items, ElementsAre(star));
    EXPECT_THAT(things.Items, ElementsAre(thing));
}

TEST_F(CollectiblesTest, TheSetsHoldOnlyTheCurrentScenesMembers) {
    LoadScene("First", [&] {
        MakeStar("Star");
        MakeThing("Thing");
    });
    Star* next = nullptr;
    // This star has the same name as the first scene's, so the check below has to match by
    // pointer. The second scene has no thing, which must leave the other set empty.
    LoadScene("Second", [&] { next = &MakeStar("Star"); });
    EXPECT_THAT(stars.Items, ElementsAre(next));
    EXPECT_THAT(things.Items, IsEmpty());
}

TEST_F(CollectiblesTest, DisableWithNoDelayClearsInALaterFrameWithItsDebris) {
    // The prefab turns itself 90 degrees about y, so the identity rotation expected below cannot
    // come from the prefab: the spawn has to impose it.
    debris.build = [](GameObject& root) {
        root.transform().set_rotation(engine::Quaternion::AngleAxis(90, {0, 1, 0}));
    };
    Thing* thing = nullptr;
    const engine::Vector3 where{5, 1, -2};
    LoadScene("Mission", [&] {
        thing = &MakeThing("Thing", where);
        thing->spawnOnDisable = {debris, debris};
    });
    // Even a zero delay does not act inside the call: until a frame has run, the thing stays
    // active and listed, with no debris.
    thing->Disable(0);
    EXPECT_TRUE(thing->gameObject().activeSelf());
    EXPECT_EQ(things.Items.size(), 1u);
    EXPECT_EQ(DebrisCount(), 0);

    Frames(1);
    EXPECT_FALSE(thing->gameObject().activeSelf());
    EXPECT_THAT(things.Items, IsEmpty());
    // An ASSERT, because the loop below would check nothing if there were no debris. The prefab is
    // listed twice, so two copies are due.
    ASSERT_EQ(DebrisCount(), 2);
    engine.ForEachObject([&](GameObject& o) {
        if (o.name() != "Debris")
            return;
        // A copy may stand up to one unit from the thing; the extra 1e-5 absorbs float rounding at
        // that limit.
        EXPECT_LE(engine::Vector3::Distance(o.transform().position(), where), 1.0f + 1e-5f);
        EXPECT_EQ(o.transform().rotation(), engine::Quaternion::identity());
    });
}

// A component of the debris that notes where it stands when it wakes.
struct WhereAwoken : engine::Component {
    // Starts far from the spawn point, so an Awake that did not run cannot pass for one that ran
    // in the right place.
    engine::Vector3 position{99, 99, 99};
    void Awake() override { position = transform().position(); }
};

TEST_F(CollectiblesTest, DebrisStandsInPlaceWhenItsCreationStepsRun) {
    debris.build = [](GameObject& root) { root.AddComponent<WhereAwoken>(); };
    Thing* thing = nullptr;
    const engine::Vector3 where{5, 1, -2};
    LoadScene("Mission", [&] {
        thing = &MakeThing("Thing", where);
        thing->spawnOnDisable = {debris};
    });
    thing->Disable(0);
    Frames(1);
    ASSERT_EQ(DebrisCount(), 1);
    engine.ForEachObject([&](GameObject& o) {
        if (auto* awoken = o.GetComponent<WhereAwoken>()) {
            // Awake saw the final position, so the copy was placed before its creation steps and
            // not moved afterwards.
            EXPECT_EQ(awoken->position, o.transform().position());
            EXPECT_LE(engine::Vector3::Distance(awoken->position, where), 1.0f + 1e-5f);
        }
    });
}

TEST_F(CollectiblesTest, DisableWaitsItsDelayInGameTime) {
    Thing* thing = nullptr;
    LoadScene("Mission", [&] { thing = &MakeThing("Thing"); });
    // A default frame is 1/30 s: 59 frames make 1.97 s of the 2, the 90 stopped frames add
    // nothing, and 2 more bring the total to 61 frames, or 2.03 s.
    thing->Disable(2);
    Frames(59);  // 1.97 s
    EXPECT_TRUE(thing->gameObject().activeSelf());

    engine::Time::set_timeScale(0);
    Frames(90);
    EXPECT_TRUE(thing->gameObject().activeSelf());

    engine::Time::set_timeScale(1);
    Frames(2);
    EXPECT_FALSE(thing->gameObject().activeSelf());
}

TEST_F(CollectiblesTest, APendingClearIsDroppedWithItsThing) {
    const std::vector<std::pair<const char*, std::function<void(Thing&)>>> endings = {
        {"deactivated", [](Thing& t) { t.gameObject().SetActive(false); }},
        {"destroyed", [](Thing& t) { engine::Destroy(t.gameObject()); }},
    };
    for (const auto& [ending, end] : endings) {
        SCOPED_TRACE(ending);
        Thing* thing = nullptr;
        LoadScene(ending, [&] {
            thing = &MakeThing("Thing");
            thing->spawnOnDisable = {debris};
        });
        // The raw pointer must not be used after the destroying case; the Ref tests false by then,
        // which skips the reactivation and the last check.
        const Ref<Thing> ref(*thing);
        thing->Disable(1);
        Frames(1);
        end(*thing);
        Frames(1);
        if (ref)
            ref->gameObject().SetActive(true);
        // Sixty frames are 2 s, twice the delay. A clear that deactivation had merely suspended
        // would fire in that time, leaving debris and an inactive thing.
        Frames(60);
        EXPECT_EQ(DebrisCount(), 0);
        if (ref) {
            EXPECT_TRUE(ref->gameObject().activeSelf());
        }
    }
}

// Adds a monitor wired to both sets. The recorder keeps its events in order, and times keeps each
// countdown text as it changes.
class ThingMonitorTest : public CollectiblesTest {
protected:
    /// A mission with `thingCount` things and `starCount` stars, and its monitor.
    ThingMonitor& LoadMission(int thingCount, int starCount = 0, int levelTime = 60,
                              std::function<void(ThingMonitor&)> configure = {}) {
        ThingMonitor* made = nullptr;
        LoadScene("Mission", [&] {
            for (int i = 0; i < thingCount; ++i)
                MakeThing("Thing" + std::to_string(i + 1));
            for (int i = 0; i < starCount; ++i)
                MakeStar("Star" + std::to_string(i + 1));
            ThingMonitor& monitor = GameObject::Create("ThingMonitor").AddComponent<ThingMonitor>();
            // References and listeners are set inside the builder, so they are in place when the
            // load runs its first frame; the test with no things relies on hearing AllDead from
            // it.
            monitor.Set = things;
            monitor.StarSet = stars;
            monitor.checkpointsText = thingsText;
            monitor.starsText = starsText;
            monitor.timeText = timeText;
            monitor.levelTime = levelTime;
            monitor.AllDead.AddListener([this] { recorder("AllDead"); });
            monitor.timeCompleted.AddListener([this] { recorder("timeCompleted"); });
            // Runs after the wiring above, so a test can override any of it.
            if (configure)
                configure(monitor);
            made = &monitor;
        });
        // Subscribed after the load, so times starts empty and holds just the changes from here
        // on.
        subscriptions.push_back(timeText.OnValueChanged.Subscribe(
            [this](const std::string& text) { times.push_back(text); }));
        return *made;
    }

    // Adding 0.5 rounds to the nearest frame, so a product a hair under a whole number does not
    // lose one: 0.9 s gives 27 frames and 1.1 s gives 33.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 30 + 0.5)); }

    Recorder recorder;
    std::vector<std::string> times;
    // Declared last and so destroyed first: the subscriptions go before times, which their
    // callback writes to.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(ThingMonitorTest, CountsDownFromTheLevelTimeOnceASecond) {
    LoadMission(1);
    Seconds(0.9);
    EXPECT_THAT(times, IsEmpty());
    Seconds(0.2);
    EXPECT_THAT(times, ElementsAre("0m 59s "));
    Seconds(58);
    // After 59.1 s there have been 59 changes, from 59 s left down to 1 s. The next second makes
    // 60, and five seconds past zero add none.
    EXPECT_EQ(times.size(), 59u);
    EXPECT_EQ(times.back(), "0m 1s ");
    Seconds(1);
    EXPECT_EQ(times.back(), "0m 0s ");
    Seconds(5);
    EXPECT_EQ(times.size(), 60u);
}

TEST_F(ThingMonitorTest, MinutesAndSecondsHaveNoLeadingZeros) {
    LoadMission(1, 0, 125);
    Seconds(1.1);
    // 125 - 1 = 124 s, which is 2 * 60 + 4. After 66.1 s, 125 - 66 = 59 s are left and the minutes
    // are still printed, as 0.
    EXPECT_THAT(times, ElementsAre("2m 4s "));
    Seconds(65);
    EXPECT_EQ(times.back(), "0m 59s ");
}

TEST_F(ThingMonitorTest, ShowsTheCountsWhenTheyChange) {
    LoadMission(2, 3);
    EXPECT_EQ(thingsText.Value(), "2");
    EXPECT_EQ(starsText.Value(), "3");

    things.Items.front()->gameObject().SetActive(false);
    stars.Items.front()->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(thingsText.Value(), "1");
    EXPECT_EQ(starsText.Value(), "2");
    EXPECT_THAT(recorder.calls, IsEmpty());
}

TEST_F(ThingMonitorTest, AnEmptySetRaisesAllDeadOnTheFirstFrame) {
    LoadMission(0);
    EXPECT_THAT(recorder.calls, ElementsAre("AllDead"));
    EXPECT_EQ(thingsText.Value(), "0");
    // The set is still empty on these frames, but the event belongs to the change and must not
    // repeat.
    Frames(5);
    EXPECT_THAT(recorder.calls, ElementsAre("AllDead"));
}

TEST_F(ThingMonitorTest, ClearingTheLastThingRaisesAllDeadAndTheCountdownGoesOn) {
    ThingMonitor& monitor = LoadMission(2, 0, 5);
    // Loops over a copy, since a thing that is cleared leaves Items and would upset a loop over
    // the set's own vector.
    for (Thing* thing : std::vector<Thing*>(things.Items))
        thing->Disable(0);
    Frames(2);
    EXPECT_THAT(recorder.calls, ElementsAre("AllDead"));
    EXPECT_FALSE(monitor.gameOver);

    Seconds(6);
    EXPECT_EQ(times.back(), "0m 0s ");
    EXPECT_TRUE(monitor.gameOver);
    // Time ran out with nothing left to clear, so the end sets gameOver without raising
    // timeCompleted.
    EXPECT_THAT(recorder.calls, ElementsAre("AllDead"));
}

TEST_F(ThingMonitorTest, AllDeadComesAgainWhenThingsReturnAndAreClearedAgain) {
    LoadMission(1);
    Thing* thing = things.Items.front();
    thing->gameObject().SetActive(false);
    Frames(1);
    thing->gameObject().SetActive(true);
    Frames(1);
    thing->gameObject().SetActive(false);
    Frames(1);
    EXPECT_THAT(recorder.calls, ElementsAre("AllDead", "AllDead"));
}

TEST_F(ThingMonitorTest, TimeUpWithThingsLeftRaisesTimeCompletedOnce) {
    ThingMonitor& monitor = LoadMission(2, 0, 3);
    Seconds(3.1);
    EXPECT_THAT(recorder.calls, ElementsAre("timeCompleted"));
    EXPECT_TRUE(monitor.gameOver);
    Seconds(10);
    EXPECT_THAT(recorder.calls, ElementsAre("timeCompleted"));
}

TEST_F(ThingMonitorTest, ClearingTheLastThingAfterTimeIsUpRaisesNothing) {
    LoadMission(1, 0, 2);
    Seconds(2.1);
    // Drops the timeCompleted raised at 2 s, so whatever is recorded afterwards comes from the
    // late clear. The count text still follows the set.
    recorder.clear();
    things.Items.front()->Disable(0);
    Frames(3);
    EXPECT_THAT(things.Items, IsEmpty());
    EXPECT_EQ(thingsText.Value(), "0");
    EXPECT_THAT(recorder.calls, IsEmpty());
}

TEST_F(ThingMonitorTest, PauseTwiceResumesWhereTheCountdownStood) {
    ThingMonitor& monitor = LoadMission(1);
    Seconds(2.1);
    EXPECT_EQ(times.back(), "0m 58s ");
    // Pause is a toggle: this call stops the countdown and the next resumes it. totalSeconds
    // counts elapsed seconds, so 2 matches the 60 - 2 = 58 on show.
    monitor.Pause();
    Seconds(5);
    EXPECT_EQ(times.size(), 2u);
    EXPECT_EQ(monitor.totalSeconds, 2);
    monitor.Pause();
    Seconds(1);
    EXPECT_EQ(times.size(), 3u);
    EXPECT_EQ(times.back(), "0m 57s ");
}

TEST_F(ThingMonitorTest, AZeroTimeScaleHoldsTheCountdown) {
    ThingMonitor& monitor = LoadMission(1);
    Seconds(1.1);
    engine::Time::set_timeScale(0);
    Seconds(5);
    // The stopped frames add nothing: 1.1 s before and 1 s after make 2 whole seconds.
    EXPECT_EQ(monitor.totalSeconds, 1);
    engine::Time::set_timeScale(1);
    Seconds(1);
    EXPECT_EQ(monitor.totalSeconds, 2);
}

TEST_F(ThingMonitorTest, UnsetTextVariablesAreSkipped) {
    ThingMonitor& monitor = LoadMission(1, 1, 2, [](ThingMonitor& m) {
        m.checkpointsText = {};
        m.starsText = {};
        m.timeText = {};
    });
    Seconds(3);
    EXPECT_THAT(recorder.calls, ElementsAre("timeCompleted"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The counts are still tracked with no text to show them in, and the time limit still raises
    // its event.
    EXPECT_EQ(monitor.previousCount, 1);
    EXPECT_EQ(monitor.previousCountStars, 1);
    EXPECT_EQ(thingsText.Value(), "");
}

}  // namespace
