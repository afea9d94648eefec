#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cw {

// The suggestions the search field offers while the player types: every searchable item
// whose names hold each typed word somewhere, in any order ("door metal" finds the Sheet
// Metal Door). An item's names are its display name, its key and the names players use
// for it ("hqm"), all compared in name form (calc/name_form.h).
class ItemSuggestions {
public:
    // Over the searchable items of the game data as it stands; build it again after a load.
    ItemSuggestions();

    // The matching item keys, best first: those with a name that begins with the whole
    // typed text, then those where each typed word begins a word of one name, then the
    // rest; within each group by display name. Nothing for text without letters or digits.
    std::vector<std::string> matches(const std::string& typed) const;

private:
    struct Entry {
        std::string item;
        std::string sort_key;            // the display name in name form, then the key
        std::vector<std::string> names;  // in name form, the display name first
    };
    std::vector<Entry> entries_;
};

}  // namespace cw
