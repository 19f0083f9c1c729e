#pragma once
// Catches the exception a call is expected to throw, so a test can check both its kind and its
// text.

#include <optional>

namespace testsupport {

/// The exception of kind E that `call` throws, or nothing when it returns normally. An
/// exception of another kind escapes and fails the test.
template <class E, class F>
std::optional<E> Thrown(F&& call) {
    try {
        call();
    } catch (const E& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace testsupport
