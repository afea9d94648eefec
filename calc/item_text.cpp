#include "calc/item_text.h"

#include <algorithm>
#include <vector>

#include "calc/amount.h"
#include "calc/game_data.h"

namespace cw {
namespace {

// The byte length of the white-space character that starts at pos, or 0. White space is
// Unicode's: text pasted from a web page or a chat often holds no-break or wide spaces.
std::size_t space_length_at(const std::string& text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const std::size_t left = text.size() - pos;
    const unsigned char first = byte(pos);
    if (first == ' ' || (first >= 0x09 && first <= 0x0d) || (first >= 0x1c && first <= 0x1f))
        return 1;
    if (left >= 2 && first == 0xc2 && (byte(pos + 1) == 0x85 || byte(pos + 1) == 0xa0))
        return 2;  // U+0085, U+00A0
    if (left < 3)
        return 0;
    const unsigned second = byte(pos + 1), third = byte(pos + 2);
    if (first == 0xe1 && second == 0x9a && third == 0x80)
        return 3;  // U+1680
    if (first == 0xe2 && second == 0x80 &&
        ((third >= 0x80 && third <= 0x8a) || third == 0xa8 || third == 0xa9 || third == 0xaf))
        return 3;  // U+2000..U+200A, U+2028, U+2029, U+202F
    if (first == 0xe2 && second == 0x81 && third == 0x9f)
        return 3;  // U+205F
    if (first == 0xe3 && second == 0x80 && third == 0x80)
        return 3;  // U+3000
    return 0;
}

// The byte length of the white-space character that ends just before end, or 0.
std::size_t space_length_before(const std::string& text, std::size_t end)
{
    for (std::size_t length = 1; length <= 3 && length <= end; ++length)
        if (space_length_at(text, end - length) == length)
            return length;
    return 0;
}

bool is_ascii_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool all_digits(const std::string& word)
{
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Amounts beyond 64 bits are capped: the queries saturate there anyway.
std::int64_t read_digits(const std::string& digits)
{
    std::int64_t value = 0;
    for (const char c : digits)
        value = saturating_add(saturating_mul(value, 10), c - '0');
    return value;
}

}  // namespace

std::vector<std::string> split_words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (std::size_t pos = 0; pos < text.size();) {
        if (const std::size_t space = space_length_at(text, pos)) {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
            pos += space;
        } else {
            word += text[pos++];
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

std::string trim_text(const std::string& text)
{
    std::size_t first = 0;
    while (first < text.size())
        if (const std::size_t space = space_length_at(text, first))
            first += space;
        else
            break;
    std::size_t last = text.size();
    while (last > first)
        if (const std::size_t space = space_length_before(text, last))
            last -= space;
        else
            break;
    return text.substr(first, last - first);
}

std::string lower_text(const std::string& text)
{
    std::string lowered = text;
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

ParsedText parse(const std::string& text)
{
    const std::string cleaned = lower_text(trim_text(text));
    const auto words = split_words(cleaned);
    if (words.size() >= 2 && all_digits(words.back())) {
        std::string item = words.front();
        for (std::size_t i = 1; i + 1 < words.size(); ++i)
            item += ' ' + words[i];
        return {item, read_digits(words.back())};
    }
    return {cleaned, 1};
}

std::string pretty_name(const std::string& name)
{
    if (const ItemEntry* entry = DATA.find(name);
        entry && entry->display_name && !entry->display_name->empty())
        return *entry->display_name;
    std::string title = name;
    std::replace(title.begin(), title.end(), '_', ' ');
    bool after_letter = false;
    for (char& c : title) {
        if (is_ascii_letter(c)) {
            c = after_letter ? static_cast<char>(c | 0x20) : static_cast<char>(c & ~0x20);
            after_letter = true;
        } else {
            after_letter = false;
        }
    }
    return title;
}

std::string normalize_search_entry(const std::string& item, std::int64_t amount)
{
    if (amount == 1)
        return item;
    return item + " " + std::to_string(amount);
}

}  // namespace cw
