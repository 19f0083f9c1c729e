/*
 * Moves values between JSON and plain fields. Every Read leaves the field as it was when the key
 * is absent, so defaults set beforehand survive, and throws InvalidCastException before touching
 * the field when the value does not fit.
 */
#include "engine/core/Json.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine::json {

// Goes through the shortest text that names the float: 0.1f becomes the double 0.1, where a plain
// widening would give 0.10000000149011612. Infinities and NaN pass through unchanged.
double FromFloat(float value) {
    if (!std::isfinite(value))
        return value;
    const std::string shortest = fmt::format("{}", value);
    return std::strtod(shortest.c_str(), nullptr);
}

namespace {
// Null means the key is absent; a key holding JSON null still gives a value.
const nlohmann::json* Find(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

void Read(const nlohmann::json& object, const char* key, float& field) {
    const auto* value = Find(object, key);
    if (!value)
        return;
    if (!value->is_number())
        throw InvalidCastException(fmt::format("\"{}\" is not a number", key));
    // From here on a number rounds to infinity, which the file could not hold again.
    const double d = value->get<double>();
    if (std::fabs(d) >= 0x1.ffffffp127)
        throw InvalidCastException(fmt::format("\"{}\" is out of range", key));
    field = static_cast<float>(d);
}

void Read(const nlohmann::json& object, const char* key, int& field) {
    const auto* value = Find(object, key);
    if (!value)
        return;
    // Must come before the signed test, because is_number_integer is true for unsigned values as
    // well.
    if (value->is_number_unsigned()) {
        // Beyond the signed 64-bit range, reading it as signed would wrap.
        const auto n = value->get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            throw InvalidCastException(fmt::format("\"{}\" is out of range", key));
        field = static_cast<int>(n);
        return;
    }
    if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            throw InvalidCastException(fmt::format("\"{}\" is out of range", key));
        }
        field = static_cast<int>(n);
        return;
    }
    if (value->is_number()) {
        // 1e2 or 100.0 name a whole number too.
        const double d = value->get<double>();
        // The range is checked before the cast, which is undefined for values an int cannot hold.
        // Written as a negation, the test turns away NaN too. So -2.0 gives -2, while 1.5 throws.
        if (!(std::trunc(d) == d && d >= std::numeric_limits<int>::min() &&
              d <= std::numeric_limits<int>::max())) {
            throw InvalidCastException(fmt::format("\"{}\" is not a whole number", key));
        }
        field = static_cast<int>(d);
        return;
    }
    throw InvalidCastException(fmt::format("\"{}\" is not a number", key));
}

void Read(const nlohmann::json& object, const char* key, std::string& field) {
    const auto* value = Find(object, key);
    if (!value)
        return;
    if (value->is_null()) {
        field.clear();
        return;
    }
    if (!value->is_string())
        throw InvalidCastException(fmt::format("\"{}\" is not a text", key));
    field = value->get<std::string>();
}

}  // namespace engine::json
