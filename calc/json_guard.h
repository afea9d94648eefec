#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// How deep arrays and objects may nest in a JSON text the program reads from a file. No
// file of the program's own nests deeper than three levels. Copying, comparing and writing
// a parsed document recurse once per level, so a text nested tens of thousands deep would
// overflow the stack, and one of millions of levels exhausts memory while it is parsed.
inline constexpr std::size_t MAX_JSON_NESTING = 512;

// What keeps a text from being parsed safely, checked before the parser sees it, or nothing:
// a NUL byte (the parser takes it for the end of the text and would ignore all that
// follows it) or nesting deeper than MAX_JSON_NESTING. Text that is not JSON for any other
// reason passes, so that the parser reports it. The answer reads after "it ... : ", e.g.
// "holds a NUL byte at byte 12".
std::optional<std::string> json_text_problem(std::string_view text);

}  // namespace cw
