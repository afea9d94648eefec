#include "settings/settings_format.h"

#include "calc/json_guard.h"

namespace cw {

std::string format_settings_document(const nlohmann::ordered_json& document)
{
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> parse_settings_document(std::string_view bytes)
{
    // nlohmann skips a byte-order mark by itself; such a file counts as invalid here.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return std::nullopt;
    try {
        nlohmann::ordered_json document = parse_json_text(bytes);
        if (document.is_object())
            return document;
    } catch (const JsonTextError&) {
    }
    return std::nullopt;
}

}  // namespace cw
