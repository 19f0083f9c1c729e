#pragma once
// Multicast events. `Event` is a code event: handlers run in subscription order and a handler
// may unsubscribe itself or any other while the event is being raised. `EventList` is a
// handler list bound in scene data (button clicks, objective callbacks).

#include "engine/Guard.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

/// Handler storage shared by Event and EventList. Slots live on the heap so a handler that
/// subscribes another during a raise cannot move the one running; removal during a raise
/// marks the slot and the list is compacted once the outermost raise ends.
template <class... Args>
struct HandlerList {
    struct Slot {
        std::uint64_t id;
        std::function<void(Args...)> fn;
        bool removed = false;
    };
    std::vector<std::unique_ptr<Slot>> slots;
    std::vector<std::unique_ptr<Slot>> spare;
    std::uint64_t nextId = 1;
    int raising = 0;
    bool dirty = false;
    int live = 0;
    /// Counted by Event::Raise only.
    std::uint64_t raised = 0;

    std::uint64_t Add(std::function<void(Args...)> fn) {
        const std::uint64_t id = nextId++;
        if (spare.empty()) {
            slots.push_back(std::make_unique<Slot>(Slot{id, std::move(fn)}));
        } else {
            // A slot given up earlier: subscribing again allocates nothing.
            std::unique_ptr<Slot> slot = std::move(spare.back());
            spare.pop_back();
            *slot = Slot{id, std::move(fn)};
            slots.push_back(std::move(slot));
        }
        ++live;
        return id;
    }

    void Remove(std::uint64_t id) {
        for (auto& s : slots) {
            if (s->id == id && !s->removed) {
                Mark(*s);
                break;
            }
        }
        CompactUnlessRaising();
    }

    void RemoveAll() {
        for (auto& s : slots) {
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
    // Removed slots are kept for later subscriptions; their handlers go once the list is whole
    // again, since letting one go may unsubscribe others.
    void CompactUnlessRaising() {
        if (raising != 0 || !dirty)
            return;
        const std::size_t firstSpare = spare.size();
        std::size_t kept = 0;
        for (auto& s : slots) {
            if (s->removed)
                spare.push_back(std::move(s));
            else if (&slots[kept++] != &s)
                slots[kept - 1] = std::move(s);
        }
        slots.resize(kept);
        dirty = false;
        for (std::size_t i = firstSpare; i < spare.size(); ++i)
            spare[i]->fn = nullptr;
    }

    void Raise(std::string_view where, Args... args) {
        ++raising;
        // Handlers added during the raise are first called by the next raise.
        const std::size_t count = slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            Slot* slot = slots[i].get();
            if (slot->removed)
                continue;
            Guarded(where, [&] { slot->fn(args...); });
        }
        --raising;
        CompactUnlessRaising();
    }
};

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
/// all at once. Invoking is safe when a handler removes every handler.
template <class... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;

    EventList() = default;
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    void AddListener(Handler handler) { m_List.Add(std::move(handler)); }
    void RemoveAllListeners() { m_List.RemoveAll(); }
    void Invoke(Args... args) { m_List.Raise("bound handler", args...); }
    int listenerCount() const { return m_List.live; }

private:
    detail::HandlerList<Args...> m_List;
};

}  // namespace engine
