// Events and bound handler lists: call order, changes made while raising, failing handlers,
// handlers bound to a target.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>

namespace {
using engine::Event;
using engine::EventList;
using engine::LogLevel;
using engine::Subscription;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Recorder;

// Drives events and handler lists with handlers that write down their calls, then compares the
// written order with the expected one. An Event's handler lives at most as long as the
// Subscription returned for it, so the tests hold, move, reset or outlive subscriptions; an
// EventList also keeps handlers added without one. Many tests change the handlers from inside a
// running handler, where the raise must call neither a handler that has been removed nor one that
// has just been added. The later tests bind handlers to a component and destroy it, on the engine
// fixture instead of this one.
class EventTest : public ::testing::Test {
protected:
    /// A handler that records "<name> <value>".
    std::function<void(int)> Note(std::string name) {
        return [this, name](int v) { rec(fmt::format("{} {}", name, v)); };
    }

    engine::LogCapture log;
    Recorder rec;
    // Declared last and therefore destroyed first, so its handlers go before the recorder they
    // write to.
    Event<int> event;
};

TEST_F(EventTest, HandlersRunInSubscriptionOrder) {
    Subscription a = event.Subscribe(Note("a"));
    Subscription b = event.Subscribe(Note("b"));
    Subscription c = event.Subscribe(Note("c"));
    event.Raise(1);
    b.Reset();
    // A place in the order is not kept: subscribed anew, b runs after c in the second raise.
    b = event.Subscribe(Note("b"));
    event.Raise(2);

    EXPECT_THAT(rec.calls, ElementsAre("a 1", "b 1", "c 1", "a 2", "c 2", "b 2"));
    EXPECT_EQ(event.listenerCount(), 3);
    EXPECT_TRUE(event.HasListeners());
}

TEST_F(EventTest, ASubscriptionUnsubscribesWhenItGoes) {
    {
        Subscription a = event.Subscribe(Note("a"));
        EXPECT_TRUE(a.active());
        event.Raise(1);
    }
    event.Raise(2);
    EXPECT_THAT(rec.calls, ElementsAre("a 1"));
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(EventTest, MovingASubscriptionMovesTheHandler) {
    Subscription a = event.Subscribe(Note("a"));
    Subscription moved = std::move(a);
    EXPECT_FALSE(a.active());  // NOLINT(bugprone-use-after-move): moved-from reads as inactive
    event.Raise(1);

    Subscription b = event.Subscribe(Note("b"));
    moved = std::move(b);  // "a" goes, "b" stays
    event.Raise(2);
    EXPECT_THAT(rec.calls, ElementsAre("a 1", "b 2"));
    EXPECT_EQ(event.listenerCount(), 1);
}

TEST_F(EventTest, AHandlerCanUnsubscribeItselfWhileRaised) {
    // Optional, so that the handler can destroy the subscription it runs under. The lambda
    // captures it by reference and finds it filled by the time of the raise.
    std::optional<Subscription> self;
    Subscription before = event.Subscribe(Note("before"));
    self = event.Subscribe([&](int v) {
        rec(fmt::format("self {}", v));
        self.reset();
    });
    Subscription after = event.Subscribe(Note("after"));
    event.Raise(1);
    event.Raise(2);

    EXPECT_THAT(rec.calls, ElementsAre("before 1", "self 1", "after 1", "before 2", "after 2"));
    EXPECT_EQ(event.listenerCount(), 2);
}

TEST_F(EventTest, AHandlerCanUnsubscribeOthersWhileRaised) {
    std::optional<Subscription> earlier;
    std::optional<Subscription> later;
    earlier = event.Subscribe(Note("earlier"));
    Subscription remover = event.Subscribe([&](int v) {
        rec(fmt::format("remover {}", v));
        // One entry before and one after the running handler go at once. Removing the earlier one
        // must not make the walk lose its place.
        earlier.reset();
        later.reset();
    });
    later = event.Subscribe(Note("later"));
    event.Raise(1);
    event.Raise(2);

    // One that has gone is not called, even in the raise that removed it.
    EXPECT_THAT(rec.calls, ElementsAre("earlier 1", "remover 1", "remover 2"));
    EXPECT_EQ(event.listenerCount(), 1);
}

TEST_F(EventTest, AHandlerSubscribedWhileRaisedIsFirstCalledByTheNextRaise) {
    std::vector<Subscription> added;
    Subscription adder = event.Subscribe([&](int v) {
        rec(fmt::format("adder {}", v));
        // The list grows while it is being walked. Raise 1 adds added1, which is first heard in
        // raise 2; that raise adds added2, which is never heard. The vector keeps the
        // subscriptions, as one dropped at once would take its handler with it.
        added.push_back(event.Subscribe(Note(fmt::format("added{}", v))));
    });
    event.Raise(1);
    event.Raise(2);
    EXPECT_THAT(rec.calls, ElementsAre("adder 1", "adder 2", "added1 2"));
}

TEST_F(EventTest, AHandlerCanRaiseItsOwnEvent) {
    Subscription a = event.Subscribe([&](int v) {
        rec(fmt::format("a {}", v));
        if (v > 0)
            event.Raise(v - 1);
    });
    std::optional<Subscription> b = event.Subscribe(Note("b"));
    Subscription remover = event.Subscribe([&](int v) {
        if (v == 0)
            b.reset();  // inside the inner raise; the outer one must skip it too
    });
    // Raise(1) runs a, which raises 0 inside it: a 0, b 0, and then the remover drops b. Back in
    // the outer raise b's turn comes next and is passed over, so "b 1" is never recorded.
    event.Raise(1);
    EXPECT_THAT(rec.calls, ElementsAre("a 1", "a 0", "b 0"));
    EXPECT_EQ(event.listenerCount(), 2);
}

TEST_F(EventTest, ASubscriptionCanOutliveItsEvent) {
    auto owned = std::make_unique<Event<int>>();
    Subscription s = owned->Subscribe(Note("a"));
    owned.reset();
    // The subscription learns that its event has gone, so the two resets below have nothing to do
    // and must not reach into the destroyed event.
    EXPECT_FALSE(s.active());
    s.Reset();
    s.Reset();
}

TEST_F(EventTest, AHandlerCanDestroyTheEventItRuns) {
    auto owned = std::make_unique<Event<int>>();
    Subscription first = owned->Subscribe([&](int v) {
        rec(fmt::format("first {}", v));
        // The event goes while Raise is still on the stack, so the handlers of this raise must be
        // kept alive apart from the Event object. Unlike an unsubscribed handler, the second one
        // is still called.
        owned.reset();
    });
    Subscription second = owned->Subscribe(Note("second"));
    owned->Raise(1);
    EXPECT_THAT(rec.calls, ElementsAre("first 1", "second 1"));
    EXPECT_FALSE(first.active());
}

TEST_F(EventTest, AFailingHandlerIsLoggedAndTheOthersRun) {
    Subscription a = event.Subscribe(Note("a"));
    Subscription boom = event.Subscribe([](int) { throw std::runtime_error("handler broke"); });
    Subscription c = event.Subscribe(Note("c"));
    event.Raise(1);
    EXPECT_THAT(rec.calls, ElementsAre("a 1", "c 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "handler broke"));
    // The exception is caught around the single handler, so one failure gives one log entry and
    // does not cut the raise short.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(EventTest, AnEventWithoutArgumentsRuns) {
    Event<> ping;
    int calls = 0;
    Subscription s = ping.Subscribe([&] { ++calls; });
    ping.Raise();
    ping.Raise();
    EXPECT_EQ(calls, 2);
}

TEST_F(EventTest, RaisesAreCountedHeardOrNot) {
    Event<int> ping;
    ping.Raise(1);
    {
        Subscription s = ping.Subscribe([](int) {});
        ping.Raise(2);
    }
    ping.Raise(3);
    EXPECT_EQ(ping.timesRaised(), 3u);
}

// ---------------------------------------------------------------------------------------------
// Bound handler lists.

TEST_F(EventTest, ABoundListRunsItsHandlersInOrder) {
    EventList<int> list;
    // AddListener needs no subscription to be held: the handler stays with the list.
    list.AddListener(Note("a"));
    list.AddListener(Note("b"));
    list.Invoke(1);
    EXPECT_THAT(rec.calls, ElementsAre("a 1", "b 1"));
    EXPECT_EQ(list.listenerCount(), 2);
}

TEST_F(EventTest, RemovingAllBoundHandlersWhileInvokingIsSafe) {
    EventList<int> list;
    list.AddListener(Note("a"));
    list.AddListener([&](int v) {
        rec(fmt::format("clear {}", v));
        // Clears the list from inside the second of three handlers: c is not reached in this
        // invoke, the count is 0 straight after, and the list takes new handlers later.
        list.RemoveAllListeners();
    });
    list.AddListener(Note("c"));
    list.Invoke(1);
    EXPECT_EQ(list.listenerCount(), 0);
    list.Invoke(2);
    EXPECT_THAT(rec.calls, ElementsAre("a 1", "clear 1"));

    list.AddListener(Note("d"));
    list.Invoke(3);
    EXPECT_THAT(rec.calls, ElementsAre("a 1", "clear 1", "d 3"));
}

TEST_F(EventTest, ABoundHandlerAddedWhileInvokingWaitsForTheNextInvoke) {
    EventList<int> list;
    list.AddListener([&](int v) {
        rec(fmt::format("adder {}", v));
        if (v == 1)
            list.AddListener(Note("added"));
    });
    list.Invoke(1);
    list.Invoke(2);
    EXPECT_THAT(rec.calls, ElementsAre("adder 1", "adder 2", "added 2"));
}

TEST_F(EventTest, AFailingBoundHandlerIsLoggedAndTheOthersRun) {
    EventList<int> list;
    list.AddListener([](int) { throw std::runtime_error("click broke"); });
    list.AddListener(Note("b"));
    list.Invoke(7);
    EXPECT_THAT(rec.calls, ElementsAre("b 7"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "click broke"));
}

// A subscribed bound handler goes with its subscription, the others stay; a subscription kept
// past its list is harmless.
TEST_F(EventTest, ABoundHandlerSubscribedGoesWithItsSubscriptionOrItsList) {
    Subscription kept;
    {
        EventList<int> list;
        list.AddListener(Note("a"));
        Subscription b = list.Subscribe(Note("b"));
        kept = list.Subscribe(Note("c"));
        list.Invoke(1);
        b.Reset();
        list.Invoke(2);
        // b was dropped through its subscription; a, which has none, and c, whose subscription is
        // still held, remain.
        EXPECT_EQ(list.listenerCount(), 2);
        EXPECT_TRUE(kept.active());
    }
    EXPECT_FALSE(kept.active());
    kept.Reset();
    EXPECT_THAT(rec.calls, ElementsAre("a 1", "b 1", "c 1", "a 2", "c 2"));
}

// A slot given up is used again by a later subscription: the old subscription, reset late,
// must not take the new handler with it, and everything dropped stays dropped.
TEST_F(EventTest, AReusedHandlerSlotBelongsToItsNewSubscriptionAlone) {
    Event<int> event;
    Recorder calls;
    Subscription first = event.Subscribe([&](int v) { calls("first " + std::to_string(v)); });
    first.Reset();
    Subscription second = event.Subscribe([&](int v) { calls("second " + std::to_string(v)); });
    // By now the slot may hold the second handler, so a subscription has to tell its own use of a
    // slot from a later one.
    first.Reset();
    event.Raise(1);
    // Removes the handler but leaves second holding a subscription to it. The third handler may
    // take the freed slot, and second.Reset() below must not drop it.
    event.RemoveAllListeners();
    event.Raise(2);
    Subscription third = event.Subscribe([&](int v) { calls("third " + std::to_string(v)); });
    second.Reset();
    event.Raise(3);
    EXPECT_THAT(calls.calls, ElementsAre("second 1", "third 3"));
    EXPECT_EQ(event.listenerCount(), 1);
}

// Slots given up by one event serve subscriptions to others.
TEST_F(EventTest, ASlotGivenUpByOneEventServesAnotherAndHoldsOnlyItsNewHandler) {
    Event<int> other;
    Subscription a1 = event.Subscribe(Note("a1"));
    Subscription a2 = event.Subscribe(Note("a2"));
    a1.Reset();
    Subscription b1 = other.Subscribe(Note("b1"));
    Subscription b2 = other.Subscribe(Note("b2"));
    // b1, a handler of another event, may have taken over the slot that a1 gave up; this second
    // reset must not reach it.
    a1.Reset();
    event.Raise(1);
    other.Raise(2);
    b1.Reset();
    Subscription a3 = event.Subscribe(Note("a3"));
    event.Raise(3);
    other.Raise(4);
    EXPECT_THAT(rec.calls, ElementsAre("a2 1", "b1 2", "b2 2", "a2 3", "a3 3", "b2 4"));
    EXPECT_EQ(event.listenerCount(), 2);
    EXPECT_EQ(other.listenerCount(), 1);
}

// More subscriptions at once than the first blocks of slots hold.
TEST_F(EventTest, HundredsOfHandlersHeldAtOnceAcrossEventsRunInOrderAndGo) {
    Event<int> other;
    std::vector<Subscription> held;
    std::vector<int> heard;
    std::vector<int> otherHeard;
    for (int i = 0; i < 300; ++i) {
        // i is captured by value, so each handler keeps its own number; a reference would outlive
        // the loop variable. Subscribing to the two events in turn mixes their handlers, 600 in
        // all, while each event must still keep its own order.
        held.push_back(event.Subscribe([&heard, i](int) { heard.push_back(i); }));
        held.push_back(other.Subscribe([&otherHeard, i](int) { otherHeard.push_back(i); }));
    }
    event.Raise(1);
    other.Raise(1);
    std::vector<int> inOrder(300);
    for (int i = 0; i < 300; ++i)
        inOrder[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(heard, inOrder);
    EXPECT_EQ(otherHeard, inOrder);
    // Destroys all 600 subscriptions, so the second raises add nothing to the 300 numbers in each
    // list.
    held.clear();
    event.Raise(2);
    other.Raise(2);
    EXPECT_EQ(heard.size(), 300u);
    EXPECT_EQ(otherHeard.size(), 300u);
    EXPECT_EQ(event.listenerCount() + other.listenerCount(), 0);
}

TEST_F(EventTest, TheLastHandlerGoingWhileRaisedStillEndsTheRaiseBeforeHandlersItAdded) {
    std::optional<Subscription> last;
    std::vector<Subscription> added;
    Subscription first = event.Subscribe(Note("first"));
    last = event.Subscribe([&](int v) {
        rec(fmt::format("last {}", v));
        // Drops the last handler and then adds one in the same call, so the raise cannot use the
        // last handler or the current end of the list as its stopping point. The lambda goes on
        // using its captures after the reset, so its function object must live until it returns.
        last.reset();
        added.push_back(event.Subscribe(Note("added")));
    });
    event.Raise(1);
    event.Raise(2);
    EXPECT_THAT(rec.calls, ElementsAre("first 1", "last 1", "first 2", "added 2"));
    EXPECT_EQ(event.listenerCount(), 2);
}

// ---------------------------------------------------------------------------------------------
// Handlers bound to a target: dropped, without an error, once the target is missing.

/// A target that notes what reaches it in a journal that outlives it.
class Listener : public engine::Component {
public:
    // Points at the fixture's journal, so that the entries can still be read after the component
    // is destroyed. MakeListener sets it, which has to happen before the first call, as the
    // methods write through it directly.
    std::vector<std::string>* heard = nullptr;
    void Heard(int value, const std::string& from) {
        heard->push_back(fmt::format("{} {}", from, value));
    }
    void Ping() { heard->push_back("ping"); }
};

class BoundHandlerTest : public testsupport::EngineTest {
protected:
    Listener& MakeListener(const std::string& name) {
        auto& listener = engine::GameObject::Create(name).AddComponent<Listener>();
        listener.heard = &heard;
        return listener;
    }
    std::vector<std::string> heard;
};

/// Binds `target` to the list the way the case names, for the handle forms a caller may hold.
enum class Bind { Member, Function, MemberByHandle, FunctionByPointer };

class BoundHandlerForms : public BoundHandlerTest, public ::testing::WithParamInterface<Bind> {
protected:
    template <class List>
    void BindTo(List& list, Listener& target) {
        switch (GetParam()) {
            case Bind::Member:
                list.AddListener(target, &Listener::Heard);
                break;
            case Bind::Function:
                // The function gets the target as an argument, not as a capture, so the list can
                // check that it still exists before the call.
                list.AddListener(
                    target, [](Listener& l, int v, const std::string& from) { l.Heard(v, from); });
                break;
            case Bind::MemberByHandle:
                list.AddListener(engine::Ref<Listener>(target), &Listener::Heard);
                break;
            case Bind::FunctionByPointer:
                list.AddListener(
                    &target, [](Listener& l, int v, const std::string& from) { l.Heard(v, from); });
                break;
        }
    }
};

TEST_P(BoundHandlerForms, PassTheArgumentsWhileTheTargetLivesAndAreDroppedOnceItIsGone) {
    EventList<int, const std::string&> list;
    Listener& target = MakeListener("Target");
    std::vector<std::string> others;
    list.AddListener(
        [&](int v, const std::string&) { others.push_back(fmt::format("before {}", v)); });
    BindTo(list, target);
    list.AddListener(
        [&](int v, const std::string&) { others.push_back(fmt::format("after {}", v)); });
    list.Invoke(1, "list");
    EXPECT_THAT(heard, ElementsAre("list 1"));

    // Destroys the object at once. engine::Destroy would leave it there until the end of a frame,
    // and no frame runs here.
    engine::DestroyImmediate(target.gameObject());
    list.Invoke(2, "list");
    EXPECT_THAT(heard, ElementsAre("list 1"));
    EXPECT_THAT(others, ElementsAre("before 1", "after 1", "before 2", "after 2"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_P(BoundHandlerForms, OnAnEventAreDroppedTooAndTheirSubscriptionStillLetsGo) {
    Listener& target = MakeListener("Target");
    Event<int, const std::string&> code;
    Subscription bound;
    // The member forms go through a Ref and the function forms through a pointer, so the four
    // cases test two ways to subscribe.
    switch (GetParam()) {
        case Bind::Member:
        case Bind::MemberByHandle:
            bound = code.Subscribe(engine::Ref<Listener>(target), &Listener::Heard);
            break;
        case Bind::Function:
        case Bind::FunctionByPointer:
            bound = code.Subscribe(
                &target, [](Listener& l, int v, const std::string& from) { l.Heard(v, from); });
            break;
    }
    code.Raise(1, "event");
    engine::DestroyImmediate(target.gameObject());
    code.Raise(2, "event");
    EXPECT_THAT(heard, ElementsAre("event 1"));
    // A handler whose target has gone is no longer called, but it still counts until its
    // subscription is reset.
    EXPECT_EQ(code.listenerCount(), 1);
    bound.Reset();
    EXPECT_FALSE(code.HasListeners());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

std::string BindName(const ::testing::TestParamInfo<Bind>& info) {
    // Indexed by the enum's value, so the names must stay in the order of Bind.
    constexpr const char* kNames[] = {"Member", "Function", "MemberByHandle", "FunctionByPointer"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Forms, BoundHandlerForms,
                         ::testing::Values(Bind::Member, Bind::Function, Bind::MemberByHandle,
                                           Bind::FunctionByPointer),
                         BindName);

TEST_F(BoundHandlerTest, ATargetDestroyedDuringARaiseMissesTheRestOfIt) {
    EventList<> list;
    Listener& doomed = MakeListener("Doomed");
    Listener& survivor = MakeListener("Survivor");
    list.AddListener(survivor, &Listener::Ping);
    // Runs between the survivor's first ping and the doomed target's turn. Whether a target still
    // exists is therefore settled when its handler comes up, not when the invoke starts; both
    // recorded pings are the survivor's.
    list.AddListener([&] { engine::DestroyImmediate(doomed.gameObject()); });
    list.AddListener(doomed, &Listener::Ping);
    list.AddListener(survivor, &Listener::Ping);
    list.Invoke();

    EXPECT_THAT(heard, ElementsAre("ping", "ping"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BoundHandlerTest, ABoundHandlerOnADisabledTargetStillRuns) {
    // Missing means destroyed: an inactive object is there and hears the call.
    EventList<> list;
    Listener& target = MakeListener("Target");
    list.AddListener(target, &Listener::Ping);
    target.gameObject().SetActive(false);
    list.Invoke();
    EXPECT_THAT(heard, ElementsAre("ping"));
}

TEST_F(BoundHandlerTest, ASubscriptionToAListRemovesItsHandlerAlone) {
    EventList<> list;
    Listener& target = MakeListener("Target");
    list.AddListener(target, &Listener::Ping);
    Subscription plain = list.Subscribe([&] { heard.push_back("plain"); });
    // The subscription removes this handler only, although the list has another bound to the same
    // target. The three invokes give ping, plain, bound; then ping, plain; then ping.
    Subscription bound = list.Subscribe(target, [](Listener& l) { l.heard->push_back("bound"); });
    list.Invoke();
    EXPECT_TRUE(bound.active());
    bound.Reset();
    list.Invoke();
    plain.Reset();
    list.Invoke();

    EXPECT_THAT(heard, ElementsAre("ping", "plain", "bound", "ping", "plain", "ping"));
    EXPECT_EQ(list.listenerCount(), 1);
}

TEST_F(BoundHandlerTest, ASubscriptionToAListMayRemoveItsHandlerWhileTheListRuns) {
    EventList<> list;
    Listener& target = MakeListener("Target");
    std::optional<Subscription> self;
    self = list.Subscribe(target, [&](Listener& l) {
        l.heard->push_back("once");
        self.reset();
    });
    list.AddListener(target, &Listener::Ping);
    list.Invoke();
    list.Invoke();
    EXPECT_THAT(heard, ElementsAre("once", "ping", "ping"));
}

TEST_F(BoundHandlerTest, ASubscriptionMayOutliveItsList) {
    Listener& target = MakeListener("Target");
    Subscription kept;
    {
        EventList<> list;
        kept = list.Subscribe(target, &Listener::Ping);
        EXPECT_TRUE(kept.active());
    }
    // The target is still alive here; it is the end of the list that makes the subscription
    // inactive.
    EXPECT_FALSE(kept.active());
    kept.Reset();  // harmless
}

}  // namespace
