#pragma once

#include <string>

#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/queries.h"

namespace cw::fuzz {

// Every query of a search, for every item of the loaded tables and a few amounts.
inline void ask_every_query()
{
    std::string keys;
    for (const auto& [key, entry] : DATA) {
        for (const std::int64_t amount : {std::int64_t{1}, std::int64_t{7}, std::int64_t{1} << 62}) {
            (void)get_direct_recipe(key, amount);
            (void)get_base_cost(key, amount);
            (void)get_recycle(key, amount);
            (void)get_damage(key, amount);
            (void)get_crafts_needed(key, amount);
        }
        (void)pretty_name(key);
    }
    (void)get_searchable_item_names();
}

}  // namespace cw::fuzz
