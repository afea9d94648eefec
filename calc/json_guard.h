#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cw {

// How deep arrays and objects may nest in a JSON text the program reads from a file. No
// file of the program's own nests deeper than three levels. Copying, comparing and writing
// a parsed document recurse once per level, so a text nested tens of thousands deep would
// overflow the stack, and one of millions of levels exhausts memory while it is parsed.
inline constexpr std::size_t MAX_JSON_NESTING = 512;

// Why a JSON text was not read. The reason reads after "it ": "holds a NUL byte at byte 12",
// "nests arrays and objects more than 512 levels deep", or for text that is not JSON
// "is not valid JSON: " and the parser's message.
class JsonTextError : public std::runtime_error {
public:
    explicit JsonTextError(const std::string& reason, std::string parser_message = {});
    // The parser's own message for text that is not JSON; empty for a text refused unparsed.
    const std::string& parser_message() const { return parser_message_; }

private:
    std::string parser_message_;
};

// The document of a JSON text, its members in the text's order. A member that appears twice
// keeps its first place and takes its last value. Time and memory stay linear in the text's
// size however many members an object has (ordered_json alone finds each key by a linear
// search while it builds an object). Refused with JsonTextError: a NUL byte (the parser takes
// it for the end of the text and would ignore all that follows it), nesting deeper than
// MAX_JSON_NESTING, and text that is not JSON.
nlohmann::ordered_json parse_json_text(std::string_view text);

}  // namespace cw
