#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/amount.h"

namespace cw {

// Items made by one craft: at least 1, whatever the data says.
std::int64_t get_craft_yield(const std::string& item);
// Crafts needed for an amount (truncated toward zero, at least 1), rounded up.
std::int64_t get_crafts_needed(const std::string& item, const Amount& amount);
std::int64_t get_crafts_needed(const std::string& item, std::int64_t amount);

// The ingredients of the crafts an amount needs; empty for an unknown or raw item.
AmountMap get_direct_recipe(const std::string& item, std::int64_t amount = 1);
// Recipes one raw-cost answer may expand. Real recipe trees take a few dozen; a hand-edited
// data file whose recipes share sub-recipes level after level would take time exponential
// in its depth. Past the budget, the ingredients left are counted as they stand.
inline constexpr std::size_t MAX_RECIPE_EXPANSIONS = 100000;

// The raw materials of an amount, expanding every recipe depth-first and rounding crafts
// up at every level on its own; empty for a raw material.
AmountMap resolve(const std::string& item, const Amount& amount);
AmountMap resolve(const std::string& item, std::int64_t amount = 1);
AmountMap get_base_cost(const std::string& item, std::int64_t amount = 1);
// What recycling an amount yields; no answer when the recycler does not take the item.
std::optional<AmountMap> get_recycle(const std::string& item, std::int64_t amount = 1);
// The item's damage scaled to an amount; no answer when it has none.
std::optional<AmountMap> get_damage(const std::string& item, std::int64_t amount = 1);

// Rounds to four decimal places, to the nearest, an exact tie to the even digit.
double round_to_places(double value, int places);

}  // namespace cw
