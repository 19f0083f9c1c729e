/*
 * Checks a `GameEvent` channel together with the `GameEventListener` components that register on
 * it while they are enabled. Each listener writes its name to a shared recorder when notified, so
 * a test reads both who was called and in what order. Listeners have to be created inside a scene
 * build, since their channel must be set before they are enabled.
 */
#include "Scripts/MyScripts/MyScripts/Events/GameEvent.h"

#include "support/EngineTest.h"

#include <functional>
#include <string>

namespace {
using engine::GameObject;
using engine::Ref;
using testsupport::EngineTest;
using testsupport::Recorder;

class GameEventTest : public EngineTest {
protected:
    GameEvent& channel = engine.CreateAsset<GameEvent>("DoorOpened");
    Recorder recorder;

    /// A listener on its own object whose response records its name, then runs `also`.
    Ref<GameEventListener> Listen(const std::string& name, std::function<void()> also = {},
                                  bool enabled = true) {
        // The response keeps its own copies of `name` and `also`, because it runs long after this
        // call has returned.
        auto& listener = GameObject::Create(name).AddComponent<GameEventListener>();
        listener.Event = channel;
        listener.Response.AddListener([this, name, also] {
            recorder(name);
            if (also)
                also();
        });
        // Created during a scene build, so the enable step runs after the channel is set.
        if (!enabled)
            listener.set_enabled(false);
        return listener;
    }

    /// Builds the listeners in a scene, as scene data does.
    void Build(const std::function<void()>& builder) { LoadScene("Hall", builder); }
};

// Later tests rely on this order: the walk runs from the last registration back to the first.
TEST_F(GameEventTest, RaiseNotifiesTheNewestRegistrationFirst) {
    Build([&] {
        Listen("first");
        Listen("second");
        Listen("third");
    });
    channel.Raise();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"third", "second", "first"}));
}

TEST_F(GameEventTest, RegisteringTwiceNotifiesOnce) {
    Ref<GameEventListener> door;
    Build([&] { door = Listen("door"); });
    // The listener registered itself when it was enabled, so this is a second registration of the
    // same one.
    channel.RegisterListener(door.get());
    // Enabled again after a disable: registered once, now as the newest.
    door->set_enabled(false);
    door->set_enabled(true);
    channel.Raise();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"door"}));
}

TEST_F(GameEventTest, UnregisteringAnUnknownListenerChangesNothing) {
    Ref<GameEventListener> stranger;
    Build([&] {
        Listen("first");
        Listen("second");
        // Built disabled and so never registered; removing it must not take out another entry.
        stranger = Listen("stranger", {}, false);
    });
    channel.UnregisterListener(stranger.get());
    channel.Raise();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"second", "first"}));
}

TEST_F(GameEventTest, OnlyEnabledListenersOnActiveObjectsAreNotified) {
    Ref<GameEventListener> first;
    Ref<GameEventListener> hidden;
    Build([&] {
        first = Listen("first");
        Listen("off", {}, false);
        hidden = Listen("hidden");
        Listen("last");
    });
    hidden->gameObject().SetActive(false);
    channel.Raise();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"last", "first"}));

    // Re-enabling registers anew, behind the others.
    recorder.clear();
    first->set_enabled(false);
    first->set_enabled(true);
    hidden->gameObject().SetActive(true);
    // Hiding left the order first, last. Enabling first again gives last, first, and hidden then
    // joins at the end; walked backwards, this reads hidden, first, last.
    channel.Raise();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"hidden", "first", "last"}));
}

TEST_F(GameEventTest, DestroyedListenerIsNoLongerNotified) {
    Ref<GameEventListener> gone;
    Build([&] {
        Listen("first");
        gone = Listen("gone");
    });
    engine::Destroy(gone->gameObject());
    // Destruction waits for the frame, so raising before it would still find the listener.
    Frames(1);
    channel.Raise();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first"}));
}

TEST_F(GameEventTest, ListenerEnabledDuringARaiseWaitsForTheNextOne) {
    Ref<GameEventListener> late;
    Build([&] {
        Listen("first");
        // Captures `late` by reference, as it is assigned only afterwards. It joins behind the
        // walk, which is already heading to the front.
        Listen("waker", [&] { late->set_enabled(true); });
        late = Listen("late", {}, false);
    });
    channel.Raise();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"waker", "first"}));

    recorder.clear();
    channel.Raise();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"late", "waker", "first"}));
}

// The order is first, quitter, remover, early, walked from the end. Each removal hits the current
// entry or one already passed, so the entries still to come keep their places and none is skipped
// or called twice.
TEST_F(GameEventTest, ListenerLeavingDuringARaiseLeavesTheRestOfTheWalk) {
    Ref<GameEventListener> quitter;
    Ref<GameEventListener> early;
    Build([&] {
        Listen("first");
        quitter = Listen("quitter", [&] { quitter->set_enabled(false); });
        Listen("remover", [&] { early->set_enabled(false); });
        early = Listen("early");
    });
    // "remover" takes out "early", already notified; "quitter" takes itself out.
    channel.Raise();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"early", "remover", "quitter", "first"}));

    recorder.clear();
    channel.Raise();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"remover", "first"}));
}

TEST_F(GameEventTest, ListenerWithoutAChannelIsReportedAndLeavesTheOthersWorking) {
    Build([&] {
        Listen("first");
        // Has no channel, so enabling it logs an error that names its object, and its response
        // must never run.
        auto& broken = GameObject::Create("Broken").AddComponent<GameEventListener>();
        broken.Response.AddListener([&] { recorder("broken"); });
    });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameEventListener on 'Broken'"));
    channel.Raise();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first"}));
}

}  // namespace
