// Routines and delayed calls.
#include "core/Scheduler.h"

#include "core/EngineInternal.h"

#include <algorithm>

namespace engine::detail {

Scheduler::~Scheduler() {
    Clear();
}

// The entries hold plain coroutine handles, so each remaining frame must be destroyed by hand.
// Handles of finished or stopped routines are already null.
void Scheduler::Clear() {
    for (auto& e : m_Routines) {
        if (e->handle)
            e->handle.destroy();
    }
    m_Routines.clear();
    m_DelayedCalls.clear();
}

// Runs the routine up to its first wait before returning. Entries live on the heap, so the
// reference stays good even if that first run starts more routines and the vector grows.
RoutineHandle Scheduler::StartRoutine(Component& owner, Routine routine) {
    if (!owner.alive() || !owner.gameObject().activeInHierarchy()) {
        Log::Error(fmt::format("A routine couldn't be started on {}: the object is inactive",
                               owner.DebugName()));
        return {};
    }
    Routine::Handle handle = routine.Release();
    if (!handle)
        return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->handle = handle;
    entry->owner = &owner;
    entry->ownerRef = Ref<Component>(owner);
    entry->id = m_NextRoutineId++;
    RoutineEntry& e = *entry;
    m_Routines.push_back(std::move(entry));
    const RoutineHandle result{e.id};
    Resume(e);
    return result;
}

// Runs the routine to its next wait, then either frees it or records what it waits for. The
// running flag makes the stop methods leave the frame alone while its own code is on the stack;
// they only set stopped, and the frame is destroyed here once control is back.
void Scheduler::Resume(RoutineEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    auto& promise = e.handle.promise();
    if (promise.error) {
        ReportException(fmt::format("a routine of {}", e.owner->DebugName()), promise.error);
        e.stopped = true;
    }
    if (e.stopped || e.handle.done()) {
        e.stopped = true;
        e.handle.destroy();
        e.handle = {};
        m_RoutinesDirty = true;
        return;
    }
    e.wait = promise.wait;
    // ResumeRoutines compares this frame number: a routine that starts a plain wait in frame 7
    // goes on in frame 8 at the earliest.
    e.queuedFrame = m_Clock.frameCount();
    e.queuedAtEndOfFrame = m_InEndOfFrame;
    // At game time 2.0, a wait of 0.5 seconds is over at 2.5.
    if (e.wait == WaitKind::GameSeconds)
        e.until = m_Clock.time() + promise.seconds;
    if (e.wait == WaitKind::RealSeconds)
        e.until = m_Clock.realtimeSinceStartup() + promise.seconds;
}

void Scheduler::StopRoutine(Component& owner, RoutineHandle handle) {
    for (auto& e : m_Routines) {
        // The owner must match as well as the id, so a component can't stop another's routine
        // through its handle.
        if (e->id == handle.id && e->owner == &owner && !e->stopped) {
            e->stopped = true;
            m_RoutinesDirty = true;
            if (!e->running) {
                e->handle.destroy();
                e->handle = {};
            }
            return;
        }
    }
}

void Scheduler::StopRoutinesOf(const Component& owner) {
    // Walks by index because destroying a frame runs the destructors of its locals, and those may
    // start routines and grow the vector.
    for (std::size_t i = 0; i < m_Routines.size(); ++i) {
        RoutineEntry& e = *m_Routines[i];
        if (e.owner != &owner || e.stopped)
            continue;
        e.stopped = true;
        m_RoutinesDirty = true;
        if (!e.running) {  // a running one is destroyed when it next waits
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void Scheduler::ResumeRoutines(bool endOfFrame) {
    // Routines started meanwhile wait for the next frame's end.
    m_InEndOfFrame = endOfFrame;
    // Routines started during the loop are appended beyond this count and have already run to
    // their first wait. Nothing is erased until CompactRoutines, so the indices hold.
    const std::size_t count = m_Routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *m_Routines[i];
        if (e.stopped || e.running)
            continue;
        if (endOfFrame) {
            if (e.wait != WaitKind::EndOfFrame)
                continue;
            if (e.queuedFrame == m_Clock.frameCount() && e.queuedAtEndOfFrame)
                continue;
        } else {
            if (e.wait == WaitKind::EndOfFrame || e.queuedFrame >= m_Clock.frameCount())
                continue;
            // The small tolerance keeps a rounding error in the summed times from costing the
            // routine an extra frame.
            if (e.wait == WaitKind::GameSeconds && m_Clock.time() + kTimeEpsilon < e.until)
                continue;
            if (e.wait == WaitKind::RealSeconds &&
                m_Clock.realtimeSinceStartup() + kTimeEpsilon < e.until)
                continue;
            if (e.wait == WaitKind::Condition) {
                bool met = false;
                // Running, so a condition that stops the routine (or ends its object) leaves
                // the frame to be freed here rather than under the condition.
                e.running = true;
                Guarded(
                    [&] { return fmt::format("a routine condition of {}", e.owner->DebugName()); },
                    [&] { met = e.handle.promise().condition(); });
                e.running = false;
                if (e.stopped) {
                    e.handle.destroy();
                    e.handle = {};
                    continue;
                }
                if (!met)
                    continue;
                // The condition is met, so it and whatever it captured are let go before the
                // routine goes on.
                e.handle.promise().condition = nullptr;
            }
        }
        Resume(e);
    }
    CompactRoutines();
    m_InEndOfFrame = false;
}

void Scheduler::CompactRoutines() {
    if (!m_RoutinesDirty)
        return;
    std::erase_if(m_Routines, [](const auto& e) { return e->stopped && !e->running; });
    m_RoutinesDirty = false;
}

// Runs what is due among the calls present at the start; one added by a step waits for the next
// run, even with no delay. Finished calls are only marked in the loop and erased together at the
// end, so that indices stay valid.
void Scheduler::RunDelayedCalls() {
    const std::size_t count = m_DelayedCalls.size();
    bool anyDone = false;
    for (std::size_t i = 0; i < count; ++i) {
        DelayedCall& call = m_DelayedCalls[i];
        if (call.cancelled) {
            anyDone = true;
            continue;
        }
        // The owner was destroyed before the call came due, so the call is dropped without
        // running.
        if (!call.owner) {
            call.cancelled = true;
            anyDone = true;
            continue;
        }
        if (m_Clock.time() + kTimeEpsilon < call.due)
            continue;
        // The step may add delayed calls, which can move this one: take what it needs first.
        std::function<void()> step = std::move(call.step);
        Component* owner = call.owner.get();
        // Marked before the step runs, so IsInvoking no longer counts this call during its own
        // step, and a step that invokes the same name again adds a separate entry.
        call.cancelled = true;
        anyDone = true;
        Call(*owner, "a delayed call", step);
    }
    if (anyDone)
        std::erase_if(m_DelayedCalls, [](const DelayedCall& c) { return c.cancelled; });
}

}  // namespace engine::detail

namespace engine::detail {

void Scheduler::Invoke(Component& owner, std::string name, float delaySeconds,
                       std::function<void()> step) {
    // Invoked at game time 3.0 with a delay of 1.5, the call is due at 4.5 and runs in the first
    // RunDelayedCalls from then on.
    m_DelayedCalls.push_back(
        {Ref<Component>(owner), std::move(name), m_Clock.time() + delaySeconds, std::move(step)});
}

// Marks the calls instead of erasing them, since a step run by RunDelayedCalls may call this while
// that loop is walking the list. The next RunDelayedCalls removes them.
void Scheduler::CancelInvoke(const Component& owner) {
    for (auto& c : m_DelayedCalls) {
        if (c.owner.Is(&owner))
            c.cancelled = true;
    }
}

// Names need not be unique: each waiting call of this owner under the name is cancelled.
void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& c : m_DelayedCalls) {
        if (c.owner.Is(&owner) && c.name == name)
            c.cancelled = true;
    }
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    // Only a live owner counts: a destroyed component's calls never run, and its memory may
    // already hold another component.
    for (const auto& c : m_DelayedCalls) {
        if (c.owner.get() == &owner && c.name == name && !c.cancelled)
            return true;
    }
    return false;
}

}  // namespace engine::detail
