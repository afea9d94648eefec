#include "calc/name_form.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace cw {
namespace {

bool is_word_byte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80;
}

// British spellings and the word the item names use for each.
const std::vector<std::pair<std::string, std::string>>& british_spellings()
{
    static const std::vector<std::pair<std::string, std::string>> words = {
        {"armoured", "armored"},
        {"armour", "armor"},
    };
    return words;
}

void append_word(std::string& form, std::string word)
{
    for (const auto& [british, spelling] : british_spellings())
        if (word == british)
            word = spelling;
    if (!form.empty())
        form += ' ';
    form += word;
}

}  // namespace

std::string name_form(const std::string& text)
{
    std::string form;
    std::string word;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (is_word_byte(byte)) {
            word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        } else if (!word.empty()) {
            append_word(form, std::move(word));
            word.clear();
        }
    }
    if (!word.empty())
        append_word(form, std::move(word));
    return form;
}

std::string compact_name_form(const std::string& text)
{
    std::string form = name_form(text);
    form.erase(std::remove(form.begin(), form.end(), ' '), form.end());
    return form;
}

}  // namespace cw
