#pragma once

#include <nlohmann/json.hpp>

namespace cw {

// The settings document read from the settings file: the parsed object, or an empty
// object when the file is missing, unreadable, invalid or not an object. Never fails.
nlohmann::ordered_json load_settings();

// Writes the document to the settings file so that a crash never leaves a half-written
// file. Never fails outward: a failure prints one console line.
void save_settings(const nlohmann::ordered_json& document);

}  // namespace cw
