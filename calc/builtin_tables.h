#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "calc/game_data.h"

namespace cw {

// Items added when the items file lacks them, in this order.
const std::vector<std::pair<std::string, ItemEntry>>& SYNTHETIC_ITEM_DATA();

// Raid counts per target that replace or extend the raid file, in this order.
using RaidOverrideRow = std::pair<std::string, std::vector<std::pair<std::string, std::int64_t>>>;
const std::vector<RaidOverrideRow>& RAID_COUNT_OVERRIDES();

// Alternative item keys and the canonical key that replaces each.
const std::vector<std::pair<std::string, std::string>>& CANONICAL_ITEM_ALIASES();

// The alternative keys above: never offered as suggestions.
bool is_hidden_search_alias(const std::string& key);

// Targets that gain a propane bomb row when the raid file has none.
const std::vector<std::string>& PROPANE_BOMB_TARGETS();

}  // namespace cw
