#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace cw {

// Typed reads of one JSON value of the settings document. Qt-free, so every reader of the
// document (the restore, the fuzz targets, the tests) shares one set of rules.

// A JSON number as a whole number: integers as they are, reals cut toward zero; values
// beyond the range of long long are clamped to it. No value for anything but a number
// (booleans included).
std::optional<long long> whole_number(const nlohmann::ordered_json& value);

// The whole number clamped to lowest..highest; never wraps.
int clamp_whole(long long value, int lowest, int highest);

// whole_number, then clamped to lowest..highest.
std::optional<int> whole_number_in(const nlohmann::ordered_json& value, int lowest, int highest);

// The truth value of any JSON value: null, false, zero and empty strings, arrays and
// objects are false; everything else is true.
bool truth_value(const nlohmann::ordered_json& value);

// "a string", "an array", "a whole number"... for messages about a value of the wrong type.
std::string json_type_text(const nlohmann::ordered_json& value);

}  // namespace cw
