#pragma once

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
// One raid item's damage against one target, through the target's alias set.
std::optional<double> get_damage_against_target(const std::string& raid_item,
                                                const std::string& target);

bool is_fire_raid_item(const std::string& key);
bool target_allows_fire(const std::string& key);
bool is_soft_side_target(const std::string& key);
bool is_hv_raid_item(const std::string& key);
bool is_special_raid_item(const std::string& key);

// "DAMAGE", "WEAPON DAMAGE" or "STRUCTURE DAMAGE (PER 1 NAME)".
std::string get_damage_title(const std::string& item);

}  // namespace cw
