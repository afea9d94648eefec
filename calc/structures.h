#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/amount.h"

namespace cw {

// Building pieces and placed objects with a health, and what destroys them.

// The key together with its built-in alternative keys (a key without a row has only itself).
std::vector<std::string> get_structure_aliases(const std::string& key);
std::optional<double> get_structure_health(const std::string& key);
bool is_structure_item(const std::string& key);
std::string canonicalize_structure_name(const std::string& key);

// The order in which the reverse lookup lists targets.
const std::vector<std::string>& RAID_TARGET_DISPLAY_ORDER();

// The target's raid map (continuation keys included, in order); no answer when it has none.
const AmountMap* get_raid(const std::string& target);
// The targets one raid item destroys, with whole counts, in display order; no answer when none.
std::optional<AmountMap> get_reverse_raid_options(const std::string& item);
// One raid item's damage against one target, through the target's alias set and then the
// target the piece takes damage as. Only figures the data holds: never worked out from a count.
std::optional<double> get_damage_against_target(const std::string& raid_item,
                                                const std::string& target);
// Pieces whose damage figures are those of the given target (building blocks of its grade).
std::size_t count_pieces_taking_damage_as(const std::string& target);

// True when the data marks the target's count of that method (the key as in its raid map)
// as one no source pins down.
bool is_uncertain_raid_count(const std::string& target, const std::string& method);
// An item of the data without a recipe: players only find it, so it has no sulfur cost.
bool is_loot_only(const std::string& item);

bool is_fire_raid_item(const std::string& key);
bool target_allows_fire(const std::string& key);
bool is_soft_side_target(const std::string& key);
bool is_hv_raid_item(const std::string& key);
bool is_special_raid_item(const std::string& key);

// "DAMAGE", "WEAPON DAMAGE" or "STRUCTURE DAMAGE (PER 1 NAME)", with the amount the values
// under it are for in place of the 1.
std::string get_damage_title(const std::string& item, std::int64_t amount = 1);

}  // namespace cw
