#pragma once
// The scheduler: routines started on components and calls delayed in game time, resumed in
// steps 6 and 8 of the frame. The engine owns one; components reach it through their engine.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;

namespace detail {

class Scheduler {
public:
    /// Reads game time, real time and the frame count from `clock`.
    explicit Scheduler(const Engine& clock) : m_Clock(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    /// Step 6 (`endOfFrame` false) or step 8 of the frame: the routines whose wait is over.
    void ResumeRoutines(bool endOfFrame);

    void Invoke(Component& owner, std::string name, float delaySeconds, std::function<void()> step);
    void CancelInvoke(const Component& owner);
    void CancelInvoke(const Component& owner, std::string_view name);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    /// Step 6 of the frame, after the routines: the delayed calls that are due.
    void RunDelayedCalls();

    /// The engine ends: every routine's frame goes, and every call waiting.
    void Clear();

private:
    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner;
        Ref<Component> ownerRef;
        std::uint64_t id;
        WaitKind wait = WaitKind::None;
        double until = 0;
        int queuedFrame = 0;
        bool queuedAtEndOfFrame = false;
        bool running = false;
        bool stopped = false;
    };
    struct DelayedCall {
        Ref<Component> owner;
        std::string name;
        double due;
        std::function<void()> step;
        bool cancelled = false;
    };

    void Resume(RoutineEntry& entry);
    void CompactRoutines();

    const Engine& m_Clock;
    std::vector<std::unique_ptr<RoutineEntry>> m_Routines;
    bool m_RoutinesDirty = false;
    bool m_InEndOfFrame = false;
    std::uint64_t m_NextRoutineId = 1;
    std::vector<DelayedCall> m_DelayedCalls;
};

}  // namespace detail
}  // namespace engine
