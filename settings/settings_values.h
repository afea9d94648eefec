#pragma once

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Reading single values of a settings document. A key that is missing or holds a value of
// the wrong kind gives the fallback for that key alone; nothing here throws.
namespace cw::settings_values {

using Json = nlohmann::ordered_json;

// A number as a whole number (reals cut towards zero); nothing for any other value.
std::optional<long long> whole_number(const Json& value);
// The truth of any value: false for null, false, 0, "" and empty arrays and objects.
bool truth_value(const Json& value);

// The member, or nullptr when the document has no such key.
const Json* member(const Json& document, const char* key);

// Whole numbers are limited to the range of int.
int read_int(const Json& document, const char* key, int fallback);
bool read_bool(const Json& document, const char* key, bool fallback);
std::string read_string(const Json& document, const char* key, const std::string& fallback);
// The first `count` elements of an array holding at least that many, each a whole number.
template <std::size_t count>
std::optional<std::array<int, count>> read_whole_numbers(const Json& value);

}  // namespace cw::settings_values
