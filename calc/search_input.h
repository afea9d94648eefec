#pragma once

#include <cstdint>
#include <string>

#include "calc/name_resolution.h"

namespace cw {

// What the search tab reads from its field: the item key and an amount of at least 1, and
// the rule by which the text named the item. An empty text gives an empty key; a text that
// names no item keeps it as typed, with no rule.
//
// A text that lists several targets ("stone wall 4, garage door") keeps the list as typed in
// target_list; item then holds the list in the form the recent list keeps (every found
// target's key and amount, see target_list_entry), empty when none was found, and amount is 1.
struct SearchValues {
    std::string item;
    std::int64_t amount = 1;
    MatchRule matched_by = MatchRule::none;
    std::string target_list{};
    bool operator==(const SearchValues&) const = default;
};

// A typed amount ("garage door 3") wins over the amount box. Without one, a name takes the
// amount box's value, except an alternative key ("wooden_door"), which stands for amount 1.
// When the words before a trailing number name nothing, the whole text is tried as a name
// ("Workbench Level 3").
SearchValues read_search_text(const std::string& text, std::int64_t amount_box_value);

}  // namespace cw
