#include "settings/settings_format.h"

#include "calc/json_guard.h"

namespace cw {

std::string format_settings_document(const nlohmann::ordered_json& document)
{
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> parse_settings_document(std::string_view bytes)
{
    // nlohmann skips a byte-order mark by itself; such a file counts as invalid here, as
    // does one the parser could not read safely.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF" || json_text_problem(bytes))
        return std::nullopt;
    auto document = nlohmann::ordered_json::parse(bytes, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return std::nullopt;
    return document;
}

}  // namespace cw
