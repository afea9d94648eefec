#pragma once

#include <cstddef>
#include <string>

// The inputs of the bad-input tests, which the bad-input benchmark times too.

namespace cw::test {

std::string random_bytes(unsigned seed, std::size_t size);
// UTF-16 (little or big endian, with a byte-order mark) of an ASCII text.
std::string utf16_with_bom(const std::string& ascii, bool little_endian);
std::string nested_arrays(std::size_t depth);
// A JSON array of whole numbers, about `size` bytes long, that begins with `first`.
std::string long_number_array(const std::string& first, std::size_t size);
// Text of about `size` UTF-8 bytes in lines of mixed scripts, with tabs and line breaks.
std::string note_text(std::size_t size);

}  // namespace cw::test
