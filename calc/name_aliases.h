#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/game_data.h"

namespace cw {

// A name players use for an item ("ak", "hqm", "tc") and the item key it stands for.
struct NameAlias {
    std::string name;
    std::string item;
    bool operator==(const NameAlias&) const = default;
};

// The names of "data/aliases.json", in file order. Written only by load_game_data.
extern std::vector<NameAlias> NAME_ALIASES;

// The aliases file cleaned against the finished item table: an object from item key to a
// list of names. A member is dropped when its key is not an item or its value is not a
// list; a name is dropped when it is not text, has no letter or digit, or is already the
// name of another item (the first item keeps it).
std::vector<NameAlias> clean_name_aliases(const nlohmann::ordered_json& document,
                                          const ItemTable& items);

}  // namespace cw
