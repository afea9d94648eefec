#include "support/bad_inputs.h"

#include <random>

namespace cw::test {

std::string random_bytes(unsigned seed, std::size_t size)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(byte(generator));
    return bytes;
}

std::string utf16_with_bom(const std::string& ascii, bool little_endian)
{
    std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii) {
        if (little_endian) {
            bytes += c;
            bytes += '\0';
        } else {
            bytes += '\0';
            bytes += c;
        }
    }
    return bytes;
}

std::string nested_arrays(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

std::string long_number_array(const std::string& first, std::size_t size)
{
    std::string text = "[" + first;
    text.reserve(size + 16);
    while (text.size() < size)
        text += ", 123456789";
    return text + "]";
}

std::string note_text(std::size_t size)
{
    const std::string line = "Raid plan \xC3\xA9t\xC3\xA9 \xE7\x81\xAB \xF0\x9F\x99\x82\tgrid K12 -> 4 rockets\n";
    std::string text;
    text.reserve(size + line.size());
    while (text.size() < size)
        text += line;
    return text;
}

}  // namespace cw::test
