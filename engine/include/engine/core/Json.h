#pragma once
// JSON through nlohmann-json; records are written with the ordered form so keys keep their
// declaration order.

#include <nlohmann/json.hpp>

#include <string>

namespace engine::json {

using Ordered = nlohmann::ordered_json;

/// A 32-bit float as the JSON number of its shortest text, so it reads back to the same float.
double FromFloat(float value);

// Reading a record field by name: a missing key leaves the field as it is; any JSON number
// form is accepted; a value of the wrong kind throws.
void Read(const nlohmann::json& object, const char* key, float& field);
void Read(const nlohmann::json& object, const char* key, int& field);
void Read(const nlohmann::json& object, const char* key, std::string& field);

}  // namespace engine::json
