#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace app {

/// The whole text as a number of type T, or nothing when any of it is not.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace app
