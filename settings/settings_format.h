#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cw {

// The bytes of a settings file: UTF-8 without a byte-order mark, members in document
// order, 2-space indentation, non-ASCII characters as themselves, no final newline.
// Text that is not valid UTF-8 is written with replacement characters.
std::string format_settings_document(const nlohmann::ordered_json& document);

// The document held by the bytes of a settings file, when they are valid UTF-8 JSON whose
// top level is an object; a leading byte-order mark, a NUL byte or nesting deeper than
// MAX_JSON_NESTING makes them invalid.
std::optional<nlohmann::ordered_json> parse_settings_document(std::string_view bytes);

}  // namespace cw
