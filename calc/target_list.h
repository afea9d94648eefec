#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cw {

// Several raid targets typed as one text: "stone wall 4, sheet metal door 2, garage door, tc".

// True when the text holds "," or "+", which no item name does.
bool is_target_list(const std::string& text);

struct TargetList {
    // Item key and amount of every piece of the text that names an item, in the order first
    // named; a key named twice is one entry with the amounts summed.
    std::vector<std::pair<std::string, std::int64_t>> found;
    std::vector<std::string> unresolved;  // the pieces that name nothing, as typed
};

// Each piece between separators is read as the search field reads a single name (keys,
// names, aliases, close matches, a trailing amount), except that a piece without an amount
// is one target whatever the amount box says. A trailing amount may also be written "x4".
// Empty pieces are passed over.
TargetList read_target_list(const std::string& text);

// The list as the recent list keeps it: the found keys in order, each with " x" and its
// amount when above 1, joined by ", " ("stone_wall x4, garage_door"). Unresolved pieces are
// left out. The text never ends in a bare number, which the recent list would split off as
// the amount of the whole entry.
std::string target_list_entry(const TargetList& list);

}  // namespace cw
