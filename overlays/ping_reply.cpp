#include "overlays/ping_reply.h"

namespace cw {
namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

char ascii_lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A letter of any script continues the word: ASCII letters and every byte of a multi-byte
// UTF-8 character.
bool continues_word(char c)
{
    const char lower = ascii_lower(c);
    return (lower >= 'a' && lower <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

// The length of the spaces at the start of `text`: ASCII blanks, the no-break space and
// the narrow no-break space that French typography puts before a unit.
std::size_t space_length(std::string_view text)
{
    for (std::string_view space : {std::string_view(" "), std::string_view("\t"), std::string_view("\xC2\xA0"),
                                   std::string_view("\xE2\x80\xAF")}) {
        if (text.starts_with(space))
            return space.size();
    }
    return 0;
}

// Whether `text` begins with a millisecond unit that ends its word.
bool starts_with_millisecond_unit(std::string_view text)
{
    constexpr std::string_view cyrillic_ms = "\xD0\xBC\xD1\x81";  // "мс"
    std::size_t length = 0;
    if (text.starts_with(cyrillic_ms))
        length = cyrillic_ms.size();
    else if (text.size() >= 2 && ascii_lower(text[0]) == 'm' && ascii_lower(text[1]) == 's')
        length = 2;
    else if (!text.empty() && ascii_lower(text[0]) == 'm')
        length = 1;
    else
        return false;
    return length == text.size() || !continues_word(text[length]);
}

}  // namespace

std::optional<std::string> reply_milliseconds(std::string_view text)
{
    for (std::size_t sign = 0; sign < text.size(); ++sign) {
        if (text[sign] != '=' && text[sign] != '<')
            continue;
        std::size_t at = sign + 1;
        const std::size_t whole_begin = at;
        while (at < text.size() && is_digit(text[at]))
            ++at;
        const std::size_t whole_end = at;
        if (whole_end == whole_begin)
            continue;
        // The fraction is cut off; some languages write it after a comma.
        if (at + 1 < text.size() && (text[at] == '.' || text[at] == ',') && is_digit(text[at + 1])) {
            ++at;
            while (at < text.size() && is_digit(text[at]))
                ++at;
        }
        while (const std::size_t space = space_length(text.substr(at)))
            at += space;
        if (!starts_with_millisecond_unit(text.substr(at)))
            continue;
        std::string_view whole = text.substr(whole_begin, whole_end - whole_begin);
        while (whole.size() > 1 && whole.front() == '0')
            whole.remove_prefix(1);
        return std::string(whole);
    }
    return std::nullopt;
}

}  // namespace cw
