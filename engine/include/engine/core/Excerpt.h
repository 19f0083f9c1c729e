#pragma once
// Quoting outside text (a script's line, a stored value) in a message.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// `text` fit to quote in a message: at most its first `maxCharacters` characters, then "..." when
/// there is more; control characters, bytes that are not UTF-8 and the backslash are escaped
/// ("\x07", "\xFF", "\\"), so a message stays one short line.
std::string Excerpt(std::string_view text, std::size_t maxCharacters = 60);

}  // namespace engine
