#pragma once
// Multicast events. `Event` is a code event: handlers run in subscription order and a handler
// may unsubscribe itself or any other while the event is being raised. `EventList` is a
// handler list bound in scene data (button clicks, objective callbacks). Both take a handler
// bound to a target object (a member or a function given the target): once the target is
// missing the call is dropped, so a handler never runs on a destroyed object.

#include "engine/core/Guard.h"
#include "engine/core/Object.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

/// Handler storage shared by Event and EventList: the handlers in subscription order, linked
/// through their slots. Removal during a raise marks the slot and the list is unlinked once the
/// outermost raise ends. Slots given up go to a free list shared by every list of the same
/// signature, so a subscription that moves from one event to another (a tower's target changing
/// hands) allocates nothing once the program has held as many at a time before.
template <class... Args>
struct HandlerList {
    struct Slot {
        std::uint64_t id = 0;
        std::function<void(Args...)> fn;
        bool removed = false;
        Slot* next = nullptr;
    };
    Slot* first = nullptr;
    Slot* last = nullptr;
    std::uint64_t nextId = 1;
    int raising = 0;
    bool dirty = false;
    int live = 0;
    /// Counted by Event::Raise only.
    std::uint64_t raised = 0;

    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;
    ~HandlerList() {
        Slot* gone = first;
        first = last = nullptr;
        ReleaseChain(gone);
    }

    std::uint64_t Add(std::function<void(Args...)> fn) {
        const std::uint64_t id = nextId++;
        Slot*& spare = FreeSlots();
        if (spare == nullptr)
            AddSlotBlock();
        Slot* slot = spare;
        spare = slot->next;
        slot->id = id;
        slot->fn = std::move(fn);
        slot->removed = false;
        slot->next = nullptr;
        if (last != nullptr)
            last->next = slot;
        else
            first = slot;
        last = slot;
        ++live;
        return id;
    }

    void Remove(std::uint64_t id) {
        for (Slot* s = first; s != nullptr; s = s->next) {
            if (s->id == id && !s->removed) {
                Mark(*s);
                break;
            }
        }
        CompactUnlessRaising();
    }

    void RemoveAll() {
        for (Slot* s = first; s != nullptr; s = s->next) {
            if (!s->removed)
                Mark(*s);
        }
        CompactUnlessRaising();
    }

    void Mark(Slot& s) {
        --live;
        s.removed = true;
        dirty = true;
    }

    // While raising, a removed handler (maybe the one running) stays alive until the raise ends.
    void CompactUnlessRaising() {
        if (raising != 0 || !dirty)
            return;
        dirty = false;
        Slot* gone = nullptr;
        Slot** goneEnd = &gone;
        Slot** link = &first;
        last = nullptr;
        while (Slot* s = *link) {
            if (s->removed) {
                *link = s->next;
                s->next = nullptr;
                *goneEnd = s;
                goneEnd = &s->next;
            } else {
                last = s;
                link = &s->next;
            }
        }
        ReleaseChain(gone);
    }

    /// Lets the handlers of an unlinked chain go, in order, and frees their slots. Done once the
    /// list is whole again, since letting one go may unsubscribe others.
    static void ReleaseChain(Slot* chain) {
        while (chain != nullptr) {
            Slot* next = chain->next;
            chain->fn = nullptr;
            chain->removed = false;
            Slot*& spare = FreeSlots();
            chain->next = spare;
            spare = chain;
            chain = next;
        }
    }

    /// Never destroyed: a list in a static may go after it. Its slots stay reachable.
    static Slot*& FreeSlots() {
        static Slot* spare = nullptr;
        return spare;
    }

    /// Slots come in blocks, each twice the last, so the subscriptions held at once can rise
    /// past their last peak without going to the heap each time.
    static void AddSlotBlock() {
        static std::size_t blockSize = 64;
        static auto* blocks = [] {
            auto* list = new std::vector<std::unique_ptr<Slot[]>>();
            list->reserve(48);  // more blocks than memory could hold
            return list;
        }();
        Slot* block = blocks->emplace_back(std::make_unique<Slot[]>(blockSize)).get();
        Slot*& spare = FreeSlots();
        for (std::size_t i = blockSize; i-- > 0;) {
            block[i].next = spare;
            spare = &block[i];
        }
        blockSize *= 2;
    }

    void Raise(std::string_view where, Args... args) {
        ++raising;
        // Handlers added during the raise are first called by the next raise; nothing is
        // unlinked while raising, so the walk can stop at the one that was last.
        Slot* const end = last;
        for (Slot* slot = first; end != nullptr && slot != nullptr; slot = slot->next) {
            if (!slot->removed)
                Guarded(where, [&] { slot->fn(args...); });
            if (slot == end)
                break;
        }
        --raising;
        CompactUnlessRaising();
    }
};

/// The handle a bound handler keeps of its target: given as a handle, a reference or a pointer.
template <class T>
Ref<T> TargetHandle(const Ref<T>& target) {
    return target;
}
template <class T>
requires std::derived_from<std::remove_const_t<T>, Object> Ref<T> TargetHandle(T& target) {
    return Ref<T>(target);
}
template <class T>
requires std::derived_from<std::remove_const_t<T>, Object> Ref<T> TargetHandle(T* target) {
    return Ref<T>(target);
}

