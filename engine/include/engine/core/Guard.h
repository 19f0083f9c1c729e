#pragma once
// Every handler the engine calls runs inside a guard: an exception is logged as an error
// and the frame goes on with the next handler.

#include <concepts>
#include <exception>
#include <string_view>

namespace engine {

/// Logs the exception in flight as an error naming where it was thrown.
void ReportException(std::string_view where, const std::exception_ptr& error) noexcept;

/// Runs `f`, logging what it throws as an error naming `where`.
template <class F>
void Guarded(std::string_view where, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        ReportException(where, std::current_exception());
    }
}

/// The same, with the name built by `where` only once something was caught, so a guard on a
/// busy path (every frame, every copy made) formats nothing while nothing throws.
template <std::invocable Where, class F>
void Guarded(Where&& where, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        ReportException(where(), std::current_exception());
    }
}

}  // namespace engine
