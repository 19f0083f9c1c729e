#pragma once
// Walking UTF-8 text by characters.

#include <cstddef>
#include <string_view>

namespace engine {

/// Where the UTF-8 character that starts at byte `at` of `text` ends: a character is never
/// split, and a byte that starts no whole character counts as one.
std::size_t NextCharacterEnd(std::string_view text, std::size_t at);

/// The length of the well-formed UTF-8 sequence that starts `text`, or 0 when it does not start
/// with one (a stray, overlong or cut-short sequence, a surrogate, or beyond U+10FFFF).
std::size_t ValidUtf8Length(std::string_view text);

}  // namespace engine
