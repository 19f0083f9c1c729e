#pragma once
// Every handler the engine calls runs inside a guard: an exception is logged as an error
// and the frame goes on with the next handler.

#include <exception>
#include <string_view>
#include <type_traits>

namespace engine {

/// Logs the exception in flight as an error naming where it was thrown.
void ReportException(std::string_view where, const std::exception_ptr& error) noexcept;

/// Runs `f`, logging what it throws. `where` is the text naming the call, or a function that
/// builds it: that one is called only once something was caught, so a guard on a busy path
/// (every frame, every copy made) formats nothing while nothing throws.
template <class Where, class F>
void Guarded(Where&& where, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        if constexpr (std::is_invocable_v<Where&>)
            ReportException(where(), std::current_exception());
        else
            ReportException(where, std::current_exception());
    }
}

}  // namespace engine
