/*
 * Formats the vector as labelled text: (3, -2) gives "X: 3, Y: -2".
 */
#include "Scripts/Core/Utilities/IntVector2.h"

#include <fmt/format.h>

namespace Core::Utilities {

std::string IntVector2::ToString() const {
    return fmt::format("X: {0}, Y: {1}", x, y);
}

}  // namespace Core::Utilities
