#pragma once
// Timed routines: C++20 coroutines started on a component with Component::StartRoutine.
// The body runs at once up to its first wait; waits are `co_await NextFrame{}`,
// `co_await EndOfFrame{}`, `co_await Seconds{t}` (game time, stopped at time scale 0),
// `co_await RealSeconds{t}` and `co_await Until{condition}`.
// With g++ 12, pass routine arguments by value and keep capturing lambdas out of co_await
// expressions (name the lambda first): the compiler frees such temporaries twice.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    EndOfFrame,
    GameSeconds,
    RealSeconds,
    Condition
};

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;
        std::function<bool()> condition;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (m_Handle)
                m_Handle.destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_Handle)
            m_Handle.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Handle m_Handle;
};

namespace detail {
template <WaitKind Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
    double seconds = 0;
};
}  // namespace detail

/// Resume in the next frame, after its per-frame steps.
struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
/// Resume at the end of this frame, after the late steps.
struct EndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};

/// Resume once this many seconds of game time have passed.
struct Seconds : detail::SimpleWait<WaitKind::GameSeconds> {
    explicit Seconds(double s) { seconds = s; }
};
/// Resume once this many seconds of real time have passed, whatever the time scale.
struct RealSeconds : detail::SimpleWait<WaitKind::RealSeconds> {
    explicit RealSeconds(double s) { seconds = s; }
};

/// Resume in the first frame where the condition holds (tested once a frame).
struct Until {
    explicit Until(std::function<bool()> condition) : condition(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = WaitKind::Condition;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
    std::function<bool()> condition;
};

/// Identifies a started routine, for StopRoutine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
