/*
 * Turns any bytes into a short printable text: valid characters are copied whole, control
 * characters and invalid bytes become hex escapes, backslashes are doubled so that escapes stay
 * unambiguous, and a text over the limit ends in "...".
 */
#include "engine/core/Excerpt.h"

#include "engine/core/Utf8.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

/// C0 controls, DEL and the C1 controls (U+0080 to U+009F).
bool IsControl(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1)
        return lead < 0x20 || lead == 0x7F;
    return lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (const char c : bytes)
        out += fmt::format("\\x{:02X}", static_cast<unsigned char>(c));
}

}  // namespace

std::string Excerpt(std::string_view text, std::size_t maxCharacters) {
    std::string out;
    std::size_t characters = 0;
    while (!text.empty()) {
        // Tested only while text remains, so one of exactly maxCharacters gets no dots.
        if (characters == maxCharacters)
            return out + "...";
        const std::size_t length = ValidUtf8Length(text);
        // An invalid byte has length 0 but is taken as one, so the loop moves on: byte FF becomes
        // \xFF and counts as one character.
        const std::string_view character = text.substr(0, std::max<std::size_t>(length, 1));
        if (length == 0 || IsControl(character))
            AppendEscaped(out, character);
        else if (character == "\\")
            out += "\\\\";
        else
            out += character;
        text.remove_prefix(character.size());
        ++characters;
    }
    return out;
}

}  // namespace engine
