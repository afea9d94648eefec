#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cw {

// Typed text split into an item and an amount: "rocket 4" gives ("rocket", 4); text whose
// last word is not all digits is taken whole, with the amount 1. Never fails.
struct ParsedText {
    std::string item;
    std::int64_t amount = 1;
    bool operator==(const ParsedText&) const = default;
};
ParsedText parse(const std::string& text);

// The display name of an item key: its display_name, else the key in title case.
std::string pretty_name(const std::string& name);

// The text of a recent-search entry: the key alone for amount 1, else "key amount".
std::string normalize_search_entry(const std::string& item, std::int64_t amount);

// Text helpers shared by the calculator: Unicode white space, ASCII case.
std::string trim_text(const std::string& text);
std::string lower_text(const std::string& text);
// The words of a text, split at runs of white space.
std::vector<std::string> split_words(const std::string& text);

}  // namespace cw
