#pragma once

#include <cstdint>
#include <string>

namespace cw {

// What the search tab reads from its field: the canonical item key and an amount of at
// least 1. An empty text gives an empty key. A typed amount or alias wins over the amount
// box; a text that is exactly a canonical key takes the amount box's value.
struct SearchValues {
    std::string item;
    std::int64_t amount = 1;
    bool operator==(const SearchValues&) const = default;
};
SearchValues read_search_text(const std::string& text, std::int64_t amount_box_value);

}  // namespace cw
