#include "calc/item_text.h"

#include <algorithm>
#include <vector>

#include "calc/amount.h"
#include "calc/game_data.h"

namespace cw {
namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool is_ascii_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::vector<std::string> split_words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (is_space(c)) {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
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

std::string trim_text(const std::string& text)
{
    auto first = std::find_if_not(text.begin(), text.end(), is_space);
    auto last = std::find_if_not(text.rbegin(), text.rend(), is_space).base();
    return first < last ? std::string(first, last) : std::string();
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