/// A handler bound to a target: calls `call` with the target and the event's arguments while
/// the target lives, and nothing once it is missing. An empty `call` (a member, a lambda without
/// captures) takes no room, so the handler fits in the handler's own storage.
template <class T, class F>
struct TargetBound {
    Ref<T> target;
    [[no_unique_address]] F call;

    template <class... Args>
    void operator()(Args&&... args) {
        if (T* object = target.get())
            std::invoke(call, *object, std::forward<Args>(args)...);
    }
};

template <class... Args, class Target, class F>
std::function<void(Args...)> BindToTarget(Target&& target, F&& call) {
    auto handle = TargetHandle(target);
    using T = std::remove_pointer_t<decltype(handle.raw())>;
    using Call = std::decay_t<F>;
    static_assert(std::is_invocable_v<Call&, T&, Args...>,
                  "a bound handler takes its target, then the event's arguments");
    return TargetBound<T, Call>{handle, std::forward<F>(call)};
}

}  // namespace detail

/// Keeps one handler subscribed while it lives; moving it moves the subscription.
/// Safe to keep after its event is gone.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> list, void (*remove)(void*, std::uint64_t), std::uint64_t id)
        : m_List(std::move(list)), m_Remove(remove), m_Id(id) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_List = std::move(other.m_List);
            m_Remove = other.m_Remove;
            m_Id = other.m_Id;
            other.m_Remove = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Unsubscribes now; harmless when already unsubscribed.
    void Reset() {
        if (m_Remove) {
            if (auto list = m_List.lock())
                m_Remove(list.get(), m_Id);
            m_Remove = nullptr;
        }
        m_List.reset();
    }
    bool active() const { return m_Remove != nullptr && !m_List.expired(); }

private:
    std::weak_ptr<void> m_List;
    void (*m_Remove)(void*, std::uint64_t) = nullptr;
    std::uint64_t m_Id = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = m_List->Add(std::move(handler));
        return Subscription(m_List, &RemoveFrom, id);
    }
    /// `call` is a member of the target or a function taking it first; the call is dropped
    /// once the target is missing.
    template <class Target, class F>
    [[nodiscard]] Subscription Subscribe(Target&& target, F&& call) {
        return Subscribe(detail::BindToTarget<Args...>(target, std::forward<F>(call)));
    }

    void Raise(Args... args) const {
        ++m_List->raised;
        if (m_List->live == 0)
            return;
        // Hold the list: a handler may destroy the event's owner.
        auto keep = m_List;
        keep->Raise("event handler", args...);
    }

    /// Drops every handler; their subscriptions stay harmless.
    void RemoveAllListeners() { m_List->RemoveAll(); }
    bool HasListeners() const { return m_List->live > 0; }
    int listenerCount() const { return m_List->live; }
    /// Raises so far, heard or not: how a test sees a raise that reached nobody.
    std::uint64_t timesRaised() const { return m_List->raised; }

private:
    using List = detail::HandlerList<Args...>;
    static void RemoveFrom(void* list, std::uint64_t id) { static_cast<List*>(list)->Remove(id); }

    std::shared_ptr<List> m_List = std::make_shared<List>();
};

/// The handler list of a scene-data binding: handlers are added by scene builders and removed
/// all at once. Invoking is safe when a handler removes every handler. `AddListener` binds for
/// the list's life; `Subscribe` returns a Subscription, as Event's does.
template <class... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;

    EventList() = default;
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    void AddListener(Handler handler) { m_List.Add(std::move(handler)); }
    /// `call` is a member of the target or a function taking it first; the call is dropped
    /// once the target is missing.
    template <class Target, class F>
    void AddListener(Target&& target, F&& call) {
        m_List.Add(detail::BindToTarget<Args...>(target, std::forward<F>(call)));
    }

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = m_List.Add(std::move(handler));
        // Made on the first subscription only: a list nobody subscribes to costs nothing more.
        if (!m_Alive)
            m_Alive = std::make_shared<char>();
        return Subscription(std::shared_ptr<List>(m_Alive, &m_List), &RemoveFrom, id);
    }
    template <class Target, class F>
    [[nodiscard]] Subscription Subscribe(Target&& target, F&& call) {
        return Subscribe(detail::BindToTarget<Args...>(target, std::forward<F>(call)));
    }

    void RemoveAllListeners() { m_List.RemoveAll(); }
    void Invoke(Args... args) { m_List.Raise("bound handler", args...); }
    int listenerCount() const { return m_List.live; }

private:
    using List = detail::HandlerList<Args...>;
    static void RemoveFrom(void* list, std::uint64_t id) { static_cast<List*>(list)->Remove(id); }

    List m_List;
    /// What the subscriptions watch: gone with the list, so they outlive it harmlessly.
    std::shared_ptr<char> m_Alive;
};

}  // namespace engine
